/*
 * Guards WalkLine, which checks no bounds itself: with either end outside the image, nothing is
 * drawn and RowPtr stays unchanged.
 */
#include "drawing/draw2d.h"
#include "drawing/line_walk.h"

void TDraw2D::PixelLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  if (P1.X < 0 || P1.X >= W || P2.X < 0 || P2.X >= W || P1.Y < 0 || P1.Y >= H || P2.Y < 0 || P2.Y >= H) return;
  RowPtr = WalkLine(Image1->Bitmap(), P1, P2, R, G, B);
}
