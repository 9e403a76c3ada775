#pragma once

#include <compare>
#include <cstdint>
#include <limits>

// The 80-bit extended format computed in software, for compilers whose long double has
// another width. The value is held in the hardware's own encoding: a sign bit, a 15-bit
// exponent field with bias 16383 and a 64-bit significand whose integer bit is explicit.
// Field 0 holds zero and the subnormals, field 0x7FFF the infinities (significand
// 0x8000000000000000) and the NaNs (quiet when bit 62 is set).
//
// Every operation is rounded to nearest with ties to even at 64 bits, with gradual
// underflow, and gives what the x87 unit gives with its exceptions masked, bit for bit:
// an overflow is an infinity, an invalid operation (0/0, inf - inf, 0 * inf, inf / inf)
// the "indefinite" NaN (sign set, significand 0xC000000000000000), and a NaN operand
// comes back quieted (of two NaNs, the one the x87 unit chooses).
class TSoftExtended {
public:
  static constexpr int ExponentBias = 16383;

  constexpr TSoftExtended() = default;  // +0
  TSoftExtended(std::int32_t Value);    // NOLINT: exact, so widening is implicit
  TSoftExtended(double Value);          // NOLINT: exact; a signalling NaN comes back quieted

  // The value rounded to nearest-even; beyond the double range an infinity, below it a
  // subnormal double or a signed zero. A NaN keeps its sign and the top 51 bits of its
  // payload and is quiet.
  explicit operator double() const;
  // The value truncated toward zero. A NaN, an infinity or a truncated value outside the
  // 32-bit range gives -2^31, the x87 unit's "integer indefinite".
  explicit operator std::int32_t() const;

  // The value of an 80-bit encoding. Encodings that the hardware calls unsupported (a
  // nonzero exponent field with the integer bit clear) become the indefinite NaN, and a
  // pseudo-subnormal (field 0, integer bit set) the normal number of the same value,
  // which is how the x87 unit reads them as operands. Two differences remain, both out of
  // reach of arithmetic, which never produces such encodings: negating one gives the
  // negated indefinite NaN (or normal number) rather than the flipped pattern, and where
  // an unsupported operand meets a NaN the hardware answers with the indefinite NaN, this
  // type as between two NaNs.
  static constexpr TSoftExtended FromBits(std::uint16_t SignExponent, std::uint64_t Significand) {
    const std::uint16_t Field = SignExponent & 0x7FFF;
    const bool IntegerBit = (Significand >> 63) != 0;
    if (Field != 0 && !IntegerBit) return TSoftExtended(0xFFFF, 0xC000000000000000);
    if (Field == 0 && IntegerBit) return TSoftExtended(static_cast<std::uint16_t>(SignExponent | 1), Significand);
    return TSoftExtended(SignExponent, Significand);
  }

  // (Negative ? -1 : 1) * Significand * 2^Exponent rounded to nearest-even: exact whenever
  // representable. Significand 0 gives a zero of that sign.
  static TSoftExtended FromScaled(bool Negative, std::uint64_t Significand, std::int32_t Exponent);

  constexpr std::uint16_t SignExponent() const { return SignExponent_; }
  constexpr std::uint64_t Significand() const { return Significand_; }

  friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
  // Flips the sign bit only, of NaNs as well.
  friend constexpr TSoftExtended operator-(TSoftExtended A) {
    return TSoftExtended(static_cast<std::uint16_t>(A.SignExponent_ ^ 0x8000), A.Significand_);
  }

  // IEEE comparisons: a NaN is unordered with everything, itself included; -0 equals +0.
  friend bool operator==(TSoftExtended A, TSoftExtended B);
  friend std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B);

  // Neither an infinity nor a NaN; found by argument-dependent lookup next to std::isfinite.
  friend constexpr bool isfinite(TSoftExtended A) { return (A.SignExponent_ & 0x7FFF) != 0x7FFF; }

private:
  constexpr TSoftExtended(std::uint16_t SignExponent, std::uint64_t Significand)
      : Significand_(Significand), SignExponent_(SignExponent) {}

  std::uint64_t Significand_ = 0;
  std::uint16_t SignExponent_ = 0;
};

// The properties of the 80-bit format, as the hardware's long double reports them.
namespace std {
template <>
class numeric_limits<TSoftExtended> {
public:
  static constexpr bool is_specialized = true;
  static constexpr TSoftExtended min() noexcept { return TSoftExtended::FromBits(0x0001, 0x8000000000000000); }
  static constexpr TSoftExtended max() noexcept { return TSoftExtended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF); }
  static constexpr TSoftExtended lowest() noexcept { return TSoftExtended::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFF); }
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr int radix = 2;
  static constexpr TSoftExtended epsilon() noexcept { return TSoftExtended::FromBits(0x3FC0, 0x8000000000000000); }
  static constexpr TSoftExtended round_error() noexcept { return TSoftExtended::FromBits(0x3FFE, 0x8000000000000000); }
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr bool has_denorm_loss = false;
  static constexpr TSoftExtended infinity() noexcept { return TSoftExtended::FromBits(0x7FFF, 0x8000000000000000); }
  static constexpr TSoftExtended quiet_NaN() noexcept { return TSoftExtended::FromBits(0x7FFF, 0xC000000000000000); }
  static constexpr TSoftExtended signaling_NaN() noexcept {
    return TSoftExtended::FromBits(0x7FFF, 0xA000000000000000);
  }
  static constexpr TSoftExtended denorm_min() noexcept { return TSoftExtended::FromBits(0x0000, 0x0000000000000001); }
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
};
}  // namespace std
