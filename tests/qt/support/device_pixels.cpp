/*
 * Lets tests compare a bitmap with what the screen shows, and press the mouse, in device pixels
 * and not the toolkit's units. The scale and the origin of the blocks come from the drawing
 * window's picture area, so Draw2D must exist before they are asked for. A test paints a pattern,
 * grabs a widget and checks each bitmap pixel's block from that origin.
 */
#include "device_pixels.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointF>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "program_fixture.h"

// Read anew at each call, so it follows the window to a screen of another scale.
double Ratio() { return Draw2D->Image1->Widget()->devicePixelRatioF(); }

// Rounds up to a whole device pixel: a corner at 1 unit and ratio 1.75 lies at 1.75, so the grid
// starts at 2.
QPoint GridOrigin() {
  const QPoint Place = Draw2D->Image1->Widget()->mapTo(Draw2D->Widget(), QPoint(0, 0));
  return {static_cast<int>(std::ceil(Place.x() * Ratio())), static_cast<int>(std::ceil(Place.y() * Ratio()))};
}

QImage DevicePixelsOf(QWidget* Widget) { return Widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

::testing::AssertionResult ShowsEachPixelAsABlock(const QImage& Screen, QPoint Origin, int N, const TBitmap& Bitmap) {
  // Keeps the reads below inside the image on the right and bottom; Origin must not be negative.
  if (Screen.width() < Origin.x() + N * Bitmap.Width() || Screen.height() < Origin.y() + N * Bitmap.Height())
    return ::testing::AssertionFailure() << "the screen shows " << Screen.width() << " x " << Screen.height()
                                         << " device pixels for " << Bitmap.Width() << " x " << Bitmap.Height()
                                         << " blocks of " << N << " from " << Origin.x() << ", " << Origin.y();
  for (int Y = 0; Y < N * Bitmap.Height(); ++Y)
    for (int X = 0; X < N * Bitmap.Width(); ++X) {
      // Whole division maps a device pixel to its bitmap pixel: with N = 3, X = 7 falls in column
      // 2, at byte 6 of the row.
      const std::uint8_t* Pixel = Bitmap.Bits() + (Y / N) * Bitmap.BytesPerLine() + 3 * (X / N);
      // The bytes lie in the order blue, green, red.
      const TRgb Expected{Pixel[2], Pixel[1], Pixel[0]};
      const QRgb Shown = Screen.pixel(Origin.x() + X, Origin.y() + Y);
      if (RgbOf(Shown) != Expected)
        return ::testing::AssertionFailure() << "device pixel (" << X << ", " << Y << ") from the origin shows "
                                             << RgbOf(Shown) << ", its bitmap pixel (" << X / N << ", " << Y / N
                                             << ") is " << Expected;
    }
  return ::testing::AssertionSuccess();
}

// Neighbouring pixels differ, so a shifted or uneven block shows. Values wrap at 256: pixel (300,
// 10) gets blue 254, green 10, red 44.
void PaintPattern(TBitmap& Bitmap) {
  for (int Y = 0; Y < Bitmap.Height(); ++Y) {
    std::uint8_t* Row = Bitmap.ScanLine(Y);
    for (int X = 0; X < Bitmap.Width(); ++X) {
      Row[3 * X] = static_cast<std::uint8_t>(X * 31 + Y * 17);
      Row[3 * X + 1] = static_cast<std::uint8_t>(Y);
      Row[3 * X + 2] = static_cast<std::uint8_t>(X);
    }
  }
}

void PressAtDevicePixel(QWidget* Window, QPoint Device) {
  QWindow* Handle = Window->windowHandle();
  // Keeps the fraction: device pixel 5 at ratio 2 is 2.5 units.
  const QPointF InWindow = QPointF(Device) / Ratio();
  const QPointF Global = Handle->mapToGlobal(InWindow);
  static int Time = 0;
  Time += 1000;  // far apart, so that no two presses make a double click
  qt_handleMouseEvent(Handle, InWindow, Global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, Time);
  qt_handleMouseEvent(Handle, InWindow, Global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, Time);
  // Handles the queued events, so the caller can check the result at once.
  QGuiApplication::processEvents();
}
