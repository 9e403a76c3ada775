#include "drawing/row_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Every length from none to past several runs of blocks, with the row starting at every
// place in a cache line: the bytes are those of a pixel-by-pixel loop, and no byte around
// the row changes.
TEST(RowFill, StoresExactlyThePixelsOfTheRowAtAnyLengthAndAlignment) {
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

}  // namespace
