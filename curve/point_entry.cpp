#include "curve/ferguson.h"
#include "curve/spoken_text.h"
#include "drawing/draw2d.h"

namespace {

constexpr std::uint8_t MarkSize = 5;

}  // namespace

// Each press of any button is the next of four points: start, tip of the start
// tangent, end, tip of the end tangent. Only the position is used.
void TDraw2D::FergusonCurve(TObject*, TMouseButton, TShiftState, int X, int Y) {
  PointIndex = PointIndex + 1;
  ControlPoints[PointIndex].X = PixelToWorldX(X);
  ControlPoints[PointIndex].Y = PixelToWorldY(Y);
  DrawMark(ControlPoints[PointIndex], MarkSize, 0, 0, 200);
  // The text keeps the values of this press: it may be written after the next change.
  const std::int32_t Index = PointIndex;
  const TPoint2D P = ControlPoints[PointIndex];
  if (PointIndex == 3) {
    DrawCurve();
    PointIndex = -1;
    Image1->DescribeWhenRead([P, Start = ControlPoints[0], End = ControlPoints[2], R = CurveR, G = CurveG, B = CurveB] {
      return PointText(3, P) + ". " + CurveText(Start, End, R, G, B);
    });
  } else {
    Image1->DescribeWhenRead([Index, P] { return PointText(Index, P); });
  }
}

// Drawn in this order so that the curve shows over the tangents, and they over the crosses.
void TDraw2D::DrawCurve() {
  DrawSegment(ControlPoints[0], ControlPoints[1], 200, 0, 0);
  DrawSegment(ControlPoints[2], ControlPoints[3], 200, 0, 0);
  const std::int32_t N = SampleCurve();
  DrawPolyline(CurvePoints, static_cast<std::uint16_t>(N), CurveR, CurveG, CurveB);
  Image1->Repaint();
}
