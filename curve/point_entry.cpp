#include "drawing/draw2d.h"

void TDraw2D::FergusonCurve(TObject*, TMouseButton, TShiftState, int, int) {}
