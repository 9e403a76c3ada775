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

// Rows are padded to whole 32-bit words, as every backend's screen expects of an image.
void TBitmap::Allocate() {
  Stride_ = (static_cast<std::ptrdiff_t>(Width_) * 3 + 3) / 4 * 4;
  ProvideRows();
  FetchedFirst_ = 0;
  FetchedLast_ = Height_ - 1;
}

void TBitmap::RowOutOfRange(int Row) const {
  throw std::out_of_range("Bitmap row " + std::to_string(Row) + " is outside rows 0 to " +
                          std::to_string(Height_ - 1) + ".");
}
