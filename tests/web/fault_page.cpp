// The program as main() starts it, with the colour chooser made to fail to open, so that
// the page's error box can be seen at work.
#include <stdexcept>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "platform/application.h"
#include "platform/fault_injection.h"

int main(int argc, char** argv) {
  SetFaultHook([](TFaultSite Site) {
    if (Site == TFaultSite::ColorChooserOpens) throw std::runtime_error("The colour chooser cannot open.");
  });
  Application.Initialize(argc, argv);
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  Application.Run();
  Application.DestroyForms();
  return 0;
}
