#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/canvas.h"

enum class TPixelFormat { pf24bit };

// A raster of 24 bits per pixel: each pixel three bytes blue, green, red, rows numbered
// from 0 at the top and reached one at a time by number. The rows live in memory that the
// backend provides, in a form its screen can show straight from it.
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
  // Inline, as the drawing fetches rows once per pixel on steep lines.
  std::uint8_t* ScanLine(int Row) {
    if (Row < 0 || Row >= Height_) [[unlikely]]
      RowOutOfRange(Row);
    ++Fetches_;
    if (Row < FetchedFirst_) FetchedFirst_ = Row;
    if (Row > FetchedLast_) FetchedLast_ = Row;
    return Bits_ + Row * Stride_;
  }
  // How many rows have been fetched through ScanLine since the bitmap was made.
  std::uint64_t ScanLineFetches() const { return Fetches_; }

  // Rows First to Last, both included; none when First > Last.
  struct TRowRange {
    int First;
    int Last;
    bool Empty() const { return First > Last; }
  };
  // The rows fetched by ScanLine or a row cursor since TakeFetchedRows was last called,
  // every row after a new size. Every write reaches its row through a fetch, so a screen
  // that keeps its own copy of the picture needs to refresh only these rows.
  TRowRange FetchedRows() const { return {FetchedFirst_, FetchedLast_}; }
  // FetchedRows, and starts again from none.
  TRowRange TakeFetchedRows() {
    const TRowRange Fetched{FetchedFirst_, FetchedLast_};
    FetchedFirst_ = NoneFirst;
    FetchedLast_ = NoneLast;
    return Fetched;
  }

  // Bytes from the start of one row to the start of the next, in the memory of Bits().
  std::ptrdiff_t BytesPerLine() const { return Stride_; }
  const std::uint8_t* Bits() const { return Bits_; }

  TCanvas& Canvas() { return Canvas_; }

  // Called after the canvas has drawn, so the picture showing the bitmap can refresh.
  std::function<void()> OnChange;

  // Fetches rows exactly as ScanLine does, the same check and the same address, for the
  // many fetches of one drawing operation whose rows go one way, as a walk along a line
  // does: it counts them, and the first and last row they reach, in a tally of its own that
  // joins the bitmap's when the cursor goes, so that the pixel stores between fetches do
  // not make every fetch reload and store the bitmap's. With rows going one way, the first
  // and the last are the ends of the range, so no fetch needs comparing.
  class TRowCursor {
  public:
    explicit TRowCursor(TBitmap& Bitmap)
        : Bitmap_(Bitmap), Bits_(Bitmap.Bits_), Stride_(Bitmap.Stride_), Height_(Bitmap.Height_) {}
    TRowCursor(const TRowCursor&) = delete;
    TRowCursor& operator=(const TRowCursor&) = delete;
    ~TRowCursor() {
      if (Fetches_ == 0) return;
      Bitmap_.Fetches_ += Fetches_;
      const int Low = First_ < Last_ ? First_ : Last_;
      const int High = First_ < Last_ ? Last_ : First_;
      if (Low < Bitmap_.FetchedFirst_) Bitmap_.FetchedFirst_ = Low;
      if (High > Bitmap_.FetchedLast_) Bitmap_.FetchedLast_ = High;
    }

    std::uint8_t* ScanLine(int Row) {
      if (Row < 0 || Row >= Height_) [[unlikely]]
        Bitmap_.RowOutOfRange(Row);
      if (Fetches_ == 0) First_ = Row;
      Last_ = Row;
      ++Fetches_;
      return Bits_ + Row * Stride_;
    }

  private:
    TBitmap& Bitmap_;
    std::uint8_t* const Bits_;
    const std::ptrdiff_t Stride_;
    const int Height_;
    std::uint64_t Fetches_ = 0;
    int First_ = 0;
    int Last_ = 0;
  };

  // The backend's own record of the rows' memory (a device-independent bitmap, say);
  // nullptr while the raster is empty.
  struct TStorage;
  TStorage* Storage() const { return Storage_.get(); }

private:
  static constexpr int NoneFirst = std::numeric_limits<int>::max();
  static constexpr int NoneLast = std::numeric_limits<int>::min();

  void Allocate();
  // The backend's: replaces the storage by Height_ rows of Stride_ bytes, or by none when
  // the raster is empty, and points Bits_ at the first row.
  void ProvideRows();
  [[noreturn]] void RowOutOfRange(int Row) const;

  int Width_ = 0;
  int Height_ = 0;
  std::ptrdiff_t Stride_ = 0;
  std::uint8_t* Bits_ = nullptr;
  struct TStorageDeleter {
    void operator()(TStorage* Storage) const;  // the backend's
  };
  std::unique_ptr<TStorage, TStorageDeleter> Storage_;
  std::uint64_t Fetches_ = 0;
  int FetchedFirst_ = NoneFirst;
  int FetchedLast_ = NoneLast;
  TCanvas Canvas_;
};
