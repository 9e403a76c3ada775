#pragma once

#include <cstdint>

#include "numeric/points.h"
#include "numeric/real48.h"
#include "platform/description.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/published.h"

// The drawing window: a 500 x 500 surface of 24-bit pixels showing a fixed rectangle of
// the plane, and everything that draws into it.
class TDraw2D : public TForm {
public:
  TPanel* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  std::uint8_t* RowPtr = nullptr;  // start of the row fetched last
  std::uint8_t CurveR = 0;
  std::uint8_t CurveG = 0;
  std::uint8_t CurveB = 0;

  // Handlers the description binds by name.
  void FergusonCurve(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void SetFergus(TObject* Sender);

  // Restores the default world window and forgets the points of an unfinished set.
  void ClearData();

  void InitImage(std::int32_t W, std::int32_t H);
  void FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetWindow(double XMin, double XMax, double YMin, double YMax);

  // World to pixel truncates toward zero; results are not clipped to the drawing area.
  std::int32_t WorldToPixelX(double X);
  std::int32_t WorldToPixelY(double Y);
  double PixelToWorldX(std::int32_t PX);
  double PixelToWorldY(std::int32_t PY);

  // The one rasteriser: lights max(|dx|, |dy|) + 1 pixels from P1 to P2, or nothing at
  // all when an end lies outside the surface. Never repaints.
  void PixelLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R, std::uint8_t G, std::uint8_t B);

  // A cross of arm length Size, drawn only if it fits wholly; repaints in every case.
  void DrawMark(TPoint2D P, std::uint8_t Size, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  // No repaint.
  void DrawSegment(TPoint2D P1, TPoint2D P2, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  // Joins Points[0] to Points[N - 1], leaving out each line with an end outside; no repaint.
  void DrawPolyline(const TPoint2D (&Points)[501], std::uint16_t N, std::uint8_t R, std::uint8_t G,
                    std::uint8_t B);

  static const TFormDesc Description;
  static const TPublished& Published();

private:
  // The tangent vectors, the samples and the polyline of a finished set of four.
  void DrawCurve();
};

extern TDraw2D* Draw2D;

// The drawing state: the point counter and the world window with its scales and offsets.
extern std::int32_t PointIndex;
extern TReal48 XMin, XMax, YMin, YMax;
extern TReal48 ScaleX, ScaleY;
extern double OffsetX, OffsetY;

// Every step in extended precision, in this order; the truncation toward zero (never
// rounding to nearest) is what puts world x just left of XMin into column 0. Inline, as a
// curve maps a hundred points at a time.
inline std::int32_t TDraw2D::WorldToPixelX(double X) {
  return TruncateToInt32(TExtended(ScaleX) * TExtended(X) + TExtended(OffsetX));
}

inline std::int32_t TDraw2D::WorldToPixelY(double Y) {
  return TruncateToInt32(TExtended(OffsetY) - TExtended(ScaleY) * TExtended(Y));
}
