/*
 * Prepares the drawing surface and the mapping from world to pixels. SetFergus, named as the
 * form's OnCreate handler, sizes the image first, since both the fill and the scales read that
 * size. The scales and offsets are globals that the mapping methods read.
 */
#include "drawing/draw2d.h"

#include <cstddef>

#include "control_panel/control_panel.h"
#include "drawing/row_fill.h"

TDraw2D* Draw2D = nullptr;

std::int32_t PointIndex = 0;
TReal48 XMin, XMax, YMin, YMax;
TReal48 ScaleX, ScaleY;
double OffsetX = 0, OffsetY = 0;

void TDraw2D::InitImage(std::int32_t W, std::int32_t H) {
  Image1->SetAlign(TAlign::alNone);
  TBitmap& Bitmap = Image1->Bitmap();
  Bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  Bitmap.SetWidth(W);
  Bitmap.SetHeight(H);
  Image1->SetWidth(W);
  Image1->SetHeight(H);
  SetVisible(true);
}

// Every row, once fetched, is stored whole from the pixel's pattern.
void TDraw2D::FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  TBitmap& Bitmap = Image1->Bitmap();
  const int Height = Image1->Height();
  // A negative width becomes 0 here; converted directly to size_t it would be a huge count.
  const std::size_t Width = Image1->Width() > 0 ? static_cast<std::size_t>(Image1->Width()) : 0;
  const TRowFill Fill(B, G, R);
  for (int Row = 0; Row < Height; ++Row) {
    RowPtr = Bitmap.ScanLine(Row);
    Fill(RowPtr, Width);
  }
  Image1->Repaint();
}

// Each scale is rounded to a 6-byte real when stored, and the offsets are computed from
// the stored scales.
void TDraw2D::SetWindow(double XMin, double XMax, double YMin, double YMax) {
  // The parameters hide the globals XMin to YMax, which stay unchanged here.
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  ScaleX = TExtended(W) / (TExtended(XMax) - TExtended(XMin));
  ScaleY = TExtended(H) / (TExtended(YMax) - TExtended(YMin));
  // These offsets put XMin at column 0 and YMax at row 0, so rows count downward as y falls.
  OffsetX = static_cast<double>(TExtended(ScaleX) * -TExtended(XMin));
  OffsetY = static_cast<double>(TExtended(ScaleY) * TExtended(YMax));
}

void TDraw2D::ClearData() {
  XMin = TExtended(-5);
  XMax = TExtended(150);
  YMin = TExtended(-10);
  YMax = TExtended(300);
  // On a 500 x 500 image the scales are 500/155 and 500/310, so world (0, 0) lands on pixel (16,
  // 483).
  SetWindow(static_cast<double>(TExtended(XMin)), static_cast<double>(TExtended(XMax)),
            static_cast<double>(TExtended(YMin)), static_cast<double>(TExtended(YMax)));
  PointIndex = -1;
}

void TDraw2D::SetFergus(TObject*) {
  InitImage(500, 500);
  FillImage(255, 255, 255);
  ClearData();
  CurveB = 200;
  CurveG = 0;
  CurveR = 0;
  PaintColorIndicator(CurveR, CurveG, CurveB);
}
