#include "x_session.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Starts a child that dies with this process, so no server or program outlives a test
// that fails or is killed. OutFd, when given, becomes descriptor 5 of the child; ErrFd,
// when given, its standard error.
pid_t Spawn(const std::vector<std::string>& Arguments, const std::vector<std::string>& ExtraEnvironment,
            int OutFd = -1, int ErrFd = -1) {
  std::vector<std::string> Environment(ExtraEnvironment);
  for (char** E = environ; *E != nullptr; ++E) {
    const std::string Entry = *E;
    const std::string Key = Entry.substr(0, Entry.find('='));
    bool Replaced = false;
    for (const std::string& X : ExtraEnvironment) Replaced |= X.substr(0, X.find('=')) == Key;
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

}  // namespace

TXSession::TXSession() {
  int Pipe[2];
  if (pipe(Pipe) != 0) return;
  try {
    Server_ = Spawn({"Xvfb", "-displayfd", "5", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, Pipe[1]);
  } catch (const std::exception&) {
    Server_ = -1;
  }
  close(Pipe[1]);
  std::string Number;
  char C;
  while (Server_ > 0 && read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
  close(Pipe[0]);
  if (Number.empty()) return;
  DisplayName_ = ":" + Number;
  XSetErrorHandler(IgnoreXErrors);
  Display_ = XOpenDisplay(DisplayName_.c_str());
}

TXSession::~TXSession() {
  if (Program_ > 0 && !ProgramStatus_) {
    kill(Program_, SIGKILL);
    waitpid(Program_, nullptr, 0);
  }
  if (ErrorsFd_ >= 0) close(ErrorsFd_);
  if (WindowManager_ > 0) {
    kill(WindowManager_, SIGTERM);
    waitpid(WindowManager_, nullptr, 0);
  }
  if (Display_ != nullptr) XCloseDisplay(Display_);
  if (Server_ > 0) {
    kill(Server_, SIGTERM);
    waitpid(Server_, nullptr, 0);
  }
}

// The program's standard error goes to a file of its own that nothing else can open, so
// that what it printed on its way out can be read after it has ended.
void TXSession::StartProgram(const std::string& Binary, const std::vector<std::string>& ExtraEnvironment) {
  StartCommand({Binary}, ExtraEnvironment);
}

void TXSession::StartCommand(const std::vector<std::string>& Command,
                             const std::vector<std::string>& ExtraEnvironment) {
  char Name[] = "/tmp/ferguson-program-stderr-XXXXXX";
  ErrorsFd_ = mkstemp(Name);
  if (ErrorsFd_ < 0) throw std::runtime_error("cannot make a file for the program's errors");
  unlink(Name);
  std::vector<std::string> Environment{"DISPLAY=" + DisplayName_, "QT_QPA_PLATFORM=xcb"};
  Environment.insert(Environment.end(), ExtraEnvironment.begin(), ExtraEnvironment.end());
  Program_ = Spawn(Command, Environment, -1, ErrorsFd_);
}

std::string TXSession::ProgramErrors() const {
  std::string Text;
  char Buffer[4096];
  ssize_t Read = 0;
  for (off_t At = 0; ErrorsFd_ >= 0 && (Read = pread(ErrorsFd_, Buffer, sizeof Buffer, At)) > 0; At += Read)
    Text.append(Buffer, static_cast<std::size_t>(Read));
  return Text;
}

namespace {

// The mapped window titled Title among the children of Parent, or among theirs: a window
// manager puts each top-level window into a frame of its own.
Window FindTitled(Display* D, Window Parent, const std::string& Title, int Depth) {
  Window Root, Up, *Children = nullptr;
  unsigned Count = 0;
  if (XQueryTree(D, Parent, &Root, &Up, &Children, &Count) == 0) return 0;
  Window Found = 0;
  for (unsigned i = 0; i < Count && Found == 0; ++i) {
    XWindowAttributes Attributes;
    if (XGetWindowAttributes(D, Children[i], &Attributes) == 0 || Attributes.map_state != IsViewable) continue;
    if (TitleOf(D, Children[i]) == Title) {
      Found = Children[i];
    } else if (Depth > 0) {
      Found = FindTitled(D, Children[i], Title, Depth - 1);
    }
  }
  if (Children != nullptr) XFree(Children);
  return Found;
}

}  // namespace

unsigned long TXSession::WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout) {
  const auto End = std::chrono::steady_clock::now() + Timeout;
  do {
    const Window Found = FindTitled(Display_, DefaultRootWindow(Display_), Title, 2);
    if (Found != 0) return Found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < End);
  return 0;
}

bool TXSession::Mapped(unsigned long W) {
  XWindowAttributes Attributes;
  return XGetWindowAttributes(Display_, W, &Attributes) != 0 && Attributes.map_state == IsViewable;
}

bool TXSession::WaitUntilUnmapped(unsigned long W, std::chrono::milliseconds Timeout) {
  for (const auto End = std::chrono::steady_clock::now() + Timeout; std::chrono::steady_clock::now() < End;) {
    if (!Mapped(W)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool TXSession::StartWindowManager() {
  try {
    WindowManager_ = Spawn({"openbox"}, {"DISPLAY=" + DisplayName_});
  } catch (const std::exception&) {
    return false;
  }
  // A window manager that has taken over announces itself on the root window.
  const Atom Check = XInternAtom(Display_, "_NET_SUPPORTING_WM_CHECK", False);
  for (const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < End;) {
    Atom Type;
    int Format;
    unsigned long Items = 0, After;
    unsigned char* Value = nullptr;
    XGetWindowProperty(Display_, DefaultRootWindow(Display_), Check, 0, 1, False, XA_WINDOW, &Type, &Format, &Items,
                       &After, &Value);
    if (Value != nullptr) XFree(Value);
    if (Items == 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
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

void TXSession::RunXdotool(std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(), "xdotool");
  const pid_t Pid = Spawn(Arguments, {"DISPLAY=" + DisplayName_});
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
