/*
 * Plays a user of the Qt program inside the test process and checks what its windows then show.
 * Input enters at the top-level window, where ClickOn maps the point, and pending events are
 * handled before it returns. For the checks, a widget's area is grabbed as an image and compared
 * pixel by pixel with a colour or with the drawing surface. Both forms must exist, since the
 * helpers reach the widgets through Draw2D and Control_Panel.
 */
#include "program_fixture.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/application.h"

void ProcessPendingEvents() { QApplication::processEvents(); }

namespace {

// The backing store of a top-level window is what the platform puts on the screen.
QImage ScreenOf(QWidget* Widget) {
  QWidget* Window = Widget->window();
  const QPoint Origin = Widget->mapTo(Window, QPoint(0, 0));
  const QPixmap Shot = Window->screen()->grabWindow(Window->winId(), Origin.x(), Origin.y(), Widget->width(),
                                                    Widget->height());
  return Shot.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage ScreenOfDrawingArea() { return ScreenOf(Draw2D->Image1->Widget()); }
QImage ScreenOfSwatch() { return ScreenOf(Control_Panel->ColorIndicator->Widget()); }

TRgb RgbOf(QRgb Pixel) {
  return {static_cast<std::uint8_t>(qRed(Pixel)), static_cast<std::uint8_t>(qGreen(Pixel)),
          static_cast<std::uint8_t>(qBlue(Pixel))};
}


void ExpectSwatchShows(TRgb Colour) {
  const QImage Swatch = ScreenOfSwatch();
  // Checked first, as pixel() must not be asked for a point outside the image. A failing ASSERT
  // leaves only this helper; the calling test runs on.
  ASSERT_EQ(Swatch.size(), QSize(81, 25));
  for (int Y = 0; Y < 25; ++Y)
    for (int X = 0; X < 81; ++X) ASSERT_EQ(RgbOf(Swatch.pixel(X, Y)), Colour) << "swatch pixel " << X << ", " << Y;
}

::testing::AssertionResult ScreenShowsSurface() {
  const QImage Screen = ScreenOfDrawingArea();
  if (Screen.width() != 500 || Screen.height() != 500)
    return ::testing::AssertionFailure() << "the screen shows " << Screen.width() << " x " << Screen.height();
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X)
      if (RgbOf(Screen.pixel(X, Y)) != SurfacePixel(X, Y))
        return ::testing::AssertionFailure() << "pixel (" << X << ", " << Y << ") is " << RgbOf(Screen.pixel(X, Y))
                                             << " on the screen and " << SurfacePixel(X, Y) << " on the surface";
  return ::testing::AssertionSuccess();
}

// Through the window, as the window system delivers input: modal blocking and double
// clicks work as they do for a user.
void ClickOn(QWidget* Widget, QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
  QWindow* Window = Widget->window()->windowHandle();
  const QPoint InWindow = Widget->mapTo(Widget->window(), At);
  QTest::mousePress(Window, Button, Modifiers, InWindow);
  QTest::mouseRelease(Window, Button, Modifiers, InWindow);
  QApplication::processEvents();
}

void PressOnDrawingArea(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
  ClickOn(Draw2D->Image1->Widget(), QPoint(X, Y), Button, Modifiers);
}

// Returns at once; Action runs later, from whichever event loop is then turning, even the modal
// window's own. The timer looks every 5 ms until a modal window is there.
void WhenModalOpens(std::function<void(QWidget* Modal)> Action) {
  auto* Poll = new QTimer;
  Poll->setInterval(5);
  QObject::connect(Poll, &QTimer::timeout, [Poll, Action] {
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal == nullptr) return;
    // Stopped before Action, whose own event handling could otherwise fire it again. Deletion is
    // deferred because the timer is still emitting and its connection holds this lambda.
    Poll->stop();
    Poll->deleteLater();
    Action(Modal);
  });
  Poll->start();
}

QColor ChooseCurveColor(const QColor& Choice, bool Confirm) {
  QColor Preselected;
  // Set up before the click, because the chooser is answered while ClickOn is still running;
  // Preselected is filled by reference in that time.
  WhenModalOpens([&](QWidget* Modal) {
    auto* Chooser = qobject_cast<QColorDialog*>(Modal);
    ASSERT_NE(Chooser, nullptr) << "the modal window is not the colour chooser";
    Preselected = Chooser->currentColor();
    Chooser->setCurrentColor(Choice);
    if (Confirm) {
      Chooser->accept();
    } else {
      Chooser->reject();
    }
  });
  ClickOn(Control_Panel->Button4->Widget(), QPoint(10, 10));
  return Preselected;
}

void AnswerChooser(TRgb Colour, bool Confirm) { ChooseCurveColor(QColor(Colour.R, Colour.G, Colour.B), Confirm); }

struct TPaints::TWatch : PaintCounter {
  using PaintCounter::PaintCounter;
};

TPaints::TPaints() : Watch_(new TWatch(Draw2D->Image1->Widget())) {}

// The counter is also a child of the watched widget, which would delete it too, so a TPaints must
// end before the drawing form does.
TPaints::~TPaints() { delete Watch_; }

int TPaints::Count() const { return Watch_->Count(); }

PaintCounter::PaintCounter(QWidget* Widget) : QObject(Widget) { Widget->installEventFilter(this); }

bool PaintCounter::eventFilter(QObject*, QEvent* Event) {
  if (Event->type() == QEvent::Paint) ++Count_;
  // False passes the event on, so the widget still paints.
  return false;
}
