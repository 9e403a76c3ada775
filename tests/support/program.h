#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "picture.h"

// The program started in the test's own process, on any backend, and driven through the
// platform's own entry points: those a backend calls when the system reports a press, a
// click or a close, and the stand-ins for the modal windows.

// Starts the program as main() does: the control panel, then the drawing window.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// The pixel at column X, row Y of Bitmap, read from its bytes.
TRgb BitmapPixel(const TBitmap& Bitmap, int X, int Y);

// The pixel of the drawing surface at column X, row Y, read from the bitmap's bytes.
TRgb SurfacePixel(int X, int Y);
// The whole drawing surface, 500 x 500.
TPicture SurfacePicture();

// The drawing window's curve colour.
TRgb CurveColour();

// A press on the drawing area at its pixel (X, Y), as the backend reports one.
void PressOnDrawingArea(int X, int Y, TMouseButton Button = TMouseButton::mbLeft, TShiftState Shift = 0);

// A click on Button, as the backend reports one.
void Click(TButton* Button);

// Clicks "Curve Color" and answers the chooser: Colour confirmed, or a cancel when Confirm
// is false. Returns the colour the chooser opened with.
TRgb AnswerChooser(TRgb Colour, bool Confirm);

// Takes the place of the error message box while it lives, keeping each message shown.
class TErrorBoxes {
public:
  TErrorBoxes();
  ~TErrorBoxes();
  TErrorBoxes(const TErrorBoxes&) = delete;
  TErrorBoxes& operator=(const TErrorBoxes&) = delete;
  std::vector<std::string> Shown;
};

// Lets the backend handle events until Condition holds, for at most two seconds: a window
// manager answers in its own time. Whether it holds.
bool EventuallyHolds(const std::function<bool()>& Condition);

// The first pixel where the drawing area's screen differs from the surface, or none.
::testing::AssertionResult ScreenShowsSurface();

// The swatch's bitmap holds Colour in every pixel.
void ExpectSwatchHolds(TRgb Colour);
// The swatch's bitmap holds Colour in every pixel, and the screen shows it.
void ExpectSwatchShows(TRgb Colour);

// ---- What each backend's test support provides ----

// Lets the backend handle the events that are waiting, such as the first paints.
void ProcessPendingEvents();

// Lets the window manager carry out what it was asked, such as a minimise, before the test
// goes on, as a person's next step comes well after: one asked to restore a window it has
// not minimised yet ignores the restore.
void LetTheWindowManagerCatchUp();

// The first pixel where what Image shows on the screen differs from its bitmap, or none.
::testing::AssertionResult ScreenShows(TImage& Image);

// Counts the paints the window system delivers to the drawing area while it lives.
class TPaints {
public:
  TPaints();
  ~TPaints();
  TPaints(const TPaints&) = delete;
  TPaints& operator=(const TPaints&) = delete;
  int Count() const;

private:
  struct TWatch;  // the backend's way of watching, with the count
  TWatch* Watch_;
};

// Runs Action once from the event loop, AfterMs after Application.Run starts dispatching;
// not at all if the forms are destroyed first.
void InTheLoop(int AfterMs, std::function<void()> Action);

// Whether this backend's windows can be minimised at all.
bool WindowsMinimise();

// What a user can do to a window on this backend, done as the system does it, and undone.
struct TWindowChange {
  std::string Name;
  std::function<void(TForm& Window)> Make, Undo;
};
std::vector<TWindowChange> WindowChanges();
