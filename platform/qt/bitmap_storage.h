#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/bitmap.h"

// One block of memory: the bitmap's rows, then the screen's copy of them in the screen's
// own 32-bit format, which the picture draws without a conversion. The copy is brought up
// to date row by row before each drawing (see TBitmap::TakeFetchedRows).
struct TBitmap::TStorage {
  std::unique_ptr<std::uint8_t[]> Bytes;
  QImage Screen;  // over the bytes after the rows
};
