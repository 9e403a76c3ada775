// The bitmap's rows as every backend provides them: fetched one at a time or as a run,
// refused outside the raster, and recorded for the screen to refresh.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/bitmap.h"

namespace {

// The rows a screen has to refresh: every row fetched since it last took them, by either
// way of fetching, and all of them after a new size.
TEST(BitmapFetchedRows, CoverEveryRowFetchedSinceTheyWereLastTaken) {
  TBitmap Bitmap;
  Bitmap.SetWidth(7);
  Bitmap.SetHeight(9);
  TBitmap::TRowRange Rows = Bitmap.TakeFetchedRows();
  EXPECT_EQ(Rows.First, 0);
  EXPECT_EQ(Rows.Last, 8);
  EXPECT_TRUE(Bitmap.TakeFetchedRows().Empty());

  const std::uint64_t Before = Bitmap.ScanLineFetches();
  Bitmap.ScanLine(4);
  Bitmap.ScanLine(2);
  std::uint8_t* Run = Bitmap.ScanLines(6, 3);
  EXPECT_EQ(Run, Bitmap.ScanLine(6)) << "a run upward";
  Run = Bitmap.ScanLines(1, 1);
  EXPECT_EQ(Run, Bitmap.ScanLine(1));
  EXPECT_EQ(Bitmap.ScanLineFetches() - Before, 2u + 4u + 1u + 1u + 1u) << "a run counts each of its rows";
  Rows = Bitmap.TakeFetchedRows();
  EXPECT_EQ(Rows.First, 1);
  EXPECT_EQ(Rows.Last, 6);
  EXPECT_TRUE(Bitmap.FetchedRows().Empty());

  EXPECT_EQ(Bitmap.ScanLines(5, 8), Bitmap.ScanLine(5)) << "a run downward";
  Rows = Bitmap.TakeFetchedRows();
  EXPECT_EQ(Rows.First, 5);
  EXPECT_EQ(Rows.Last, 8);

  // A run with an end outside is refused whole: nothing of it is fetched.
  const std::uint64_t BeforeRefused = Bitmap.ScanLineFetches();
  for (const auto& [From, To] : {std::pair{7, 9}, std::pair{9, 7}, std::pair{2, -1}, std::pair{-1, 2}}) {
    EXPECT_THROW(Bitmap.ScanLines(From, To), std::out_of_range) << From << " to " << To;
  }
  EXPECT_EQ(Bitmap.ScanLineFetches(), BeforeRefused);
  EXPECT_TRUE(Bitmap.TakeFetchedRows().Empty()) << "a refused run is not fetched";

  Bitmap.SetHeight(0);
  EXPECT_TRUE(Bitmap.TakeFetchedRows().Empty());
}

// Each way of fetching on its own, from none fetched: the recorded rows are exactly the
// rows it reached, whichever way a run goes, and the run starts at its first row.
TEST(BitmapFetchedRows, AreExactlyTheRowsOfEachFetchOnItsOwn) {
  struct TFetch {
    int From, To;  // a single row where they are equal and Single is set
    bool Single;
  };
  const struct {
    std::vector<TFetch> Fetches;
    int First, Last;
  } Cases[] = {
      {{{4, 4, true}}, 4, 4},
      {{{0, 0, true}}, 0, 0},
      {{{8, 8, true}}, 8, 8},
      {{{6, 3, false}}, 3, 6},
      {{{3, 6, false}}, 3, 6},
      {{{8, 0, false}}, 0, 8},
      {{{5, 5, false}}, 5, 5},
      {{{7, 2, false}, {1, 1, true}}, 1, 7},
      {{{2, 4, false}, {7, 5, false}}, 2, 7},
      {{{6, 6, true}, {5, 1, false}}, 1, 6},
  };
  TBitmap Bitmap;
  Bitmap.SetWidth(7);
  Bitmap.SetHeight(9);
  for (const auto& Case : Cases) {
    Bitmap.TakeFetchedRows();
    for (const TFetch& Fetch : Case.Fetches) {
      std::uint8_t* const First = Fetch.Single ? Bitmap.ScanLine(Fetch.From) : Bitmap.ScanLines(Fetch.From, Fetch.To);
      EXPECT_EQ(First - Bitmap.Bits(), Fetch.From * Bitmap.BytesPerLine()) << Fetch.From << " to " << Fetch.To;
    }
    const TBitmap::TRowRange Rows = Bitmap.TakeFetchedRows();
    EXPECT_EQ(Rows.First, Case.First) << Case.Fetches.front().From << " to " << Case.Fetches.front().To;
    EXPECT_EQ(Rows.Last, Case.Last) << Case.Fetches.front().From << " to " << Case.Fetches.front().To;
  }
}

}  // namespace
