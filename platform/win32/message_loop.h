#pragma once

// Private to the Win32 backend: the program's message loop. The keyboard interface of a
// dialog (Tab through the controls, Space on a button) is offered on every form.

// Takes and dispatches messages until the loop is asked to end.
void RunMessageLoop();
// Dispatches what is waiting and returns; for tests that drive the windows.
void ProcessPendingMessages();
