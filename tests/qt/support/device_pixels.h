#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "platform/bitmap.h"

// The drawing area on a scaled screen, in device pixels: where its blocks lie, what they
// show, and presses on single device pixels.

// The device pixel ratio of the drawing area.
double Ratio();

// Where the picture's blocks start in the drawing window, in device pixels: on the first
// whole device pixel of the picture's place.
QPoint GridOrigin();

// What Widget paints for the screen, in device pixels, its children in their places. (The
// headless platform's own screen grab mixes up device and window pixels on a scaled screen.)
QImage DevicePixelsOf(QWidget* Widget);

// Every device pixel of the picture's place shows the bitmap pixel it lies on, exactly:
// one uniform block of N x N device pixels per bitmap pixel from Origin, nothing blended
// with a neighbour.
::testing::AssertionResult ShowsEachPixelAsABlock(const QImage& Screen, QPoint Origin, int N, const TBitmap& Bitmap);

// Neighbouring pixels all differ, so any smoothing or misplaced block shows.
void PaintPattern(TBitmap& Bitmap);

// A press as the window system reports one on a scaled screen: on a device pixel of the
// window, which in the window's own pixels is a position with a fraction.
void PressAtDevicePixel(QWidget* Window, QPoint Device);
