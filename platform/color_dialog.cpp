#include "platform/color_dialog.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/qt_support.h"

bool TColorDialog::Execute() {
  QColorDialog Dialog(ToQColor(Color), QApplication::activeWindow());
  Dialog.setWindowModality(Qt::ApplicationModal);
  if (Dialog.exec() != QDialog::Accepted) return false;
  Color = FromQColor(Dialog.selectedColor());
  return true;
}
