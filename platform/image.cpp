#include "platform/image.h"

#include <exception>

#include "platform/application.h"
#include "platform/fault_injection.h"

TImage::~TImage() = default;

TBitmap& TImage::Bitmap() {
  if (!Bitmap_) {
    Bitmap_ = std::make_unique<TBitmap>();
    Bitmap_->OnChange = [this] { ShowChange(); };
  }
  return *Bitmap_;
}

TCanvas& TImage::Canvas() {
  if (!Bitmap_) {
    TBitmap& Made = Bitmap();
    Made.SetWidth(Width());
    Made.SetHeight(Height());
  }
  return Bitmap_->Canvas();
}

bool TImage::Pressed(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return false;
  if (Cursor_.Shown()) {
    Cursor_.MousePressed();
    ShowKeyboardCursor();
  }
  if (OnMouseDown) Application.Guard([&] { OnMouseDown(this, Button, Shift, X, Y); });
  return true;
}

void TImage::KeyPressed(TPictureKey Key, TShiftState Shift) {
  if (Cursor_.Key(Key, Shift, Width(), Height())) {
    const int X = Cursor_.X(), Y = Cursor_.Y();
    if (OnMouseDown)
      Application.Guard([&] { OnMouseDown(this, TMouseButton::mbLeft, ssLeft, X, Y); });
  } else {
    Describe(Cursor_.Text());
  }
  ShowKeyboardCursor();
}

void TImage::FocusChanged(bool Focused) {
  const bool Shown = Cursor_.Shown();
  Cursor_.FocusChanged(Focused);
  if (Shown != Cursor_.Shown()) ShowKeyboardCursor();
}

// A picture that cannot be put on the screen is reported here and the caller goes on:
// unwinding a press handler halfway would leave the point count past the fourth point.
// The raster keeps what was drawn, so the next repaint shows it.
void TImage::Repaint() {
  ++Repaints_;
  try {
    AtFaultSite(TFaultSite::Repaint);
    ShowNow();
  } catch (const std::exception& Error) {
    Application.ShowException(Error.what());
  }
}
