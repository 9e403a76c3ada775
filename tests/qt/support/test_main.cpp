#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "early_exit.h"
#include "platform/application.h"
#include "scratch_folder.h"

namespace {

// Removed when the process ends, also by exit() from inside a test, as the death tests'
// processes end; only by the process that made it, not by a child forked from it.
class TRuntimeFolder {
public:
  TRuntimeFolder() : Name_(NewScratchFolder("test-runtime")), Owner_(getpid()) {}
  ~TRuntimeFolder() {
    std::error_code Ignored;
    if (getpid() == Owner_) std::filesystem::remove_all(Name_, Ignored);
  }
  const std::string& Name() const { return Name_; }

private:
  std::string Name_;
  pid_t Owner_;
};

}  // namespace

// Every suite runs headless on the toolkit's offscreen platform, whatever the display, and
// away from the user's own session: no display, no session bus, and a runtime folder of its
// own (where the bus would otherwise be looked for), removed again at the end. A suite may
// give the offscreen platform its options, such as screens of its own.
int main(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) unsetenv(Name);
  static const TRuntimeFolder Runtime;
  setenv("XDG_RUNTIME_DIR", Runtime.Name().c_str(), 1);
  FailAnEndInsideATest(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
