#pragma once

#include <string>

#include "platform/control.h"

class QWidget;

// A label that takes no focus.
class TStaticText : public TControl {
public:
  explicit TStaticText(QWidget* Parent);

  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  // Shrinks or grows the control to the size of its text.
  void FitToText();
};
