#include "platform/control.h"

#include <windows.h>
#include <oleacc.h>

#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"

// Places and sizes are layout pixels, in the units of the control's form.

namespace {

RECT BoundsInParent(HWND Window) {
  RECT Bounds;
  GetWindowRect(Window, &Bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(Window), reinterpret_cast<POINT*>(&Bounds), 2);
  return Bounds;
}

// Names and descriptions that a screen reader reads where the window itself has none:
// the desktop's annotation service, where it offers one.
void Annotate(HWND Window, const MSAAPROPID& Property, const char* Text) {
  IAccPropServices* Services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&Services))))
    return;
  const std::wstring Wide = Widen(Text);
  Services->SetHwndPropStr(Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, Property, Wide.c_str());
  Services->Release();
}

}  // namespace

int TControl::Left() const { return ToLayout(BoundsInParent(Widget_).left, UnitsOf(Widget_)); }
int TControl::Top() const { return ToLayout(BoundsInParent(Widget_).top, UnitsOf(Widget_)); }

int TControl::Width() const {
  const RECT Bounds = BoundsInParent(Widget_);
  return ToLayout(Bounds.right - Bounds.left, UnitsOf(Widget_));
}

int TControl::Height() const {
  const RECT Bounds = BoundsInParent(Widget_);
  return ToLayout(Bounds.bottom - Bounds.top, UnitsOf(Widget_));
}

// Each side is rounded on its own, so that a control is as large wherever it lies.
void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  NoteBounds(Widget_, Left, Top, Width, Height);
  const TUnits Units = UnitsOf(Widget_);
  MoveWindow(Widget_, ToDevice(Left, Units), ToDevice(Top, Units), ToDevice(Width, Units), ToDevice(Height, Units),
             TRUE);
}

void TControl::SetWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
void TControl::SetHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }

void TControl::SetAlign(TAlign Align) {
  Align_ = Align;
  if (Align != TAlign::alClient) return;
  RECT Client;
  GetClientRect(GetParent(Widget_), &Client);
  MoveWindow(Widget_, 0, 0, Client.right, Client.bottom, TRUE);
}

void TControl::SetFont(const TFontDesc& Font) {
  NoteFont(Widget_, Font);
  HFONT Inherited = reinterpret_cast<HFONT>(SendMessageW(Widget_, WM_GETFONT, 0, 0));
  SendMessageW(Widget_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(Font, Inherited, DpiOf(Widget_))), TRUE);
}

// A control without a caption is named by its window text, which every screen reader
// reads; the description needs the annotation service. A new name is announced as a
// change of name, as the system does for its own controls.
void TControl::SetAccessibleText(const char* Name, const char* Description) {
  if (Description != nullptr) Description_ = Description;
  if (Name != nullptr && WindowText(Widget_) != Name) {
    SetWindowTextW(Widget_, Widen(Name).c_str());
    Annotate(Widget_, PROPID_ACC_NAME, Name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Widget_, OBJID_CLIENT, CHILDID_SELF);
  }
  if (Description != nullptr) Annotate(Widget_, PROPID_ACC_DESCRIPTION, Description);
}

void TControl::SetTakesFocus(bool TakesFocus) {
  const LONG_PTR Style = GetWindowLongPtrW(Widget_, GWL_STYLE);
  SetWindowLongPtrW(Widget_, GWL_STYLE, TakesFocus ? Style | WS_TABSTOP : Style & ~LONG_PTR{WS_TABSTOP});
}

// Also the value, which screen readers speak on a change of the focused object where
// some leave a description unread.
void TControl::Describe(const std::string& Description) {
  Description_ = Description;
  Annotate(Widget_, PROPID_ACC_DESCRIPTION, Description.c_str());
  Annotate(Widget_, PROPID_ACC_VALUE, Description.c_str());
  if (GetFocus() != Widget_) return;
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Widget_, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Widget_, OBJID_CLIENT, CHILDID_SELF);
}

void TControl::SetFocus() { ::SetFocus(Widget_); }
