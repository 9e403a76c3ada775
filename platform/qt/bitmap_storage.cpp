#include "platform/qt/bitmap_storage.h"

#include <cstddef>

void TBitmap::TStorageDeleter::operator()(TStorage* Storage) const { delete Storage; }

// The two parts in one allocation: a picture made and dropped again and again (a window
// opened and closed) then reuses the same memory instead of touching fresh pages.
void TBitmap::ProvideRows() {
  Storage_.reset();
  Bits_ = nullptr;
  if (Width_ == 0 || Height_ == 0) return;
  constexpr std::size_t Alignment = 64;
  const std::size_t Rows = static_cast<std::size_t>(Stride_) * static_cast<std::size_t>(Height_);
  const std::size_t ScreenAt = (Rows + Alignment - 1) / Alignment * Alignment;
  const std::size_t ScreenStride = 4 * static_cast<std::size_t>(Width_);
  auto Storage = std::make_unique<TStorage>();
  Storage->Bytes = std::make_unique<std::uint8_t[]>(ScreenAt + ScreenStride * Height_ + Alignment);
  std::uint8_t* const Block = Storage->Bytes.get();
  const std::size_t ToAligned = (Alignment - reinterpret_cast<std::uintptr_t>(Block) % Alignment) % Alignment;
  std::uint8_t* const Screen = Block + ScreenAt + ToAligned;
  Storage->Screen = QImage(Screen, Width_, Height_, static_cast<qsizetype>(ScreenStride), QImage::Format_RGB32);
  Storage_.reset(Storage.release());
  Bits_ = Block;
}
