#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/application.h"
#include "program_fixture.h"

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

TEST_F(StartUp, WindowsAndControlsSitWhereTheDescriptionsPutThem) {
  EXPECT_EQ(Control_Panel->Widget()->frameGeometry().topLeft(), QPoint(92, 70));
  EXPECT_EQ(Control_Panel->Widget()->size(), QSize(218, 131));
  EXPECT_EQ(Draw2D->Widget()->frameGeometry().topLeft(), QPoint(321, 69));
  EXPECT_EQ(Draw2D->Widget()->size(), QSize(502, 502));
  EXPECT_EQ(Draw2D->Panel1->Widget()->geometry(), QRect(0, 0, 502, 502));
  EXPECT_EQ(Draw2D->Image1->Widget()->geometry(), QRect(1, 1, 500, 500));
  EXPECT_EQ(Draw2D->Image1->Widget()->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(Control_Panel->Button1->Widget()->geometry(), QRect(13, 7, 66, 26));
  EXPECT_EQ(Control_Panel->Button2->Widget()->geometry(), QRect(98, 7, 65, 26));
  EXPECT_EQ(Control_Panel->Button4->Widget()->geometry(), QRect(8, 70, 81, 25));
  EXPECT_EQ(Control_Panel->ColorIndicator->Widget()->geometry(), QRect(96, 72, 81, 25));
  EXPECT_EQ(Control_Panel->StaticText1->Widget()->pos(), QPoint(20, 46));
  EXPECT_EQ(Control_Panel->Button1->Caption(), "Clear");
  EXPECT_EQ(Control_Panel->Button2->Caption(), "Exit");
  EXPECT_EQ(Control_Panel->Button4->Caption(), "Curve Color");
  EXPECT_EQ(Control_Panel->StaticText1->Caption(), "Set Points by Mouse");
  // The control panel lies wholly to the left of the drawing window.
  EXPECT_LT(Control_Panel->Widget()->frameGeometry().right(), Draw2D->Widget()->frameGeometry().left());
}

TEST_F(StartUp, NoCaptionIsClipped) {
  for (TButton* Button : {Control_Panel->Button1, Control_Panel->Button2, Control_Panel->Button4}) {
    const QWidget* W = Button->Widget();
    EXPECT_LE(W->fontMetrics().horizontalAdvance(QString::fromStdString(Button->Caption())) + 8, W->width())
        << Button->Caption();
    EXPECT_LE(W->fontMetrics().height(), W->height()) << Button->Caption();
  }
  const QWidget* Hint = Control_Panel->StaticText1->Widget();
  EXPECT_GE(Hint->width(), Hint->fontMetrics().horizontalAdvance("Set Points by Mouse"));
  EXPECT_GE(Hint->height(), Hint->fontMetrics().height());
  EXPECT_LE(Hint->geometry().right(), Control_Panel->Widget()->width() - 1);
  EXPECT_EQ(Hint->font().pixelSize(), 15);
  EXPECT_EQ(Control_Panel->Button1->Widget()->font().pixelSize(), 10);
}

TEST_F(StartUp, FillImageWritesEveryPixelAndRepaintsOnce) {
  PaintCounter Paints(Draw2D->Image1->Widget());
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
  PaintCounter Paints(Draw2D->Image1->Widget());
  Draw2D->ClearData();
  EXPECT_EQ(PointIndex, -1);
  ExpectDefaultWindowScales();
  EXPECT_EQ(SurfacePixel(0, 0), (TRgb{1, 2, 3}));
  EXPECT_EQ(Draw2D->CurveR, 7);
  EXPECT_EQ(Paints.Count(), 0);
  ExpectSwatchShows({0, 0, 200});
}

TEST_F(StartUp, ResizingKeepsTheAreaAndItsPixels) {
  Draw2D->FillImage(9, 8, 7);
  for (QSize Size : {QSize(800, 700), QSize(200, 150), QSize(502, 502)}) {
    Draw2D->Widget()->resize(Size);
    QApplication::processEvents();
    EXPECT_EQ(Draw2D->Panel1->Widget()->geometry(), QRect(QPoint(0, 0), Size));
    EXPECT_EQ(Draw2D->Image1->Widget()->geometry(), QRect(1, 1, 500, 500));
    EXPECT_EQ(SurfacePixel(250, 250), (TRgb{9, 8, 7}));
  }
  EXPECT_TRUE(ScreenShowsSurface());
}

// Closed inside the event loop, as from its title bar: the loop goes on with the drawing
// window hidden, and the hidden surface still takes a fill.
TEST_F(StartUp, ClosingTheDrawingWindowOnlyHidesIt) {
  bool LoopWentOn = false;
  QTimer::singleShot(0, [] { Draw2D->Widget()->close(); });
  QTimer Later;  // gone with the test, should the loop end before it fires
  Later.setSingleShot(true);
  QObject::connect(&Later, &QTimer::timeout, [&] {
    LoopWentOn = true;
    EXPECT_FALSE(Draw2D->Visible());
    EXPECT_TRUE(Control_Panel->Visible());
    Draw2D->FillImage(4, 5, 6);
    EXPECT_EQ(SurfacePixel(499, 499), (TRgb{4, 5, 6}));
    Application.Terminate();
  });
  Later.start(50);
  Application.Run();
  EXPECT_TRUE(LoopWentOn) << "closing the drawing window ended the event loop";
  EXPECT_FALSE(Draw2D->Visible());
}

TEST_F(StartUp, ClosingTheControlPanelEndsTheEventLoop) {
  QTimer::singleShot(0, [] { Control_Panel->Widget()->close(); });
  Application.Run();  // returns only when the loop ends
  EXPECT_FALSE(Control_Panel->Visible());
}

TEST_F(StartUp, ClosingTheDrawingWindowThenTheControlPanelEndsTheEventLoop) {
  QTimer::singleShot(0, [] { Draw2D->Widget()->close(); });
  QTimer::singleShot(10, [] {
    EXPECT_FALSE(Draw2D->Visible());
    Control_Panel->Widget()->close();
  });
  Application.Run();
  EXPECT_FALSE(Control_Panel->Visible());
}

TEST_F(StartUp, MinimisingTheMainWindowMinimisesBoth) {
  Control_Panel->Widget()->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(Draw2D->Widget()->isMinimized());
  Control_Panel->Widget()->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(Draw2D->Widget()->isMinimized());
}
