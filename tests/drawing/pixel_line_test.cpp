#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "program.h"
#include "surface_pixels.h"

namespace {

constexpr std::uint8_t R = 10, G = 20, B = 30;

// The line as one plain decision walk from its left end along the longer axis, a minor
// step whenever d > 0; horizontal, vertical and diagonal lines need no case of their own.
TPixelSet ReferenceLine(TPixelPoint A, TPixelPoint E) {
  if (E.X < A.X) std::swap(A, E);
  const int Dx = E.X - A.X;
  const int Dy = std::abs(E.Y - A.Y);
  const int StepY = E.Y < A.Y ? -1 : 1;
  const bool XMajor = Dx >= Dy;
  const int Major = XMajor ? Dx : Dy;
  const int Minor = XMajor ? Dy : Dx;
  int X = A.X, Y = A.Y;
  int D = 2 * Minor - Major;
  TPixelSet Pixels{{X, Y}};
  for (int K = 0; K < Major; ++K) {
    const bool MinorStep = D > 0;
    D += MinorStep ? 2 * (Minor - Major) : 2 * Minor;
    if (XMajor || MinorStep) ++X;
    if (!XMajor || MinorStep) Y += StepY;
    Pixels.insert({X, Y});
  }
  return Pixels;
}

// Row fetches a line inside the surface may make: the start row, then one per row
// step of a shallow line, one per pixel of any other.
std::uint64_t ExpectedFetches(TPixelPoint A, TPixelPoint E) {
  const int Dx = std::abs(E.X - A.X);
  const int Dy = std::abs(E.Y - A.Y);
  if (Dx > Dy) return 1 + Dy;
  return 1 + std::max(Dx, Dy);
}

class PixelLineTest : public ProgramTest {
protected:
  std::uint64_t Fetches() const { return Draw2D->Image1->Bitmap().ScanLineFetches(); }

  // Draws the line, checks its row fetches and the rows it reports, and returns the pixels
  // it lit; the surface is white again afterwards. Scans only the given region when there
  // is one.
  TPixelSet Draw(TPixelPoint A, TPixelPoint E, bool WholeSurface = true) {
    SCOPED_TRACE(::testing::Message() << "(" << A.X << ", " << A.Y << ") to (" << E.X << ", " << E.Y << ")");
    TBitmap& Bitmap = Draw2D->Image1->Bitmap();
    Bitmap.TakeFetchedRows();
    const std::uint64_t Before = Fetches();
    Draw2D->PixelLine(A, E, R, G, B);
    EXPECT_EQ(Fetches() - Before, ExpectedFetches(A, E));
    // The rows the screen is told to refresh: exactly those from one end to the other.
    const TBitmap::TRowRange Rows = Bitmap.FetchedRows();
    EXPECT_EQ(Rows.First, std::min(A.Y, E.Y));
    EXPECT_EQ(Rows.Last, std::max(A.Y, E.Y));
    const TPixelSet Lit = WholeSurface ? NonWhitePixels() : NonWhitePixels(Left_, Top_, 499, 499);
    Whiten(Lit);
    return Lit;
  }

  // Both directions light the reference pixels: max(|dx|, |dy|) + 1 of them, both ends,
  // nothing outside the rectangle of the ends.
  void CheckPair(TPixelPoint A, TPixelPoint E, bool WholeSurface = true) {
    const TPixelSet Forward = Draw(A, E, WholeSurface);
    const TPixelSet Backward = Draw(E, A, WholeSurface);
    SCOPED_TRACE(::testing::Message() << "(" << A.X << ", " << A.Y << ") to (" << E.X << ", " << E.Y << ")");
    ASSERT_EQ(Forward, Backward);
    ASSERT_EQ(Forward.size(), static_cast<std::size_t>(std::max(std::abs(E.X - A.X), std::abs(E.Y - A.Y)) + 1));
    ASSERT_TRUE(Forward.count({A.X, A.Y}) && Forward.count({E.X, E.Y}));
    for (const auto& [X, Y] : Forward) {
      ASSERT_TRUE(X >= std::min(A.X, E.X) && X <= std::max(A.X, E.X) && Y >= std::min(A.Y, E.Y) &&
                  Y <= std::max(A.Y, E.Y))
          << "(" << X << ", " << Y << ") lies outside the rectangle of the ends";
    }
    ASSERT_EQ(Forward, ReferenceLine(A, E));
  }

  int Left_ = 0, Top_ = 0;
};

}  // namespace

TEST_F(PixelLineTest, KnownLinesLightExactlyTheirPixelsFromEitherEnd) {
  struct Case {
    TPixelPoint A, E;
    TPixelSet Pixels;
  } Cases[] = {
      {{10, 10}, {13, 11}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // d = 0 at the first step
      {{0, 0}, {6, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}},
      {{0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
      {{10, 10}, {11, 13}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
      {{10, 13}, {11, 10}, {{10, 13}, {10, 12}, {11, 11}, {11, 10}}},
      {{0, 0}, {3, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}}},
      {{10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      {{13, 10}, {10, 13}, {{10, 13}, {11, 12}, {12, 11}, {13, 10}}},
      {{5, 10}, {5, 5}, {{5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}}},
      {{10, 10}, {13, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {{2, 2}, {2, 2}, {{2, 2}}},
  };
  for (const Case& C : Cases) {
    for (const auto& [From, To] : {std::pair{C.A, C.E}, std::pair{C.E, C.A}}) {
      EXPECT_EQ(Draw(From, To), C.Pixels) << "(" << From.X << ", " << From.Y << ") to (" << To.X << ", " << To.Y << ")";
    }
  }
}

TEST_F(PixelLineTest, LinesAcrossTheWholeSurface) {
  TPixelSet Diagonal, BottomRow;
  for (int K = 0; K < 500; ++K) {
    Diagonal.insert({K, K});
    BottomRow.insert({K, 499});
  }
  EXPECT_EQ(Draw({0, 0}, {499, 499}), Diagonal);
  EXPECT_EQ(Draw({499, 499}, {0, 0}), Diagonal);
  EXPECT_EQ(Draw({0, 499}, {499, 499}), BottomRow);
  EXPECT_EQ(Draw({499, 499}, {0, 499}), BottomRow);
}

// No clipping: one end outside and the part inside is left out too, nothing is fetched
// and RowPtr keeps what the last fill left in it.
TEST_F(PixelLineTest, AnEndOutsideTheSurfaceDrawsNothing) {
  const std::pair<TPixelPoint, TPixelPoint> Outside[] = {
      {{0, 0}, {500, 5}},  {{-1, 0}, {3, 5}},    {{3, 3}, {3, 500}},  {{3, -1}, {3, 3}},
      {{0, 0}, {-1, -1}},  {{499, 0}, {500, 0}}, {{600, 2}, {2, 2}},  {{250, 250}, {250, -400}},
  };
  std::uint8_t* const RowPtrBefore = Draw2D->RowPtr;
  for (const auto& [A, E] : Outside) {
    for (const auto& [From, To] : {std::pair{A, E}, std::pair{E, A}}) {
      const std::uint64_t Before = Fetches();
      Draw2D->PixelLine(From, To, R, G, B);
      EXPECT_EQ(Fetches(), Before) << "(" << From.X << ", " << From.Y << ") to (" << To.X << ", " << To.Y << ")";
      EXPECT_EQ(Draw2D->RowPtr, RowPtrBefore);
    }
  }
  EXPECT_TRUE(NonWhitePixels().empty());
}

// The bounds are the drawing area's size, read at every call.
TEST_F(PixelLineTest, TheGuardFollowsTheDrawingAreasSize) {
  Draw2D->Image1->SetWidth(40);
  Draw2D->Image1->SetHeight(30);
  Draw2D->PixelLine({0, 0}, {40, 10}, R, G, B);
  Draw2D->PixelLine({5, 30}, {5, 0}, R, G, B);
  EXPECT_TRUE(NonWhitePixels().empty());
  Draw2D->PixelLine({39, 29}, {0, 29}, R, G, B);
  EXPECT_EQ(NonWhitePixels().size(), 40u);
}

TEST_F(PixelLineTest, EachPixelIsBlueGreenRedInItsRow) {
  Draw2D->PixelLine({7, 3}, {7, 3}, 0, 0, 200);
  Draw2D->PixelLine({20, 4}, {22, 4}, 1, 2, 3);
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  const std::uint8_t* Row3 = Bitmap.Bits() + 3 * Bitmap.BytesPerLine();
  const std::uint8_t* Row4 = Bitmap.Bits() + 4 * Bitmap.BytesPerLine();
  EXPECT_EQ(std::vector<int>(Row3 + 3 * 7 - 1, Row3 + 3 * 7 + 4), (std::vector<int>{255, 200, 0, 0, 255}));
  EXPECT_EQ(std::vector<int>(Row4 + 3 * 20 - 1, Row4 + 3 * 22 + 4),
            (std::vector<int>{255, 3, 2, 1, 3, 2, 1, 3, 2, 1, 255}));
  EXPECT_EQ(NonWhitePixels(), (TPixelSet{{7, 3}, {20, 4}, {21, 4}, {22, 4}}));
}

// Every line between two pixels of a block at the surface's corner, so the last row and
// column are ends too.
TEST_F(PixelLineTest, AllPairsInABlockMatchTheReferenceWalk) {
  Left_ = Top_ = 488;
  for (int A = 0; A < 144; ++A)
    for (int E = A; E < 144; ++E) {
      CheckPair({488 + A % 12, 488 + A / 12}, {488 + E % 12, 488 + E / 12}, false);
      if (HasFatalFailure()) return;
    }
  EXPECT_TRUE(NonWhitePixels().empty()) << "pixels written outside the block";
}

TEST_F(PixelLineTest, RandomPairsMatchTheReferenceWalk) {
  std::mt19937 Random(20240611);
  std::uniform_int_distribution<int> Coordinate(0, 499);
  std::uniform_int_distribution<int> Near(-20, 20);
  for (int I = 0; I < 1500; ++I) {
    const TPixelPoint A{Coordinate(Random), Coordinate(Random)};
    TPixelPoint E{Coordinate(Random), Coordinate(Random)};
    // A third of the lines nearly horizontal and a third nearly vertical: long runs between
    // minor steps.
    if (I % 3 == 1) E.Y = std::clamp(A.Y + Near(Random), 0, 499);
    if (I % 3 == 2) E.X = std::clamp(A.X + Near(Random), 0, 499);
    CheckPair(A, E);
    if (HasFatalFailure()) return;
  }
}

TEST_F(PixelLineTest, NeverRepaints) {
  TPaints Paints;
  Draw2D->PixelLine({0, 0}, {499, 300}, 0, 0, 200);
  Draw2D->PixelLine({100, 10}, {100, 400}, 0, 0, 200);
  ProcessPendingEvents();
  EXPECT_EQ(Paints.Count(), 0);
  EXPECT_FALSE(ScreenShowsSurface());
}
