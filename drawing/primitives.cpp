#include <algorithm>

#include "drawing/draw2d.h"
#include "drawing/line_walk.h"

namespace {

TPixelPoint PixelOf(TDraw2D& Draw, const TPoint2D& P) { return {Draw.WorldToPixelX(P.X), Draw.WorldToPixelY(P.Y)}; }

}  // namespace

// The fit test is made on signed values, so a Size larger than the centre's distance to
// an edge fails it instead of wrapping around.
void TDraw2D::DrawMark(TPoint2D P, std::uint8_t Size, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  const TPixelPoint C = PixelOf(*this, P);
  const std::int32_t S = Size;
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  if (C.X >= S && C.X < W - S && C.Y >= S && C.Y < H - S) {
    PixelLine({C.X - S, C.Y}, {C.X + S, C.Y}, R, G, B);
    PixelLine({C.X, C.Y - S}, {C.X, C.Y + S}, R, G, B);
  }
  Image1->Repaint();
}

void TDraw2D::DrawSegment(TPoint2D P1, TPoint2D P2, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  PixelLine(PixelOf(*this, P1), PixelOf(*this, P2), R, G, B);
}

// Each point is mapped once and ends one line and starts the next; a point outside the
// surface drops only the two lines that touch it. All points are mapped before the first
// line is drawn, so that the conversions follow one another without the line walks'
// jumps in between. A count beyond the array joins the points the array has.
void TDraw2D::DrawPolyline(const TPoint2D (&Points)[501], std::uint16_t N, std::uint8_t R, std::uint8_t G,
                           std::uint8_t B) {
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  const auto Inside = [W, H](TPixelPoint P) { return P.X >= 0 && P.X < W && P.Y >= 0 && P.Y < H; };
  constexpr std::int32_t Capacity = 501;
  const std::int32_t Count = std::min<std::int32_t>(N, Capacity);
  std::int32_t Columns[Capacity], Rows[Capacity];  // only the first Count are written and read
  for (std::int32_t K = 0; K < Count; ++K) {
    Columns[K] = WorldToPixelX(Points[K].X);
    Rows[K] = WorldToPixelY(Points[K].Y);
  }
  // The test is PixelLine's own, made here with the size read once.
  TBitmap& Bitmap = Image1->Bitmap();
  for (std::int32_t K = 1; K < Count; ++K) {
    const TPixelPoint Prev{Columns[K - 1], Rows[K - 1]}, Cur{Columns[K], Rows[K]};
    if (Inside(Prev) && Inside(Cur)) RowPtr = WalkLine(Bitmap, Prev, Cur, R, G, B);
  }
}
