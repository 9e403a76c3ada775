// The size of a picture pixel on the screen, as every backend asks for it.

#include <gtest/gtest.h>

#include "platform/picture_scale.h"

namespace {

// An exact half stays at the lower block: 144 / 96 is 1.5 and gives 1, while 145 / 96 gives 2;
// likewise 240 gives 2 and 241 gives 3. Ratios below one, a zero or negative Device and a zero
// Layout all give 1.
TEST(PictureBlock, IsTheScaleToTheNearestWholeNumberWithHalvesDown) {
  const struct {
    int Device, Layout, Block;
  } Cases[] = {
      {96, 96, 1},   {120, 96, 1},  {143, 96, 1},  {144, 96, 1},  {145, 96, 2},  {168, 96, 2},
      {192, 96, 2},  {240, 96, 2},  {241, 96, 3},  {288, 96, 3},  {336, 96, 3},  {384, 96, 4},
      {72, 96, 1},   {48, 96, 1},   {1, 96, 1},    {0, 96, 1},    {-96, 96, 1},  {96, 0, 1},
      // device pixel ratios as fractions
      {1, 1, 1},     {3, 2, 1},     {7, 4, 2},     {2, 1, 2},     {5, 2, 2},     {11, 4, 3},
      {3, 1, 3},     {149, 100, 1}, {151, 100, 2}, {250, 100, 2}, {251, 100, 3},
  };
  for (const auto& C : Cases) EXPECT_EQ(PictureBlock(C.Device, C.Layout), C.Block) << C.Device << " / " << C.Layout;
}

// The width can only lower the rounded scale: at 3 / 1 a 500-pixel picture needs 1500 for block 3,
// so 1499 gives 2 and 999 gives 1. Spare room never raises it, as 3 / 2 in 4000 stays 1, and a
// width of 400 or 0 still gives 1.
TEST(PictureBlock, WithinAWidthIsAtMostWhatFitsAndAtLeastOne) {
  const struct {
    int Device, Layout, Picture, Available, Block;
  } Cases[] = {
      {3, 1, 500, 1500, 3}, {3, 1, 500, 1499, 2}, {3, 1, 500, 1000, 2}, {3, 1, 500, 999, 1},
      {3, 1, 500, 400, 1},  {2, 1, 500, 4000, 2}, {3, 2, 500, 4000, 1}, {7, 4, 500, 999, 1},
      {7, 4, 500, 1000, 2}, {1, 1, 500, 0, 1},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(PictureBlockWithin(C.Device, C.Layout, C.Picture, C.Available), C.Block)
        << C.Device << " / " << C.Layout << " in " << C.Available;
}

}  // namespace
