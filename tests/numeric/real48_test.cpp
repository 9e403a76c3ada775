/*
 * Checks three pieces of the number code: splitting an extended value into sign, exponent and
 * 64-bit significand and rebuilding it, truncating it to 32 bits, and storing it as a six-byte
 * real with a 40-bit significand. MakeExtended builds most of the exact inputs and expected
 * values, so the round trip through SplitExtended in the first test underpins the later ones.
 * Fixed tables cover ties and the ends of the ranges, then random loops with fixed seeds cover
 * what lies between and fail the same way on a rerun.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/real48.h"

namespace {

// Rounds by constructing a TReal48 and widens again through its conversion back, so the result is
// what survives storage. Throws std::overflow_error when the value does not fit.
TExtended Stored(TExtended Value) { return TReal48(Value); }

// Seventeen significant digits tell any two doubles apart. The cast loses nothing for a stored
// value, whose 40 bits fit in a double's 53.
std::string Shortest(TExtended Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.17g", static_cast<double>(Value));
  return Text;
}

// The significand 2^63 already contributes 63 to the power, hence E - 63: Pow2(0) is 2^63 * 2^-63
// = 1.
TExtended Pow2(int E) { return MakeExtended({false, E - 63, std::uint64_t{1} << 63}); }

}  // namespace

// Taking a value apart and putting it together again is exact over the whole range,
// subnormals and the extremes included, and a significand need not come normalised.
TEST(ExtendedParts, TakeApartAndPutTogetherExactly) {
  const TExtended Max = std::numeric_limits<TExtended>::max();
  const TExtended MinNormal = std::numeric_limits<TExtended>::min();
  const TExtended MinSubnormal = std::numeric_limits<TExtended>::denorm_min();
  const struct {
    TExtended Value;
    bool Negative;
    std::int32_t Exponent;
    std::uint64_t Significand;
  } Known[] = {
      {TExtended(1), false, -63, std::uint64_t{1} << 63},
      {TExtended(-3), true, -62, std::uint64_t{3} << 62},
      {MinNormal, false, -16382 - 63, std::uint64_t{1} << 63},
      {MinSubnormal, false, -16382 - 63 - 63, std::uint64_t{1} << 63},
      {-MinSubnormal * TExtended(6), true, -16382 - 63 - 61, std::uint64_t{3} << 62},
      {Max, false, 16383 - 63, ~std::uint64_t{0}},
  };
  for (const auto& K : Known) {
    const TExtendedParts Parts = SplitExtended(K.Value);
    EXPECT_EQ(Parts.Negative, K.Negative) << static_cast<double>(K.Value);
    EXPECT_EQ(Parts.Exponent, K.Exponent) << static_cast<double>(K.Value);
    EXPECT_EQ(Parts.Significand, K.Significand) << static_cast<double>(K.Value);
    EXPECT_EQ(MakeExtended(Parts), K.Value);
    // Shifting right by 2 and raising the exponent by 2 keeps the value only if the two lowest
    // bits are zero, so Max, with all bits set, is left out.
    if ((K.Significand & 3) == 0) {
      EXPECT_EQ(MakeExtended({K.Negative, K.Exponent + 2, K.Significand >> 2}), K.Value) << "not normalised";
    }
  }
  // A zero significand gives zero whatever the exponent. Since -0 equals 0, this comparison cannot
  // see the sign, which the next line checks separately.
  EXPECT_EQ(MakeExtended({true, 5, 0}), TExtended(0));
  EXPECT_TRUE(std::signbit(static_cast<double>(MakeExtended({true, 5, 0}))));

  std::mt19937_64 Random(20261216);
  for (int i = 0; i < 100000; ++i) {
    // Bit 63 is set and the exponent stays within -16000 to 15999, so the value is normal and
    // finite. Its normalised parts are then unique, and the split must return exactly these.
    const TExtendedParts Parts{(Random() & 1) != 0, static_cast<std::int32_t>(Random() % 32000) - 16000,
                               Random() | std::uint64_t{1} << 63};
    const TExtended Value = MakeExtended(Parts);
    const TExtendedParts Again = SplitExtended(Value);
    ASSERT_EQ(Again.Negative, Parts.Negative);
    ASSERT_EQ(Again.Exponent, Parts.Exponent);
    ASSERT_EQ(Again.Significand, Parts.Significand);
  }
}

namespace {

using TTruncate = std::function<std::int32_t(TExtended)>;

// Every way of truncating this build and processor have: with and without SSE3 on x86.
std::vector<TTruncate> Truncations() {
#if !defined(FERGUSON_SOFT_EXTENDED) && LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
  std::vector<TTruncate> Ways{[](TExtended V) { return TruncateToInt32(V, TTruncation::Rounding); }};
  // The SSE3 way is added only where ProcessorTruncation names it, as running an instruction the
  // processor lacks would end the whole test program.
  if (ProcessorTruncation == TTruncation::Sse3) {
    Ways.push_back([](TExtended V) { return TruncateToInt32(V, TTruncation::Sse3); });
  }
  return Ways;
#else
  return {[](TExtended V) { return TruncateToInt32(V); }};
#endif
}

}  // namespace

// Toward zero at and between integers and halves and at the ends of the 32-bit range;
// whatever does not fit gives the smallest 32-bit value. Random values near whole numbers
// agree with the processor's own conversion wherever that is defined.
TEST(ExtendedTruncation, TowardZeroAndSmallestWhenOutOfRange) {
  constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
  constexpr std::uint64_t Top = std::uint64_t{1} << 63;
  const auto Value = [](bool Negative, std::int32_t Exponent, std::uint64_t Significand) {
    return MakeExtended({Negative, Exponent, Significand});
  };
  // The value is Significand * 2^Exponent: 5 * 2^61 * 2^-62 is 2.5. Rows just below a whole number
  // catch a conversion that rounds to nearest first: 2^31 - 2^-33 must give 2147483647, not
  // overflow to Least.
  const struct {
    TExtended Value;
    std::int32_t Expected;
  } Known[] = {
      {TExtended(0), 0},
      {-TExtended(0), 0},
      {Value(false, -64, Top), 0},                      // 0.5
      {Value(true, -64, Top), 0},                       // -0.5
      {Value(false, -63, ~std::uint64_t{0}), 1},        // just below 2
      {Value(true, -62, (std::uint64_t{3} << 62) - 1), -2},  // just above -3
      {Value(false, -62, std::uint64_t{5} << 61), 2},   // 2.5
      {Value(false, -62, std::uint64_t{7} << 61), 3},   // 3.5
      {Value(true, -62, std::uint64_t{5} << 61), -2},   // -2.5
      {Value(true, -62, std::uint64_t{7} << 61), -3},   // -3.5
      {TExtended(2147483647), 2147483647},
      {Value(false, -33, ~std::uint64_t{0}), 2147483647},   // just below 2^31
      {Value(false, -32, Top), Least},                      // 2^31
      {Value(true, -33, ~std::uint64_t{0}), -2147483647},   // just above -2^31
      {Value(true, -32, Top), Least},                       // -2^31
      {Value(true, -32, Top + 1), Least},                   // just below -2^31
      {Value(false, 100, Top), Least},
      {Value(true, 100, Top), Least},
      {std::numeric_limits<TExtended>::infinity(), Least},
      {-std::numeric_limits<TExtended>::infinity(), Least},
      {std::numeric_limits<TExtended>::quiet_NaN(), Least},
  };
  for (const TTruncate& Truncate : Truncations()) {
    for (const auto& K : Known) EXPECT_EQ(Truncate(K.Value), K.Expected) << static_cast<double>(K.Value);
  }

  std::mt19937_64 Random(16122026);
  for (int i = 0; i < 100000; ++i) {
    // The arithmetic shift by 0 to 63 spreads the magnitudes from full 64-bit numbers, mostly out
    // of range, down to 0 and -1.
    const auto Whole = static_cast<long double>(static_cast<std::int64_t>(Random()) >> (Random() % 64));
    // From -4 to 4 units of 2^0 down to 2^-63, so sums fall on whole numbers, on halves and barely
    // to either side.
    const long double Near = std::ldexp(static_cast<long double>(static_cast<int>(Random() % 9) - 4),
                                        -static_cast<int>(Random() % 64));
    const long double Exact = Whole + Near;
    int Exponent = 0;
    // The fraction lies in [0.5, 1), so scaling it by 2^64 fills the significand and the exponent
    // drops by 64. For 2.5 it is 0.625 with exponent 2, giving 5 * 2^61 and -62.
    const long double Fraction = std::frexp(std::fabs(Exact), &Exponent);
    const TExtended Same =
        Value(std::signbit(Exact), Exponent - 64, static_cast<std::uint64_t>(std::ldexp(Fraction, 64)));
    // Both bounds are exclusive because truncation comes first: -2147483648.5 still fits as
    // -2147483648. Outside them the built-in cast is undefined, so Least is expected without
    // evaluating it.
    const bool Fits = Exact > -2147483649.0L && Exact < 2147483648.0L;
    for (const TTruncate& Truncate : Truncations()) {
      ASSERT_EQ(Truncate(Same), Fits ? static_cast<std::int32_t>(Exact) : Least) << static_cast<double>(Exact);
    }
  }
}

TEST(Real48, ValuesTheDrawingDependsOn) {
  const TExtended Hundredth = TExtended(1) / TExtended(100);
  // 2^46 / 100 is 703687441776.64, which rounds up to this 40-bit integer; the excess is what
  // shows in the digits below.
  EXPECT_EQ(Stored(Hundredth), MakeExtended({false, -46, 703687441777}));
  EXPECT_EQ(Shortest(Stored(Hundredth)), "0.010000000000005116");
  EXPECT_EQ(Shortest(Stored(TExtended(500) / TExtended(155))), "3.2258064516136074");
  EXPECT_EQ(Shortest(Stored(TExtended(500) / TExtended(310))), "1.6129032258068037");
  // Small whole numbers need far fewer than 40 bits and must come back unchanged.
  for (std::int32_t Bound : {-5, 150, -10, 300, 0, 1}) EXPECT_EQ(Stored(Bound), TExtended(Bound));
}

TEST(Real48, RoundsToFortyBitsWithTiesAwayFromZero) {
  // Near 1 the last of 40 bits is worth 2^-39, so 1 + 2^-40 is a tie; rounding ties to even would
  // give 1 there. The range is judged after rounding: 2^-128 * (1 - 2^-41) lies under the smallest
  // value but rounds up to it and is kept.
  struct Case {
    const char* What;
    TExtended In;
    TExtended Out;
  } Cases[] = {
      {"a tie rounds up", 1 + Pow2(-40), 1 + Pow2(-39)},
      {"a negative tie rounds away from zero", -(1 + Pow2(-40)), -(1 + Pow2(-39))},
      {"a tie on an odd significand", 1 + 3 * Pow2(-40), 1 + 2 * Pow2(-39)},
      {"just below a tie rounds down", 1 + Pow2(-40) - Pow2(-63), 1},
      {"just above a tie rounds up", 1 + Pow2(-40) + Pow2(-63), 1 + Pow2(-39)},
      {"the carry raises the exponent", 2 - Pow2(-41), 2},
      {"the largest value is kept", Pow2(126) * (2 - Pow2(-39)), Pow2(126) * (2 - Pow2(-39))},
      {"the smallest value is kept", Pow2(-128), Pow2(-128)},
      {"rounding up into the range keeps it", Pow2(-128) * (1 - Pow2(-41)), Pow2(-128)},
      {"below the range becomes zero", Pow2(-129), 0},
      {"far below the range becomes zero", -Pow2(-200), 0},
  };
  for (const Case& C : Cases) EXPECT_EQ(Stored(C.In), C.Out) << C.What;
}

TEST(Real48, StoresSignExponentAndFractionInSixBytes) {
  const auto One = TReal48(TExtended(1)).Bytes();
  // The first byte is the exponent plus 129. The leading 1 of the significand is not stored, so 1
  // has an all-zero fraction.
  EXPECT_EQ(One[0], 129);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(One[i], 0);
  const auto MinusOneAndAHalf = TReal48(TExtended(-1.5)).Bytes();
  EXPECT_EQ(MinusOneAndAHalf[0], 129);
  // The last byte holds the sign in bit 7 and the top of the fraction below it; the half in 1.5 is
  // 0x40.
  EXPECT_EQ(MinusOneAndAHalf[5], 0x80 | 0x40);
  EXPECT_EQ(TReal48(TExtended(0)).Bytes()[0], 0);
}

TEST(Real48, RefusesValuesBeyondItsRange) {
  EXPECT_THROW(TReal48(Pow2(127)), std::overflow_error);
  EXPECT_THROW(TReal48(Pow2(126) * (2 - Pow2(-41))), std::overflow_error);  // rounds up to 2^127
  // The cast makes this an expression; without it the statement would parse as a declaration.
  EXPECT_THROW(static_cast<void>(TReal48(std::numeric_limits<TExtended>::infinity())), std::overflow_error);
  EXPECT_THROW(static_cast<void>(TReal48(std::numeric_limits<TExtended>::quiet_NaN())), std::overflow_error);
}

// Any value: the stored one is within half a unit of the 40th bit, storing it again
// changes nothing, so widening is exact, and its six bytes encode it.
TEST(Real48, RandomValuesRoundToNearestWidenExactlyAndMatchTheirBytes) {
  std::mt19937_64 Random(12345);
  std::uniform_real_distribution<double> Mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> Exponent(-100, 120);
  for (int i = 0; i < 100000; ++i) {
    // The second term, scaled by 2^-30, adds bits below those of the first double, so inputs can
    // use more of the 64-bit significand. Magnitudes stay near 2^120 at most, clear of the
    // overflow at 2^127.
    const TExtended In = (TExtended(Mantissa(Random)) + TExtended(Mantissa(Random)) * Pow2(-30)) * Pow2(Exponent(Random));
    // Zero has no leading 1, which the decoding below puts back unconditionally.
    if (In == 0) continue;
    const TExtended Out = Stored(In);
    const int E = SplitExtended(In).Exponent + 64;  // In = f * 2^E with f in [0.5, 1)
    const TExtended Error = Out - In;
    // With f in [0.5, 1) the 40th bit is worth 2^(E - 40), so half a unit is 2^(E - 41).
    ASSERT_LE(Error < 0 ? -Error : Error, Pow2(E - 41)) << static_cast<double>(In);
    ASSERT_EQ(Stored(Out), Out);

    const auto Bytes = TReal48(In).Bytes();
    std::uint64_t Fraction = 0;
    for (int j = 5; j >= 1; --j) Fraction = (Fraction << 8) | Bytes[j];
    // The mask clears the sign at bit 39 and the implied 1 takes its place, so the exponent drops
    // by a further 39. For -1.5 the bytes give 3 * 2^38, times 2^-39, which is 1.5 before the
    // sign.
    const TExtended Decoded = MakeExtended(
        {(Bytes[5] & 0x80) != 0, Bytes[0] - 129 - 39, (Fraction & ((std::uint64_t{1} << 39) - 1)) | std::uint64_t{1} << 39});
    ASSERT_EQ(Decoded, Out) << static_cast<double>(In);
  }
}
