#include "platform/static_text.h"

#include <windows.h>

#include "platform/win32/win32_support.h"

TStaticText::TStaticText(HWND Parent) : TControl(MakeChildWindow(L"STATIC", SS_LEFT | SS_NOPREFIX, Parent)) {
  BindControl(Widget(), this);
}

std::string TStaticText::Caption() const { return WindowText(Widget()); }

void TStaticText::SetCaption(const std::string& Caption) { SetWindowTextW(Widget(), Widen(Caption).c_str()); }

void TStaticText::FitToText() {
  const std::wstring Text = Widen(Caption());
  HDC Dc = GetDC(Widget());
  HGDIOBJ Previous = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Widget(), WM_GETFONT, 0, 0)));
  SIZE Extent{};
  GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
  SelectObject(Dc, Previous);
  ReleaseDC(Widget(), Dc);
  SetWindowPos(Widget(), nullptr, 0, 0, Extent.cx, Extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
