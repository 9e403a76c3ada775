// Every caption and the hint fit wholly inside their controls, and the controls inside
// the control panel, measured with the fonts as the screen renders them (this suite also
// runs on a screen scaled by 2).

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "program_fixture.h"

using Captions = ProgramTest;

// The style gives the rectangle it leaves for a button's contents, and the font metrics give the
// one the caption needs when centred there. The test asks that the first contain the second.
TEST_F(Captions, EachButtonCaptionFitsInsideTheButtonsFrame) {
  for (TButton* Button : {Control_Panel->Button1, Control_Panel->Button2, Control_Panel->Button4}) {
    const auto* Widget = static_cast<const QPushButton*>(Button->Widget());
    QStyleOptionButton Option;
    // Takes over the widget's state, rectangle and font metrics but not its caption, which is
    // therefore set separately.
    Option.initFrom(Widget);
    Option.text = Widget->text();
    const QRect Inside = Widget->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Widget);
    // A caption too large for Inside gives a rectangle reaching beyond it, so an overflow is seen
    // and not cut to fit.
    const QRect Text = Widget->fontMetrics().boundingRect(Inside, Qt::AlignCenter, Widget->text());
    EXPECT_TRUE(Inside.contains(Text)) << Button->Caption() << ": the text takes " << Text.width() << " x "
                                       << Text.height() << ", the button leaves " << Inside.width() << " x "
                                       << Inside.height();
  }
}

TEST_F(Captions, TheHintFitsItsLabelAndOverlapsNoOtherControl) {
  const QWidget* Hint = Control_Panel->StaticText1->Widget();
  const QRect Text = Hint->fontMetrics().boundingRect(Hint->rect(), Qt::AlignLeft | Qt::AlignVCenter,
                                                      QString::fromStdString(Control_Panel->StaticText1->Caption()));
  EXPECT_TRUE(Hint->rect().contains(Text)) << "the hint takes " << Text.width() << " x " << Text.height()
                                           << ", its label is " << Hint->width() << " x " << Hint->height();
  // geometry() is in the parent's coordinates, so the comparison holds for controls with the same
  // parent. Controls that merely touch pass: one covering columns 0 to 9 does not intersect one
  // starting at 10.
  for (TControl* Other : std::initializer_list<TControl*>{Control_Panel->Button1, Control_Panel->Button2,
                                                           Control_Panel->Button4, Control_Panel->ColorIndicator})
    EXPECT_FALSE(Hint->geometry().intersects(Other->Widget()->geometry())) << "the hint overlaps " << Other->Name();
}

// rect() starts at (0, 0), which matches the geometry of the panel's direct children. A control
// may touch the panel's edge but not cross it.
TEST_F(Captions, EveryControlLiesWhollyInsideTheControlPanel) {
  const QRect Client = Control_Panel->Widget()->rect();
  for (TControl* Control : std::initializer_list<TControl*>{Control_Panel->Button1, Control_Panel->Button2,
                                                             Control_Panel->StaticText1, Control_Panel->Button4,
                                                             Control_Panel->ColorIndicator})
    EXPECT_TRUE(Client.contains(Control->Widget()->geometry())) << Control->Name();
}
