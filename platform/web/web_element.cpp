/*
 * Mirrors the page's elements as a tree of owned objects and routes events back to them. Each
 * object enters a shared registry under its page number when constructed and leaves it when
 * destroyed, so an event finds its target by number. Changes go out through the fc_ calls under
 * the same number.
 */
#include "platform/web/web_element.h"

#include <cstdio>
#include <map>

namespace {

// The elements that take events, by their number in the page.
std::map<std::int32_t, TWebElement*>& Registry() {
  static std::map<std::int32_t, TWebElement*> Elements;
  return Elements;
}

}  // namespace

TWebElement::TWebElement(std::int32_t Id, TWebElement* Parent) : Id(Id), Parent(Parent) { Registry()[Id] = this; }

TWebElement::~TWebElement() {
  // Children are released before their parent; left to the member's own destruction, they would go
  // after it.
  Children_.clear();
  Registry().erase(Id);
  fc_release(Id);
}

TWebElement* TWebElement::MakeChild(const char* Kind) {
  Children_.push_back(std::make_unique<TWebElement>(fc_make(Id, Kind), this));
  return Children_.back().get();
}

void PlaceElement(TWebElement& Element) {
  // The size is copied from the parent's kept box, so the parent must have its size first.
  if (Element.FillsParent && Element.Parent != nullptr) {
    Element.Left = 0;
    Element.Top = 0;
    Element.Width = Element.Parent->Width;
    Element.Height = Element.Parent->Height;
  }
  fc_place(Element.Id, Element.Left, Element.Top, Element.Width, Element.Height);
}

void SetElementText(TWebElement& Element, const std::string& Text) {
  Element.Text = Text;
  fc_set_text(Element.Id, Text.c_str());
}

void DispatchWebEvent(const TWebEvent& Event) {
  auto It = Registry().find(Event.Target);
  if (It != Registry().end() && It->second->OnEvent) It->second->OnEvent(Event);
}

std::string CssColor(TColor Color) {
  if (IsSystemColor(Color)) {
    switch (SystemColorOf(Color)) {
      case TSystemColor::ButtonFace: return "#f0f0f0";
      case TSystemColor::WindowText: return "#000000";
      case TSystemColor::WindowBackground: return "#ffffff";
    }
  }
  // Room for seven characters and the terminator: 0x0000FF, red in the low byte, gives #ff0000.
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02x%02x%02x", unsigned(Color & 0xFF), unsigned((Color >> 8) & 0xFF),
                unsigned((Color >> 16) & 0xFF));
  return Text;
}
