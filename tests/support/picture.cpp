#include "picture.h"

#include <map>
#include <string>

#include "picture_difference.h"

namespace {

// The file of the running test's next diff picture: Suite.Test.diff.png, then
// Suite.Test.diff-2.png and on for its later differences; '/' of a parameterised name
// becomes '_'.
std::string DiffPath() {
  std::string Name = "picture";
  if (const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info())
    Name = std::string(Test->test_suite_name()) + "." + Test->name();
  for (char& C : Name)
    if (C == '/') C = '_';
  static std::map<std::string, int> Written;
  const int Count = ++Written[Name];
  return Name + (Count == 1 ? ".diff.png" : ".diff-" + std::to_string(Count) + ".png");
}

}  // namespace

::testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected) {
  const std::string Difference = PictureDifference(Actual, Expected, DiffPath);
  if (Difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Difference;
}
