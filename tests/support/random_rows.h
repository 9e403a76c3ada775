#pragma once

#include <cstdint>
#include <random>

#include "platform/bitmap.h"

// One round of writes as a drawing makes them, each into a row it has just fetched: a
// random number of random spans of random bytes, the rows fetched in turn through
// ScanLine and through a row cursor; a round in eight writes nothing at all. Returns how
// many rows it wrote.
inline int WriteRandomRows(TBitmap& Bitmap, std::mt19937& Random, int Round) {
  const auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  const int Writes = Round % 8 == 3 ? 0 : 1 + Below(Round % 2 == 0 ? 4 : 60);
  for (int K = 0; K < Writes; ++K) {
    const int Row = Below(Bitmap.Height());
    const int First = Below(Bitmap.Width());
    const int Last = First + Below(Bitmap.Width() - First);
    std::uint8_t* Line = nullptr;
    if (K % 2 == 0) {
      Line = Bitmap.ScanLine(Row);
    } else {
      TBitmap::TRowCursor Rows(Bitmap);
      Line = Rows.ScanLine(Row);
    }
    for (int X = First; X <= Last; ++X)
      for (int C = 0; C < 3; ++C) Line[3 * X + C] = static_cast<std::uint8_t>(Random());
  }
  return Writes;
}
