#pragma once

#include "platform/control.h"


// A plain container with a raised bevel one pixel wide.
class TPanel : public TControl {
public:
  explicit TPanel(TNativeWidget* Parent);

  void SetColor(TColor Color);
};
