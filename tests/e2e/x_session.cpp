#include "x_session.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Starts a child that dies with this process, so no program outlives a test that fails or
// is killed. ExtraEnvironment holds "NAME=value" to set and "NAME" to remove; of two
// entries for one name the later holds. ErrFd, when given, becomes the child's standard
// error; StdoutFd, when given, its standard output.
pid_t Spawn(const std::vector<std::string>& Arguments, const std::vector<std::string>& ExtraEnvironment,
            int ErrFd = -1, int StdoutFd = -1) {
  const auto KeyOf = [](const std::string& Entry) { return Entry.substr(0, Entry.find('=')); };
  std::vector<std::string> Environment;
  for (auto X = ExtraEnvironment.begin(); X != ExtraEnvironment.end(); ++X) {
    const bool Overridden = std::any_of(X + 1, ExtraEnvironment.end(),
                                        [&](const std::string& Later) { return KeyOf(Later) == KeyOf(*X); });
    if (!Overridden && X->find('=') != std::string::npos) Environment.push_back(*X);
  }
  for (char** E = environ; *E != nullptr; ++E) {
    const std::string Entry = *E;
    const bool Replaced = std::any_of(ExtraEnvironment.begin(), ExtraEnvironment.end(),
                                      [&](const std::string& X) { return KeyOf(X) == KeyOf(Entry); });
    if (!Replaced) Environment.push_back(Entry);
  }
  std::vector<char*> Argv, Envp;
  for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  for (std::string& E : Environment) Envp.push_back(E.data());
  Envp.push_back(nullptr);
  const pid_t Parent = getpid();
  const pid_t Pid = fork();
  if (Pid < 0) throw std::runtime_error("cannot start " + Arguments[0]);
  if (Pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != Parent) _exit(127);
    if (ErrFd >= 0) dup2(ErrFd, 2);
    if (StdoutFd >= 0) dup2(StdoutFd, 1);
    execvpe(Argv[0], Argv.data(), Envp.data());
    _exit(127);
  }
  return Pid;
}

// A window that went away between two requests is no error for the tests.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string TitleOf(Display* D, Window W) {
  XTextProperty Property;
  const Atom NetName = XInternAtom(D, "_NET_WM_NAME", False);
  if (XGetTextProperty(D, W, &Property, NetName) == 0 || Property.value == nullptr) {
    if (XGetWMName(D, W, &Property) == 0 || Property.value == nullptr) return "";
  }
  std::string Title(reinterpret_cast<char*>(Property.value), Property.nitems);
  XFree(Property.value);
  return Title;
}

bool IsMapped(Display* D, Window W) {
  XWindowAttributes Attributes;
  return XGetWindowAttributes(D, W, &Attributes) != 0 && Attributes.map_state == IsViewable;
}

// The mapped client window titled Title at or below W: a window manager puts each client
// into a frame of its own, a child of the root, possibly a few windows deep.
Window FindTitled(Display* D, Window W, const std::string& Title, int Depth) {
  if (TitleOf(D, W) == Title && IsMapped(D, W)) return W;
  if (Depth == 0) return 0;
  Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  XQueryTree(D, W, &Root, &Parent, &Children, &Count);
  Window Found = 0;
  for (unsigned i = 0; i < Count && Found == 0; ++i) Found = FindTitled(D, Children[i], Title, Depth - 1);
  if (Children != nullptr) XFree(Children);
  return Found;
}

// The 32-bit items of a window's property, or nothing where it is not set.
std::optional<std::vector<long>> Property(Display* D, Window W, const char* Name, Atom Type = AnyPropertyType) {
  Atom Actual = None;
  int Format = 0;
  unsigned long Items = 0, After = 0;
  unsigned char* Data = nullptr;
  std::optional<std::vector<long>> Result;
  if (XGetWindowProperty(D, W, XInternAtom(D, Name, False), 0, 16, False, Type, &Actual, &Format, &Items, &After,
                         &Data) == Success &&
      Actual != None && Format == 32) {
    const long* Longs = reinterpret_cast<const long*>(Data);
    Result.emplace(Longs, Longs + Items);
  }
  if (Data != nullptr) XFree(Data);
  return Result;
}

bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout) {
  for (const auto End = std::chrono::steady_clock::now() + Timeout; !Done();) {
    if (std::chrono::steady_clock::now() >= End) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

// The session comes from the desktop-session launcher's serve form: it prints the session's
// environment and keeps the session until its input closes. That also happens when this
// process dies, so the launcher is not killed with it as the other children are: killed,
// it could not end the session.
TXSession::TXSession(const TDesktop& Desktop) : Wayland_(Desktop.Wayland), WindowManager_(Desktop.WindowManager) {
  std::vector<std::string> Command{FERGUSON_DESKTOP_SESSION, "--serve"};
  if (Desktop.WindowManager) Command.push_back("--wm");
  if (Desktop.Wayland) Command.push_back("--weston");
  if (Desktop.Accessibility) Command.push_back("--a11y");
  Command.push_back("--screen");
  Command.push_back(std::to_string(Desktop.Screen.width()) + "x" + std::to_string(Desktop.Screen.height()) + "x24");
  int In[2], Out[2];
  if (pipe2(In, O_CLOEXEC) != 0) return;
  if (pipe2(Out, O_CLOEXEC) != 0) {
    close(In[0]);
    close(In[1]);
    return;
  }
  Launcher_ = fork();
  if (Launcher_ == 0) {
    dup2(In[0], 0);
    dup2(Out[1], 1);
    std::vector<char*> Argv;
    for (std::string& A : Command) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  close(In[0]);
  close(Out[1]);
  LauncherInput_ = In[1];
  std::string Line;
  bool Served = false;
  char C;
  while (!Served && Launcher_ > 0 && read(Out[0], &C, 1) == 1) {
    if (C != '\n') {
      Line += C;
      continue;
    }
    if (Line == "READY") {
      Served = true;
    } else if (!Line.empty()) {
      // "-NAME", a variable to remove, is "NAME" to Spawn.
      Environment_.push_back(Line[0] == '-' ? Line.substr(1) : Line);
      if (Line.rfind("DISPLAY=", 0) == 0) DisplayName_ = Line.substr(8);
    }
    Line.clear();
  }
  close(Out[0]);
  if (!Served || DisplayName_.empty()) return;
  XSetErrorHandler(IgnoreXErrors);
  Display_ = XOpenDisplay(DisplayName_.c_str());
  if (Display_ != nullptr && Desktop.WindowManager && !ReadyForKeys()) {
    XCloseDisplay(Display_);
    Display_ = nullptr;
  }
}

TXSession::~TXSession() {
  if (Program_ > 0 && !ProgramStatus_) {
    kill(Program_, SIGKILL);
    waitpid(Program_, nullptr, 0);
  }
  if (ErrorsFd_ >= 0) close(ErrorsFd_);
  if (Display_ != nullptr) XCloseDisplay(Display_);
  if (LauncherInput_ >= 0) close(LauncherInput_);
  if (Launcher_ > 0) waitpid(Launcher_, nullptr, 0);
}

// The first key xdotool sends switches the server's keyboard to the XTEST device, and the
// window manager drops and takes again its key grabs on that change: a shortcut pressed
// meanwhile goes to the client instead. So a key goes first, and the session waits until
// the window manager has handled everything sent before an answer it then gives.
bool TXSession::ReadyForKeys() {
  try {
    RunXdotool({"key", "shift"});
  } catch (const std::exception&) {
    return false;
  }
  return WaitForWindowManager();
}

bool TXSession::WaitForWindowManager() {
  // Asked again and again: a window manager that has only just taken the screen may not yet
  // listen for requests.
  const Window Probe = XCreateSimpleWindow(Display_, DefaultRootWindow(Display_), 0, 0, 1, 1, 0, 0, 0);
  int Polls = 0;
  const bool Answered = WaitUntil(
      [&] {
        if (Polls++ % 5 == 0) SendToRoot("_NET_REQUEST_FRAME_EXTENTS", Probe, {});
        return Property(Display_, Probe, "_NET_FRAME_EXTENTS").has_value();
      },
      std::chrono::seconds(10));
  XDestroyWindow(Display_, Probe);
  XFlush(Display_);
  return Answered;
}

// A program built for another processor runs under the tests' emulator, as they do.
void TXSession::StartProgram(const std::string& Binary, const std::vector<std::string>& ExtraEnvironment) {
#ifdef FERGUSON_EMULATOR
  StartCommand({FERGUSON_EMULATOR, Binary}, ExtraEnvironment);
#else
  StartCommand({Binary}, ExtraEnvironment);
#endif
}

// The program's standard error goes to a file of its own that nothing else can open, so
// that what it printed on its way out can be read after it has ended.
void TXSession::StartCommand(const std::vector<std::string>& Command,
                             const std::vector<std::string>& ExtraEnvironment) {
  char Name[] = "/tmp/ferguson-program-stderr-XXXXXX";
  ErrorsFd_ = mkstemp(Name);
  if (ErrorsFd_ < 0) throw std::runtime_error("cannot make a file for the program's errors");
  unlink(Name);
  // On Wayland the program is started with no Qt platform chosen, as a desktop starts it.
  std::vector<std::string> Environment = Environment_;
  Environment.push_back(Wayland_ ? "QT_QPA_PLATFORM" : "QT_QPA_PLATFORM=xcb");
  Environment.insert(Environment.end(), ExtraEnvironment.begin(), ExtraEnvironment.end());
  Program_ = Spawn(Command, Environment, ErrorsFd_);
}

std::string TXSession::Run(const std::vector<std::string>& Command) {
  int Pipe[2];
  if (pipe(Pipe) != 0) throw std::runtime_error("cannot run " + Command[0]);
  const pid_t Pid = Spawn(Command, Environment_, -1, Pipe[1]);
  close(Pipe[1]);
  std::string Output;
  char Buffer[4096];
  for (ssize_t Read; (Read = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Output.append(Buffer, static_cast<std::size_t>(Read));
  close(Pipe[0]);
  int WaitStatus = 0;
  waitpid(Pid, &WaitStatus, 0);
  if (!WIFEXITED(WaitStatus) || WEXITSTATUS(WaitStatus) != 0) {
    std::string Message = "failed:";
    for (const std::string& Argument : Command) Message += " " + Argument;
    throw std::runtime_error(Message + "\n" + Output);
  }
  return Output;
}

std::string TXSession::ProgramErrors() const {
  std::string Text;
  char Buffer[4096];
  ssize_t Read = 0;
  for (off_t At = 0; ErrorsFd_ >= 0 && (Read = pread(ErrorsFd_, Buffer, sizeof Buffer, At)) > 0; At += Read)
    Text.append(Buffer, static_cast<std::size_t>(Read));
  return Text;
}

unsigned long TXSession::WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout) {
  const auto End = std::chrono::steady_clock::now() + Timeout;
  do {
    const Window Found = FindTitled(Display_, DefaultRootWindow(Display_), Title, 3);
    if (Found != 0) return Found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < End);
  return 0;
}

bool TXSession::Mapped(unsigned long W) { return IsMapped(Display_, W); }

bool TXSession::WaitUntilUnmapped(unsigned long W, std::chrono::milliseconds Timeout) {
  return WaitUntil([&] { return !Mapped(W); }, Timeout);
}

QPoint TXSession::ClientOrigin(unsigned long W) {
  int X = 0, Y = 0;
  Window Child;
  XTranslateCoordinates(Display_, W, DefaultRootWindow(Display_), 0, 0, &X, &Y, &Child);
  return {X, Y};
}

QSize TXSession::ClientSize(unsigned long W) {
  XWindowAttributes Attributes;
  XGetWindowAttributes(Display_, W, &Attributes);
  return {Attributes.width, Attributes.height};
}

QRect TXSession::FrameRect(unsigned long W) {
  const Window RootWindow = DefaultRootWindow(Display_);
  Window Outer = W;
  for (;;) {
    Window Root, Parent, *Children = nullptr;
    unsigned Count = 0;
    if (XQueryTree(Display_, Outer, &Root, &Parent, &Children, &Count) == 0) break;
    if (Children != nullptr) XFree(Children);
    if (Parent == RootWindow || Parent == None) break;
    Outer = Parent;
  }
  XWindowAttributes Attributes;
  XGetWindowAttributes(Display_, Outer, &Attributes);
  return {Attributes.x, Attributes.y, Attributes.width + 2 * Attributes.border_width,
          Attributes.height + 2 * Attributes.border_width};
}

unsigned long TXSession::TransientFor(unsigned long W) {
  Window Owner = 0;
  return XGetTransientForHint(Display_, W, &Owner) != 0 ? Owner : 0;
}

bool TXSession::Iconic(unsigned long W) {
  const auto State = Property(Display_, W, "WM_STATE");
  return State && !State->empty() && (*State)[0] == IconicState;
}

bool TXSession::WaitUntilActive(unsigned long W, std::chrono::milliseconds Timeout) {
  if (!WindowManager_) return true;
  return WaitUntil(
      [&] {
        const auto Active = Property(Display_, DefaultRootWindow(Display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return Active && Active->size() == 1 && static_cast<unsigned long>((*Active)[0]) == W;
      },
      Timeout);
}

void TXSession::SendToRoot(const char* MessageType, unsigned long W, std::vector<long> Data) {
  XEvent Event;
  std::memset(&Event, 0, sizeof Event);
  Event.xclient.type = ClientMessage;
  Event.xclient.window = W;
  Event.xclient.message_type = XInternAtom(Display_, MessageType, False);
  Event.xclient.format = 32;
  for (std::size_t i = 0; i < Data.size() && i < 5; ++i) Event.xclient.data.l[i] = Data[i];
  XSendEvent(Display_, DefaultRootWindow(Display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &Event);
  XFlush(Display_);
}

void TXSession::RequestMinimise(unsigned long W) { SendToRoot("WM_CHANGE_STATE", W, {IconicState}); }

void TXSession::RequestActivate(unsigned long W) { RunXdotool({"windowactivate", std::to_string(W)}); }

void TXSession::RunXdotool(std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(), "xdotool");
  const pid_t Pid = Spawn(Arguments, Environment_);
  int WaitStatus = 0;
  waitpid(Pid, &WaitStatus, 0);
  if (!WIFEXITED(WaitStatus) || WEXITSTATUS(WaitStatus) != 0) throw std::runtime_error("xdotool failed");
}

void TXSession::Click(QPoint At, int Button, const std::vector<std::string>& Modifiers) {
  RunXdotool({"mousemove", std::to_string(At.x()), std::to_string(At.y())});
  for (const std::string& M : Modifiers) RunXdotool({"keydown", M});
  RunXdotool({"click", std::to_string(Button)});
  for (const std::string& M : Modifiers) RunXdotool({"keyup", M});
}

void TXSession::DoubleClick(QPoint At) {
  RunXdotool({"mousemove", std::to_string(At.x()), std::to_string(At.y())});
  RunXdotool({"click", "--repeat", "2", "--delay", "60", "1"});
}

void TXSession::Keys(const std::vector<std::string>& Keys) {
  std::vector<std::string> Arguments = {"key", "--delay", "30"};
  Arguments.insert(Arguments.end(), Keys.begin(), Keys.end());
  RunXdotool(Arguments);
}

void TXSession::Type(const std::string& Text) { RunXdotool({"type", "--delay", "30", Text}); }

QImage TXSession::Grab(QPoint At, QSize Size) {
  XImage* Shot = XGetImage(Display_, DefaultRootWindow(Display_), At.x(), At.y(), Size.width(), Size.height(),
                           AllPlanes, ZPixmap);
  QImage Result(Size, QImage::Format_RGB32);
  for (int Y = 0; Y < Size.height(); ++Y)
    for (int X = 0; X < Size.width(); ++X) {
      const unsigned long P = XGetPixel(Shot, X, Y);
      Result.setPixel(X, Y, qRgb((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF));
    }
  XDestroyImage(Shot);
  return Result;
}

void TXSession::RequestClose(unsigned long W) {
  XEvent Event;
  std::memset(&Event, 0, sizeof Event);
  Event.xclient.type = ClientMessage;
  Event.xclient.window = W;
  Event.xclient.message_type = XInternAtom(Display_, "WM_PROTOCOLS", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = static_cast<long>(XInternAtom(Display_, "WM_DELETE_WINDOW", False));
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(Display_, W, False, NoEventMask, &Event);
  XFlush(Display_);
}

std::optional<int> TXSession::WaitForExit(std::chrono::milliseconds Timeout) {
  const auto End = std::chrono::steady_clock::now() + Timeout;
  while (!ProgramStatus_) {
    int WaitStatus = 0;
    if (waitpid(Program_, &WaitStatus, WNOHANG) == Program_) {
      ProgramStatus_ = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
      break;
    }
    if (std::chrono::steady_clock::now() >= End) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ProgramStatus_;
}

bool TXSession::ProgramRunning() { return !WaitForExit(std::chrono::milliseconds(0)).has_value(); }
