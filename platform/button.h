#pragma once

#include <string>

#include "platform/control.h"


class TButton : public TControl {
public:
  explicit TButton(TNativeWidget* Parent);

  std::string Caption() const;
  void SetCaption(const std::string& Caption);

  // Runs OnClick as a click by the user would: keyboard or mouse.
  void Click();

  TNotifyEvent OnClick;
};
