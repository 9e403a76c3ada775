#include "numeric/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// The bits of a double and back, by copying: not every standard library offers std::bit_cast.
std::uint64_t BitsOf(double Value) {
  std::uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  return Bits;
}

double DoubleOf(std::uint64_t Bits) {
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
constexpr std::uint16_t SignBit = 0x8000;
constexpr std::uint16_t MaxField = 0x7FFF;
constexpr std::uint64_t DoubleFractionMask = (std::uint64_t{1} << 52) - 1;

// An unsigned 128-bit integer, High * 2^64 + Low, ordered by value.
struct TUint128 {
  std::uint64_t High = 0;
  std::uint64_t Low = 0;
  friend constexpr auto operator<=>(const TUint128&, const TUint128&) = default;
};

// 0 for X = 0, otherwise one more than the position of the highest set bit of X.
int BitLength(TUint128 X) { return X.High != 0 ? 128 - std::countl_zero(X.High) : 64 - std::countl_zero(X.Low); }

// X * 2^Count modulo 2^128, for Count in [0, 127].
TUint128 ShiftLeft(TUint128 X, int Count) {
  if (Count == 0) return X;
  if (Count >= 64) return {X.Low << (Count - 64), 0};
  return {(X.High << Count) | (X.Low >> (64 - Count)), X.Low << Count};
}

// floor(X / 2^Count), for any Count >= 0.
TUint128 ShiftRight(TUint128 X, int Count) {
  if (Count == 0) return X;
  if (Count >= 128) return {};
  if (Count >= 64) return {0, X.High >> (Count - 64)};
  return {X.High >> Count, (X.Low >> Count) | (X.High << (64 - Count))};
}

// X modulo 2^Count, for any Count >= 0.
TUint128 LowBits(TUint128 X, int Count) {
  if (Count >= 128) return X;
  if (Count >= 64) return {X.High & ((std::uint64_t{1} << (Count - 64)) - 1), X.Low};
  return {0, X.Low & ((std::uint64_t{1} << Count) - 1)};
}

// floor(X / 2^Count) with bit 0 set when any of the bits shifted out was set, for any
// Count >= 0. The result is odd whenever X / 2^Count was not an integer, and the true
// quotient lies strictly between the result - 1 and the result + 1.
TUint128 ShiftRightJamming(TUint128 X, int Count) {
  TUint128 Result = ShiftRight(X, Count);
  if (LowBits(X, Count) != TUint128{}) Result.Low |= 1;
  return Result;
}

// (A + B) modulo 2^128.
TUint128 Add(TUint128 A, TUint128 B) {
  const std::uint64_t Low = A.Low + B.Low;
  return {A.High + B.High + (Low < A.Low ? 1 : 0), Low};
}

// A - B, for A >= B.
TUint128 Subtract(TUint128 A, TUint128 B) { return {A.High - B.High - (A.Low < B.Low ? 1 : 0), A.Low - B.Low}; }

// The exact product A * B.
TUint128 Multiply(std::uint64_t A, std::uint64_t B) {
  const std::uint64_t ALow = A & 0xFFFFFFFF, AHigh = A >> 32;
  const std::uint64_t BLow = B & 0xFFFFFFFF, BHigh = B >> 32;
  const std::uint64_t LowLow = ALow * BLow, LowHigh = ALow * BHigh;
  const std::uint64_t HighLow = AHigh * BLow, HighHigh = AHigh * BHigh;
  const std::uint64_t Middle = (LowLow >> 32) + (LowHigh & 0xFFFFFFFF) + (HighLow & 0xFFFFFFFF);
  return {HighHigh + (LowHigh >> 32) + (HighLow >> 32) + (Middle >> 32), (Middle << 32) | (LowLow & 0xFFFFFFFF)};
}

// floor(Dividend * 2^66 / Divisor) with bit 0 set when the division leaves a remainder,
// for Dividend and Divisor with bit 63 set: a number in [2^65, 2^67), odd whenever the
// quotient is not exact, and the true quotient lies strictly between it - 1 and it + 1.
TUint128 DivideJamming(std::uint64_t Dividend, std::uint64_t Divisor) {
  TUint128 Quotient;
  std::uint64_t Remainder = Dividend;  // always below 2 * Divisor; its bit 64 is Carry
  bool Carry = false;
  for (int Bit = 66; Bit >= 0; --Bit) {
    Quotient = ShiftLeft(Quotient, 1);
    if (Carry || Remainder >= Divisor) {
      Remainder -= Divisor;
      Quotient.Low |= 1;
    }
    Carry = (Remainder >> 63) != 0;
    Remainder <<= 1;
  }
  if (Carry || Remainder != 0) Quotient.Low |= 1;
  return Quotient;
}

// A binary floating-point format: Precision significant bits, normal numbers from
// 2^MinExponent to below 2^(MaxExponent + 1), exponent field biased by MaxExponent.
struct TFormat {
  int Precision;
  std::int32_t MinExponent;
  std::int32_t MaxExponent;
};

constexpr TFormat ExtendedFormat{64, -16382, 16383};
constexpr TFormat DoubleFormat{53, -1022, 1023};

// A rounded number of a format, in the fields of its encoding: Field is the biased
// exponent (0 for zeros and subnormals, 2 * MaxExponent + 1 for infinities) and
// Significand has the leading bit at Precision - 1 explicit, set exactly when Field is
// not 0.
struct TPacked {
  bool Negative;
  std::uint32_t Field;
  std::uint64_t Significand;
};

// (Negative ? -1 : 1) * Magnitude * 2^Exponent rounded to nearest with ties to even in
// Format: below 2^MinExponent to a subnormal or a signed zero, from 2^(MaxExponent + 1)
// on, after rounding, to an infinity. Magnitude 0 gives a signed zero. When bit 0 of
// Magnitude is jammed (the true magnitude lies strictly between Magnitude - 1 and
// Magnitude + 1, Magnitude odd), the result is that of the true magnitude, provided
// at least two low bits are rounded off: the callers guarantee this. |Exponent| must
// stay below 2^30.
TPacked RoundAndPack(const TFormat& Format, bool Negative, std::int32_t Exponent, TUint128 Magnitude) {
  const int Length = BitLength(Magnitude);
  if (Length == 0) return {Negative, 0, 0};
  const std::uint64_t Top = std::uint64_t{1} << (Format.Precision - 1);
  const std::uint64_t AllOnes = (Top << 1) - 1;
  std::int32_t Leading = std::max(Exponent + Length - 1, Format.MinExponent);
  const std::int32_t Dropped = Leading - (Format.Precision - 1) - Exponent;

  std::uint64_t Kept = 0;
  if (Dropped <= 0) {
    Kept = ShiftLeft(Magnitude, -Dropped).Low;  // exact: Length - Dropped <= Precision
  } else {
    Kept = ShiftRight(Magnitude, Dropped).Low;
    bool RoundUp = false;  // beyond 128 dropped bits the tail is below half a unit
    if (Dropped <= 128) {
      const TUint128 Tail = LowBits(Magnitude, Dropped), Half = ShiftLeft({0, 1}, Dropped - 1);
      RoundUp = Tail > Half || (Tail == Half && (Kept & 1) != 0);
    }
    if (RoundUp) {
      if (Kept == AllOnes) {
        Kept = Top;
        ++Leading;
      } else {
        ++Kept;
      }
    }
  }
  if (Leading > Format.MaxExponent) return {Negative, 2 * static_cast<std::uint32_t>(Format.MaxExponent) + 1, Top};
  const bool Normal = (Kept & Top) != 0;
  return {Negative, Normal ? static_cast<std::uint32_t>(Leading + Format.MaxExponent) : 0u, Kept};
}

// The 80-bit number of a rounded extended result.
TSoftExtended Pack(const TPacked& Packed) {
  return TSoftExtended::FromBits(static_cast<std::uint16_t>((Packed.Negative ? SignBit : 0) | Packed.Field),
                                 Packed.Significand);
}

// +0 or -0.
TSoftExtended Zero(bool Negative) { return TSoftExtended::FromBits(Negative ? SignBit : 0, 0); }

// +infinity or -infinity.
TSoftExtended Infinity(bool Negative) {
  return TSoftExtended::FromBits(static_cast<std::uint16_t>((Negative ? SignBit : 0) | MaxField), IntegerBit);
}

// The x87 unit's answer to an invalid operation.
TSoftExtended Indefinite() { return TSoftExtended::FromBits(SignBit | MaxField, IntegerBit | QuietBit); }

// A finite, infinite or NaN operand taken apart; when finite its value is
// (Negative ? -1 : 1) * Significand * 2^Exponent.
struct TUnpacked {
  bool Negative;
  std::uint16_t Field;
  std::uint64_t Significand;
  std::int32_t Exponent;

  bool IsZero() const { return Significand == 0; }
  bool IsInfinity() const { return Field == MaxField && Significand == IntegerBit; }
  bool IsNaN() const { return Field == MaxField && Significand != IntegerBit; }
};

// The fields of A; a subnormal has the exponent of the smallest normal numbers.
TUnpacked Unpack(TSoftExtended A) {
  const std::uint16_t Field = A.SignExponent() & MaxField;
  return {(A.SignExponent() & SignBit) != 0, Field, A.Significand(),
          std::max<std::int32_t>(Field, 1) - TSoftExtended::ExponentBias - 63};
}

// The NaN the x87 unit returns from an operation on A and B when one of them or both is
// a NaN: the NaN operand, or of two the one with the larger significand (so a quiet one
// before a signalling one), or of two significands alike the positive one; always quiet.
TSoftExtended PropagateNaN(TSoftExtended A, TSoftExtended B) {
  TSoftExtended Chosen = Unpack(A).IsNaN() ? A : B;
  if (Unpack(A).IsNaN() && Unpack(B).IsNaN()) {
    if (A.Significand() != B.Significand()) {
      Chosen = A.Significand() > B.Significand() ? A : B;
    } else {
      Chosen = (A.SignExponent() & SignBit) != 0 ? B : A;
    }
  }
  return TSoftExtended::FromBits(Chosen.SignExponent(), Chosen.Significand() | QuietBit);
}

// A + B for operands that are not NaNs, correctly rounded. An exact zero sum is +0
// unless both operands are -0.
TSoftExtended Sum(TSoftExtended A, TSoftExtended B) {
  TUnpacked X = Unpack(A), Y = Unpack(B);
  if (X.IsInfinity() || Y.IsInfinity()) {
    if (X.IsInfinity() && Y.IsInfinity()) return X.Negative == Y.Negative ? A : Indefinite();
    return X.IsInfinity() ? A : B;
  }
  if (Y.IsZero()) return X.IsZero() ? Zero(X.Negative && Y.Negative) : A;
  if (X.IsZero()) return B;

  if (X.Exponent < Y.Exponent) std::swap(X, Y);
  // X's significand at bits 126..63 leaves room for the carry; Y's is aligned below it,
  // exactly while the gap is under 64 and jammed beyond, where the sum keeps at least 125
  // bits, so the jammed bit lies far below the rounding.
  const TUint128 Larger = ShiftLeft({0, X.Significand}, 63);
  const TUint128 Smaller = ShiftRightJamming(ShiftLeft({0, Y.Significand}, 63), X.Exponent - Y.Exponent);
  const std::int32_t Exponent = X.Exponent - 63;
  if (X.Negative == Y.Negative) return Pack(RoundAndPack(ExtendedFormat, X.Negative, Exponent, Add(Larger, Smaller)));
  if (Larger == Smaller) return Zero(false);
  if (Larger > Smaller) return Pack(RoundAndPack(ExtendedFormat, X.Negative, Exponent, Subtract(Larger, Smaller)));
  return Pack(RoundAndPack(ExtendedFormat, Y.Negative, Exponent, Subtract(Smaller, Larger)));
}

}  // namespace

TSoftExtended::TSoftExtended(std::int32_t Value)
    : TSoftExtended(FromScaled(Value < 0, Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : Value, 0)) {}

TSoftExtended::TSoftExtended(double Value) {
  const std::uint64_t Bits = BitsOf(Value);
  const bool Negative = (Bits >> 63) != 0;
  const std::uint32_t Field = (Bits >> 52) & 0x7FF;
  const std::uint64_t Fraction = Bits & DoubleFractionMask;
  if (Field == 0x7FF) {
    *this = Fraction == 0 ? Infinity(Negative)
                          : FromBits(static_cast<std::uint16_t>((Negative ? SignBit : 0) | MaxField),
                                     IntegerBit | QuietBit | (Fraction << 11));
    return;
  }
  const std::uint64_t Significand = Field == 0 ? Fraction : Fraction | (DoubleFractionMask + 1);
  *this = FromScaled(Negative, Significand, std::max<std::int32_t>(Field, 1) - 1023 - 52);
}

TSoftExtended::operator double() const {
  const TUnpacked X = Unpack(*this);
  const std::uint64_t Sign = X.Negative ? std::uint64_t{1} << 63 : 0;
  if (X.IsNaN()) {
    return DoubleOf(Sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                                 ((X.Significand >> 11) & DoubleFractionMask));
  }
  if (X.IsInfinity()) return DoubleOf(Sign | (std::uint64_t{0x7FF} << 52));
  const TPacked Packed = RoundAndPack(DoubleFormat, X.Negative, X.Exponent, {0, X.Significand});
  return DoubleOf(Sign | (std::uint64_t{Packed.Field} << 52) | (Packed.Significand & DoubleFractionMask));
}

TSoftExtended::operator std::int32_t() const {
  constexpr std::int32_t IntegerIndefinite = std::numeric_limits<std::int32_t>::min();
  const TUnpacked X = Unpack(*this);
  // A finite nonzero value has the integer bit set unless subnormal, so an exponent of 0
  // or more means at least 2^63.
  if (!isfinite(*this) || X.Exponent >= 0) return IntegerIndefinite;
  const std::uint64_t Magnitude = X.Exponent <= -64 ? 0 : X.Significand >> -X.Exponent;
  // -2^31 itself is the indefinite value, so every magnitude from 2^31 on gives it.
  if (Magnitude >= std::uint64_t{1} << 31) return IntegerIndefinite;
  const auto Truncated = static_cast<std::int32_t>(Magnitude);
  return X.Negative ? -Truncated : Truncated;
}

// Exponents beyond the clamp give an infinity or a zero as they would unclamped: the
// value then lies far above the largest finite number or below half the smallest
// subnormal.
TSoftExtended TSoftExtended::FromScaled(bool Negative, std::uint64_t Significand, std::int32_t Exponent) {
  return Pack(
      RoundAndPack(ExtendedFormat, Negative, std::clamp<std::int32_t>(Exponent, -16600, 16500), {0, Significand}));
}

TSoftExtended operator+(TSoftExtended A, TSoftExtended B) {
  if (Unpack(A).IsNaN() || Unpack(B).IsNaN()) return PropagateNaN(A, B);
  return Sum(A, B);
}

// A NaN subtrahend keeps its sign: the x87 unit chooses among NaNs before subtracting.
TSoftExtended operator-(TSoftExtended A, TSoftExtended B) {
  if (Unpack(A).IsNaN() || Unpack(B).IsNaN()) return PropagateNaN(A, B);
  return Sum(A, -B);
}

TSoftExtended operator*(TSoftExtended A, TSoftExtended B) {
  if (Unpack(A).IsNaN() || Unpack(B).IsNaN()) return PropagateNaN(A, B);
  const TUnpacked X = Unpack(A), Y = Unpack(B);
  const bool Negative = X.Negative != Y.Negative;
  if (X.IsInfinity() || Y.IsInfinity()) return X.IsZero() || Y.IsZero() ? Indefinite() : Infinity(Negative);
  if (X.IsZero() || Y.IsZero()) return Zero(Negative);
  return Pack(RoundAndPack(ExtendedFormat, Negative, X.Exponent + Y.Exponent, Multiply(X.Significand, Y.Significand)));
}

TSoftExtended operator/(TSoftExtended A, TSoftExtended B) {
  if (Unpack(A).IsNaN() || Unpack(B).IsNaN()) return PropagateNaN(A, B);
  const TUnpacked X = Unpack(A), Y = Unpack(B);
  const bool Negative = X.Negative != Y.Negative;
  if (X.IsInfinity()) return Y.IsInfinity() ? Indefinite() : Infinity(Negative);
  if (Y.IsInfinity()) return Zero(Negative);
  if (Y.IsZero()) return X.IsZero() ? Indefinite() : Infinity(Negative);
  if (X.IsZero()) return Zero(Negative);
  // Subnormal operands are normalised first so that the quotient has its full 66 bits.
  const int XShift = std::countl_zero(X.Significand), YShift = std::countl_zero(Y.Significand);
  const TUint128 Quotient = DivideJamming(X.Significand << XShift, Y.Significand << YShift);
  return Pack(RoundAndPack(ExtendedFormat, Negative, (X.Exponent - XShift) - (Y.Exponent - YShift) - 66, Quotient));
}

bool operator==(TSoftExtended A, TSoftExtended B) { return (A <=> B) == 0; }

// Canonical encodings of one sign are ordered by magnitude as their exponent field and
// significand, read as one number, are.
std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B) {
  const TUnpacked X = Unpack(A), Y = Unpack(B);
  if (X.IsNaN() || Y.IsNaN()) return std::partial_ordering::unordered;
  if (X.IsZero() && Y.IsZero()) return std::partial_ordering::equivalent;
  if (X.Negative != Y.Negative) return X.Negative ? std::partial_ordering::less : std::partial_ordering::greater;
  const std::strong_ordering Magnitudes = TUint128{X.Field, X.Significand} <=> TUint128{Y.Field, Y.Significand};
  return X.Negative ? 0 <=> Magnitudes : Magnitudes;
}
