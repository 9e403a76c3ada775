/*
 * Drives the program's windows through Qt and reads back what they show. Clicks go to the native
 * window rather than straight to the widget, and a grab of the screen is compared with the
 * drawing's bitmap pixel by pixel. Modal windows are answered from a polling timer, which has to
 * be running before the click that opens them.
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
#include <memory>
#include <string>
#include <utility>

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


TRgb RgbOf(QRgb Pixel) {
  return {static_cast<std::uint8_t>(qRed(Pixel)), static_cast<std::uint8_t>(qGreen(Pixel)),
          static_cast<std::uint8_t>(qBlue(Pixel))};
}

TPicture PictureOfImage(const QImage& Image) {
  TPicture Picture(Image.width(), Image.height());
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Picture.At(X, Y) = RgbOf(Image.pixel(X, Y));
  return Picture;
}


::testing::AssertionResult ScreenShows(TImage& Image) {
  const QImage Screen = ScreenOf(Image.Widget());
  const TBitmap& Bitmap = Image.Bitmap();
  // Equal sizes are settled first, so the loops below stay inside both pictures.
  if (Screen.width() != Bitmap.Width() || Screen.height() != Bitmap.Height())
    return ::testing::AssertionFailure() << "the screen shows " << Screen.width() << " x " << Screen.height()
                                         << " of a bitmap of " << Bitmap.Width() << " x " << Bitmap.Height();
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) {
      const TRgb Held = BitmapPixel(Bitmap, X, Y);
      if (RgbOf(Screen.pixel(X, Y)) != Held)
        return ::testing::AssertionFailure() << "pixel (" << X << ", " << Y << ") is " << RgbOf(Screen.pixel(X, Y))
                                             << " on the screen and " << Held << " in the bitmap";
    }
  return ::testing::AssertionSuccess();
}

// Through the window, as the window system delivers input: modal blocking and double
// clicks work as they do for a user.
void ClickOn(QWidget* Widget, QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
  // windowHandle() is null until the native window has been created, so the window has to have
  // been shown before.
  QWindow* Window = Widget->window()->windowHandle();
  // With the widget at (1, 1) in its window, At (10, 10) becomes (11, 11).
  const QPoint InWindow = Widget->mapTo(Widget->window(), At);
  QTest::mousePress(Window, Button, Modifiers, InWindow);
  QTest::mouseRelease(Window, Button, Modifiers, InWindow);
  QApplication::processEvents();
}

void InputPressOnDrawingArea(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
  ClickOn(Draw2D->Image1->Widget(), QPoint(X, Y), Button, Modifiers);
}

// Only starts a 5 ms poll and returns at once. Action runs later, from whichever event loop is
// turning, also a modal window's own, so this call goes before the one that opens the window.
void WhenModalOpens(std::function<void(QWidget* Modal)> Action) {
  auto* Poll = new QTimer;
  Poll->setInterval(5);
  QObject::connect(Poll, &QTimer::timeout, [Poll, Action] {
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal == nullptr) return;
    // Stopped before Action, which may run events itself: another tick could find the same window
    // still open and answer it twice.
    Poll->stop();
    // Deleting the timer outright would destroy the lambda that is running now.
    Poll->deleteLater();
    Action(Modal);
  });
  Poll->start();
}

// The lambda holds Preselected and the parameters by reference, so it has to run before ClickOn
// returns. If no chooser has been answered by then, the result is an invalid QColor.
QColor ChooseCurveColor(const QColor& Choice, bool Confirm) {
  QColor Preselected;
  WhenModalOpens([&](QWidget* Modal) {
    auto* Chooser = qobject_cast<QColorDialog*>(Modal);
    ASSERT_NE(Chooser, nullptr) << "the modal window is not the colour chooser";
    Preselected = Chooser->currentColor();
    // Set before a cancel too, so that a cancelled choice wrongly taken over would show.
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

// Counts the paint events the drawing area receives.
struct TPaints::TWatch : QObject {
  explicit TWatch(QWidget* Widget) : QObject(Widget) { Widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Count;
    return false;
  }
  int Count = 0;
};

TPaints::TPaints() : Watch_(new TWatch(Draw2D->Image1->Widget())) {}

// The watch is also a child of the widget, which deletes its children, so this has to run while
// the drawing area still lives.
TPaints::~TPaints() { delete Watch_; }

int TPaints::Count() const { return Watch_->Count; }

// Each change keeps the window's size from before it, to go back to.
std::vector<TWindowChange> WindowChanges() {
  auto Change = [](std::string Name, std::function<void(QWidget*)> Make) {
    // Make and Undo share this size, which the pointer keeps alive after WindowChanges() returns.
    // Undo needs a Make on the same form before it: until then the size is invalid, and another
    // Make overwrites it.
    auto Before = std::make_shared<QSize>();
    return TWindowChange{std::move(Name),
                         [Before, Make](TForm& Form) {
                           *Before = Form.Widget()->window()->size();
                           Make(Form.Widget()->window());
                         },
                         [Before](TForm& Form) {
                           // A minimised or maximised state is left first, so that the resize
                           // applies to the normal window.
                           Form.Widget()->window()->showNormal();
                           Form.Widget()->window()->resize(*Before);
                         }};
  };
  return {
      Change("grown", [](QWidget* Window) { Window->resize(900, 800); }),
      Change("shrunk below the area", [](QWidget* Window) { Window->resize(120, 90); }),
      Change("minimised", [](QWidget* Window) { Window->showMinimized(); }),
      Change("maximised", [](QWidget* Window) { Window->showMaximized(); }),
  };
}

// The timer belongs to the control panel's window, and goes with it.
void InTheLoop(int AfterMs, std::function<void()> Action) {
  auto* Timer = new QTimer(Control_Panel->Widget()->window());
  Timer->setSingleShot(true);
  QObject::connect(Timer, &QTimer::timeout, [Timer, Action] {
    Timer->deleteLater();
    Action();
  });
  // Even with 0 the action waits for the event loop to turn and does not run inside this call.
  Timer->start(AfterMs);
}

bool WindowsMinimise() { return true; }

// The offscreen platform is its own window manager.
void LetTheWindowManagerCatchUp() { QApplication::processEvents(); }
