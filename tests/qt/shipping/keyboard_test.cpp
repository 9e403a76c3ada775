// The control panel without a mouse: the focus walks the three buttons and Space presses
// the one that has it.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "program_fixture.h"

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

// Brings the control panel to the front, where the keyboard goes to it.
void ActivateControlPanel() {
  QWidget* Window = Control_Panel->Widget();
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
}

void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QTest::keyClick(Control_Panel->Widget()->windowHandle(), Which, Modifiers);
  QApplication::processEvents();
}

}  // namespace

using Keyboard = ProgramTest;

TEST_F(Keyboard, TheFocusMovesClearExitCurveColorAndRoundAgain) {
  ActivateControlPanel();
  QWidget* Clear = Control_Panel->Button1->Widget();
  QWidget* Exit = Control_Panel->Button2->Widget();
  QWidget* CurveColor = Control_Panel->Button4->Widget();
  EXPECT_EQ(Focused(), Clear) << "the first button does not have the focus at first";
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Exit);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), CurveColor);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Clear);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), CurveColor);
}

TEST_F(Keyboard, SpaceOnClearClearsTheDrawing) {
  PressOnDrawingArea(100, 100);
  ASSERT_EQ(PointIndex, 0);
  ASSERT_NE(SurfacePixel(100, 100), White);
  ActivateControlPanel();
  Key(Qt::Key_Space);
  EXPECT_EQ(PointIndex, -1);
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), White) << X << ", " << Y;
}

TEST_F(Keyboard, SpaceOnCurveColorOpensTheChooser) {
  ActivateControlPanel();
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  bool Opened = false;
  WhenModalOpens([&](QWidget* Modal) {
    Opened = true;
    QMetaObject::invokeMethod(Modal, "reject");
  });
  Key(Qt::Key_Space);
  EXPECT_TRUE(Opened);
}

TEST_F(Keyboard, SpaceOnExitEndsTheProgram) {
  // The toolkit may run threads of its own by now, which a plain fork would not carry
  // over; the program ends in a fresh run of this test instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ActivateControlPanel();
        Key(Qt::Key_Tab);
        Key(Qt::Key_Space);
      },
      ::testing::ExitedWithCode(0), "");
}
