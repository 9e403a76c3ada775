#include "program.h"

// The page shows every change on its canvas before the call that made it returns, and what
// a user does reaches the program only while it waits for events in its loop, which the
// suites never enter: nothing is ever left waiting to be handled.
void ProcessPendingEvents() {}

// A window on the page is a framed box whose title bar only moves it and whose one button
// closes it: no edge or button resizes, minimises or maximises it, and the page never
// changes its size (platform/web/form.cpp, page.js).
bool WindowsMinimise() { return false; }

std::vector<TWindowChange> WindowChanges() { return {}; }

// The page is its own window manager, and does at once what it is asked.
void LetTheWindowManagerCatchUp() {}
