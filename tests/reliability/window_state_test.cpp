#include <QApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

std::vector<TRgb> Surface() {
  std::vector<TRgb> Pixels;
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) Pixels.push_back(SurfacePixel(X, Y));
  return Pixels;
}

QWidget* DrawingWindow() { return Draw2D->Widget(); }
QWidget* ControlPanelWindow() { return Control_Panel->Widget(); }

struct TWindowChange {
  std::string Name;
  std::function<void()> Change;
};

void Resize(QWidget* Window, QSize Size) { Window->resize(Size); }

void MinimiseAndRestore(QWidget* Window) {
  Window->showMinimized();
  QApplication::processEvents();
  Window->showNormal();
}

void MaximiseAndRestore(QWidget* Window) {
  Window->showMaximized();
  QApplication::processEvents();
  Window->showNormal();
}

using WindowState = ProgramTest;

}  // namespace

// Growing, shrinking below the area, minimising and maximising, on either window, one after
// the other: the area keeps its place and size and the picture its pixels.
TEST_F(WindowState, ChangesOfEitherWindowLeaveTheAreaAndItsPixels) {
  for (QPoint P : {QPoint(60, 420), QPoint(120, 250), QPoint(330, 380), QPoint(420, 90), QPoint(2, 497)})
    PressOnDrawingArea(P.x(), P.y());
  const std::vector<TRgb> Before = Surface();
  ASSERT_NE(Before, std::vector<TRgb>(500 * 500, White));

  const std::vector<TWindowChange> Changes = {
      {"drawing window grown", [] { Resize(DrawingWindow(), QSize(900, 800)); }},
      {"drawing window shrunk", [] { Resize(DrawingWindow(), QSize(120, 90)); }},
      {"drawing window minimised and restored", [] { MinimiseAndRestore(DrawingWindow()); }},
      {"drawing window maximised and restored", [] { MaximiseAndRestore(DrawingWindow()); }},
      {"control panel grown", [] { Resize(ControlPanelWindow(), QSize(700, 600)); }},
      {"control panel shrunk", [] { Resize(ControlPanelWindow(), QSize(40, 30)); }},
      {"control panel minimised and restored", [] { MinimiseAndRestore(ControlPanelWindow()); }},
      {"control panel maximised and restored", [] { MaximiseAndRestore(ControlPanelWindow()); }},
  };
  for (const TWindowChange& Change : Changes) {
    SCOPED_TRACE(Change.Name);
    Change.Change();
    QApplication::processEvents();
    EXPECT_EQ(Draw2D->Image1->Widget()->parentWidget(), Draw2D->Panel1->Widget());
    EXPECT_EQ(Draw2D->Image1->Widget()->geometry(), QRect(1, 1, 500, 500));
    EXPECT_EQ(Draw2D->Image1->Bitmap().Width(), 500);
    EXPECT_EQ(Draw2D->Image1->Bitmap().Height(), 500);
    EXPECT_TRUE(Surface() == Before) << "the picture changed";
  }

  // Back at a size that shows the whole area, the screen shows the unchanged picture.
  Resize(DrawingWindow(), QSize(502, 502));
  QApplication::processEvents();
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ScreenShowsSurface());
}
