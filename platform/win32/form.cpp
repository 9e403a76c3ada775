#include "platform/form.h"

#include <windows.h>

#include "platform/control.h"
#include "platform/description.h"
#include "platform/picture_scale.h"
#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"

namespace {

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;  // sizeable, system menu, minimise and maximise
// The control that had the keyboard focus when the form was last left.
constexpr const wchar_t* FocusProperty = L"FergusonCurveFocus";

TForm* FormOf(HWND Window) { return reinterpret_cast<TForm*>(GetWindowLongPtrW(Window, GWLP_USERDATA)); }

// A window measured in its picture's pixels: one that shows a picture taking presses.
bool InPictures(const TFormDesc& Form) {
  for (const TControlDesc& Control : Form.Controls)
    if (Control.Kind == TControlKind::Image && Control.OnMouseDown != nullptr) return true;
  return false;
}

}  // namespace

struct TForm::TImpl {
  HWND Window = nullptr;
};

LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    auto* Create = reinterpret_cast<CREATESTRUCTW*>(LParam);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
  }
  TForm* Form = FormOf(Window);
  LRESULT Result = 0;
  if (Form != nullptr && HandleContainerMessage(Window, Message, WParam, LParam, Result)) return Result;
  switch (Message) {
    case WM_CLOSE:
      if (Form != nullptr) Form->CloseRequested();
      return 0;
    case WM_SIZE:
      if (Form != nullptr) Form->MinimisedChanged(WParam == SIZE_MINIMIZED);
      break;
    case WM_ACTIVATE:
      // The keyboard focus comes back to the control that had it, or goes to the first.
      if (Form != nullptr) {
        if (LOWORD(WParam) == WA_INACTIVE) {
          HWND Focus = GetFocus();
          if (Focus != nullptr && IsChild(Window, Focus)) SetPropW(Window, FocusProperty, Focus);
        } else if (!IsIconic(Window)) {
          auto Focus = static_cast<HWND>(GetPropW(Window, FocusProperty));
          if (Focus == nullptr || !IsWindow(Focus)) Focus = GetNextDlgTabItem(Window, nullptr, FALSE);
          if (Focus != nullptr) SetFocus(Focus);
          return 0;
        }
      }
      break;
    case WM_DPICHANGED: {
      // The system's suggested rectangle gives the new place; the size is the layout's, as
      // a picture's window does not grow in proportion to the DPI.
      const auto* Suggested = reinterpret_cast<const RECT*>(LParam);
      LayOutAgain(Window, LOWORD(WParam), Suggested->left, Suggested->top);
      return 0;
    }
    case WM_NCDESTROY: RemovePropW(Window, FocusProperty); break;
    default: break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

TForm::TForm() : Impl_(std::make_unique<TImpl>()) {}

TForm::~TForm() {
  if (Impl_->Window != nullptr) {
    SetWindowLongPtrW(Impl_->Window, GWLP_USERDATA, 0);
    DestroyWindow(Impl_->Window);
  }
}

HWND TForm::Widget() const { return Impl_->Window; }

bool TForm::Visible() const { return Impl_->Window != nullptr && IsWindowVisible(Impl_->Window); }

void TForm::SetVisible(bool Visible) {
  ShowWindow(Impl_->Window, Visible ? SW_SHOW : SW_HIDE);
  if (Visible) UpdateWindow(Impl_->Window);
}

std::string TForm::Caption() const { return WindowText(Impl_->Window); }

bool TForm::Minimised() const { return IsIconic(Impl_->Window) != FALSE; }

void TForm::SetMinimised(bool Minimised) { ShowWindow(Impl_->Window, Minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE); }

// The described place is the outer corner, on the desktop at its DPI / 96 whatever the
// window's units; the described size is the client area's, and the frame is added around
// it as this desktop draws frames. A window that opens on a screen of another DPI than
// the system's is laid out at that screen's.
void TForm::MakeWindow(const TFormDesc& Form) {
  const int Dpi = SystemDpi();
  const TUnits Desktop{Dpi, 96};
  const TUnits Units = InPictures(Form) ? TUnits{PictureBlock(Dpi, 96), 1} : Desktop;
  const SIZE Outer = OuterSize(ToDevice(Form.ClientWidth, Units), ToDevice(Form.ClientHeight, Units), FormStyle);
  Impl_->Window = CreateWindowExW(0, FormClass, Widen(Form.Caption).c_str(), FormStyle, ToDevice(Form.Left, Desktop),
                                  ToDevice(Form.Top, Desktop), Outer.cx, Outer.cy, nullptr, nullptr, ModuleInstance(),
                                  this);
  if (Impl_->Window == nullptr) throw std::runtime_error("Windows cannot make the window " + std::string(Form.Name) + ".");
  SetContainerColor(Impl_->Window, Form.Color);
  SetFormUnits(Impl_->Window, Dpi, InPictures(Form));
  NoteClientSize(Impl_->Window, Form.ClientWidth, Form.ClientHeight, Form.Font);
  SendMessageW(Impl_->Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(Form.Font, nullptr, Dpi)), FALSE);
  if (const int ScreenDpi = ScreenDpiOf(Impl_->Window); ScreenDpi != Dpi)
    LayOutAgain(Impl_->Window, ScreenDpi, ToDevice(Form.Left, Desktop), ToDevice(Form.Top, Desktop));
}

// The dialog manager moves the focus through the controls in the order of their windows.
void TForm::ChainFocus(const std::vector<TControl*>& Order) {
  for (std::size_t I = 0; I < Order.size(); ++I)
    SetWindowPos(Order[I]->Widget(), I == 0 ? HWND_TOP : Order[I - 1]->Widget(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
