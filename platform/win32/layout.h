#pragma once

// Private to the Win32 backend: how the places, sizes and fonts of the descriptions become
// device pixels, and the layout again when a window moves to a screen of another DPI.
//
// A window that shows a picture taking presses (the drawing window) is measured in that
// picture's pixels, k device pixels each (PictureBlock), so that its client area is the
// picture with its bevel and each press falls on one picture pixel's block. Every other
// window is measured at its DPI / 96 exactly, rounded to whole pixels. Fonts follow the
// DPI in either.

#include <windows.h>

#include "platform/description.h"

// Device pixels per layout pixel, as the fraction Device / Layout.
struct TUnits {
  int Device;
  int Layout;
};

// Layout pixels to device pixels, to the nearest (halves away from zero).
int ToDevice(int Value, TUnits Units);
// Device pixels to layout pixels, to the nearest: the way back from ToDevice.
int ToLayout(int Pixels, TUnits Units);
// The layout pixel a device pixel lies on, also left of and above the origin.
int LayoutPixelAt(int Pixel, TUnits Units);

// The DPI the program's windows open with: the system's.
int SystemDpi();
// The DPI of the screen Window is on, as the system reports it for a program aware of
// each monitor's DPI; the system's DPI where it cannot say.
int ScreenDpiOf(HWND Window);

// Notes that Form is laid out at Dpi, in picture pixels when InPictures.
void SetFormUnits(HWND Form, int Dpi, bool InPictures);
// The units of a form, or of the form a control belongs to.
TUnits UnitsOf(HWND Window);
int DpiOf(HWND Window);

// A new window, made from nothing yet; forgets what an earlier window of its handle had.
void NoteNewWindow(HWND Window);
// What the layout of a form or control was made from, kept so that it can be made again
// at another DPI.
void NoteClientSize(HWND Form, int Width, int Height, const TFontDesc& Font);
void NoteBounds(HWND Control, int Left, int Top, int Width, int Height);
void NoteFont(HWND Control, const TFontDesc& Font);
void NoteFitToText(HWND Control);

// Sizes a label's window to its text in its font.
void FitWindowToText(HWND Control);
// The outer size of a form of Style around a client area of Width x Height device pixels.
SIZE OuterSize(int Width, int Height, DWORD Style);

// Lays out Form and all its controls again at Dpi, with the form's outer corner at
// (Left, Top): places, sizes and fonts. The pictures keep their pixels.
void LayOutAgain(HWND Form, int Dpi, int Left, int Top);
