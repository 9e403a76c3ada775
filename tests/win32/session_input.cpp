// Turns a shared session into the input that replays it on the real program under Wine,
// for the tests that drive it from the shell: one xdotool command a line, for `xdotool -`.
//   session_input SESSION AREA_X AREA_Y [K CLEAR_X CLEAR_Y [DRAWING PANEL]]
// The drawing area's top-left pixel is on screen pixel (AREA_X, AREA_Y), each of its pixels
// a K x K block (1 unless given) pressed on its last screen pixel; "Clear" is on screen
// pixel (CLEAR_X, CLEAR_Y). A "keys" step activates the drawing window, X window DRAWING,
// types its keys and activates the control panel, PANEL. "exit" is left to the caller. A
// step that cannot be sent so ("color", or "clear" or "keys" with no place or window for
// it) ends the tool with status 2, naming it.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "session.h"

namespace {

int Number(const char* Text) {
  char* End = nullptr;
  const long Value = std::strtol(Text, &End, 10);
  if (End == Text || *End != '\0' || Value < 0 || Value > 100000) throw std::runtime_error(std::string("not a pixel: ") + Text);
  return static_cast<int>(Value);
}

// An X window by its number, as xdotool gives it. Activated by number, it does not go on
// xdotool's window stack, which would send the clicks after it as synthetic events.
std::string Window(const char* Text) {
  char* End = nullptr;
  const unsigned long long Value = std::strtoull(Text, &End, 10);
  if (End == Text || *End != '\0' || Value == 0) throw std::runtime_error(std::string("not a window: ") + Text);
  return Text;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 4 && Argc != 7 && Argc != 9) {
    std::fprintf(stderr, "usage: session_input SESSION AREA_X AREA_Y [K CLEAR_X CLEAR_Y [DRAWING PANEL]]\n");
    return 1;
  }
  try {
    const int AreaX = Number(Argv[2]), AreaY = Number(Argv[3]);
    const int K = Argc >= 7 ? Number(Argv[4]) : 1;
    const std::string Drawing = Argc == 9 ? Window(Argv[7]) : "", Panel = Argc == 9 ? Window(Argv[8]) : "";
    TSessionKeyboard Keyboard;
    for (const TSessionStep& Step : ReadSession(Argv[1])) {
      const int X = AreaX + Step.X * K + K - 1, Y = AreaY + Step.Y * K + K - 1;
      switch (Step.Kind) {
        case TSessionStep::TKind::Press:
          std::printf("mousemove %d %d click %d\n", X, Y,
                      Step.Button == TSessionStep::TButton::Left ? 1 : Step.Button == TSessionStep::TButton::Middle ? 2 : 3);
          break;
        case TSessionStep::TKind::DoubleClick: std::printf("mousemove %d %d click --repeat 2 1\n", X, Y); break;
        case TSessionStep::TKind::Clear:
          if (Argc < 7) {
            std::fprintf(stderr, "%s: \"clear\" needs the place of Clear\n", Argv[1]);
            return 2;
          }
          std::printf("mousemove %s %s click 1\n", Argv[5], Argv[6]);
          break;
        case TSessionStep::TKind::Keys:
          if (Argc != 9) {
            std::fprintf(stderr, "%s: \"keys\" needs the windows\n", Argv[1]);
            return 2;
          }
          std::printf("windowactivate --sync %s\nkey --delay 30", Drawing.c_str());
          for (const TSessionKey& Key : Keyboard.KeysOf(Step)) std::printf(" %s", XdotoolName(Key).c_str());
          std::printf("\nwindowactivate --sync %s\n", Panel.c_str());
          break;
        case TSessionStep::TKind::Color: std::fprintf(stderr, "%s: \"color\" cannot be sent\n", Argv[1]); return 2;
        case TSessionStep::TKind::Exit: continue;
      }
      // Past the double-click time, so that two presses on one place stay two.
      std::printf("sleep 0.7\n");
    }
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "%s\n", Error.what());
    return 1;
  }
  return 0;
}
