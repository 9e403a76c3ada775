#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>

#include "early_exit.h"
#include "platform/application.h"

// Every suite runs headless on the toolkit's offscreen platform, whatever the display, and
// away from the user's own session: no display, no session bus, and a runtime folder of its
// own (where the bus would otherwise be looked for), removed again at the end.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) unsetenv(Name);
  char Runtime[] = "/tmp/ferguson-test-runtime-XXXXXX";
  if (mkdtemp(Runtime) == nullptr) return 1;
  setenv("XDG_RUNTIME_DIR", Runtime, 1);
  FailAnEndInsideATest(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  const int Status = RUN_ALL_TESTS();
  std::error_code Ignored;
  std::filesystem::remove_all(Runtime, Ignored);
  return Status;
}
