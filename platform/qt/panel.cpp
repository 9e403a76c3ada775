/*
 * Builds the toolkit's panel from a raised, one-pixel QFrame that is handed to TControl, and
 * colours it through the palette helper shared with other widgets.
 */
#include "platform/panel.h"

#include <QFrame>

#include "platform/qt/accessible_role.h"
#include "platform/qt/qt_support.h"

namespace {

QFrame* MakePanelFrame(QWidget* Parent) {
  auto* Frame = new QFrame(Parent);
  Frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Frame->setLineWidth(1);
  SetAccessibleRole(Frame, QAccessible::Pane);  // a grouping, not a window's frame
  return Frame;
}

}  // namespace

TPanel::TPanel(QWidget* Parent) : TControl(MakePanelFrame(Parent)) {}

void TPanel::SetColor(TColor Color) { SetBackground(Widget(), Color); }
