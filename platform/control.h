#pragma once

#include "platform/object.h"
#include "platform/types.h"

class QWidget;

// A component with a window of its own on the screen. The widget belongs to its parent
// widget; the component object belongs to its form.
class TControl : public TObject {
public:
  QWidget* Widget() const { return Widget_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int Left, int Top, int Width, int Height);
  void SetWidth(int Width);
  void SetHeight(int Height);

  TAlign Align() const { return Align_; }
  // alClient keeps the control filling its parent whenever the parent changes size.
  void SetAlign(TAlign Align);

protected:
  explicit TControl(QWidget* Widget) : Widget_(Widget) {}

private:
  QWidget* Widget_;
  TAlign Align_ = TAlign::alNone;
};
