#pragma once

#include <cstdint>

#include "numeric/points.h"
#include "numeric/real48.h"

// P0, P1, P2, P3 of the current set: start point, tip of the start tangent vector, end
// point, tip of the end tangent vector.
extern TPoint2D ControlPoints[4];
// The samples of the last curve drawn; only the first 100 entries are ever written.
extern TPoint2D CurvePoints[501];

// The point of the Ferguson curve of ControlPoints at parameter T.
TPoint2D FergusonPoint(TReal48 T);

// Fills CurvePoints from entry 0, walking T from 0 by 0.01 while T < 1, and returns the
// number of samples written.
std::int32_t SampleCurve();
