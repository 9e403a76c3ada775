/*
 * Passes a reported click on to OnClick, if one is bound.
 */
#include "platform/button.h"

#include "platform/application.h"

void TButton::Clicked() {
  if (OnClick) Application.Guard([this] { OnClick(this); });
}
