#pragma once

class QWidget;

// The program's two windows built directly with the toolkit: the same kinds of widgets
// at the same places and sizes, with the same captions and fonts, and the drawing area
// showing a white 500 x 500 image. The reference the application object is measured
// against.
struct TReferenceWindows {
  QWidget* Panel = nullptr;
  QWidget* Drawing = nullptr;
};

TReferenceWindows CreateReferenceWindows();
void DestroyReferenceWindows(TReferenceWindows& Windows);
