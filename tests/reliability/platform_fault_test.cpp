#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/modal_stand_in.h"
#include "program.h"

namespace {

struct TPress {
  int X, Y;
};
// The four presses of the reference set: every cross fits, and so do the tangents.
const TPress Presses[] = {{100, 400}, {150, 300}, {350, 350}, {400, 150}};

class PlatformFault : public ProgramTest {
protected:
  void TearDown() override {
    SetFaultHook(nullptr);
    ProgramTest::TearDown();
  }

  // The next call at Site, counting from 1, fails with Message; the others succeed.
  void FailCall(TFaultSite Site, int Call, const std::string& Message) {
    Calls_ = 0;
    SetFaultHook([this, Site, Call, Message](TFaultSite At) {
      if (At == Site && ++Calls_ == Call) throw std::runtime_error(Message);
    });
  }

  TErrorBoxes Boxes_;

private:
  int Calls_ = 0;
};

// The surface of the reference set drawn with nothing failing, to compare with.
TPicture SurfaceOfReferenceSet() {
  for (const TPress& P : Presses) PressOnDrawingArea(P.X, P.Y);
  const TPicture Picture = SurfacePicture();
  Click(Control_Panel->Button1);
  return Picture;
}

}  // namespace

TEST_F(PlatformFault, AChooserThatCannotOpenIsShownAndCountsAsNotConfirmed) {
  AnswerChooser({10, 20, 30}, true);
  // Something else on the swatch, so that painting it again shows.
  PaintColorIndicator(90, 90, 90);
  FailCall(TFaultSite::ColorChooserOpens, 1, "The colour chooser could not be opened.");
  SetChooserStandIn([](TColor) -> std::optional<TColor> {
    ADD_FAILURE() << "the chooser opened";
    return std::nullopt;
  });
  EXPECT_NO_THROW(Click(Control_Panel->Button4));
  SetChooserStandIn(nullptr);
  ASSERT_EQ(Boxes_.Shown, std::vector<std::string>{"The colour chooser could not be opened."});
  EXPECT_EQ(CurveColour(), (TRgb{10, 20, 30}));
  ExpectSwatchShows({10, 20, 30});

  // The next try opens it, with the last confirmed colour preselected.
  EXPECT_EQ(AnswerChooser({1, 2, 3}, true), (TRgb{10, 20, 30}));
  EXPECT_EQ(CurveColour(), (TRgb{1, 2, 3}));
  ExpectSwatchShows({1, 2, 3});
}

// Each of the five repaints of a set fails in turn: the four crosses and the curve.
TEST_F(PlatformFault, AFailingRepaintInAPressIsShownAndTheSetGoesOn) {
  const TPicture Reference = SurfaceOfReferenceSet();
  for (int Failing = 1; Failing <= 5; ++Failing) {
    SCOPED_TRACE("repaint " + std::to_string(Failing) + " of the set fails");
    Boxes_.Shown.clear();
    FailCall(TFaultSite::Repaint, Failing, "The picture could not be shown.");
    for (const TPress& P : Presses) {
      EXPECT_NO_THROW(PressOnDrawingArea(P.X, P.Y));
      EXPECT_GE(PointIndex, -1);
      EXPECT_LE(PointIndex, 2);
    }
    EXPECT_EQ(Boxes_.Shown, std::vector<std::string>{"The picture could not be shown."});
    EXPECT_EQ(PointIndex, -1);
    EXPECT_TRUE(SamePicture(SurfacePicture(), Reference));
    SetFaultHook(nullptr);

    // A new set starts with the next press, and its repaint shows all that was drawn.
    PressOnDrawingArea(250, 250);
    EXPECT_EQ(PointIndex, 0);
    EXPECT_TRUE(ScreenShowsSurface());
    Click(Control_Panel->Button1);
  }
}

TEST_F(PlatformFault, AFailingRepaintInClearIsShownAndThePointsAreStillForgotten) {
  for (const TPress& P : {Presses[0], Presses[1]}) PressOnDrawingArea(P.X, P.Y);
  FailCall(TFaultSite::Repaint, 1, "The picture could not be shown.");
  EXPECT_NO_THROW(Click(Control_Panel->Button1));
  EXPECT_EQ(Boxes_.Shown, std::vector<std::string>{"The picture could not be shown."});
  EXPECT_EQ(PointIndex, -1);
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), White) << X << ", " << Y;
  SetFaultHook(nullptr);
  PressOnDrawingArea(Presses[0].X, Presses[0].Y);
  EXPECT_EQ(PointIndex, 0);
  EXPECT_TRUE(ScreenShowsSurface());
}

// An error of a kind the platform does not know still stops at the handler.
TEST_F(PlatformFault, AnUnknownErrorInAPressIsShownAndThePressesGoOn) {
  SetFaultHook([](TFaultSite) { throw 42; });
  EXPECT_NO_THROW(PressOnDrawingArea(250, 250));
  EXPECT_EQ(Boxes_.Shown, std::vector<std::string>{"An unknown error occurred."});
  SetFaultHook(nullptr);
  Click(Control_Panel->Button1);
  PressOnDrawingArea(250, 250);
  EXPECT_EQ(PointIndex, 0);
  EXPECT_TRUE(ScreenShowsSurface());
}
