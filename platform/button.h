#pragma once

#include <string>

#include "platform/control.h"


// A push button of the system that reports its clicks.
class TButton : public TControl {
public:
  TNotifyEvent OnClick;

  // What a backend reports of a click however it was made: OnClick runs through the
  // error guard.
  void Clicked();

  // ---- What each backend provides (platform/<backend>/) ----
  // A button in Parent that reports every click by keyboard or mouse through Clicked.
  explicit TButton(TNativeWidget* Parent);
  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  // Clicks the button as the user would, so that Clicked is reported.
  void Click();
};
