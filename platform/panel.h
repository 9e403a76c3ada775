#pragma once

#include "platform/control.h"


// A plain container with a raised bevel one pixel wide.
class TPanel : public TControl {
public:
  // ---- What each backend provides (platform/<backend>/) ----
  // A container in Parent that holds controls of its own.
  explicit TPanel(TNativeWidget* Parent);
  // The background that the panel paints and its labels sit on.
  void SetColor(TColor Color);
};
