/*
 * Reads a window's pixels back from the screen, checks them against the bitmap an image holds, and
 * counts the WM_PAINT messages the drawing area gets. ScreenShows walks the row-by-row copy made
 * by Screen and maps each position to a bitmap pixel through the window's units. TPaints counts
 * through a subclass procedure that shares its counter by pointer.
 */
#include "screen.h"

#include <commctrl.h>

#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"
#include "program.h"

std::vector<COLORREF> Screen(HWND Window, int Width, int Height) {
  HDC WindowDc = GetDC(Window);
  HDC Copy = CreateCompatibleDC(WindowDc);
  HBITMAP Shot = CreateCompatibleBitmap(WindowDc, Width, Height);
  HGDIOBJ Previous = SelectObject(Copy, Shot);
  BitBlt(Copy, 0, 0, Width, Height, WindowDc, 0, 0, SRCCOPY);
  std::vector<COLORREF> Pixels;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) Pixels.push_back(GetPixel(Copy, X, Y));
  // A bitmap cannot be deleted while selected into a context, so the previous one goes back first.
  SelectObject(Copy, Previous);
  DeleteObject(Shot);
  DeleteDC(Copy);
  ReleaseDC(Window, WindowDc);
  return Pixels;
}

// Every screen pixel of the picture is its bitmap's pixel, each bitmap pixel a layout
// pixel of its window (k x k in the drawing window).
::testing::AssertionResult ScreenShows(TImage& Image) {
  const TUnits Units = UnitsOf(Image.Widget());
  const TBitmap& Bitmap = Image.Bitmap();
  const int Width = ToDevice(Bitmap.Width(), Units), Height = ToDevice(Bitmap.Height(), Units);
  const std::vector<COLORREF> Shown = Screen(Image.Widget(), Width, Height);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const TRgb Held = BitmapPixel(Bitmap, LayoutPixelAt(X, Units), LayoutPixelAt(Y, Units));
      // Rows lie end to end: with Width 200, pixel (3, 2) is at 2 * 200 + 3 = 403.
      const COLORREF C = Shown[static_cast<std::size_t>(Y * Width + X)];
      if (C != RGB(Held.R, Held.G, Held.B))
        return ::testing::AssertionFailure() << "screen pixel (" << X << ", " << Y << ") is "
                                             << TRgb{GetRValue(C), GetGValue(C), GetBValue(C)} << ", bitmap " << Held;
    }
  return ::testing::AssertionSuccess();
}

// The drawing area's window is subclassed for as long as the count lives.
struct TPaints::TWatch {
  static LRESULT CALLBACK Watch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR Data) {
    if (Message == WM_PAINT) ++reinterpret_cast<TWatch*>(Data)->Count;
    // Passing the message on lets the window still paint as usual.
    return DefSubclassProc(Window, Message, WParam, LParam);
  }
  int Count = 0;
};

TPaints::TPaints() : Watch_(new TWatch) {
  SetWindowSubclass(Draw2D->Image1->Widget(), TWatch::Watch, 1, reinterpret_cast<DWORD_PTR>(Watch_));
}

TPaints::~TPaints() {
  // The procedure and id 1 must match those given to SetWindowSubclass. Unhooking comes before the
  // delete because Watch writes through that pointer.
  RemoveWindowSubclass(Draw2D->Image1->Widget(), TWatch::Watch, 1);
  delete Watch_;
}

int TPaints::Count() const { return Watch_->Count; }
