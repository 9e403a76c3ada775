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
  } Cases[] = {{false, clBlack, {0, 0, 200}}, {true, PackColor(40, 50, 60), {40, 50, 60}}};
  for (const auto& C : Cases) {
    if (C.ConfirmFirst) AnswerChooser({40, 50, 60}, true);
    AnswerChooser({200, 100, 0}, false);
    EXPECT_EQ(Control_Panel->ColorDialog1->Color, C.Dialog);
    EXPECT_EQ(CurveColour(), C.Curve);
    ExpectSwatchHolds(C.Curve);
  }
}

// A confirmed choice becomes the chooser's colour and the curve colour, and the next
// cancel keeps it.
TEST_F(Chooser, AConfirmedChoiceStaysThroughTheNextCancel) {
  AnswerChooser({18, 52, 86}, true);
  EXPECT_EQ(Control_Panel->ColorDialog1->Color, PackColor(18, 52, 86));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
  ExpectSwatchHolds({18, 52, 86});
  AnswerChooser({1, 2, 3}, false);
  EXPECT_EQ(Control_Panel->ColorDialog1->Color, PackColor(18, 52, 86));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
  ExpectSwatchHolds({18, 52, 86});
}
