// What the drawing area says of itself after each press and after "Clear": the point, its
// place in world coordinates to one decimal, and after the fourth the curve.

#include <gtest/gtest.h>

#include <string>

#include "curve/spoken_text.h"
#include "program.h"

namespace {

// 0.25 and -0.25 are exact in binary, so they are true halves. -0.04 must lose its sign when it
// rounds to zero, and 9.96 carries into a new digit.
TEST(SpokenText, OneDecimalRoundsHalvesAwayFromZeroWithAPoint) {
  const struct {
    double Value;
    const char* Text;
  } Cases[] = {{57.0, "57.0"},   {0.04, "0.0"},    {-0.04, "0.0"},   {-0.06, "-0.1"},
               {0.25, "0.3"},    {-0.25, "-0.3"},  {149.69, "149.7"}, {-9.38, "-9.4"},
               {9.96, "10.0"},   {-9.96, "-10.0"}, {1234.5678, "1234.6"}, {0.0, "0.0"}};
  for (const auto& C : Cases) EXPECT_EQ(OneDecimal(C.Value), C.Text) << C.Value;
}

// The index counts from 0 and the text from 1. The last case takes both roundings of small
// negatives: -4.96 gives -5.0, while -0.01 gives 0.0 without a sign.
TEST(SpokenText, NamesEachOfTheFourPoints) {
  const struct {
    int Index;
    TPoint2D P;
    const char* Text;
  } Cases[] = {{0, {12.44, 80.56}, "Point 1 of 4, start point: x 12.4, y 80.6"},
               {1, {57, 176}, "Point 2 of 4, tip of the start tangent: x 57.0, y 176.0"},
               {2, {120, 35.2}, "Point 3 of 4, end point: x 120.0, y 35.2"},
               {3, {-4.96, -0.01}, "Point 4 of 4, tip of the end tangent: x -5.0, y 0.0"}};
  for (const auto& C : Cases) EXPECT_EQ(PointText(C.Index, C.P), C.Text);
}

TEST(SpokenText, TheCurveGoesFromTheStartToTheEndPointInItsColour) {
  EXPECT_EQ(CurveText({12.44, 80.6}, {120, 35.25}, 255, 0, 0),
            "Curve drawn from x 12.4, y 80.6 to x 120.0, y 35.3, in red 255, green 0, blue 0");
  // Three different colour values of one, two and three digits would show up swapped components or
  // padding.
  EXPECT_EQ(CurveText({0, 0}, {1, 2}, 1, 22, 233), "Curve drawn from x 0.0, y 0.0 to x 1.0, y 2.0, in red 1, green 22, blue 233");
}

using SpokenDrawing = ProgramTest;

// World x is -5 + 0.31 column and world y 300 - 0.62 row in the default window.
TEST_F(SpokenDrawing, EachPressAndClearChangeTheAreasDescription) {
  // The steps run on one window and build on each other: a fourth press or a Clear makes the next
  // press point 1 again. Column 16, row 3 is x -5 + 4.96 = -0.04, spoken as 0.0, and y 300 - 1.86
  // = 298.14, spoken as 298.1.
  enum TKind { Press, Clear, Red };
  const struct {
    TKind Kind;
    int X, Y;
    const char* Text;
  } Steps[] = {
      {Press, 0, 0, "Point 1 of 4, start point: x -5.0, y 300.0"},
      {Press, 200, 200, "Point 2 of 4, tip of the start tangent: x 57.0, y 176.0"},
      {Press, 499, 499, "Point 3 of 4, end point: x 149.7, y -9.4"},
      {Press, 16, 3,
       "Point 4 of 4, tip of the end tangent: x 0.0, y 298.1. "
       "Curve drawn from x -5.0, y 300.0 to x 149.7, y -9.4, in red 0, green 0, blue 200"},
      {Press, 100, 250, "Point 1 of 4, start point: x 26.0, y 145.0"},
      {Clear, 0, 0, "Picture cleared: no points set"},
      {Press, 1, 1, "Point 1 of 4, start point: x -4.7, y 299.4"},
      {Press, 2, 2, "Point 2 of 4, tip of the start tangent: x -4.4, y 298.8"},
      {Press, 3, 3, "Point 3 of 4, end point: x -4.1, y 298.1"},
      {Red, 0, 0, "Point 3 of 4, end point: x -4.1, y 298.1"},
      {Press, 4, 4,
       "Point 4 of 4, tip of the end tangent: x -3.8, y 297.5. "
       "Curve drawn from x -4.7, y 299.4 to x -4.1, y 298.1, in red 255, green 0, blue 0"},
  };
  const std::string Before = Draw2D->Image1->AccessibleDescription();
  // Until the first press the description is the hint to the user.
  EXPECT_EQ(Before, "Set Points by Mouse");
  for (const auto& S : Steps) {
    if (S.Kind == Press) PressOnDrawingArea(S.X, S.Y);
    if (S.Kind == Clear) Click(Control_Panel->Button1);
    // Choosing a colour leaves the description as it was; the new colour is first spoken with the
    // curve of the next fourth press. X and Y are unused in this step and in Clear.
    if (S.Kind == Red) AnswerChooser({255, 0, 0}, true);
    EXPECT_EQ(Draw2D->Image1->AccessibleDescription(), S.Text) << S.X << ", " << S.Y;
  }
}

// Read only after later changes, the description is still that of the press: its point,
// and the curve in the colour it was drawn in.
TEST_F(SpokenDrawing, ADescriptionReadLaterTellsOfItsOwnPress) {
  // The presses at 0, 100, 200 and 300 lie at x -5, 26, 57 and 88. The curve therefore ends at the
  // third point, x 57.0, y 176.0, while the point named is the fourth, x 88.0, y 114.0.
  for (int I = 0; I < 4; ++I) PressOnDrawingArea(100 * I, 100 * I);
  // Red is chosen after the curve is drawn and before the first read, so a text put together from
  // the current colour would say red 255 here.
  AnswerChooser({255, 0, 0}, true);
  EXPECT_EQ(Draw2D->Image1->AccessibleDescription(),
            "Point 4 of 4, tip of the end tangent: x 88.0, y 114.0. "
            "Curve drawn from x -5.0, y 300.0 to x 57.0, y 176.0, in red 0, green 0, blue 200");
}

}  // namespace
