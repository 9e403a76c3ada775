#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic type every intermediate value is computed in: a 64-bit significand,
// each operation rounded to nearest-even. Stored values are rounded only when stored.
using TExtended = long double;

static_assert(std::numeric_limits<TExtended>::digits == 64,
              "the drawing needs a floating-point type with a 64-bit significand");
static_assert(std::numeric_limits<TExtended>::round_style == std::round_to_nearest);

// A finite TExtended taken apart: value = (Negative ? -1 : 1) * Significand * 2^Exponent,
// with bit 63 of Significand set, or Significand 0 for zero.
struct TExtendedParts {
  bool Negative = false;
  std::int32_t Exponent = 0;
  std::uint64_t Significand = 0;
};

// Exact for every finite value.
inline TExtendedParts SplitExtended(TExtended Value) {
  TExtendedParts Parts;
  Parts.Negative = std::signbit(Value);
  if (Value == 0) return Parts;
  int Exp2 = 0;
  const TExtended Fraction = std::frexp(std::fabs(Value), &Exp2);  // in [0.5, 1)
  Parts.Significand = static_cast<std::uint64_t>(std::ldexp(Fraction, 64));
  Parts.Exponent = Exp2 - 64;
  return Parts;
}

// Exact whenever the value is representable, as every 6-byte real is.
inline TExtended MakeExtended(const TExtendedParts& Parts) {
  const TExtended Magnitude = std::ldexp(static_cast<TExtended>(Parts.Significand), Parts.Exponent);
  return Parts.Negative ? -Magnitude : Magnitude;
}
