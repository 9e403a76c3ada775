// The Win32 backend with the program's own windows: places and sizes, the bitmap as GDI
// sees it, the screen after a repaint, real presses of every button, the keyboard, the
// chooser, errors in handlers and the main-window rule. The control panel's places are its
// layout pixels at the screen's DPI / 96, the drawing window's the picture's pixels at
// k x k each, so the suite holds at every DPI it runs at.

#include <windows.h>
#include <colordlg.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/picture_scale.h"
#include "platform/fault_injection.h"
#include "platform/win32/bitmap_storage.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_support.h"
#include "dialogs.h"
#include "screen.h"
#include "program.h"

namespace {

int ScreenDpi() {
  HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
  ReleaseDC(nullptr, Screen);
  return Dpi;
}

const int Dpi = ScreenDpi();
// A length of the control panel's layout at Dpi, in device pixels.
int At(int AtDpi, int Layout) { return MulDiv(Layout, AtDpi, 96); }
int L(int Layout) { return At(Dpi, Layout); }
// Device pixels per picture pixel.
const int Block = PictureBlock(Dpi, 96);

RECT WindowRect(HWND Window) {
  RECT R;
  GetWindowRect(Window, &R);
  return R;
}

SIZE ClientSize(HWND Window) {
  RECT R;
  GetClientRect(Window, &R);
  return {R.right, R.bottom};
}

std::wstring TextOf(HWND Window) {
  wchar_t Text[256] = L"";
  GetWindowTextW(Window, Text, 256);
  return Text;
}

// Real input, as the system's input queue takes it from the mouse and the keyboard.
void Send(std::vector<INPUT> Inputs) {
  SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
  ProcessPendingMessages();
}

INPUT Mouse(DWORD Flags, DWORD Data = 0) {
  INPUT Input{};
  Input.type = INPUT_MOUSE;
  Input.mi.dwFlags = Flags;
  Input.mi.mouseData = Data;
  return Input;
}

INPUT Key(WORD Vk, bool Up) {
  INPUT Input{};
  Input.type = INPUT_KEYBOARD;
  Input.ki.wVk = Vk;
  Input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  return Input;
}

// Under a window manager a window's state changes when the manager has acted on it: waits
// for Done, handling messages meanwhile, for up to ten seconds.
bool Eventually(const std::function<bool()>& Done) {
  for (int I = 0; I < 500; ++I) {
    ProcessPendingMessages();
    if (Done()) return true;
    Sleep(20);
  }
  return false;
}

// Moves the pointer to screen pixel (X, Y) of the drawing area.
void PointAt(int X, int Y) {
  POINT At{X, Y};
  ClientToScreen(Draw2D->Image1->Widget(), &At);
  SetCursorPos(At.x, At.y);
  ProcessPendingMessages();
}

// What a screen reader reads of the drawing area through Get (its name, its description);
// empty where there is nothing to read.
std::wstring ReadOfDrawingArea(decltype(&IAccessible::get_accName) Get) {
  IAccessible* Accessible = nullptr;
  if (AccessibleObjectFromWindow(Draw2D->Image1->Widget(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&Accessible)) != S_OK)
    return L"";
  VARIANT Self;
  Self.vt = VT_I4;
  Self.lVal = CHILDID_SELF;
  BSTR Text = nullptr;
  std::wstring Read;
  if ((Accessible->*Get)(Self, &Text) == S_OK && Text != nullptr) Read = Text;
  SysFreeString(Text);
  Accessible->Release();
  return Read;
}

class Win32Backend : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetForegroundWindow(Control_Panel->Widget());
    ProcessPendingMessages();
  }
  void TearDown() override {
    SetFaultHook(nullptr);
    ProgramTest::TearDown();
  }
};

TEST_F(Win32Backend, WindowsAtTheirPlacesWithTheDescribedClientAreas) {
  struct TCase {
    HWND Window;
    LONG Left, Top, Width, Height;  // device pixels
    const char* Caption;
  } const Cases[] = {{Control_Panel->Widget(), L(92), L(70), L(218), L(131), "Control Panel"},
                     {Draw2D->Widget(), L(321), L(69), 502 * Block, 502 * Block, "Ferguson Curve"}};
  for (const TCase& C : Cases) {
    const RECT Outer = WindowRect(C.Window);
    EXPECT_EQ(Outer.left, C.Left) << C.Caption;
    EXPECT_EQ(Outer.top, C.Top) << C.Caption;
    EXPECT_EQ(ClientSize(C.Window).cx, C.Width) << C.Caption;
    EXPECT_EQ(ClientSize(C.Window).cy, C.Height) << C.Caption;
    EXPECT_EQ(TextOf(C.Window), Widen(C.Caption));
    const LONG_PTR Style = GetWindowLongPtrW(C.Window, GWL_STYLE);
    EXPECT_EQ(Style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "a sizeable frame with all its buttons";
    EXPECT_TRUE(IsWindowVisible(C.Window));
  }
  EXPECT_EQ(Draw2D->Image1->Left(), 1);
  EXPECT_EQ(Draw2D->Image1->Top(), 1);
  EXPECT_EQ(Draw2D->Image1->Width(), 500);
  EXPECT_EQ(ClientSize(Draw2D->Image1->Widget()).cx, 500 * Block);
  EXPECT_EQ(ClientSize(Draw2D->Panel1->Widget()).cx, 502 * Block);
  EXPECT_LT(WindowRect(Control_Panel->Widget()).right, WindowRect(Draw2D->Widget()).left)
      << "the control panel lies left of the drawing window";
  EXPECT_EQ(Control_Panel->ColorIndicator->Left(), 96);
  EXPECT_EQ(Control_Panel->ColorIndicator->Width(), 81);
  EXPECT_EQ(Control_Panel->ColorIndicator->Height(), 25);
}

// What a control's caption takes on the screen in the control's own font, and that font's
// height as asked of the system.
struct TCaptionExtent {
  SIZE Text;
  LONG FontHeight;
};

TCaptionExtent CaptionExtent(HWND Control) {
  const std::wstring Text = TextOf(Control);
  const auto Font = reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0));
  LOGFONTW Described{};
  GetObjectW(Font, sizeof Described, &Described);
  HDC Dc = GetDC(Control);
  HGDIOBJ Previous = SelectObject(Dc, Font);
  SIZE Extent{};
  GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
  SelectObject(Dc, Previous);
  ReleaseDC(Control, Dc);
  return {Extent, Described.lfHeight};
}

RECT BoundsInPanel(HWND Control) {
  RECT R = WindowRect(Control);
  MapWindowPoints(nullptr, Control_Panel->Widget(), reinterpret_cast<POINT*>(&R), 2);
  return R;
}

// The described pixel heights of the fonts are scaled with the layout at Dpi, so each
// caption is as large on the screen as the control around it and still fits inside it.
void ExpectCaptionsScaledToFit(int PanelDpi) {
  SCOPED_TRACE(std::to_string(PanelDpi) + " DPI");
  for (TButton* Button : {Control_Panel->Button1, Control_Panel->Button2, Control_Panel->Button4}) {
    const TCaptionExtent Caption = CaptionExtent(Button->Widget());
    EXPECT_EQ(Caption.FontHeight, At(PanelDpi, -10)) << Button->Caption();
    EXPECT_GE(Caption.Text.cy, At(PanelDpi, 10)) << Button->Caption() << ": a line at least as high as the font";
    const SIZE Inside = ClientSize(Button->Widget());
    EXPECT_LE(Caption.Text.cx + At(PanelDpi, 8), Inside.cx) << Button->Caption() << ": " << Caption.Text.cx << " wide";
    EXPECT_LE(Caption.Text.cy, Inside.cy) << Button->Caption() << ": " << Caption.Text.cy << " high";
  }

  HWND Hint = Control_Panel->StaticText1->Widget();
  const TCaptionExtent Caption = CaptionExtent(Hint);
  EXPECT_EQ(Caption.FontHeight, At(PanelDpi, -15));
  EXPECT_GE(Caption.Text.cy, At(PanelDpi, 15));
  EXPECT_GE(ClientSize(Hint).cx, Caption.Text.cx);
  EXPECT_GE(ClientSize(Hint).cy, Caption.Text.cy);
  const RECT HintBounds = BoundsInPanel(Hint);
  for (TControl* Other : std::initializer_list<TControl*>{Control_Panel->Button1, Control_Panel->Button2,
                                                           Control_Panel->Button4, Control_Panel->ColorIndicator}) {
    RECT Overlap, OtherBounds = BoundsInPanel(Other->Widget());
    EXPECT_FALSE(IntersectRect(&Overlap, &HintBounds, &OtherBounds)) << "the hint overlaps " << Other->Name();
  }
  for (TControl* Control : std::initializer_list<TControl*>{Control_Panel->Button1, Control_Panel->Button2,
                                                             Control_Panel->StaticText1, Control_Panel->Button4, Control_Panel->ColorIndicator}) {
    const RECT Bounds = BoundsInPanel(Control->Widget());
    EXPECT_TRUE(Bounds.left >= 0 && Bounds.top >= 0 && Bounds.right <= At(PanelDpi, 218) && Bounds.bottom <= At(PanelDpi, 131))
        << Control->Name() << " lies outside the control panel";
  }
}

TEST_F(Win32Backend, CaptionsAreInFontsScaledWithTheLayoutAndFitTheirControls) { ExpectCaptionsScaledToFit(Dpi); }

TEST_F(Win32Backend, ResizingKeepsThePanelFillingTheWindowAndTheAreaInPlace) {
  SetWindowPos(Draw2D->Widget(), nullptr, 0, 0, L(700), L(300), SWP_NOMOVE | SWP_NOZORDER);
  ProcessPendingMessages();
  EXPECT_EQ(ClientSize(Draw2D->Panel1->Widget()).cx, ClientSize(Draw2D->Widget()).cx);
  EXPECT_EQ(ClientSize(Draw2D->Panel1->Widget()).cy, ClientSize(Draw2D->Widget()).cy);
  EXPECT_EQ(Draw2D->Image1->Left(), 1);
  EXPECT_EQ(Draw2D->Image1->Width(), 500);
  EXPECT_EQ(Draw2D->Image1->Height(), 500);
}

// The shared rule's k, not the backend's own idea of it: every picture pixel is a k x k
// block of screen pixels, in a pattern where each pixel differs from its neighbours.
TEST_F(Win32Backend, EveryPicturePixelIsAnEvenKByKBlockOnTheScreen) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) {
      std::uint8_t* P = Bitmap.ScanLine(Y) + 3 * X;
      P[0] = static_cast<std::uint8_t>(X);
      P[1] = static_cast<std::uint8_t>(Y);
      P[2] = static_cast<std::uint8_t>((X + Y) % 2 * 255);
    }
  Draw2D->Image1->Repaint();
  ASSERT_EQ(ClientSize(Draw2D->Image1->Widget()).cx, 500 * Block);
  const std::vector<COLORREF> Shown = Screen(Draw2D->Image1->Widget(), 500 * Block, 500 * Block);
  for (int Y = 0; Y < 500 * Block; ++Y)
    for (int X = 0; X < 500 * Block; ++X) {
      const TRgb Held = BitmapPixel(Bitmap, X / Block, Y / Block);
      ASSERT_EQ(Shown[static_cast<std::size_t>(Y * 500 * Block + X)], RGB(Held.R, Held.G, Held.B))
          << "screen pixel (" << X << ", " << Y << ") with k = " << Block;
    }
}

// A press on any screen pixel of a block is that block's picture pixel: the corner blocks,
// two neighbours inside and the blocks at the edges.
TEST_F(Win32Backend, APressOnEachScreenPixelOfABlockIsThatPicturePixel) {
  std::vector<std::pair<int, int>> Seen;
  Draw2D->Image1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) { Seen.emplace_back(X, Y); };
  const int Blocks[][2] = {{0, 0}, {499, 0}, {0, 499}, {499, 499}, {250, 137}, {251, 137}, {250, 138}, {0, 250}, {499, 250}};
  HWND Area = Draw2D->Image1->Widget();
  for (const auto& [BX, BY] : Blocks)
    for (int DY = 0; DY < Block; ++DY)
      for (int DX = 0; DX < Block; ++DX) {
        Seen.clear();
        const LPARAM Where = MAKELPARAM(BX * Block + DX, BY * Block + DY);
        SendMessageW(Area, WM_LBUTTONDOWN, MK_LBUTTON, Where);
        SendMessageW(Area, WM_LBUTTONUP, 0, Where);
        ASSERT_EQ(Seen.size(), 1u);
        EXPECT_EQ(Seen[0], std::make_pair(BX, BY)) << "screen pixel " << DX << ", " << DY << " of the block";
      }
  Seen.clear();
  SendMessageW(Area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500 * Block, 0));
  EXPECT_TRUE(Seen.empty()) << "the first screen pixel right of the picture";
}

// A window moved to a screen of another DPI is laid out again at that DPI: the control
// panel at DPI / 96, the drawing window at the picture's new k, the fonts with them, and the
// pictures keep their pixels. Under Wine no window can be moved to another monitor, so the
// system's message is sent as it would arrive.
TEST_F(Win32Backend, AMoveToAScreenOfAnotherDpiLaysTheWindowsOutAgain) {
  Draw2D->PixelLine({0, 0}, {499, 300}, 0, 0, 200);
  Draw2D->Image1->Repaint();
  TBitmap& Surface = Draw2D->Image1->Bitmap();
  const std::vector<std::uint8_t> Before(Surface.Bits(), Surface.Bits() + Surface.BytesPerLine() * 500);
  for (const int NewDpi : {120, 144, 168, 288, 96, 192, Dpi}) {
    SCOPED_TRACE(std::to_string(NewDpi) + " DPI");
    const int NewK = PictureBlock(NewDpi, 96);
    for (HWND Form : {Control_Panel->Widget(), Draw2D->Widget()}) {
      RECT Suggested = WindowRect(Form);
      OffsetRect(&Suggested, 5, 3);
      SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(NewDpi, NewDpi), reinterpret_cast<LPARAM>(&Suggested));
      EXPECT_EQ(WindowRect(Form).left, Suggested.left);
      EXPECT_EQ(WindowRect(Form).top, Suggested.top);
    }
    ProcessPendingMessages();
    // The system keeps a window at least as wide as its title bar's buttons need, at the
    // DPI of the screen it is on; a message that no real move sent leaves that the system's.
    const RECT Outer = WindowRect(Control_Panel->Widget());
    const LONG Frame = Outer.right - Outer.left - ClientSize(Control_Panel->Widget()).cx;
    EXPECT_EQ(ClientSize(Control_Panel->Widget()).cx, std::max<LONG>(At(NewDpi, 218), GetSystemMetrics(SM_CXMINTRACK) - Frame));
    EXPECT_EQ(ClientSize(Control_Panel->Widget()).cy, At(NewDpi, 131));
    ExpectCaptionsScaledToFit(NewDpi);
    EXPECT_EQ(ClientSize(Control_Panel->ColorIndicator->Widget()).cx, At(NewDpi, 81));
    EXPECT_EQ(Control_Panel->ColorIndicator->Width(), 81);
    EXPECT_EQ(ClientSize(Draw2D->Widget()).cx, 502 * NewK);
    EXPECT_EQ(ClientSize(Draw2D->Widget()).cy, 502 * NewK);
    EXPECT_EQ(ClientSize(Draw2D->Panel1->Widget()).cx, 502 * NewK);
    EXPECT_EQ(ClientSize(Draw2D->Image1->Widget()).cx, 500 * NewK);
    EXPECT_EQ(WindowRect(Draw2D->Image1->Widget()).left - WindowRect(Draw2D->Panel1->Widget()).left, NewK);
    EXPECT_EQ(Draw2D->Image1->Width(), 500);
    EXPECT_EQ(Draw2D->Image1->Height(), 500);
    EXPECT_TRUE(std::equal(Before.begin(), Before.end(), Surface.Bits())) << "the surface changed";
    Draw2D->Image1->Repaint();
    EXPECT_TRUE(ScreenShowsSurface());
    const std::vector<COLORREF> Corner = Screen(Draw2D->Image1->Widget(), NewK, NewK);
    EXPECT_TRUE(std::all_of(Corner.begin(), Corner.end(), [](COLORREF C) { return C == RGB(0, 0, 200); }))
        << "the first picture pixel, on the line, is the whole first block";
  }
}

// Row 0 at the top, three bytes a pixel in the order blue, green, red, as GDI reads them.
TEST_F(Win32Backend, TheSurfaceIsATopDown24BitBitmapThatGdiReads) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  DIBSECTION Section{};
  ASSERT_EQ(GetObjectW(Bitmap.Storage()->Bitmap, sizeof Section, &Section), static_cast<int>(sizeof Section));
  EXPECT_EQ(Section.dsBmih.biBitCount, 24);
  EXPECT_EQ(Section.dsBm.bmBits, Bitmap.ScanLine(0)) << "row 0 first in memory";
  EXPECT_EQ(Bitmap.ScanLine(1) - Bitmap.ScanLine(0), Bitmap.BytesPerLine());
  std::uint8_t* Row = Bitmap.ScanLine(7);
  Row[3 * 3] = 30;  // blue
  Row[3 * 3 + 1] = 20;
  Row[3 * 3 + 2] = 10;  // red
  EXPECT_EQ(GetPixel(Bitmap.Storage()->Dc, 3, 7), RGB(10, 20, 30));
}

TEST_F(Win32Backend, RepaintPutsTheSurfaceOnTheScreenBeforeItReturns) {
  EXPECT_TRUE(ScreenShowsSurface());
  Draw2D->PixelLine({0, 0}, {499, 300}, 0, 0, 200);
  Draw2D->PixelLine({100, 10}, {100, 499}, 200, 0, 0);
  EXPECT_FALSE(ScreenShowsSurface()) << "drawing alone changes nothing on the screen";
  const auto Before = Draw2D->Image1->Repaints();
  Draw2D->Image1->Repaint();
  EXPECT_EQ(Draw2D->Image1->Repaints(), Before + 1);
  EXPECT_TRUE(ScreenShowsSurface());
}

// The system's Rectangle outlines with the pen, fills with the brush and leaves out the
// right column and the bottom row.
TEST_F(Win32Backend, TheSwatchIsPaintedByTheSystemsRectangle) {
  const std::vector<COLORREF> Swatch = Screen(Control_Panel->ColorIndicator->Widget(), L(81), L(25));
  for (std::size_t I = 0; I < Swatch.size(); ++I) ASSERT_EQ(Swatch[I], RGB(0, 0, 200)) << "swatch pixel " << I;

  TCanvas& Canvas = Control_Panel->ColorIndicator->Canvas();
  Canvas.Pen.Color = PackColor(255, 0, 0);
  Canvas.Brush.Color = PackColor(0, 255, 0);
  Canvas.Rectangle(2, 3, 10, 8);
  TBitmap& Bitmap = Control_Panel->ColorIndicator->Bitmap();
  for (int Y = 0; Y < 25; ++Y)
    for (int X = 0; X < 81; ++X) {
      const std::uint8_t* P = Bitmap.ScanLine(Y) + 3 * X;
      const bool Inside = X >= 2 && X < 10 && Y >= 3 && Y < 8;
      const bool Edge = Inside && (X == 2 || X == 9 || Y == 3 || Y == 7);
      const TRgb Expected = Edge ? TRgb{255, 0, 0} : Inside ? TRgb{0, 255, 0} : TRgb{0, 0, 200};
      ASSERT_EQ((TRgb{P[2], P[1], P[0]}), Expected) << "pixel " << X << ", " << Y;
    }
}

struct TPressCase {
  const char* What;
  std::vector<INPUT> Input;
  TMouseButton Button;
  TShiftState Shift;
};

// Each press of every button counts, both of a double click too, and belongs to the
// picture pixel under the pointer wherever on its block the pointer is.
TEST_F(Win32Backend, EveryPressOfEveryButtonReachesTheHandler) {
  struct TSeen {
    TMouseButton Button;
    TShiftState Shift;
    int X, Y;
  };
  std::vector<TSeen> Seen;
  Draw2D->Image1->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Seen.push_back({Button, Shift, X, Y});
  };
  const TPressCase Cases[] = {
      {"left", {Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)}, TMouseButton::mbLeft, ssLeft},
      {"right", {Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_RIGHTUP)}, TMouseButton::mbRight, ssRight},
      {"middle", {Mouse(MOUSEEVENTF_MIDDLEDOWN), Mouse(MOUSEEVENTF_MIDDLEUP)}, TMouseButton::mbMiddle, ssMiddle},
      {"back", {Mouse(MOUSEEVENTF_XDOWN, XBUTTON1), Mouse(MOUSEEVENTF_XUP, XBUTTON1)}, TMouseButton::mbExtra1, 0},
      {"forward", {Mouse(MOUSEEVENTF_XDOWN, XBUTTON2), Mouse(MOUSEEVENTF_XUP, XBUTTON2)}, TMouseButton::mbExtra2, 0},
      {"shift and left",
       {Key(VK_SHIFT, false), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP), Key(VK_SHIFT, true)},
       TMouseButton::mbLeft,
       ssShift | ssLeft},
      {"ctrl and right",
       {Key(VK_CONTROL, false), Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_RIGHTUP), Key(VK_CONTROL, true)},
       TMouseButton::mbRight,
       ssCtrl | ssRight},
  };
  const int Places[][2] = {{0, 0}, {499, 499}, {123, 456}};
  int K = 0;
  for (const TPressCase& C : Cases) {
    const int X = Places[K % 3][0], Y = Places[K % 3][1];
    ++K;
    PointAt(X * Block + Block - 1, Y * Block + Block - 1);  // the last screen pixel of the block
    Seen.clear();
    Send(C.Input);
    ASSERT_EQ(Seen.size(), 1u) << C.What;
    EXPECT_EQ(Seen[0].Button, C.Button) << C.What;
    EXPECT_EQ(Seen[0].Shift, C.Shift) << C.What;
    EXPECT_EQ(Seen[0].X, X) << C.What;
    EXPECT_EQ(Seen[0].Y, Y) << C.What;
    Sleep(GetDoubleClickTime() + 50);  // so the next press starts no double click
  }

  PointAt(40 * Block, 60 * Block);
  Seen.clear();
  Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP), Mouse(MOUSEEVENTF_LEFTDOWN),
        Mouse(MOUSEEVENTF_LEFTUP)});
  ASSERT_EQ(Seen.size(), 2u) << "both presses of a double click";
  EXPECT_EQ(Seen[0].Shift, ssLeft);
  EXPECT_EQ(Seen[1].Shift, ssLeft | ssDouble);
  EXPECT_EQ(Seen[1].X, 40);
  EXPECT_EQ(Seen[1].Y, 60);
}

TEST_F(Win32Backend, FourPressesDrawWhatTheSurfaceHoldsOnTheScreen) {
  const int Presses[][2] = {{100, 300}, {250, 100}, {400, 300}, {300, 450}};
  for (const auto& [X, Y] : Presses) {
    PointAt(X * Block, Y * Block);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    Sleep(GetDoubleClickTime() + 50);
  }
  EXPECT_EQ(PointIndex, -1);
  EXPECT_EQ(SurfacePixel(399, 300), (TRgb{0, 0, 200})) << "the centre of the third cross";
  EXPECT_TRUE(ScreenShowsSurface());
}

TEST_F(Win32Backend, TabMovesThroughTheButtonsInOrderAndSpacePressesTheFocusedOne) {
  HWND Clear = Control_Panel->Button1->Widget();
  HWND Exit = Control_Panel->Button2->Widget();
  HWND Color = Control_Panel->Button4->Widget();
  ASSERT_TRUE(Eventually([&] { return GetFocus() == Clear; }))
      << "the first button has the focus when the panel is active";
  const HWND Order[] = {Exit, Color, Clear};
  for (HWND Next : Order) {
    Send({Key(VK_TAB, false), Key(VK_TAB, true)});
    EXPECT_EQ(GetFocus(), Next);
  }
  PointIndex = 1;
  Draw2D->PixelLine({10, 10}, {20, 20}, 0, 0, 0);
  Send({Key(VK_SPACE, false), Key(VK_SPACE, true)});
  EXPECT_EQ(PointIndex, -1) << "Space pressed \"Clear\"";
  EXPECT_EQ(SurfacePixel(15, 15), White);
}

TEST_F(Win32Backend, ScreenReadersFindTheButtonsAndTheNamedDrawingArea) {
  EXPECT_EQ(TextOf(Control_Panel->Button1->Widget()), L"Clear");
  EXPECT_EQ(TextOf(Control_Panel->Button2->Widget()), L"Exit");
  EXPECT_EQ(TextOf(Control_Panel->Button4->Widget()), L"Curve Color");
  EXPECT_EQ(TextOf(Control_Panel->StaticText1->Widget()), L"Set Points by Mouse");
  EXPECT_EQ(ReadOfDrawingArea(&IAccessible::get_accName), L"Drawing area");
}

// What MSAA, which every Windows screen reader reads, offers for a window: its role and
// name as the object of the window itself (OBJID_WINDOW) or of its client area; nothing
// where there is no such object.
struct TMsaaRead {
  long Role = 0;
  std::wstring Name;
};

TMsaaRead MsaaRead(HWND Window, LONG Object) {
  TMsaaRead Read;
  IAccessible* Accessible = nullptr;
  if (AccessibleObjectFromWindow(Window, static_cast<DWORD>(Object), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&Accessible)) != S_OK)
    return Read;
  VARIANT Self;
  Self.vt = VT_I4;
  Self.lVal = CHILDID_SELF;
  VARIANT Role;
  VariantInit(&Role);
  if (Accessible->get_accRole(Self, &Role) == S_OK && Role.vt == VT_I4) Read.Role = Role.lVal;
  BSTR Name = nullptr;
  if (Accessible->get_accName(Self, &Name) == S_OK && Name != nullptr) Read.Name = Name;
  SysFreeString(Name);
  Accessible->Release();
  return Read;
}

// Names and roles as MSAA reads them: a window's role from its own object, a control's from
// its client area. Windows' own accessibility proxies take a role from the window class and
// style (a push button, static text, a captioned window); Wine's proxy offers no window
// object and calls every client area just that, so there the class and style are checked.
TEST_F(Win32Backend, ScreenReadersFindEachWindowAndControlWithItsRoleAndName) {
  struct TCase {
    HWND Window;
    long Role;
    const wchar_t* Name;
  };
  const TCase Cases[] = {
      {Control_Panel->Widget(), ROLE_SYSTEM_WINDOW, L"Control Panel"},
      {Draw2D->Widget(), ROLE_SYSTEM_WINDOW, L"Ferguson Curve"},
      {Control_Panel->Button1->Widget(), ROLE_SYSTEM_PUSHBUTTON, L"Clear"},
      {Control_Panel->Button2->Widget(), ROLE_SYSTEM_PUSHBUTTON, L"Exit"},
      {Control_Panel->Button4->Widget(), ROLE_SYSTEM_PUSHBUTTON, L"Curve Color"},
      {Control_Panel->StaticText1->Widget(), ROLE_SYSTEM_STATICTEXT, L"Set Points by Mouse"},
      {Control_Panel->ColorIndicator->Widget(), ROLE_SYSTEM_CLIENT, L"Curve colour: red 0, green 0, blue 200"},
      {Draw2D->Image1->Widget(), ROLE_SYSTEM_CLIENT, L"Drawing area"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Narrow(Case.Name));
    TMsaaRead Read = MsaaRead(Case.Window, Case.Role == ROLE_SYSTEM_WINDOW ? OBJID_WINDOW : OBJID_CLIENT);
    const bool Generic = Read.Role == 0 || (Read.Role == ROLE_SYSTEM_CLIENT && Case.Role != ROLE_SYSTEM_CLIENT);
    if (Read.Role == 0) Read = MsaaRead(Case.Window, OBJID_CLIENT);
    EXPECT_EQ(Read.Name, Case.Name);
    if (!Generic) {
      EXPECT_EQ(Read.Role, Case.Role);
      continue;
    }
    wchar_t Class[64] = L"";
    GetClassNameW(Case.Window, Class, 64);
    const LONG_PTR Style = GetWindowLongPtrW(Case.Window, GWL_STYLE);
    if (Case.Role == ROLE_SYSTEM_WINDOW) {
      EXPECT_EQ(Style & WS_CAPTION, WS_CAPTION);
    } else if (Case.Role == ROLE_SYSTEM_STATICTEXT) {
      EXPECT_EQ(std::wstring(Class), L"Static");
    } else if (Case.Role == ROLE_SYSTEM_PUSHBUTTON) {
      EXPECT_EQ(std::wstring(Class), L"Button");
      EXPECT_LE(Style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    }
  }
}

// A changed curve colour renames the swatch and announces the change, as the system does
// for its own controls; the same colour again announces nothing.
TEST_F(Win32Backend, TheSwatchIsRenamedForEachNewColourAndTheChangeAnnounced) {
  static std::vector<HWND> Renamed;
  Renamed.clear();
  const HWINEVENTHOOK Hook = SetWinEventHook(
      EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND Window, LONG Object, LONG Child, DWORD, DWORD) {
        if (Object == OBJID_CLIENT && Child == CHILDID_SELF) Renamed.push_back(Window);
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(Hook, nullptr);
  HWND Swatch = Control_Panel->ColorIndicator->Widget();
  PaintColorIndicator(10, 160, 20);
  ProcessPendingMessages();
  EXPECT_EQ(MsaaRead(Swatch, OBJID_CLIENT).Name, L"Curve colour: red 10, green 160, blue 20");
  EXPECT_EQ(std::count(Renamed.begin(), Renamed.end(), Swatch), 1);
  PaintColorIndicator(10, 160, 20);
  ProcessPendingMessages();
  EXPECT_EQ(std::count(Renamed.begin(), Renamed.end(), Swatch), 1) << "an unchanged name was announced";
  UnhookWinEvent(Hook);
}

// The drawing area from the keyboard, with the messages the system sends it: the dialog
// manager leaves it the arrows, Space and Enter; each key changes its description and
// value, announced while it has the focus; a held Space sets one point.
TEST_F(Win32Backend, KeysOnTheFocusedDrawingAreaSetPointsAndAnnounceEachChange) {
  static std::vector<std::pair<DWORD, HWND>> Changes;
  Changes.clear();
  const HWINEVENTHOOK Hook = SetWinEventHook(
      EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG Child, DWORD, DWORD) {
        if (Object == OBJID_CLIENT && Child == CHILDID_SELF) Changes.emplace_back(Event, Window);
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(Hook, nullptr);
  HWND Area = Draw2D->Image1->Widget();
  for (WPARAM Key : {WPARAM{VK_LEFT}, WPARAM{VK_UP}, WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
    MSG Asked{Area, WM_KEYDOWN, Key, 1, 0, {0, 0}};
    const LRESULT Code = SendMessageW(Area, WM_GETDLGCODE, Key, reinterpret_cast<LPARAM>(&Asked));
    const LRESULT Needed = Key == VK_SPACE || Key == VK_RETURN ? DLGC_WANTMESSAGE : DLGC_WANTARROWS;
    EXPECT_EQ(Code & Needed, Needed) << Key;
  }
  SetForegroundWindow(Draw2D->Widget());
  SetFocus(Area);
  ProcessPendingMessages();
  ASSERT_EQ(GetFocus(), Area);
  const struct {
    WPARAM Key;
    LPARAM Flags;
    const char* Description;
    int Points;
  } Steps[] = {{VK_RIGHT, 1, "Cursor at pixel x 251, y 250", -1},
               {VK_DOWN, 1, "Cursor at pixel x 251, y 251", -1},
               {VK_SPACE, 1, "Point 1 of 4, start point: x 72.8, y 144.4", 0},
               {VK_SPACE, 1 | (LPARAM{1} << 30), "Point 1 of 4, start point: x 72.8, y 144.4", 0},
               {VK_RETURN, 1, "Point 2 of 4, tip of the start tangent: x 72.8, y 144.4", 1}};
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Description);
    Changes.clear();
    SendMessageW(Area, WM_KEYDOWN, S.Key, S.Flags);
    ProcessPendingMessages();
    EXPECT_EQ(Draw2D->Image1->AccessibleDescription(), S.Description);
    EXPECT_EQ(PointIndex, S.Points);
    const bool Repeated = (S.Flags >> 30) != 0;
    EXPECT_EQ(std::count(Changes.begin(), Changes.end(), std::pair{DWORD{EVENT_OBJECT_DESCRIPTIONCHANGE}, Area}),
              Repeated ? 0 : 1);
    EXPECT_EQ(std::count(Changes.begin(), Changes.end(), std::pair{DWORD{EVENT_OBJECT_VALUECHANGE}, Area}),
              Repeated ? 0 : 1);
  }
  UnhookWinEvent(Hook);
}

// The hint as the drawing area's description needs the desktop's annotation service;
// where it takes no annotations (Wine's does not), there is nothing to read back.
TEST_F(Win32Backend, TheDrawingAreaIsDescribedByTheHintWhereTheDesktopTakesAnnotations) {
  IAccPropServices* Services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&Services))))
    GTEST_SKIP() << "this desktop has no annotation service";
  const HRESULT Taken = Services->SetHwndPropStr(Control_Panel->StaticText1->Widget(), static_cast<DWORD>(OBJID_CLIENT),
                                                 CHILDID_SELF, PROPID_ACC_DESCRIPTION, L"probe");
  Services->Release();
  if (FAILED(Taken)) GTEST_SKIP() << "this desktop's annotation service takes no annotations";
  EXPECT_EQ(ReadOfDrawingArea(&IAccessible::get_accDescription), L"Set Points by Mouse");
}

// The error's text in a box of its own; the program goes on and the next click works.
TEST_F(Win32Backend, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  int Clicks = 0;
  Control_Panel->Button1->OnClick = [&](TObject*) {
    if (++Clicks == 1) throw std::runtime_error("The first click fails.");
  };
  std::wstring Shown;
  WhileDialogOpens([] { Control_Panel->Button1->Click(); },
                   [&](HWND Box) {
                     Shown = TextOf(GetDlgItem(Box, 0xFFFF));
                     EXPECT_EQ(TextOf(Box), L"Ferguson Curve");
                     PostMessageW(Box, WM_COMMAND, IDOK, 0);
                   });
  EXPECT_EQ(Shown, L"The first click fails.");
  Control_Panel->Button1->Click();
  EXPECT_EQ(Clicks, 2);
}

TEST_F(Win32Backend, ARepaintThatFailsIsReportedAndTheSurfaceKeepsItsPixels) {
  SetFaultHook([](TFaultSite Site) {
    if (Site == TFaultSite::Repaint) throw std::runtime_error("The screen is gone.");
  });
  std::wstring Shown;
  WhileDialogOpens([] { Draw2D->FillImage(10, 20, 30); },
                   [&](HWND Box) {
                     Shown = TextOf(GetDlgItem(Box, 0xFFFF));
                     PostMessageW(Box, WM_COMMAND, IDOK, 0);
                   });
  EXPECT_EQ(Shown, L"The screen is gone.");
  EXPECT_EQ(SurfacePixel(499, 499), (TRgb{10, 20, 30}));
  SetFaultHook(nullptr);
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ScreenShowsSurface());
}

TEST_F(Win32Backend, TheChooserIsModalForTheWholeProgramAndOpensWithTheLastConfirmedColour) {
  TChooserVisit Visit = VisitChooser(RGB(255, 0, 0), false);
  EXPECT_EQ(Visit.Preselected, RGB(0, 0, 0)) << "black at first, not the curve colour";
  EXPECT_FALSE(Visit.ProgramTookInput);
  EXPECT_EQ(CurveColour(), (TRgb{0, 0, 200})) << "a cancel changes nothing";

  Visit = VisitChooser(RGB(12, 160, 7), true);
  EXPECT_EQ(Visit.Preselected, RGB(0, 0, 0));
  EXPECT_EQ(CurveColour(), (TRgb{12, 160, 7}));
  EXPECT_EQ(Control_Panel->ColorDialog1->Color, PackColor(12, 160, 7));
  ProcessPendingMessages();
  const std::vector<COLORREF> Swatch = Screen(Control_Panel->ColorIndicator->Widget(), L(81), L(25));
  for (std::size_t I = 0; I < Swatch.size(); ++I) ASSERT_EQ(Swatch[I], RGB(12, 160, 7)) << "swatch pixel " << I;

  Visit = VisitChooser(RGB(1, 2, 3), false);
  EXPECT_EQ(Visit.Preselected, RGB(12, 160, 7));
  EXPECT_EQ(CurveColour(), (TRgb{12, 160, 7}));
  EXPECT_TRUE(IsWindowEnabled(Control_Panel->Widget()));
  EXPECT_TRUE(IsWindowEnabled(Draw2D->Widget()));
}

TEST_F(Win32Backend, ClosingTheDrawingWindowHidesItAndTheMainFormStandsForTheProgram) {
  SendMessageW(Draw2D->Widget(), WM_CLOSE, 0, 0);
  ProcessPendingMessages();
  EXPECT_FALSE(Draw2D->Visible());
  MSG Quit;
  EXPECT_FALSE(PeekMessageW(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the program goes on";
  Draw2D->FillImage(1, 2, 3);
  EXPECT_EQ(SurfacePixel(0, 0), (TRgb{1, 2, 3})) << "the hidden surface still changes";

  Draw2D->SetVisible(true);
  ShowWindow(Control_Panel->Widget(), SW_MINIMIZE);
  EXPECT_TRUE(Eventually([] { return IsIconic(Draw2D->Widget()) != FALSE; }))
      << "minimising the main form minimises the program";
  LetTheWindowManagerCatchUp();
  ShowWindow(Control_Panel->Widget(), SW_RESTORE);
  EXPECT_TRUE(Eventually([] { return !IsIconic(Draw2D->Widget()); })) << "restoring it restores the program";
  EXPECT_TRUE(Draw2D->Visible());

  SendMessageW(Control_Panel->Widget(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PeekMessageW(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "closing the main form ends the loop";
}

// Inside the program's own loop, as the user closes the windows from their title bars:
// closing the drawing window leaves the loop running, closing the control panel ends it.
TEST_F(Win32Backend, InTheLoopClosingTheDrawingWindowGoesOnAndClosingTheMainFormEndsIt) {
  static bool LoopWentOn, DrawingHidden, PanelShown, TimedOut;
  LoopWentOn = DrawingHidden = PanelShown = TimedOut = false;
  const UINT_PTR CloseDrawing = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR Timer, DWORD) {
    KillTimer(nullptr, Timer);
    PostMessageW(Draw2D->Widget(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  const UINT_PTR ClosePanel = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR Timer, DWORD) {
    KillTimer(nullptr, Timer);
    LoopWentOn = true;
    DrawingHidden = !Draw2D->Visible();
    PanelShown = Control_Panel->Visible();
    PostMessageW(Control_Panel->Widget(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  // Should the main form not end the loop, the test ends it and fails.
  const UINT_PTR Stop = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) {
    TimedOut = true;
    PostQuitMessage(0);
  });
  Application.Run();
  KillTimer(nullptr, Stop);
  KillTimer(nullptr, CloseDrawing);
  KillTimer(nullptr, ClosePanel);
  EXPECT_TRUE(LoopWentOn) << "closing the drawing window ended the loop";
  EXPECT_TRUE(DrawingHidden);
  EXPECT_TRUE(PanelShown);
  EXPECT_FALSE(TimedOut) << "closing the main form did not end the loop";
}

}  // namespace
