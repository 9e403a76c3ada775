#include "platform/color_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QWindow>

#include "platform/qt/qt_support.h"

namespace {

// The program keeps no state between runs, but Qt's chooser saves its custom colours to
// the user's settings file whenever a chooser whose custom colours changed is destroyed,
// and starts from what an earlier run saved. So the program has one chooser for the whole
// run, never destroyed (like the toolkit), and its custom colours start empty every run.
QColorDialog* Chooser = nullptr;

QColorDialog& TheChooser() {
  if (Chooser == nullptr) {
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(Qt::white));
    // No parent widget: a child would be destroyed with its window at the program's end.
    Chooser = new QColorDialog();
    Chooser->setWindowModality(Qt::ApplicationModal);
  }
  return *Chooser;
}

}  // namespace

std::optional<TColor> TColorDialog::Choose() {
  QColorDialog* const Dialog = &TheChooser();
  // A window manager keeps the chooser above the window it was opened from.
  Dialog->winId();
  if (QWidget* Owner = QApplication::activeWindow(); Owner != nullptr && Owner != Dialog)
    Dialog->windowHandle()->setTransientParent(Owner->windowHandle());
  Dialog->setCurrentColor(ToQColor(Color));
  if (Dialog->exec() != QDialog::Accepted) return std::nullopt;
  return FromQColor(Dialog->selectedColor());
}
