#include "platform/image.h"

#include "platform/web/web_element.h"

// A canvas whose backing store is the bitmap's size, shown unscaled in CSS pixels and so
// in blocks of whole device pixels, unsmoothed, at any device pixel ratio. The page
// reports each press with the pixel under the pointer.
TImage::TImage(TWebElement* Parent) : TControl(Parent->MakeChild("canvas")) {
  Widget()->OnEvent = [this](const TWebEvent& Event) {
    if (Event.Kind == TWebEventKind::Press)
      Pressed(static_cast<TMouseButton>(Event.Button), static_cast<TShiftState>(Event.Shift), Event.X, Event.Y);
  };
}

void TImage::SetCursor(TCursor Cursor) {
  fc_set_style(Widget()->Id, "cursor", Cursor == TCursor::crCross ? "crosshair" : "default");
}

void TImage::ShowNow() {
  if (Bitmap_ && Bitmap_->Width() > 0 && Bitmap_->Height() > 0)
    fc_put_rows(Widget()->Id, Bitmap_->Bits(), Bitmap_->Width(), Bitmap_->Height(),
                static_cast<int>(Bitmap_->BytesPerLine()));
}

// The page shows a changed picture at once.
void TImage::ShowChange() { ShowNow(); }
