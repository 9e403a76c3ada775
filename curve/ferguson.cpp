#include "curve/ferguson.h"

#include <type_traits>
#include <vector>

#include "numeric/extended.h"

TPoint2D ControlPoints[4];
TPoint2D CurvePoints[501];

namespace {

// The processor loads the 10-byte format slowly, and the sampling reads 800 basis values
// per curve. As the sum of two doubles, the top 53 bits of its significand and the rest, a
// value loads fast and is exactly the same number. The software type is kept as it is.
struct TDoublePair {
  double High, Low;
};

using TStored = std::conditional_t<std::is_same_v<TExtended, long double>, TDoublePair, TExtended>;

// Exactly Value, in the form read fastest.
template <typename TForm>
TForm Store(TExtended Value) {
  if constexpr (std::is_same_v<TForm, TDoublePair>) {
    const double High = static_cast<double>(Value);
    return {High, static_cast<double>(Value - TExtended(High))};
  } else {
    return Value;
  }
}

[[maybe_unused]] TExtended Load(TExtended Value) { return Value; }
[[maybe_unused]] TExtended Load(TDoublePair Pair) { return TExtended(Pair.High) + TExtended(Pair.Low); }

// The four basis polynomials at one parameter.
template <typename TValue>
struct TBasisOf {
  TValue F0, G0, F1, G1;
};

// Every step rounded to extended precision on its own, in exactly this order, so the
// samples are the same bit for bit on every build.
TBasisOf<TExtended> BasisAt(TExtended T) {
  const TExtended K1 = T * (T * (T * TExtended(2)));
  const TExtended K2 = T * (T * TExtended(3));
  const TExtended K3 = T * (T * T);
  const TExtended K4 = T * (T * TExtended(2));
  return {(K1 - K2) + TExtended(1), T + (K3 - K4), K2 - K1, K3 - T * T};
}

// One coordinate's terms: the two end values and the two tangent components, each
// difference taken in extended precision.
struct TTerms {
  double P0;
  TExtended D0;
  double P2;
  TExtended D2;
};

TTerms TermsOf(double P0, double P1, double P2, double P3) {
  return {P0, TExtended(P1) - TExtended(P0), P2, TExtended(P3) - TExtended(P2)};
}

TTerms TermsX() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].X, P[1].X, P[2].X, P[3].X);
}

TTerms TermsY() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].Y, P[1].Y, P[2].Y, P[3].Y);
}

// Each coordinate is F0 * P0 + G0 * D0 + F1 * P2 + G1 * D2, summed in that order. The two
// are computed side by side, so that each basis value is loaded once for both.
template <typename TValue>
TPoint2D PointOf(const TBasisOf<TValue>& B, const TTerms& X, const TTerms& Y) {
  const TExtended F0 = Load(B.F0);
  TExtended SX = F0 * TExtended(X.P0);
  TExtended SY = F0 * TExtended(Y.P0);
  const TExtended G0 = Load(B.G0);
  SX = SX + G0 * X.D0;
  SY = SY + G0 * Y.D0;
  const TExtended F1 = Load(B.F1);
  SX = SX + F1 * TExtended(X.P2);
  SY = SY + F1 * TExtended(Y.P2);
  const TExtended G1 = Load(B.G1);
  SX = SX + G1 * X.D2;
  SY = SY + G1 * Y.D2;
  return {static_cast<double>(SX), static_cast<double>(SY)};
}

// The parameters the sampling visits depend on nothing but the step, and so do their
// basis values: they are found once, by the loop itself, and every curve reuses them.
// T and the step are 6-byte reals and T is stored back after every sum; with them the
// loop stops after exactly 100 parameters (0.99 is the last, 1 is never reached).
const std::vector<TBasisOf<TStored>>& SampledBases() {
  static const std::vector<TBasisOf<TStored>> Bases = [] {
    std::vector<TBasisOf<TStored>> Made;
    const TReal48 Step = TExtended(1) / TExtended(100);
    TReal48 T = TExtended(0);
    while (TExtended(T) < TExtended(1)) {
      const TBasisOf<TExtended> B = BasisAt(T);
      Made.push_back({Store<TStored>(B.F0), Store<TStored>(B.G0), Store<TStored>(B.F1), Store<TStored>(B.G1)});
      T = TExtended(T) + TExtended(Step);
    }
    return Made;
  }();
  return Bases;
}

}  // namespace

TPoint2D FergusonPoint(TReal48 T) { return PointOf(BasisAt(T), TermsX(), TermsY()); }

std::int32_t SampleCurve() {
  const std::vector<TBasisOf<TStored>>& Bases = SampledBases();
  const auto N = static_cast<std::int32_t>(Bases.size());
  const TTerms X = TermsX(), Y = TermsY();
  for (std::int32_t K = 0; K < N; ++K) CurvePoints[K] = PointOf(Bases[K], X, Y);
  return N;
}
