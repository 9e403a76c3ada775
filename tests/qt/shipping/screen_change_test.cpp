// The drawing window moved between screens of different scales while the program runs:
// this suite runs on six screens side by side, at 100 % to 300 %, the first of them the
// one the program starts on (see tests/qt/CMakeLists.txt).

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <string>
#include <utility>

#include "curve/ferguson.h"
#include "device_pixels.h"
#include "program_fixture.h"

namespace {

struct TMove {
  int From, To;  // the scales of the screens, in per cent
};

// Device pixels per picture pixel on each screen.
int BlockAt(int Percent) {
  const struct {
    int Percent, K;
  } Blocks[] = {{100, 1}, {125, 1}, {150, 1}, {175, 2}, {200, 2}, {300, 3}};
  for (const auto& B : Blocks)
    if (B.Percent == Percent) return B.K;
  ADD_FAILURE() << "no block size known for " << Percent << " %";
  return 1;
}

void PrintTo(const TMove& Move, std::ostream* Out) { *Out << Move.From << " % to " << Move.To << " %"; }

QScreen* ScreenAt(int Percent) {
  for (QScreen* Screen : QGuiApplication::screens())
    if (Screen->name() == QString("At%1").arg(Percent)) return Screen;
  ADD_FAILURE() << "no screen at " << Percent << " %";
  return QGuiApplication::primaryScreen();
}

// The client area holds the picture and its bevel in blocks of K, with at most a device
// pixel to spare where the toolkit's units do not meet the blocks.
::testing::AssertionResult FitsThePicture(int K) {
  const QPoint Origin = GridOrigin();
  const QSizeF Device = QSizeF(Draw2D->Widget()->size()) * Ratio();
  for (const auto& [Shown, Start] : {std::pair{Device.width(), Origin.x()}, std::pair{Device.height(), Origin.y()}})
    if (Shown < Start + 501 * K || Shown >= Start + 501 * K + 2)
      return ::testing::AssertionFailure() << "the client area is " << Device.width() << " x " << Device.height()
                                           << " device pixels for blocks of " << K << " from " << Origin.x() << ", "
                                           << Origin.y();
  return ::testing::AssertionSuccess();
}

// Moves the drawing window onto the screen at Percent, as the window system reports a
// move by the user, and lets the program answer: the window is fitted once the toolkit
// has done with the move.
void MoveDrawingWindowTo(int Percent) {
  QScreen* const Screen = ScreenAt(Percent);
  const int K = BlockAt(Percent);
  Draw2D->Widget()->move(Screen->geometry().topLeft() + QPoint(40, 30));
  EventuallyHolds([&] { return Draw2D->Widget()->screen() == Screen && FitsThePicture(K); });
  ASSERT_EQ(Draw2D->Widget()->screen(), Screen) << "the drawing window did not reach the screen at " << Percent
                                                 << " %";
  ASSERT_EQ(Ratio(), Percent / 100.0);
}

}  // namespace

class ScreenChange : public ProgramTest, public ::testing::WithParamInterface<TMove> {};

// After each move the client area is again the picture and its bevel in blocks of the new
// k (at most a device pixel to spare where the toolkit's units do not meet the blocks), the
// picture drawn before the moves shows in those blocks, and a press on any device pixel of
// a block still picks that picture pixel.
TEST_P(ScreenChange, TheDrawingWindowFitsThePictureAtTheNewScale) {
  const TMove Move = GetParam();
  const int K = BlockAt(Move.To);
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  PaintPattern(Bitmap);
  Draw2D->Image1->Repaint();
  if (Move.From != 100) MoveDrawingWindowTo(Move.From);
  MoveDrawingWindowTo(Move.To);
  if (HasFatalFailure()) return;

  // Fitted, and still so once the toolkit has had time for any size of its own.
  QTest::qWait(100);
  EXPECT_TRUE(FitsThePicture(K));
  const QPoint Origin = GridOrigin();
  EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixelsOf(Draw2D->Widget()), Origin, K, Bitmap));

  for (const QPoint Pixel : {QPoint(0, 0), QPoint(499, 0), QPoint(0, 499), QPoint(499, 499), QPoint(250, 137)})
    for (int DY = 0; DY < K; ++DY)
      for (int DX = 0; DX < K; ++DX) {
        PointIndex = -1;
        PressAtDevicePixel(Draw2D->Widget(), Origin + Pixel * K + QPoint(DX, DY));
        ASSERT_EQ(PointIndex, 0) << "no point was set";
        EXPECT_EQ(ControlPoints[0].X, Draw2D->PixelToWorldX(Pixel.x())) << Pixel.x() << ", " << Pixel.y();
        EXPECT_EQ(ControlPoints[0].Y, Draw2D->PixelToWorldY(Pixel.y())) << Pixel.x() << ", " << Pixel.y();
      }
}

// Up and down, from and to whole and fractional scales, with k changing or not.
INSTANTIATE_TEST_SUITE_P(Moves, ScreenChange,
                         ::testing::Values(TMove{100, 175}, TMove{100, 300}, TMove{100, 150}, TMove{175, 100},
                                           TMove{300, 125}, TMove{150, 200}, TMove{125, 150}),
                         [](const ::testing::TestParamInfo<TMove>& Info) {
                           return "From" + std::to_string(Info.param.From) + "To" + std::to_string(Info.param.To);
                         });
