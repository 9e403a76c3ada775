// The chooser's answer decides the colours on any backend: only a confirmed choice
// changes them.

#include <gtest/gtest.h>

#include "program.h"

namespace {

using Chooser = ProgramTest;

}  // namespace

// A cancel leaves the chooser's colour and the curve colour as they were, whatever was
// picked before it and whether a colour had been confirmed yet.
TEST_F(Chooser, ACancelledChoiceChangesNoColour) {
  const struct {
    bool ConfirmFirst;
    TColor Dialog;
    TRgb Curve;
    const char* Spoken;  // the description of "Curve Color"
  } Cases[] = {{false, clBlack, {0, 0, 200}, "Curve colour: red 0, green 0, blue 200"},
               {true, PackColor(40, 50, 60), {40, 50, 60}, "Curve colour: red 40, green 50, blue 60"}};
  for (const auto& C : Cases) {
    if (C.ConfirmFirst) AnswerChooser({40, 50, 60}, true);
    AnswerChooser({200, 100, 0}, false);
    EXPECT_EQ(Control_Panel->ColorDialog1->Color, C.Dialog);
    EXPECT_EQ(CurveColour(), C.Curve);
    ExpectSwatchHolds(C.Curve);
    EXPECT_EQ(Control_Panel->Button4->AccessibleDescription(), C.Spoken);
  }
}

// A confirmed choice becomes the chooser's colour and the curve colour, and the next
// cancel keeps it.
TEST_F(Chooser, AConfirmedChoiceStaysThroughTheNextCancel) {
  AnswerChooser({18, 52, 86}, true);
  EXPECT_EQ(Control_Panel->ColorDialog1->Color, PackColor(18, 52, 86));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
  ExpectSwatchHolds({18, 52, 86});
  EXPECT_EQ(Control_Panel->Button4->AccessibleDescription(), "Curve colour: red 18, green 52, blue 86");
  AnswerChooser({1, 2, 3}, false);
  EXPECT_EQ(Control_Panel->ColorDialog1->Color, PackColor(18, 52, 86));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
  ExpectSwatchHolds({18, 52, 86});
  EXPECT_EQ(Control_Panel->Button4->AccessibleDescription(), "Curve colour: red 18, green 52, blue 86");
}
