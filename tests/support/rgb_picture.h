#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

struct TRgb {
  std::uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
  friend std::ostream& operator<<(std::ostream& Out, const TRgb& C) {
    return Out << "(" << int(C.R) << ", " << int(C.G) << ", " << int(C.B) << ")";
  }
};

constexpr TRgb White{255, 255, 255};

// A picture of any size as its pixels, row 0 at the top first: the drawing surface, a grab
// of the screen, a reviewed picture.
struct TPicture {
  int Width = 0, Height = 0;
  std::vector<TRgb> Pixels;

  TPicture() = default;
  TPicture(int W, int H, TRgb Fill = White) : Width(W), Height(H), Pixels(static_cast<std::size_t>(W) * H, Fill) {}
  TRgb& At(int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
  TRgb At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
  friend bool operator==(const TPicture&, const TPicture&) = default;
};
