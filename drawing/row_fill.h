#pragma once

#include <cstddef>
#include <cstdint>

// Rows of one colour: the pattern of pixels is laid out once, and each row then costs only
// its stores, as wide as this processor has them.
class TRowFill {
public:
  TRowFill(std::uint8_t B, std::uint8_t G, std::uint8_t R);
  // Stores Pixels pixels from Line on: exactly the bytes of a loop storing B, G, R one
  // pixel after another.
  void operator()(std::uint8_t* Line, std::size_t Pixels) const;

  // Three of the widest blocks stored, from any of a pixel's three bytes.
  static constexpr std::size_t PatternBytes = 3 * 32 + 2;

  // How wide the stores are: 32-byte blocks where the processor has AVX2, 16-byte blocks
  // elsewhere, unless the narrow ones are forced.
  enum class TBlockWidth { Wide32, Narrow16 };
  static TBlockWidth BlockWidth();
  // Makes every fill use the 16-byte blocks on any processor (true), or the processor's
  // choice again (false); for checking the narrow path where the wide one would be taken.
  static void ForceNarrowBlocks(bool Narrow);

private:
  std::uint8_t Pattern_[PatternBytes];
};
