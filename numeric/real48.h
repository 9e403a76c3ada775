#pragma once

#include <array>
#include <cstdint>

#include "numeric/extended.h"

// A 6-byte real: sign, 8-bit exponent with bias 129 (0 stands for zero) and a 40-bit
// significand whose leading 1 is implicit. Storing into it rounds to nearest with ties
// away from zero; widening back to TExtended is exact. It is read far more often than
// stored, so it keeps its value as the double that holds every 6-byte real exactly and
// widens from it cheaply; its six bytes are made when asked for.
class TReal48 {
public:
  TReal48() = default;
  TReal48(TExtended Value);  // NOLINT: stored by assignment, as any real is

  operator TExtended() const { return TExtended(Value_); }  // NOLINT: widens exactly wherever it is read

  // The six bytes of the format: exponent, then 39 fraction bits low to high, sign in the
  // top bit.
  std::array<std::uint8_t, 6> Bytes() const;

private:
  double Value_ = 0;  // always a value the six bytes can hold
};
