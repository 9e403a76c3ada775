#pragma once

#include <functional>
#include <string>

#include "platform/description.h"
#include "platform/native.h"
#include "platform/object.h"
#include "platform/types.h"

// A component with a window of its own on the screen. The native widget belongs to its
// parent's; the component object belongs to its form.
class TControl : public TObject {
public:
  TNativeWidget* Widget() const { return Widget_; }
  TAlign Align() const { return Align_; }
  // The description last given, as the backend hands it to assistive technology; one
  // left to be written when read is written now.
  const std::string& AccessibleDescription() const {
    if (Unwritten_) {
      Description_ = Unwritten_();
      Unwritten_ = nullptr;
    }
    return Description_;
  }

  // ---- What each backend provides (platform/<backend>/) ----
  // The place and size in layout pixels, in the parent's client area.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  // Moves and sizes the control at once; the setters below change one side only.
  void SetBounds(int Left, int Top, int Width, int Height);
  void SetWidth(int Width);
  void SetHeight(int Height);
  // Notes Align; alClient keeps the control filling its parent whenever the parent
  // changes size.
  void SetAlign(TAlign Align);
  // The described font, in place of the one the control inherits.
  void SetFont(const TFontDesc& Font);
  // What assistive technology announces for the control; nullptr leaves one unset.
  void SetAccessibleText(const char* Name, const char* Description);
  // Whether the control takes the keyboard focus, as a tab stop.
  void SetTakesFocus(bool TakesFocus);
  // A new description, which assistive technology announces at once while the control
  // has the keyboard focus: screen readers speak changes only of what has focus.
  void Describe(const std::string& Description);
  // Gives the control the keyboard focus of its window.
  void SetFocus();

protected:
  explicit TControl(TNativeWidget* Widget) : Widget_(Widget) {}
  // The next description, written by Write the first time it is read.
  void LeaveUnwritten(std::function<std::string()> Write) { Unwritten_ = std::move(Write); }

private:
  TNativeWidget* Widget_;
  TAlign Align_ = TAlign::alNone;
  mutable std::string Description_;
  mutable std::function<std::string()> Unwritten_;
};
