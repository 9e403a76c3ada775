/*
 * Draws rectangles straight into a bitmap's rows as horizontal spans clipped to the bitmap, then
 * calls the bitmap's OnChange once, after the last span.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/bitmap.h"

namespace {

// Columns run from X1 up to but not including X2. Each pixel takes three bytes, the colour's high
// byte first: 0x112233 is stored as 0x11, 0x22, 0x33.
void FillSpan(TBitmap& Bitmap, int Row, int X1, int X2, TColor Color) {
  X1 = std::max(X1, 0);
  X2 = std::min(X2, Bitmap.Width());
  if (Row < 0 || Row >= Bitmap.Height() || X1 >= X2) return;
  std::uint8_t* Line = Bitmap.ScanLine(Row);
  for (int X = X1; X < X2; ++X) {
    Line[3 * X] = static_cast<std::uint8_t>(Color >> 16);
    Line[3 * X + 1] = static_cast<std::uint8_t>(Color >> 8);
    Line[3 * X + 2] = static_cast<std::uint8_t>(Color);
  }
}

}  // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (X2 <= X1 || Y2 <= Y1) return;
  const TColor PenColor = Pen.Color & 0xFFFFFF;
  const TColor BrushColor = Brush.Color & 0xFFFFFF;
  FillSpan(Bitmap_, Y1, X1, X2, PenColor);
  for (int Y = Y1 + 1; Y < Y2 - 1; ++Y) {
    FillSpan(Bitmap_, Y, X1, X1 + 1, PenColor);
    FillSpan(Bitmap_, Y, X1 + 1, X2 - 1, BrushColor);
    // In a rectangle one column wide the left edge is also the right one and is already drawn.
    if (X2 - 1 > X1) FillSpan(Bitmap_, Y, X2 - 1, X2, PenColor);
  }
  if (Y2 - 1 > Y1) FillSpan(Bitmap_, Y2 - 1, X1, X2, PenColor);
  if (Bitmap_.OnChange) Bitmap_.OnChange();
}
