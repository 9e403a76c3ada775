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

  static const TFormDesc Description;
  static const TPublished& Published();
};

extern TDraw2D* Draw2D;

// The drawing state: the point counter and the world window with its scales and offsets.
extern std::int32_t PointIndex;
extern TReal48 XMin, XMax, YMin, YMax;
extern TReal48 ScaleX, ScaleY;
extern double OffsetX, OffsetY;
