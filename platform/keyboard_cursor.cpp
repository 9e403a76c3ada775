/*
 * Tracks where the keyboard cursor stands on a picture and whether a key asks for a press there. A
 * key marks the cursor as used and losing the focus clears the mark, but the position is kept for
 * the next time.
 */
#include "platform/keyboard_cursor.h"

#include <algorithm>

namespace {

// The inner max keeps the upper bound from dropping below the lower one, which std::clamp forbids;
// a Size of 0 gives 0.
int Clamp(int Value, int Size) { return std::clamp(Value, 0, std::max(Size - 1, 0)); }

}  // namespace

// Both coordinates are kept inside the picture, which may have shrunk since the last key.
bool TKeyboardCursor::Key(TPictureKey Key, TShiftState Shift, int Width, int Height) {
  const int Step = (Shift & ssShift) != 0 ? ShiftStep : 1;
  Used_ = true;
  bool Presses = false;
  switch (Key) {
    case TPictureKey::Left: X_ -= Step; break;
    case TPictureKey::Right: X_ += Step; break;
    case TPictureKey::Up: Y_ -= Step; break;
    case TPictureKey::Down: Y_ += Step; break;
    case TPictureKey::Space:
    case TPictureKey::Enter: Presses = true; break;
  }
  // Space and Enter are clamped too: at Width 200 the starting X of 250 becomes 199 before the
  // press.
  X_ = Clamp(X_, Width);
  Y_ = Clamp(Y_, Height);
  return Presses;
}

void TKeyboardCursor::FocusChanged(bool Focused) {
  Focused_ = Focused;
  if (!Focused) Used_ = false;
}

std::string TKeyboardCursor::Text() const {
  return "Cursor at pixel x " + std::to_string(X_) + ", y " + std::to_string(Y_);
}
