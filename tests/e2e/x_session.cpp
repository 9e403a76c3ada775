#include "x_session.h"

#include "scratch_folder.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Starts a child that dies with this process, so no server or program outlives a test
// that fails or is killed. ExtraEnvironment holds "NAME=value" to set and "NAME" to
// remove; of two entries for one name the later holds. OutFd, when given, becomes
// descriptor 5 of the child; ErrFd, when given, its standard error; StdoutFd, when given,
// its standard output.
pid_t Spawn(const std::vector<std::string>& Arguments, const std::vector<std::string>& ExtraEnvironment,
            int OutFd = -1, int ErrFd = -1, int StdoutFd = -1) {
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
    if (OutFd >= 0) {
      dup2(OutFd, 5);
      const int Null = open("/dev/null", O_WRONLY);
      dup2(Null, 1);
      dup2(Null, 2);
    }
    if (ErrFd >= 0) dup2(ErrFd, 2);
    if (StdoutFd >= 0) dup2(StdoutFd, 1);
    execvpe(Argv[0], Argv.data(), Envp.data());
    _exit(127);
  }
  return Pid;
}

// Starts a server that announces where it can be reached with a line on its descriptor 5,
// and returns that line; empty if it could not be started or said nothing.
std::string StartAnnouncing(pid_t& Child, const std::vector<std::string>& Command,
                            const std::vector<std::string>& ExtraEnvironment) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return "";
  try {
    Child = Spawn(Command, ExtraEnvironment, Pipe[1]);
  } catch (const std::exception&) {
    Child = -1;
  }
  close(Pipe[1]);
  std::string Line;
  char C;
  while (Child > 0 && read(Pipe[0], &C, 1) == 1 && C != '\n') Line += C;
  close(Pipe[0]);
  return Line;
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

void Stop(pid_t Pid) {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
}

// The processes that live in the session's runtime folder: what its bus started on demand
// (the accessibility bus and its launcher, the portals), which outlive the bus when the
// display goes first.
std::vector<pid_t> ProcessesIn(const std::string& RuntimeFolder) {
  const std::string Entry = "XDG_RUNTIME_DIR=" + RuntimeFolder;
  std::vector<pid_t> Found;
  std::error_code Ignored;
  for (const auto& Process : std::filesystem::directory_iterator("/proc", Ignored)) {
    const std::string Name = Process.path().filename().string();
    if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream Environment(Process.path() / "environ", std::ios::binary);
    for (std::string Item; std::getline(Environment, Item, '\0');) {
      if (Item == Entry) {
        Found.push_back(std::stoi(Name));
        break;
      }
    }
  }
  return Found;
}

bool Ended(pid_t Pid) {
  std::ifstream Stat("/proc/" + std::to_string(Pid) + "/stat");
  std::string Line;
  if (!std::getline(Stat, Line)) return true;
  const auto AfterName = Line.rfind(") ");
  return AfterName == std::string::npos || Line.compare(AfterName + 2, 1, "Z") == 0;
}

void StopEverythingIn(const std::string& RuntimeFolder) {
  const std::vector<pid_t> Left = ProcessesIn(RuntimeFolder);
  for (pid_t Pid : Left) kill(Pid, SIGTERM);
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!std::all_of(Left.begin(), Left.end(), Ended) && std::chrono::steady_clock::now() < End)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (pid_t Pid : Left)
    if (!Ended(Pid)) kill(Pid, SIGKILL);
}

// The document portal, which a toolkit or browser may start through the session's bus,
// mounts a file system of its own at doc/ in the runtime folder; ended, it may leave that
// mounted, which keeps the folder from being removed.
void UnmountEverythingIn(const std::string& Folder) {
  std::ifstream Mounts("/proc/self/mounts");
  std::vector<std::string> Points;
  for (std::string Line; std::getline(Mounts, Line);) {
    std::istringstream Fields(Line);
    std::string Device, Point;
    if (Fields >> Device >> Point && Point.rfind(Folder + "/", 0) == 0) Points.push_back(Point);
  }
  for (auto Point = Points.rbegin(); Point != Points.rend(); ++Point) {
    if (umount2(Point->c_str(), MNT_DETACH) == 0) continue;
    const pid_t Pid = Spawn({"fusermount3", "-u", "-z", *Point}, {});
    waitpid(Pid, nullptr, 0);
  }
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

TXSession::TXSession(const TDesktop& Desktop) : Wayland_(Desktop.Wayland), Screen_(Desktop.Screen) {
  WorkDir_ = NewScratchFolder("session");
  if (!StartBus() || !(Wayland_ ? StartWeston() : StartXvfb()) || !TellBusTheDisplay()) return;
  XSetErrorHandler(IgnoreXErrors);
  Display_ = XOpenDisplay(DisplayName_.c_str());
  if (Display_ != nullptr && !Desktop.WindowManager.empty() && !StartWindowManager(Desktop.WindowManager)) {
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
  Stop(WindowManager_);
  if (Display_ != nullptr) XCloseDisplay(Display_);
  Stop(Server_);
  Stop(Bus_);
  if (!WorkDir_.empty()) {
    StopEverythingIn(WorkDir_);
    UnmountEverythingIn(WorkDir_);
    std::error_code Ignored;
    std::filesystem::remove_all(WorkDir_, Ignored);
  }
}

// A desktop session's own message bus, as a login starts one. Without it, a toolkit that
// looks for the session bus would start one through dbus-launch, which writes into the
// home folder, or find the user's own. What the bus starts on demand (the accessibility
// bus, for one) runs in the session's runtime folder, with the scratch folder as its home.
bool TXSession::StartBus() {
  BusAddress_ = StartAnnouncing(Bus_, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=5",
                                       "--address=unix:path=" + WorkDir_ + "/bus"},
                                {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + WorkDir_,
                                 "HOME=" + WorkDir_});
  return !BusAddress_.empty();
}

// As a desktop's login does once the display is up, so that what the bus starts on
// demand finds the session's display instead of none.
bool TXSession::TellBusTheDisplay() {
  const int Quiet = open("/dev/null", O_WRONLY);
  const pid_t Pid = Spawn({"dbus-send", "--bus=" + BusAddress_, "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.UpdateActivationEnvironment",
                           "dict:string:string:DISPLAY," + DisplayName_},
                          {}, Quiet);
  close(Quiet);
  int WaitStatus = 0;
  return waitpid(Pid, &WaitStatus, 0) == Pid && WIFEXITED(WaitStatus) && WEXITSTATUS(WaitStatus) == 0;
}

std::vector<std::string> TXSession::SessionEnvironment() const {
  std::vector<std::string> Environment{"DISPLAY=" + DisplayName_, "DBUS_SESSION_BUS_ADDRESS=" + BusAddress_,
                                       "XDG_RUNTIME_DIR=" + WorkDir_};
  if (!Wayland_) Environment.push_back("WAYLAND_DISPLAY");
  return Environment;
}

bool TXSession::StartXvfb() {
  const std::string Number =
      StartAnnouncing(Server_, {"Xvfb", "-displayfd", "5", "-screen", "0",
                                std::to_string(Screen_.width()) + "x" + std::to_string(Screen_.height()) + "x24",
                                "-nolisten", "tcp"},
                      {});
  if (Number.empty()) return false;
  DisplayName_ = ":" + Number;
  return true;
}

// Weston picks the X display number itself and only names it in its log; XWayland starts
// when the first X client connects.
bool TXSession::StartWeston() {
  const std::string Log = WorkDir_ + "/weston.log";
  try {
    Server_ = Spawn({"weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-ferguson",
                     "--width=1280", "--height=1024", "--idle-time=0", "--log=" + Log},
                    {"XDG_RUNTIME_DIR=" + WorkDir_, "DBUS_SESSION_BUS_ADDRESS=" + BusAddress_, "WAYLAND_DISPLAY",
                     "DISPLAY"});
  } catch (const std::exception&) {
    Server_ = -1;
    return false;
  }
  const std::regex Listening("listening on display (:[0-9]+)");
  return WaitUntil(
      [&] {
        std::ifstream In(Log);
        std::stringstream Text;
        Text << In.rdbuf();
        const std::string Content = Text.str();
        std::smatch Match;
        if (!std::regex_search(Content, Match, Listening)) return false;
        DisplayName_ = Match[1];
        return true;
      },
      std::chrono::seconds(10));
}

// A window manager owns the selection WM_S<screen> once it manages that screen.
bool TXSession::StartWindowManager(const std::vector<std::string>& Command) {
  try {
    std::vector<std::string> Environment = SessionEnvironment();
    for (const char* Setting : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
      Environment.push_back(Setting);
    Environment.push_back("HOME=" + WorkDir_);
    WindowManager_ = Spawn(Command, Environment);
  } catch (const std::exception&) {
    return false;
  }
  const Atom Selection = XInternAtom(Display_, ("WM_S" + std::to_string(DefaultScreen(Display_))).c_str(), False);
  if (!WaitUntil([&] { return XGetSelectionOwner(Display_, Selection) != None; }, std::chrono::seconds(10)))
    return false;
  // The first key xdotool sends switches the server's keyboard to the XTEST device, and the
  // window manager drops and takes again its key grabs on that change: a shortcut pressed
  // meanwhile goes to the client instead. So a key goes first, and the session waits until
  // the window manager has handled everything sent before an answer it then gives.
  RunXdotool({"key", "shift"});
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
  std::vector<std::string> Environment = SessionEnvironment();
  if (Wayland_) {
    for (const char* Setting : {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-ferguson"})
      Environment.push_back(Setting);
  } else {
    Environment.push_back("QT_QPA_PLATFORM=xcb");
  }
  Environment.insert(Environment.end(), ExtraEnvironment.begin(), ExtraEnvironment.end());
  Program_ = Spawn(Command, Environment, -1, ErrorsFd_);
}

std::string TXSession::Run(const std::vector<std::string>& Command) {
  int Pipe[2];
  if (pipe(Pipe) != 0) throw std::runtime_error("cannot run " + Command[0]);
  const pid_t Pid = Spawn(Command, SessionEnvironment(), -1, -1, Pipe[1]);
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
  if (WindowManager_ <= 0) return true;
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
  const pid_t Pid = Spawn(Arguments, SessionEnvironment());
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
