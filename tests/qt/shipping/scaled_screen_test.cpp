// The surface and the swatch on a scaled screen: this suite runs once unscaled and once
// with every window scaled by 2 (see tests/qt/CMakeLists.txt).

#include <QGuiApplication>
#include <QPixmap>
#include <QPointF>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "curve/ferguson.h"
#include "program_fixture.h"

namespace {

// Device pixels per surface pixel; the checks below need a whole number.
int Scale() {
  const qreal Ratio = Draw2D->Image1->Widget()->devicePixelRatioF();
  EXPECT_EQ(Ratio, std::round(Ratio)) << "the scale factor is not a whole number";
  return static_cast<int>(std::round(Ratio));
}

// What Widget paints for the screen, in device pixels. (The headless platform's own
// screen grab mixes up device and window pixels on a scaled screen.)
QImage DevicePixelsOf(QWidget* Widget) { return Widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Every device pixel shows the bitmap pixel it lies on, exactly: one uniform block of
// Scale x Scale device pixels per bitmap pixel, nothing blended with a neighbour.
::testing::AssertionResult ShowsEachPixelAsABlock(QWidget* Widget, const TBitmap& Bitmap) {
  const int N = Scale();
  const QImage Screen = DevicePixelsOf(Widget);
  if (Screen.width() != N * Bitmap.Width() || Screen.height() != N * Bitmap.Height())
    return ::testing::AssertionFailure() << "the screen shows " << Screen.width() << " x " << Screen.height()
                                         << " device pixels for " << Bitmap.Width() << " x " << Bitmap.Height();
  for (int Y = 0; Y < Screen.height(); ++Y)
    for (int X = 0; X < Screen.width(); ++X) {
      const std::uint8_t* Pixel = Bitmap.Bits() + (Y / N) * Bitmap.BytesPerLine() + 3 * (X / N);
      const TRgb Expected{Pixel[2], Pixel[1], Pixel[0]};
      if (RgbOf(Screen.pixel(X, Y)) != Expected)
        return ::testing::AssertionFailure() << "device pixel (" << X << ", " << Y << ") shows "
                                             << RgbOf(Screen.pixel(X, Y)) << ", its bitmap pixel (" << X / N << ", "
                                             << Y / N << ") is " << Expected;
    }
  return ::testing::AssertionSuccess();
}

// A press as the window system reports one on a scaled screen: at a device pixel, which
// in the window's own pixels is a position with a fraction.
void PressAt(QWidget* Widget, QPointF At) {
  QWindow* Window = Widget->window()->windowHandle();
  const QPointF InWindow = At + Widget->mapTo(Widget->window(), QPoint(0, 0));
  const QPointF Global = Window->mapToGlobal(InWindow);
  static int Time = 0;
  Time += 1000;  // far apart, so that no two presses make a double click
  qt_handleMouseEvent(Window, InWindow, Global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, Time);
  qt_handleMouseEvent(Window, InWindow, Global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, Time);
  QGuiApplication::processEvents();
}

}  // namespace

using ScaledScreen = ProgramTest;

TEST_F(ScaledScreen, TheScaleIsTheOneAskedFor) {
  const double Asked =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
  EXPECT_EQ(Draw2D->Image1->Widget()->devicePixelRatioF(), Asked);
  EXPECT_EQ(Control_Panel->ColorIndicator->Widget()->devicePixelRatioF(), Asked);
}

TEST_F(ScaledScreen, TheSurfaceStays500By500) {
  EXPECT_EQ(Draw2D->Image1->Bitmap().Width(), 500);
  EXPECT_EQ(Draw2D->Image1->Bitmap().Height(), 500);
  EXPECT_EQ(Draw2D->Image1->Width(), 500);
  EXPECT_EQ(Draw2D->Image1->Height(), 500);
  EXPECT_EQ(Draw2D->Image1->Widget()->size(), QSize(500, 500));
}

// Neighbouring pixels all differ, so any smoothing would show as a colour of neither.
TEST_F(ScaledScreen, EachSurfacePixelIsAUniformBlockOfDevicePixels) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (int Y = 0; Y < 500; ++Y) {
    std::uint8_t* Row = Bitmap.ScanLine(Y);
    for (int X = 0; X < 500; ++X) {
      Row[3 * X] = static_cast<std::uint8_t>(X * 31 + Y * 17);
      Row[3 * X + 1] = static_cast<std::uint8_t>(Y);
      Row[3 * X + 2] = static_cast<std::uint8_t>(X);
    }
  }
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ShowsEachPixelAsABlock(Draw2D->Image1->Widget(), Bitmap));
}

// A one-pixel outline in another colour than the inside: its edge must stay sharp.
TEST_F(ScaledScreen, EachSwatchPixelIsAUniformBlockOfDevicePixels) {
  TCanvas& Canvas = Control_Panel->ColorIndicator->Canvas();
  Canvas.Pen.Color = PackColor(255, 0, 0);
  Canvas.Brush.Color = PackColor(0, 0, 200);
  Canvas.Rectangle(0, 0, 81, 25);
  QGuiApplication::processEvents();
  const TBitmap& Bitmap = Control_Panel->ColorIndicator->Bitmap();
  ASSERT_EQ(Bitmap.Width(), 81);
  ASSERT_EQ(Bitmap.Height(), 25);
  EXPECT_TRUE(ShowsEachPixelAsABlock(Control_Panel->ColorIndicator->Widget(), Bitmap));
}

// The corners and inner pixels of the surface, each pressed on every one of its device
// pixels: the point set is always the one of that surface pixel.
TEST_F(ScaledScreen, APressOnAnyDevicePixelSelectsTheSurfacePixelUnderIt) {
  const int N = Scale();
  const QPoint SurfacePixels[] = {{0, 0}, {499, 0}, {0, 499}, {499, 499}, {250, 137}, {1, 498}};
  for (const QPoint Pixel : SurfacePixels)
    for (int DY = 0; DY < N; ++DY)
      for (int DX = 0; DX < N; ++DX) {
        PointIndex = -1;
        PressAt(Draw2D->Image1->Widget(), QPointF(Pixel.x() + double(DX) / N, Pixel.y() + double(DY) / N));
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
  const int N = Scale();
  for (int D = 1; D <= N; ++D) {
    const double Before = -double(D) / N, After = 500 + double(D - 1) / N;
    for (const QPointF At : {QPointF(Before, 100), QPointF(After, 100), QPointF(100, Before), QPointF(100, After)}) {
      PointIndex = -1;
      PressAt(Draw2D->Image1->Widget(), At);
      EXPECT_EQ(PointIndex, -1) << "a press at " << At.x() << ", " << At.y() << " set a point";
    }
  }
}
