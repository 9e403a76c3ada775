// Mouse presses on the drawing area, as the backend reports them, set the control points;
// the fourth press of a set draws tangents and curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "curve/ferguson.h"
#include "program.h"
#include "surface_pixels.h"

namespace {

constexpr TRgb CrossBlue{0, 0, 200};
constexpr TRgb TangentRed{200, 0, 0};

struct TPress {
  int X, Y;
};

using TBytes = std::vector<std::uint8_t>;

TBytes SurfaceBytes() {
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  TBytes Bytes;
  for (int Y = 0; Y < 500; ++Y) {
    const std::uint8_t* Row = Bitmap.Bits() + Y * Bitmap.BytesPerLine();
    Bytes.insert(Bytes.end(), Row, Row + 3 * 500);
  }
  return Bytes;
}

void SetSurfaceBytes(const TBytes& Bytes) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (int Y = 0; Y < 500; ++Y) std::memcpy(Bitmap.ScanLine(Y), Bytes.data() + Y * 1500, 1500);
}

TPixelSet Cross(int X, int Y) {
  TPixelSet Pixels;
  for (int K = -5; K <= 5; ++K) {
    Pixels.insert({X + K, Y});
    Pixels.insert({X, Y + K});
  }
  return Pixels;
}

class PointEntry : public ProgramTest {
protected:
  void Clear() { Click(Control_Panel->Button1); }

  void PressAll(std::initializer_list<TPress> Presses) {
    for (const TPress& P : Presses) PressOnDrawingArea(P.X, P.Y);
  }

  static TPoint2D WorldOf(TPress P) { return {Draw2D->PixelToWorldX(P.X), Draw2D->PixelToWorldY(P.Y)}; }
  static TPixelPoint PixelOfWorld(TPoint2D P) { return {Draw2D->WorldToPixelX(P.X), Draw2D->WorldToPixelY(P.Y)}; }

  // What PixelLine alone lights between these pixels, on a white surface.
  TPixelSet LineAlone(TPixelPoint A, TPixelPoint B) {
    const TBytes Saved = SurfaceBytes();
    SetSurfaceBytes(TBytes(500 * 1500, 255));
    Draw2D->PixelLine(A, B, 1, 2, 3);
    const TPixelSet Lit = NonWhitePixels();
    SetSurfaceBytes(Saved);
    return Lit;
  }

  static bool Inside(TPixelPoint P) { return P.X >= 0 && P.X < 500 && P.Y >= 0 && P.Y < 500; }

  // The lines between consecutive samples 0..99 whose two ends lie inside the picture.
  TPixelSet CurveLinesInside() {
    TPixelSet Lit;
    for (int K = 1; K < 100; ++K) {
      const TPixelPoint A = PixelOfWorld(CurvePoints[K - 1]), B = PixelOfWorld(CurvePoints[K]);
      if (Inside(A) && Inside(B)) Lit.merge(LineAlone(A, B));
    }
    return Lit;
  }

  // What a set of four presses must leave on top of Below, built from what each item lights
  // alone, laid on in the order a user sees them appear: each cross that fits at its press,
  // then the two tangents over the crosses, then the curve over both. The curve's samples
  // are those of the set's points; ControlPoints are put back.
  struct TSet {
    TPress P[4];
    TRgb Curve;
  };
  TPicture Drawn(TPicture Below, const TSet& Set) {
    auto Paint = [&Below](const TPixelSet& Pixels, TRgb Colour) {
      for (const auto& [X, Y] : Pixels) Below.At(X, Y) = Colour;
    };
    TPoint2D Saved[4];
    std::copy(ControlPoints, ControlPoints + 4, Saved);
    TPixelPoint At[4];
    for (int K = 0; K < 4; ++K) {
      ControlPoints[K] = WorldOf(Set.P[K]);
      At[K] = PixelOfWorld(ControlPoints[K]);
      if (At[K].X >= 5 && At[K].X < 495 && At[K].Y >= 5 && At[K].Y < 495) Paint(Cross(At[K].X, At[K].Y), CrossBlue);
    }
    Paint(LineAlone(At[0], At[1]), TangentRed);
    Paint(LineAlone(At[2], At[3]), TangentRed);
    SampleCurve();
    Paint(CurveLinesInside(), Set.Curve);
    std::copy(Saved, Saved + 4, ControlPoints);
    return Below;
  }
  TPicture Drawn(const TSet& Set) { return Drawn(TPicture(500, 500), Set); }
};

}  // namespace

// Each press becomes P0 after "Clear": its world point exactly, and its cross or none.
TEST_F(PointEntry, PressGivesControlPointAndCrossCentre) {
  struct TCase {
    TPress At;
    TPoint2D World;
    bool HasCross;
    int CentreX, CentreY;
  };
  const TCase Cases[] = {
      {{0, 0}, {-5, 300}, false, 0, 0},
      {{5, 5}, {-3.4500000000003381, 296.90000000000066}, true, 5, 5},
      {{10, 10}, {-1.9000000000006767, 293.80000000000138}, true, 9, 9},
      {{200, 200}, {56.999999999986464, 176.00000000002706}, true, 199, 200},
      {{250, 250}, {72.499999999983089, 145.00000000003382}, true, 250, 250},
      {{494, 494}, {148.13999999996656, -6.2799999999331453}, true, 493, 493},
      {{4, 200}, {-3.7600000000002707, 176.00000000002706}, false, 0, 0},
      {{495, 100}, {148.44999999996651, 238.00000000001353}, false, 0, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "press (" << C.At.X << ", " << C.At.Y << ")");
    Clear();
    const std::uint64_t RepaintsBefore = Draw2D->Image1->Repaints();
    PressOnDrawingArea(C.At.X, C.At.Y);
    EXPECT_EQ(PointIndex, 0);
    EXPECT_EQ(ControlPoints[0].X, C.World.X);
    EXPECT_EQ(ControlPoints[0].Y, C.World.Y);
    EXPECT_EQ(NonWhitePixels(), C.HasCross ? Cross(C.CentreX, C.CentreY) : TPixelSet{});
    if (C.HasCross) {
      EXPECT_EQ(SurfacePixel(C.CentreX, C.CentreY), CrossBlue);
    }
    EXPECT_EQ(Draw2D->Image1->Repaints(), RepaintsBefore + 1) << "the cross repaints whether drawn or not";
    EXPECT_TRUE(ScreenShowsSurface());
  }
}

// A set whose curve runs over its start tangent and the crosses at P0 and P1, in a colour
// chosen after the first press. Every pixel shows the last item drawn on it.
TEST_F(PointEntry, FourthPressDrawsLayeredCrossesTangentsAndCurve) {
  const TPress P[4] = {{100, 300}, {250, 100}, {400, 300}, {300, 450}};
  constexpr TRgb Green{0, 160, 0};
  TPaints Paints;

  PressOnDrawingArea(P[0].X, P[0].Y);
  AnswerChooser(Green, true);
  ASSERT_EQ(Draw2D->CurveG, Green.G);
  for (int K = 1; K < 3; ++K) PressOnDrawingArea(P[K].X, P[K].Y);
  EXPECT_TRUE(ScreenShowsSurface());
  EXPECT_EQ(PointIndex, 2);

  const int PaintsBefore = Paints.Count();
  const std::uint64_t RepaintsBefore = Draw2D->Image1->Repaints();
  PressOnDrawingArea(P[3].X, P[3].Y);
  EXPECT_EQ(Draw2D->Image1->Repaints(), RepaintsBefore + 2) << "the fourth cross's, then one after the curve";
  EXPECT_EQ(Paints.Count(), PaintsBefore + 2);
  EXPECT_TRUE(ScreenShowsSurface());
  EXPECT_EQ(PointIndex, -1);
  for (int K = 0; K < 4; ++K) {
    EXPECT_EQ(ControlPoints[K].X, WorldOf(P[K]).X) << K;
    EXPECT_EQ(ControlPoints[K].Y, WorldOf(P[K]).Y) << K;
  }

  // Each item on its own, then stacked in drawing order.
  TPixelSet Crosses;
  for (int K = 0; K < 4; ++K) {
    const TPixelPoint C = PixelOfWorld(ControlPoints[K]);
    Crosses.merge(Cross(C.X, C.Y));
  }
  TPixelSet Tangents = LineAlone(PixelOfWorld(ControlPoints[0]), PixelOfWorld(ControlPoints[1]));
  Tangents.merge(LineAlone(PixelOfWorld(ControlPoints[2]), PixelOfWorld(ControlPoints[3])));
  const TPixelSet Curve = CurveLinesInside();

  auto Shared = [](const TPixelSet& A, const TPixelSet& B) {
    return std::count_if(A.begin(), A.end(), [&](const auto& Pixel) { return B.count(Pixel) != 0; });
  };
  ASSERT_GT(Shared(Curve, Tangents), 0);
  ASSERT_GT(Shared(Curve, Crosses), 0);
  ASSERT_GT(Shared(Tangents, Crosses), 0);

  EXPECT_TRUE(SamePicture(SurfacePicture(), Drawn({{P[0], P[1], P[2], P[3]}, Green})));

  // The curve starts on P0 and stops at the sample before t = 1, short of P2: its last
  // line ends a hundredth of P3 - P2 before P2, whose pixel keeps the tangent's red.
  const TPixelPoint P0 = PixelOfWorld(ControlPoints[0]), P2 = PixelOfWorld(ControlPoints[2]);
  EXPECT_EQ(SurfacePixel(P0.X, P0.Y), Green);
  EXPECT_EQ(SurfacePixel(P2.X, P2.Y), TangentRed);
}

// Tangents of this set swing the curve out past the right edge and back.
TEST_F(PointEntry, CurveLeavingThePictureShowsAGap) {
  const TPress P[4] = {{10, 150}, {490, 150}, {485, 350}, {5, 350}};
  PressAll({P[0], P[1], P[2], P[3]});
  EXPECT_TRUE(ScreenShowsSurface());

  int Outside = 0;
  for (int K = 0; K < 100; ++K) {
    const TPixelPoint S = PixelOfWorld(CurvePoints[K]);
    if (!Inside(S)) ++Outside;
    ASSERT_NE(S.X, 499) << "sample " << K << " lies on the edge column itself";
  }
  ASSERT_GT(Outside, 0);

  // Every line that crosses the right edge has an end outside and is left out whole; a
  // clipped line would light the edge column. Nothing else is drawn there.
  EXPECT_EQ(NonWhitePixels(499, 0, 499, 499), TPixelSet{});
  const TPixelSet Curve = CurveLinesInside();
  ASSERT_FALSE(Curve.empty());
  for (const auto& [X, Y] : Curve) ASSERT_EQ(SurfacePixel(X, Y), CrossBlue) << "(" << X << ", " << Y << ")";
  EXPECT_TRUE(SamePicture(SurfacePicture(), Drawn({{P[0], P[1], P[2], P[3]}, CrossBlue})));
}

// The fifth press is P0 of a new set drawn over the old picture; the old entries of
// ControlPoints give way one by one.
TEST_F(PointEntry, FifthPressStartsANewSetOverTheOldPicture) {
  const TPress A[4] = {{60, 60}, {200, 40}, {200, 200}, {300, 120}};
  const TPress B[4] = {{100, 400}, {450, 300}, {400, 450}, {150, 250}};
  PressAll({A[0], A[1], A[2], A[3]});
  const TPicture AfterA = SurfacePicture();

  for (int K = 0; K < 4; ++K) {
    SCOPED_TRACE(::testing::Message() << "press " << K << " of the second set");
    PressOnDrawingArea(B[K].X, B[K].Y);
    EXPECT_EQ(PointIndex, K == 3 ? -1 : K);
    for (int J = 0; J < 4; ++J) {
      const TPoint2D Expected = WorldOf(J <= K ? B[J] : A[J]);
      EXPECT_EQ(ControlPoints[J].X, Expected.X) << J;
      EXPECT_EQ(ControlPoints[J].Y, Expected.Y) << J;
    }
    EXPECT_TRUE(ScreenShowsSurface());
  }
  const TPicture AfterB = SurfacePicture();
  const TSet SetB{{B[0], B[1], B[2], B[3]}, CrossBlue};
  EXPECT_TRUE(SamePicture(AfterA, Drawn({{A[0], A[1], A[2], A[3]}, CrossBlue})));
  EXPECT_TRUE(SamePicture(AfterB, Drawn(AfterA, SetB)));
  // The old curve is still there where the new set did not draw.
  const TPicture BAlone = Drawn(SetB);
  int OldKept = 0;
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X)
      if (AfterA.At(X, Y) != White && BAlone.At(X, Y) == White) {
        ++OldKept;
        EXPECT_EQ(AfterB.At(X, Y), AfterA.At(X, Y));
      }
  EXPECT_GT(OldKept, 0);
}

// "Clear" after two presses wipes them; the next press is P0. A second "Clear" changes
// nothing more.
TEST_F(PointEntry, ClearDiscardsAnUnfinishedSet) {
  const TPress Old[2] = {{50, 50}, {100, 80}};
  const TPress New[4] = {{300, 300}, {350, 200}, {450, 350}, {400, 450}};
  std::vector<TPicture> Results;
  for (int Clears : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << Clears << " x Clear");
    PressAll({Old[0], Old[1]});
    EXPECT_EQ(PointIndex, 1);
    for (int K = 0; K < Clears; ++K) {
      Clear();
      EXPECT_EQ(PointIndex, -1);
      EXPECT_EQ(NonWhitePixels(), TPixelSet{});
      EXPECT_TRUE(ScreenShowsSurface());
    }
    PressOnDrawingArea(New[0].X, New[0].Y);
    EXPECT_EQ(PointIndex, 0);
    const TPixelPoint C = PixelOfWorld(WorldOf(New[0]));
    EXPECT_EQ(NonWhitePixels(), Cross(C.X, C.Y));
    PressAll({New[1], New[2], New[3]});
    EXPECT_EQ(PointIndex, -1);
    EXPECT_EQ(ControlPoints[1].X, WorldOf(New[1]).X);
    EXPECT_TRUE(ScreenShowsSurface());
    Results.push_back(SurfacePicture());
    EXPECT_TRUE(SamePicture(Results.back(), Drawn({{New[0], New[1], New[2], New[3]}, CrossBlue})));
    Clear();
  }
  EXPECT_TRUE(SamePicture(Results[1], Results[0]));
}

// Any button, with or without keys held, is one press; a double click is two.
TEST_F(PointEntry, EveryKindOfPressCounts) {
  struct TKind {
    const char* Name;
    TMouseButton Button;
    TShiftState Shift;
  };
  const TKind Kinds[] = {
      {"right", TMouseButton::mbRight, ssRight},
      {"middle", TMouseButton::mbMiddle, ssMiddle},
      {"left with Shift", TMouseButton::mbLeft, ssLeft | ssShift},
      {"left with Ctrl", TMouseButton::mbLeft, ssLeft | ssCtrl},
      {"left with Alt", TMouseButton::mbLeft, ssLeft | ssAlt},
  };
  const TPress P[4] = {{80, 300}, {200, 150}, {350, 300}, {450, 400}};
  const TPicture Expected = Drawn({{P[0], P[1], P[2], P[3]}, CrossBlue});
  for (const TKind& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name);
    Clear();
    for (int K = 0; K < 4; ++K) {
      PressOnDrawingArea(P[K].X, P[K].Y, Kind.Button, Kind.Shift);
      EXPECT_EQ(PointIndex, K == 3 ? -1 : K);
      EXPECT_EQ(ControlPoints[K].X, WorldOf(P[K]).X);
      EXPECT_EQ(ControlPoints[K].Y, WorldOf(P[K]).Y);
    }
    EXPECT_TRUE(SamePicture(SurfacePicture(), Expected));
    EXPECT_TRUE(ScreenShowsSurface());
  }

  // Two double clicks, each reported as a press and a press marked double: P0 = P1 and
  // P2 = P3, a curve with zero tangents.
  Clear();
  const TPress D[2] = {{120, 120}, {380, 380}};
  for (int K = 0; K < 2; ++K) {
    PressOnDrawingArea(D[K].X, D[K].Y, TMouseButton::mbLeft, ssLeft);
    PressOnDrawingArea(D[K].X, D[K].Y, TMouseButton::mbLeft, ssLeft | ssDouble);
    EXPECT_EQ(PointIndex, K == 0 ? 1 : -1);
    EXPECT_TRUE(ScreenShowsSurface());
  }
  for (int J = 0; J < 4; ++J) {
    EXPECT_EQ(ControlPoints[J].X, WorldOf(D[J / 2]).X) << J;
    EXPECT_EQ(ControlPoints[J].Y, WorldOf(D[J / 2]).Y) << J;
  }
  EXPECT_TRUE(SamePicture(SurfacePicture(), Drawn({{D[0], D[0], D[1], D[1]}, CrossBlue})));
}
