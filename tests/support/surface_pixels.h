#pragma once

#include <set>
#include <utility>

#include "numeric/points.h"

// Pixels of the drawing surface as (column, row) pairs, ordered by column, then row.
using TPixelSet = std::set<std::pair<int, int>>;

// Every pixel of the surface that is not white.
TPixelSet NonWhitePixels();
// The same, looked for only in columns Left to Right and rows Top to Bottom (inclusive).
TPixelSet NonWhitePixels(int Left, int Top, int Right, int Bottom);
// Sets these pixels back to white, straight in the bitmap.
void Whiten(const TPixelSet& Pixels);

// A world point that maps into the middle of pixel (Column, Row) of the default window.
// PixelToWorld gives the pixel's corner, which may map back to the pixel before.
TPoint2D WorldAtPixel(int Column, int Row);
