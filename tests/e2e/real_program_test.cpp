// The real binary in a real X server, driven by real input, compared pixel for pixel
// with the same steps replayed on this process's own offscreen copy of the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <string>
#include <thread>

#include "panel_places.h"
#include "png.h"
#include "program_fixture.h"
#include "reviewed.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

// Starts the real program in X and finds its two windows once they are on the screen.
::testing::AssertionResult StartRealProgram(TXSession& X, unsigned long& Panel, unsigned long& Drawing) {
  X.StartProgram(FERGUSON_BINARY);
  Panel = X.WaitForWindow("Control Panel");
  Drawing = X.WaitForWindow("Ferguson Curve");
  if (Panel == 0 || Drawing == 0) return ::testing::AssertionFailure() << "the program's windows did not appear";
  return ::testing::AssertionSuccess();
}

class RealProgram : public ProgramTest {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    ProgramTest::SetUp();
    ASSERT_TRUE(StartRealProgram(X, Panel, Drawing));
    PanelOrigin = X.ClientOrigin(Panel);
    AreaOrigin = X.ClientOrigin(Drawing) + QPoint(1, 1);
  }

  // The program draws asynchronously to us: wait until the screen shows what it should, and
  // only then say how the last look differs.
  ::testing::AssertionResult ScreenShows(const TPicture& Expected, QPoint At) {
    TPicture Shown;
    for (auto End = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < End;) {
      Shown = PictureOfImage(X.Grab(At, QSize(Expected.Width, Expected.Height)));
      if (Shown == Expected) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return SamePicture(Shown, Expected);
  }
  ::testing::AssertionResult AreaShowsSurface() { return ScreenShows(SurfacePicture(), AreaOrigin); }
  ::testing::AssertionResult SwatchShows(TRgb C) { return ScreenShows(TPicture(81, 25, C), PanelOrigin + SwatchAt); }

  // The same press on both copies of the program.
  void Press(int Px, int Py, int Button = 1, const std::vector<std::string>& Modifiers = {}) {
    X.Click(AreaOrigin + QPoint(Px, Py), Button, Modifiers);
    Qt::KeyboardModifiers Keys;
    for (const std::string& M : Modifiers) Keys |= M == "shift" ? Qt::ShiftModifier : Qt::ControlModifier;
    InputPressOnDrawingArea(Px, Py, Button == 1 ? Qt::LeftButton : Button == 2 ? Qt::MiddleButton : Qt::RightButton,
                            Keys);
  }
  void Clear() {
    X.Click(PanelOrigin + ClearButton);
    ClickOn(Control_Panel->Button1->Widget(), QPoint(10, 10));
  }
  // Picks a colour in the real chooser by typing its HTML name, and the same in ours.
  void ChooseColour(const QColor& Colour) {
    X.Click(PanelOrigin + ColorButton);
    ASSERT_NE(X.WaitForWindow("Select Color"), 0u);
    X.Keys({"alt+h", "ctrl+a"});
    X.Type(Colour.name().toStdString());
    X.Keys({"Return"});
    ChooseCurveColor(Colour);
  }

  TXSession X;
  unsigned long Panel = 0, Drawing = 0;
  QPoint PanelOrigin, AreaOrigin;
};

void ExpectCrossAt(int Cx, int Cy) {
  for (int D = -5; D <= 5; ++D) {
    EXPECT_EQ(SurfacePixel(Cx + D, Cy), (TRgb{0, 0, 200})) << "arm pixel " << Cx + D << ", " << Cy;
    EXPECT_EQ(SurfacePixel(Cx, Cy + D), (TRgb{0, 0, 200})) << "arm pixel " << Cx << ", " << Cy + D;
  }
}

}  // namespace

TEST_F(RealProgram, DrawsCrossesTangentsAndTheCurveExactly) {
  EXPECT_TRUE(AreaShowsSurface());
  EXPECT_TRUE(SwatchShows({0, 0, 200}));

  Press(200, 200);
  ExpectCrossAt(199, 200);  // the round trip gives the column before
  EXPECT_TRUE(AreaShowsSurface());
  Press(250, 250, 3);
  ExpectCrossAt(250, 250);
  EXPECT_TRUE(AreaShowsSurface());

  ChooseColour(QColor(0, 160, 0));
  EXPECT_TRUE(SwatchShows({0, 160, 0}));

  Press(400, 120, 2, {"shift"});
  EXPECT_TRUE(AreaShowsSurface());
  Press(470, 60, 1, {"ctrl"});
  EXPECT_EQ(PointIndex, -1);
  EXPECT_TRUE(AreaShowsSurface());

  // The finished picture, reviewed once by eye; recording makes it anew.
  if (RecordingPictures()) WritePng(ReviewedPicturePath("curve"), SurfacePicture());
  EXPECT_TRUE(SamePicture(PictureOfImage(X.Grab(AreaOrigin, QSize(500, 500))), ReadPng(ReviewedPicturePath("curve"))));
}

TEST_F(RealProgram, DoubleClicksClearAndANewSet) {
  X.DoubleClick(AreaOrigin + QPoint(10, 10));
  QTest::mouseDClick(Draw2D->Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     Draw2D->Image1->Widget()->mapTo(Draw2D->Widget(), QPoint(10, 10)));
  QApplication::processEvents();
  EXPECT_EQ(PointIndex, 1);  // a double click is two presses
  ExpectCrossAt(9, 9);
  EXPECT_TRUE(AreaShowsSurface());

  Clear();
  EXPECT_TRUE(AreaShowsSurface());
  Press(5, 5);
  EXPECT_EQ(PointIndex, 0);
  ExpectCrossAt(5, 5);
  EXPECT_TRUE(AreaShowsSurface());
  Clear();
  Clear();
  EXPECT_TRUE(AreaShowsSurface());
}

// Exit taken while presses are still arriving. The other ways out, Exit and each window's
// close, are the shared sessions' tests of every build's real program.
class WaysOut : public ::testing::Test {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    ASSERT_TRUE(StartRealProgram(X, Panel, Drawing));
    PanelOrigin = X.ClientOrigin(Panel);
  }
  // Whatever way out a test takes, the program must not report a crash, an address or
  // undefined-behaviour error, or an abort on it.
  void TearDown() override {
    const std::string Errors = X.ProgramErrors();
    for (const char* Report : {"Sanitizer", "runtime error:", "Aborted", "terminate called", "Segmentation"})
      EXPECT_EQ(Errors.find(Report), std::string::npos) << "the program reported on its way out:\n" << Errors;
  }
  TXSession X;
  unsigned long Panel = 0, Drawing = 0;
  QPoint PanelOrigin;
};

TEST_F(WaysOut, ExitRightAfterABurstOfPresses) {
  const QPoint Area = X.ClientOrigin(Drawing) + QPoint(1, 1);
  for (int i = 0; i < 30; ++i) X.Click(Area + QPoint(17 * i % 500, 29 * i % 500), 1 + i % 3);
  X.Click(PanelOrigin + ExitButton);
  EXPECT_EQ(X.WaitForExit(), 0);
}
