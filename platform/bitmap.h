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
  // The rows fetched by ScanLine or ScanLines since TakeFetchedRows was last called,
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

  // Rows From to To, both included and in either order, as a walk along a line visits
  // them: each once, one after another, BytesPerLine() apart. They are fetched at once, as
  // ScanLine would fetch each of them in turn (counted and joined to the fetched rows), so
  // that the walk needs no check or tally at every step. Returns the first byte of row
  // From; throws std::out_of_range, fetching none, when an end lies outside the raster.
  std::uint8_t* ScanLines(int From, int To) {
    if (From < 0 || From >= Height_) [[unlikely]]
      RowOutOfRange(From);
    if (To < 0 || To >= Height_) [[unlikely]]
      RowOutOfRange(To);
    const int Low = From < To ? From : To, High = From < To ? To : From;
    Fetches_ += static_cast<std::uint64_t>(High - Low) + 1;
    if (Low < FetchedFirst_) FetchedFirst_ = Low;
    if (High > FetchedLast_) FetchedLast_ = High;
    return Bits_ + From * Stride_;
  }

  // The backend's record of the rows' memory (a device-independent bitmap, say);
  // nullptr while the raster is empty.
  struct TStorage;
  TStorage* Storage() const { return Storage_.get(); }

private:
  // ---- What each backend provides (platform/<backend>/) ----
  // Replaces the storage by Height_ rows of Stride_ bytes, or by none when the raster is
  // empty, and points Bits_ at the first row.
  void ProvideRows();
  struct TStorageDeleter {
    // Frees the storage and what the screen holds of it.
    void operator()(TStorage* Storage) const;
  };

  static constexpr int NoneFirst = std::numeric_limits<int>::max();
  static constexpr int NoneLast = std::numeric_limits<int>::min();

  void Allocate();
  [[noreturn]] void RowOutOfRange(int Row) const;

  int Width_ = 0;
  int Height_ = 0;
  std::ptrdiff_t Stride_ = 0;
  std::uint8_t* Bits_ = nullptr;
  std::unique_ptr<TStorage, TStorageDeleter> Storage_;
  std::uint64_t Fetches_ = 0;
  int FetchedFirst_ = NoneFirst;
  int FetchedLast_ = NoneLast;
  TCanvas Canvas_;
};
