#pragma once

#include <array>
#include <cstdint>

#include "numeric/extended.h"

// A 6-byte real: sign, 8-bit exponent with bias 129 (0 stands for zero) and a 40-bit
// significand whose leading 1 is implicit. Storing into it rounds to nearest with ties
// away from zero; widening back to TExtended is exact.
class TReal48 {
public:
  TReal48() = default;
  TReal48(TExtended Value);  // NOLINT: stored like any Pascal real, by assignment

  operator TExtended() const;  // NOLINT: widens exactly wherever it is read

  // The six stored bytes: exponent, then 39 fraction bits low to high, sign in the top bit.
  const std::array<std::uint8_t, 6>& Bytes() const { return Bytes_; }

private:
  std::array<std::uint8_t, 6> Bytes_{};
};
