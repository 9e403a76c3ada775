#include "platform/color_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <exception>
#include <memory>

#include "platform/application.h"
#include "platform/fault_injection.h"
#include "platform/qt/qt_support.h"

bool TColorDialog::Execute() {
  std::unique_ptr<QColorDialog> Dialog;
  try {
    AtFaultSite(TFaultSite::ColorChooserOpens);
    Dialog = std::make_unique<QColorDialog>(ToQColor(Color), QApplication::activeWindow());
  } catch (const std::exception& Error) {
    // A chooser that cannot open is a choice not confirmed; the user is told why, and
    // the colour stays as it was.
    Application.ShowException(Error.what());
    return false;
  }
  Dialog->setWindowModality(Qt::ApplicationModal);
  if (Dialog->exec() != QDialog::Accepted) return false;
  Color = FromQColor(Dialog->selectedColor());
  return true;
}
