#pragma once

#include <cstdint>

// A point of the plane in world coordinates, y growing upward.
struct TPoint2D {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

// A point of the drawing area: column from the left, row from the top.
struct TPixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};
