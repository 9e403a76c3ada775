#include <utility>
#include <vector>

#include "program.h"

namespace {

std::vector<TRgb> Surface() {
  std::vector<TRgb> Pixels;
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) Pixels.push_back(SurfacePixel(X, Y));
  return Pixels;
}

using WindowState = ProgramTest;

}  // namespace

// Every change a user can make to either window, made and undone one after the other: the
// area keeps its place and size and the picture its pixels.
TEST_F(WindowState, ChangesOfEitherWindowLeaveTheAreaAndItsPixels) {
  const std::vector<TWindowChange> Changes = WindowChanges();
  if (Changes.empty()) GTEST_SKIP() << "windows of this backend keep their size and state";
  for (const auto& [X, Y] : {std::pair{60, 420}, {120, 250}, {330, 380}, {420, 90}, {2, 497}})
    PressOnDrawingArea(X, Y);
  const std::vector<TRgb> Before = Surface();
  ASSERT_NE(Before, std::vector<TRgb>(500 * 500, White));

  for (TForm* Window : {static_cast<TForm*>(Draw2D), static_cast<TForm*>(Control_Panel)})
    for (const TWindowChange& Change : Changes)
      for (bool Undone : {false, true}) {
        SCOPED_TRACE(Window->Caption() + " " + Change.Name + (Undone ? " and back" : ""));
        (Undone ? Change.Undo : Change.Make)(*Window);
        ProcessPendingEvents();
        EXPECT_EQ(Draw2D->Image1->Left(), 1);
        EXPECT_EQ(Draw2D->Image1->Top(), 1);
        EXPECT_EQ(Draw2D->Image1->Width(), 500);
        EXPECT_EQ(Draw2D->Image1->Height(), 500);
        EXPECT_EQ(Draw2D->Image1->Bitmap().Width(), 500);
        EXPECT_EQ(Draw2D->Image1->Bitmap().Height(), 500);
        EXPECT_TRUE(Surface() == Before) << "the picture changed";
      }

  // Back as it was, the screen shows the unchanged picture.
  Draw2D->Image1->Repaint();
  EXPECT_TRUE(ScreenShowsSurface());
}
