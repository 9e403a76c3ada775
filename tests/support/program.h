#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"

// The program started in the test's own process, on any backend.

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

// The drawing window's curve colour.
TRgb CurveColour();

// Lets the backend handle the events that are waiting, such as the first paints.
void ProcessPendingEvents();

// The first pixel where the drawing area's screen differs from the surface, or none.
::testing::AssertionResult ScreenShowsSurface();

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

// Clicks "Curve Color" and answers the chooser once it is open: picks Colour and
// confirms, or cancels when Confirm is false.
void AnswerChooser(TRgb Colour, bool Confirm);
