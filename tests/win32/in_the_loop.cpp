/*
 * Runs an action once from the message loop, through a timer whose id finds the action in a map
 * shared by all calls.
 */
#include <windows.h>

#include <map>
#include <utility>

#include "program.h"

// The timers belong to the control panel's window, and go with it.
void InTheLoop(int AfterMs, std::function<void()> Action) {
  static std::map<UINT_PTR, std::function<void()>> Pending;
  static UINT_PTR Next = 1;
  const UINT_PTR Id = Next++;
  Pending[Id] = std::move(Action);
  SetTimer(Control_Panel->Widget(), Id, static_cast<UINT>(AfterMs), [](HWND Window, UINT, UINT_PTR Fired, DWORD) {
    // SetTimer repeats until killed, so the first firing ends it.
    KillTimer(Window, Fired);
    auto Found = Pending.find(Fired);
    if (Found == Pending.end()) return;
    const std::function<void()> Run = std::move(Found->second);
    Pending.erase(Found);
    Run();
  });
}
