#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "numeric/points.h"
#include "platform/bitmap.h"

// A pixel's three bytes in the surface's order, stored as blue and green in one store and
// red in another.
class TPixelBytes {
public:
  TPixelBytes(std::uint8_t R, std::uint8_t G, std::uint8_t B) : Red_(R) {
    const std::uint8_t BlueGreen[2] = {B, G};
    std::memcpy(&BlueGreen_, BlueGreen, 2);
  }
  void StoreAt(std::uint8_t* Pixel) const {
    std::memcpy(Pixel, &BlueGreen_, 2);
    Pixel[2] = Red_;
  }

private:
  std::uint16_t BlueGreen_;
  std::uint8_t Red_;
};

// PixelLine's drawing, for ends inside the surface. One walk from the left end serves
// every line: M steps along the major axis, each followed by a minor step when d > 0, the
// steps taken as byte offsets in the surface (a pixel along a row, a row along a column).
// Before each decision d = 2M * (exact minor offset at this major step - minor offset so
// far - 1/2), so a tie (d = 0) keeps the minor coordinate; a horizontal or vertical line
// never steps, a diagonal always does. Its rows are fetched as one run, as the walk visits
// each once. Returns the first byte of the row of P2, the row fetched last. Inline, as a
// curve draws a hundred short lines one after another.
inline std::uint8_t* WalkLine(TBitmap& Bitmap, TPixelPoint P1, TPixelPoint P2, std::uint8_t R, std::uint8_t G,
                             std::uint8_t B) {
  // Walking from the left end makes both directions light the same pixels.
  if (P2.X < P1.X) std::swap(P1, P2);
  const std::int32_t Dx = P2.X - P1.X;
  const std::int32_t Dy = std::abs(P2.Y - P1.Y);

  std::uint8_t* const Start = Bitmap.ScanLines(P1.Y, P2.Y);
  const std::ptrdiff_t RowStep = P2.Y > P1.Y ? Bitmap.BytesPerLine() : -Bitmap.BytesPerLine();

  const bool Shallow = Dx > Dy;
  const std::int32_t M = Shallow ? Dx : Dy;
  const std::int32_t Minor = Shallow ? Dy : Dx;
  const std::ptrdiff_t MajorStep = Shallow ? 3 : RowStep;
  const std::ptrdiff_t MinorStep = Shallow ? RowStep : 3;
  const std::int32_t Keep = 2 * Minor, Turn = 2 * (Minor - M);
  std::int32_t D = 2 * Minor - M;
  const TPixelBytes Colour(R, G, B);
  std::uint8_t* Pixel = Start + 3 * P1.X;
  Colour.StoreAt(Pixel);
  // A jump, not a selection: the steps of a line repeat in a pattern the processor learns,
  // and a predicted jump lets each step go ahead without waiting for the last decision.
  const std::ptrdiff_t BothSteps = MajorStep + MinorStep;
  for (std::int32_t K = 0; K < M; ++K) {
    if (D > 0) {
      Pixel += BothSteps;
      D += Turn;
    } else {
      Pixel += MajorStep;
      D += Keep;
    }
    Colour.StoreAt(Pixel);
  }
  return Start + Dy * RowStep;
}
