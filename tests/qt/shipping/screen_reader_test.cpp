// What a screen reader finds on the two windows.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <initializer_list>

#include "program_fixture.h"

namespace {

QAccessibleInterface* Accessible(TControl* Control) {
  QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control->Widget());
  EXPECT_NE(Interface, nullptr) << Control->Name();
  return Interface;
}

}  // namespace

using ScreenReader = ProgramTest;

TEST_F(ScreenReader, EachButtonIsNamedByItsCaption) {
  for (TButton* Button : {Control_Panel->Button1, Control_Panel->Button2, Control_Panel->Button4}) {
    QAccessibleInterface* Interface = Accessible(Button);
    ASSERT_NE(Interface, nullptr);
    EXPECT_EQ(Interface->role(), QAccessible::Button) << Button->Caption();
    EXPECT_EQ(Interface->text(QAccessible::Name).toStdString(), Button->Caption());
  }
}

TEST_F(ScreenReader, TheDrawingAreaHasANameAndTheHintAsItsDescription) {
  QAccessibleInterface* Interface = Accessible(Draw2D->Image1);
  ASSERT_NE(Interface, nullptr);
  EXPECT_FALSE(Interface->text(QAccessible::Name).isEmpty());
  EXPECT_EQ(Interface->text(QAccessible::Description).toStdString(), Control_Panel->StaticText1->Caption());
}

TEST_F(ScreenReader, EachWindowIsAFrameNamedByItsCaption) {
  for (TForm* Form : std::initializer_list<TForm*>{Control_Panel, Draw2D}) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Form->Widget());
    ASSERT_NE(Interface, nullptr);
    EXPECT_EQ(Interface->role(), QAccessible::Window) << Form->Caption();
    EXPECT_EQ(Interface->text(QAccessible::Name).toStdString(), Form->Caption());
  }
}

// The swatch says the curve colour in words and numbers, the new one after a confirmed
// choice. (That the change is announced is seen where a screen reader listens, on a real
// desktop.)
TEST_F(ScreenReader, TheSwatchIsNamedForTheCurveColour) {
  QAccessibleInterface* Swatch = Accessible(Control_Panel->ColorIndicator);
  ASSERT_NE(Swatch, nullptr);
  EXPECT_EQ(Swatch->role(), QAccessible::Graphic);
  EXPECT_EQ(Swatch->text(QAccessible::Name), QStringLiteral("Curve colour: red 0, green 0, blue 200"));
  ChooseCurveColor(QColor(10, 160, 20));
  EXPECT_EQ(Swatch->text(QAccessible::Name), QStringLiteral("Curve colour: red 10, green 160, blue 20"));
  ChooseCurveColor(QColor(255, 0, 0), false);
  EXPECT_EQ(Swatch->text(QAccessible::Name), QStringLiteral("Curve colour: red 10, green 160, blue 20"));
}

// The swatch never has the focus, so "Curve Color" carries the colour as its description,
// and has the focus again when the chooser closes, confirmed or cancelled: a screen reader
// then reads the button with the colour.
TEST_F(ScreenReader, CurveColorDescribesTheColourAndHasTheFocusWhenTheChooserCloses) {
  QAccessibleInterface* Button = Accessible(Control_Panel->Button4);
  ASSERT_NE(Button, nullptr);
  QWidget* const Panel = Control_Panel->Widget();
  EXPECT_EQ(Button->text(QAccessible::Description), QStringLiteral("Curve colour: red 0, green 0, blue 200"));
  const struct {
    QColor Choice;
    bool Confirm;
    const char* Description;
  } Cases[] = {{QColor(10, 160, 20), true, "Curve colour: red 10, green 160, blue 20"},
               {QColor(255, 0, 0), false, "Curve colour: red 10, green 160, blue 20"},
               {QColor(255, 255, 255), true, "Curve colour: red 255, green 255, blue 255"}};
  for (const auto& C : Cases) {
    Control_Panel->Button1->SetFocus();
    ASSERT_EQ(Panel->focusWidget(), Control_Panel->Button1->Widget());
    ChooseCurveColor(C.Choice, C.Confirm);
    EXPECT_EQ(Button->text(QAccessible::Description).toStdString(), C.Description);
    EXPECT_EQ(Panel->focusWidget(), Control_Panel->Button4->Widget()) << C.Description;
  }
}

// The drawing area keeps its name; its description follows what is drawn.
TEST_F(ScreenReader, TheDrawingAreaDescribesEachPoint) {
  QAccessibleInterface* Area = Accessible(Draw2D->Image1);
  ASSERT_NE(Area, nullptr);
  InputPressOnDrawingArea(200, 200);
  EXPECT_EQ(Area->text(QAccessible::Name), QStringLiteral("Drawing area"));
  EXPECT_EQ(Area->text(QAccessible::Description), QStringLiteral("Point 1 of 4, start point: x 57.0, y 176.0"));
}

// A screen reader may start at any time: the area's description is that of the last
// press whether accessibility was active at the press, became active after it, or ended.
TEST_F(ScreenReader, TheDrawingAreaDescribesThePressWhetherAccessibilityWasActiveOrNot) {
  QAccessibleInterface* Area = Accessible(Draw2D->Image1);
  ASSERT_NE(Area, nullptr);
  const struct {
    bool Active;
    int X, Y;
    const char* Text;
  } Presses[] = {{false, 200, 200, "Point 1 of 4, start point: x 57.0, y 176.0"},
                 {true, 0, 0, "Point 2 of 4, tip of the start tangent: x -5.0, y 300.0"},
                 {false, 100, 100, "Point 3 of 4, end point: x 26.0, y 238.0"}};
  for (const auto& P : Presses) {
    QAccessible::setActive(P.Active);
    InputPressOnDrawingArea(P.X, P.Y);
    QAccessible::setActive(true);
    EXPECT_EQ(Area->text(QAccessible::Description).toStdString(), P.Text) << P.Active;
  }
  QAccessible::setActive(false);
}
