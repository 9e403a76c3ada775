#include "platform/color_dialog.h"

#include <exception>

#include "platform/application.h"
#include "platform/fault_injection.h"
#include "platform/modal_stand_in.h"

// The colour stays as it was unless a choice is confirmed; when the chooser cannot open,
// the user is told why.
bool TColorDialog::Execute() {
  try {
    AtFaultSite(TFaultSite::ColorChooserOpens);
  } catch (const std::exception& Error) {
    Application.ShowException(Error.what());
    return false;
  }
  const std::optional<TColor> Chosen = ChooserStandIn() ? ChooserStandIn()(Color) : Choose();
  if (!Chosen) return false;
  Color = *Chosen;
  return true;
}
