#include "program.h"

#include "platform/application.h"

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

TRgb SurfacePixel(int X, int Y) {
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  const std::uint8_t* Pixel = Bitmap.Bits() + Y * Bitmap.BytesPerLine() + 3 * X;
  return {Pixel[2], Pixel[1], Pixel[0]};
}

TRgb CurveColour() { return {Draw2D->CurveR, Draw2D->CurveG, Draw2D->CurveB}; }
