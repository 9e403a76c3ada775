/*
 * A label over the system's STATIC control, whose window holds the caption: UTF-8 for callers,
 * UTF-16 inside.
 */
#include "platform/static_text.h"

#include <windows.h>

#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"

// SS_NOPREFIX shows an ampersand as written instead of underlining the next letter.
TStaticText::TStaticText(HWND Parent) : TControl(MakeChildWindow(L"STATIC", SS_LEFT | SS_NOPREFIX, Parent)) {
  BindControl(Widget(), this);
}

std::string TStaticText::Caption() const { return WindowText(Widget()); }

void TStaticText::SetCaption(const std::string& Caption) { SetWindowTextW(Widget(), Widen(Caption).c_str()); }

void TStaticText::FitToText() {
  NoteFitToText(Widget());
  FitWindowToText(Widget());
}
