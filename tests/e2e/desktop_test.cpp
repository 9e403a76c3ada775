// The real binary on real desktops: under a window manager that frames, closes and
// minimises its windows, and on a Wayland desktop that offers X beside it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "panel_places.h"
#include "scratch_folder.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

const QSize PanelClient(218, 131);
const QSize DrawingClient(502, 502);

// Openbox's default theme ends the title bar with minimise, maximise and close, 16
// pixels apart; their centres as measured on its frames.
QPoint CloseButtonOf(const QRect& Frame) { return Frame.topRight() + QPoint(-10, 10); }
QPoint MinimiseButtonOf(const QRect& Frame) { return Frame.topRight() + QPoint(-42, 10); }

bool Eventually(const std::function<bool()>& Done, std::chrono::milliseconds Timeout = 5s) {
  for (const auto End = std::chrono::steady_clock::now() + Timeout; !Done();) {
    if (std::chrono::steady_clock::now() >= End) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool AllWhite(const QImage& Image) {
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) != qRgb(255, 255, 255)) return false;
  return true;
}

class UnderOpenbox : public ::testing::Test {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb with openbox could not be started";
    X.StartProgram(FERGUSON_BINARY);
    Panel = X.WaitForWindow("Control Panel");
    Drawing = X.WaitForWindow("Ferguson Curve");
    ASSERT_NE(Panel, 0u) << "no control panel";
    ASSERT_NE(Drawing, 0u) << "no drawing window";
  }
  void Exit() {
    X.Click(X.ClientOrigin(Panel) + ExitButton);
    EXPECT_EQ(X.WaitForExit(), 0);
  }

  TXSession X{{.WindowManager = true}};
  unsigned long Panel = 0, Drawing = 0;
};

TEST_F(UnderOpenbox, FramesOpenAtTheirPlacesAroundTheDescribedClientAreas) {
  EXPECT_EQ(X.FrameRect(Panel).topLeft(), QPoint(92, 70));
  EXPECT_EQ(X.FrameRect(Drawing).topLeft(), QPoint(321, 69));
  EXPECT_EQ(X.ClientSize(Panel), PanelClient);
  EXPECT_EQ(X.ClientSize(Drawing), DrawingClient);
  // Framed, so the client areas lie inside the frames, below their title bars.
  EXPECT_GT(X.ClientOrigin(Panel).y(), 70 + 10);
  EXPECT_GT(X.ClientOrigin(Drawing).y(), 69 + 10);
  EXPECT_LT(X.FrameRect(Panel).right(), X.FrameRect(Drawing).left());
  Exit();
}

// Every way the window manager closes a window: the control panel ends the program, the
// drawing window only goes away.
struct TCloseCase {
  const char* Name;
  bool ThePanel;
  bool ByKeyboard;  // Alt+F4 on the active window, otherwise the title bar's close button
};

void PrintTo(const TCloseCase& Case, std::ostream* Out) { *Out << Case.Name; }

class WindowManagerCloses : public UnderOpenbox, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(WindowManagerCloses, FollowingTheMainWindowRule) {
  const TCloseCase& Case = GetParam();
  const unsigned long Target = Case.ThePanel ? Panel : Drawing;
  const QRect Frame = X.FrameRect(Target);
  if (Case.ByKeyboard) {
    // Clicking a window activates it; the keys must not reach the window that was active before.
    X.Click(X.ClientOrigin(Target) + QPoint(3, 3));
    ASSERT_TRUE(X.WaitUntilActive(Target)) << "the window did not become active";
    X.Keys({"alt+F4"});
  } else {
    X.Click(CloseButtonOf(Frame));
  }
  if (Case.ThePanel) {
    EXPECT_EQ(X.WaitForExit(), 0);
    return;
  }
  EXPECT_TRUE(Eventually([&] { return !X.Mapped(Drawing); })) << "the drawing window is still shown";
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(X.ProgramRunning());
  Exit();
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowManagerCloses,
                         ::testing::Values(TCloseCase{"PanelByButton", true, false},
                                           TCloseCase{"PanelByAltF4", true, true},
                                           TCloseCase{"DrawingByButton", false, false},
                                           TCloseCase{"DrawingByAltF4", false, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(UnderOpenbox, MinimisingTheControlPanelMinimisesBothAndRestoringRestoresBoth) {
  X.Click(MinimiseButtonOf(X.FrameRect(Panel)));
  EXPECT_TRUE(Eventually([&] { return X.Iconic(Panel) && X.Iconic(Drawing); }))
      << "panel minimised: " << X.Iconic(Panel) << ", drawing window minimised: " << X.Iconic(Drawing);
  EXPECT_FALSE(X.Mapped(Panel));
  EXPECT_FALSE(X.Mapped(Drawing));

  X.RequestActivate(Panel);
  EXPECT_TRUE(Eventually([&] { return X.Mapped(Panel) && X.Mapped(Drawing); }))
      << "panel shown: " << X.Mapped(Panel) << ", drawing window shown: " << X.Mapped(Drawing);
  EXPECT_FALSE(X.Iconic(Panel));
  EXPECT_FALSE(X.Iconic(Drawing));
  // Openbox animates the restore; the frames come back to their places at its end.
  EXPECT_TRUE(Eventually([&] {
    return X.FrameRect(Panel).topLeft() == QPoint(92, 70) && X.FrameRect(Drawing).topLeft() == QPoint(321, 69);
  }));
  Exit();
}

TEST_F(UnderOpenbox, TheChooserIsTransientForThePanelAndBlocksBothWindows) {
  const QPoint PanelOrigin = X.ClientOrigin(Panel);
  const QPoint AreaOrigin = X.ClientOrigin(Drawing) + QPoint(1, 1);
  X.Click(PanelOrigin + ColorButton);
  const unsigned long Chooser = X.WaitForWindow("Select Color");
  ASSERT_NE(Chooser, 0u);
  EXPECT_EQ(X.TransientFor(Chooser), Panel);

  // Where the chooser does not cover them: a press on the drawing area and "Exit".
  const QRect Covered = X.FrameRect(Chooser);
  const QPoint Press = AreaOrigin + QPoint(250, 480);
  const QRect AroundPress(Press - QPoint(10, 10), QSize(21, 21));
  ASSERT_FALSE(Covered.intersects(AroundPress));
  X.Click(Press);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(AllWhite(X.Grab(AroundPress.topLeft(), AroundPress.size()))) << "a press reached the drawing area";
  if (!Covered.contains(PanelOrigin + ExitButton)) {
    X.Click(PanelOrigin + ExitButton);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(X.ProgramRunning()) << "\"Exit\" worked while the chooser was open";
  }
  EXPECT_TRUE(X.Mapped(Chooser));

  X.Keys({"Escape"});
  EXPECT_TRUE(Eventually([&] { return !X.Mapped(Chooser); }));
  X.Click(Press);  // once the chooser is gone, the drawing area takes presses again
  EXPECT_TRUE(Eventually([&] { return !AllWhite(X.Grab(AroundPress.topLeft(), AroundPress.size())); }));
  Exit();
}

// The program keeps nothing between runs: the chooser's custom colours last for the run.
TEST(NoStateLeftBehind, AfterAddingACustomColourAndConfirmingAColour) {
  TXSession X{{.WindowManager = true}};
  if (!X.Ready()) GTEST_SKIP() << "Xvfb with openbox could not be started";
  const std::filesystem::path Home = NewScratchFolder("home");
  const std::string RuntimeName = NewScratchFolder("runtime");
  X.StartProgram(FERGUSON_BINARY,
                 {"HOME=" + Home.string(), "XDG_CONFIG_HOME=" + (Home / ".config").string(),
                  "XDG_DATA_HOME=" + (Home / ".local/share").string(), "XDG_CACHE_HOME=" + (Home / ".cache").string(),
                  "XDG_STATE_HOME=" + (Home / ".local/state").string(), "XDG_RUNTIME_DIR=" + RuntimeName});
  const unsigned long Panel = X.WaitForWindow("Control Panel");
  ASSERT_NE(Panel, 0u);
  const QPoint PanelOrigin = X.ClientOrigin(Panel);

  X.Click(PanelOrigin + ColorButton);
  const unsigned long Chooser = X.WaitForWindow("Select Color");
  ASSERT_NE(Chooser, 0u);
  X.Keys({"alt+h", "ctrl+a"});
  X.Type("#00a000");
  X.Keys({"alt+a"});  // "Add to Custom Colors": the first custom slot turns green
  const QPoint FirstSlot = X.ClientOrigin(Chooser) + QPoint(24, 293);
  EXPECT_TRUE(Eventually([&] { return X.Grab(FirstSlot, QSize(1, 1)).pixel(0, 0) == qRgb(0, 160, 0); }))
      << "no custom colour was added";
  X.Keys({"Return"});
  EXPECT_TRUE(Eventually([&] { return X.Grab(PanelOrigin + QPoint(96, 72), QSize(1, 1)).pixel(0, 0) == qRgb(0, 160, 0); }))
      << "the chosen colour was not confirmed";
  X.Click(PanelOrigin + ExitButton);
  EXPECT_EQ(X.WaitForExit(), 0);

  std::string Written;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Home)) Written += "\n  " + Entry.path().string();
  EXPECT_TRUE(Written.empty()) << "the program left in its home folder:" << Written;
  std::filesystem::remove_all(Home);
  std::filesystem::remove_all(RuntimeName);
}

// On a Wayland desktop with XWayland the program opens its windows on X, where a window
// may choose its place, unless the user chose a Qt platform.
class OnWayland : public ::testing::Test {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Weston with XWayland could not be started";
  }
  TXSession X{{.Wayland = true}};
};

TEST_F(OnWayland, TheWindowsOpenThroughXWayland) {
  X.StartProgram(FERGUSON_BINARY);
  const unsigned long Panel = X.WaitForWindow("Control Panel");
  const unsigned long Drawing = X.WaitForWindow("Ferguson Curve");
  ASSERT_NE(Panel, 0u) << "the control panel did not open on X:\n" << X.ProgramErrors();
  ASSERT_NE(Drawing, 0u) << "the drawing window did not open on X:\n" << X.ProgramErrors();
  EXPECT_EQ(X.ClientSize(Panel), PanelClient);
  EXPECT_EQ(X.ClientSize(Drawing), DrawingClient);
  // XWayland on a headless Weston has no seat to take faked input, so the program is
  // ended by closing its main window.
  X.RequestClose(Panel);
  EXPECT_EQ(X.WaitForExit(), 0);
}

TEST_F(OnWayland, APlatformTheUserChoseIsKept) {
  X.StartProgram(FERGUSON_BINARY, {"QT_QPA_PLATFORM=wayland"});
  EXPECT_EQ(X.WaitForWindow("Control Panel", 3s), 0u) << "the program ignored QT_QPA_PLATFORM=wayland";
  EXPECT_TRUE(X.ProgramRunning()) << X.ProgramErrors();
}

}  // namespace
