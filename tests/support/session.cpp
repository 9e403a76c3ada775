/*
 * Turns the text of a session into steps, and a "keys" step into single key presses. ParseSession
 * takes a line at a time, reads the verb and then its arguments, and throws through Refuse at the
 * first fault, so a caller gets the whole session or nothing. TSessionKeyboard remembers the
 * cursor between calls, so "keys" steps must be passed to it once each and in session order.
 */
#include "session.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int SurfaceSize = 500;

[[noreturn]] void Refuse(int Line, const std::string& Why) {
  throw std::runtime_error("session line " + std::to_string(Line) + ": " + Why);
}

int Coordinate(std::istringstream& Words, int Line) {
  int Value = -1;
  // The range is 0 to 499, so 500 is refused just like a missing or non-numeric word.
  if (!(Words >> Value) || Value < 0 || Value >= SurfaceSize) Refuse(Line, "a pixel coordinate 0 to 499 is missing");
  return Value;
}

std::uint8_t Channel(std::istringstream& Words, int Line) {
  // Read as an int, since extracting into a std::uint8_t would take a single character: "65" would
  // give the code of '6'.
  int Value = -1;
  if (!(Words >> Value) || Value < 0 || Value > 255) Refuse(Line, "a colour channel 0 to 255 is missing");
  return static_cast<std::uint8_t>(Value);
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

}  // namespace

std::vector<TSessionStep> ParseSession(const std::string& Text) {
  std::vector<TSessionStep> Steps;
  std::istringstream Lines(Text);
  std::string LineText;
  for (int Line = 1; std::getline(Lines, LineText); ++Line) {
    std::istringstream Words(LineText);
    std::string Verb;
    // A blank line yields no verb, so Verb[0] is only looked at when there is one. Skipped lines
    // still count in Line, and may follow "exit".
    if (!(Words >> Verb) || Verb[0] == '#') continue;
    if (!Steps.empty() && Steps.back().Kind == TSessionStep::TKind::Exit) Refuse(Line, "a step after \"exit\"");
    TSessionStep Step;
    if (Verb == "press" || Verb == "double") {
      Step.Kind = Verb == "press" ? TSessionStep::TKind::Press : TSessionStep::TKind::DoubleClick;
      Step.X = Coordinate(Words, Line);
      Step.Y = Coordinate(Words, Line);
      if (Step.Kind == TSessionStep::TKind::Press) {
        std::string Button;
        // A missing word leaves Button empty, which ends in the refusal below.
        Words >> Button;
        if (Button == "left") {
          Step.Button = TSessionStep::TButton::Left;
        } else if (Button == "right") {
          Step.Button = TSessionStep::TButton::Right;
        } else if (Button == "middle") {
          Step.Button = TSessionStep::TButton::Middle;
        } else {
          Refuse(Line, "the button must be left, right or middle");
        }
      }
    } else if (Verb == "clear") {
      Step.Kind = TSessionStep::TKind::Clear;
    } else if (Verb == "color") {
      Step.Kind = TSessionStep::TKind::Color;
      Step.R = Channel(Words, Line);
      Step.G = Channel(Words, Line);
      Step.B = Channel(Words, Line);
      std::string Answer;
      Words >> Answer;
      if (Answer != "confirm" && Answer != "cancel") Refuse(Line, "the chooser must be answered confirm or cancel");
      Step.Confirm = Answer == "confirm";
    } else if (Verb == "keys") {
      Step.Kind = TSessionStep::TKind::Keys;
      Step.X = Coordinate(Words, Line);
      Step.Y = Coordinate(Words, Line);
      std::string Key;
      Words >> Key;
      if (Key != "space" && Key != "enter") Refuse(Line, "the point is set with space or enter");
      Step.Enter = Key == "enter";
    } else if (Verb == "exit") {
      Step.Kind = TSessionStep::TKind::Exit;
    } else {
      Refuse(Line, "unknown step \"" + Verb + "\"");
    }
    // Whatever is left over is refused, so a comment cannot follow a step on its line.
    std::string Extra;
    if (Words >> Extra) Refuse(Line, "unexpected \"" + Extra + "\"");
    Steps.push_back(Step);
  }
  return Steps;
}

std::vector<TSessionStep> ReadSession(const std::string& Path) { return ParseSession(ReadFile(Path)); }

// Step must be a "keys" step: the kind is not checked, and X and Y of another kind would move the
// cursor all the same.
std::vector<TSessionKey> TSessionKeyboard::KeysOf(const TSessionStep& Step) {
  using TKey = TSessionKey::TKey;
  std::vector<TSessionKey> Keys;
  const auto Walk = [&](int& At, int To, TKey Less, TKey More) {
    while (At != To) {
      // The distance is measured anew for each key, so the walk never overshoots: 250 to 273 takes
      // two Shift+Right and three Right. No distance gives no arrows.
      const int Pixels = std::abs(To - At) >= 10 ? 10 : 1;
      Keys.push_back({To < At ? Less : More, Pixels == 10});
      At += To < At ? -Pixels : Pixels;
    }
  };
  Walk(X_, Step.X, TKey::Left, TKey::Right);
  Walk(Y_, Step.Y, TKey::Up, TKey::Down);
  Keys.push_back({Step.Enter ? TKey::Enter : TKey::Space, false});
  return Keys;
}

std::string XdotoolName(const TSessionKey& Key) {
  // Indexed by TKey, so the order must match the enumerators.
  static const char* const Names[] = {"Left", "Right", "Up", "Down", "space", "Return"};
  return std::string(Key.Shift ? "shift+" : "") + Names[static_cast<int>(Key.Key)];
}
