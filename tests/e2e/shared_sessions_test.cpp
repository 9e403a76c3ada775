// The real program of each build, in a real X server, driven by real input: its start,
// the shared sessions with the screen equal to their reviewed pictures byte for byte, the
// colour chooser, and every way out. The Windows build runs under Wine.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <fstream>
#include <sstream>
#include <utility>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "panel_places.h"
#include "png.h"
#include "program_fixture.h"
#include "program_under_test.h"
#include "reviewed.h"
#include "session.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

class RealProgram : public ::testing::Test {
protected:
  void Start(const std::string& Build) {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    Program = MakeProgramUnderTest(Build);
    ASSERT_TRUE(Program->Start(X)) << "the windows of the " << Build << " build did not appear; the program "
                                   << (X.ProgramRunning() ? "still runs" : "has ended") << " and wrote:\n"
                                   << X.ProgramErrors();
    PanelOrigin = X.ClientOrigin(Program->Panel);
    AreaOrigin = X.ClientOrigin(Program->Drawing) + QPoint(1, 1);
  }

  // Whatever way out a test takes, the program must not report a crash on it.
  void TearDown() override {
    if (Program == nullptr) return;
    const std::string Errors = X.ProgramErrors();
    for (const char* Report : {"Sanitizer", "runtime error:", "Aborted", "terminate called", "Segmentation",
                               "Unhandled exception", "page fault"})
      EXPECT_EQ(Errors.find(Report), std::string::npos) << "the program reported:\n" << Errors;
    if (X.ProgramRunning()) {
      X.Click(PanelOrigin + ExitButton);
      X.WaitForExit();
    }
    Program->CleanUp();
  }

  // The program draws asynchronously to us: wait until the screen shows what it should, and
  // only then say how the last look differs.
  ::testing::AssertionResult ScreenShows(const TPicture& Expected, QPoint At) {
    TPicture Shown;
    for (auto End = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < End;) {
      Shown = PictureOfImage(X.Grab(At, QSize(Expected.Width, Expected.Height)));
      if (Shown == Expected) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return SamePicture(Shown, Expected);
  }
  ::testing::AssertionResult SwatchShows(TRgb C) { return ScreenShows(TPicture(81, 25, C), PanelOrigin + SwatchAt); }

  void OpenChooser() { X.Click(PanelOrigin + ColorButton); }

  // The window manager activates the drawing window, which gives its area the focus, and
  // the control panel after the keys, which takes the focus and the cursor from the picture.
  void SetPointByKeys(const std::vector<TSessionKey>& Keys) {
    X.RequestActivate(Program->Drawing);
    ASSERT_TRUE(X.WaitUntilActive(Program->Drawing));
    std::vector<std::string> Names;
    for (const TSessionKey& Key : Keys) Names.push_back(XdotoolName(Key));
    X.Keys(Names);
    X.RequestActivate(Program->Panel);
    ASSERT_TRUE(X.WaitUntilActive(Program->Panel));
  }

  // Every step but "exit", through real input; true when the session ends by "exit".
  bool Replay(const std::vector<TSessionStep>& Steps) {
    bool Exits = false;
    TSessionKeyboard Keyboard;
    for (const TSessionStep& Step : Steps) {
      const QPoint At = AreaOrigin + QPoint(Step.X, Step.Y);
      switch (Step.Kind) {
        case TSessionStep::TKind::Press:
          X.Click(At, Step.Button == TSessionStep::TButton::Left     ? 1
                      : Step.Button == TSessionStep::TButton::Middle ? 2
                                                                     : 3);
          break;
        case TSessionStep::TKind::DoubleClick: X.DoubleClick(At); break;
        case TSessionStep::TKind::Clear: X.Click(PanelOrigin + ClearButton); break;
        case TSessionStep::TKind::Color:
          OpenChooser();
          EXPECT_TRUE(Program->AnswerChooser(X, QColor(Step.R, Step.G, Step.B), Step.Confirm));
          break;
        case TSessionStep::TKind::Keys: SetPointByKeys(Keyboard.KeysOf(Step)); break;
        case TSessionStep::TKind::Exit: Exits = true; break;
      }
    }
    return Exits;
  }

  // Both builds under a window manager, as on a desktop; the Windows one needs it.
  TXSession X{{.WindowManager = true}};
  std::unique_ptr<TProgramUnderTest> Program;
  QPoint PanelOrigin, AreaOrigin;
};

class EachBuild : public RealProgram, public ::testing::WithParamInterface<std::string> {
protected:
  void SetUp() override { Start(GetParam()); }
};

// Both windows at their described places: the outer corners at (92, 70) and (321, 69)
// with frames of one kind, so the client areas lie (229, -1) apart, just inside them.
TEST_P(EachBuild, StartsWithBothWindowsInPlaceAWhiteAreaAndTheDefaultSwatch) {
  EXPECT_EQ(X.ClientSize(Program->Panel), QSize(218, 131));
  EXPECT_EQ(X.ClientSize(Program->Drawing), QSize(502, 502));
  const QPoint DrawingClient = X.ClientOrigin(Program->Drawing);
  EXPECT_EQ(DrawingClient - PanelOrigin, QPoint(321 - 92, 69 - 70));
  const QPoint Frame = PanelOrigin - QPoint(92, 70);
  EXPECT_TRUE(Frame.x() >= 0 && Frame.x() <= 16 && Frame.y() >= 0 && Frame.y() <= 48)
      << "the panel's client area is at (" << PanelOrigin.x() << ", " << PanelOrigin.y() << ")";
  EXPECT_TRUE(ScreenShows(TPicture(500, 500, White), AreaOrigin));
  EXPECT_TRUE(SwatchShows({0, 0, 200}));
}

// The chooser opens with the last confirmed colour, black before the first; a cancel
// changes nothing.
TEST_P(EachBuild, ChooserOpensWithTheLastConfirmedColourAndCancelKeepsIt) {
  OpenChooser();
  ASSERT_TRUE(Program->AnswerChooser(X, QColor(255, 0, 0), false));
  EXPECT_TRUE(SwatchShows({0, 0, 200}));
  OpenChooser();
  ASSERT_TRUE(Program->ConfirmChooserUnchanged(X));
  EXPECT_TRUE(SwatchShows({0, 0, 0}));
  OpenChooser();
  ASSERT_TRUE(Program->AnswerChooser(X, QColor(30, 140, 90), true));
  EXPECT_TRUE(SwatchShows({30, 140, 90}));
  OpenChooser();
  ASSERT_TRUE(Program->AnswerChooser(X, QColor(255, 255, 0), false));
  EXPECT_TRUE(SwatchShows({30, 140, 90}));
  OpenChooser();
  ASSERT_TRUE(Program->ConfirmChooserUnchanged(X));
  EXPECT_TRUE(SwatchShows({30, 140, 90}));
}

TEST_P(EachBuild, ExitWithTheDrawingWindowShown) {
  X.Click(PanelOrigin + ExitButton);
  EXPECT_EQ(X.WaitForExit(), 0);
}

TEST_P(EachBuild, ClosingTheControlPanelEndsTheProgram) {
  X.RequestClose(Program->Panel);
  EXPECT_EQ(X.WaitForExit(), 0);
}

TEST_P(EachBuild, ClosingTheDrawingWindowOnlyHidesItThenExitEndsTheProgram) {
  X.RequestClose(Program->Drawing);
  EXPECT_TRUE(X.WaitUntilUnmapped(Program->Drawing));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(X.ProgramRunning());
  X.Click(PanelOrigin + ClearButton);  // still answers, on the hidden surface
  X.Click(PanelOrigin + ExitButton);
  EXPECT_EQ(X.WaitForExit(), 0);
}

TEST_P(EachBuild, ClosingTheDrawingWindowThenTheControlPanel) {
  X.RequestClose(Program->Drawing);
  EXPECT_TRUE(X.WaitUntilUnmapped(Program->Drawing));
  EXPECT_TRUE(X.ProgramRunning());
  X.RequestClose(Program->Panel);
  EXPECT_EQ(X.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, EachBuild, ::testing::ValuesIn(BuildsUnderTest()),
                         [](const auto& Info) { return Info.param; });

// A test's name from its build and its session or picture, '-' made '_' as GoogleTest wants.
constexpr auto BuildAndName = [](const auto& Info) {
  std::string Name = std::get<0>(Info.param) + "_" + std::get<1>(Info.param);
  for (char& C : Name)
    if (C == '-') C = '_';
  return Name;
};

class SharedSession : public RealProgram,
                      public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
protected:
  void SetUp() override { Start(std::get<0>(GetParam())); }
};

TEST_P(SharedSession, ShowsItsReviewedPicture) {
  const std::string Name = std::get<1>(GetParam());
  const bool Exits = Replay(ReadSession(SessionPath(Name)));
  EXPECT_TRUE(ScreenShows(ReadPng(ReviewedPicturePath(Name)), AreaOrigin));
  if (Exits) {
    X.Click(PanelOrigin + ExitButton);
    EXPECT_EQ(X.WaitForExit(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, SharedSession,
                         ::testing::Combine(::testing::ValuesIn(BuildsUnderTest()), ::testing::ValuesIn(SharedSessions())),
                         BuildAndName);

// The pictures of the README's guide: each is what the program draws for the presses its
// item describes, a part of the drawing area, enlarged where a detail needs it.
// When recording (scripts/record-pictures), the Linux build makes them anew; look at every
// one before committing it.
struct TGuidePicture {
  std::string Name;
  QRect Part;
  int Scale = 1;
};

std::vector<TGuidePicture> GuidePictures() {
  std::vector<TGuidePicture> Pictures;
  std::ifstream List(PictureFolder() + "/guide.txt");
  for (std::string Line; std::getline(List, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    std::istringstream Words(Line);
    TGuidePicture Picture;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    Words >> Picture.Name >> Left >> Top >> Width >> Height >> Picture.Scale;
    Picture.Part = QRect(Left, Top, Width, Height);
    Pictures.push_back(Picture);
  }
  return Pictures;
}

QImage PictureOf(const QImage& Area, const TGuidePicture& Picture) {
  return Area.copy(Picture.Part)
      .scaled(Picture.Part.size() * Picture.Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

class GuidePicture : public RealProgram, public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
protected:
  void SetUp() override { Start(std::get<0>(GetParam())); }
};

TEST_P(GuidePicture, IsWhatTheProgramDrawsForItsPresses) {
  TGuidePicture Picture;
  for (const TGuidePicture& P : GuidePictures())
    if (P.Name == std::get<1>(GetParam())) Picture = P;
  Replay(ReadSession(SessionPath(Picture.Name)));
  const std::string Path = ReviewedPicturePath(Picture.Name);
  if (RecordingPictures()) {
    // The program is done once two looks a while apart see the same picture.
    QImage Shown = X.Grab(AreaOrigin, {500, 500});
    for (QImage Before; Before != Shown;) {
      std::this_thread::sleep_for(500ms);
      Before = std::exchange(Shown, X.Grab(AreaOrigin, {500, 500}));
    }
    WritePng(Path, PictureOfImage(PictureOf(Shown, Picture)));
  }
  const TPicture Reviewed = ReadPng(Path);
  TPicture Now;
  for (auto End = std::chrono::steady_clock::now() + 10s; Now != Reviewed && std::chrono::steady_clock::now() < End;) {
    if (!Now.Pixels.empty()) std::this_thread::sleep_for(100ms);
    Now = PictureOfImage(PictureOf(X.Grab(AreaOrigin, {500, 500}), Picture));
  }
  EXPECT_TRUE(SamePicture(Now, Reviewed)) << Path << " is no longer what the " << std::get<0>(GetParam())
                                          << " build draws";
}

std::vector<std::string> GuidePictureNames() {
  std::vector<std::string> Names;
  for (const TGuidePicture& P : GuidePictures()) Names.push_back(P.Name);
  return Names;
}

INSTANTIATE_TEST_SUITE_P(Guide, GuidePicture,
                         ::testing::Combine(::testing::ValuesIn(BuildsUnderTest()), ::testing::ValuesIn(GuidePictureNames())),
                         BuildAndName);

}  // namespace
