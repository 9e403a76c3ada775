#pragma once

#include <string>

#include "platform/types.h"

// The keys a picture takes while it has the keyboard focus, as each backend reports them.
enum class TPictureKey { Left, Right, Up, Down, Space, Enter };

// The keyboard's stand-in for the mouse on a picture: a pixel that the arrow keys move, and
// at which Space or Enter presses as the mouse would. The same rules on every backend; a
// backend only reports keys and focus and shows the cursor while Shown.
class TKeyboardCursor {
public:
  static constexpr int StartX = 250;
  static constexpr int StartY = 250;
  static constexpr int ShiftStep = 10;

  int X() const { return X_; }
  int Y() const { return Y_; }

  // What a key does on a picture of Width x Height pixels: an arrow moves the cursor one
  // pixel, ten with Shift, and stops at the edges; Space and Enter ask for a press at it
  // (true). The cursor is shown from the first key while the picture keeps the focus.
  bool Key(TPictureKey Key, TShiftState Shift, int Width, int Height);
  // The cursor shows only while the picture has the focus.
  void FocusChanged(bool Focused);
  // A mouse user does not need the cursor: it hides until the next key.
  void MousePressed() { Used_ = false; }
  bool Shown() const { return Focused_ && Used_; }

  // What a screen reader says of the cursor's place.
  std::string Text() const;

private:
  int X_ = StartX;
  int Y_ = StartY;
  bool Focused_ = false;
  bool Used_ = false;
};
