// The real binary on screens scaled from 100 % to 300 %, by the toolkit's scale factor or
// by the desktop's Xft.dpi, in a real X server and driven by real input: the windows'
// sizes, a shared session's picture as even blocks of k x k screen pixels, and presses on
// every screen pixel of sampled blocks, each compared with this process's own copy of the
// program. One program start a scale.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panel_places.h"
#include "program_fixture.h"
#include "session.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

struct TScale {
  std::string Name;
  // QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS for the program, or nothing.
  std::vector<std::string> Environment;
  // The desktop's Xft.dpi, set in the X server's resources before the program starts; 0
  // for none.
  int XftDpi;
  double Factor;
  // Screen pixels per picture pixel.
  int K;
  // Where the blocks start in the drawing window's client area: its first whole screen
  // pixel inside the bevel.
  int Origin;
  QSize Panel;
  QSize Drawing;
};

const TScale Scales[] = {
    {"At100", {}, 0, 1, 1, 1, {218, 131}, {502, 502}},
    {"At125", {"QT_SCALE_FACTOR=1.25"}, 0, 1.25, 1, 2, {273, 164}, {504, 504}},
    {"At150", {"QT_SCALE_FACTOR=1.5"}, 0, 1.5, 1, 2, {327, 197}, {504, 504}},
    {"At175", {"QT_SCALE_FACTOR=1.75"}, 0, 1.75, 2, 2, {382, 229}, {1005, 1005}},
    {"At200", {"QT_SCALE_FACTOR=2"}, 0, 2, 2, 2, {436, 262}, {1004, 1004}},
    {"At300", {"QT_SCALE_FACTOR=3"}, 0, 3, 3, 3, {654, 393}, {1506, 1506}},
    {"ScreenAt150", {"QT_SCREEN_SCALE_FACTORS=1.5"}, 0, 1.5, 1, 2, {327, 197}, {504, 504}},
    {"XftDpi120", {}, 120, 1.25, 1, 2, {273, 164}, {504, 504}},
    {"XftDpi168", {}, 168, 1.75, 2, 2, {382, 229}, {1005, 1005}},
};

// The picture pixels whose blocks are pressed on every screen pixel: the four corners and
// two inside, far enough apart that no two presses in a row make a double click.
const QPoint SampledBlocks[] = {{0, 0}, {499, 0}, {499, 499}, {0, 499}, {250, 137}, {427, 375}};

// Shown as 500 x 500 blocks of K x K screen pixels, each of one colour: the picture they
// show, or a failure naming the first uneven block.
::testing::AssertionResult InBlocks(const QImage& Shown, int K, TPicture& Picture) {
  Picture = TPicture(500, 500, White);
  for (int Y = 0; Y < Shown.height(); ++Y)
    for (int X = 0; X < Shown.width(); ++X)
      if (Shown.pixel(X, Y) != Shown.pixel(X - X % K, Y - Y % K))
        return ::testing::AssertionFailure() << "screen pixel (" << X << ", " << Y << ") of the picture differs from "
                                             << "its block's first, of picture pixel (" << X / K << ", " << Y / K
                                             << ")";
  Picture = PictureOfImage(Shown.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  return ::testing::AssertionSuccess();
}

class ScaledProgram : public ProgramTest, public ::testing::WithParamInterface<TScale> {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    ProgramTest::SetUp();
    const TScale& S = GetParam();
    if (S.XftDpi != 0) {
      // As a desktop sets it at log-in, before any program starts.
      const QString Resources = QDir(QDir::tempPath()).filePath(QString::fromStdString("xft-" + X.DisplayName().substr(1)));
      QFile File(Resources);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(QByteArray("Xft.dpi: ") + QByteArray::number(S.XftDpi) + "\n");
      File.close();
      X.Run({"xrdb", "-nocpp", "-merge", Resources.toStdString()});
      QFile::remove(Resources);
    }
    X.StartProgram(FERGUSON_BINARY, S.Environment);
    Panel = X.WaitForWindow("Control Panel");
    Drawing = X.WaitForWindow("Ferguson Curve");
    ASSERT_TRUE(Panel != 0 && Drawing != 0) << "the program's windows did not appear";
    PanelOrigin = X.ClientOrigin(Panel);
    Area = X.ClientOrigin(Drawing) + QPoint(S.Origin, S.Origin);
  }

  // A place on the control panel, given in its layout's pixels.
  QPoint OnPanel(QPoint At) const {
    return PanelOrigin + QPoint(static_cast<int>(At.x() * GetParam().Factor), static_cast<int>(At.y() * GetParam().Factor));
  }
  // A screen pixel of picture pixel P's block, Within it.
  QPoint OnPicture(QPoint P, QPoint Within) const { return Area + P * GetParam().K + Within; }

  // The program draws asynchronously to us: wait until the screen shows Expected in even
  // blocks, and only then say how the last look differs.
  ::testing::AssertionResult ShowsInBlocks(const TPicture& Expected) {
    const int K = GetParam().K;
    ::testing::AssertionResult Last = ::testing::AssertionFailure();
    for (auto End = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < End;) {
      TPicture Shown;
      Last = InBlocks(X.Grab(Area, QSize(500, 500) * K), K, Shown);
      if (Last && Shown == Expected) return Last;
      if (Last) Last = SamePicture(Shown, Expected);
      std::this_thread::sleep_for(50ms);
    }
    return Last;
  }

  TXSession X{{.WindowManager = {}, .Wayland = false, .Screen = {3200, 2400}}};
  unsigned long Panel = 0, Drawing = 0;
  QPoint PanelOrigin, Area;
};

TEST_P(ScaledProgram, ShowsEvenBlocksAndTakesEveryScreenPixelOfABlockAsItsPicturePixel) {
  const TScale& S = GetParam();
  EXPECT_EQ(X.ClientSize(Panel), S.Panel);
  EXPECT_EQ(X.ClientSize(Drawing), S.Drawing);

  // A shared session, each press on the last screen pixel of its block (the first is
  // pressed below), to its reviewed picture.
  const std::string Session = "every-press";
  const QPoint Last(S.K - 1, S.K - 1);
  for (const TSessionStep& Step : ReadSession(SessionPath(Session))) {
    const QPoint At = OnPicture(QPoint(Step.X, Step.Y), Last);
    switch (Step.Kind) {
      case TSessionStep::TKind::Press:
        X.Click(At, Step.Button == TSessionStep::TButton::Left ? 1 : Step.Button == TSessionStep::TButton::Middle ? 2 : 3);
        break;
      case TSessionStep::TKind::DoubleClick: X.DoubleClick(At); break;
      case TSessionStep::TKind::Clear: X.Click(OnPanel(ClearButton)); break;
      case TSessionStep::TKind::Color:
      case TSessionStep::TKind::Exit: FAIL() << "the session takes steps this test does not replay";
    }
  }
  EXPECT_TRUE(ShowsInBlocks(PictureOfRgbBytes(ReadSurface(ExpectedSurfacePath(Session)), 500, 500)));

  // Each screen pixel of each sampled block, here and in our copy on its picture pixel.
  X.Click(OnPanel(ClearButton));
  for (int DY = 0; DY < S.K; ++DY)
    for (int DX = 0; DX < S.K; ++DX)
      for (const QPoint Block : SampledBlocks) {
        X.Click(OnPicture(Block, QPoint(DX, DY)));
        InputPressOnDrawingArea(Block.x(), Block.y());
        EXPECT_TRUE(ShowsInBlocks(SurfacePicture())) << "after a press on screen pixel (" << DX << ", " << DY
                                                     << ") of the block of picture pixel (" << Block.x() << ", "
                                                     << Block.y() << ")";
      }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledProgram, ::testing::ValuesIn(Scales),
                         [](const auto& Info) { return Info.param.Name; });

}  // namespace
