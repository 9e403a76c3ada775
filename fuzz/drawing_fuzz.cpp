// Arbitrary input for the line rasteriser and the drawing primitives, inside their ranges:
// PixelLine with ends anywhere in the 32-bit range, DrawMark with any Size 0..255 at
// world points up to about 3000 pixels off the picture, DrawPolyline with N 1..501.
// Every call is checked against what it must draw, on a surface filled with the
// complement of the drawing colour, so every byte it writes shows. A write outside the
// surface's memory stops the run through the address checks.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "platform/application.h"

namespace {

constexpr int Side = 500;

struct TColour {
  std::uint8_t R, G, B;
};

using TPixels = std::set<std::pair<int, int>>;

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "drawing_fuzz: %s\n", What);
  std::abort();
}

void Check(bool Holds, const char* What) {
  if (!Holds) Fail(What);
}

TBitmap& Surface() { return Draw2D->Image1->Bitmap(); }

// One row of the background, copied into every row of the surface and compared with it.
std::vector<std::uint8_t> BackgroundRow;

void Fill(TColour C) {
  BackgroundRow.resize(3 * Side);
  for (int X = 0; X < Side; ++X) {
    BackgroundRow[3 * X] = C.B;
    BackgroundRow[3 * X + 1] = C.G;
    BackgroundRow[3 * X + 2] = C.R;
  }
  for (int Y = 0; Y < Side; ++Y) std::memcpy(Surface().ScanLine(Y), BackgroundRow.data(), BackgroundRow.size());
}

// The pixels that changed from the background; each must hold exactly the drawing colour,
// and the bytes past the pixels of each row must be untouched.
TPixels Lit(TColour Background, TColour Drawn) {
  TPixels Pixels;
  const TBitmap& Bitmap = Surface();
  for (int Y = 0; Y < Side; ++Y) {
    const std::uint8_t* Row = Bitmap.Bits() + Y * Bitmap.BytesPerLine();
    for (std::ptrdiff_t I = 3 * Side; I < Bitmap.BytesPerLine(); ++I)
      Check(Row[I] == 0, "a row's padding was written");
    if (std::memcmp(Row, BackgroundRow.data(), BackgroundRow.size()) == 0) continue;
    for (int X = 0; X < Side; ++X) {
      const std::uint8_t* P = Row + 3 * X;
      if (P[0] == Background.B && P[1] == Background.G && P[2] == Background.R) continue;
      Check(P[0] == Drawn.B && P[1] == Drawn.G && P[2] == Drawn.R, "a pixel holds neither colour");
      Pixels.insert({X, Y});
    }
  }
  return Pixels;
}

bool Inside(TPixelPoint P) { return P.X >= 0 && P.X < Side && P.Y >= 0 && P.Y < Side; }

TPixelPoint PixelOf(const TPoint2D& P) { return {Draw2D->WorldToPixelX(P.X), Draw2D->WorldToPixelY(P.Y)}; }

TPixels DrawLine(TPixelPoint A, TPixelPoint B, TColour Background, TColour Drawn) {
  Fill(Background);
  Draw2D->PixelLine(A, B, Drawn.R, Drawn.G, Drawn.B);
  return Lit(Background, Drawn);
}

void CheckPixelLine(FuzzedDataProvider& In, TColour Background, TColour Drawn) {
  // Half the ends are drawn from the surface's own range, so most lines are drawn.
  const auto End = [&In] {
    if (In.ConsumeBool()) return In.ConsumeIntegral<std::int32_t>();
    return In.ConsumeIntegralInRange<std::int32_t>(-2, Side + 1);
  };
  const TPixelPoint A{End(), End()};
  const TPixelPoint B{End(), End()};
  std::uint8_t* const RowBefore = Draw2D->RowPtr;
  const TPixels Forward = DrawLine(A, B, Background, Drawn);
  if (!Inside(A) || !Inside(B)) {
    Check(Forward.empty(), "a line with an end outside drew");
    Check(Draw2D->RowPtr == RowBefore, "a line with an end outside fetched a row");
    return;
  }
  const std::int64_t Dx = std::int64_t{B.X} - A.X;
  const std::int64_t Dy = std::int64_t{B.Y} - A.Y;
  const std::int64_t Major = std::max(std::abs(Dx), std::abs(Dy));
  Check(static_cast<std::int64_t>(Forward.size()) == Major + 1, "the pixel count is not max(|dx|, |dy|) + 1");
  Check(Forward.count({A.X, A.Y}) == 1 && Forward.count({B.X, B.Y}) == 1, "an end is not lit");
  const bool AlongX = std::abs(Dx) >= std::abs(Dy);
  std::set<int> MajorSteps;
  for (const auto& [X, Y] : Forward) {
    Check(X >= std::min(A.X, B.X) && X <= std::max(A.X, B.X) && Y >= std::min(A.Y, B.Y) && Y <= std::max(A.Y, B.Y),
          "a pixel lies outside the rectangle of the ends");
    MajorSteps.insert(AlongX ? X : Y);
    // Each pixel lies within half a pixel of the exact line, across the major axis.
    const std::int64_t Off = (Y - std::int64_t{A.Y}) * Dx - (X - std::int64_t{A.X}) * Dy;
    Check(2 * std::abs(Off) <= Major, "a pixel lies more than half a pixel from the line");
  }
  Check(static_cast<std::int64_t>(MajorSteps.size()) == Major + 1, "a major step has two pixels");
  Check(DrawLine(B, A, Background, Drawn) == Forward, "the two directions light different pixels");
}

// World coordinates up to about 3000 pixels off the picture, well inside the 32-bit range
// that the mapping needs.
TPoint2D WorldPoint(FuzzedDataProvider& In, double Reach) {
  const double X = In.ConsumeFloatingPointInRange(-5.0 - Reach, 150.0 + Reach);
  const double Y = In.ConsumeFloatingPointInRange(-10.0 - Reach, 300.0 + Reach);
  return {X, Y};
}

void CheckDrawMark(FuzzedDataProvider& In, TColour Background, TColour Drawn) {
  const TPoint2D P = WorldPoint(In, 900.0);
  const std::uint8_t Size = In.ConsumeIntegral<std::uint8_t>();
  Fill(Background);
  const std::uint64_t RepaintsBefore = Draw2D->Image1->Repaints();
  Draw2D->DrawMark(P, Size, Drawn.R, Drawn.G, Drawn.B);
  Check(Draw2D->Image1->Repaints() == RepaintsBefore + 1, "DrawMark did not repaint once");
  const TPixels Pixels = Lit(Background, Drawn);
  const TPixelPoint C = PixelOf(P);
  const std::int64_t S = Size;
  const bool Fits = C.X - S >= 0 && C.X + S < Side && C.Y - S >= 0 && C.Y + S < Side;
  if (!Fits) {
    Check(Pixels.empty(), "a cross that does not fit drew");
    return;
  }
  Check(static_cast<std::int64_t>(Pixels.size()) == 4 * S + 1, "the cross does not have 4 Size + 1 pixels");
  for (const auto& [X, Y] : Pixels)
    Check((Y == C.Y && std::abs(X - C.X) <= S) || (X == C.X && std::abs(Y - C.Y) <= S),
          "a pixel of the cross lies off its arms");
}

// The polyline lights exactly the pixels of its lines whose two ends are inside; points
// past N are placed on the picture, so reading one would light pixels of a line too many.
void CheckDrawPolyline(FuzzedDataProvider& In, TColour Background, TColour Drawn) {
  static TPoint2D Points[501];
  const int N = In.ConsumeIntegralInRange<int>(1, 501);
  const double Reach = In.ConsumeBool() ? 10.0 : 300.0;
  for (int K = 0; K < N; ++K) Points[K] = WorldPoint(In, Reach);
  for (int K = N; K < 501; ++K) Points[K] = WorldPoint(In, 0.0);
  Fill(Background);
  Draw2D->DrawPolyline(Points, static_cast<std::uint16_t>(N), Drawn.R, Drawn.G, Drawn.B);
  const TPixels Pixels = Lit(Background, Drawn);

  Fill(Background);
  std::int64_t Bound = 0;
  for (int K = 1; K < N; ++K) {
    const TPixelPoint A = PixelOf(Points[K - 1]);
    const TPixelPoint B = PixelOf(Points[K]);
    if (!Inside(A) || !Inside(B)) continue;
    Draw2D->PixelLine(A, B, Drawn.R, Drawn.G, Drawn.B);
    Bound += std::max(std::abs(A.X - B.X), std::abs(A.Y - B.Y)) + 1;
  }
  Check(Pixels == Lit(Background, Drawn), "the polyline differs from its lines with both ends inside");
  Check(static_cast<std::int64_t>(Pixels.size()) <= Bound, "the polyline lit more pixels than its lines have");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application.Initialize(*Argc, *Argv);
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider In(Data, Size);
  const int Operation = In.ConsumeIntegralInRange<int>(0, 2);
  const TColour Drawn{In.ConsumeIntegral<std::uint8_t>(), In.ConsumeIntegral<std::uint8_t>(),
                      In.ConsumeIntegral<std::uint8_t>()};
  const TColour Background{static_cast<std::uint8_t>(~Drawn.R), static_cast<std::uint8_t>(~Drawn.G),
                           static_cast<std::uint8_t>(~Drawn.B)};
  switch (Operation) {
    case 0: CheckPixelLine(In, Background, Drawn); break;
    case 1: CheckDrawMark(In, Background, Drawn); break;
    default: CheckDrawPolyline(In, Background, Drawn); break;
  }
  return 0;
}
