#include "platform/color_dialog.h"

#include <exception>

#include "platform/application.h"
#include "platform/fault_injection.h"

// The colour stays as it was when the chooser cannot open, and the user is told why.
bool TColorDialog::Execute() {
  try {
    AtFaultSite(TFaultSite::ColorChooserOpens);
  } catch (const std::exception& Error) {
    Application.ShowException(Error.what());
    return false;
  }
  return Choose();
}
