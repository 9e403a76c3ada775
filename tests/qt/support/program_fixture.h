#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QWidget>
#include <functional>

#include "program.h"

// What the Qt backend's tests add to the program's fixture: real input through the toolkit,
// and the toolkit's own modal windows.

TRgb RgbOf(QRgb Pixel);
// Image's pixels, as a grab of the screen or a picture read from a file gives them.
TPicture PictureOfImage(const QImage& Image);

// A click on a widget at At, as real input through its window.
void ClickOn(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
             Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// A press of Button on the drawing area at (X, Y), as real input.
void InputPressOnDrawingArea(int X, int Y, Qt::MouseButton Button = Qt::LeftButton,
                             Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// Clicks "Curve Color" and answers the toolkit's chooser once it is open: selects Choice and
// confirms, or cancels when Confirm is false. Returns the colour the chooser opened with.
QColor ChooseCurveColor(const QColor& Choice, bool Confirm = true);

// Runs Action when the next modal window is open (a message box, the chooser) and
// returns once the window that opened has been handled.
void WhenModalOpens(std::function<void(QWidget* Modal)> Action);
