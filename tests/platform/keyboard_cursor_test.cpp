// The keyboard cursor of a picture: where the keys take it, when it shows, and that a point
// set from the keyboard is the press of the mouse on the same pixel, on any backend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard_cursor.h"
#include "program.h"

namespace {

using K = TPictureKey;

struct TStroke {
  TPictureKey Key;
  TShiftState Shift = 0;
};

std::vector<TStroke> Then(std::vector<TStroke> First, const std::vector<TStroke>& Next) {
  First.insert(First.end(), Next.begin(), Next.end());
  return First;
}

TEST(KeyboardCursor, ArrowsMoveOneOrTenPixelsAndStopAtTheEdges) {
  const struct {
    const char* Name;
    std::vector<TStroke> Keys;
    int X, Y;
  } Cases[] = {
      {"nothing pressed", {}, 250, 250},
      {"one each way", {{K::Left}, {K::Up}, {K::Up}, {K::Right}, {K::Right}, {K::Right}, {K::Down}}, 252, 249},
      {"with Shift", {{K::Left, ssShift}, {K::Down, ssShift}, {K::Down, ssShift}}, 240, 270},
      {"other modifiers are one pixel", {{K::Right, ssCtrl}, {K::Up, ssAlt}}, 251, 249},
      {"left edge", std::vector<TStroke>(26, {K::Left, ssShift}), 0, 250},
      {"right edge by ones", std::vector<TStroke>(260, {K::Right}), 499, 250},
      {"top edge", std::vector<TStroke>(30, {K::Up, ssShift}), 250, 0},
      {"bottom edge", std::vector<TStroke>(25, {K::Down, ssShift}), 250, 499},
      {"back from the edge", Then(std::vector<TStroke>(26, {K::Up, ssShift}), {{K::Down}}), 250, 1},
      {"Space and Enter do not move it", {{K::Right}, {K::Space}, {K::Enter, ssShift}}, 251, 250},
  };
  for (const auto& C : Cases) {
    TKeyboardCursor Cursor;
    for (const TStroke& S : C.Keys) Cursor.Key(S.Key, S.Shift, 500, 500);
    EXPECT_EQ(Cursor.X(), C.X) << C.Name;
    EXPECT_EQ(Cursor.Y(), C.Y) << C.Name;
  }
}

TEST(KeyboardCursor, OnlySpaceAndEnterAskForAPress) {
  const struct {
    TPictureKey Key;
    bool Presses;
  } Cases[] = {{K::Left, false}, {K::Right, false}, {K::Up, false},
               {K::Down, false}, {K::Space, true},  {K::Enter, true}};
  for (const auto& C : Cases) {
    TKeyboardCursor Cursor;
    EXPECT_EQ(Cursor.Key(C.Key, 0, 500, 500), C.Presses) << static_cast<int>(C.Key);
    EXPECT_EQ(Cursor.Key(C.Key, ssShift, 500, 500), C.Presses) << static_cast<int>(C.Key) << " with Shift";
  }
}

// A small picture keeps the cursor inside it from the first key.
TEST(KeyboardCursor, StaysOnASmallerPicture) {
  TKeyboardCursor Cursor;
  Cursor.Key(K::Left, 0, 200, 100);
  EXPECT_EQ(Cursor.X(), 199);
  EXPECT_EQ(Cursor.Y(), 99);
}

// Shown from the first key while the focus stays; a focus change or a mouse press hides it.
TEST(KeyboardCursor, ShowsOnlyWithTheFocusAfterAKey) {
  TKeyboardCursor Cursor;
  EXPECT_FALSE(Cursor.Shown());
  Cursor.FocusChanged(true);
  EXPECT_FALSE(Cursor.Shown()) << "shown before any key";
  Cursor.Key(K::Up, 0, 500, 500);
  EXPECT_TRUE(Cursor.Shown());
  Cursor.FocusChanged(false);
  EXPECT_FALSE(Cursor.Shown()) << "shown without the focus";
  Cursor.FocusChanged(true);
  EXPECT_FALSE(Cursor.Shown()) << "shown again before a key";
  Cursor.Key(K::Space, 0, 500, 500);
  EXPECT_TRUE(Cursor.Shown());
  Cursor.MousePressed();
  EXPECT_FALSE(Cursor.Shown()) << "shown after a mouse press";
}

TEST(KeyboardCursor, SaysWhereItIs) {
  TKeyboardCursor Cursor;
  EXPECT_EQ(Cursor.Text(), "Cursor at pixel x 250, y 250");
  Cursor.Key(K::Left, ssShift, 500, 500);
  Cursor.Key(K::Down, 0, 500, 500);
  EXPECT_EQ(Cursor.Text(), "Cursor at pixel x 240, y 251");
}

using KeyboardEntry = ProgramTest;

// Walks the drawing area's cursor from where it is to (X, Y), as a user would, by tens and
// then ones, and sets a point there with Key.
void SetPointByKeyboard(int X, int Y, TPictureKey Key) {
  TImage& Area = *Draw2D->Image1;
  auto Walk = [&](auto Position, TPictureKey Less, TPictureKey More, int Target) {
    while (Position() != Target) {
      const int Gap = Target - Position();
      const TShiftState Shift = (Gap >= 10 || Gap <= -10) ? TShiftState{ssShift} : TShiftState{0};
      Area.KeyPressed(Gap < 0 ? Less : More, Shift);
    }
  };
  Walk([&] { return Area.KeyboardCursor().X(); }, K::Left, K::Right, X);
  Walk([&] { return Area.KeyboardCursor().Y(); }, K::Up, K::Down, Y);
  Area.KeyPressed(Key, 0);
  ProcessPendingEvents();
}

// Two sets of four, the second with a colour chosen halfway and points near the edges: the
// picture from the keyboard is byte for byte that of the mouse.
TEST_F(KeyboardEntry, PointsFromTheKeyboardDrawWhatTheMouseDraws) {
  const struct {
    int X, Y;
  } Points[] = {{40, 420}, {180, 120}, {390, 400}, {460, 90}, {0, 499}, {3, 2}, {499, 0}, {257, 333}};
  auto Draw = [&](auto SetPoint) {
    for (int I = 0; I < 8; ++I) {
      if (I == 6) AnswerChooser({255, 128, 0}, true);
      SetPoint(Points[I].X, Points[I].Y, I % 2 == 0 ? K::Space : K::Enter);
    }
  };
  Draw(SetPointByKeyboard);
  const TPicture FromKeys = SurfacePicture();
  EXPECT_EQ(PointIndex, -1);
  Click(Control_Panel->Button1);
  AnswerChooser({0, 0, 200}, true);
  Draw([](int X, int Y, TPictureKey) { PressOnDrawingArea(X, Y); });
  EXPECT_EQ(SurfacePicture(), FromKeys);
  EXPECT_NE(SurfacePicture(), TPicture(500, 500, White)) << "nothing was drawn";
}

// Every move is described with the cursor's new place; a set point with the point instead.
TEST_F(KeyboardEntry, TheAreaDescribesTheCursorAfterEachMove) {
  TImage& Area = *Draw2D->Image1;
  Area.KeyPressed(K::Right, ssShift);
  EXPECT_EQ(Area.AccessibleDescription(), "Cursor at pixel x 260, y 250");
  Area.KeyPressed(K::Up, 0);
  EXPECT_EQ(Area.AccessibleDescription(), "Cursor at pixel x 260, y 249");
  Area.KeyPressed(K::Enter, 0);
  EXPECT_EQ(PointIndex, 0);
  EXPECT_EQ(Area.AccessibleDescription().rfind("Point 1 of 4, start point: ", 0), 0u) << Area.AccessibleDescription();
  Area.KeyPressed(K::Space, 0);
  Area.KeyPressed(K::Left, 0);
  EXPECT_EQ(Area.AccessibleDescription(), "Cursor at pixel x 259, y 249");
}

}  // namespace
