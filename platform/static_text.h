#pragma once

#include <string>

#include "platform/control.h"


// A label that takes no focus.
class TStaticText : public TControl {
public:
  // ---- What each backend provides (platform/<backend>/) ----
  // A label in Parent, on its parent's background.
  explicit TStaticText(TNativeWidget* Parent);
  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  // Shrinks or grows the control to the size of its text in its font.
  void FitToText();
};
