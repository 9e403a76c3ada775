// The repaint on a real X server: the probe writes random rows, repaints and compares the
// server's pixels after every repaint, with the processor's conversion and the plain one.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/screen_rows.h"
#include "x_session.h"

namespace {

class ScreenCopyUnderX : public ::testing::TestWithParam<bool> {};

TEST_P(ScreenCopyUnderX, TheServerShowsTheSurfaceAfterEveryRepaintOfRandomRows) {
  TXSession X;
  if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
  const bool Plain = GetParam();
  X.StartProgram(FERGUSON_SCREEN_COPY_PROBE, {Plain ? "FERGUSON_PROBE_PLAIN=1" : "FERGUSON_PROBE_PLAIN=0"});
  const std::optional<int> Code = X.WaitForExit(std::chrono::seconds(120));
  ASSERT_TRUE(Code.has_value()) << "the probe did not end; it wrote:\n" << X.ProgramErrors();
  EXPECT_EQ(*Code, 0) << X.ProgramErrors();
  // The probe used the conversion asked for: the plain one, or what this processor chooses.
  const bool Shuffles = !Plain && RowConversion() == TRowConversion::Shuffles;
  EXPECT_NE(X.ProgramErrors().find(Shuffles ? "conversion: shuffles" : "conversion: plain"), std::string::npos)
      << X.ProgramErrors();
}

INSTANTIATE_TEST_SUITE_P(Conversions, ScreenCopyUnderX, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Plain" : "Processor"; });

}  // namespace
