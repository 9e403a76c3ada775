#include "drawing/draw2d.h"

#include <cstddef>
#include <cstring>

#include "control_panel/control_panel.h"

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

// The first row is written pixel by pixel; every later row, once fetched, receives a
// copy of it, which stores the same bytes and lets the copy use whole words.
void TDraw2D::FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  TBitmap& Bitmap = Image1->Bitmap();
  const int Height = Image1->Height();
  const int Width = Image1->Width();
  const std::uint8_t* First = nullptr;
  for (int Row = 0; Row < Height; ++Row) {
    std::uint8_t* const Line = Bitmap.ScanLine(Row);
    RowPtr = Line;
    if (First == nullptr) {
      for (int Column = 0; Column < Width; ++Column) {
        Line[3 * Column] = B;
        Line[3 * Column + 1] = G;
        Line[3 * Column + 2] = R;
      }
      First = Line;
    } else if (Width > 0) {
      std::memcpy(Line, First, 3 * static_cast<std::size_t>(Width));
    }
  }
  Image1->Repaint();
}

// Each scale is rounded to a 6-byte real when stored, and the offsets are computed from
// the stored scales.
void TDraw2D::SetWindow(double XMin, double XMax, double YMin, double YMax) {
  const std::int32_t W = Image1->Width();
  const std::int32_t H = Image1->Height();
  ScaleX = TExtended(W) / (TExtended(XMax) - TExtended(XMin));
  ScaleY = TExtended(H) / (TExtended(YMax) - TExtended(YMin));
  OffsetX = static_cast<double>(TExtended(ScaleX) * -TExtended(XMin));
  OffsetY = static_cast<double>(TExtended(ScaleY) * TExtended(YMax));
}

void TDraw2D::ClearData() {
  XMin = TExtended(-5);
  XMax = TExtended(150);
  YMin = TExtended(-10);
  YMax = TExtended(300);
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
