#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "program.h"
#include "surface_pixels.h"

namespace {

constexpr std::uint8_t R = 0, G = 0, B = 200;

class Primitives : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Paints = std::make_unique<TPaints>();
  }

  // A world point that maps to (Column, Row); checked, since everything below relies on it.
  TPoint2D At(int Column, int Row) {
    const TPoint2D P = WorldAtPixel(Column, Row);
    EXPECT_EQ(Draw2D->WorldToPixelX(P.X), Column);
    EXPECT_EQ(Draw2D->WorldToPixelY(P.Y), Row);
    return P;
  }

  TPixelSet Cross(int X, int Y, int Size) {
    TPixelSet Pixels;
    for (int K = -Size; K <= Size; ++K) {
      Pixels.insert({X + K, Y});
      Pixels.insert({X, Y + K});
    }
    return Pixels;
  }

  // What PixelLine itself lights for these lines, drawn and wiped again.
  TPixelSet LinesThrough(const TPixelPoint* Ends, std::initializer_list<std::pair<int, int>> Lines) {
    for (const auto& [From, To] : Lines) Draw2D->PixelLine(Ends[From], Ends[To], R, G, B);
    const TPixelSet Lit = NonWhitePixels();
    Whiten(Lit);
    return Lit;
  }

  void TearDown() override {
    Paints.reset();
    ProgramTest::TearDown();
  }

  std::unique_ptr<TPaints> Paints;
};

}  // namespace

// Size 5 fits exactly for centres 5 to 494 on each axis; the repaint happens either way.
TEST_F(Primitives, MarkIsDrawnWholeOrNotAtAllAndAlwaysRepaints) {
  const int Positions[] = {4, 5, 250, 494, 495};
  int Marks = 0;
  for (int X : Positions)
    for (int Y : Positions) {
      SCOPED_TRACE(::testing::Message() << "centre (" << X << ", " << Y << ")");
      Draw2D->DrawMark(At(X, Y), 5, R, G, B);
      ++Marks;
      EXPECT_EQ(Paints->Count(), Marks);
      EXPECT_TRUE(ScreenShowsSurface());
      const bool Fits = X >= 5 && X <= 494 && Y >= 5 && Y <= 494;
      const TPixelSet Lit = NonWhitePixels();
      EXPECT_EQ(Lit, Fits ? Cross(X, Y, 5) : TPixelSet{});
      Whiten(Lit);
    }
}

TEST_F(Primitives, MarkOfSizeFiveAtTheCentreCoversTwentyOnePixels) {
  Draw2D->DrawMark(At(250, 250), 5, R, G, B);
  const TPixelSet Lit = NonWhitePixels();
  EXPECT_EQ(Lit.size(), 21u);
  EXPECT_EQ(Lit, Cross(250, 250, 5));
  EXPECT_TRUE(Lit.count({245, 250}) && Lit.count({255, 250}) && Lit.count({250, 245}) && Lit.count({250, 255}));
  for (const auto& [X, Y] : Lit) EXPECT_EQ(SurfacePixel(X, Y), (TRgb{0, 0, 200}));
}

TEST_F(Primitives, MarkSizesAtTheLimits) {
  struct Case {
    int X, Y, Size;
    bool Drawn;
  } Cases[] = {
      {250, 250, 0, true},    {0, 0, 0, true},      {499, 499, 0, true},   {249, 249, 249, true},
      {250, 250, 249, true},  {250, 250, 250, false}, {249, 249, 250, false}, {250, 250, 255, false},
      {0, 250, 1, false},     {1, 250, 1, true},
  };
  int Marks = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "Size " << C.Size << " at (" << C.X << ", " << C.Y << ")");
    Draw2D->DrawMark(At(C.X, C.Y), static_cast<std::uint8_t>(C.Size), R, G, B);
    EXPECT_EQ(Paints->Count(), ++Marks);
    const TPixelSet Lit = NonWhitePixels();
    EXPECT_EQ(Lit, C.Drawn ? Cross(C.X, C.Y, C.Size) : TPixelSet{});
    Whiten(Lit);
  }
}

// A mark far outside must not wrap around into the surface either.
TEST_F(Primitives, MarkCentredFarOutsideDrawsNothing) {
  for (const TPoint2D P : {TPoint2D{-100, 100}, TPoint2D{1000, 100}, TPoint2D{50, 5000}, TPoint2D{50, -5000}})
    Draw2D->DrawMark(P, 5, R, G, B);
  EXPECT_TRUE(NonWhitePixels().empty());
  EXPECT_EQ(Paints->Count(), 4);
}

TEST_F(Primitives, SegmentIsThePixelLineOfItsMappedEndsAndDoesNotRepaint) {
  Draw2D->DrawSegment(At(20, 30), At(20, 30), R, G, B);
  EXPECT_EQ(NonWhitePixels(), (TPixelSet{{20, 30}}));
  Whiten(NonWhitePixels());

  // World x = XMax is column 500, a world y 0.7 above YMax is row -1.
  Draw2D->DrawSegment(At(100, 100), TPoint2D{150, 100}, R, G, B);
  Draw2D->DrawSegment(TPoint2D{50, 300.7}, At(100, 100), R, G, B);
  EXPECT_TRUE(NonWhitePixels().empty());

  Draw2D->DrawSegment(At(10, 400), At(300, 20), R, G, B);
  const TPixelSet Lit = NonWhitePixels();
  Whiten(Lit);
  const TPixelPoint Ends[] = {{10, 400}, {300, 20}};
  EXPECT_EQ(Lit, LinesThrough(Ends, {{0, 1}}));
  EXPECT_EQ(Lit.size(), 381u);

  Draw2D->DrawSegment(At(10, 400), At(300, 20), R, G, B);
  ProcessPendingEvents();
  EXPECT_EQ(Paints->Count(), 0);
  EXPECT_FALSE(ScreenShowsSurface());
}

TEST_F(Primitives, PolylineJoinsTheFirstNPoints) {
  // Points round a circle, 12 pixels apart, so each of the first hundred lines has pixels
  // of its own; the entries after them are points too, where a miscount would draw.
  TPoint2D Points[501];
  TPixelPoint Pixels[501];
  for (int K = 0; K < 501; ++K) {
    const double Angle = 0.06 * K;
    Pixels[K] = {250 + static_cast<int>(std::lround(200 * std::cos(Angle))),
                 250 + static_cast<int>(std::lround(200 * std::sin(Angle)))};
    Points[K] = At(Pixels[K].X, Pixels[K].Y);
  }

  Draw2D->DrawPolyline(Points, 1, R, G, B);
  EXPECT_TRUE(NonWhitePixels().empty());

  Draw2D->DrawPolyline(Points, 2, R, G, B);
  TPixelSet Lit = NonWhitePixels();
  Whiten(Lit);
  EXPECT_EQ(Lit, LinesThrough(Pixels, {{0, 1}}));

  Draw2D->DrawPolyline(Points, 100, R, G, B);
  Lit = NonWhitePixels();
  Whiten(Lit);
  TPixelSet NinetyNine;
  for (int K = 1; K < 100; ++K) NinetyNine.merge(LinesThrough(Pixels, {{K - 1, K}}));
  EXPECT_EQ(Lit, NinetyNine);

  // The whole array, and a count beyond it, which joins the array's points and no more.
  TPixelSet All;
  for (int K = 1; K < 501; ++K) All.merge(LinesThrough(Pixels, {{K - 1, K}}));
  for (const std::uint16_t N : {501, 60000}) {
    Draw2D->DrawPolyline(Points, N, R, G, B);
    Lit = NonWhitePixels();
    Whiten(Lit);
    EXPECT_EQ(Lit, All) << N;
  }

  ProcessPendingEvents();
  EXPECT_EQ(Paints->Count(), 0);
}

// One point outside removes the two lines that touch it; the chain goes on after it.
TEST_F(Primitives, PolylineLeavesOutOnlyTheLinesOfAPointOutside) {
  const TPixelPoint Pixels[] = {{20, 20}, {120, 40}, {200, 150}, {0, 0}, {300, 300}, {420, 260}, {480, 480}};
  TPoint2D Points[501];
  for (int K = 0; K < 7; ++K) Points[K] = At(Pixels[K].X, Pixels[K].Y);
  Points[3] = TPoint2D{150, 50};  // column 500
  Points[7] = At(10, 480);        // reached only if N were overrun

  Draw2D->DrawPolyline(Points, 7, R, G, B);
  ProcessPendingEvents();
  EXPECT_EQ(Paints->Count(), 0);
  EXPECT_FALSE(ScreenShowsSurface());
  const TPixelSet Lit = NonWhitePixels();
  Whiten(Lit);
  EXPECT_EQ(Lit, LinesThrough(Pixels, {{0, 1}, {1, 2}, {4, 5}, {5, 6}}));
}
