// The surface and the swatch on a scaled screen: this suite runs at each scale a desktop
// offers, from 100 % to 300 % (see tests/qt/CMakeLists.txt).

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <utility>

#include "curve/ferguson.h"
#include "device_pixels.h"
#include "program_fixture.h"

namespace {

// The scale this process runs at.
double Asked() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
}

// Device pixels per picture pixel at each scale the suite runs at.
int Block() {
  const struct {
    double Scale;
    int K;
  } Blocks[] = {{1, 1}, {1.25, 1}, {1.5, 1}, {1.75, 2}, {2, 2}, {3, 3}};
  for (const auto& B : Blocks)
    if (B.Scale == Asked()) return B.K;
  ADD_FAILURE() << "no block size known for the scale " << Asked();
  return 1;
}

}  // namespace

using ScaledScreen = ProgramTest;

TEST_F(ScaledScreen, TheScaleIsTheOneAskedFor) {
  EXPECT_EQ(Draw2D->Image1->Widget()->devicePixelRatioF(), Asked());
  EXPECT_EQ(Control_Panel->ColorIndicator->Widget()->devicePixelRatioF(), Asked());
}

TEST_F(ScaledScreen, TheSurfaceStays500By500) {
  EXPECT_EQ(Draw2D->Image1->Bitmap().Width(), 500);
  EXPECT_EQ(Draw2D->Image1->Bitmap().Height(), 500);
  EXPECT_EQ(Draw2D->Image1->Width(), 500);
  EXPECT_EQ(Draw2D->Image1->Height(), 500);
  EXPECT_EQ(Draw2D->Image1->Widget()->size(), QSize(500, 500));
}

// In the drawing window as the screen shows it, and in the picture alone as it is grabbed
// where the blocks fit in its own pixels (at 1.75 the parent shows what lies beyond).
TEST_F(ScaledScreen, EachSurfacePixelIsAnEvenBlockOnAWholeDevicePixel) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  PaintPattern(Bitmap);
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixelsOf(Draw2D->Widget()), GridOrigin(), Block(), Bitmap));
  if (Block() <= Ratio()) {
    EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixelsOf(Draw2D->Image1->Widget()), QPoint(0, 0), Block(), Bitmap));
  }
}

// The client area holds the picture and its bevel of one block, with at most a device
// pixel to spare where the toolkit's units do not meet the blocks.
TEST_F(ScaledScreen, TheDrawingWindowIsThePictureAndItsBevel) {
  const QSizeF Device = QSizeF(Draw2D->Widget()->size()) * Ratio();
  const QPoint Origin = GridOrigin();
  for (const auto& [Shown, Start] : {std::pair{Device.width(), Origin.x()}, std::pair{Device.height(), Origin.y()}}) {
    EXPECT_GE(Shown, Start + 501 * Block());
    EXPECT_LT(Shown, Start + 501 * Block() + 2);
  }
}

// The swatch scales with the control panel's layout, as its buttons do; only a whole
// scale gives it whole blocks.
TEST_F(ScaledScreen, EachSwatchPixelIsAUniformBlockOfDevicePixelsAtAWholeScale) {
  if (Asked() != std::round(Asked())) GTEST_SKIP() << "the swatch is stretched with the layout at " << Asked();
  TCanvas& Canvas = Control_Panel->ColorIndicator->Canvas();
  Canvas.Pen.Color = PackColor(255, 0, 0);
  Canvas.Brush.Color = PackColor(0, 0, 200);
  Canvas.Rectangle(0, 0, 81, 25);
  QGuiApplication::processEvents();
  const TBitmap& Bitmap = Control_Panel->ColorIndicator->Bitmap();
  ASSERT_EQ(Bitmap.Width(), 81);
  ASSERT_EQ(Bitmap.Height(), 25);
  const QImage Screen = DevicePixelsOf(Control_Panel->ColorIndicator->Widget());
  EXPECT_EQ(Screen.size(), QSize(81, 25) * Block());
  EXPECT_TRUE(ShowsEachPixelAsABlock(Screen, QPoint(0, 0), Block(), Bitmap));
}

// The corners and inner pixels of the surface, each pressed on every device pixel of its
// block: the point set is always the one of that surface pixel.
TEST_F(ScaledScreen, APressOnAnyDevicePixelSelectsTheSurfacePixelUnderIt) {
  const int N = Block();
  const QPoint Origin = GridOrigin();
  const QPoint SurfacePixels[] = {{0, 0}, {499, 0}, {0, 499}, {499, 499}, {250, 137}, {1, 498}, {4, 3}, {427, 375}};
  for (const QPoint Pixel : SurfacePixels)
    for (int DY = 0; DY < N; ++DY)
      for (int DX = 0; DX < N; ++DX) {
        PointIndex = -1;
        PressAtDevicePixel(Draw2D->Widget(), Origin + Pixel * N + QPoint(DX, DY));
        ASSERT_EQ(PointIndex, 0) << "no point was set";
        EXPECT_EQ(ControlPoints[0].X, Draw2D->PixelToWorldX(Pixel.x())) << Pixel.x() << ", " << Pixel.y() << " + "
                                                                         << DX << ", " << DY << " device pixels";
        EXPECT_EQ(ControlPoints[0].Y, Draw2D->PixelToWorldY(Pixel.y())) << Pixel.x() << ", " << Pixel.y() << " + "
                                                                         << DX << ", " << DY << " device pixels";
      }
}

// Just outside each edge of the surface, on the panel's bevel: no point is set, however
// close to the surface the press falls.
TEST_F(ScaledScreen, APressBesideTheSurfaceSetsNoPoint) {
  const int N = Block();
  const QPoint Origin = GridOrigin();
  for (int D = 1; D <= N; ++D) {
    const int Before = -D, After = 500 * N + D - 1;
    for (const QPoint At : {QPoint(Before, 100 * N), QPoint(After, 100 * N), QPoint(100 * N, Before),
                            QPoint(100 * N, After)}) {
      PointIndex = -1;
      PressAtDevicePixel(Draw2D->Widget(), Origin + At);
      EXPECT_EQ(PointIndex, -1) << "a press at device pixel " << At.x() << ", " << At.y()
                                << " from the picture's corner set a point";
    }
  }
}
