#include <gtest/gtest.h>

#include <cfloat>
#include <type_traits>

#include "numeric/extended.h"

// WebAssembly's long double has a 113-bit significand; the pixels need the 64-bit one,
// so the build must have chosen the software type on its own.
TEST(ExtendedChoice, WebAssemblyComputesInTheSoftwareType) {
  EXPECT_EQ(LDBL_MANT_DIG, 113);
  EXPECT_TRUE((std::is_same_v<TExtended, TSoftExtended>));
}
