#include "platform/image.h"

#include <windows.h>
#include <windowsx.h>

#include "platform/win32/bitmap_storage.h"
#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"

namespace {

constexpr const wchar_t* CursorProperty = L"FergusonCurveCursor";

TImage* ImageOf(HWND Window) { return dynamic_cast<TImage*>(ControlOf(Window)); }

TShiftState ShiftOf(WPARAM Keys, bool Double) {
  TShiftState Shift = 0;
  if (Keys & MK_SHIFT) Shift |= ssShift;
  if (GetKeyState(VK_MENU) < 0) Shift |= ssAlt;
  if (Keys & MK_CONTROL) Shift |= ssCtrl;
  if (Keys & MK_LBUTTON) Shift |= ssLeft;
  if (Keys & MK_RBUTTON) Shift |= ssRight;
  if (Keys & MK_MBUTTON) Shift |= ssMiddle;
  if (Double) Shift |= ssDouble;
  return Shift;
}

// A black square round the cursor's pixel inside a white one, seen on any colour; the
// pixel itself stays visible.
void PaintKeyboardCursor(HDC Dc, const TKeyboardCursor& Cursor, TUnits Units) {
  const auto Frame = [&](int Reach, int Brush) {
    const RECT Square{ToDevice(Cursor.X() - Reach, Units), ToDevice(Cursor.Y() - Reach, Units),
                      ToDevice(Cursor.X() + Reach + 1, Units), ToDevice(Cursor.Y() + Reach + 1, Units)};
    FrameRect(Dc, &Square, static_cast<HBRUSH>(GetStockObject(Brush)));
  };
  Frame(5, WHITE_BRUSH);
  Frame(4, BLACK_BRUSH);
}

// The keys of the keyboard cursor; a held Space or Enter sets one point, as a held mouse
// button does.
bool KeyDown(HWND Window, WPARAM Key, LPARAM Flags) {
  TImage* Image = ImageOf(Window);
  if (Image == nullptr) return false;
  TPictureKey Which;
  switch (Key) {
    case VK_LEFT: Which = TPictureKey::Left; break;
    case VK_RIGHT: Which = TPictureKey::Right; break;
    case VK_UP: Which = TPictureKey::Up; break;
    case VK_DOWN: Which = TPictureKey::Down; break;
    case VK_SPACE: Which = TPictureKey::Space; break;
    case VK_RETURN: Which = TPictureKey::Enter; break;
    default: return false;
  }
  const bool Repeated = (Flags & (LPARAM{1} << 30)) != 0;
  if (Repeated && (Which == TPictureKey::Space || Which == TPictureKey::Enter)) return true;
  Image->KeyPressed(Which, GetKeyState(VK_SHIFT) < 0 ? TShiftState{ssShift} : TShiftState{0});
  return true;
}

// The bitmap from the top-left corner, each pixel a layout pixel of the window (in the
// drawing window a block of k x k); the rest of the control shows its parent's background.
void Paint(HWND Window, TImage& Image) {
  PAINTSTRUCT PaintInfo;
  HDC Dc = BeginPaint(Window, &PaintInfo);
  RECT Client;
  GetClientRect(Window, &Client);
  const TUnits Units = UnitsOf(Window);
  int Shown = 0, ShownHeight = 0;
  if (Image.HasBitmap() && Image.Bitmap().Storage() != nullptr) {
    TBitmap& Bitmap = Image.Bitmap();
    Shown = ToDevice(Bitmap.Width(), Units);
    ShownHeight = ToDevice(Bitmap.Height(), Units);
    if (Shown == Bitmap.Width() && ShownHeight == Bitmap.Height()) {
      BitBlt(Dc, 0, 0, Shown, ShownHeight, Bitmap.Storage()->Dc, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(Dc, COLORONCOLOR);  // every screen pixel a copy of one picture pixel
      StretchBlt(Dc, 0, 0, Shown, ShownHeight, Bitmap.Storage()->Dc, 0, 0, Bitmap.Width(), Bitmap.Height(), SRCCOPY);
    }
  }
  HBRUSH Background = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(Window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(Window)));
  const RECT Right{Shown, 0, Client.right, Client.bottom};
  const RECT Below{0, ShownHeight, Shown, Client.bottom};
  if (Background != nullptr) {
    FillRect(Dc, &Right, Background);
    FillRect(Dc, &Below, Background);
  }
  if (Image.KeyboardCursor().Shown()) PaintKeyboardCursor(Dc, Image.KeyboardCursor(), Units);
  EndPaint(Window, &PaintInfo);
}

// A press anywhere on the control is the control's, on the picture or not.
bool Press(HWND Window, TMouseButton Button, WPARAM Keys, LPARAM At, bool Double) {
  TImage* Image = ImageOf(Window);
  if (Image == nullptr) return false;
  // The picture pixel of the screen pixel, wherever on its block it lies.
  const TUnits Units = UnitsOf(Window);
  Image->Pressed(Button, ShiftOf(Keys, Double), LayoutPixelAt(GET_X_LPARAM(At), Units),
                 LayoutPixelAt(GET_Y_LPARAM(At), Units));
  return true;
}

TMouseButton ExtraButton(WPARAM WParam) {
  return GET_XBUTTON_WPARAM(WParam) == XBUTTON1 ? TMouseButton::mbExtra1 : TMouseButton::mbExtra2;
}

}  // namespace

LRESULT CALLBACK ImageWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_PAINT:
      if (TImage* Image = ImageOf(Window)) {
        Paint(Window, *Image);
        return 0;
      }
      break;
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Press(Window, TMouseButton::mbLeft, WParam, LParam, Message == WM_LBUTTONDBLCLK)) return 0;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (Press(Window, TMouseButton::mbRight, WParam, LParam, Message == WM_RBUTTONDBLCLK)) return 0;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (Press(Window, TMouseButton::mbMiddle, WParam, LParam, Message == WM_MBUTTONDBLCLK)) return 0;
      break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      if (Press(Window, ExtraButton(WParam), GET_KEYSTATE_WPARAM(WParam), LParam, Message == WM_XBUTTONDBLCLK))
        return TRUE;
      break;
    // The dialog manager would take the arrows, Space and Enter for itself.
    case WM_GETDLGCODE: {
      const auto* Key = reinterpret_cast<const MSG*>(LParam);
      const bool Sets = Key != nullptr && Key->message == WM_KEYDOWN && (Key->wParam == VK_SPACE || Key->wParam == VK_RETURN);
      return DLGC_WANTARROWS | (Sets ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
      if (KeyDown(Window, WParam, LParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (TImage* Image = ImageOf(Window)) Image->FocusChanged(Message == WM_SETFOCUS);
      break;
    case WM_SETCURSOR:
      if (LOWORD(LParam) == HTCLIENT && GetPropW(Window, CursorProperty) != nullptr) {
        SetCursor(static_cast<HCURSOR>(GetPropW(Window, CursorProperty)));
        return TRUE;
      }
      break;
    case WM_NCDESTROY: RemovePropW(Window, CursorProperty); break;
    default: break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

TImage::TImage(HWND Parent) : TControl(MakeChildWindow(ImageClass, 0, Parent)) { BindControl(Widget(), this); }

void TImage::SetCursor(TCursor Cursor) {
  if (Cursor == TCursor::crCross) {
    SetPropW(Widget(), CursorProperty, LoadCursorW(nullptr, IDC_CROSS));
  } else {
    RemovePropW(Widget(), CursorProperty);
  }
}

// Nothing here tells whether a screen reader listens, so the text is written at once.
void TImage::DescribeWhenRead(std::function<std::string()> Write) { Describe(Write()); }

void TImage::ShowNow() {
  InvalidateRect(Widget(), nullptr, FALSE);
  UpdateWindow(Widget());
}

void TImage::ShowChange() { InvalidateRect(Widget(), nullptr, FALSE); }

void TImage::ShowKeyboardCursor() { InvalidateRect(Widget(), nullptr, FALSE); }
