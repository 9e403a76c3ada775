#pragma once

#include <cstdint>
#include <string>

#include "numeric/points.h"

// What a screen reader says of the drawing, for those who cannot see it. Numbers have
// one decimal and a point, whatever the desktop's language.

// A world coordinate rounded to one decimal, halves away from zero: "57.0", "-0.1".
std::string OneDecimal(double Value);

// Point Index (0 to 3) of a set at P: "Point 2 of 4, tip of the start tangent: x 57.0, y 176.0".
std::string PointText(std::int32_t Index, TPoint2D P);

// The curve of a finished set, from its start to its end point, in its colour.
std::string CurveText(TPoint2D Start, TPoint2D End, std::uint8_t R, std::uint8_t G, std::uint8_t B);

// The picture after "Clear".
std::string ClearedText();
