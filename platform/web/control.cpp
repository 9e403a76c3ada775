/*
 * Carries out the common control operations on a page element. Geometry is written to the
 * element's kept box and then pushed out by PlaceElement, so the getters answer from memory
 * without asking the page. Fonts, names and focus go to the page by the element's number.
 */
#include "platform/control.h"

#include <string>

#include "platform/web/web_element.h"

int TControl::Left() const { return Widget_->Left; }
int TControl::Top() const { return Widget_->Top; }
int TControl::Width() const { return Widget_->Width; }
int TControl::Height() const { return Widget_->Height; }

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  Widget_->Left = Left;
  Widget_->Top = Top;
  Widget_->Width = Width;
  Widget_->Height = Height;
  // If the control fills its parent, this call replaces the four values just stored with the
  // parent's box.
  PlaceElement(*Widget_);
}

void TControl::SetWidth(int Width) { SetBounds(Widget_->Left, Widget_->Top, Width, Widget_->Height); }
void TControl::SetHeight(int Height) { SetBounds(Widget_->Left, Widget_->Top, Widget_->Width, Height); }

// Windows on the page keep their size, so a control filling its parent is sized once.
void TControl::SetAlign(TAlign Align) {
  Align_ = Align;
  Widget_->FillsParent = Align == TAlign::alClient;
  // Going back to alNone keeps the filled size, as the earlier box is not remembered.
  PlaceElement(*Widget_);
}

// A null name or a height of zero or more leaves that style untouched; the colour is set on every
// call.
void TControl::SetFont(const TFontDesc& Font) {
  if (Font.Name != nullptr)
    fc_set_style(Widget_->Id, "font-family", ("\"" + std::string(Font.Name) + "\", \"DejaVu Sans\", sans-serif").c_str());
  if (Font.Height < 0) fc_set_style(Widget_->Id, "font-size", (std::to_string(-Font.Height) + "px").c_str());
  fc_set_style(Widget_->Id, "color", CssColor(Font.Color).c_str());
}

// Null leaves a text as it is, whereas an empty string replaces it.
void TControl::SetAccessibleText(const char* Name, const char* Description) {
  if (Description != nullptr) Description_ = Description;
  if (Name != nullptr) fc_set_name(Widget_->Id, Name);
  if (Description != nullptr) fc_set_attribute(Widget_->Id, "aria-description", Description);
}

// A tabindex of -1 takes the element out of the Tab order but still lets script focus it.
void TControl::SetTakesFocus(bool TakesFocus) { fc_set_attribute(Widget_->Id, "tabindex", TakesFocus ? "0" : "-1"); }

void TControl::Describe(const std::string& Description) {
  Description_ = Description;
  fc_describe(Widget_->Id, Description.c_str());
}

void TControl::SetFocus() { fc_focus(Widget_->Id); }
