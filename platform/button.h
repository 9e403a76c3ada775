#pragma once

#include <string>

#include "platform/control.h"

class QWidget;

class TButton : public TControl {
public:
  explicit TButton(QWidget* Parent);

  std::string Caption() const;
  void SetCaption(const std::string& Caption);

  // Runs OnClick as a click by the user would: keyboard or mouse.
  void Click();

  TNotifyEvent OnClick;
};
