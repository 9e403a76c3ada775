#pragma once

#include "platform/types.h"

class TBitmap;

struct TPen {
  TColor Color = clBlack;
};

struct TBrush {
  TColor Color = clWhite;
};

// Drawing on a bitmap with a one-pixel pen and a solid brush.
class TCanvas {
public:
  explicit TCanvas(TBitmap& Bitmap) : Bitmap_(Bitmap) {}

  TPen Pen;
  TBrush Brush;

  // ---- What each backend provides (platform/<backend>/), or takes from canvas.cpp,
  // which draws into the bitmap's rows itself ----
  // Outlines the rectangle with the pen and fills its inside with the brush; the right
  // column X2 and the bottom row Y2 are not part of it. Pixels outside the bitmap are
  // left alone.
  void Rectangle(int X1, int Y1, int X2, int Y2);

private:
  TBitmap& Bitmap_;
};
