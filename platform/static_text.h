#pragma once

#include <string>

#include "platform/control.h"


// A label that takes no focus.
class TStaticText : public TControl {
public:
  explicit TStaticText(TNativeWidget* Parent);

  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  // Shrinks or grows the control to the size of its text.
  void FitToText();
};
