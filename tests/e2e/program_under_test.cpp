#include "program_under_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Asks the colour chooser, whatever it looks like, for Colour by its keyboard.
bool TypeInChooser(TXSession& X, const std::string& Title, const std::vector<std::string>& Keys,
                   const std::vector<std::pair<std::string, std::string>>& Fields, bool Confirm) {
  const unsigned long Chooser = X.WaitForWindow(Title);
  if (Chooser == 0) return false;
  if (Confirm) {
    if (!Keys.empty()) X.Keys(Keys);
    for (const auto& [Key, Text] : Fields) {
      if (!Key.empty()) X.Keys({Key});
      X.Type(Text);
    }
    X.Keys({"Return"});
  } else {
    X.Keys({"Escape"});
  }
  return X.WaitUntilUnmapped(Chooser);
}

class TLinuxProgram : public TProgramUnderTest {
public:
  std::string Name() const override { return "Linux"; }
  bool Start(TXSession& X) override {
    X.StartProgram(FERGUSON_BINARY);
    Panel = X.WaitForWindow("Control Panel");
    Drawing = X.WaitForWindow("Ferguson Curve");
    return Panel != 0 && Drawing != 0;
  }
  // Qt's chooser takes a colour by its HTML name.
  bool AnswerChooser(TXSession& X, const QColor& Colour, bool Confirm) override {
    return TypeInChooser(X, "Select Color", {"alt+h", "ctrl+a"}, {{"", Colour.name().toStdString()}}, Confirm);
  }
  bool ConfirmChooserUnchanged(TXSession& X) override { return TypeInChooser(X, "Select Color", {}, {}, true); }
};

#ifdef FERGUSON_WINDOWS_EXE
// The environment of the build's own Wine prefix, or of the test's own copy of it where
// it is given one, with no prompt and no menu entries.
std::vector<std::string> WineEnvironment() {
  const char* Own = std::getenv("FERGUSON_WINE_PREFIX");
  return {std::string("WINEPREFIX=") + (Own && *Own ? Own : FERGUSON_WINE_PREFIX), "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"};
}

void RunWineServer(const char* Option) {
  const pid_t Pid = fork();
  if (Pid == 0) {
    for (const std::string& Variable : WineEnvironment()) putenv(const_cast<char*>(strdup(Variable.c_str())));
    execlp("wineserver", "wineserver", Option, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (Pid > 0) waitpid(Pid, nullptr, 0);
}

class TWindowsProgram : public TProgramUnderTest {
public:
  std::string Name() const override { return "Windows"; }
  bool Start(TXSession& X) override {
    X.StartCommand({"wine", FERGUSON_WINDOWS_EXE}, WineEnvironment());
    Panel = X.WaitForWindow("Control Panel", std::chrono::seconds(60));
    Drawing = X.WaitForWindow("Ferguson Curve");
    return Panel != 0 && Drawing != 0;
  }
  // The system's chooser, opened fully by "Define Custom Colors", takes red, green and
  // blue in fields of their own.
  bool AnswerChooser(TXSession& X, const QColor& Colour, bool Confirm) override {
    return TypeInChooser(X, "Color", {"alt+d"},
                         {{"alt+r", std::to_string(Colour.red())},
                          {"alt+g", std::to_string(Colour.green())},
                          {"alt+b", std::to_string(Colour.blue())}},
                         Confirm);
  }
  bool ConfirmChooserUnchanged(TXSession& X) override { return TypeInChooser(X, "Color", {}, {}, true); }
  void CleanUp() override { RunWineServer("-k"); }
};
#endif

}  // namespace

std::vector<std::string> BuildsUnderTest() {
#ifdef FERGUSON_WINDOWS_EXE
  return {"Linux", "Windows"};
#else
  return {"Linux"};
#endif
}

std::unique_ptr<TProgramUnderTest> MakeProgramUnderTest([[maybe_unused]] const std::string& Name) {
#ifdef FERGUSON_WINDOWS_EXE
  if (Name == "Windows") return std::make_unique<TWindowsProgram>();
#endif
  return std::make_unique<TLinuxProgram>();
}
