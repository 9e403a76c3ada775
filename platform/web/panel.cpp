/*
 * Makes the panel a child element of the page and colours it by CSS.
 */
#include "platform/panel.h"

#include "platform/web/web_element.h"

TPanel::TPanel(TWebElement* Parent) : TControl(Parent->MakeChild("panel")) {}

void TPanel::SetColor(TColor Color) { fc_set_style(Widget()->Id, "background-color", CssColor(Color).c_str()); }
