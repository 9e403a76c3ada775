// What a screen reader finds on the two windows.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include "program_fixture.h"

namespace {

// A missing interface is recorded with the control's name but does not stop the test, so callers
// check for null before using the result. Qt keeps ownership of the interface.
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
  // The hint is a text on the control panel, not on the drawing window, so the two have to be
  // changed together.
  EXPECT_EQ(Interface->text(QAccessible::Description).toStdString(), Control_Panel->StaticText1->Caption());
}
