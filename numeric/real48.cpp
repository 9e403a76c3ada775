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

  const std::uint64_t Fraction = Kept & ((std::uint64_t{1} << FractionBits) - 1);
  Bytes_[0] = static_cast<std::uint8_t>(Biased);
  for (int i = 1; i < 6; ++i) Bytes_[i] = static_cast<std::uint8_t>(Fraction >> (8 * (i - 1)));
  if (Parts.Negative) Bytes_[5] |= 0x80;
}

TReal48::operator TExtended() const {
  if (Bytes_[0] == 0) return 0;
  std::uint64_t Fraction = 0;
  for (int i = 5; i >= 1; --i) Fraction = (Fraction << 8) | Bytes_[i];
  TExtendedParts Parts;
  Parts.Negative = (Fraction >> FractionBits) & 1;
  Parts.Significand = (std::uint64_t{1} << FractionBits) | (Fraction & ((std::uint64_t{1} << FractionBits) - 1));
  Parts.Exponent = Bytes_[0] - Bias - FractionBits;
  return MakeExtended(Parts);
}
