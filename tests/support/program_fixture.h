#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <ostream>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"

struct TRgb {
  std::uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
  friend std::ostream& operator<<(std::ostream& Out, const TRgb& C) {
    return Out << "(" << int(C.R) << ", " << int(C.G) << ", " << int(C.B) << ")";
  }
};

constexpr TRgb White{255, 255, 255};

// Starts the program as main() does: the control panel, then the drawing window.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// The pixel of the drawing surface at column X, row Y, read from the bitmap's bytes.
TRgb SurfacePixel(int X, int Y);

// What the drawing area has put on the screen, 500 x 500.
QImage ScreenOfDrawingArea();
// What the swatch has put on the screen, 81 x 25.
QImage ScreenOfSwatch();
TRgb RgbOf(QRgb Pixel);

// The drawing window's curve colour.
TRgb CurveColour();
// Every pixel the swatch has put on the screen is Colour.
void ExpectSwatchShows(TRgb Colour);

// The first pixel where the drawing area's screen differs from the surface, or none.
::testing::AssertionResult ScreenShowsSurface();

// A click on a widget at At, as real input through its window.
void ClickOn(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
             Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// A press of Button on the drawing area at (X, Y), as real input.
void PressOnDrawingArea(int X, int Y, Qt::MouseButton Button = Qt::LeftButton,
                        Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// Clicks "Curve Color" and answers the chooser once it is open: selects Choice and
// confirms, or cancels when Confirm is false. Returns the colour the chooser opened with.
QColor ChooseCurveColor(const QColor& Choice, bool Confirm = true);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget* Widget);
  int Count() const { return Count_; }
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  int Count_ = 0;
};

// Runs Action when the next modal window is open (a message box, the chooser) and
// returns once the window that opened has been handled.
void WhenModalOpens(std::function<void(QWidget* Modal)> Action);
