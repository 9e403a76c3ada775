// What the drawing area puts on the screen is its bitmap, whichever rows were written and
// however they were fetched, with the processor's conversion and with the plain one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/screen_rows.h"
#include "program_fixture.h"
#include "random_rows.h"

namespace {

std::uint32_t Expected(const std::uint8_t* P) {
  return 0xFF000000u | std::uint32_t{P[2]} << 16 | std::uint32_t{P[1]} << 8 | P[0];
}

// Forces the plain conversion for one test, or leaves the processor's choice.
class ConversionTest : public ProgramTest, public ::testing::WithParamInterface<TRowConversion> {
protected:
  void SetUp() override {
    ForcePlainRowConversion(GetParam() == TRowConversion::Plain);
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    ForcePlainRowConversion(false);
  }
};

std::string NameOf(const ::testing::TestParamInfo<TRowConversion>& Info) {
  return Info.param == TRowConversion::Plain ? "Plain" : "Processor";
}

// Where the processor has SSSE3 the shuffles are what runs, unless the plain one is forced.
TEST(RowConversion, TheShufflesRunWhereTheProcessorHasThemUnlessThePlainOneIsForced) {
#if defined(__x86_64__) || defined(__i386__)
  const TRowConversion Processor =
      __builtin_cpu_supports("ssse3") ? TRowConversion::Shuffles : TRowConversion::Plain;
#else
  const TRowConversion Processor = TRowConversion::Plain;
#endif
  EXPECT_EQ(RowConversion(), Processor);
  ForcePlainRowConversion(true);
  EXPECT_EQ(RowConversion(), TRowConversion::Plain);
  ForcePlainRowConversion(false);
  EXPECT_EQ(RowConversion(), Processor);
}

// Every width up to three blocks of sixteen and the surface's own, so that each way a row
// splits into blocks and a remainder is met; the word after the row is left alone.
TEST_P(ConversionTest, RowsOfEveryWidthConvertToOpaqueWords) {
  std::mt19937 Random(15);
  std::vector<int> Widths;
  for (int W = 0; W <= 49; ++W) Widths.push_back(W);
  Widths.push_back(500);
  for (int Width : Widths) {
    std::vector<std::uint8_t> Source(3 * Width + 16);
    for (std::uint8_t& Byte : Source) Byte = static_cast<std::uint8_t>(Random());
    std::vector<std::uint32_t> Target(Width + 1, 0x12345678u);
    ConvertRow(Source.data(), Target.data(), Width);
    for (int X = 0; X < Width; ++X)
      ASSERT_EQ(Target[X], Expected(&Source[3 * X])) << "pixel " << X << " of a row of " << Width;
    EXPECT_EQ(Target[Width], 0x12345678u) << "the word after a row of " << Width;
  }
}

// Rows written at random through ScanLine and through runs of ScanLines, a few or many
// between two repaints, sometimes none; the whole screen is compared after every repaint.
TEST_P(ConversionTest, TheScreenShowsTheSurfaceAfterEveryRepaintOfRandomRows) {
  std::mt19937 Random(20260415);
  for (int Round = 0; Round < 40; ++Round) {
    const int Writes = WriteRandomRows(Draw2D->Image1->Bitmap(), Random, Round);
    Draw2D->Image1->Repaint();
    ASSERT_TRUE(ScreenShowsSurface()) << "after round " << Round << " of " << Writes << " writes";
  }
}

// Rows written while the area is hidden reach the screen with the first repaint after it
// is shown again, however many repaints found it hidden.
TEST_P(ConversionTest, RowsWrittenWhileHiddenAreShownOnceTheAreaIsShownAgain) {
  QWidget* Area = Draw2D->Image1->Widget();
  Area->hide();
  Draw2D->FillImage(10, 20, 30);
  Draw2D->PixelLine({0, 499}, {499, 0}, 200, 0, 0);
  Draw2D->Image1->Repaint();
  Area->show();
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ScreenShowsSurface());
}

INSTANTIATE_TEST_SUITE_P(Conversions, ConversionTest,
                         ::testing::Values(TRowConversion::Shuffles, TRowConversion::Plain), NameOf);

}  // namespace
