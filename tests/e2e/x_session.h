#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QSize>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A private X server with the real program in it: starts Xvfb, runs the binary, finds its
// windows, clicks and types with xdotool, reads the screen and closes windows the way a
// window manager asks a client to.
class TXSession {
public:
  TXSession();
  ~TXSession();
  TXSession(const TXSession&) = delete;
  TXSession& operator=(const TXSession&) = delete;

  bool Ready() const { return Display_ != nullptr; }
  const std::string& DisplayName() const { return DisplayName_; }

  // Runs Binary with the display set and ExtraEnvironment ("NAME=value") added.
  void StartProgram(const std::string& Binary, const std::vector<std::string>& ExtraEnvironment = {});
  // The same for a whole command line, such as a Windows program under Wine.
  void StartCommand(const std::vector<std::string>& Command, const std::vector<std::string>& ExtraEnvironment = {});
  // Runs a window manager (openbox) on the display, as a desktop has one, and waits until
  // it manages windows; false when it could not be started.
  bool StartWindowManager();
  // All that the program has written to its standard error so far.
  std::string ProgramErrors() const;
  // The top-level window whose title is Title, once it is mapped, whether a window manager
  // has framed it or not; 0 after the timeout.
  unsigned long WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout = std::chrono::seconds(10));
  bool Mapped(unsigned long Window);
  // Waits until Window is no longer mapped; false after the timeout.
  bool WaitUntilUnmapped(unsigned long Window, std::chrono::milliseconds Timeout = std::chrono::seconds(10));
  // The client area's top-left corner on the screen.
  QPoint ClientOrigin(unsigned long Window);
  QSize ClientSize(unsigned long Window);

  // Button 1 left, 2 middle, 3 right; Modifiers as xdotool names them ("shift", "ctrl").
  void Click(QPoint At, int Button = 1, const std::vector<std::string>& Modifiers = {});
  void DoubleClick(QPoint At);
  void Keys(const std::vector<std::string>& Keys);
  void Type(const std::string& Text);

  QImage Grab(QPoint At, QSize Size);
  // Asks the window to close, as a window manager's close button does.
  void RequestClose(unsigned long Window);

  // The program's exit code once it has ended, or nothing after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds Timeout = std::chrono::seconds(10));
  bool ProgramRunning();

private:
  void RunXdotool(std::vector<std::string> Arguments);

  pid_t Server_ = -1;
  pid_t WindowManager_ = -1;
  pid_t Program_ = -1;
  std::optional<int> ProgramStatus_;
  int ErrorsFd_ = -1;
  std::string DisplayName_;
  struct _XDisplay* Display_ = nullptr;
};
