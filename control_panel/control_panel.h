#pragma once

#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/color_dialog.h"
#include "platform/description.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/published.h"
#include "platform/static_text.h"

// The main window: "Clear", "Exit", the hint, "Curve Color" and the swatch of the
// current curve colour.
class TControl_Panel : public TForm {
public:
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TStaticText* StaticText1 = nullptr;
  TButton* Button4 = nullptr;
  TImage* ColorIndicator = nullptr;
  TColorDialog* ColorDialog1 = nullptr;

  void ClearImage(TObject* Sender);
  void Finish(TObject* Sender);
  void ChangeColor(TObject* Sender);

  static const TFormDesc Description;
  static const TPublished& Published();
};

extern TControl_Panel* Control_Panel;

// What a screen reader says of the swatch in that colour.
std::string ColorIndicatorName(std::uint8_t R, std::uint8_t G, std::uint8_t B);

// Paints the whole swatch of the control panel in one colour, and names it and describes
// "Curve Color" for the colour.
void PaintColorIndicator(std::uint8_t R, std::uint8_t G, std::uint8_t B);
