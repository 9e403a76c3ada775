/*
 * Tries the platform layer on a small probe form, apart from the program's own windows. A form is
 * built from a description, whose control and handler names are matched against the table the
 * class publishes; the first tests break one name at a time and expect the refusal to name it. The
 * FormRun tests then create the form through Application and drive it with real Qt input, down to
 * the handlers that record what arrived. The last tests need no form and check the bitmap's
 * rectangle drawing and row access.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/description.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/published.h"
#include "program_fixture.h"

namespace {

// One call of the mouse handler as it arrived, kept so that a test can compare a whole series of
// presses afterwards.
struct TPress {
  TMouseButton Button;
  TShiftState Shift;
  int X, Y;
};

// A form of the kind the program's windows are, for trying the platform on its own.
class TProbeForm : public TForm {
public:
  TButton* Button1 = nullptr;
  TImage* Image1 = nullptr;
  int Clicks = 0;
  std::vector<TPress> Presses;

  void Clicked(TObject*) {
    ++Clicks;
    // The count goes up before the throw, so the failed click is counted too, and a second click
    // shows that the program still answers.
    if (Clicks == 1) throw std::runtime_error("The first click fails.");
  }
  void Pressed(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Presses.push_back({Button, Shift, X, Y});
  }

  // Links the names used in descriptions to members of this class. A handler's signature counts as
  // well as its name: Clicked fits OnClick, while Pressed, with its button and position, fits
  // OnMouseDown.
  static const TPublished& Published() {
    static const TPublished Table = {
        .Fields = {PublishedField("Button1", &TProbeForm::Button1), PublishedField("Image1", &TProbeForm::Image1)},
        .Handlers = {PublishedHandler("Clicked", &TProbeForm::Clicked),
                     PublishedHandler("Pressed", &TProbeForm::Pressed)},
    };
    return Table;
  }
  static const TFormDesc Description;
};

constexpr TControlDesc ProbeControls[] = {
    {.Name = "Button1", .Kind = TControlKind::Button, .Left = 0, .Top = 0, .Width = 60, .Height = 20,
     .Caption = "Go", .OnClick = "Clicked"},
    {.Name = "Image1", .Kind = TControlKind::Image, .Left = 0, .Top = 30, .Width = 100, .Height = 100,
     .OnMouseDown = "Pressed"},
};

// Defined after ProbeControls because it refers to that array, which must live as long as the
// description does.
const TFormDesc TProbeForm::Description = {.Name = "Probe",
                                           .Caption = "Probe",
                                           .Left = 10,
                                           .Top = 10,
                                           .ClientWidth = 120,
                                           .ClientHeight = 140,
                                           .Color = clBtnFace,
                                           .Font = {},
                                           .Visible = true,
                                           .Controls = ProbeControls};

// Copies the probe's description and changes only its controls. The span does not own them, so the
// array passed in must outlive the returned description.
TFormDesc With(std::span<const TControlDesc> Controls) {
  TFormDesc Description = TProbeForm::Description;
  Description.Controls = Controls;
  return Description;
}

// Loads into a fresh form each time, so one refused description cannot affect the next. Only
// EDescriptionError is turned into text; any other exception escapes and fails the test.
std::string LoadError(const TFormDesc& Description) {
  TProbeForm Form;
  try {
    Form.Load(Description, TProbeForm::Published());
  } catch (const EDescriptionError& Error) {
    return Error.what();
  }
  return "";
}

}  // namespace

TEST(FormDescription, ANameThatDoesNotResolveIsRefusedAndNamed) {
  const TControlDesc UnknownHandler[] = {ProbeControls[0], {.Name = "Image1", .Kind = TControlKind::Image,
                                                            .OnMouseDown = "Presed"}};
  // Pressed is published, but with the mouse signature, so the name alone must not be enough for
  // OnClick.
  const TControlDesc WrongKindOfHandler[] = {{.Name = "Button1", .Kind = TControlKind::Button, .OnClick = "Pressed"},
                                             ProbeControls[1]};
  const TControlDesc NoField[] = {ProbeControls[0], ProbeControls[1],
                                  {.Name = "Button9", .Kind = TControlKind::Button}};
  // The reverse of NoField: the class publishes Image1 but no control fills it, and the field
  // would otherwise stay null until a handler used it.
  const TControlDesc NoComponent[] = {ProbeControls[0]};
  const TControlDesc WrongKindOfComponent[] = {{.Name = "Button1", .Kind = TControlKind::Image}, ProbeControls[1]};
  const TControlDesc UnknownParent[] = {{.Name = "Button1", .Kind = TControlKind::Button, .Parent = "Panel7"},
                                        ProbeControls[1]};
  struct Case {
    TFormDesc Description;
    const char* Named;
  } Cases[] = {
      {With(UnknownHandler), "\"Presed\""},        {With(WrongKindOfHandler), "\"Pressed\""},
      {With(NoField), "\"Button9\""},               {With(NoComponent), "Image1"},
      {With(WrongKindOfComponent), "Button1"},      {With(UnknownParent), "\"Panel7\""},
  };
  for (const Case& C : Cases) EXPECT_NE(LoadError(C.Description).find(C.Named), std::string::npos) << C.Named;
  EXPECT_EQ(LoadError(TProbeForm::Description), "");
}

const TControlDesc BrokenControls[] = {{.Name = "Button1", .Kind = TControlKind::Button, .OnClick = "Clikced"},
                                       ProbeControls[1]};

// Its own Description hides the inherited one, while Published still comes from TProbeForm, so the
// misspelt handler is the only difference.
struct TBrokenForm : TProbeForm {
  static const TFormDesc Description;
};
// Reads TProbeForm::Description while statics are initialised. That works because both are defined
// in this file, in this order.
const TFormDesc TBrokenForm::Description = With(BrokenControls);

// The statement runs in a child process, so the exit does not end the test run, and the pattern is
// matched against what the child writes to stderr.
TEST(FormDescription, CreatingAFormFromABrokenDescriptionStopsStartUpNamingIt) {
  EXPECT_EXIT(
      {
        // The error box is answered at once, so only the exit remains to be seen.
        WhenModalOpens([](QWidget* Box) { qobject_cast<QMessageBox*>(Box)->accept(); });
        TBrokenForm* Broken = nullptr;
        Application.CreateForm(Broken);
      },
      ::testing::ExitedWithCode(1), "\"Clikced\"");
}

class FormRun : public ::testing::Test {
protected:
  void SetUp() override { Application.CreateForm(Form); }
  // Forms are destroyed after each test, so the next one created is again the first, and with it
  // the main form.
  void TearDown() override { Application.DestroyForms(); }
  TProbeForm* Form = nullptr;
};

// An error escaping a handler is shown with its text, and the program goes on.
TEST_F(FormRun, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
  std::string Shown;
  // Set up before the click, since the modal box holds up the click until it is answered. The
  // ASSERT inside leaves only this callback, not the test.
  WhenModalOpens([&](QWidget* Box) {
    auto* Message = qobject_cast<QMessageBox*>(Box);
    ASSERT_NE(Message, nullptr);
    Shown = Message->text().toStdString();
    EXPECT_EQ(Message->icon(), QMessageBox::Critical);
    Message->accept();
  });
  ClickOn(Form->Button1->Widget(), QPoint(5, 5));
  EXPECT_EQ(Shown, "The first click fails.");
  ClickOn(Form->Button1->Widget(), QPoint(5, 5));
  EXPECT_EQ(Form->Clicks, 2);
}

TEST_F(FormRun, EveryPressOfEveryButtonIsReportedAtItsPixel) {
  QWindow* Window = Form->Widget()->windowHandle();
  // Input goes to the top-level window, so the image's pixels are shifted by its origin there.
  // Offset 99 is the last column or row of the 100 pixel image.
  const QPoint Origin = Form->Image1->Widget()->mapTo(Form->Widget(), QPoint(0, 0));
  QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier, Origin + QPoint(3, 4));
  QTest::mouseClick(Window, Qt::RightButton, Qt::ShiftModifier, Origin + QPoint(99, 0));
  QTest::mouseClick(Window, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, Origin + QPoint(0, 99));
  QTest::mouseDClick(Window, Qt::LeftButton, Qt::NoModifier, Origin + QPoint(50, 60));
  QApplication::processEvents();
  // Three single clicks give one press each and the double click two, hence five.
  ASSERT_EQ(Form->Presses.size(), 5u);
  const TPress& Left = Form->Presses[0];
  EXPECT_EQ(Left.Button, TMouseButton::mbLeft);
  // The shift state includes the pressed button itself, so it is not empty even with no key held.
  EXPECT_EQ(Left.Shift, ssLeft);
  EXPECT_EQ((std::pair{Left.X, Left.Y}), (std::pair{3, 4}));
  EXPECT_EQ(Form->Presses[1].Button, TMouseButton::mbRight);
  EXPECT_EQ(Form->Presses[1].Shift, ssShift | ssRight);
  EXPECT_EQ((std::pair{Form->Presses[1].X, Form->Presses[1].Y}), (std::pair{99, 0}));
  EXPECT_EQ(Form->Presses[2].Button, TMouseButton::mbMiddle);
  EXPECT_EQ(Form->Presses[2].Shift, ssCtrl | ssAlt | ssMiddle);
  // A double click is two presses, the second one marked.
  EXPECT_EQ(Form->Presses[3].Shift & ssDouble, 0);
  EXPECT_EQ(Form->Presses[4].Shift & ssDouble, ssDouble);
  EXPECT_EQ((std::pair{Form->Presses[4].X, Form->Presses[4].Y}), (std::pair{50, 60}));
}

TEST_F(FormRun, TheFirstFormIsTheMainFormAndClosingItEndsTheLoop) {
  EXPECT_EQ(Application.MainForm(), Form);
  // Queued before Run, which does not return until the loop ends; the close happens in the loop's
  // first round.
  QTimer::singleShot(0, [this] { Form->Widget()->close(); });
  Application.Run();
  EXPECT_FALSE(Form->Visible());
}

TEST(Canvas, RectangleLeavesOutTheRightColumnAndTheBottomRow) {
  TBitmap Bitmap;
  Bitmap.SetWidth(6);
  Bitmap.SetHeight(5);
  // Blanks all 18 bytes of each row, 3 for each of 6 pixels, so that whatever the rectangle leaves
  // alone reads as a dot below.
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 18; ++X) Bitmap.ScanLine(Y)[X] = 0;
  Bitmap.Canvas().Pen.Color = PackColor(1, 2, 3);
  Bitmap.Canvas().Brush.Color = PackColor(4, 5, 6);
  // The right and bottom bounds are exclusive: 1 to 5 covers columns 1 to 4, and 1 to 4 covers
  // rows 1 to 3. The pen draws the outermost pixels of that area, leaving the brush columns 2 and
  // 3 of row 2.
  Bitmap.Canvas().Rectangle(1, 1, 5, 4);
  const char* Expected[] = {"......", ".pppp.", ".pbbp.", ".pppp.", "......"};
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 6; ++X) {
      // A pixel's bytes lie as blue, green, red, so the pen's (1, 2, 3) is stored as 3, 2, 1. A
      // colour that is none of the three expected becomes a question mark, which matches nothing.
      const std::uint8_t* P = Bitmap.ScanLine(Y) + 3 * X;
      const char Got = P[2] == 1 && P[1] == 2 && P[0] == 3 ? 'p' : P[2] == 4 && P[1] == 5 && P[0] == 6 ? 'b'
                       : P[0] == 0 && P[1] == 0 && P[2] == 0                                           ? '.'
                                                                                                       : '?';
      EXPECT_EQ(Got, Expected[Y][X]) << X << ", " << Y;
    }
}

TEST(Bitmap, RowsAreReachedByNumberOnlyInsideTheRaster) {
  TBitmap Bitmap;
  Bitmap.SetWidth(500);
  Bitmap.SetHeight(500);
  EXPECT_EQ(Bitmap.ScanLine(0), Bitmap.Bits());
  // Rows run downwards in memory without padding: 500 pixels of 3 bytes make 1500 bytes a row.
  EXPECT_EQ(Bitmap.ScanLine(499) - Bitmap.ScanLine(0), 499 * 1500);
  EXPECT_THROW(Bitmap.ScanLine(500), std::out_of_range);
  EXPECT_THROW(Bitmap.ScanLine(-1), std::out_of_range);
  // The three are row 0 twice and row 499 once; reading Bits does not count.
  EXPECT_EQ(Bitmap.ScanLineFetches(), 3u);  // the refused rows are not fetched
}
