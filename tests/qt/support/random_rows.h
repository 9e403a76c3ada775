#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "platform/bitmap.h"

// One round of writes as a drawing makes them, each into a row it has just fetched: a
// random number of random spans of random bytes, the rows fetched in turn through
// ScanLine and as runs through ScanLines; a round in eight writes nothing at all. Returns
// how many writes it made.
inline int WriteRandomRows(TBitmap& Bitmap, std::mt19937& Random, int Round) {
  const auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  const int Writes = Round % 8 == 3 ? 0 : 1 + Below(Round % 2 == 0 ? 4 : 60);
  for (int K = 0; K < Writes; ++K) {
    const int Row = Below(Bitmap.Height());
    const int First = Below(Bitmap.Width());
    const int Last = First + Below(Bitmap.Width() - First);
    const auto Span = [&](std::uint8_t* Line) {
      for (int X = First; X <= Last; ++X)
        for (int C = 0; C < 3; ++C) Line[3 * X + C] = static_cast<std::uint8_t>(Random());
    };
    if (K % 2 == 0) {
      Span(Bitmap.ScanLine(Row));
    } else {
      // A run of up to eight rows up or down from Row, the span written into each.
      const int End = std::clamp(Row + Below(15) - 7, 0, Bitmap.Height() - 1);
      std::uint8_t* const Run = Bitmap.ScanLines(Row, End);
      const std::ptrdiff_t Step = End < Row ? -Bitmap.BytesPerLine() : Bitmap.BytesPerLine();
      for (int K = 0; K <= std::abs(End - Row); ++K) Span(Run + K * Step);
    }
  }
  return Writes;
}
