#include "platform/application.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_support.h"

namespace {

// The program's icon, from its resources; none in a program that carries none.
constexpr int IconResource = 1;

void RegisterOne(const wchar_t* Name, WNDPROC Procedure, UINT Style, HCURSOR Cursor) {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.style = Style;
  Class.lpfnWndProc = Procedure;
  Class.hInstance = ModuleInstance();
  Class.hIcon = LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(IconResource));
  Class.hCursor = Cursor;
  Class.lpszClassName = Name;
  RegisterClassExW(&Class);
}

}  // namespace

void RegisterWindowClasses() {
  HCURSOR Arrow = LoadCursorW(nullptr, IDC_ARROW);
  RegisterOne(FormClass, FormWindowProc, CS_HREDRAW | CS_VREDRAW, Arrow);
  RegisterOne(PanelClass, PanelWindowProc, CS_HREDRAW | CS_VREDRAW, Arrow);
  // Both presses of a double click reach the picture.
  RegisterOne(ImageClass, ImageWindowProc, CS_DBLCLKS, Arrow);
}

// The manifest declares the program aware of each monitor's pixels per inch; saying so here
// too covers programs that carry no manifest, such as the tests. A system without
// per-monitor awareness takes the system's DPI.
void TApplication::Initialize(int&, char**) {
  static bool Initialized = false;
  if (Initialized) return;
  Initialized = true;
  using TSetAwareness = BOOL(WINAPI*)(HANDLE);
  const auto SetAwareness = reinterpret_cast<TSetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  const auto PerMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  if (SetAwareness == nullptr || (!SetAwareness(PerMonitorV2) && GetLastError() != ERROR_ACCESS_DENIED))
    SetProcessDPIAware();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&Controls);
  RegisterWindowClasses();
}

void TApplication::RunLoop() { RunMessageLoop(); }

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ShowErrorBox(const std::string& Message) {
  MessageBoxW(GetActiveWindow(), Widen(Message).c_str(), Widen(Title()).c_str(), MB_OK | MB_ICONERROR);
}
