// The program's windows on a real X server, their drawing area written at random through
// row fetches and repainted again and again; after every repaint the server's own pixels
// of the area are read back and compared with the surface. Run by screen_copy_test in a
// private Xvfb. FERGUSON_PROBE_PLAIN=1 forces the plain conversion. Exit code 0 when
// every repaint showed the surface, 1 at the first that did not, 2 when the area never
// came on the screen.

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "platform/application.h"
#include "platform/qt/screen_rows.h"
#include "random_rows.h"

namespace {

QImage ServerPixelsOf(QWidget* Widget) {
  QWidget* Window = Widget->window();
  const QPoint Origin = Widget->mapTo(Window, QPoint(0, 0));
  return Window->screen()
      ->grabWindow(Window->winId(), Origin.x(), Origin.y(), Widget->width(), Widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Where the server's pixels first differ from the surface, or false when they do not.
bool Differs(const QImage& Screen, const TBitmap& Bitmap, int Round) {
  if (Screen.width() != Bitmap.Width() || Screen.height() != Bitmap.Height()) {
    std::fprintf(stderr, "round %d: the server shows %d x %d\n", Round, Screen.width(), Screen.height());
    return true;
  }
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) {
      const std::uint8_t* P = Bitmap.Bits() + Y * Bitmap.BytesPerLine() + 3 * X;
      const QRgb Shown = Screen.pixel(X, Y);
      if (qRed(Shown) != P[2] || qGreen(Shown) != P[1] || qBlue(Shown) != P[0]) {
        std::fprintf(stderr, "round %d: pixel (%d, %d) is (%d, %d, %d) on the server, (%d, %d, %d) on the surface\n",
                     Round, X, Y, qRed(Shown), qGreen(Shown), qBlue(Shown), P[2], P[1], P[0]);
        return true;
      }
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const char* Plain = std::getenv("FERGUSON_PROBE_PLAIN");
  ForcePlainRowConversion(Plain != nullptr && std::strcmp(Plain, "1") == 0);
  Application.Initialize(argc, argv);
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);

  QWidget* Area = Draw2D->Image1->Widget();
  for (auto End = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !(Area->window()->windowHandle() && Area->window()->windowHandle()->isExposed());) {
    if (std::chrono::steady_clock::now() > End) {
      std::fprintf(stderr, "the drawing area never came on the screen\n");
      return 2;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  std::fprintf(stderr, "conversion: %s\n", RowConversion() == TRowConversion::Shuffles ? "shuffles" : "plain");

  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  std::mt19937 Random(20260416);
  int Status = 0;
  for (int Round = 0; Round < 30 && Status == 0; ++Round) {
    WriteRandomRows(Bitmap, Random, Round);
    Draw2D->Image1->Repaint();
    if (Differs(ServerPixelsOf(Area), Bitmap, Round)) Status = 1;
    QApplication::processEvents();
  }
  Application.DestroyForms();
  return Status;
}
