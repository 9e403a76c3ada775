#pragma once

#include <cstdint>
#include <memory>

#include "platform/bitmap.h"
#include "platform/control.h"
#include "platform/keyboard_cursor.h"

// A picture control: shows its bitmap unscaled from its top-left corner and reports
// every mouse press on it.
class TImage : public TControl {
public:
  ~TImage() override;

  // The picture's bitmap, made empty on first use.
  TBitmap& Bitmap();
  bool HasBitmap() const { return Bitmap_ != nullptr; }
  // The bitmap's canvas; a picture without a bitmap first gets one of the control's size.
  TCanvas& Canvas();

  // Redraws the control from its bitmap and puts it on the screen before returning.
  void Repaint();
  // How many times Repaint has been asked for, shown or not (a hidden or empty control
  // shows nothing).
  std::uint64_t Repaints() const { return Repaints_; }

  // Raised for every press of any button, each press of a double click included, with
  // the position in the control's pixels.
  TMouseEvent OnMouseDown;

  // What a backend reports of a press at pixel (X, Y) of the control: true when it lies
  // on the picture, and then OnMouseDown runs through the error guard.
  bool Pressed(TMouseButton Button, TShiftState Shift, int X, int Y);
  // What a backend reports of a key while the picture has the keyboard focus. An arrow
  // moves the keyboard cursor, and the picture describes its place; Space or Enter is a
  // press of the left button at the cursor's pixel, as from the mouse.
  void KeyPressed(TPictureKey Key, TShiftState Shift);
  // What a backend reports when the picture gains or loses the keyboard focus.
  void FocusChanged(bool Focused);
  const TKeyboardCursor& KeyboardCursor() const { return Cursor_; }

  // ---- What each backend provides (platform/<backend>/) ----
  // A picture in Parent that reports every press on it through Pressed, in its pixels.
  explicit TImage(TNativeWidget* Parent);
  void SetCursor(TCursor Cursor);
  // Describe(Write()), except that a backend which knows that no assistive technology is
  // listening leaves Write to run when the description is read: most presses have no
  // listener, and writing the text is a measurable part of a press.
  void DescribeWhenRead(std::function<std::string()> Write);

private:
  // Puts the bitmap on the screen before returning.
  void ShowNow();
  // Lets a changed picture reach the screen without a request from the caller.
  void ShowChange();
  // Shows the keyboard cursor over the picture where and while KeyboardCursor says, never
  // in the bitmap.
  void ShowKeyboardCursor();

  std::unique_ptr<TBitmap> Bitmap_;
  std::uint64_t Repaints_ = 0;
  TKeyboardCursor Cursor_;
};
