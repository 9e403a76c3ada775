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

TEST_F(StartUp, ControlsSitWhereTheDescriptionsPutThem) {
  const struct {
    TControl* Control;
    int Left, Top, Width, Height;
  } Places[] = {
      {Draw2D->Panel1, 0, 0, 502, 502},
      {Draw2D->Image1, 1, 1, 500, 500},
      {Control_Panel->Button1, 13, 7, 66, 26},
      {Control_Panel->Button2, 98, 7, 65, 26},
      {Control_Panel->Button4, 8, 70, 81, 25},
      {Control_Panel->ColorIndicator, 96, 72, 81, 25},
  };
  for (const auto& P : Places) {
    EXPECT_EQ(P.Control->Left(), P.Left) << P.Control->Name();
    EXPECT_EQ(P.Control->Top(), P.Top) << P.Control->Name();
    EXPECT_EQ(P.Control->Width(), P.Width) << P.Control->Name();
    EXPECT_EQ(P.Control->Height(), P.Height) << P.Control->Name();
  }
  EXPECT_EQ(Control_Panel->StaticText1->Left(), 20);
  EXPECT_EQ(Control_Panel->StaticText1->Top(), 46);
  EXPECT_EQ(Control_Panel->Button1->Caption(), "Clear");
  EXPECT_EQ(Control_Panel->Button2->Caption(), "Exit");
  EXPECT_EQ(Control_Panel->Button4->Caption(), "Curve Color");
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
