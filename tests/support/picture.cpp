#include "picture.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "png.h"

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

// Dimmed so that the picture's drawing stays recognisable under the marked pixels.
std::uint8_t Dim(std::uint8_t Channel) { return static_cast<std::uint8_t>(255 - (255 - Channel) / 4); }

// Where it could not be written, an empty name.
std::string WriteDiff(const TPicture& Actual, const TPicture& Expected) {
  const std::string Path = DiffPath();
  TPicture Diff(Expected.Width, Expected.Height);
  for (int Y = 0; Y < Expected.Height; ++Y)
    for (int X = 0; X < Expected.Width; ++X) {
      const TRgb A = Actual.At(X, Y), E = Expected.At(X, Y);
      Diff.At(X, Y) = A == E ? TRgb{Dim(E.R), Dim(E.G), Dim(E.B)} : TRgb{255, 0, 255};
    }
  try {
    WritePng(Path, Diff);
  } catch (const std::runtime_error&) {
    return std::string();
  }
  std::error_code Ignored;
  const std::filesystem::path Full = std::filesystem::absolute(Path, Ignored);
  return Full.empty() ? Path : Full.string();
}

}  // namespace

::testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected) {
  if (Actual.Width != Expected.Width || Actual.Height != Expected.Height)
    return ::testing::AssertionFailure() << "the picture is " << Actual.Width << " x " << Actual.Height
                                         << ", expected " << Expected.Width << " x " << Expected.Height;
  int FirstX = -1, FirstY = -1;
  long Differing = 0;
  for (int Y = 0; Y < Expected.Height; ++Y)
    for (int X = 0; X < Expected.Width; ++X)
      if (Actual.At(X, Y) != Expected.At(X, Y) && Differing++ == 0) {
        FirstX = X;
        FirstY = Y;
      }
  if (Differing == 0) return ::testing::AssertionSuccess();
  const std::string Diff = WriteDiff(Actual, Expected);
  return ::testing::AssertionFailure() << Differing << " of " << Expected.Width * Expected.Height
                                       << " pixels differ, the first (" << FirstX << ", " << FirstY << ") is "
                                       << Actual.At(FirstX, FirstY) << ", expected " << Expected.At(FirstX, FirstY)
                                       << "; the differing pixels are marked in "
                                       << (Diff.empty() ? "no diff picture (it could not be written)" : Diff);
}
