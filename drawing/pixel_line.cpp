#include <cstdlib>
#include <utility>

#include "drawing/draw2d.h"

namespace {

// Three single-byte stores in the surface's order: blue, green, red.
void Light(std::uint8_t* Row, std::int32_t X, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  Row[3 * X] = B;
  Row[3 * X + 1] = G;
  Row[3 * X + 2] = R;
}

// The sloped lines: M steps along the major axis from (Cx, Cy), each followed by a minor
// step when d > 0. Before each decision d = 2M * (exact minor offset at this major step -
// minor offset so far - 1/2), so a tie (d = 0) keeps the minor coordinate. A row is
// fetched only when it changes: on every step of a steep line, on the minor steps of a
// shallow one. Each returns the row fetched last. Everything lives in locals, so that
// the pixel stores do not make the walk reload its state, and each walk is a function of
// its own: inlined into PixelLine, its loop ran short of registers and kept them in memory.
[[gnu::noinline]] std::uint8_t* WalkSteep(TBitmap& Bitmap, std::int32_t Cx, std::int32_t Cy, std::int32_t M,
                                          std::int32_t Minor, std::int32_t StepY, std::uint8_t R, std::uint8_t G,
                                          std::uint8_t B) {
  TBitmap::TRowCursor Rows(Bitmap);
  std::int32_t D = 2 * Minor - M;
  const std::int32_t Keep = 2 * Minor, Turn = 2 * (Minor - M);
  std::uint8_t* Row = nullptr;
  for (std::int32_t K = 0; K < M; ++K) {
    Cy += StepY;
    // The minor step is as likely as not: written as a selection, not a jump to mispredict.
    const bool Step = D > 0;
    Cx += Step ? 1 : 0;
    D += Step ? Turn : Keep;
    Row = Rows.ScanLine(Cy);
    Light(Row, Cx, R, G, B);
  }
  return Row;
}

[[gnu::noinline]] std::uint8_t* WalkShallow(TBitmap& Bitmap, std::uint8_t* Row, std::int32_t Cx, std::int32_t Cy,
                                            std::int32_t M, std::int32_t Minor, std::int32_t StepY, std::uint8_t R,
                                            std::uint8_t G, std::uint8_t B) {
  TBitmap::TRowCursor Rows(Bitmap);
  std::int32_t D = 2 * Minor - M;
  const std::int32_t Keep = 2 * Minor, Turn = 2 * (Minor - M);
  for (std::int32_t K = 0; K < M; ++K) {
    ++Cx;
    if (D > 0) {
      Cy += StepY;
      D += Turn;
      Row = Rows.ScanLine(Cy);
    } else {
      D += Keep;
    }
    Light(Row, Cx, R, G, B);
  }
  return Row;
}

}  // namespace

// The fetches after the first go through one row cursor, and RowPtr takes the row fetched
// last once the line is drawn, so that the pixel stores do not make each step reload and
// store them.
void TDraw2D::PixelLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  if (P1.X < 0 || P1.X >= W || P2.X < 0 || P2.X >= W || P1.Y < 0 || P1.Y >= H || P2.Y < 0 || P2.Y >= H) return;

  // Walking from the left end makes both directions light the same pixels.
  if (P2.X < P1.X) std::swap(P1, P2);
  const std::int32_t Dx = P2.X - P1.X;
  const std::int32_t Dy = P2.Y - P1.Y;
  const std::int32_t Cx = P1.X;
  const std::int32_t Cy = P1.Y;

  TBitmap& Bitmap = Image1->Bitmap();
  std::uint8_t* Row = Bitmap.ScanLine(Cy);
  Light(Row, Cx, R, G, B);
  RowPtr = Row;
  if (Dx == 0 && Dy == 0) return;

  TBitmap::TRowCursor Rows(Bitmap);  // the rest of the line's rows, which go one way
  if (Dx == 0 && Dy > 0) {
    for (std::int32_t Y = P1.Y + 1; Y <= P2.Y; ++Y) {
      Row = Rows.ScanLine(Y);
      Light(Row, Cx, R, G, B);
    }
  } else if (Dx == 0) {
    for (std::int32_t Y = P2.Y; Y <= P1.Y - 1; ++Y) {
      Row = Rows.ScanLine(Y);
      Light(Row, Cx, R, G, B);
    }
  } else if (Dy == 0) {
    for (std::int32_t X = P1.X + 1; X <= P2.X; ++X) Light(Row, X, R, G, B);
  } else if (Dx == Dy) {
    for (std::int32_t K = 1; K <= Dx; ++K) {
      Row = Rows.ScanLine(P1.Y + K);
      Light(Row, P1.X + K, R, G, B);
    }
  } else if (Dx == -Dy) {
    for (std::int32_t K = 1; K <= Dx; ++K) {
      Row = Rows.ScanLine(P1.Y - K);
      Light(Row, P1.X + K, R, G, B);
    }
  } else if (Dx < std::abs(Dy)) {
    // Steep, downward or upward.
    Row = WalkSteep(Bitmap, Cx, Cy, std::abs(Dy), Dx, Dy > 0 ? 1 : -1, R, G, B);
  } else {
    // Shallow, downward or upward.
    Row = WalkShallow(Bitmap, Row, Cx, Cy, Dx, std::abs(Dy), Dy > 0 ? 1 : -1, R, G, B);
  }
  RowPtr = Row;
}
