#include "control_panel/control_panel.h"

#include "curve/spoken_text.h"
#include "drawing/draw2d.h"
#include "platform/application.h"

TControl_Panel* Control_Panel = nullptr;

std::string ColorIndicatorName(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return "Curve colour: red " + std::to_string(R) + ", green " + std::to_string(G) + ", blue " + std::to_string(B);
}

void PaintColorIndicator(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  TImage& Swatch = *Control_Panel->ColorIndicator;
  const TColor Packed = PackColor(R, G, B);
  TCanvas& Canvas = Swatch.Canvas();
  Canvas.Pen.Color = Packed;
  Canvas.Brush.Color = Packed;
  Canvas.Rectangle(0, 0, Swatch.Width(), Swatch.Height());
  const std::string Name = ColorIndicatorName(R, G, B);
  Swatch.SetAccessibleText(Name.c_str(), nullptr);
  // The swatch never has the focus, and screen readers speak only what has.
  Control_Panel->Button4->Describe(Name);
}

void TControl_Panel::ClearImage(TObject*) {
  Draw2D->FillImage(255, 255, 255);
  PointIndex = -1;
  Draw2D->Image1->Describe(ClearedText());
}

void TControl_Panel::Finish(TObject*) {
  Draw2D->SetVisible(false);
  Application.Halt();
}

// The chooser opens with the last confirmed colour, not the curve colour.
void TControl_Panel::ChangeColor(TObject*) {
  if (ColorDialog1->Execute()) {
    const std::uint32_t V = ColorDialog1->Color;
    Draw2D->CurveB = static_cast<std::uint8_t>(V / 65536);
    Draw2D->CurveG = static_cast<std::uint8_t>((V - Draw2D->CurveB * 65536u) / 256);
    Draw2D->CurveR = static_cast<std::uint8_t>(V - Draw2D->CurveB * 65536u - Draw2D->CurveG * 256u);
  }
  PaintColorIndicator(Draw2D->CurveR, Draw2D->CurveG, Draw2D->CurveB);
  // Back on the button, a screen reader reads the colour as the chooser closes.
  Button4->SetFocus();
}
