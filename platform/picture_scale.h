#pragma once

// How large a picture pixel is on the screen, on every backend. Each picture pixel is an
// even square block of k x k device pixels, so that the picture stays sharp and every
// press on a block belongs to one picture pixel. k is the screen's scale rounded to the
// nearest whole number, halves down, and at least 1:
//
//   scale   100 %  125 %  149 %  150 %  175 %  200 %  250 %  300 %
//   k         1      1      1      1      2      2      2      3
//
// Halves go down so that a picture is never shown larger than the rest of the screen
// asks for: at 150 % a 500-pixel picture stays 500 device pixels rather than 1000.
//
// The scale is given as DevicePixels per LayoutPixels: the DPI per 96 on Windows, or a
// device pixel ratio written as a fraction.
int PictureBlock(int DevicePixels, int LayoutPixels);

// The block where the picture, PictureWidth pixels wide, must also fit AvailableWidth
// device pixels (a browser's viewport): at most what fits, and still at least 1.
int PictureBlockWithin(int DevicePixels, int LayoutPixels, int PictureWidth, int AvailableWidth);
