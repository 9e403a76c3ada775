// A press that a backend reports reaches the picture's handler only when it lies on the
// picture, with what the backend reported; the rest are refused, on any backend.

#include <gtest/gtest.h>

#include <vector>

#include "program.h"

namespace {

struct TSeen {
  TMouseButton Button;
  TShiftState Shift;
  int X, Y;
  friend bool operator==(const TSeen&, const TSeen&) = default;
};

using ReportedPress = ProgramTest;

TEST_F(ReportedPress, ReachesTheHandlerExactlyOnThePicture) {
  const struct {
    int X, Y;
    bool OnPicture;
  } Cases[] = {{0, 0, true},     {499, 0, true},  {0, 499, true},   {499, 499, true}, {250, 120, true},
               {-1, 0, false},   {0, -1, false},  {500, 0, false},  {0, 500, false},  {500, 500, false},
               {-1, -1, false},  {499, 500, false}, {500, 499, false}};
  std::vector<TSeen> Seen;
  Draw2D->Image1->OnMouseDown = [&](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    EXPECT_EQ(Sender, Draw2D->Image1);
    Seen.push_back({Button, Shift, X, Y});
  };
  for (const auto& C : Cases) {
    Seen.clear();
    const TShiftState Shift = ssCtrl | ssRight;
    EXPECT_EQ(Draw2D->Image1->Pressed(TMouseButton::mbRight, Shift, C.X, C.Y), C.OnPicture) << C.X << ", " << C.Y;
    const std::vector<TSeen> Expected =
        C.OnPicture ? std::vector<TSeen>{{TMouseButton::mbRight, Shift, C.X, C.Y}} : std::vector<TSeen>{};
    EXPECT_EQ(Seen, Expected) << C.X << ", " << C.Y;
  }
}

// The picture's bounds are its current size, not the bitmap's nor the first one.
TEST_F(ReportedPress, FollowsThePicturesSize) {
  int Presses = 0;
  Draw2D->Image1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
  Draw2D->Image1->SetBounds(1, 1, 200, 100);
  EXPECT_TRUE(Draw2D->Image1->Pressed(TMouseButton::mbLeft, 0, 199, 99));
  EXPECT_FALSE(Draw2D->Image1->Pressed(TMouseButton::mbLeft, 0, 200, 50));
  EXPECT_FALSE(Draw2D->Image1->Pressed(TMouseButton::mbLeft, 0, 50, 100));
  EXPECT_EQ(Presses, 1);
}

// Without a handler a press on the picture is still the picture's.
TEST_F(ReportedPress, OnThePictureIsThePicturesWithoutAHandler) {
  Draw2D->Image1->OnMouseDown = nullptr;
  EXPECT_TRUE(Draw2D->Image1->Pressed(TMouseButton::mbLeft, 0, 10, 10));
  EXPECT_FALSE(Draw2D->Image1->Pressed(TMouseButton::mbLeft, 0, 10, 500));
}

}  // namespace
