#include "drawing/row_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using TBlockWidth = TRowFill::TBlockWidth;

// Forces the 16-byte blocks for one test (true), or leaves the processor's choice.
class RowFill : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { TRowFill::ForceNarrowBlocks(GetParam()); }
  void TearDown() override { TRowFill::ForceNarrowBlocks(false); }
};

std::string NameOf(const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Narrow16" : "Processor"; }

// Where the processor has AVX2 the 32-byte blocks are what runs, unless the narrow ones
// are forced.
TEST(RowFillBlocks, TheWideBlocksRunWhereTheProcessorHasThemUnlessTheNarrowOnesAreForced) {
#if defined(__x86_64__) && defined(__GNUC__)
  const TBlockWidth Processor = __builtin_cpu_supports("avx2") ? TBlockWidth::Wide32 : TBlockWidth::Narrow16;
#else
  const TBlockWidth Processor = TBlockWidth::Narrow16;
#endif
  EXPECT_EQ(TRowFill::BlockWidth(), Processor);
  TRowFill::ForceNarrowBlocks(true);
  EXPECT_EQ(TRowFill::BlockWidth(), TBlockWidth::Narrow16);
  TRowFill::ForceNarrowBlocks(false);
  EXPECT_EQ(TRowFill::BlockWidth(), Processor);
}

// Every length from none to past several runs of blocks, with the row starting at every
// place in a cache line: the bytes are those of a pixel-by-pixel loop, and no byte around
// the row changes.
TEST_P(RowFill, StoresExactlyThePixelsOfTheRowAtAnyLengthAndAlignment) {
  constexpr std::uint8_t B = 0x11, G = 0x22, R = 0x33, Around = 0xA5;
  constexpr std::size_t Guard = 80;
  for (std::size_t Pixels = 0; Pixels <= 200; ++Pixels) {
    for (std::size_t Offset = 0; Offset < 64; ++Offset) {
      std::vector<std::uint8_t> Memory(Guard + Offset + 3 * Pixels + Guard, Around);
      TRowFill(B, G, R)(Memory.data() + Guard + Offset, Pixels);
      std::vector<std::uint8_t> Expected(Memory.size(), Around);
      for (std::size_t P = 0; P < Pixels; ++P) {
        Expected[Guard + Offset + 3 * P] = B;
        Expected[Guard + Offset + 3 * P + 1] = G;
        Expected[Guard + Offset + 3 * P + 2] = R;
      }
      ASSERT_EQ(Memory, Expected) << Pixels << " pixels from offset " << Offset;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, RowFill, ::testing::Bool(), NameOf);

}  // namespace
