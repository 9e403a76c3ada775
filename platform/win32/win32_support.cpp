/*
 * Shared plumbing of the window procedures and controls: text conversion, colours, brushes, fonts
 * and container messages. MakeChildWindow creates a control's window and BindControl stores the
 * object in its user data, where ControlOf finds it for alignment and clicks. A container keeps
 * its font and background as window properties, set by WM_SETFONT and SetContainerColor, read
 * while painting and removed in WM_NCDESTROY. Brushes and fonts sit in static maps and are shared
 * between callers.
 */
#include "platform/win32/win32_support.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "platform/button.h"
#include "platform/control.h"
#include "platform/win32/layout.h"

const wchar_t* const FormClass = L"FergusonCurveForm";
const wchar_t* const PanelClass = L"FergusonCurvePanel";
const wchar_t* const ImageClass = L"FergusonCurveImage";

namespace {

constexpr const wchar_t* FontProperty = L"FergusonCurveFont";
constexpr const wchar_t* ColorProperty = L"FergusonCurveColor";

}  // namespace

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

std::wstring Widen(const std::string& Utf8) {
  // The conversion call fails on a length of 0, so empty text returns early.
  if (Utf8.empty()) return {};
  // Without a buffer the call only measures. Given an explicit size it counts no terminator: a
  // two-byte "é" gives a Length of 1.
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
  std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), Wide.data(), Length);
  return Wide;
}

std::string Narrow(const std::wstring& Wide) {
  if (Wide.empty()) return {};
  const int Length =
      WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), nullptr, 0, nullptr, nullptr);
  std::string Utf8(static_cast<std::size_t>(Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), Utf8.data(), Length, nullptr, nullptr);
  return Utf8;
}

std::string WindowText(HWND Window) {
  // The extra character is room for the terminator. GetWindowTextW returns the count without it,
  // so "OK" is read into 3 characters and cut to 2.
  std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  Text.resize(static_cast<std::size_t>(GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
  return Narrow(Text);
}

COLORREF ToColorRef(TColor Color) {
  if (IsSystemColor(Color)) {
    switch (SystemColorOf(Color)) {
      case TSystemColor::ButtonFace: return GetSysColor(COLOR_BTNFACE);
      case TSystemColor::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
      case TSystemColor::WindowBackground: return GetSysColor(COLOR_WINDOW);
    }
  }
  // A packed colour is laid out as a COLORREF is: red in the low byte.
  return Color & 0xFFFFFF;
}

// The map keeps the handle and gives it to later callers with the same colour, so a caller must
// not delete it.
HBRUSH BrushFor(TColor Color) {
  static std::map<TColor, HBRUSH> Brushes;
  auto [It, Made] = Brushes.try_emplace(Color, nullptr);
  if (Made) It->second = CreateSolidBrush(ToColorRef(Color));
  return It->second;
}

HFONT FontFor(const TFontDesc& Font, HFONT Inherited, int Dpi) {
  LOGFONTW Wanted{};
  if (Inherited == nullptr) Inherited = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  GetObjectW(Inherited, sizeof Wanted, &Wanted);
  if (Font.Name != nullptr) {
    const std::wstring Face = Widen(Font.Name);
    // Copies at most LF_FACESIZE - 1 characters and ends the name with a null, so a long name is
    // cut to fit.
    lstrcpynW(Wanted.lfFaceName, Face.c_str(), LF_FACESIZE);
    Wanted.lfCharSet = DEFAULT_CHARSET;
  }
  // A negative lfHeight asks for a character height: -12 at a Dpi of 144 becomes -18. With a
  // Height of 0 or more the inherited height stays, unscaled.
  if (Font.Height < 0) Wanted.lfHeight = MulDiv(Font.Height, Dpi, 96);
  // A width of 0 lets the system choose one that suits the height, rather than stretch the new
  // face to the inherited width.
  Wanted.lfWidth = 0;
  Wanted.lfWeight = FW_NORMAL;

  static std::map<std::pair<std::wstring, LONG>, HFONT> Fonts;
  auto [It, Made] = Fonts.try_emplace({Wanted.lfFaceName, Wanted.lfHeight}, nullptr);
  if (Made) It->second = CreateFontIndirectW(&Wanted);
  return It->second;
}

// User data starts as zero, so a child window that was never bound gives nullptr.
TControl* ControlOf(HWND Window) {
  return reinterpret_cast<TControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

void BindControl(HWND Window, TControl* Control) {
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Control));
}

HWND MakeChildWindow(const wchar_t* Class, DWORD Style, HWND Parent) {
  HWND Window = CreateWindowExW(0, Class, L"", WS_CHILD | WS_VISIBLE | Style, 0, 0, 0, 0, Parent, nullptr,
                                ModuleInstance(), nullptr);
  if (Window == nullptr) throw std::runtime_error("Windows cannot make a control.");
  NoteNewWindow(Window);
  // A form or panel answers WM_GETFONT from its font property, so the parent's font must be set
  // before its children are made for them to take it over here.
  SendMessageW(Window, WM_SETFONT, SendMessageW(Parent, WM_GETFONT, 0, 0), FALSE);
  return Window;
}

void SetContainerColor(HWND Window, TColor Color) {
  // GetPropW returns 0 for a property that is not there. Adding 1 keeps black, packed as 0, apart
  // from that: it is stored as 1.
  SetPropW(Window, ColorProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(Color) + 1));
}

namespace {

TColor ContainerColor(HWND Window) {
  const auto Stored = reinterpret_cast<UINT_PTR>(GetPropW(Window, ColorProperty));
  return Stored == 0 ? clBtnFace : static_cast<TColor>(Stored - 1);
}

BOOL CALLBACK AlignChild(HWND Child, LPARAM Parent) {
  // EnumChildWindows also visits the children of children. They are passed over here, since they
  // must fill their own parent, which aligns them on its own WM_SIZE.
  if (GetParent(Child) != reinterpret_cast<HWND>(Parent)) return TRUE;
  TControl* Control = ControlOf(Child);
  if (Control != nullptr && Control->Align() == TAlign::alClient) {
    RECT Client;
    GetClientRect(reinterpret_cast<HWND>(Parent), &Client);
    MoveWindow(Child, 0, 0, Client.right, Client.bottom, TRUE);
  }
  return TRUE;
}

}  // namespace

bool HandleContainerMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
  switch (Message) {
    case WM_SIZE:
      EnumChildWindows(Window, AlignChild, reinterpret_cast<LPARAM>(Window));
      // Returning false still passes the size change to the caller's further handling.
      return false;
    case WM_COMMAND: {
      // LParam is 0 for menu and accelerator commands. A control that is unbound or no TButton
      // ends as nullptr too, and the message goes back to the caller.
      auto* Button = LParam != 0 && HIWORD(WParam) == BN_CLICKED
                         ? dynamic_cast<TButton*>(ControlOf(reinterpret_cast<HWND>(LParam)))
                         : nullptr;
      if (Button == nullptr) return false;
      Button->Clicked();
      Result = 0;
      return true;
    }
    case WM_SETFONT:
      SetPropW(Window, FontProperty, reinterpret_cast<HANDLE>(WParam));
      if (LOWORD(LParam)) InvalidateRect(Window, nullptr, TRUE);
      Result = 0;
      return true;
    case WM_GETFONT:
      Result = reinterpret_cast<LRESULT>(GetPropW(Window, FontProperty));
      return true;
    case WM_ERASEBKGND: {
      RECT Client;
      GetClientRect(Window, &Client);
      FillRect(reinterpret_cast<HDC>(WParam), &Client, BrushFor(ContainerColor(Window)));
      // A nonzero result tells the system that the background is already erased.
      Result = 1;
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      const auto Dc = reinterpret_cast<HDC>(WParam);
      // The colour behind the letters must match the brush returned below, or the text would stand
      // in boxes of another colour.
      SetBkColor(Dc, ToColorRef(ContainerColor(Window)));
      SetTextColor(Dc, ToColorRef(clWindowText));
      Result = reinterpret_cast<LRESULT>(BrushFor(ContainerColor(Window)));
      return true;
    }
    case WM_NCDESTROY:
      // Properties have to be removed before the window is gone, and this is the last message it
      // receives. Only the entries go; the font itself is not deleted.
      RemovePropW(Window, FontProperty);
      RemovePropW(Window, ColorProperty);
      return false;
    default: return false;
  }
}
