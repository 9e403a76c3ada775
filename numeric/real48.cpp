#include "numeric/real48.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int Bias = 129;
constexpr int FractionBits = 39;

}  // namespace

// Rounds |Value| to 40 significant bits by adding the highest dropped bit (ties away from
// zero); a carry out of the significand raises the exponent. A rounded magnitude below
// 2^-128 is stored as zero, one of 2^127 or more does not exist in this format.
TReal48::TReal48(TExtended Value) {
  using std::isfinite;  // or the software type's own, found next to it
  if (!isfinite(Value)) throw std::overflow_error("not a finite number for a 6-byte real");
  const TExtendedParts Parts = SplitExtended(Value);
  if (Parts.Significand == 0) return;

  std::uint64_t Kept = Parts.Significand >> 24;  // 40 bits, leading 1 at bit 39
  Kept += (Parts.Significand >> 23) & 1;
  std::int32_t Exponent = Parts.Exponent + 24;  // value = Kept * 2^Exponent
  if (Kept >> 40) {
    Kept >>= 1;
    ++Exponent;
  }
  const std::int32_t Biased = Exponent + FractionBits + Bias;
  if (Biased < 1) return;
  if (Biased > 255) throw std::overflow_error("value beyond the range of a 6-byte real");
  Value_ = static_cast<double>(MakeExtended({Parts.Negative, Exponent, Kept}));
}

std::array<std::uint8_t, 6> TReal48::Bytes() const {
  std::array<std::uint8_t, 6> Bytes{};
  const TExtendedParts Parts = SplitExtended(TExtended(Value_));
  if (Parts.Significand == 0) return Bytes;
  const std::uint64_t Fraction = (Parts.Significand >> 24) & ((std::uint64_t{1} << FractionBits) - 1);
  Bytes[0] = static_cast<std::uint8_t>(Parts.Exponent + 24 + FractionBits + Bias);
  for (int i = 1; i < 6; ++i) Bytes[i] = static_cast<std::uint8_t>(Fraction >> (8 * (i - 1)));
  if (Parts.Negative) Bytes[5] |= 0x80;
  return Bytes;
}
