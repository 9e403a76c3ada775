/*
 * Holds the control panel as data: a table of controls, the form's own description that refers to
 * it, and a table tying names to members of TControl_Panel. The strings are what join them: a
 * control's Name reappears among the published fields, and its OnClick among the published
 * handlers. A control added or renamed therefore has to change in both tables.
 */
#include "control_panel/control_panel.h"

namespace {

// Left and Top count from the client area's corner, so the swatch ends at 96 + 81 = 177 across and
// 72 + 25 = 97 down, inside 218 x 131. Only the buttons carry a TabOrder, and the colour dialog
// has no place or size.
constexpr TControlDesc ControlPanelControls[] = {
    {.Name = "Button1", .Kind = TControlKind::Button, .Left = 13, .Top = 7, .Width = 66, .Height = 26,
     .Caption = "Clear", .TabOrder = 0, .OnClick = "ClearImage"},
    {.Name = "Button2", .Kind = TControlKind::Button, .Left = 98, .Top = 7, .Width = 65, .Height = 26,
     .Caption = "Exit", .TabOrder = 1, .OnClick = "Finish"},
    {.Name = "StaticText1", .Kind = TControlKind::StaticText, .Left = 20, .Top = 46, .Width = 126, .Height = 20,
     .Caption = "Set Points by Mouse", .Font = {.Name = "MS Sans Serif", .Height = -15}, .AutoSize = true},
    {.Name = "Button4", .Kind = TControlKind::Button, .Left = 8, .Top = 70, .Width = 81, .Height = 25,
     .Caption = "Curve Color", .TabOrder = 2, .OnClick = "ChangeColor"},
    {.Name = "ColorIndicator", .Kind = TControlKind::Image, .Left = 96, .Top = 72, .Width = 81, .Height = 25},
    {.Name = "ColorDialog1", .Kind = TControlKind::ColorDialog},
};

}  // namespace

// Positions are client-area pixels; the client area is the described 226 x 158 window
// less its frame and title bar.
const TFormDesc TControl_Panel::Description = {
    .Name = "Control_Panel",
    .Caption = "Control Panel",
    .Left = 92,
    .Top = 70,
    .ClientWidth = 218,
    .ClientHeight = 131,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -10},
    .Visible = true,
    .Controls = ControlPanelControls,
};

// The table is built on the first call and the same object is returned by reference afterwards, so
// it stays valid for callers that keep the reference while the program runs.
const TPublished& TControl_Panel::Published() {
  static const TPublished Table = {
      .Fields = {PublishedField("Button1", &TControl_Panel::Button1),
                 PublishedField("Button2", &TControl_Panel::Button2),
                 PublishedField("StaticText1", &TControl_Panel::StaticText1),
                 PublishedField("Button4", &TControl_Panel::Button4),
                 PublishedField("ColorIndicator", &TControl_Panel::ColorIndicator),
                 PublishedField("ColorDialog1", &TControl_Panel::ColorDialog1)},
      .Handlers = {PublishedHandler("ClearImage", &TControl_Panel::ClearImage),
                   PublishedHandler("Finish", &TControl_Panel::Finish),
                   PublishedHandler("ChangeColor", &TControl_Panel::ChangeColor)},
  };
  return Table;
}
