#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// How long a program may take to answer; under an emulator it starts tens of times slower.
#ifdef FERGUSON_EMULATOR
inline constexpr std::chrono::seconds ProgramWait{60};
#else
inline constexpr std::chrono::seconds ProgramWait{10};
#endif

// The desktop a session offers: a bare Xvfb by default.
struct TDesktop {
  // openbox manages the screen; the session is ready once it takes keys from xdotool.
  bool WindowManager = false;
  // The accessibility bus and its registry are up before the program starts, as once a
  // screen reader runs.
  bool Accessibility = false;
  // X offered by XWayland beside a headless Weston instead of Xvfb: the program is
  // started as on a Wayland desktop, with no Qt platform chosen.
  bool Wayland = false;
  // The X server's screen: larger for the windows of a program scaled by 3.
  QSize Screen{1280, 1024};
};

// A private desktop session with the real program in it: a session of the desktop-session
// launcher, with its own X server and session bus, runs the binary with them and nothing of the user's own session, finds its windows,
// clicks and types with xdotool, reads the screen and closes windows the way a window
// manager asks a client to.
class TXSession {
public:
  explicit TXSession(const TDesktop& Desktop = {});
  ~TXSession();
  TXSession(const TXSession&) = delete;
  TXSession& operator=(const TXSession&) = delete;

  bool Ready() const { return Display_ != nullptr; }
  const std::string& DisplayName() const { return DisplayName_; }

  // Runs Binary with the display set and ExtraEnvironment ("NAME=value") added.
  void StartProgram(const std::string& Binary, const std::vector<std::string>& ExtraEnvironment = {});
  // The same for a whole command line, such as a Windows program under Wine.
  void StartCommand(const std::vector<std::string>& Command, const std::vector<std::string>& ExtraEnvironment = {});
  // Runs a command of the session's own, such as a screen reader's client, to its end;
  // its standard output, or an exception if it failed.
  std::string Run(const std::vector<std::string>& Command);
  // All that the program has written to its standard error so far.
  std::string ProgramErrors() const;
  // The client window whose title is Title, once it is mapped (a window manager's frame
  // around it included); 0 after the timeout.
  unsigned long WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout = ProgramWait);
  bool Mapped(unsigned long Window);
  // Waits until Window is no longer mapped; false after the timeout.
  bool WaitUntilUnmapped(unsigned long Window, std::chrono::milliseconds Timeout = ProgramWait);
  // The client area's top-left corner on the screen.
  QPoint ClientOrigin(unsigned long Window);
  QSize ClientSize(unsigned long Window);
  // The outer rectangle on the screen: the window manager's frame, or the window itself.
  QRect FrameRect(unsigned long Window);
  // The window the window manager keeps it above (WM_TRANSIENT_FOR), or 0.
  unsigned long TransientFor(unsigned long Window);
  // Whether the window manager holds the window minimised (WM_STATE iconic).
  bool Iconic(unsigned long Window);
  // Asks the window manager to minimise the window, as its title bar button does.
  void RequestMinimise(unsigned long Window);
  // Asks the window manager to bring the window back and activate it, as a task bar does.
  void RequestActivate(unsigned long Window);
  // Waits until the window manager holds Window active (_NET_ACTIVE_WINDOW), so that keys
  // typed next reach it; at once without a window manager of ours. False after the timeout.
  bool WaitUntilActive(unsigned long Window, std::chrono::milliseconds Timeout = ProgramWait);

  // Button 1 left, 2 middle, 3 right; Modifiers as xdotool names them ("shift", "ctrl").
  void Click(QPoint At, int Button = 1, const std::vector<std::string>& Modifiers = {});
  void DoubleClick(QPoint At);
  void Keys(const std::vector<std::string>& Keys);
  void Type(const std::string& Text);

  QImage Grab(QPoint At, QSize Size);
  // Asks the window to close, as a window manager's close button does.
  void RequestClose(unsigned long Window);

  // The program's exit code once it has ended, or nothing after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds Timeout = ProgramWait);
  bool ProgramRunning();

private:
  void RunXdotool(std::vector<std::string> Arguments);
  bool ReadyForKeys();
  // Waits until the window manager has answered a request sent now; false after a timeout.
  bool WaitForWindowManager();
  void SendToRoot(const char* MessageType, unsigned long Window, std::vector<long> Data);

  bool Wayland_ = false;
  bool WindowManager_ = false;
  pid_t Launcher_ = -1;
  int LauncherInput_ = -1;  // the launcher ends the session once this closes
  // What every client of the session is given: its display, bus, home and runtime folder
  // as "NAME=value", and "NAME" for what it must not have of this process's environment.
  std::vector<std::string> Environment_;
  pid_t Program_ = -1;
  std::optional<int> ProgramStatus_;
  int ErrorsFd_ = -1;
  std::string DisplayName_;
  struct _XDisplay* Display_ = nullptr;
};
