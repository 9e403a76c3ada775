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

private:
  std::uint8_t Pattern_[PatternBytes];
};
