/*
 * Checks in one pass that a screen picture is a whole-number enlargement, and shrinks it back on
 * the way: each pixel is held against the top-left one of its block, and that corner becomes the
 * block's one pixel in Picture.
 */
#include "picture_blocks.h"

#include <sstream>

std::string UnevenBlocks(const TPicture& Shown, int K, TPicture& Picture) {
  std::ostringstream Out;
  if (Shown.Width % K != 0 || Shown.Height % K != 0) {
    Out << "the picture is " << Shown.Width << " x " << Shown.Height << ", not whole " << K << " x " << K << " blocks";
    return Out.str();
  }
  int FirstX = -1, FirstY = -1;
  long Uneven = 0;
  Picture = TPicture(Shown.Width / K, Shown.Height / K);
  for (int Y = 0; Y < Shown.Height; ++Y)
    for (int X = 0; X < Shown.Width; ++X) {
      const TRgb Corner = Shown.At(X - X % K, Y - Y % K);
      if (X % K == 0 && Y % K == 0) Picture.At(X / K, Y / K) = Corner;
      // The count only goes up for an unequal pixel, and its old value of 0 picks out the first.
      // With K = 3, pixel (7, 4) is held against (6, 3).
      if (Shown.At(X, Y) != Corner && Uneven++ == 0) {
        FirstX = X;
        FirstY = Y;
      }
    }
  if (Uneven == 0) return std::string();
  Out << Uneven << " of " << Shown.Width * Shown.Height << " screen pixels are off their " << K << " x " << K
      << " block's colour, the first (" << FirstX << ", " << FirstY << ") is " << Shown.At(FirstX, FirstY)
      << ", its block's (" << FirstX - FirstX % K << ", " << FirstY - FirstY % K << ") is "
      << Shown.At(FirstX - FirstX % K, FirstY - FirstY % K);
  return Out.str();
}
