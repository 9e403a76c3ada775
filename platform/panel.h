#pragma once

#include "platform/control.h"

class QWidget;

// A plain container with a raised bevel one pixel wide.
class TPanel : public TControl {
public:
  explicit TPanel(QWidget* Parent);

  void SetColor(TColor Color);
};
