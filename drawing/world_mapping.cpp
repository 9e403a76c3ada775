#include "drawing/draw2d.h"

// Every step in extended precision, in this order; the truncation toward zero (never
// rounding to nearest) is what puts world x just left of XMin into column 0.

std::int32_t TDraw2D::WorldToPixelX(double X) {
  return TruncateToInt32(TExtended(ScaleX) * TExtended(X) + TExtended(OffsetX));
}

std::int32_t TDraw2D::WorldToPixelY(double Y) {
  return TruncateToInt32(TExtended(OffsetY) - TExtended(ScaleY) * TExtended(Y));
}

double TDraw2D::PixelToWorldX(std::int32_t PX) {
  return static_cast<double>((TExtended(PX) - TExtended(OffsetX)) / TExtended(ScaleX));
}

double TDraw2D::PixelToWorldY(std::int32_t PY) {
  return static_cast<double>((TExtended(OffsetY) - TExtended(PY)) / TExtended(ScaleY));
}
