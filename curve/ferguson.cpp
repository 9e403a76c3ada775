#include "curve/ferguson.h"

#include <vector>

#include "numeric/extended.h"

TPoint2D ControlPoints[4];
TPoint2D CurvePoints[501];

namespace {

// The four basis polynomials at one parameter, every step rounded to extended precision
// on its own, in exactly this order, so the samples are the same bit for bit on every
// build.
struct TBasis {
  TExtended F0, G0, F1, G1;
};

TBasis BasisAt(TExtended T) {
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

double Coordinate(const TBasis& B, const TTerms& C) {
  TExtended S = B.F0 * C.P0;
  S = S + B.G0 * C.D0;
  S = S + B.F1 * C.P2;
  S = S + B.G1 * C.D2;
  return static_cast<double>(S);
}

TPoint2D PointAt(const TBasis& B, const TTerms& X, const TTerms& Y) { return {Coordinate(B, X), Coordinate(B, Y)}; }

TTerms TermsX() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].X, P[1].X, P[2].X, P[3].X);
}

TTerms TermsY() {
  const TPoint2D* P = ControlPoints;
  return TermsOf(P[0].Y, P[1].Y, P[2].Y, P[3].Y);
}

// The parameters the sampling visits depend on nothing but the step, and so do their
// basis values: they are found once, by the loop itself, and every curve reuses them.
// T and the step are 6-byte reals and T is stored back after every sum; with them the
// loop stops after exactly 100 parameters (0.99 is the last, 1 is never reached).
const std::vector<TBasis>& SampledBases() {
  static const std::vector<TBasis> Bases = [] {
    std::vector<TBasis> Made;
    const TReal48 Step = TExtended(1) / TExtended(100);
    TReal48 T = TExtended(0);
    while (TExtended(T) < TExtended(1)) {
      Made.push_back(BasisAt(T));
      T = TExtended(T) + TExtended(Step);
    }
    return Made;
  }();
  return Bases;
}

}  // namespace

TPoint2D FergusonPoint(TReal48 T) { return PointAt(BasisAt(T), TermsX(), TermsY()); }

std::int32_t SampleCurve() {
  const TTerms X = TermsX(), Y = TermsY();
  std::int32_t N = 0;
  for (const TBasis& B : SampledBases()) {
    CurvePoints[N] = PointAt(B, X, Y);
    N = N + 1;
  }
  return N;
}
