// The shared sessions replayed through real input on this process's offscreen copy of the
// program: the surface and the screen must both be the reviewed picture of each session.
// When recording (scripts/record-pictures), the pictures are made anew from this replay;
// look at every one before committing it.

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "png.h"
#include "program_fixture.h"
#include "reviewed.h"
#include "session.h"

namespace {

Qt::MouseButton QtButton(TSessionStep::TButton Button) {
  switch (Button) {
    case TSessionStep::TButton::Right: return Qt::RightButton;
    case TSessionStep::TButton::Middle: return Qt::MiddleButton;
    case TSessionStep::TButton::Left: break;
  }
  return Qt::LeftButton;
}

class SharedSession : public ProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SharedSession, GivesItsReviewedPicture) {
  for (const TSessionStep& Step : ReadSession(SessionPath(GetParam()))) {
    switch (Step.Kind) {
      case TSessionStep::TKind::Press: InputPressOnDrawingArea(Step.X, Step.Y, QtButton(Step.Button)); break;
      case TSessionStep::TKind::DoubleClick:
        QTest::mouseDClick(Draw2D->Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           Draw2D->Image1->Widget()->mapTo(Draw2D->Widget(), QPoint(Step.X, Step.Y)));
        QApplication::processEvents();
        break;
      case TSessionStep::TKind::Clear: ClickOn(Control_Panel->Button1->Widget(), QPoint(10, 10)); break;
      case TSessionStep::TKind::Color: ChooseCurveColor(QColor(Step.R, Step.G, Step.B), Step.Confirm); break;
      case TSessionStep::TKind::Exit: break;  // it ends the process; the real program's tests take it
    }
    ASSERT_TRUE(ScreenShowsSurface());
  }
  if (RecordingPictures()) WritePng(ReviewedPicturePath(GetParam()), SurfacePicture());
  EXPECT_TRUE(SamePicture(SurfacePicture(), ReadPng(ReviewedPicturePath(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(Sessions, SharedSession, ::testing::ValuesIn(SharedSessions()),
                         [](const auto& Info) {
                           std::string Name = Info.param;
                           for (char& C : Name)
                             if (C == '-') C = '_';
                           return Name;
                         });

TEST(SessionText, EveryStepAndTheLinesThatAreRefused) {
  const auto Steps = ParseSession("# a comment\n\npress 0 499 right\ndouble 5 6\nclear\ncolor 1 2 3 cancel\nexit\n");
  ASSERT_EQ(Steps.size(), 5u);
  EXPECT_EQ(Steps[0].Kind, TSessionStep::TKind::Press);
  EXPECT_EQ(Steps[0].Button, TSessionStep::TButton::Right);
  EXPECT_EQ(Steps[0].Y, 499);
  EXPECT_EQ(Steps[1].Kind, TSessionStep::TKind::DoubleClick);
  EXPECT_EQ(Steps[1].X, 5);
  EXPECT_EQ(Steps[3].B, 3);
  EXPECT_FALSE(Steps[3].Confirm);
  EXPECT_EQ(Steps[4].Kind, TSessionStep::TKind::Exit);
  for (const char* Wrong : {"press 500 0 left", "press 1 2", "press 1 2 up", "color 256 0 0 confirm",
                            "color 1 2 3 maybe", "clear now", "draw 1 2", "exit\nclear"})
    EXPECT_THROW(ParseSession(Wrong), std::runtime_error) << Wrong;
}

}  // namespace
