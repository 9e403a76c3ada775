/*
 * Keeps a label's caption in its page element and sizes the label to the text as the page measures
 * it.
 */
#include "platform/static_text.h"

#include "platform/web/web_element.h"

TStaticText::TStaticText(TWebElement* Parent) : TControl(Parent->MakeChild("label")) {}

std::string TStaticText::Caption() const { return Widget()->Text; }

void TStaticText::SetCaption(const std::string& Caption) { SetElementText(*Widget(), Caption); }

void TStaticText::FitToText() { SetBounds(Left(), Top(), fc_text_width(Widget()->Id), fc_text_height(Widget()->Id)); }
