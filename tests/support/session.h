#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A session: what a user did with the program, step by step, in the text form that every
// backend's tests replay. One step a line:
//   press X Y left|right|middle   a press of that button on surface pixel (X, Y)
//   double X Y                    a double click of the left button: two presses
//   clear                         "Clear"
//   color R G B confirm|cancel    "Curve Color", then (R, G, B) chosen and confirmed or cancelled
//   keys X Y space|enter          a point set from the keyboard on surface pixel (X, Y):
//                                 the drawing area given the focus as a user gives it, the
//                                 keyboard cursor walked there with the arrow keys, Space
//                                 or Enter, and the focus taken away again, so that the
//                                 cursor no longer shows
//   exit                          "Exit", only as the last step
// Lines starting with '#' and blank lines are ignored. Pixels are of the 500 x 500 surface.
struct TSessionStep {
  enum class TKind { Press, DoubleClick, Clear, Color, Keys, Exit };
  enum class TButton { Left, Right, Middle };
  TKind Kind = TKind::Press;
  int X = 0, Y = 0;
  TButton Button = TButton::Left;
  std::uint8_t R = 0, G = 0, B = 0;
  bool Confirm = false;
  bool Enter = false;  // a "keys" step ends with Enter, not Space
};

// One key of a "keys" step, Shift held with it or not.
struct TSessionKey {
  enum class TKey { Left, Right, Up, Down, Space, Enter };
  TKey Key = TKey::Space;
  bool Shift = false;
  bool operator==(const TSessionKey&) const = default;
};

// Where the program's keyboard cursor is, as the replayer of a session sees it: at (250,
// 250) when the program starts, moved by nothing but the replayed keys.
class TSessionKeyboard {
public:
  // The keys of a "keys" step from where the cursor is: along X, then Y, Shift+arrow (ten
  // pixels) while ten or more remain, then single arrows; then Space or Enter.
  std::vector<TSessionKey> KeysOf(const TSessionStep& Step);

private:
  int X_ = 250, Y_ = 250;
};

// A key as xdotool names it: "Left", "shift+Down", "space", "Return".
std::string XdotoolName(const TSessionKey& Key);

// The steps of the session in Text; throws std::runtime_error naming the line of a step
// that is not of the form above.
std::vector<TSessionStep> ParseSession(const std::string& Text);
std::vector<TSessionStep> ReadSession(const std::string& Path);
