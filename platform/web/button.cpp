#include "platform/button.h"

#include "platform/web/web_element.h"

// A real button of the page, so that focus, Space and Enter and screen readers work as
// a browser's user expects; the page reports its clicks, however they were made.
TButton::TButton(TWebElement* Parent) : TControl(Parent->MakeChild("button")) {
  Widget()->OnEvent = [this](const TWebEvent& Event) {
    if (Event.Kind == TWebEventKind::Click) Click();
  };
}

std::string TButton::Caption() const { return Widget()->Text; }

void TButton::SetCaption(const std::string& Caption) { SetElementText(*Widget(), Caption); }

void TButton::Click() { Clicked(); }
