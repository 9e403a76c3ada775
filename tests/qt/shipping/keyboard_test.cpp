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

namespace {

// Brings the drawing window to the front, where the keyboard goes to its drawing area.
void ActivateDrawingWindow() {
  QWidget* Window = Draw2D->Widget();
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
}

void DrawingKey(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QTest::keyClick(Draw2D->Widget()->windowHandle(), Which, Modifiers);
  QApplication::processEvents();
}

// Real keys walk the cursor from where it is to (X, Y), by tens with Shift and then ones.
void KeysTo(int X, int Y) {
  const TKeyboardCursor& Cursor = Draw2D->Image1->KeyboardCursor();
  auto Walk = [](auto Position, Qt::Key Less, Qt::Key More, int Target) {
    for (int Gap = Target - Position(); Gap != 0; Gap = Target - Position())
      DrawingKey(Gap < 0 ? Less : More, (Gap >= 10 || Gap <= -10) ? Qt::ShiftModifier : Qt::NoModifier);
  };
  Walk([&] { return Cursor.X(); }, Qt::Key_Left, Qt::Key_Right, X);
  Walk([&] { return Cursor.Y(); }, Qt::Key_Up, Qt::Key_Down, Y);
}

}  // namespace

TEST_F(Keyboard, TheDrawingAreaHasTheFocusWhenItsWindowIsActivated) {
  ActivateDrawingWindow();
  EXPECT_EQ(Focused(), Draw2D->Image1->Widget());
  DrawingKey(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Draw2D->Image1->Widget()) << "Tab leaves the window's only control";
}

// Four points set with the arrows, Space and Enter give the picture of four presses of the
// mouse on the same pixels.
TEST_F(Keyboard, PointsSetByKeysDrawWhatMousePressesDraw) {
  const QPoint Points[] = {{40, 420}, {180, 120}, {390, 400}, {461, 93}};
  ActivateDrawingWindow();
  for (int I = 0; I < 4; ++I) {
    KeysTo(Points[I].x(), Points[I].y());
    DrawingKey(I % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
  }
  EXPECT_EQ(PointIndex, -1);
  const TPicture FromKeys = SurfacePicture();
  Click(Control_Panel->Button1);
  for (const QPoint& P : Points) InputPressOnDrawingArea(P.x(), P.y());
  EXPECT_EQ(SurfacePicture(), FromKeys);
}

// The cursor shows over the picture only while the area has the focus, and never in the
// bitmap.
TEST_F(Keyboard, TheCursorShowsOnlyWhileTheAreaHasTheFocus) {
  ActivateDrawingWindow();
  EXPECT_TRUE(ScreenShowsSurface()) << "shown before any key";
  DrawingKey(Qt::Key_Right);
  ProcessPendingEvents();
  EXPECT_FALSE(ScreenShowsSurface()) << "not shown after a key";
  EXPECT_EQ(SurfacePicture(), TPicture(500, 500)) << "drawn into the surface";
  ActivateControlPanel();
  EXPECT_TRUE(EventuallyHolds([] { return bool(ScreenShowsSurface()); })) << "still shown without the focus";
}
