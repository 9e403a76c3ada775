#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "numeric/extended.h"

// Expressions whose results show how the build evaluates extended arithmetic. Each goes
// wrong under fused multiply-add, a different working precision or fast-math, any of
// which would move pixels and samples without another sign.

namespace {

// Read at run time, so the compiler cannot fold the expressions below.
volatile std::int32_t Zero = 0;

TExtended Int(std::int32_t Value) { return TExtended(Value + Zero); }
TExtended Pow2(std::int32_t E) { return MakeExtended({false, E - 63 + Zero, std::uint64_t{1} << 63}); }

}  // namespace

TEST(ExtendedArithmetic, ProductIsRoundedBeforeTheSum) {
  const TExtended A = Int(1) + Pow2(-40);
  const TExtended C = -(Int(1) + Pow2(-39));
  // A * A = 1 + 2^-39 + 2^-80 exactly: rounded on its own it loses 2^-80, fused it keeps it.
  EXPECT_EQ(A * A + C, Int(0));
}

TEST(ExtendedArithmetic, EveryOperationRoundsToSixtyFourBitsNearestEven) {
  const TExtended One = Int(1);
  EXPECT_NE(One + Pow2(-63), One) << "fewer than 64 bits";
  EXPECT_EQ(One + Pow2(-64), One) << "more than 64 bits, or not ties to even";
  EXPECT_EQ(One + Int(3) * Pow2(-64), One + Pow2(-62)) << "not ties to even";
  // Held wider or reassociated, this would come out 1 + 2^-63.
  EXPECT_EQ((One + Pow2(-64)) + Pow2(-64), One) << "not rounded after each operation";
}

TEST(ExtendedArithmetic, NoFastMath) {
  const TExtended Big = Pow2(64);
  EXPECT_EQ((Big + Int(1)) - Big, Int(0)) << "reassociated";
  EXPECT_NE(std::numeric_limits<TExtended>::min() / Int(2), Int(0)) << "subnormals flushed to zero";
  const TExtended Nan = std::numeric_limits<TExtended>::quiet_NaN();
  EXPECT_FALSE(Nan == Nan) << "finite math assumed";
}
