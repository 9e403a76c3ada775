// What a screen reader hears of the real program on a Linux desktop, read and operated
// through AT-SPI by the client the screen readers themselves use, in a session of the
// test's own under openbox.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "panel_places.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

struct TAccessible {
  int Depth;
  std::string Role, Name, Description;
  std::vector<std::string> States;
  bool Has(const std::string& State) const { return std::find(States.begin(), States.end(), State) != States.end(); }
};

bool Eventually(const std::function<bool()>& Done, std::chrono::milliseconds Timeout = 5s) {
  for (const auto End = std::chrono::steady_clock::now() + Timeout; !Done();) {
    if (std::chrono::steady_clock::now() >= End) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

class AtSpi : public ::testing::Test {
protected:
  void SetUp() override {
    if (!X.Ready()) GTEST_SKIP() << "Xvfb with openbox could not be started";
    // As a screen reader does when it starts: it tells the desktop that assistive
    // technology is listening, and the toolkit then offers its objects.
    X.Run({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
           "variant:boolean:true"});
    X.StartProgram(FERGUSON_BINARY);
    Panel = X.WaitForWindow("Control Panel");
    Drawing = X.WaitForWindow("Ferguson Curve");
    ASSERT_NE(Panel, 0u);
    ASSERT_NE(Drawing, 0u);
    ASSERT_TRUE(Eventually([&] { return Find("ROLE_IMAGE", "Drawing area") != nullptr; }))
        << "the program never appeared on the accessibility bus:\n" << X.ProgramErrors();
  }

  // What one step of the screen reader's client answers.
  QJsonValue Probe(const std::vector<std::string>& Step) {
    std::vector<std::string> Command = {FERGUSON_SYSTEM_PYTHON, FERGUSON_ATSPI_PROBE, Step[0], "Ferguson Curve"};
    Command.insert(Command.end(), Step.begin() + 1, Step.end());
    QByteArray Answer = QByteArray::fromStdString(X.Run(Command));
    Answer.prepend('[').append(']');
    return QJsonDocument::fromJson(Answer).array().at(0);
  }

  std::vector<TAccessible> Tree() {
    std::vector<TAccessible> Nodes;
    for (const QJsonValue& V : Probe({"tree"}).toArray()) {
      const QJsonObject O = V.toObject();
      TAccessible Node{O["depth"].toInt(), O["role"].toString().toStdString(), O["name"].toString().toStdString(),
                       O["description"].toString().toStdString(), {}};
      for (const QJsonValue& S : O["states"].toArray()) Node.States.push_back(S.toString().toStdString());
      Nodes.push_back(Node);
    }
    Tree_ = Nodes;
    return Nodes;
  }

  // The object of that role and name in a fresh reading of the tree, or nullptr.
  const TAccessible* Find(const std::string& Role, const std::string& Name) {
    Tree();
    for (const TAccessible& Node : Tree_)
      if (Node.Role == Role && Node.Name == Name) return &Node;
    return nullptr;
  }

  // The chooser stays in the tree, hidden, once it has been opened.
  bool ChooserShowing() {
    const TAccessible* Chooser = Find("ROLE_DIALOG", "Select Color");
    return Chooser != nullptr && Chooser->Has("showing");
  }

  // Whether the object of that role and name, in a fresh reading, has the state.
  bool HasState(const std::string& Role, const std::string& Name, const std::string& State) {
    const TAccessible* Node = Find(Role, Name);
    return Node != nullptr && Node->Has(State);
  }

  std::string DescriptionOf(const std::string& Role, const std::string& Name) {
    const TAccessible* Node = Find(Role, Name);
    return Node != nullptr ? Node->Description : "(none)";
  }

  void Press(const std::string& Button) { EXPECT_TRUE(Probe({"press", Button}).toBool()) << Button; }

  QPoint AreaAt(QPoint Pixel) { return X.ClientOrigin(Drawing) + QPoint(1, 1) + Pixel; }
  QRgb PixelOnScreen(QPoint Pixel) { return X.Grab(AreaAt(Pixel), QSize(1, 1)).pixel(0, 0); }

  TXSession X{{.WindowManager = true, .Accessibility = true}};
  unsigned long Panel = 0, Drawing = 0;
  std::vector<TAccessible> Tree_;
};

// Each window a frame named by its caption, each control under it with its role and name.
TEST_F(AtSpi, EveryObjectHasItsRoleAndName) {
  struct TExpected {
    int Depth;
    const char* Role;
    const char* Name;
    const char* Description;
    bool Focusable;
  };
  const TExpected Expected[] = {
      {0, "ROLE_APPLICATION", "Ferguson Curve", nullptr, false},
      {1, "ROLE_FRAME", "Control Panel", "", false},
      {2, "ROLE_PUSH_BUTTON", "Clear", "", true},
      {2, "ROLE_PUSH_BUTTON", "Exit", "", true},
      {2, "ROLE_LABEL", "Set Points by Mouse", "", false},
      {2, "ROLE_PUSH_BUTTON", "Curve Color", "Curve colour: red 0, green 0, blue 200", true},
      {2, "ROLE_IMAGE", "Curve colour: red 0, green 0, blue 200", "", false},
      {1, "ROLE_FRAME", "Ferguson Curve", "", false},
      {2, "ROLE_PANEL", "", "", false},
      {3, "ROLE_IMAGE", "Drawing area", "Set Points by Mouse", true},
  };
  const std::vector<TAccessible> Nodes = Tree();
  ASSERT_EQ(Nodes.size(), std::size(Expected));
  for (std::size_t I = 0; I < Nodes.size(); ++I) {
    SCOPED_TRACE(Expected[I].Name);
    EXPECT_EQ(Nodes[I].Depth, Expected[I].Depth);
    EXPECT_EQ(Nodes[I].Role, Expected[I].Role);
    EXPECT_EQ(Nodes[I].Name, Expected[I].Name);
    if (Expected[I].Description != nullptr) {
      EXPECT_EQ(Nodes[I].Description, Expected[I].Description);
    }
    EXPECT_EQ(Nodes[I].Has("focusable"), Expected[I].Focusable);
    EXPECT_TRUE(Nodes[I].Has("showing"));
  }
  Press("Exit");
  EXPECT_EQ(X.WaitForExit(), 0);
}

// Operated by a screen reader alone: "Clear" wipes a cross, "Curve Color" opens the
// chooser, a colour set in it and confirmed is announced as the swatch's new name, and
// "Exit" ends the program.
TEST_F(AtSpi, TheButtonsWorkThroughTheirActionsAndTheNewColourIsAnnounced) {
  const QPoint Point(200, 200);
  X.Click(AreaAt(Point));
  ASSERT_TRUE(Eventually([&] { return PixelOnScreen(Point) != qRgb(255, 255, 255); })) << "no cross drawn";
  Press("Clear");
  EXPECT_TRUE(Eventually([&] { return PixelOnScreen(Point) == qRgb(255, 255, 255); })) << "\"Clear\" left the cross";

  // As a keyboard user would be, in the control panel; the chooser gives it back.
  X.RequestActivate(Panel);
  ASSERT_TRUE(X.WaitUntilActive(Panel));
  Press("Curve Color");
  ASSERT_TRUE(Eventually([&] { return ChooserShowing(); })) << "no chooser opened";
  for (const auto& [Field, Value] : {std::pair{"Red:", "10"}, {"Green:", "160"}, {"Blue:", "20"}})
    EXPECT_EQ(Probe({"set-value", Field, Value}).toDouble(), std::stoi(Value)) << Field;
  const QJsonArray Announced = Probe({"press-watching", "OK", "ROLE_IMAGE"}).toArray();
  EXPECT_TRUE(Announced.contains(QStringLiteral("Curve colour: red 10, green 160, blue 20")))
      << QJsonDocument(Announced).toJson().toStdString();
  EXPECT_TRUE(Eventually([&] { return !ChooserShowing(); })) << "the chooser stayed open";
  EXPECT_NE(Find("ROLE_IMAGE", "Curve colour: red 10, green 160, blue 20"), nullptr);
  // The button has the focus again and carries the colour, which a screen reader reads.
  const TAccessible* CurveColor = Find("ROLE_PUSH_BUTTON", "Curve Color");
  ASSERT_NE(CurveColor, nullptr);
  EXPECT_EQ(CurveColor->Description, "Curve colour: red 10, green 160, blue 20");
  EXPECT_TRUE(Eventually([&] { return HasState("ROLE_PUSH_BUTTON", "Curve Color", "focused"); }))
      << "\"Curve Color\" does not have the focus after the chooser";
  EXPECT_EQ(X.Grab(X.ClientOrigin(Panel) + SwatchAt + QPoint(5, 5), QSize(1, 1)).pixel(0, 0), qRgb(10, 160, 20));

  Press("Exit");
  EXPECT_EQ(X.WaitForExit(), 0);
}

// From the keyboard alone: the drawing area has the focus in its window, the arrows move
// the cursor and Space sets a point; each change of its description is sent while it has
// the focus, and it says what was set.
TEST_F(AtSpi, TheDrawingAreaTakesKeysAndDescribesWhatTheySet) {
  X.RequestActivate(Drawing);
  ASSERT_TRUE(X.WaitUntilActive(Drawing));
  ASSERT_TRUE(Eventually([&] { return HasState("ROLE_IMAGE", "Drawing area", "focused"); }))
      << "the drawing area does not have the focus in its active window";
  // Five tens left and five up from the middle: pixel (200, 200).
  std::vector<std::string> Keys(5, "shift+Left");
  Keys.insert(Keys.end(), 5, "shift+Up");
  Keys.push_back("space");
  const QJsonArray Announced = Probe([&] {
    std::vector<std::string> Step = {"keys-watching"};
    Step.insert(Step.end(), Keys.begin(), Keys.end());
    return Step;
  }()).toArray();
  int OnTheFocusedArea = 0;
  for (const QJsonValue& A : Announced)
    if (A["name"].toString() == QStringLiteral("Drawing area") && A["focused"].toBool()) ++OnTheFocusedArea;
  EXPECT_GE(OnTheFocusedArea, 1) << QJsonDocument(Announced).toJson().toStdString();
  EXPECT_TRUE(Eventually([&] {
    return DescriptionOf("ROLE_IMAGE", "Drawing area") == "Point 1 of 4, start point: x 57.0, y 176.0";
  })) << DescriptionOf("ROLE_IMAGE", "Drawing area");
  EXPECT_NE(PixelOnScreen({200, 200}), qRgb(255, 255, 255)) << "no cross at the cursor";

  X.RequestClose(Panel);
  EXPECT_EQ(X.WaitForExit(), 0);
}

}  // namespace
