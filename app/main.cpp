#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "platform/application.h"

// The control panel is created first, so it is the main window; creating the drawing
// window paints the panel's swatch, so the order is fixed.
int main(int argc, char** argv) {
  Application.Initialize(argc, argv);
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  Application.Run();
  Application.DestroyForms();
  return 0;
}
