#include "curve/spoken_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

const char* const PointRoles[4] = {"start point", "tip of the start tangent", "end point", "tip of the end tangent"};

// A press's text is written at the press wherever a screen reader may listen (under Win32
// and on the web, always), so each is written into one string, without temporaries.
void AppendWhole(std::string& Text, long long Value) {
  char Digits[24];
  Text.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

// Built from whole tenths, as the C library's formatting would use the locale's decimal
// separator.
void AppendOneDecimal(std::string& Text, double Value) {
  const long long Tenths = std::llround(Value * 10);
  const long long Whole = std::llabs(Tenths);
  if (Tenths < 0) Text += '-';
  AppendWhole(Text, Whole / 10);
  Text += '.';
  AppendWhole(Text, Whole % 10);
}

void AppendPlace(std::string& Text, TPoint2D P) {
  Text += "x ";
  AppendOneDecimal(Text, P.X);
  Text += ", y ";
  AppendOneDecimal(Text, P.Y);
}

}  // namespace

std::string OneDecimal(double Value) {
  std::string Text;
  AppendOneDecimal(Text, Value);
  return Text;
}

std::string PointText(std::int32_t Index, TPoint2D P) {
  std::string Text;
  Text.reserve(160);  // with room for the curve's text, which the fourth press adds
  Text += "Point ";
  AppendWhole(Text, Index + 1);
  Text += " of 4, ";
  Text += PointRoles[Index];
  Text += ": ";
  AppendPlace(Text, P);
  return Text;
}

std::string CurveText(TPoint2D Start, TPoint2D End, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  std::string Text;
  Text.reserve(96);
  Text += "Curve drawn from ";
  AppendPlace(Text, Start);
  Text += " to ";
  AppendPlace(Text, End);
  Text += ", in red ";
  AppendWhole(Text, R);
  Text += ", green ";
  AppendWhole(Text, G);
  Text += ", blue ";
  AppendWhole(Text, B);
  return Text;
}

std::string ClearedText() { return "Picture cleared: no points set"; }
