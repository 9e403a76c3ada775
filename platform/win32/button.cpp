/*
 * Wraps a system push button whose window holds the caption itself, so reading, changing and
 * clicking all go straight to that window and no copy is kept here.
 */
#include "platform/button.h"

#include <windows.h>

#include "platform/win32/win32_support.h"

// The click reaches OnClick through the parent's WM_COMMAND (HandleContainerMessage).
TButton::TButton(HWND Parent) : TControl(MakeChildWindow(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, Parent)) {
  BindControl(Widget(), this);
}

std::string TButton::Caption() const { return WindowText(Widget()); }

void TButton::SetCaption(const std::string& Caption) { SetWindowTextW(Widget(), Widen(Caption).c_str()); }

void TButton::Click() { SendMessageW(Widget(), BM_CLICK, 0, 0); }
