#include "platform/bitmap.h"

#include <stdexcept>
#include <string>

TBitmap::TBitmap() : Canvas_(*this) {}

void TBitmap::SetWidth(int Width) {
  Width_ = Width < 0 ? 0 : Width;
  Allocate();
}

void TBitmap::SetHeight(int Height) {
  Height_ = Height < 0 ? 0 : Height;
  Allocate();
}

// Rows are padded to whole 32-bit words, as the toolkit expects of an image it shows.
void TBitmap::Allocate() {
  Stride_ = (static_cast<std::ptrdiff_t>(Width_) * 3 + 3) / 4 * 4;
  const std::size_t Bytes = static_cast<std::size_t>(Stride_) * static_cast<std::size_t>(Height_);
  Bits_ = Bytes == 0 ? nullptr : std::make_unique<std::uint8_t[]>(Bytes);
}

void TBitmap::RowOutOfRange(int Row) const {
  throw std::out_of_range("Bitmap row " + std::to_string(Row) + " is outside rows 0 to " +
                          std::to_string(Height_ - 1) + ".");
}
