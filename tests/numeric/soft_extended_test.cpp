#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "numeric/soft_extended.h"

// The software type against the processor's 80-bit long double, bit for bit, wherever the
// compiler gives long double that format; elsewhere only the exact cases at the end run.

namespace {

// The bits of a double and back, by copying: not every standard library offers std::bit_cast.
std::uint64_t DoubleBits(double Value) {
  std::uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  return Bits;
}

double DoubleOf(std::uint64_t Bits) {
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

// An 80-bit encoding: sign and 15-bit exponent field, then the 64-bit significand.
struct TBits {
  std::uint16_t SignExponent = 0;
  std::uint64_t Significand = 0;
  friend bool operator==(const TBits&, const TBits&) = default;
};

constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr int Bias = TSoftExtended::ExponentBias;

std::string Hex(TBits B) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%04x:%016llx", B.SignExponent, static_cast<unsigned long long>(B.Significand));
  return Text;
}

void PrintTo(const TBits& B, std::ostream* Out) { *Out << Hex(B); }

constexpr bool HardwareIsExtended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381;
static_assert(sizeof(long double) <= 16);

// The x87 layout: significand in bytes 0 to 7, sign and exponent in bytes 8 and 9.
long double Hardware(TBits B) {
  unsigned char Bytes[16] = {};
  std::memcpy(Bytes, &B.Significand, 8);
  std::memcpy(Bytes + 8, &B.SignExponent, 2);
  long double Value;
  std::memcpy(&Value, Bytes, sizeof Value);
  return Value;
}

TBits BitsOf(long double Value) {
  unsigned char Bytes[16] = {};
  std::memcpy(Bytes, &Value, sizeof Value);
  TBits B;
  std::memcpy(&B.Significand, Bytes, 8);
  std::memcpy(&B.SignExponent, Bytes + 8, 2);
  return B;
}

TBits BitsOf(TSoftExtended Value) { return {Value.SignExponent(), Value.Significand()}; }
TSoftExtended Soft(TBits B) { return TSoftExtended::FromBits(B.SignExponent, B.Significand); }

std::uint16_t SignExponent(bool Negative, int Field) {
  return static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Field);
}

// B with its integer bit as the hardware writes it: set exactly when the field is not 0.
TBits Canonical(TBits B) {
  if ((B.SignExponent & 0x7FFF) == 0) {
    B.Significand &= ~Top;
  } else {
    B.Significand |= Top;
  }
  return B;
}

// Truncation of a long double is defined only when the result fits, so that is the
// range in which the hardware is asked.
bool TruncatesIntoInt32(long double Value) { return Value > -2147483649.0L && Value < 2147483648.0L; }

// Everything the type does with one operand: negation and the two conversions out.
::testing::AssertionResult AgreesOn(TBits A) {
  const long double H = Hardware(A);
  const TSoftExtended S = Soft(A);
  if (BitsOf(-H) != BitsOf(-S)) {
    return ::testing::AssertionFailure() << "-" << Hex(A) << ": hardware " << Hex(BitsOf(-H)) << ", software "
                                         << Hex(BitsOf(-S));
  }
  const std::uint64_t HardDouble = DoubleBits(static_cast<double>(H));
  const std::uint64_t SoftDouble = DoubleBits(static_cast<double>(S));
  if (HardDouble != SoftDouble) {
    return ::testing::AssertionFailure() << "double(" << Hex(A) << "): hardware " << std::hex << HardDouble
                                         << ", software " << SoftDouble;
  }
  const std::int32_t SoftInteger = static_cast<std::int32_t>(S);
  const std::int32_t Expected =
      TruncatesIntoInt32(H) ? static_cast<std::int32_t>(H) : std::numeric_limits<std::int32_t>::min();
  if (SoftInteger != Expected) {
    return ::testing::AssertionFailure() << "int32(" << Hex(A) << "): expected " << Expected << ", software "
                                         << SoftInteger;
  }
  return ::testing::AssertionSuccess();
}

// Every operation and comparison on A and B, and everything on each of them alone.
::testing::AssertionResult AgreesOn(TBits A, TBits B) {
  const long double HA = Hardware(A), HB = Hardware(B);
  const TSoftExtended SA = Soft(A), SB = Soft(B);
  const struct {
    const char* Name;
    TBits Hard, Soft;
  } Results[] = {
      {"+", BitsOf(HA + HB), BitsOf(SA + SB)},
      {"-", BitsOf(HA - HB), BitsOf(SA - SB)},
      {"*", BitsOf(HA * HB), BitsOf(SA * SB)},
      {"/", BitsOf(HA / HB), BitsOf(SA / SB)},
  };
  for (const auto& R : Results) {
    if (R.Hard != R.Soft) {
      return ::testing::AssertionFailure() << Hex(A) << " " << R.Name << " " << Hex(B) << ": hardware " << Hex(R.Hard)
                                           << ", software " << Hex(R.Soft);
    }
  }
  const struct {
    const char* Name;
    bool Hard, Soft;
  } Comparisons[] = {
      {"<", HA < HB, SA < SB},    {"<=", HA <= HB, SA <= SB}, {">", HA > HB, SA > SB},
      {">=", HA >= HB, SA >= SB}, {"==", HA == HB, SA == SB}, {"!=", HA != HB, SA != SB},
  };
  for (const auto& C : Comparisons) {
    if (C.Hard != C.Soft) {
      return ::testing::AssertionFailure()
             << Hex(A) << " " << C.Name << " " << Hex(B) << ": hardware " << C.Hard << ", software " << C.Soft;
    }
  }
  if (auto Result = AgreesOn(A); !Result) return Result;
  return AgreesOn(B);
}

// Random operands of every shape that matters to rounding.
class TOperands {
public:
  explicit TOperands(std::uint64_t Seed) : Random_(Seed) {}

  std::uint64_t Bits() { return Random_(); }
  bool Coin() { return (Random_() & 1) != 0; }
  // Uniform in [Low, High].
  int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random_); }

  // A significand with bit 63 set: uniformly random, or sparse, or with long runs of equal
  // bits, or ending in a half-unit pattern at a random place, so that every rounding
  // position sees ties and near-ties.
  std::uint64_t Significand() {
    std::uint64_t S = 0;
    switch (Between(0, 5)) {
      case 0:
      case 1:
        S = Bits();
        break;
      case 2:  // a few set bits
        for (int I = Between(0, 4); I > 0; --I) S |= std::uint64_t{1} << Between(0, 62);
        break;
      case 3:  // all ones below a random place, or all zeros, with a random top
        S = Bits() | ((std::uint64_t{1} << Between(0, 63)) - 1);
        if (Coin()) S = ~S;
        break;
      default: {  // random above place P, then 1000...0, 0111...1 or 1000...01 from P down
        const int P = Between(1, 63);
        const std::uint64_t Half = std::uint64_t{1} << (P - 1);
        const std::uint64_t Tails[] = {Half, Half - 1, Half + 1};
        S = (Bits() & ~((Half << 1) - 1)) | Tails[Between(0, 2)];
        break;
      }
    }
    return S | Top;
  }

  // A finite nonzero number of exponent field Field (0: a subnormal), random sign.
  TBits Finite(int Field) {
    if (Field == 0) return {SignExponent(Coin(), 0), (Significand() & ~Top) >> Between(0, 63)};
    return {SignExponent(Coin(), Field), Significand()};
  }

  // Any encoding the hardware produces: zeros, subnormals, normals, infinities, quiet and
  // signalling NaNs.
  TBits Any() {
    switch (Between(0, 15)) {
      case 0:
        return {SignExponent(Coin(), 0), 0};
      case 1:
        return Finite(0);
      case 2:
        return Coin() ? TBits{SignExponent(Coin(), 0x7FFF), Top}
                      : TBits{SignExponent(Coin(), 0x7FFF), Top | (Bits() >> 1) | (Coin() ? 1 : 0)};
      default:
        return Finite(Between(1, 0x7FFE));
    }
  }

private:
  std::mt19937_64 Random_;
};

class SoftExtendedAgainstHardware : public ::testing::Test {
protected:
  void SetUp() override {
    if (!HardwareIsExtended) GTEST_SKIP() << "long double is not the 80-bit format here";
  }
};

int Clamp(int Field) { return std::max(0, std::min(0x7FFE, Field)); }

}  // namespace

TEST_F(SoftExtendedAgainstHardware, AnyEncodings) {
  TOperands Operands(1);
  for (int I = 0; I < 1000000; ++I) ASSERT_TRUE(AgreesOn(Operands.Any(), Operands.Any()));
}

// Values like those the drawing computes with: world coordinates of presses, pixel
// coordinates, the two scales and nearby 6-byte reals, curve parameters with 40-bit
// significands, the offsets, and extended intermediates built from them.
TEST_F(SoftExtendedAgainstHardware, TheProgramsOperandRanges) {
  TOperands Operands(2);
  std::mt19937_64 Random(2);
  const auto Uniform = [&](double Low, double High) {
    return std::uniform_real_distribution<double>(Low, High)(Random);
  };
  const auto Real48Near = [&](long double Value) {  // a 40-bit significand a few units from Value
    int Exponent = 0;
    const long double Fraction = std::frexp(Value, &Exponent);
    const long double Units = std::round(std::ldexp(Fraction, 40)) + Operands.Between(-3, 3);
    return std::ldexp(Units, Exponent - 40);
  };
  const auto Leaf = [&]() -> long double {
    switch (Operands.Between(0, 5)) {
      case 0:
        return Uniform(-10, 300);  // world coordinate
      case 1:
        return Operands.Between(-150, 650);  // pixel, inside the area or a curve's reach beyond it
      case 2:
        return Real48Near(Operands.Coin() ? 500.0L / 155 : 500.0L / 310);  // scale
      case 3:
        return std::ldexp(static_cast<long double>(Operands.Bits() >> 24), -40);  // t in [0, 1)
      case 4:
        return Operands.Coin() ? 16.129032258068037 : 483.8709677420411;  // offset
      default:
        return Operands.Between(0, 3);  // the constants of the curve formula
    }
  };
  // An intermediate: up to three operations deep, as in 2t^3 or the terms of a sum.
  const auto Value = [&](auto&& Self, int Depth) -> long double {
    if (Depth == 0 || Operands.Coin()) return Leaf();
    const long double A = Self(Self, Depth - 1), B = Self(Self, Depth - 1);
    switch (Operands.Between(0, 3)) {
      case 0:
        return A + B;
      case 1:
        return A - B;
      case 2:
        return A * B;
      default:
        return A / B;
    }
  };
  for (int I = 0; I < 1000000; ++I) {
    ASSERT_TRUE(AgreesOn(BitsOf(Value(Value, 3)), BitsOf(Value(Value, 3))));
  }
}

// Sums and differences of neighbours: massive cancellation, exact zeros, equal operands.
TEST_F(SoftExtendedAgainstHardware, CloseMagnitudesAndCancellation) {
  TOperands Operands(3);
  for (int I = 0; I < 500000; ++I) {
    const TBits A = Operands.Finite(Operands.Coin() ? Operands.Between(0, 80) : Operands.Between(1, 0x7FFE));
    int Field = A.SignExponent & 0x7FFF;
    std::uint64_t Significand = A.Significand;
    switch (Operands.Between(0, 3)) {
      case 0:  // the same magnitude
        break;
      case 1:  // the same top bits, the rest random
        Significand ^= Operands.Bits() >> Operands.Between(1, 63);
        break;
      case 2:  // a neighbouring binade
        Field = Clamp(Field + Operands.Between(-2, 2));
        break;
      default:  // one unit apart, or a few
        Significand += static_cast<std::uint64_t>(Operands.Between(-3, 3));
        break;
    }
    ASSERT_TRUE(AgreesOn(A, Canonical({SignExponent(Operands.Coin(), Field), Significand})));
  }
}

// Exponents far apart: the smaller operand lands in the rounding bits or below them.
TEST_F(SoftExtendedAgainstHardware, VeryDifferentMagnitudes) {
  TOperands Operands(4);
  for (int I = 0; I < 500000; ++I) {
    const int Field = Operands.Between(1, 0x7FFE);
    const int Gap = Operands.Coin() ? Operands.Between(0, 140) : Operands.Between(0, 0x7FFE);
    const TBits A = Operands.Finite(Field), B = Operands.Finite(Clamp(Field - Gap));
    ASSERT_TRUE(AgreesOn(A, B));
    ASSERT_TRUE(AgreesOn(B, A));
  }
}

// Operands built so that the exact result lies on a tie at the 64th bit or within a tiny
// fraction of a unit of one, for each operation.
TEST_F(SoftExtendedAgainstHardware, TiesAndNearTies) {
  TOperands Operands(5);
  for (int I = 0; I < 300000; ++I) {
    const int Field = Operands.Between(200, 0x7FFE - 200);
    // A sum: B is half a unit of A, or a hair more or less, 62 to 66 binades below.
    {
      const TBits A = Operands.Finite(Field);
      const std::uint64_t Patterns[] = {Top, Top + 1, ~std::uint64_t{0}, Top | (Top >> 1), Operands.Significand()};
      const TBits B = {SignExponent(Operands.Coin(), Field - Operands.Between(62, 66)),
                       Patterns[Operands.Between(0, 4)]};
      ASSERT_TRUE(AgreesOn(A, B));
    }
    // A product: an odd multiplier M of L bits times a significand S drops the low L or
    // L - 1 bits of S * M. Choosing those bits of S as (2^(D-1) + Delta) / M modulo 2^D,
    // for D the guess of that count, puts the product Delta units of 2^-D from a tie.
    {
      const int Length = Operands.Between(2, 40);
      const std::uint64_t Multiplier = (std::uint64_t{1} << (Length - 1)) | (Operands.Bits() >> (65 - Length)) | 1;
      std::uint64_t Inverse = Multiplier;  // the inverse modulo 2^64, by Newton's iteration
      for (int Step = 0; Step < 5; ++Step) Inverse *= 2 - Multiplier * Inverse;
      const int Dropped = Length - Operands.Between(0, 1);
      const std::uint64_t Mask = (std::uint64_t{1} << Dropped) - 1;
      const std::uint64_t Delta = static_cast<std::uint64_t>(Operands.Between(-2, 2));
      const std::uint64_t Low = (((Mask >> 1) + 1 + Delta) * Inverse) & Mask;
      const TBits A = {SignExponent(Operands.Coin(), Field), (Operands.Bits() & ~Mask) | Low | Top};
      const TBits B = {SignExponent(Operands.Coin(), Bias + Operands.Between(-100, 100)), Multiplier << (64 - Length)};
      ASSERT_TRUE(AgreesOn(A, B));
    }
    // A product of two significands just above a power of two: (2^63 + X)(2^63 + Y) has
    // the tail X * Y / 2^63 of a unit, a tie for X * Y = 2^62.
    {
      const int Shift = Operands.Between(20, 42);
      const std::uint64_t X = (std::uint64_t{1} << Shift) + static_cast<std::uint64_t>(Operands.Between(0, 3));
      const std::uint64_t Y = (std::uint64_t{1} << (62 - Shift)) + static_cast<std::uint64_t>(Operands.Between(-2, 2));
      const TBits A = {SignExponent(Operands.Coin(), Field), Top + X};
      const TBits B = {SignExponent(Operands.Coin(), Bias + Operands.Between(-100, 100)), Top + Y};
      ASSERT_TRUE(AgreesOn(A, B));
    }
    // A quotient by a divisor next to a power of two: A / (2^64 - 1 - J) and
    // A / (2^63 + 1 + J) carry a tail of about (1 + J) * A / 2^64 units, which lies next
    // to a half unit for A near 2^63 or 3 * 2^62 and even or odd J.
    {
      const std::uint64_t J = static_cast<std::uint64_t>(Operands.Between(0, 15));
      const std::uint64_t Divisor = Operands.Coin() ? ~std::uint64_t{0} - J : Top + 1 + J;
      const std::uint64_t K = static_cast<std::uint64_t>(Operands.Between(0, 1 << 16));
      const std::uint64_t Dividends[] = {Top + K, (Top | (Top >> 1)) + K, (Top | (Top >> 1)) - K,
                                         ~std::uint64_t{0} - K};
      const TBits A = {SignExponent(Operands.Coin(), Field), Dividends[Operands.Between(0, 3)]};
      const TBits B = {SignExponent(Operands.Coin(), Bias + Operands.Between(-100, 100)), Divisor};
      ASSERT_TRUE(AgreesOn(A, B));
    }
  }
}

// Results at the bottom of the range, where the rounding moves up the significand, and
// at the top, where it overflows.
TEST_F(SoftExtendedAgainstHardware, SubnormalAndOverflowingResults) {
  TOperands Operands(6);
  for (int I = 0; I < 500000; ++I) {
    const int FieldA = Operands.Between(0, 0x7FFE);
    const int Target = Operands.Coin() ? Operands.Between(-70, 3) : Operands.Between(0x7FFE - 3, 0x7FFE + 3);
    // Products have about the field FieldA + FieldB - Bias, quotients FieldA - FieldB + Bias.
    const TBits A = Operands.Finite(FieldA);
    ASSERT_TRUE(AgreesOn(A, Operands.Finite(Clamp(Target - FieldA + Bias))));
    ASSERT_TRUE(AgreesOn(A, Operands.Finite(Clamp(FieldA - Target + Bias))));
    // Sums of two numbers of the lowest binades, subnormals included.
    ASSERT_TRUE(AgreesOn(Operands.Finite(Operands.Between(0, 70)), Operands.Finite(Operands.Between(0, 70))));
  }
}

// Two NaNs: which one comes back depends on their significands and, when those are
// equal, on their signs; a NaN meeting a number comes back quieted.
TEST_F(SoftExtendedAgainstHardware, NaNOperands) {
  TOperands Operands(12);
  for (int I = 0; I < 100000; ++I) {
    const auto NaN = [&](std::uint64_t Payload) {
      return TBits{SignExponent(Operands.Coin(), 0x7FFF), Top | (Operands.Coin() ? Top >> 1 : 0) | Payload | 1};
    };
    const std::uint64_t Payload = Operands.Bits() >> 2;
    const TBits A = NaN(Payload);
    ASSERT_TRUE(AgreesOn(A, NaN(Operands.Coin() ? Payload : Operands.Bits() >> 2)));
    ASSERT_TRUE(AgreesOn(A, Operands.Any()));
    ASSERT_TRUE(AgreesOn(Operands.Any(), A));
  }
}

// Values around the rounding places of a double: normal, subnormal, overflowing.
TEST_F(SoftExtendedAgainstHardware, ConversionToDouble) {
  TOperands Operands(7);
  for (int I = 0; I < 1000000; ++I) {
    int Field = 0;
    switch (Operands.Between(0, 2)) {
      case 0:
        Field = Bias + Operands.Between(-1022, 1023);
        break;
      case 1:
        Field = Bias + Operands.Between(-1022 - 66, -1020);
        break;
      default:
        Field = Bias + Operands.Between(1021, 1025);
        break;
    }
    ASSERT_TRUE(AgreesOn(Operands.Finite(Field)));
  }
}

// Values around integers and halves, and near the ends of the 32-bit range.
TEST_F(SoftExtendedAgainstHardware, TruncationToInt32) {
  TOperands Operands(8);
  std::mt19937_64 Random(8);
  for (int I = 0; I < 1000000; ++I) {
    const long double Whole = static_cast<std::int32_t>(Random());
    const long double Near = std::ldexp(static_cast<long double>(Operands.Between(-4, 4)), -Operands.Between(1, 64));
    const long double Scaled =
        std::ldexp(static_cast<long double>(static_cast<std::int64_t>(Random())), -Operands.Between(32, 95));
    ASSERT_TRUE(AgreesOn(BitsOf(Whole + Near)));
    ASSERT_TRUE(AgreesOn(BitsOf(Scaled)));
  }
  for (long double Edge : {2147483647.0L, 2147483647.999L, 2147483648.0L, -2147483648.0L, -2147483648.999L,
                           -2147483649.0L, -0.5L, 0.5L, -0.0L}) {
    ASSERT_TRUE(AgreesOn(BitsOf(Edge)));
  }
}

TEST_F(SoftExtendedAgainstHardware, ConversionsFromInt32AndDouble) {
  std::mt19937_64 Random(9);
  TOperands Operands(9);
  for (int I = 0; I < 1000000; ++I) {
    const std::int32_t Integer = static_cast<std::int32_t>(Random() >> Operands.Between(0, 63));
    ASSERT_EQ(BitsOf(TSoftExtended(Integer)), BitsOf(static_cast<long double>(Integer))) << Integer;
    // Every class of double, NaNs with payloads and signalling ones included.
    std::uint64_t Bits = Random();
    switch (Operands.Between(0, 3)) {
      case 0:
        Bits &= ~(std::uint64_t{0x7FF} << 52);  // subnormal or zero
        if (Operands.Coin()) Bits &= 0x800000000000000F;
        break;
      case 1:
        Bits |= std::uint64_t{0x7FF} << 52;                              // NaN
        if (Operands.Coin()) Bits &= ~(std::uint64_t{0xFFFFFFFFFFFFF});  // infinity
        break;
      default:
        break;
    }
    const double Value = DoubleOf(Bits);
    ASSERT_EQ(BitsOf(TSoftExtended(Value)), BitsOf(static_cast<long double>(Value))) << std::hex << Bits;
  }
  for (std::int32_t Edge :
       {0, 1, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    ASSERT_EQ(BitsOf(TSoftExtended(Edge)), BitsOf(static_cast<long double>(Edge))) << Edge;
  }
}

// Significand * 2^Exponent for any significand, normalised or not, across the whole range
// and beyond it at both ends, against the hardware's own scaling.
TEST_F(SoftExtendedAgainstHardware, FromScaled) {
  TOperands Operands(10);
  for (int I = 0; I < 1000000; ++I) {
    const bool Negative = Operands.Coin();
    const std::uint64_t Significand = Operands.Significand() >> Operands.Between(0, 63);
    const int Exponent = Operands.Coin() ? Operands.Between(-16520, 16400) : -16445 - Operands.Between(-70, 66);
    const long double Magnitude = std::ldexp(static_cast<long double>(Significand), Exponent);
    ASSERT_EQ(BitsOf(TSoftExtended::FromScaled(Negative, Significand, Exponent)),
              BitsOf(Negative ? -Magnitude : Magnitude))
        << Significand << " * 2^" << Exponent;
  }
  ASSERT_EQ(BitsOf(TSoftExtended::FromScaled(false, 1, std::numeric_limits<std::int32_t>::max())),
            BitsOf(std::numeric_limits<long double>::infinity()));
  ASSERT_EQ(BitsOf(TSoftExtended::FromScaled(true, ~std::uint64_t{0}, std::numeric_limits<std::int32_t>::min())),
            BitsOf(-0.0L));
}

// Encodings no operation produces: the hardware reads an unnormal or a pseudo-NaN as an
// invalid operand and a pseudo-subnormal as the normal number of its value.
TEST_F(SoftExtendedAgainstHardware, EncodingsTheHardwareDoesNotProduce) {
  TOperands Operands(11);
  for (int I = 0; I < 100000; ++I) {
    const TBits Odd[] = {
        {SignExponent(Operands.Coin(), Operands.Between(1, 0x7FFE)), Operands.Bits() >> 1},  // unnormal
        {SignExponent(Operands.Coin(), 0x7FFF), Operands.Bits() >> 1},                       // pseudo-NaN or -infinity
        {SignExponent(Operands.Coin(), 0), Operands.Bits() | Top},                           // pseudo-subnormal
    };
    const TBits A = Odd[Operands.Between(0, 2)], B = Operands.Any();
    if ((B.SignExponent & 0x7FFF) == 0x7FFF && B.Significand != Top) continue;  // a NaN as well: see FromBits
    const long double HA = Hardware(A), HB = Hardware(B);
    const TSoftExtended SA = Soft(A), SB = Soft(B);
    ASSERT_EQ(BitsOf(HA + HB), BitsOf(SA + SB)) << Hex(A) << " + " << Hex(B);
    ASSERT_EQ(BitsOf(HA * HB), BitsOf(SA * SB)) << Hex(A) << " * " << Hex(B);
    ASSERT_EQ(BitsOf(HB / HA), BitsOf(SB / SA)) << Hex(B) << " / " << Hex(A);
    ASSERT_EQ(HA < HB, SA < SB) << Hex(A) << " < " << Hex(B);
    ASSERT_EQ(HA == HB, SA == SB) << Hex(A) << " == " << Hex(B);
  }
}

TEST_F(SoftExtendedAgainstHardware, NumericLimits) {
  using Soft = std::numeric_limits<TSoftExtended>;
  using Hard = std::numeric_limits<long double>;
  const struct {
    const char* Name;
    TBits Soft, Hard;
  } Values[] = {
      {"min", BitsOf(Soft::min()), BitsOf(Hard::min())},
      {"max", BitsOf(Soft::max()), BitsOf(Hard::max())},
      {"lowest", BitsOf(Soft::lowest()), BitsOf(Hard::lowest())},
      {"epsilon", BitsOf(Soft::epsilon()), BitsOf(Hard::epsilon())},
      {"round_error", BitsOf(Soft::round_error()), BitsOf(Hard::round_error())},
      {"infinity", BitsOf(Soft::infinity()), BitsOf(Hard::infinity())},
      {"quiet_NaN", BitsOf(Soft::quiet_NaN()), BitsOf(Hard::quiet_NaN())},
      {"signaling_NaN", BitsOf(Soft::signaling_NaN()), BitsOf(Hard::signaling_NaN())},
      {"denorm_min", BitsOf(Soft::denorm_min()), BitsOf(Hard::denorm_min())},
  };
  for (const auto& V : Values) EXPECT_EQ(V.Soft, V.Hard) << V.Name << ": " << Hex(V.Soft) << " against " << Hex(V.Hard);
  const struct {
    const char* Name;
    long long Soft, Hard;
  } Properties[] = {
      {"digits", Soft::digits, Hard::digits},
      {"digits10", Soft::digits10, Hard::digits10},
      {"max_digits10", Soft::max_digits10, Hard::max_digits10},
      {"is_signed", Soft::is_signed, Hard::is_signed},
      {"is_integer", Soft::is_integer, Hard::is_integer},
      {"is_exact", Soft::is_exact, Hard::is_exact},
      {"radix", Soft::radix, Hard::radix},
      {"min_exponent", Soft::min_exponent, Hard::min_exponent},
      {"min_exponent10", Soft::min_exponent10, Hard::min_exponent10},
      {"max_exponent", Soft::max_exponent, Hard::max_exponent},
      {"max_exponent10", Soft::max_exponent10, Hard::max_exponent10},
      {"has_infinity", Soft::has_infinity, Hard::has_infinity},
      {"has_quiet_NaN", Soft::has_quiet_NaN, Hard::has_quiet_NaN},
      {"has_signaling_NaN", Soft::has_signaling_NaN, Hard::has_signaling_NaN},
      {"has_denorm", Soft::has_denorm, Hard::has_denorm},
      {"has_denorm_loss", Soft::has_denorm_loss, Hard::has_denorm_loss},
      {"is_iec559", Soft::is_iec559, Hard::is_iec559},
      {"is_bounded", Soft::is_bounded, Hard::is_bounded},
      {"is_modulo", Soft::is_modulo, Hard::is_modulo},
      {"traps", Soft::traps, Hard::traps},
      {"tinyness_before", Soft::tinyness_before, Hard::tinyness_before},
      {"round_style", Soft::round_style, Hard::round_style},
  };
  for (const auto& P : Properties) EXPECT_EQ(P.Soft, P.Hard) << P.Name;
}

// Results known exactly, which hold on any machine: the rounding rules themselves.
TEST(SoftExtended, ExactResults) {
  const auto Pow2 = [](int E) { return TSoftExtended::FromScaled(false, 1, E); };
  const TSoftExtended One = 1, Three = 3;
  const TSoftExtended Tiny = TSoftExtended::FromBits(0x0000, 1);  // the smallest subnormal
  const TSoftExtended Max = std::numeric_limits<TSoftExtended>::max();
  const struct {
    const char* What;
    TSoftExtended Result;
    TBits Expected;
  } Cases[] = {
      {"1/3 rounds up", One / Three, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"-2/3 rounds as 2/3 does", -(TSoftExtended(2) / Three), {0xBFFE, 0xAAAAAAAAAAAAAAAB}},
      {"a tie on an even significand stays", One + Pow2(-64), {0x3FFF, Top}},
      {"a tie on an odd significand goes up", (One + Pow2(-63)) + Pow2(-64), {0x3FFF, Top | 2}},
      {"just above a tie goes up", One + (Pow2(-64) + Pow2(-120)), {0x3FFF, Top | 1}},
      {"cancellation is exact", (One + Pow2(-63)) - One, {0x3FC0, Top}},
      {"x - x is +0", Three - Three, {0x0000, 0}},
      {"-0 + -0 is -0", -TSoftExtended() + -TSoftExtended(), {0x8000, 0}},
      {"a subnormal tie rounds to even zero", Tiny / TSoftExtended(2), {0x0000, 0}},
      {"a subnormal tie rounds to even two", (Tiny * Three) / TSoftExtended(2), {0x0000, 2}},
      {"rounding up reaches the smallest normal",
       TSoftExtended::FromBits(0x0001, ~std::uint64_t{0}) / TSoftExtended(2),
       {0x0001, Top}},
      {"overflow gives infinity", Max * TSoftExtended(2), {0x7FFF, Top}},
      {"half a unit above the largest overflows", Max + Pow2(16383 - 64), {0x7FFF, Top}},
      {"0/0 is the indefinite NaN", TSoftExtended() / TSoftExtended(), {0xFFFF, 0xC000000000000000}},
      {"1/-0 is -infinity", One / -TSoftExtended(), {0xFFFF, Top}},
      {"a double widens exactly", TSoftExtended(0.1), {0x3FFB, 0xCCCCCCCCCCCCD000}},
      {"the smallest subnormal double widens to a normal", TSoftExtended(4.9406564584124654e-324), {0x3BCD, Top}},
  };
  for (const auto& C : Cases) EXPECT_EQ(BitsOf(C.Result), C.Expected) << C.What << ": " << Hex(BitsOf(C.Result));

  EXPECT_EQ(static_cast<double>(One + Pow2(-53)), 1.0) << "a tie to a double stays even";
  EXPECT_EQ(static_cast<double>(One + Pow2(-53) + Pow2(-63)), 1.0 + 0x1p-52) << "above the tie";
  EXPECT_EQ(static_cast<double>(Pow2(-1075)), 0.0) << "half the smallest subnormal double";
  EXPECT_EQ(static_cast<double>(Pow2(-1075) + Pow2(-1100)), 0x1p-1074);
  EXPECT_EQ(static_cast<double>(Pow2(1024)), std::numeric_limits<double>::infinity());
  EXPECT_EQ(static_cast<std::int32_t>(TSoftExtended(-2.99)), -2);
  EXPECT_EQ(static_cast<std::int32_t>(TSoftExtended(2147483647.75)), 2147483647);
  EXPECT_EQ(static_cast<std::int32_t>(TSoftExtended(2147483648.0)), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(static_cast<std::int32_t>(std::numeric_limits<TSoftExtended>::quiet_NaN()),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(TSoftExtended(0.5) < 1);
  EXPECT_TRUE(-TSoftExtended() == TSoftExtended());
  EXPECT_FALSE(std::numeric_limits<TSoftExtended>::quiet_NaN() == std::numeric_limits<TSoftExtended>::quiet_NaN());
  EXPECT_FALSE(isfinite(std::numeric_limits<TSoftExtended>::infinity()));
  EXPECT_TRUE(isfinite(Max));
}
