#include "curve/ferguson.h"

#include "numeric/extended.h"

TPoint2D ControlPoints[4];
TPoint2D CurvePoints[501];

namespace {

// One coordinate of the curve point: every step rounded to extended precision on its
// own, in exactly this order, so the samples are the same bit for bit on every build.
double FergusonCoordinate(TExtended T, double P0, double P1, double P2, double P3) {
  const TExtended K1 = T * (T * (T * TExtended(2)));
  const TExtended K2 = T * (T * TExtended(3));
  const TExtended K3 = T * (T * T);
  const TExtended K4 = T * (T * TExtended(2));
  const TExtended F0 = (K1 - K2) + TExtended(1);
  TExtended S = F0 * TExtended(P0);
  const TExtended G0 = T + (K3 - K4);
  S = S + G0 * (TExtended(P1) - TExtended(P0));
  const TExtended F1 = K2 - K1;
  S = S + F1 * TExtended(P2);
  const TExtended G1 = K3 - T * T;
  S = S + G1 * (TExtended(P3) - TExtended(P2));
  return static_cast<double>(S);
}

}  // namespace

TPoint2D FergusonPoint(TReal48 T) {
  const TPoint2D& P0 = ControlPoints[0];
  const TPoint2D& P1 = ControlPoints[1];
  const TPoint2D& P2 = ControlPoints[2];
  const TPoint2D& P3 = ControlPoints[3];
  TPoint2D Result;
  Result.X = FergusonCoordinate(TExtended(T), P0.X, P1.X, P2.X, P3.X);
  Result.Y = FergusonCoordinate(TExtended(T), P0.Y, P1.Y, P2.Y, P3.Y);
  return Result;
}

// T and the step are 6-byte reals and T is stored back after every sum; with them the
// loop stops after exactly 100 samples (t = 0.99 is the last, 1 is never reached).
std::int32_t SampleCurve() {
  const TReal48 Step = TExtended(1) / TExtended(100);
  TReal48 T = TExtended(0);
  std::int32_t N = 0;
  while (TExtended(T) < TExtended(1)) {
    CurvePoints[N] = FergusonPoint(T);
    N = N + 1;
    T = TExtended(T) + TExtended(Step);
  }
  return N;
}
