/*
 * Drives modal dialog boxes from a test on a single thread: a timer finds the open box and runs a
 * callback on it, and the colour chooser visit uses this to read, fill and close the chooser.
 */
#include "dialogs.h"

#include <colordlg.h>
#include <gtest/gtest.h>

#include <utility>

#include "program.h"

// Modal loops dispatch the timer, so Action sees the box open and can answer it.
void WhileDialogOpens(const std::function<void()>& Trigger, std::function<void(HWND Box)> Action) {
  // Static because the timer and enumeration callbacks are plain function pointers and cannot
  // capture.
  static std::function<void(HWND)> Pending;
  Pending = std::move(Action);
  const UINT_PTR Timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM) -> BOOL {
          wchar_t Class[16] = L"";
          GetClassNameW(Window, Class, 16);
          // #32770 is the window class of standard dialog boxes; returning TRUE moves on to the
          // next window, and a tick that finds none leaves Pending for the next one.
          if (lstrcmpW(Class, L"#32770") != 0 || !IsWindowVisible(Window) || !Pending) return TRUE;
          // Emptied before the call, so a tick dispatched while Answer runs cannot answer twice.
          auto Answer = std::move(Pending);
          Pending = nullptr;
          Answer(Window);
          return FALSE;
        },
        0);
  });
  Trigger();
  KillTimer(nullptr, Timer);
  EXPECT_FALSE(Pending) << "no dialog box opened";
  Pending = nullptr;
}

TChooserVisit VisitChooser(COLORREF Colour, bool Confirm) {
  TChooserVisit Visit;
  WhileDialogOpens([] { Control_Panel->Button4->Click(); },
                   [&](HWND Chooser) {
                     Visit.Preselected = RGB(GetDlgItemInt(Chooser, COLOR_RED, nullptr, FALSE),
                                             GetDlgItemInt(Chooser, COLOR_GREEN, nullptr, FALSE),
                                             GetDlgItemInt(Chooser, COLOR_BLUE, nullptr, FALSE));
                     // Read while the chooser is open; one enabled window is enough to make it
                     // true.
                     Visit.ProgramTookInput =
                         IsWindowEnabled(Control_Panel->Widget()) || IsWindowEnabled(Draw2D->Widget());
                     SetDlgItemInt(Chooser, COLOR_RED, GetRValue(Colour), FALSE);
                     SetDlgItemInt(Chooser, COLOR_GREEN, GetGValue(Colour), FALSE);
                     SetDlgItemInt(Chooser, COLOR_BLUE, GetBValue(Colour), FALSE);
                     // Posted, not sent, so this callback returns before the chooser handles the
                     // button.
                     PostMessageW(Chooser, WM_COMMAND, Confirm ? IDOK : IDCANCEL, 0);
                   });
  return Visit;
}
