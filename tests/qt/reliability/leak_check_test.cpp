#include <gtest/gtest.h>

#include <QPoint>
#include <string>

#include "../../e2e/x_session.h"

namespace {

// From the control panel's description: "Exit" at (98, 7), 75 x 25.
const QPoint ExitButton(98 + 10, 7 + 10);

}  // namespace

// A start, one set of four points and "Exit", on the real program with the leak checker
// on at its end: what the program allocated must all be freed or still reachable.
TEST(LeakCheck, AStartFourPressesAndExitLeakNothingOfTheProgram) {
  TXSession X;
  if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
  X.StartProgram(FERGUSON_BINARY, {"ASAN_OPTIONS=detect_leaks=1:halt_on_error=1",
                                   "LSAN_OPTIONS=suppressions=" FERGUSON_LEAK_SUPPRESSIONS ":print_suppressions=0"});
  const unsigned long Panel = X.WaitForWindow("Control Panel");
  const unsigned long Drawing = X.WaitForWindow("Ferguson Curve");
  ASSERT_NE(Panel, 0u);
  ASSERT_NE(Drawing, 0u);
  const QPoint Area = X.ClientOrigin(Drawing) + QPoint(1, 1);
  for (const QPoint P : {QPoint(100, 400), QPoint(150, 300), QPoint(350, 350), QPoint(400, 150)}) X.Click(Area + P);
  X.Click(X.ClientOrigin(Panel) + ExitButton);
  EXPECT_EQ(X.WaitForExit(std::chrono::seconds(60)), 0) << X.ProgramErrors();
  EXPECT_EQ(X.ProgramErrors().find("LeakSanitizer"), std::string::npos) << X.ProgramErrors();
}
