#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/soft_extended.h"

// A finite TExtended taken apart: value = (Negative ? -1 : 1) * Significand * 2^Exponent,
// with bit 63 of Significand set, or Significand 0 for zero.
struct TExtendedParts {
  bool Negative = false;
  std::int32_t Exponent = 0;
  std::uint64_t Significand = 0;
};

// The parts of a finite value in the x87 encoding, which the software type shares: sign
// and a 15-bit exponent biased by 16383, then the 64-bit significand with its leading bit.
inline TExtendedParts PartsOfEncoding(std::uint16_t SignExponent, std::uint64_t Significand) {
  TExtendedParts Parts;
  Parts.Negative = (SignExponent & 0x8000) != 0;
  if (Significand == 0) return Parts;
  const int Shift = std::countl_zero(Significand);  // nonzero for subnormals only
  Parts.Significand = Significand << Shift;
  Parts.Exponent = std::max(SignExponent & 0x7FFF, 1) - TSoftExtended::ExponentBias - 63 - Shift;
  return Parts;
}

// The arithmetic type every intermediate value is computed in: a 64-bit significand,
// each operation rounded to nearest-even. Stored values are rounded only when stored.
// It is the processor's long double where that has a 64-bit significand; elsewhere, and
// everywhere when the build defines FERGUSON_SOFT_EXTENDED, it is the same format
// computed in software, so that the pixels come out alike on every compiler.
#if defined(FERGUSON_SOFT_EXTENDED) || LDBL_MANT_DIG != 64

using TExtended = TSoftExtended;

// Exact for every finite value.
inline TExtendedParts SplitExtended(TExtended Value) {
  return PartsOfEncoding(Value.SignExponent(), Value.Significand());
}

// Exact whenever the value is representable, as every 6-byte real is.
inline TExtended MakeExtended(const TExtendedParts& Parts) {
  return TSoftExtended::FromScaled(Parts.Negative, Parts.Significand, Parts.Exponent);
}

// Toward zero; a result outside the 32-bit range gives its smallest value.
inline std::int32_t TruncateToInt32(TExtended Value) { return static_cast<std::int32_t>(Value); }

#else

using TExtended = long double;

#if defined(__x86_64__) || defined(__i386__)

// The x87 encoding as it lies in memory, the significand and then sign and exponent, read
// and written as bytes: the library's frexp and ldexp took most of the time of every
// 6-byte real stored or read. Exact for every finite value.
inline TExtendedParts SplitExtended(TExtended Value) {
  std::uint64_t Significand = 0;
  std::uint16_t SignExponent = 0;
  std::memcpy(&Significand, &Value, sizeof Significand);
  std::memcpy(&SignExponent, reinterpret_cast<const unsigned char*>(&Value) + 8, sizeof SignExponent);
  return PartsOfEncoding(SignExponent, Significand);
}

// Exact whenever the value is representable, as every 6-byte real is. Values below the
// normal range or beyond it are left to the library, which rounds them.
inline TExtended MakeExtended(const TExtendedParts& Parts) {
  if (Parts.Significand == 0) return Parts.Negative ? -0.0L : 0.0L;
  const int Shift = std::countl_zero(Parts.Significand);
  const std::int64_t Field = std::int64_t{Parts.Exponent} - Shift + TSoftExtended::ExponentBias + 63;
  if (Field < 1 || Field > 0x7FFE) {
    const TExtended Magnitude = std::ldexp(static_cast<TExtended>(Parts.Significand), Parts.Exponent);
    return Parts.Negative ? -Magnitude : Magnitude;
  }
  const std::uint64_t Significand = Parts.Significand << Shift;
  const std::uint16_t SignExponent = static_cast<std::uint16_t>(Field | (Parts.Negative ? 0x8000 : 0));
  TExtended Value = 0;
  std::memcpy(&Value, &Significand, sizeof Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&Value) + 8, &SignExponent, sizeof SignExponent);
  return Value;
}

// The two ways to truncate toward zero, as a conversion to int32 does, without the
// conversion's switch of the x87 to truncation and back, which stalls the processor every
// time. SSE3's fisttp stores the value truncated whatever the rounding; without it, the
// value is rounded to the nearest integer under the default rounding, then moved one step
// toward zero if that went past it. A result outside the 32-bit range gives its smallest
// value, the processor's integer indefinite, as the conversion does.
enum class TTruncation { Rounding, Sse3 };

// Every x86-64 processor but the very first has SSE3. Before this is set, as during the
// start-up of other files, it reads as zero: the way every processor has.
inline const TTruncation ProcessorTruncation = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse3") ? TTruncation::Sse3 : TTruncation::Rounding;
}();

inline std::int32_t TruncateToInt32(TExtended Value, TTruncation Way) {
  std::int64_t Truncated = 0;
  if (Way == TTruncation::Sse3) {
    asm("fisttpll %0" : "=m"(Truncated) : "t"(Value) : "st");
  } else {
    std::int64_t Nearest = 0;
    asm("fistpll %0" : "=m"(Nearest) : "t"(Value) : "st");
    const TExtended Rounded = static_cast<TExtended>(Nearest);
    // Both sides are always compared: which one holds is as likely as not.
    const bool Above = Rounded > Value, Below = Rounded < Value;
    Truncated = Nearest - (Above & (Nearest > 0)) + (Below & (Nearest < 0));
  }
  constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
  if (Truncated < Least || Truncated > std::numeric_limits<std::int32_t>::max()) return Least;
  return static_cast<std::int32_t>(Truncated);
}

inline std::int32_t TruncateToInt32(TExtended Value) { return TruncateToInt32(Value, ProcessorTruncation); }

#else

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

// Toward zero; the result must lie in the 32-bit range.
inline std::int32_t TruncateToInt32(TExtended Value) { return static_cast<std::int32_t>(Value); }

#endif

#endif

static_assert(std::numeric_limits<TExtended>::digits == 64,
              "the drawing needs a floating-point type with a 64-bit significand");
static_assert(std::numeric_limits<TExtended>::round_style == std::round_to_nearest);
