#include <cstddef>

#include "platform/bitmap.h"

// Plain memory: the page copies the rows onto its canvas on each repaint.
struct TBitmap::TStorage {
  std::unique_ptr<std::uint8_t[]> Bytes;
};

void TBitmap::TStorageDeleter::operator()(TStorage* Storage) const { delete Storage; }

void TBitmap::ProvideRows() {
  Storage_.reset();
  Bits_ = nullptr;
  if (Width_ == 0 || Height_ == 0) return;
  Storage_.reset(new TStorage{std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(Stride_) *
                                                               static_cast<std::size_t>(Height_))});
  Bits_ = Storage_->Bytes.get();
}
