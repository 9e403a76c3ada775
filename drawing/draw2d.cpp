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

namespace {

// Sixty-four pixels are 192 bytes, a whole number of the widest stores there are.
constexpr std::size_t PatternBytes = 192;

// One row from the pattern in wide stores, the last part of a block byte for byte as
// copied. On x86-64 the widest stores the processor has are chosen when the program
// starts: the store unit, not the memory, sets the pace of a fill.
#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
void StoreRow(std::uint8_t* Line, std::size_t Bytes, const std::uint8_t* Pattern) {
  std::size_t At = 0;
  for (; At + PatternBytes <= Bytes; At += PatternBytes) std::memcpy(Line + At, Pattern, PatternBytes);
  std::memcpy(Line + At, Pattern, Bytes - At);
}

}  // namespace

// Every row, once fetched, is stored from a pattern of whole pixels B, G, R.
void TDraw2D::FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  TBitmap& Bitmap = Image1->Bitmap();
  const int Height = Image1->Height();
  const int Width = Image1->Width();
  std::uint8_t Pattern[PatternBytes];
  for (std::size_t K = 0; K < PatternBytes; K += 3) {
    Pattern[K] = B;
    Pattern[K + 1] = G;
    Pattern[K + 2] = R;
  }
  const std::size_t Bytes = Width > 0 ? 3 * static_cast<std::size_t>(Width) : 0;
  for (int Row = 0; Row < Height; ++Row) {
    RowPtr = Bitmap.ScanLine(Row);
    StoreRow(RowPtr, Bytes, Pattern);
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
