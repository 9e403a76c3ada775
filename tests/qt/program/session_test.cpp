// The shared sessions replayed through real input on this process's offscreen copy of the
// program: the surface and the screen must both be the reviewed picture of each session.
// When recording (scripts/record-pictures), the pictures are made anew from this replay;
// look at every one before committing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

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

void Activate(QWidget* Window) {
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
}

// Real keys to the drawing window, whose activation gives its area the focus; the control
// panel activated after them takes the focus, and the cursor with it, from the picture.
void SetPointByKeys(TSessionKeyboard& Keyboard, const TSessionStep& Step) {
  ASSERT_NO_FATAL_FAILURE(Activate(Draw2D->Widget()));
  ASSERT_EQ(QApplication::focusWidget(), Draw2D->Image1->Widget());
  for (const TSessionKey& Key : Keyboard.KeysOf(Step)) {
    static const Qt::Key QtKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return};
    QTest::keyClick(Draw2D->Widget()->windowHandle(), QtKeys[static_cast<int>(Key.Key)],
                    Key.Shift ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
  }
  ASSERT_NO_FATAL_FAILURE(Activate(Control_Panel->Widget()));
  ASSERT_TRUE(EventuallyHolds([] { return !Draw2D->Image1->KeyboardCursor().Shown(); }));
}

class SharedSession : public ProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SharedSession, GivesItsReviewedPicture) {
  TSessionKeyboard Keyboard;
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
      case TSessionStep::TKind::Keys: ASSERT_NO_FATAL_FAILURE(SetPointByKeys(Keyboard, Step)); break;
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

std::string FileBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  EXPECT_TRUE(In) << Path;
  return {std::istreambuf_iterator<char>(In), {}};
}

// A session that sets a mouse session's points from the keyboard, on the same pixels, has
// that session's picture: the two reviewed files are one, whatever a recording makes.
TEST(ReviewedPictures, KeysOnAMouseSessionsPixelsGiveItsPicture) {
  for (const auto& [Keys, Mouse] : {std::pair{"keys-first-curve", "first-curve"}})
    EXPECT_EQ(FileBytes(ReviewedPicturePath(Keys)), FileBytes(ReviewedPicturePath(Mouse)))
        << Keys << ".png is not " << Mouse << ".png";
}

TEST(SessionText, EveryStepAndTheLinesThatAreRefused) {
  const auto Steps =
      ParseSession("# a comment\n\npress 0 499 right\ndouble 5 6\nclear\ncolor 1 2 3 cancel\nkeys 7 499 enter\nexit\n");
  ASSERT_EQ(Steps.size(), 6u);
  EXPECT_EQ(Steps[0].Kind, TSessionStep::TKind::Press);
  EXPECT_EQ(Steps[0].Button, TSessionStep::TButton::Right);
  EXPECT_EQ(Steps[0].Y, 499);
  EXPECT_EQ(Steps[1].Kind, TSessionStep::TKind::DoubleClick);
  EXPECT_EQ(Steps[1].X, 5);
  EXPECT_EQ(Steps[3].B, 3);
  EXPECT_FALSE(Steps[3].Confirm);
  EXPECT_EQ(Steps[4].Kind, TSessionStep::TKind::Keys);
  EXPECT_EQ(Steps[4].X, 7);
  EXPECT_EQ(Steps[4].Y, 499);
  EXPECT_TRUE(Steps[4].Enter);
  EXPECT_FALSE(ParseSession("keys 1 2 space")[0].Enter);
  EXPECT_EQ(Steps[5].Kind, TSessionStep::TKind::Exit);
  for (const char* Wrong : {"press 500 0 left", "press 1 2", "press 1 2 up", "color 256 0 0 confirm",
                            "color 1 2 3 maybe", "clear now", "draw 1 2", "exit\nclear", "keys 1 2", "keys 1 500 space",
                            "keys 1 2 return", "keys 1 2 space left"})
    EXPECT_THROW(ParseSession(Wrong), std::runtime_error) << Wrong;
}

// The replayer's walk: tens with Shift while ten or more remain on an axis, X first, from
// where the last step left the cursor; a step on the cursor's pixel is the key alone.
TEST(SessionText, KeysStepsWalkTheCursorFromWhereTheLastLeftIt) {
  using K = TSessionKey::TKey;
  const TSessionKey L{K::Left, false}, R{K::Right, false}, U{K::Up, false}, D{K::Down, false};
  const TSessionKey SL{K::Left, true}, SR{K::Right, true}, SU{K::Up, true}, SD{K::Down, true};
  const TSessionKey Space{K::Space, false}, Enter{K::Enter, false};
  TSessionKeyboard Keyboard;
  const struct {
    const char* Step;
    std::vector<TSessionKey> Keys;
  } Walks[] = {
      {"keys 250 250 space", {Space}},
      {"keys 271 239 enter", {SR, SR, R, SU, U, Enter}},
      {"keys 260 250 space", {SL, L, SD, D, Space}},
      {"keys 259 260 space", {L, SD, Space}},
      {"keys 259 251 enter", {U, U, U, U, U, U, U, U, U, Enter}},
  };
  for (const auto& W : Walks) EXPECT_EQ(Keyboard.KeysOf(ParseSession(W.Step)[0]), W.Keys) << W.Step;
  EXPECT_EQ(XdotoolName(SL), "shift+Left");
  EXPECT_EQ(XdotoolName(D), "Down");
  EXPECT_EQ(XdotoolName(Space), "space");
  EXPECT_EQ(XdotoolName(Enter), "Return");
}

}  // namespace
