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
//   exit                          "Exit", only as the last step
// Lines starting with '#' and blank lines are ignored. Pixels are of the 500 x 500 surface.
struct TSessionStep {
  enum class TKind { Press, DoubleClick, Clear, Color, Exit };
  enum class TButton { Left, Right, Middle };
  TKind Kind = TKind::Press;
  int X = 0, Y = 0;
  TButton Button = TButton::Left;
  std::uint8_t R = 0, G = 0, B = 0;
  bool Confirm = false;
};

// The steps of the session in Text; throws std::runtime_error naming the line of a step
// that is not of the form above.
std::vector<TSessionStep> ParseSession(const std::string& Text);
std::vector<TSessionStep> ReadSession(const std::string& Path);
