/*
 * Finds and erases drawn pixels directly in the drawing window's bitmap, three bytes each, and
 * gives world points for pixels. The drawing window must exist; bounds and pixels are not clipped,
 * so they must lie on the surface.
 */
#include "surface_pixels.h"

#include <cstring>

#include "drawing/draw2d.h"
#include "program.h"

namespace {

bool IsWhite(const std::uint8_t* Pixel) { return Pixel[0] == 255 && Pixel[1] == 255 && Pixel[2] == 255; }

}  // namespace

TPixelSet NonWhitePixels() { return NonWhitePixels(0, 0, 499, 499); }

TPixelSet NonWhitePixels(int Left, int Top, int Right, int Bottom) {
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  TPixelSet Pixels;
  for (int Y = Top; Y <= Bottom; ++Y) {
    const std::uint8_t* Row = Bitmap.Bits() + Y * Bitmap.BytesPerLine();
    for (int X = Left; X <= Right; ++X)
      if (!IsWhite(Row + 3 * X)) Pixels.insert({X, Y});
  }
  return Pixels;
}

void Whiten(const TPixelSet& Pixels) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (const auto& [X, Y] : Pixels) std::memset(Bitmap.ScanLine(Y) + 3 * X, 255, 3);
}

// Inverts the mapping from world to pixel at Column + 0.5 and Row + 0.5, so rounding cannot tip
// the point into a neighbour.
TPoint2D WorldAtPixel(int Column, int Row) {
  const double ScaleXValue = static_cast<double>(TExtended(ScaleX));
  const double ScaleYValue = static_cast<double>(TExtended(ScaleY));
  return {(Column + 0.5 - OffsetX) / ScaleXValue, (OffsetY - Row - 0.5) / ScaleYValue};
}
