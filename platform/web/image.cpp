#include "platform/image.h"

#include <cstddef>
#include <memory>

#include "platform/web/web_element.h"

// A canvas whose backing store is the bitmap's size, shown unscaled in CSS pixels and so
// in blocks of whole device pixels, unsmoothed, at any device pixel ratio. The page
// reports each press with the pixel under the pointer.
TImage::TImage(TWebElement* Parent) : TControl(Parent->MakeChild("canvas")) {
  Widget()->OnEvent = [this](const TWebEvent& Event) {
    if (Event.Kind == TWebEventKind::Press)
      Pressed(static_cast<TMouseButton>(Event.Button), static_cast<TShiftState>(Event.Shift), Event.X, Event.Y);
    if (Event.Kind == TWebEventKind::Key)
      KeyPressed(static_cast<TPictureKey>(Event.Button), static_cast<TShiftState>(Event.Shift));
    if (Event.Kind == TWebEventKind::Focus) FocusChanged(Event.Button != 0);
  };
}

void TImage::SetCursor(TCursor Cursor) {
  fc_set_style(Widget()->Id, "cursor", Cursor == TCursor::crCross ? "crosshair" : "default");
}

// Nothing here tells whether a screen reader listens, so the text is written at once.
void TImage::DescribeWhenRead(std::function<std::string()> Write) { Describe(Write()); }

// The canvas takes R, G, B, A bytes, row after row; the bitmap's rows are B, G, R. The
// bytes are put in that order here, in WebAssembly, and the page hands them to the canvas
// as they are: a loop over the pixels in the page's script would run in its interpreter
// at the first repaint, the one that holds up the start.
void TImage::ShowNow() {
  if (!Bitmap_ || Bitmap_->Width() <= 0 || Bitmap_->Height() <= 0) return;
  const int Width = Bitmap_->Width(), Height = Bitmap_->Height();
  // One repaint's bytes, kept for the next; each is written below, so none is cleared first.
  static std::unique_ptr<std::uint8_t[]> Pixels;
  static std::size_t Capacity = 0;
  const std::size_t Size = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4;
  if (Size > Capacity) {
    Pixels.reset(new std::uint8_t[Size]);
    Capacity = Size;
  }
  std::uint8_t* Out = Pixels.get();
  for (int Y = 0; Y < Height; ++Y) {
    const std::uint8_t* In = Bitmap_->Bits() + Y * Bitmap_->BytesPerLine();
    for (int X = 0; X < Width; ++X, In += 3, Out += 4) {
      Out[0] = In[2];
      Out[1] = In[1];
      Out[2] = In[0];
      Out[3] = 255;
    }
  }
  fc_put_pixels(Widget()->Id, Pixels.get(), Width, Height);
}

// The page shows a changed picture at once.
void TImage::ShowChange() { ShowNow(); }

void TImage::ShowKeyboardCursor() {
  fc_show_cursor(Widget()->Id, Cursor_.X(), Cursor_.Y(), Cursor_.Shown() ? 1 : 0);
}
