/*
 * Turns the layout pixels of the descriptions into device pixels and lays a form out again at
 * another DPI. Each form carries its DPI and its kind of units as window properties, which DpiOf
 * and UnitsOf read through a control's root window. The Note functions keep what each window was
 * described with in one map, by handle. LayOutAgain stores the new DPI, sizes the form from its
 * record and then walks its child windows; since places come from the described numbers, rounding
 * does not build up over several moves.
 */
#include "platform/win32/layout.h"

#include <map>
#include <string>

#include "platform/control.h"
#include "platform/picture_scale.h"
#include "platform/win32/win32_support.h"

namespace {

constexpr const wchar_t* DpiProperty = L"FergusonCurveDpi";
constexpr const wchar_t* InPicturesProperty = L"FergusonCurveInPictures";

// What each window was described with, in layout pixels. A control moved by its alignment
// keeps its described bounds here, and the alignment places it again.
struct TRecord {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool HasFont = false;
  TFontDesc Font = {};
  bool FitsText = false;
};

std::map<HWND, TRecord>& Records() {
  static std::map<HWND, TRecord> Made;
  return Made;
}

// Adding half the denominator before the division rounds to the nearest; a negative value is
// rounded as its positive twin. At 120 DPI, 10 layout pixels are 1200 / 96 = 12.5, so 13, and -10
// gives -13. The denominator must be positive.
int Rounded(long long Numerator, long long Denominator) {
  const long long Half = Denominator / 2;
  return static_cast<int>(Numerator >= 0 ? (Numerator + Half) / Denominator : -((-Numerator + Half) / Denominator));
}

// C++ division drops towards zero, so a negative numerator is first lowered by the denominator
// less one. With 3 device pixels to a layout pixel, -1 gives (-1 - 3 + 1) / 3 = -1, where plain
// division would give 0.
int FloorDiv(long long Numerator, long long Denominator) {
  return static_cast<int>(Numerator >= 0 ? Numerator / Denominator : (Numerator - Denominator + 1) / Denominator);
}

// Not in the system headers for the Windows versions the program runs on; looked up where
// the system has it.
using TGetDpiForWindow = UINT(WINAPI*)(HWND);

TGetDpiForWindow GetDpiForWindowIfAny() {
  static const auto Found =
      reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return Found;
}

HWND FormOf(HWND Window) { return GetAncestor(Window, GA_ROOT); }

// Fonts and places of each control, parents before their children.
BOOL CALLBACK LayOutChild(HWND Child, LPARAM) {
  auto It = Records().find(Child);
  if (It == Records().end()) return TRUE;
  const TRecord& Record = It->second;
  HWND Parent = GetParent(Child);
  const auto ParentFont = reinterpret_cast<HFONT>(SendMessageW(Parent, WM_GETFONT, 0, 0));
  HFONT Font = Record.HasFont ? FontFor(Record.Font, ParentFont, DpiOf(Child)) : ParentFont;
  SendMessageW(Child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  TControl* Control = ControlOf(Child);
  if (Control != nullptr && Control->Align() == TAlign::alClient) {
    RECT Client;
    GetClientRect(Parent, &Client);
    MoveWindow(Child, 0, 0, Client.right, Client.bottom, FALSE);
  } else {
    const TUnits Units = UnitsOf(Child);
    MoveWindow(Child, ToDevice(Record.Left, Units), ToDevice(Record.Top, Units), ToDevice(Record.Width, Units),
               ToDevice(Record.Height, Units), FALSE);
  }
  // Comes last, as the text is measured in the font set above and its size replaces the recorded
  // one.
  if (Record.FitsText) FitWindowToText(Child);
  return TRUE;
}

}  // namespace

int ToDevice(int Value, TUnits Units) { return Rounded(static_cast<long long>(Value) * Units.Device, Units.Layout); }
int ToLayout(int Pixels, TUnits Units) { return Rounded(static_cast<long long>(Pixels) * Units.Layout, Units.Device); }
int LayoutPixelAt(int Pixel, TUnits Units) {
  return FloorDiv(static_cast<long long>(Pixel) * Units.Layout, Units.Device);
}

int SystemDpi() {
  HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
  ReleaseDC(nullptr, Screen);
  return Dpi > 0 ? Dpi : 96;
}

int ScreenDpiOf(HWND Window) {
  const TGetDpiForWindow Get = GetDpiForWindowIfAny();
  const int Dpi = Get != nullptr ? static_cast<int>(Get(Window)) : 0;
  return Dpi > 0 ? Dpi : SystemDpi();
}

void SetFormUnits(HWND Form, int Dpi, bool InPictures) {
  SetPropW(Form, DpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(Dpi)));
  // False is stored as a null handle, which reads back like a missing property, so UnitsOf need
  // only test for null.
  SetPropW(Form, InPicturesProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(InPictures)));
}

int DpiOf(HWND Window) {
  const auto Dpi = static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(FormOf(Window), DpiProperty)));
  return Dpi > 0 ? Dpi : SystemDpi();
}

TUnits UnitsOf(HWND Window) {
  const int Dpi = DpiOf(Window);
  if (GetPropW(FormOf(Window), InPicturesProperty) != nullptr) return {PictureBlock(Dpi, 96), 1};
  return {Dpi, 96};
}

void NoteNewWindow(HWND Window) { Records()[Window] = TRecord{}; }

void NoteClientSize(HWND Form, int Width, int Height, const TFontDesc& Font) {
  TRecord& Record = Records()[Form] = TRecord{};
  Record.Width = Width;
  Record.Height = Height;
  Record.HasFont = true;
  Record.Font = Font;
}

void NoteBounds(HWND Control, int Left, int Top, int Width, int Height) {
  // Makes a blank record if there is none, and leaves the font and text fitting of an existing one
  // as they were.
  TRecord& Record = Records()[Control];
  Record.Left = Left;
  Record.Top = Top;
  Record.Width = Width;
  Record.Height = Height;
}

void NoteFont(HWND Control, const TFontDesc& Font) {
  TRecord& Record = Records()[Control];
  Record.HasFont = true;
  Record.Font = Font;
}

void NoteFitToText(HWND Control) { Records()[Control].FitsText = true; }

void FitWindowToText(HWND Control) {
  const std::wstring Text = Widen(WindowText(Control));
  HDC Dc = GetDC(Control);
  HGDIOBJ Previous = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Control, WM_GETFONT, 0, 0)));
  SIZE Extent{};
  GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
  SelectObject(Dc, Previous);
  ReleaseDC(Control, Dc);
  SetWindowPos(Control, nullptr, 0, 0, Extent.cx, Extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE OuterSize(int Width, int Height, DWORD Style) {
  RECT Outer{0, 0, Width, Height};
  AdjustWindowRectEx(&Outer, Style, FALSE, 0);
  return {Outer.right - Outer.left, Outer.bottom - Outer.top};
}

// The form takes its new size first, so that the controls that fill it see it. Its frame
// is the one it has: on a move to another screen the system has already drawn the frame
// at that screen's DPI.
void LayOutAgain(HWND Form, int Dpi, int Left, int Top) {
  // Must come first: UnitsOf and DpiOf, here and in LayOutChild, read the DPI that this call
  // stores. The kind of units is carried over.
  SetFormUnits(Form, Dpi, GetPropW(Form, InPicturesProperty) != nullptr);
  const TRecord Record = Records()[Form];
  const TUnits Units = UnitsOf(Form);
  RECT Outer, Client;
  GetWindowRect(Form, &Outer);
  GetClientRect(Form, &Client);
  SIZE Frame{Outer.right - Outer.left - Client.right, Outer.bottom - Outer.top - Client.bottom};
  // A minimised window has no usable client area to subtract, so its frame is worked out from its
  // style.
  if (IsIconic(Form)) Frame = OuterSize(0, 0, static_cast<DWORD>(GetWindowLongPtrW(Form, GWL_STYLE)));
  SetWindowPos(Form, nullptr, Left, Top, ToDevice(Record.Width, Units) + Frame.cx,
               ToDevice(Record.Height, Units) + Frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // LayOutChild asks each parent for its font, so the form's is set before the walk.
  SendMessageW(Form, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(Record.Font, nullptr, Dpi)), FALSE);
  EnumChildWindows(Form, LayOutChild, 0);
  // LayOutChild moves windows and sets fonts without repainting; this one repaint shows it all.
  RedrawWindow(Form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
