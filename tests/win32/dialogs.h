#pragma once

#include <windows.h>

#include <functional>

// What the Win32 backend's tests add to the program's fixture: answering the system's
// dialog boxes while they are open.

// Runs Action on the first dialog box of this thread that opens while Trigger runs.
void WhileDialogOpens(const std::function<void()>& Trigger, std::function<void(HWND Box)> Action);

struct TChooserVisit {
  COLORREF Preselected = CLR_INVALID;
  bool ProgramTookInput = true;
};

// Opens the chooser by "Curve Color", notes what it opened with and whether any window of
// the program took input meanwhile, then chooses Colour and confirms, or cancels.
TChooserVisit VisitChooser(COLORREF Colour, bool Confirm);
