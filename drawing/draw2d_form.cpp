#include "drawing/draw2d.h"

namespace {

// The client area is two pixels wider and taller than the drawing area, so that the
// panel's one-pixel bevel frames the whole of it.
constexpr TControlDesc Draw2DControls[] = {
    {.Name = "Panel1", .Kind = TControlKind::Panel, .Align = TAlign::alClient, .Color = clWhite},
    {.Name = "Image1",
     .Kind = TControlKind::Image,
     .Parent = "Panel1",
     .Left = 1,
     .Top = 1,
     .Width = 500,
     .Height = 500,
     .Cursor = TCursor::crCross,
     .TabOrder = 0,
     .OnMouseDown = "FergusonCurve",
     .AccessibleName = "Drawing area",
     .AccessibleDescription = "Set Points by Mouse"},
};

}  // namespace

const TFormDesc TDraw2D::Description = {
    .Name = "Draw2D",
    .Caption = "Ferguson Curve",
    .Left = 321,
    .Top = 69,
    .ClientWidth = 502,
    .ClientHeight = 502,
    .Color = clWhite,
    .Font = {},
    .Visible = true,
    .OnCreate = "SetFergus",
    .Controls = Draw2DControls,
};

const TPublished& TDraw2D::Published() {
  static const TPublished Table = {
      .Fields = {PublishedField("Panel1", &TDraw2D::Panel1), PublishedField("Image1", &TDraw2D::Image1)},
      .Handlers = {PublishedHandler("FergusonCurve", &TDraw2D::FergusonCurve),
                   PublishedHandler("SetFergus", &TDraw2D::SetFergus)},
  };
  return Table;
}
