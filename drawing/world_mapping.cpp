#include "drawing/draw2d.h"

// Every step in extended precision, in this order.

double TDraw2D::PixelToWorldX(std::int32_t PX) {
  return static_cast<double>((TExtended(PX) - TExtended(OffsetX)) / TExtended(ScaleX));
}

double TDraw2D::PixelToWorldY(std::int32_t PY) {
  return static_cast<double>((TExtended(OffsetY) - TExtended(PY)) / TExtended(ScaleY));
}
