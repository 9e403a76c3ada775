#include <iterator>

#include "platform/application.h"
#include "program.h"

namespace {

void ExpectDefaultWindowScales() {
  EXPECT_EQ(TExtended(ScaleX), TExtended(TReal48(TExtended(500) / TExtended(155))));
  EXPECT_EQ(TExtended(ScaleY), TExtended(TReal48(TExtended(500) / TExtended(310))));
  EXPECT_EQ(static_cast<double>(TExtended(ScaleX)), 3.2258064516136074);
  EXPECT_EQ(static_cast<double>(TExtended(ScaleY)), 1.6129032258068037);
  EXPECT_EQ(OffsetX, 16.129032258068037);
  EXPECT_EQ(OffsetY, 483.8709677420411);
}

}  // namespace

TEST(BeforeStartUp, ScalesAndOffsetsAreZero) {
  EXPECT_EQ(TExtended(ScaleX), 0);
  EXPECT_EQ(TExtended(ScaleY), 0);
  EXPECT_EQ(OffsetX, 0);
  EXPECT_EQ(OffsetY, 0);
  EXPECT_EQ(PointIndex, 0);
}

using StartUp = ProgramTest;

TEST_F(StartUp, BothWindowsShowAndTheControlPanelIsTheMainWindow) {
  EXPECT_TRUE(Control_Panel->Visible());
  EXPECT_TRUE(Draw2D->Visible());
  EXPECT_EQ(Application.MainForm(), Control_Panel);
  EXPECT_EQ(Control_Panel->Caption(), "Control Panel");
  EXPECT_EQ(Draw2D->Caption(), "Ferguson Curve");
}

TEST_F(StartUp, TheSurfaceIsWhiteOnTheBitmapAndOnTheScreen) {
  for (int Y = 0; Y < 500; ++Y)
    for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), White) << X << ", " << Y;
  EXPECT_TRUE(ScreenShowsSurface());
}

TEST_F(StartUp, TheSwatchShowsTheDefaultCurveColour) {
  EXPECT_EQ((TRgb{Draw2D->CurveR, Draw2D->CurveG, Draw2D->CurveB}), (TRgb{0, 0, 200}));
  ExpectSwatchShows({0, 0, 200});
}

TEST_F(StartUp, TheDefaultWorldWindowGivesTheExactScalesAndOffsets) {
  EXPECT_EQ(PointIndex, -1);
  EXPECT_EQ(TExtended(XMin), -5);
  EXPECT_EQ(TExtended(XMax), 150);
  EXPECT_EQ(TExtended(YMin), -10);
  EXPECT_EQ(TExtended(YMax), 300);
  ExpectDefaultWindowScales();
}

// What a user sees of the layout. The drawing area shows the picture pixel for pixel,
// framed by one pixel on every side; on the panel "Clear" and "Exit" stand side by side
// above the hint, "Curve Color" below it with the swatch, its bitmap's size, to its right,
// and no two controls overlap. Where exactly they lie is for the real program's tests,
// whose clicks and grabs must land on them.
TEST_F(StartUp, TheAreaShowsThePictureWholeAndThePanelsControlsStandApart) {
  TImage& Area = *Draw2D->Image1;
  const TControl& Frame = *Draw2D->Panel1;
  EXPECT_EQ(Area.Bitmap().Width(), 500);
  EXPECT_EQ(Area.Bitmap().Height(), 500);
  EXPECT_EQ(Area.Width(), Area.Bitmap().Width());
  EXPECT_EQ(Area.Height(), Area.Bitmap().Height());
  EXPECT_EQ(Area.Left(), 1);
  EXPECT_EQ(Area.Top(), 1);
  EXPECT_EQ(Frame.Width() - Area.Left() - Area.Width(), 1) << "frame to the right of the area";
  EXPECT_EQ(Frame.Height() - Area.Top() - Area.Height(), 1) << "frame below the area";

  const TButton& Clear = *Control_Panel->Button1;
  const TButton& Exit = *Control_Panel->Button2;
  const TButton& Colour = *Control_Panel->Button4;
  TImage& Swatch = *Control_Panel->ColorIndicator;
  const TControl& Hint = *Control_Panel->StaticText1;
  const auto Right = [](const TControl& C) { return C.Left() + C.Width(); };
  const auto Bottom = [](const TControl& C) { return C.Top() + C.Height(); };
  EXPECT_EQ(Clear.Top(), Exit.Top());
  EXPECT_LE(Right(Clear), Exit.Left());
  EXPECT_LE(Bottom(Clear), Hint.Top());
  EXPECT_LE(Hint.Top(), Colour.Top());
  EXPECT_EQ(Swatch.Width(), Swatch.Bitmap().Width());
  EXPECT_EQ(Swatch.Height(), Swatch.Bitmap().Height());
  EXPECT_LE(Right(Colour), Swatch.Left());
  EXPECT_LT(Swatch.Top(), Bottom(Colour)) << "the swatch stands beside \"Curve Color\"";
  EXPECT_LT(Colour.Top(), Bottom(Swatch)) << "the swatch stands beside \"Curve Color\"";
  const TControl* Controls[] = {&Clear, &Exit, &Colour, &Swatch};
  for (std::size_t I = 0; I < std::size(Controls); ++I)
    for (std::size_t J = I + 1; J < std::size(Controls); ++J) {
      const TControl &A = *Controls[I], &B = *Controls[J];
      const bool Apart = Right(A) <= B.Left() || Right(B) <= A.Left() || Bottom(A) <= B.Top() || Bottom(B) <= A.Top();
      EXPECT_TRUE(Apart) << A.Name() << " overlaps " << B.Name();
    }
  EXPECT_EQ(Clear.Caption(), "Clear");
  EXPECT_EQ(Exit.Caption(), "Exit");
  EXPECT_EQ(Colour.Caption(), "Curve Color");
  EXPECT_EQ(Control_Panel->StaticText1->Caption(), "Set Points by Mouse");
}

TEST_F(StartUp, FillImageWritesEveryPixelAndRepaintsOnce) {
  TPaints Paints;
  Draw2D->FillImage(10, 20, 30);
  EXPECT_EQ(Paints.Count(), 1);
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (int Y = 0; Y < 500; ++Y) {
    const std::uint8_t* Row = Bitmap.Bits() + Y * Bitmap.BytesPerLine();
    for (int X = 0; X < 500; ++X) {
      ASSERT_EQ(Row[3 * X], 30);
      ASSERT_EQ(Row[3 * X + 1], 20);
      ASSERT_EQ(Row[3 * X + 2], 10);
    }
  }
  EXPECT_EQ(Draw2D->RowPtr, Bitmap.Bits() + 499 * Bitmap.BytesPerLine());
  EXPECT_TRUE(ScreenShowsSurface());
}

TEST_F(StartUp, FillImageFetchesEachRowOnce) {
  const std::uint64_t Before = Draw2D->Image1->Bitmap().ScanLineFetches();
  Draw2D->FillImage(1, 2, 3);
  EXPECT_EQ(Draw2D->Image1->Bitmap().ScanLineFetches() - Before, 500u);
}

// The fill's bounds are the drawing area's, so an empty area writes nothing.
TEST_F(StartUp, AnEmptyAreaIsNotFilledButStillRepainted) {
  for (auto Shrink : {+[] { Draw2D->Image1->SetWidth(0); }, +[] { Draw2D->Image1->SetHeight(0); }}) {
    Draw2D->Image1->SetBounds(1, 1, 500, 500);
    Draw2D->FillImage(255, 255, 255);
    Shrink();
    const std::uint64_t Before = Draw2D->Image1->Repaints();
    Draw2D->FillImage(1, 2, 3);
    EXPECT_EQ(Draw2D->Image1->Repaints() - Before, 1u);
    for (int Y = 0; Y < 500; ++Y)
      for (int X = 0; X < 500; ++X) ASSERT_EQ(SurfacePixel(X, Y), White);
  }
}

TEST_F(StartUp, ClearDataResetsTheWorldAndThePointsOnly) {
  Draw2D->FillImage(1, 2, 3);
  Draw2D->CurveR = 7;
  PointIndex = 2;
  ScaleX = TExtended(1);
  OffsetY = 2;
  TPaints Paints;
  Draw2D->ClearData();
  EXPECT_EQ(PointIndex, -1);
  ExpectDefaultWindowScales();
  EXPECT_EQ(SurfacePixel(0, 0), (TRgb{1, 2, 3}));
  EXPECT_EQ(Draw2D->CurveR, 7);
  EXPECT_EQ(Paints.Count(), 0);
  ExpectSwatchShows({0, 0, 200});
}

// Closed as from its title bar, the drawing window is only hidden, and its hidden surface
// still takes a fill.
TEST_F(StartUp, ClosingTheDrawingWindowOnlyHidesIt) {
  Draw2D->CloseRequested();
  ProcessPendingEvents();
  EXPECT_FALSE(Draw2D->Visible());
  EXPECT_TRUE(Control_Panel->Visible());
  Draw2D->FillImage(4, 5, 6);
  EXPECT_EQ(SurfacePixel(499, 499), (TRgb{4, 5, 6}));
}

// The page's loop ends the program when it ends, as it cannot return to main, so the
// loop's own end is seen on the desktops.
#ifndef __EMSCRIPTEN__
// Closed inside the event loop, the drawing window leaves the loop going.
TEST_F(StartUp, InTheLoopClosingTheDrawingWindowGoesOn) {
  bool LoopWentOn = false;
  InTheLoop(0, [] { Draw2D->CloseRequested(); });
  InTheLoop(50, [&] {
    LoopWentOn = true;
    EXPECT_FALSE(Draw2D->Visible());
    EXPECT_TRUE(Control_Panel->Visible());
    Application.Terminate();
  });
  Application.Run();
  EXPECT_TRUE(LoopWentOn) << "closing the drawing window ended the event loop";
  EXPECT_FALSE(Draw2D->Visible());
}

TEST_F(StartUp, ClosingTheControlPanelEndsTheEventLoop) {
  bool LoopWentOn = false;
  InTheLoop(0, [] { Control_Panel->CloseRequested(); });
  InTheLoop(500, [&] {
    LoopWentOn = true;
    Application.Terminate();
  });
  Application.Run();
  EXPECT_FALSE(LoopWentOn) << "closing the control panel left the event loop going";
}

TEST_F(StartUp, ClosingTheDrawingWindowThenTheControlPanelEndsTheEventLoop) {
  bool LoopWentOn = false;
  InTheLoop(0, [] { Draw2D->CloseRequested(); });
  InTheLoop(10, [] {
    EXPECT_FALSE(Draw2D->Visible());
    Control_Panel->CloseRequested();
  });
  InTheLoop(500, [&] {
    LoopWentOn = true;
    Application.Terminate();
  });
  Application.Run();
  EXPECT_FALSE(LoopWentOn) << "closing the control panel left the event loop going";
  EXPECT_FALSE(Draw2D->Visible());
}
#endif

// Minimising the main window takes the shown windows with it, and restoring it brings
// them back; a hidden window stays hidden, and the drawing window's own minimising is its
// own.
TEST_F(StartUp, MinimisingTheMainWindowMinimisesTheOthers) {
  if (!WindowsMinimise()) GTEST_SKIP() << "windows of this backend are never minimised";
  Control_Panel->MinimisedChanged(true);
  EXPECT_TRUE(EventuallyHolds([] { return Draw2D->Minimised(); }));
  LetTheWindowManagerCatchUp();
  Control_Panel->MinimisedChanged(false);
  EXPECT_TRUE(EventuallyHolds([] { return !Draw2D->Minimised(); }));

  Draw2D->MinimisedChanged(true);
  EXPECT_FALSE(Control_Panel->Minimised());

  Draw2D->SetVisible(false);
  Control_Panel->MinimisedChanged(true);
  ProcessPendingEvents();
  EXPECT_FALSE(Draw2D->Visible());
  EXPECT_FALSE(Draw2D->Minimised());
}
