#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "program.h"

// What a user does to a window through its title bar and border, as the system's own
// commands; each change keeps the window's place and size from before, to go back to.
namespace {

void Size(HWND Window, int Width, int Height) {
  SetWindowPos(Window, nullptr, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::vector<TWindowChange> WindowChanges() {
  auto Change = [](std::string Name, void (*Make)(HWND)) {
    auto Before = std::make_shared<RECT>();
    return TWindowChange{std::move(Name),
                         [Before, Make](TForm& Form) {
                           GetWindowRect(Form.Widget(), Before.get());
                           Make(Form.Widget());
                           LetTheWindowManagerCatchUp();
                         },
                         [Before](TForm& Form) {
                           SendMessageW(Form.Widget(), WM_SYSCOMMAND, SC_RESTORE, 0);
                           LetTheWindowManagerCatchUp();
                           SetWindowPos(Form.Widget(), nullptr, Before->left, Before->top, Before->right - Before->left,
                                        Before->bottom - Before->top, SWP_NOZORDER | SWP_NOACTIVATE);
                         }};
  };
  return {
      Change("grown", [](HWND Window) { Size(Window, 900, 800); }),
      Change("shrunk below the area", [](HWND Window) { Size(Window, 120, 90); }),
      Change("minimised", [](HWND Window) { SendMessageW(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0); }),
      Change("maximised", [](HWND Window) { SendMessageW(Window, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }),
  };
}

bool WindowsMinimise() { return true; }
