// The real binary on screens scaled from 100 % to 300 %, by the toolkit's scale factor or
// by the desktop's Xft.dpi, in a real X server and driven by real input: the windows'
// sizes, a shared session's picture as even blocks of k x k screen pixels, and presses on
// every screen pixel of sampled blocks, each compared with this process's own copy of the
// program. One program start a scale; and one with the drawing window moved between
// monitors of two scales.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "panel_places.h"
#include "picture_blocks.h"
#include "program_fixture.h"
#include "png.h"
#include "reviewed.h"
#include "session.h"
#include "x_session.h"

// Last: Xlib's macros would clash with the toolkit's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

// Named in the tests' list by its name alone.
void PrintTo(const TScale& Scale, std::ostream* Out) { *Out << Scale.Name; }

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

// The screen's pixels, read straight from the X server's image: a picture of 1500 x 1500
// screen pixels is read after every press.
class TScreenReader {
public:
  explicit TScreenReader(const std::string& DisplayName) : Display_(XOpenDisplay(DisplayName.c_str())) {}
  ~TScreenReader() {
    if (Display_ != nullptr) XCloseDisplay(Display_);
  }
  TScreenReader(const TScreenReader&) = delete;
  TScreenReader& operator=(const TScreenReader&) = delete;

  QImage Grab(QPoint At, QSize Size) {
    XImage* Shot =
        XGetImage(Display_, DefaultRootWindow(Display_), At.x(), At.y(), Size.width(), Size.height(), AllPlanes, ZPixmap);
    if (Shot == nullptr) return {};
    QImage Result(Size, QImage::Format_RGB32);
    for (int Y = 0; Y < Size.height(); ++Y) {
      auto* Row = reinterpret_cast<QRgb*>(Result.scanLine(Y));
      if (Shot->bits_per_pixel == 32 && Shot->red_mask == 0xFF0000 && Shot->blue_mask == 0xFF) {
        const auto* Line = reinterpret_cast<const std::uint32_t*>(Shot->data + Y * Shot->bytes_per_line);
        for (int X = 0; X < Size.width(); ++X) Row[X] = 0xFF000000u | Line[X];
      } else {
        for (int X = 0; X < Size.width(); ++X) {
          const unsigned long P = XGetPixel(Shot, X, Y);
          Row[X] = qRgb((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
        }
      }
    }
    XDestroyImage(Shot);
    return Result;
  }

private:
  Display* Display_;
};

// Shown as blocks of K x K screen pixels, each of one colour: the picture they show, or a
// failure naming the first screen pixel off its block's colour and how many are.
::testing::AssertionResult InBlocks(const QImage& Shown, int K, TPicture& Picture) {
  const std::string Uneven = UnevenBlocks(PictureOfImage(Shown), K, Picture);
  if (Uneven.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Uneven;
}

// Part of a picture.
TPicture PartOf(const TPicture& Whole, const QRect& Part) {
  TPicture Result(Part.width(), Part.height());
  for (int Y = 0; Y < Part.height(); ++Y)
    for (int X = 0; X < Part.width(); ++X) Result.At(X, Y) = Whole.At(Part.x() + X, Part.y() + Y);
  return Result;
}

class ScaledProgram : public ProgramTest, public ::testing::WithParamInterface<TScale> {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    ProgramTest::SetUp();
    const TScale& S = GetParam();
    if (S.XftDpi != 0) {
      // As a desktop sets it at log-in, before any program starts. The toolkit reads it
      // once, at its start: set later, it changes nothing until the program is started
      // again. And it must be set while another client holds the display, as this
      // session's connection does: an X server left without clients resets, and drops
      // its resources with it.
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

  // A click as one run of xdotool: the pointer moved and the button pressed.
  void Click(QPoint At, int Button = 1) {
    X.Run({"xdotool", "mousemove", std::to_string(At.x()), std::to_string(At.y()), "click", std::to_string(Button)});
  }

  // A place on the control panel, given in its layout's pixels.
  QPoint OnPanel(QPoint At) const {
    return PanelOrigin + QPoint(static_cast<int>(At.x() * GetParam().Factor), static_cast<int>(At.y() * GetParam().Factor));
  }
  // A screen pixel of picture pixel P's block, Within it.
  QPoint OnPicture(QPoint P, QPoint Within) const { return Area + P * GetParam().K + Within; }

  // The program draws asynchronously to us: wait until the screen shows Expected in even
  // blocks, in Part of the picture (all of it by default), and only then say how the last
  // look differs.
  ::testing::AssertionResult ShowsInBlocks(const TPicture& Expected, QRect Part = QRect(0, 0, 500, 500)) {
    const int K = GetParam().K;
    Part &= QRect(0, 0, 500, 500);
    const TPicture Wanted = PartOf(Expected, Part);
    ::testing::AssertionResult Last = ::testing::AssertionFailure();
    for (auto End = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < End;) {
      TPicture Shown;
      const QImage Grabbed = Screen.Grab(Area + Part.topLeft() * K, Part.size() * K);
      Last = Grabbed.size() == Part.size() * K ? InBlocks(Grabbed, K, Shown)
                                               : ::testing::AssertionFailure() << "the screen could not be read";
      if (Last && Shown == Wanted) return Last;
      if (Last) Last = SamePicture(Shown, Wanted);
      std::this_thread::sleep_for(50ms);
    }
    return Last << " in the picture's part from (" << Part.x() << ", " << Part.y() << "), " << Part.width() << " x "
                << Part.height();
  }

  TXSession X{{.WindowManager = {}, .Wayland = false, .Screen = {3200, 2400}}};
  TScreenReader Screen{X.DisplayName()};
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
        Click(At, Step.Button == TSessionStep::TButton::Left ? 1 : Step.Button == TSessionStep::TButton::Middle ? 2 : 3);
        break;
      case TSessionStep::TKind::DoubleClick: X.DoubleClick(At); break;
      case TSessionStep::TKind::Clear: Click(OnPanel(ClearButton)); break;
      case TSessionStep::TKind::Color:
      case TSessionStep::TKind::Keys:
      case TSessionStep::TKind::Exit: FAIL() << "the session takes steps this test does not replay";
    }
  }
  EXPECT_TRUE(ShowsInBlocks(ReadPng(ReviewedPicturePath(Session))));

  // Each screen pixel of each sampled block, here and in our copy on its picture pixel:
  // the cross around it after each press, the whole picture after each round.
  Click(OnPanel(ClearButton));
  for (int DY = 0; DY < S.K; ++DY)
    for (int DX = 0; DX < S.K; ++DX) {
      for (const QPoint Block : SampledBlocks) {
        Click(OnPicture(Block, QPoint(DX, DY)));
        InputPressOnDrawingArea(Block.x(), Block.y());
        EXPECT_TRUE(ShowsInBlocks(SurfacePicture(), QRect(Block - QPoint(8, 8), QSize(17, 17))))
            << "after a press on screen pixel (" << DX << ", " << DY << ") of the block of picture pixel ("
            << Block.x() << ", " << Block.y() << ")";
      }
      EXPECT_TRUE(ShowsInBlocks(SurfacePicture())) << "after the presses on screen pixel (" << DX << ", " << DY
                                                   << ") of each block";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledProgram, ::testing::ValuesIn(Scales),
                         [](const auto& Info) { return Info.param.Name; });

// Two monitors side by side on one X screen, at 100 % and 175 % by QT_SCREEN_SCALE_FACTORS,
// and the drawing window moved from one to the other and back while the program runs: the
// window follows the picture at each screen's k, the picture drawn before stays, and
// presses still land on the block under them.
class MovedProgram : public ProgramTest {
protected:
  struct TMonitor {
    QPoint At;
    int K, Origin;
    QSize Drawing;
  };
  static constexpr TMonitor Plain{{0, 0}, 1, 1, {502, 502}};
  static constexpr TMonitor Scaled{{1600, 0}, 2, 2, {1005, 1005}};

  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    ProgramTest::SetUp();
    X.Run({"xrandr", "--setmonitor", "Plain", "1600/423x1600/423+0+0", "screen"});
    X.Run({"xrandr", "--setmonitor", "Scaled", "1600/423x1600/423+1600+0", "none"});
    X.StartProgram(FERGUSON_BINARY, {"QT_SCREEN_SCALE_FACTORS=Plain=1;Scaled=1.75"});
    Drawing = X.WaitForWindow("Ferguson Curve");
    ASSERT_NE(Drawing, 0u) << "the drawing window did not appear";
  }

  // Moves the drawing window onto Monitor, as a window manager does, and waits until its
  // client area has the size of the picture there.
  ::testing::AssertionResult MoveTo(const TMonitor& Monitor) {
    X.Run({"xdotool", "windowmove", std::to_string(Drawing), std::to_string(Monitor.At.x() + 100),
           std::to_string(Monitor.At.y() + 60)});
    for (auto End = std::chrono::steady_clock::now() + ProgramWait; std::chrono::steady_clock::now() < End;) {
      if (X.ClientSize(Drawing) == Monitor.Drawing) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    const QSize Size = X.ClientSize(Drawing);
    return ::testing::AssertionFailure() << "the drawing window's client area is " << Size.width() << " x "
                                         << Size.height() << ", not " << Monitor.Drawing.width() << " x "
                                         << Monitor.Drawing.height();
  }

  QPoint Area(const TMonitor& Monitor) { return X.ClientOrigin(Drawing) + QPoint(Monitor.Origin, Monitor.Origin); }

  // The screen shows our copy's surface in even blocks of Monitor's k, once the program
  // has drawn it.
  ::testing::AssertionResult ShowsSurface(const TMonitor& Monitor) {
    ::testing::AssertionResult Last = ::testing::AssertionFailure();
    for (auto End = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < End;) {
      TPicture Shown;
      const QSize Size = QSize(500, 500) * Monitor.K;
      const QImage Grabbed = Screen.Grab(Area(Monitor), Size);
      Last = Grabbed.size() == Size ? InBlocks(Grabbed, Monitor.K, Shown)
                                    : ::testing::AssertionFailure() << "the screen could not be read";
      if (Last && Shown == SurfacePicture()) return Last;
      if (Last) Last = SamePicture(Shown, SurfacePicture());
      std::this_thread::sleep_for(50ms);
    }
    return Last;
  }

  // A press on every screen pixel of the corner blocks, each also made on our copy.
  void PressCorners(const TMonitor& Monitor) {
    for (int DY = 0; DY < Monitor.K; ++DY)
      for (int DX = 0; DX < Monitor.K; ++DX)
        for (const QPoint Block : {QPoint(0, 0), QPoint(499, 0), QPoint(499, 499), QPoint(0, 499)}) {
          X.Click(Area(Monitor) + Block * Monitor.K + QPoint(DX, DY));
          InputPressOnDrawingArea(Block.x(), Block.y());
        }
  }

  TXSession X{{.WindowManager = {}, .Wayland = false, .Screen = {3200, 1600}}};
  TScreenReader Screen{X.DisplayName()};
  unsigned long Drawing = 0;
};

TEST_F(MovedProgram, TheDrawingWindowFollowsThePictureToAScreenOfAnotherScaleAndBack) {
  EXPECT_EQ(X.ClientSize(Drawing), Plain.Drawing);
  X.Click(Area(Plain) + QPoint(250, 137));
  InputPressOnDrawingArea(250, 137);
  for (const TMonitor& Monitor : {Scaled, Plain}) {
    ASSERT_TRUE(MoveTo(Monitor));
    EXPECT_TRUE(ShowsSurface(Monitor)) << "with the picture drawn before the move";
    PressCorners(Monitor);
    EXPECT_TRUE(ShowsSurface(Monitor)) << "after presses on the corner blocks";
  }
}

}  // namespace
