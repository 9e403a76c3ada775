#include <QDialog>
#include <QApplication>
#include <QTest>

#include "program_fixture.h"

namespace {

void Click(TButton* Button) { ClickOn(Button->Widget(), QPoint(10, 10)); }

void ExpectSurfaceIs(TRgb Colour) {
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), Colour) << X << ", " << Y;
}

}  // namespace

using ControlPanel = ProgramTest;

TEST_F(ControlPanel, ClearWipesTheSurfaceAndForgetsThePoints) {
  for (int Points : {0, 1, 2, 3}) {
    Draw2D->FillImage(1, 2, 3);
    PointIndex = Points - 1;
    PaintCounter Paints(Draw2D->Image1->Widget());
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
  ChooseCurveColor(QColor(10, 200, 30));
  Click(Control_Panel->Button1);
  EXPECT_EQ(CurveColour(), (TRgb{10, 200, 30}));
  ExpectSwatchShows({10, 200, 30});
  EXPECT_EQ(ChooseCurveColor(Qt::black, false), QColor(10, 200, 30));
}

TEST_F(ControlPanel, TheChooserOpensWithTheLastConfirmedColourNotTheCurveColour) {
  EXPECT_EQ(ChooseCurveColor(QColor(1, 2, 3), false), QColor(Qt::black));
  EXPECT_EQ(CurveColour(), (TRgb{0, 0, 200}));
  ExpectSwatchShows({0, 0, 200});
  EXPECT_EQ(ChooseCurveColor(QColor(255, 0, 0)), QColor(Qt::black));
  EXPECT_EQ(ChooseCurveColor(QColor(0, 255, 0), false), QColor(255, 0, 0));
  EXPECT_EQ(ChooseCurveColor(QColor(0, 0, 255), false), QColor(255, 0, 0));
  EXPECT_EQ(CurveColour(), (TRgb{255, 0, 0}));
  ExpectSwatchShows({255, 0, 0});
}

TEST_F(ControlPanel, AConfirmedColourBecomesTheCurveColourAndTheSwatch) {
  struct Case {
    QColor Choice;
    TColor Packed;
    TRgb Curve;
  } Cases[] = {
      {QColor(255, 0, 0), 255, {255, 0, 0}},
      {QColor(0, 0, 255), 16711680, {0, 0, 255}},
      {QColor(255, 255, 255), 16777215, {255, 255, 255}},
      {QColor(0, 0, 0), 0, {0, 0, 0}},
      {QColor(18, 52, 86), 86 * 65536 + 52 * 256 + 18, {18, 52, 86}},
  };
  for (const Case& C : Cases) {
    ChooseCurveColor(C.Choice);
    EXPECT_EQ(Control_Panel->ColorDialog1->Color, C.Packed);
    EXPECT_EQ(CurveColour(), C.Curve);
    ExpectSwatchShows(C.Curve);
  }
}

TEST_F(ControlPanel, TheChooserIsModalForTheWholeProgram) {
  bool ClearWorked = true;
  WhenModalOpens([&](QWidget* Chooser) {
    EXPECT_EQ(Chooser->windowModality(), Qt::ApplicationModal);
    PointIndex = 1;
    // Input to the other windows is blocked while the chooser is open.
    ClickOn(Control_Panel->Button1->Widget(), QPoint(10, 10));
    ClearWorked = PointIndex == -1;
    qobject_cast<QDialog*>(Chooser)->reject();
  });
  Click(Control_Panel->Button4);
  EXPECT_FALSE(ClearWorked);
}

TEST_F(ControlPanel, ExitEndsTheProgramWithCodeZero) {
  EXPECT_EXIT(Click(Control_Panel->Button2), ::testing::ExitedWithCode(0), "");
}

TEST_F(ControlPanel, ExitWithTheDrawingWindowHiddenEndsTheProgramWithCodeZero) {
  Draw2D->Widget()->close();
  QApplication::processEvents();
  EXPECT_EXIT(Click(Control_Panel->Button2), ::testing::ExitedWithCode(0), "");
}
