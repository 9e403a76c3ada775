// What the toolkit itself reports and shows: real input through the windows, its modal
// chooser and message box, the windows' frames, fonts and cursor, and its closes and
// minimising reaching the shared rules.

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "curve/ferguson.h"
#include "platform/application.h"
#include "platform/fault_injection.h"
#include "program_fixture.h"

using Toolkit = ProgramTest;

// Every button, with keys held or not, is one point; a double click is two.
TEST_F(Toolkit, EveryPressOfRealInputIsAPoint) {
  const struct {
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Keys;
  } Kinds[] = {{Qt::LeftButton, Qt::NoModifier},
               {Qt::RightButton, Qt::NoModifier},
               {Qt::MiddleButton, Qt::ShiftModifier},
               {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier}};
  for (const auto& Kind : Kinds) {
    InputPressOnDrawingArea(100, 100, Kind.Button, Kind.Keys);
    EXPECT_EQ(PointIndex, 0);
    ClickOn(Control_Panel->Button1->Widget(), QPoint(10, 10));
  }
  QWidget* Area = Draw2D->Image1->Widget();
  QTest::mouseDClick(Area->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     Area->mapTo(Area->window(), QPoint(120, 130)));
  QApplication::processEvents();
  EXPECT_EQ(PointIndex, 1);
  EXPECT_EQ(ControlPoints[1].X, ControlPoints[0].X);
  EXPECT_EQ(ControlPoints[1].Y, ControlPoints[0].Y);
  EXPECT_EQ(ControlPoints[0].X, Draw2D->PixelToWorldX(120));
  EXPECT_EQ(ControlPoints[0].Y, Draw2D->PixelToWorldY(130));
}

// The toolkit's chooser opens on the last confirmed colour and blocks every other window.
TEST_F(Toolkit, TheChooserIsModalForTheWholeProgramAndGivesItsChoice) {
  bool ClearWorked = true;
  WhenModalOpens([&](QWidget* Chooser) {
    EXPECT_EQ(Chooser->windowModality(), Qt::ApplicationModal);
    PointIndex = 1;
    ClickOn(Control_Panel->Button1->Widget(), QPoint(10, 10));
    ClearWorked = PointIndex == -1;
    qobject_cast<QDialog*>(Chooser)->reject();
  });
  ClickOn(Control_Panel->Button4->Widget(), QPoint(10, 10));
  EXPECT_FALSE(ClearWorked) << "input reached the control panel while the chooser was open";

  EXPECT_EQ(ChooseCurveColor(QColor(18, 52, 86)), QColor(Qt::black));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
  ExpectSwatchShows({18, 52, 86});
  EXPECT_EQ(ChooseCurveColor(QColor(1, 2, 3), false), QColor(18, 52, 86));
  EXPECT_EQ(CurveColour(), (TRgb{18, 52, 86}));
}

TEST_F(Toolkit, AnErrorIsShownInACriticalMessageBoxTitledByTheProgram) {
  SetFaultHook([](TFaultSite) { throw std::runtime_error("The picture could not be shown."); });
  bool Shown = false;
  WhenModalOpens([&](QWidget* Modal) {
    auto* Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr) << "the modal window is not a message box";
    Shown = true;
    EXPECT_EQ(Box->icon(), QMessageBox::Critical);
    EXPECT_EQ(Box->windowTitle(), "Ferguson Curve");
    EXPECT_EQ(Box->text(), "The picture could not be shown.");
    Box->accept();
  });
  InputPressOnDrawingArea(250, 250);
  SetFaultHook(nullptr);
  EXPECT_TRUE(Shown);
  EXPECT_EQ(PointIndex, 0);
}

TEST_F(Toolkit, WindowsSitWhereTheDescriptionsPutThemWithTheirCursorAndFonts) {
  EXPECT_EQ(Control_Panel->Widget()->frameGeometry().topLeft(), QPoint(92, 70));
  EXPECT_EQ(Control_Panel->Widget()->size(), QSize(218, 131));
  EXPECT_EQ(Draw2D->Widget()->frameGeometry().topLeft(), QPoint(321, 69));
  EXPECT_EQ(Draw2D->Widget()->size(), QSize(502, 502));
  EXPECT_EQ(Draw2D->Image1->Widget()->geometry(), QRect(1, 1, 500, 500));
  EXPECT_EQ(Draw2D->Image1->Widget()->cursor().shape(), Qt::CrossCursor);
  // The control panel lies wholly to the left of the drawing window.
  EXPECT_LT(Control_Panel->Widget()->frameGeometry().right(), Draw2D->Widget()->frameGeometry().left());
}

TEST_F(Toolkit, NoCaptionIsClipped) {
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

TEST_F(Toolkit, ThePanelFillsTheResizedWindowAndTheAreaStays) {
  Draw2D->FillImage(9, 8, 7);
  for (QSize Size : {QSize(800, 700), QSize(200, 150), QSize(502, 502)}) {
    Draw2D->Widget()->resize(Size);
    QApplication::processEvents();
    EXPECT_EQ(Draw2D->Panel1->Widget()->geometry(), QRect(QPoint(0, 0), Size));
    EXPECT_EQ(Draw2D->Image1->Widget()->geometry(), QRect(1, 1, 500, 500));
  }
  EXPECT_TRUE(ScreenShowsSurface());
}

// Unaligned, the panel keeps its size; aligned again, it follows the window again; and
// unaligned once more, it still holds the drawing area, which is now its first child.
TEST_F(Toolkit, ThePanelUnalignedStopsFollowingTheWindowAndKeepsItsChildren) {
  QWidget* Panel = Draw2D->Panel1->Widget();
  const auto ResizeWindow = [](QSize Size) {
    Draw2D->Widget()->resize(Size);
    QApplication::processEvents();
  };
  Draw2D->Panel1->SetAlign(TAlign::alNone);
  ResizeWindow(QSize(800, 700));
  EXPECT_EQ(Panel->geometry(), QRect(0, 0, 502, 502));

  Draw2D->Panel1->SetAlign(TAlign::alClient);
  ResizeWindow(QSize(600, 550));
  EXPECT_EQ(Panel->geometry(), QRect(0, 0, 600, 550));

  Draw2D->Panel1->SetAlign(TAlign::alNone);
  ResizeWindow(QSize(700, 650));
  EXPECT_EQ(Panel->geometry(), QRect(0, 0, 600, 550));
  EXPECT_EQ(Panel->children(), QObjectList{Draw2D->Image1->Widget()});
}

// A close from the title bar, inside the loop: the drawing window's is only hidden and the
// loop goes on; the control panel's ends the loop.
TEST_F(Toolkit, ClosesReachTheRulesOfTheWindows) {
  bool LoopWentOn = false;
  QTimer::singleShot(0, [] { Draw2D->Widget()->close(); });
  QTimer::singleShot(30, [&] {
    LoopWentOn = true;
    EXPECT_FALSE(Draw2D->Visible());
    Control_Panel->Widget()->close();
  });
  Application.Run();
  EXPECT_TRUE(LoopWentOn) << "closing the drawing window ended the event loop";
}

TEST_F(Toolkit, MinimisingTheMainWindowMinimisesBoth) {
  Control_Panel->Widget()->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(Draw2D->Widget()->isMinimized());
  Control_Panel->Widget()->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(Draw2D->Widget()->isMinimized());
}
