/*
 * Clicks the control panel's buttons and checks what the drawing window and the program's globals
 * hold afterwards. The fixture supplies the running windows, so every test starts from the default
 * curve colour and goes through the same handlers a user would. Clear is checked by its effect on
 * PointIndex, the bitmap and the screen. The colour choice is checked in the dialog, the curve
 * colour and the swatch, which must agree after a confirmation. Exit ends the process, so it runs
 * in a death test.
 */
#include "program.h"

namespace {

void ExpectSurfaceIs(TRgb Colour) {
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), Colour) << X << ", " << Y;
}

}  // namespace

using ControlPanel = ProgramTest;

TEST_F(ControlPanel, ClearWipesTheSurfaceAndForgetsThePoints) {
  for (int Points : {0, 1, 2, 3}) {
    Draw2D->FillImage(1, 2, 3);
    // PointIndex is the index of the last point, so no points is -1 and three points are 2.
    PointIndex = Points - 1;
    // Counting starts after the fill, whose own repaint would otherwise make the count 2.
    TPaints Paints;
    Click(Control_Panel->Button1);
    EXPECT_EQ(Paints.Count(), 1);
    EXPECT_EQ(PointIndex, -1);
    ExpectSurfaceIs(White);
    EXPECT_TRUE(ScreenShowsSurface());
  }
}

TEST_F(ControlPanel, ClearTwiceIsClearOnce) {
  Draw2D->FillImage(1, 2, 3);
  PointIndex = 1;
  Click(Control_Panel->Button1);
  Click(Control_Panel->Button1);
  EXPECT_EQ(PointIndex, -1);
  ExpectSurfaceIs(White);
}

TEST_F(ControlPanel, ClearKeepsTheCurveColourAndTheSwatch) {
  AnswerChooser({10, 200, 30}, true);
  Click(Control_Panel->Button1);
  EXPECT_EQ(CurveColour(), (TRgb{10, 200, 30}));
  ExpectSwatchShows({10, 200, 30});
  // AnswerChooser returns the colour the chooser opened with, so this also shows that Clear leaves
  // the dialog's colour alone.
  EXPECT_EQ(AnswerChooser({0, 0, 0}, false), (TRgb{10, 200, 30}));
}

TEST_F(ControlPanel, TheChooserOpensWithTheLastConfirmedColourNotTheCurveColour) {
  EXPECT_EQ(AnswerChooser({1, 2, 3}, false), (TRgb{0, 0, 0}));
  EXPECT_EQ(CurveColour(), (TRgb{0, 0, 200}));
  ExpectSwatchShows({0, 0, 200});
  EXPECT_EQ(AnswerChooser({255, 0, 0}, true), (TRgb{0, 0, 0}));
  EXPECT_EQ(AnswerChooser({0, 255, 0}, false), (TRgb{255, 0, 0}));
  EXPECT_EQ(AnswerChooser({0, 0, 255}, false), (TRgb{255, 0, 0}));
  EXPECT_EQ(CurveColour(), (TRgb{255, 0, 0}));
  ExpectSwatchShows({255, 0, 0});
}

TEST_F(ControlPanel, AConfirmedColourBecomesTheCurveColourAndTheSwatch) {
  struct Case {
    TRgb Choice;
    // Red is the low byte and blue the high one: {0, 0, 255} packs to 255 * 65536 = 16711680.
    TColor Packed;
  } Cases[] = {
      {{255, 0, 0}, 255},       {{0, 0, 255}, 16711680}, {{255, 255, 255}, 16777215},
      {{0, 0, 0}, 0},           {{18, 52, 86}, 86 * 65536 + 52 * 256 + 18},
  };
  for (const Case& C : Cases) {
    AnswerChooser(C.Choice, true);
    EXPECT_EQ(Control_Panel->ColorDialog1->Color, C.Packed);
    EXPECT_EQ(CurveColour(), C.Choice);
    ExpectSwatchShows(C.Choice);
  }
}

// A page has no second process to end, so this is for the desktops.
#if GTEST_HAS_DEATH_TEST
TEST_F(ControlPanel, ExitEndsTheProgramWithCodeZero) {
  EXPECT_EXIT(Click(Control_Panel->Button2), ::testing::ExitedWithCode(0), "");
}

TEST_F(ControlPanel, ExitWithTheDrawingWindowHiddenEndsTheProgramWithCodeZero) {
  Draw2D->CloseRequested();
  ProcessPendingEvents();
  ASSERT_FALSE(Draw2D->Visible());
  EXPECT_EXIT(Click(Control_Panel->Button2), ::testing::ExitedWithCode(0), "");
}
#endif
