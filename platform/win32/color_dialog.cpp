#include "platform/color_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "platform/application.h"

namespace {

// The chooser's sixteen custom colours, kept in memory for the run only; white where the
// user has defined none.
COLORREF CustomColors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

// While the chooser is open no window of the program takes input: the system disables
// only the chooser's owner, so the other forms are disabled here for as long.
class TProgramModal {
public:
  explicit TProgramModal(HWND Owner) {
    for (TForm* Form : Application.Forms())
      if (Form->Widget() != nullptr && Form->Widget() != Owner && IsWindowEnabled(Form->Widget())) {
        EnableWindow(Form->Widget(), FALSE);
        Disabled_.push_back(Form->Widget());
      }
  }
  ~TProgramModal() {
    for (HWND Window : Disabled_) EnableWindow(Window, TRUE);
  }
  TProgramModal(const TProgramModal&) = delete;
  TProgramModal& operator=(const TProgramModal&) = delete;

private:
  std::vector<HWND> Disabled_;
};

}  // namespace

// The chooser belongs to the main form, the control panel, and opens on it.
std::optional<TColor> TColorDialog::Choose() {
  HWND Owner = Application.MainForm() != nullptr ? Application.MainForm()->Widget() : nullptr;
  CHOOSECOLORA Choice{};
  Choice.lStructSize = sizeof Choice;
  Choice.hwndOwner = Owner;
  Choice.rgbResult = Color & 0xFFFFFF;
  Choice.lpCustColors = CustomColors;
  Choice.Flags = CC_RGBINIT;
  BOOL Confirmed = FALSE;
  {
    TProgramModal Modal(Owner);
    Confirmed = ChooseColorA(&Choice);
  }
  if (!Confirmed) return std::nullopt;
  return Choice.rgbResult & 0xFFFFFF;
}
