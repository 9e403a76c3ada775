/*
 * Checks the conversions between world coordinates and drawing pixels, in both directions and on
 * both axes. Fixed values pin the default window, points close to pixel edges pin the rounding,
 * and a round trip over pixels 0 to 499 pins the precision of the intermediate steps. The expected
 * numbers hold for that window only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "program.h"

namespace {

// Seventeen significant digits tell any two different doubles apart, so comparing the texts is an
// exact comparison, and a failure prints the digits.
std::string Shortest(double Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.17g", Value);
  return Text;
}

class WorldMapping : public ProgramTest {};

}  // namespace

TEST_F(WorldMapping, WorkedValuesOfTheDefaultWindow) {
  EXPECT_EQ(Draw2D->WorldToPixelX(0), 16);
  EXPECT_EQ(Draw2D->WorldToPixelY(0), 483);
  EXPECT_EQ(Draw2D->WorldToPixelX(-5), 0);
  EXPECT_EQ(Draw2D->WorldToPixelY(300), 0);
  // World x 150 gives 500, one past the last column: the mapping does not clamp to the surface.
  EXPECT_EQ(Draw2D->WorldToPixelX(150), 500);
  EXPECT_EQ(Draw2D->WorldToPixelY(-10), 500);
  EXPECT_EQ(Draw2D->PixelToWorldX(0), -5.0);
  EXPECT_EQ(Draw2D->PixelToWorldY(0), 300.0);
  EXPECT_EQ(Shortest(Draw2D->PixelToWorldX(499)), "149.68999999996623");
  EXPECT_EQ(Shortest(Draw2D->PixelToWorldY(499)), "-9.379999999932469");
}

// The exact column of world x is 3.2258... * (x + 5), the exact row 1.6129... * (300 - y).
TEST_F(WorldMapping, TruncatesTowardZeroNotToNearest) {
  struct Case {
    double World;
    std::int32_t Pixel;
  };
  // World -5.309 lies at column -0.997 and becomes 0, while -5.311 lies at -1.003 and becomes -1.
  // Rounding down would already give -1 at -5.0001.
  const Case Columns[] = {
      {-5.0001, 0}, {-5.3, 0},  {-5.309, 0}, {-5.311, -1},  {-5.6, -1},  {-5.63, -2},
      {-4.99, 0},   {-4.7, 0},  {-4.68, 1},  {149.99, 499}, {150, 500}, {-10, -16},
  };
  for (const Case& C : Columns) EXPECT_EQ(Draw2D->WorldToPixelX(C.World), C.Pixel) << "world x " << C.World;
  const Case Rows[] = {
      {300.0001, 0}, {300.6, 0},   {300.619, 0},  {300.621, -1}, {301.3, -2},
      {299.99, 0},   {299.381, 0}, {299.379, 1},  {-9.99, 499},  {-10, 500}, {0, 483},
  };
  for (const Case& C : Rows) EXPECT_EQ(Draw2D->WorldToPixelY(C.World), C.Pixel) << "world y " << C.World;
}

// Extended precision in every step decides which columns and rows lose one on the way
// back; doing any step in doubles changes well over 200 of them.
TEST_F(WorldMapping, RoundTripLosesOneOnExactlyTheKnownColumnsAndRows) {
  std::set<int> ColumnsLess, RowsLess;
  for (int P = 0; P < 500; ++P) {
    const int Column = Draw2D->WorldToPixelX(Draw2D->PixelToWorldX(P));
    const int Row = Draw2D->WorldToPixelY(Draw2D->PixelToWorldY(P));
    // A result a hair below P truncates to P - 1, so no other loss is accepted.
    ASSERT_TRUE(Column == P || Column == P - 1) << "column " << P << " comes back as " << Column;
    ASSERT_TRUE(Row == P || Row == P - 1) << "row " << P << " comes back as " << Row;
    if (Column != P) ColumnsLess.insert(P);
    if (Row != P) RowsLess.insert(P);
  }
  EXPECT_EQ(ColumnsLess.size(), 254u);
  EXPECT_EQ(RowsLess.size(), 247u);
  // The counts alone would let one column replace another, so samples from both ends pin which
  // ones change.
  for (int P : {0, 2, 3, 5, 7, 9, 491, 493, 495, 497, 498}) EXPECT_FALSE(ColumnsLess.count(P)) << "column " << P;
  for (int P : {1, 4, 6, 8, 10, 11, 490, 492, 494, 496, 499}) EXPECT_TRUE(ColumnsLess.count(P)) << "column " << P;
  for (int P : {0, 1, 3, 5, 7, 9, 11, 490, 491, 493, 495, 498, 499}) EXPECT_FALSE(RowsLess.count(P)) << "row " << P;
  for (int P : {2, 4, 6, 8, 10, 492, 494, 496, 497}) EXPECT_TRUE(RowsLess.count(P)) << "row " << P;
}
