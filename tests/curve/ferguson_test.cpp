#include "curve/ferguson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "program.h"

namespace {

std::string Shortest(double Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.17g", Value);
  return Text;
}

void SetControlPoints(TPoint2D P0, TPoint2D P1, TPoint2D P2, TPoint2D P3) {
  ControlPoints[0] = P0;
  ControlPoints[1] = P1;
  ControlPoints[2] = P2;
  ControlPoints[3] = P3;
}

}  // namespace

TEST(FergusonSampling, WorkedSamplesBitForBit) {
  SetControlPoints({0, 0}, {100, 0}, {100, 100}, {100, 200});
  ASSERT_EQ(SampleCurve(), 100);
  EXPECT_EQ(CurvePoints[0], (TPoint2D{0, 0}));
  EXPECT_EQ(CurvePoints[1].X, 1.0099000000005216);
  EXPECT_EQ(CurvePoints[1].Y, 0.019900000000020311);
  EXPECT_EQ(CurvePoints[50].X, 62.500000000682121);
  EXPECT_EQ(CurvePoints[50].Y, 37.500000000682121);
  EXPECT_EQ(CurvePoints[99].X, 99.980100000064127);
  EXPECT_EQ(CurvePoints[99].Y, 98.990100001647079);
}

// The worked points are whole numbers, where few roundings show. These are the world
// points of presses at (7, 448), (124, 60), (396, 257) and (359, 160), and samples of
// them that move in the last bit if the difference of two coordinates is taken in
// doubles (5, 16), F0 is summed in another order (16), or G0 or K2 is (73).
TEST(FergusonSampling, SamplesOfPressedPointsAreFixedToTheLastBit) {
  SetControlPoints({-2.8300000000004735, 22.240000000060629}, {33.439999999991606, 262.80000000000814},
                   {117.7599999999732, 140.66000000003478}, {106.28999999997571, 200.80000000002164});
  ASSERT_EQ(SampleCurve(), 100);
  EXPECT_EQ(CurvePoints[5], (TPoint2D{-0.29179750000029192, 33.810982500060632}));
  EXPECT_EQ(CurvePoints[16], (TPoint2D{9.7848275200062567, 56.229570560068431}));
  EXPECT_EQ(CurvePoints[73], (TPoint2D{99.714631541332551, 123.57202562078338}));
}

// With P0.X = 0, P2.X = 1 and both tangents 1 in x the curve's X is t itself, which
// shows the parameters the loop walked.
TEST(FergusonSampling, ParameterIsSummedAndStoredAsASixByteRealEachStep) {
  SetControlPoints({0, 0}, {1, 0}, {1, 0}, {2, 0});
  ASSERT_EQ(SampleCurve(), 100);
  const TReal48 Step = TExtended(1) / TExtended(100);
  EXPECT_EQ(Shortest(static_cast<double>(TExtended(Step))), "0.010000000000005116");
  EXPECT_EQ(CurvePoints[0].X, 0.0);
  for (int K = 1; K < 100; ++K) {
    const TReal48 Next = TExtended(CurvePoints[K - 1].X) + TExtended(Step);
    ASSERT_EQ(CurvePoints[K].X, static_cast<double>(TExtended(Next))) << "t" << K;
    EXPECT_LT(std::fabs(CurvePoints[K].X - K / 100.0), 1.7e-11) << "t" << K;
  }
  EXPECT_EQ(Shortest(CurvePoints[1].X), "0.010000000000005116");
  EXPECT_EQ(Shortest(CurvePoints[50].X), "0.50000000000545697");
  EXPECT_EQ(Shortest(CurvePoints[99].X), "0.99000000001615263");
  const TReal48 Final = TExtended(CurvePoints[99].X) + TExtended(Step);
  EXPECT_EQ(Shortest(static_cast<double>(TExtended(Final))), "1.0000000000163709");
}

// Every sample is the curve's point at the parameter the loop has reached, to the last
// bit, for points anywhere near the picture.
TEST(FergusonSampling, SamplesAreTheCurvePointsAtTheWalkedParameters) {
  std::mt19937_64 Random(20261216);
  std::uniform_real_distribution<double> Coordinate(-200, 400);
  const auto Point = [&] { return TPoint2D{Coordinate(Random), Coordinate(Random)}; };
  const TReal48 Step = TExtended(1) / TExtended(100);
  for (int Curve = 0; Curve < 200; ++Curve) {
    SetControlPoints(Point(), Point(), Point(), Point());
    ASSERT_EQ(SampleCurve(), 100);
    TReal48 T = TExtended(0);
    for (int K = 0; K < 100; ++K) {
      ASSERT_EQ(CurvePoints[K], FergusonPoint(T)) << "curve " << Curve << ", sample " << K;
      T = TExtended(T) + TExtended(Step);
    }
  }
}

TEST(FergusonSampling, FirstSampleIsTheStartPointAndOnlyHundredEntriesAreWritten) {
  SetControlPoints({12.25, -7.5}, {-40.125, 310.75}, {140.5, 299.0625}, {3.3, -9.9});
  ASSERT_EQ(SampleCurve(), 100);
  EXPECT_EQ(CurvePoints[0], ControlPoints[0]);
  const TPoint2D Sample50 = CurvePoints[50];

  // A second curve overwrites the first hundred entries; the rest stays zero throughout.
  SetControlPoints({1, 2}, {3, 4}, {5, 6}, {7, 8});
  ASSERT_EQ(SampleCurve(), 100);
  EXPECT_EQ(CurvePoints[0], (TPoint2D{1, 2}));
  EXPECT_NE(CurvePoints[50], Sample50);
  EXPECT_NE(CurvePoints[99], (TPoint2D{}));
  for (int K = 100; K <= 500; ++K) ASSERT_EQ(CurvePoints[K], (TPoint2D{})) << "entry " << K;
}

// A sample is F0·P0 + F1·P2 with F0 + F1 = 1 and vanishing tangent terms.
TEST(FergusonSampling, ZeroTangentsKeepSamplesOnTheSegmentBunchedAtTheEnds) {
  const TPoint2D P0{-3.25, 250.5}, P2{140.75, -5.125};
  SetControlPoints(P0, P0, P2, P2);
  ASSERT_EQ(SampleCurve(), 100);
  double Previous = -1;
  for (int K = 0; K < 100; ++K) {
    const TPoint2D S = CurvePoints[K];
    const double U = (S.X - P0.X) / (P2.X - P0.X);
    const double V = (S.Y - P0.Y) / (P2.Y - P0.Y);
    EXPECT_NEAR(U, V, 1e-14) << "sample " << K << " is off the segment";
    const double T = K / 100.0;
    EXPECT_NEAR(U, 3 * T * T - 2 * T * T * T, 1e-10) << "sample " << K;
    EXPECT_GE(U, Previous);
    Previous = U;
  }
  // Spacing 6t(1 - t): close together at both ends, widest in the middle.
  EXPECT_LT(CurvePoints[1].X - CurvePoints[0].X, (CurvePoints[51].X - CurvePoints[50].X) / 10);
  EXPECT_LT(CurvePoints[99].X - CurvePoints[98].X, (CurvePoints[51].X - CurvePoints[50].X) / 10);
}

class FergusonFromPresses : public ProgramTest {};

// Four presses on one pixel: every sample is that world point exactly.
TEST_F(FergusonFromPresses, CoincidentPointsGiveOneRepeatedSample) {
  const int Presses[][2] = {{0, 0}, {250, 250}, {499, 499}, {17, 388}, {333, 1}};
  for (const auto& [Column, Row] : Presses) {
    const TPoint2D P{Draw2D->PixelToWorldX(Column), Draw2D->PixelToWorldY(Row)};
    SetControlPoints(P, P, P, P);
    ASSERT_EQ(SampleCurve(), 100);
    for (int K = 0; K < 100; ++K)
      ASSERT_EQ(CurvePoints[K], P) << "sample " << K << " for the press at (" << Column << ", " << Row << ")";
  }
}
