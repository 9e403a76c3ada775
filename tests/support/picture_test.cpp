// The tests' own picture files and their comparison: every reviewed picture and every diff
// goes through them, in each build.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "picture.h"
#include "png.h"

namespace {

std::string Bytes(const std::string& Hex) {
  std::string Out;
  for (std::size_t I = 0; I + 1 < Hex.size(); I += 2) Out.push_back(static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16)));
  return Out;
}

// 12 x 9, pixel (x, y) = (20x, 28y, 7xy) mod 256, as zlib writes it at its best: one block
// of dynamic codes; row y filtered by filter y mod 5, so every filter is in it.
const std::string OtherToolsPng = Bytes(
    "89504e470d0a1a0a0000000d494844520000000c00000009080200000089da5a03000000af4944415478da8d8e2d0a02011406c71f"
    "5878e10be282c20bc20665836010165c300836c11398b6780393607f8730da2c1ec26cf61a7657ab22c2c46118802e8ca0843554b0"
    "8380235ce00a7768e0b594fca6594b78820b4f71c7333cc7277881cff125be6a516092a9634a4d7d939b06a6cc3434e5a6b169d27e"
    "95484090f2ce7e23e846368a6519db754415e75ddc221ec7e85d62768dcd3d0e0d4ef578fe9b3fc7f77c9e9aa6a6c2549ae6a6c513"
    "b6e42831113618380000000049454e44ae426082");

TEST(PngFile, ReadsEveryFilterAndDynamicCodesAsOtherToolsWriteThem) {
  const TPicture Read = DecodePng(OtherToolsPng);
  ASSERT_EQ(Read.Width, 12);
  ASSERT_EQ(Read.Height, 9);
  for (int Y = 0; Y < 9; ++Y)
    for (int X = 0; X < 12; ++X)
      ASSERT_EQ(Read.At(X, Y), (TRgb{std::uint8_t(20 * X), std::uint8_t(28 * Y), std::uint8_t(7 * X * Y)}))
          << "pixel " << X << ", " << Y;
}

// Runs shorter and longer than a copy can hold, runs across rows, and noise.
TEST(PngFile, ReadsBackWhatItWrites) {
  TPicture Noise(37, 23);
  unsigned State = 12345;
  for (TRgb& P : Noise.Pixels) {
    State = State * 1103515245u + 12345u;
    P = {std::uint8_t(State >> 24), std::uint8_t(State >> 16), std::uint8_t(State >> 8 & 0x3)};
  }
  TPicture Drawing(500, 500);
  for (int X = 0; X < 500; ++X) Drawing.At(X, (X * X / 700) % 500) = {0, 0, 200};
  for (int X = 100; X < 400; ++X) Drawing.At(X, 250) = {30, 140, 90};
  const struct {
    const char* What;
    TPicture Picture;
  } Cases[] = {{"one black pixel", TPicture(1, 1, {0, 0, 0})},
               {"a white row of 1,000", TPicture(1000, 1)},
               {"a column", TPicture(1, 300, {1, 2, 3})},
               {"noise", Noise},
               {"a drawing", Drawing}};
  for (const auto& Case : Cases) EXPECT_EQ(DecodePng(EncodePng(Case.Picture)), Case.Picture) << Case.What;
}

TEST(PngFile, RefusesWhatItCannotReadAndSaysWhy) {
  std::string Damaged = OtherToolsPng;
  Damaged[60] = static_cast<char>(Damaged[60] ^ 0x10);
  // A 2 x 2 picture's signature and header alone, each of a kind this reader does not take.
  const std::string Header = "89504e470d0a1a0a0000000d49484452000000020000000208";
  const struct {
    const char* What;
    std::string Bytes;
    const char* Why;
  } Cases[] = {{"no file", "", "does not start as a PNG"},
               {"a PPM", "P6\n1 1\n255\n\xff\xff\xff", "does not start as a PNG"},
               {"cut short", OtherToolsPng.substr(0, 100), "ends inside a chunk"},
               {"a changed byte", Damaged, "IDAT chunk is damaged"},
               {"grey", Bytes(Header + "0000000057dd52f8"), "not 8-bit RGB or RGBA"},
               {"16 bits", Bytes("89504e470d0a1a0a0000000d4948445200000002000000021002000000ad444630"), "not 8-bit RGB or RGBA"},
               {"interlaced", Bytes(Header + "020000018ad3aae5"), "interlaced"}};
  for (const auto& Case : Cases) {
    try {
      DecodePng(Case.Bytes);
      ADD_FAILURE() << Case.What << " was read";
    } catch (const std::runtime_error& Error) {
      EXPECT_NE(std::string(Error.what()).find(Case.Why), std::string::npos) << Case.What << ": " << Error.what();
    }
  }
}

// The running test's diff picture: its first, or its Nth.
std::string DiffOfThisTest(int N = 1) {
  const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(Test->test_suite_name()) + "." + Test->name() + (N == 1 ? ".diff.png" : ".diff-" + std::to_string(N) + ".png");
}

TEST(SamePicture, EqualPicturesPassAndLeaveNoDiff) {
  TPicture A(4, 3, {9, 8, 7});
  A.At(3, 2) = {0, 0, 200};
  const TPicture B = A;
  EXPECT_TRUE(SamePicture(A, B));
  EXPECT_FALSE(std::filesystem::exists(DiffOfThisTest()));
}

// The message names the first differing pixel in rows from the top, both its colours and
// how many differ; the diff is the expected picture dimmed with the differing pixels marked,
// and a test's later diffs do not overwrite its first.
TEST(SamePicture, ReportsTheFirstDifferenceAndTheCountAndWritesTheDiff) {
  const struct {
    std::vector<std::pair<int, int>> Changed;
    const char* Message;
  } Cases[] = {{{{2, 1}}, "1 of 12 pixels differ, the first (2, 1) is (255, 0, 0), expected (0, 0, 200)"},
               {{{0, 2}, {3, 0}, {1, 2}}, "3 of 12 pixels differ, the first (3, 0) is (255, 0, 0), expected (250, 250, 250)"}};
  int Written = 0;
  for (const auto& Case : Cases) {
    TPicture Expected(4, 3, {250, 250, 250});
    Expected.At(2, 1) = {0, 0, 200};
    TPicture Actual = Expected;
    for (const auto& [X, Y] : Case.Changed) Actual.At(X, Y) = {255, 0, 0};
    const std::string Diff = DiffOfThisTest(++Written);
    std::filesystem::remove(Diff);
    const ::testing::AssertionResult Result = SamePicture(Actual, Expected);
    ASSERT_FALSE(Result);
    EXPECT_NE(std::string(Result.message()).find(Case.Message), std::string::npos) << Result.message();
    EXPECT_NE(std::string(Result.message()).find(Diff), std::string::npos) << Result.message();
    const TPicture Shown = ReadPng(Diff);
    ASSERT_EQ(Shown.Width, 4);
    ASSERT_EQ(Shown.Height, 3);
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 4; ++X) {
        const bool Marked = Actual.At(X, Y) != Expected.At(X, Y);
        EXPECT_EQ(Shown.At(X, Y) == (TRgb{255, 0, 255}), Marked) << "diff pixel " << X << ", " << Y;
      }
    // The expected drawing stays visible where it was not changed.
    EXPECT_NE(Shown.At(2, 1), Shown.At(1, 1));
    std::filesystem::remove(Diff);
  }
}

TEST(SamePicture, ReportsPicturesOfAnotherSize) {
  for (const auto& [Width, Height] : {std::pair{3, 4}, std::pair{4, 2}, std::pair{0, 0}}) {
    const ::testing::AssertionResult Result = SamePicture(TPicture(Width, Height), TPicture(4, 3));
    ASSERT_FALSE(Result);
    EXPECT_EQ(std::string(Result.message()),
              "the picture is " + std::to_string(Width) + " x " + std::to_string(Height) + ", expected 4 x 3");
  }
}

}  // namespace
