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
  TExtended P0, D0, P2, D2;
};

TTerms TermsOf(double P0, double P1, double P2, double P3) {
  return {TExtended(P0), TExtended(P1) - TExtended(P0), TExtended(P2), TExtended(P3) - TExtended(P2)};
}

TTerms TermsX() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].X, P[1].X, P[2].X, P[3].X);
}

TTerms TermsY() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].Y, P[1].Y, P[2].Y, P[3].Y);
}

template <typename TValue>
double Coordinate(const TBasisOf<TValue>& B, const TTerms& C) {
  TExtended S = Load(B.F0) * C.P0;
  S = S + Load(B.G0) * C.D0;
  S = S + Load(B.F1) * C.P2;
  S = S + Load(B.G1) * C.D2;
  return static_cast<double>(S);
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

TPoint2D FergusonPoint(TReal48 T) {
  const TBasisOf<TExtended> B = BasisAt(T);
  return {Coordinate(B, TermsX()), Coordinate(B, TermsY())};
}

// One coordinate at a time, so that its four terms stay in registers.
std::int32_t SampleCurve() {
  const std::vector<TBasisOf<TStored>>& Bases = SampledBases();
  const auto N = static_cast<std::int32_t>(Bases.size());
  const TTerms X = TermsX();
  for (std::int32_t K = 0; K < N; ++K) CurvePoints[K].X = Coordinate(Bases[K], X);
  const TTerms Y = TermsY();
  for (std::int32_t K = 0; K < N; ++K) CurvePoints[K].Y = Coordinate(Bases[K], Y);
  return N;
}
