#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/extended.h"

// Expressions whose results show how the build evaluates extended arithmetic. Each goes
// wrong under fused multiply-add, a different working precision or fast-math, any of
// which would move pixels and samples without another sign. The inputs are volatile so
// the compiler cannot fold them.

namespace {

TExtended Pow2(int E) { return std::ldexp(TExtended(1), E); }

}  // namespace

TEST(ExtendedArithmetic, ProductIsRoundedBeforeTheSum) {
  volatile TExtended A = 1 + Pow2(-40);
  volatile TExtended C = -(1 + Pow2(-39));
  // A * A = 1 + 2^-39 + 2^-80 exactly: rounded on its own it loses 2^-80, fused it keeps it.
  EXPECT_EQ(TExtended(A) * TExtended(A) + TExtended(C), TExtended(0));
}

TEST(ExtendedArithmetic, EveryOperationRoundsToSixtyFourBitsNearestEven) {
  volatile TExtended One = 1;
  EXPECT_NE(TExtended(One) + Pow2(-63), TExtended(1)) << "fewer than 64 bits";
  EXPECT_EQ(TExtended(One) + Pow2(-64), TExtended(1)) << "more than 64 bits, or not ties to even";
  EXPECT_EQ(TExtended(One) + 3 * Pow2(-64), 1 + Pow2(-62)) << "not ties to even";
  // Held wider and rounded once at the end, this would come out 1 + 2^-63.
  EXPECT_EQ((TExtended(One) + Pow2(-64)) + Pow2(-64), TExtended(1)) << "excess precision between steps";
}

TEST(ExtendedArithmetic, NoFastMath) {
  volatile TExtended Big = Pow2(64), Small = 1;
  EXPECT_EQ((TExtended(Big) + TExtended(Small)) - TExtended(Big), TExtended(0)) << "reassociated";
  volatile TExtended Tiny = std::numeric_limits<TExtended>::min();
  EXPECT_NE(TExtended(Tiny) / 2, TExtended(0)) << "subnormals flushed to zero";
  volatile TExtended Nan = std::numeric_limits<TExtended>::quiet_NaN();
  EXPECT_FALSE(TExtended(Nan) == TExtended(Nan)) << "finite math assumed";
}
