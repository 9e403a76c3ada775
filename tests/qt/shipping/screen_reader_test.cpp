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
