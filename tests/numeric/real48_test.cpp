#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "numeric/real48.h"

namespace {

TExtended Stored(TExtended Value) { return TReal48(Value); }

std::string Shortest(TExtended Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.17g", static_cast<double>(Value));
  return Text;
}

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
    if ((K.Significand & 3) == 0) {
      EXPECT_EQ(MakeExtended({K.Negative, K.Exponent + 2, K.Significand >> 2}), K.Value) << "not normalised";
    }
  }
  EXPECT_EQ(MakeExtended({true, 5, 0}), TExtended(0));
  EXPECT_TRUE(std::signbit(static_cast<double>(MakeExtended({true, 5, 0}))));

  std::mt19937_64 Random(20261216);
  for (int i = 0; i < 100000; ++i) {
    const TExtendedParts Parts{(Random() & 1) != 0, static_cast<std::int32_t>(Random() % 32000) - 16000,
                               Random() | std::uint64_t{1} << 63};
    const TExtended Value = MakeExtended(Parts);
    const TExtendedParts Again = SplitExtended(Value);
    ASSERT_EQ(Again.Negative, Parts.Negative);
    ASSERT_EQ(Again.Exponent, Parts.Exponent);
    ASSERT_EQ(Again.Significand, Parts.Significand);
  }
}

TEST(Real48, ValuesTheDrawingDependsOn) {
  const TExtended Hundredth = TExtended(1) / TExtended(100);
  EXPECT_EQ(Stored(Hundredth), MakeExtended({false, -46, 703687441777}));
  EXPECT_EQ(Shortest(Stored(Hundredth)), "0.010000000000005116");
  EXPECT_EQ(Shortest(Stored(TExtended(500) / TExtended(155))), "3.2258064516136074");
  EXPECT_EQ(Shortest(Stored(TExtended(500) / TExtended(310))), "1.6129032258068037");
  for (std::int32_t Bound : {-5, 150, -10, 300, 0, 1}) EXPECT_EQ(Stored(Bound), TExtended(Bound));
}

TEST(Real48, RoundsToFortyBitsWithTiesAwayFromZero) {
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
  EXPECT_EQ(One[0], 129);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(One[i], 0);
  const auto MinusOneAndAHalf = TReal48(TExtended(-1.5)).Bytes();
  EXPECT_EQ(MinusOneAndAHalf[0], 129);
  EXPECT_EQ(MinusOneAndAHalf[5], 0x80 | 0x40);
  EXPECT_EQ(TReal48(TExtended(0)).Bytes()[0], 0);
}

TEST(Real48, RefusesValuesBeyondItsRange) {
  EXPECT_THROW(TReal48(Pow2(127)), std::overflow_error);
  EXPECT_THROW(TReal48(Pow2(126) * (2 - Pow2(-41))), std::overflow_error);  // rounds up to 2^127
  EXPECT_THROW(static_cast<void>(TReal48(std::numeric_limits<TExtended>::infinity())), std::overflow_error);
  EXPECT_THROW(static_cast<void>(TReal48(std::numeric_limits<TExtended>::quiet_NaN())), std::overflow_error);
}

// Any value: the stored one is within half a unit of the 40th bit, and storing it again
// changes nothing, so widening is exact.
TEST(Real48, RandomValuesRoundToNearestAndWidenExactly) {
  std::mt19937_64 Random(12345);
  std::uniform_real_distribution<double> Mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> Exponent(-100, 120);
  for (int i = 0; i < 100000; ++i) {
    const TExtended In = (TExtended(Mantissa(Random)) + TExtended(Mantissa(Random)) * Pow2(-30)) * Pow2(Exponent(Random));
    if (In == 0) continue;
    const TExtended Out = Stored(In);
    const int E = SplitExtended(In).Exponent + 64;  // In = f * 2^E with f in [0.5, 1)
    const TExtended Error = Out - In;
    ASSERT_LE(Error < 0 ? -Error : Error, Pow2(E - 41)) << static_cast<double>(In);
    ASSERT_EQ(Stored(Out), Out);
  }
}
