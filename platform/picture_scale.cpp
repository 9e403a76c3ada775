#include "platform/picture_scale.h"

#include <algorithm>

// The nearest whole number to D / L with halves down is the smallest k with
// k >= D / L - 1/2, that is k >= (2D - L) / 2L.
int PictureBlock(int DevicePixels, int LayoutPixels) {
  const int Twice = 2 * DevicePixels - LayoutPixels;
  if (Twice <= 0 || LayoutPixels <= 0) return 1;
  return std::max(1, (Twice + 2 * LayoutPixels - 1) / (2 * LayoutPixels));
}

int PictureBlockWithin(int DevicePixels, int LayoutPixels, int PictureWidth, int AvailableWidth) {
  const int Fits = PictureWidth > 0 ? AvailableWidth / PictureWidth : 1;
  return std::max(1, std::min(PictureBlock(DevicePixels, LayoutPixels), Fits));
}
