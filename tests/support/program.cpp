/*
 * Drives the program's two forms for the tests: the fixture creates and destroys them, and the
 * helpers press, click and answer dialogs, then read colours from the bitmaps or hold the screen
 * against them. Helpers that give input run the pending events before they return. Most go through
 * Control_Panel and Draw2D, so they need a test between SetUp and TearDown.
 */
#include "program.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/application.h"
#include "platform/modal_stand_in.h"

namespace {

// Red is the lowest byte: 0xC80000 is (0, 0, 200).
TRgb RgbOf(TColor Packed) {
  return {static_cast<std::uint8_t>(Packed & 0xFF), static_cast<std::uint8_t>((Packed >> 8) & 0xFF),
          static_cast<std::uint8_t>((Packed >> 16) & 0xFF)};
}

}  // namespace

void ProgramTest::SetUp() {
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  ProcessPendingEvents();
}

void ProgramTest::TearDown() {
  Application.DestroyForms();
  Control_Panel = nullptr;
  Draw2D = nullptr;
}

TRgb BitmapPixel(const TBitmap& Bitmap, int X, int Y) {
  // Rows are BytesPerLine apart, and a pixel's three bytes are blue, green, red.
  const std::uint8_t* Pixel = Bitmap.Bits() + Y * Bitmap.BytesPerLine() + 3 * X;
  return {Pixel[2], Pixel[1], Pixel[0]};
}

TRgb SurfacePixel(int X, int Y) { return BitmapPixel(Draw2D->Image1->Bitmap(), X, Y); }

TPicture SurfacePicture() {
  TPicture Picture(500, 500);
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) Picture.At(X, Y) = SurfacePixel(X, Y);
  return Picture;
}

TRgb CurveColour() { return {Draw2D->CurveR, Draw2D->CurveG, Draw2D->CurveB}; }

void PressOnDrawingArea(int X, int Y, TMouseButton Button, TShiftState Shift) {
  Draw2D->Image1->Pressed(Button, Shift, X, Y);
  ProcessPendingEvents();
}

void Click(TButton* Button) {
  Button->Clicked();
  ProcessPendingEvents();
}

// The stand-in answers only the one chooser that the click opens.
TRgb AnswerChooser(TRgb Colour, bool Confirm) {
  int Opened = 0;
  TColor Preselected = clBlack;
  SetChooserStandIn([&](TColor Initial) -> std::optional<TColor> {
    ++Opened;
    Preselected = Initial;
    if (!Confirm) return std::nullopt;
    return PackColor(Colour.R, Colour.G, Colour.B);
  });
  Click(Control_Panel->Button4);
  SetChooserStandIn(nullptr);
  EXPECT_EQ(Opened, 1) << "choosers opened by \"Curve Color\"";
  return RgbOf(Preselected);
}

TErrorBoxes::TErrorBoxes() {
  SetErrorBoxStandIn([this](const std::string& Title, const std::string& Message) {
    EXPECT_EQ(Title, "Ferguson Curve");
    Shown.push_back(Message);
  });
}

TErrorBoxes::~TErrorBoxes() { SetErrorBoxStandIn(nullptr); }

bool EventuallyHolds(const std::function<bool()>& Condition) {
  // Up to 200 tries with 10 ms between them, so about two seconds at the least before giving up; a
  // condition that already holds costs no wait.
  for (int Tries = 0; Tries < 200; ++Tries) {
    ProcessPendingEvents();
    if (Condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

::testing::AssertionResult ScreenShowsSurface() { return ScreenShows(*Draw2D->Image1); }

void ExpectSwatchHolds(TRgb Colour) {
  const TBitmap& Swatch = Control_Panel->ColorIndicator->Bitmap();
  ASSERT_EQ(Swatch.Width(), 81);
  ASSERT_EQ(Swatch.Height(), 25);
  for (int Y = 0; Y < 25; ++Y)
    for (int X = 0; X < 81; ++X) ASSERT_EQ(BitmapPixel(Swatch, X, Y), Colour) << "swatch pixel " << X << ", " << Y;
}

void ExpectSwatchShows(TRgb Colour) {
  // A failed ASSERT leaves only the function it is in, so without this wrapper the screen would
  // still be compared.
  ASSERT_NO_FATAL_FAILURE(ExpectSwatchHolds(Colour));
  EXPECT_TRUE(ScreenShows(*Control_Panel->ColorIndicator));
}
