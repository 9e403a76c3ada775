#include "curve/spoken_text.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const PointRoles[4] = {"start point", "tip of the start tangent", "end point", "tip of the end tangent"};

std::string Place(TPoint2D P) { return "x " + OneDecimal(P.X) + ", y " + OneDecimal(P.Y); }

}  // namespace

// Built from whole tenths, as the C library's formatting would use the locale's decimal
// separator.
std::string OneDecimal(double Value) {
  const long long Tenths = std::llround(Value * 10);
  const long long Whole = std::llabs(Tenths);
  std::string Text = Tenths < 0 ? "-" : "";
  Text += std::to_string(Whole / 10);
  Text += '.';
  Text += std::to_string(Whole % 10);
  return Text;
}

std::string PointText(std::int32_t Index, TPoint2D P) {
  return "Point " + std::to_string(Index + 1) + " of 4, " + PointRoles[Index] + ": " + Place(P);
}

std::string CurveText(TPoint2D Start, TPoint2D End, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return "Curve drawn from " + Place(Start) + " to " + Place(End) + ", in red " + std::to_string(R) + ", green " +
         std::to_string(G) + ", blue " + std::to_string(B);
}

std::string ClearedText() { return "Picture cleared: no points set"; }
