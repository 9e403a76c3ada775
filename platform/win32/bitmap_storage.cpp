#include "platform/win32/bitmap_storage.h"

#include <stdexcept>
#include <string>

void TBitmap::TStorageDeleter::operator()(TStorage* Storage) const {
  SelectObject(Storage->Dc, Storage->Previous);
  DeleteObject(Storage->Bitmap);
  DeleteDC(Storage->Dc);
  delete Storage;
}

// A negative height makes the bitmap top-down: row 0 is the first in memory. Its rows
// are padded to whole 32-bit words, as the bitmap's own stride is.
void TBitmap::ProvideRows() {
  Storage_.reset();
  Bits_ = nullptr;
  if (Width_ == 0 || Height_ == 0) return;
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = Width_;
  Info.bmiHeader.biHeight = -Height_;
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 24;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  HBITMAP Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (Bitmap == nullptr)
    throw std::runtime_error("Windows cannot make a bitmap of " + std::to_string(Width_) + " x " +
                             std::to_string(Height_) + " pixels.");
  auto* Storage = new TStorage{CreateCompatibleDC(nullptr), Bitmap, nullptr};
  Storage->Previous = SelectObject(Storage->Dc, Bitmap);
  Storage_.reset(Storage);
  Bits_ = static_cast<std::uint8_t*>(Bits);
}
