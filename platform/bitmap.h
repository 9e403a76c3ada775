#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/canvas.h"

enum class TPixelFormat { pf24bit };

// A raster of 24 bits per pixel: each pixel three bytes blue, green, red, rows numbered
// from 0 at the top and reached one at a time by number. The rows live in memory owned
// here and are shown on the screen straight from it.
class TBitmap {
public:
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  TPixelFormat PixelFormat() const { return TPixelFormat::pf24bit; }
  void SetPixelFormat(TPixelFormat) {}
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  // A new size leaves the content undefined.
  void SetWidth(int Width);
  void SetHeight(int Height);

  // The first byte of row Row; throws std::out_of_range for a row outside the raster.
  std::uint8_t* ScanLine(int Row);
  // How many rows have been fetched through ScanLine since the bitmap was made.
  std::uint64_t ScanLineFetches() const { return Fetches_; }

  // Bytes from the start of one row to the start of the next, in the memory of Bits().
  std::ptrdiff_t BytesPerLine() const { return Stride_; }
  const std::uint8_t* Bits() const { return Bits_.get(); }

  TCanvas& Canvas() { return Canvas_; }

  // Called after the canvas has drawn, so the picture showing the bitmap can refresh.
  std::function<void()> OnChange;

private:
  void Allocate();

  int Width_ = 0;
  int Height_ = 0;
  std::ptrdiff_t Stride_ = 0;
  std::unique_ptr<std::uint8_t[]> Bits_;
  std::uint64_t Fetches_ = 0;
  TCanvas Canvas_;
};
