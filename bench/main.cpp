// Each figure pairs the program's work with a reference doing the least the same result
// needs, both measured here in one process; scripts/bench divides their medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "control_panel/control_panel.h"
#include "curve/ferguson.h"
#include "drawing/draw2d.h"
#include "platform/application.h"
#include "reference_windows.h"

namespace {

constexpr int Side = 500;

void EnsureForms() {
  if (Draw2D != nullptr) return;
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  QApplication::processEvents();
}

void DestroyForms() {
  Application.DestroyForms();
  Control_Panel = nullptr;
  Draw2D = nullptr;
  QApplication::processEvents();
}

[[noreturn]] void Fail(const char* Message) {
  std::fprintf(stderr, "ferguson-bench: %s\n", Message);
  std::exit(EXIT_FAILURE);
}

// ---- fill: FillImage's rows and pixels, its repaint excluded / memset of as many bytes.

// A hidden picture shows nothing, so the fill's closing repaint does no drawing.
void BM_fill_program(benchmark::State& State) {
  EnsureForms();
  QWidget* Picture = Draw2D->Image1->Widget();
  Picture->hide();
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    Draw2D->FillImage(Shade, Shade, Shade);
    benchmark::ClobberMemory();
    ++Shade;
  }
  Picture->show();
  Draw2D->FillImage(255, 255, 255);
}

void BM_fill_memset(benchmark::State& State) {
  std::vector<std::uint8_t> Bytes(3 * Side * Side);
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    std::memset(Bytes.data(), Shade, Bytes.size());
    benchmark::DoNotOptimize(Bytes.data());
    benchmark::ClobberMemory();
    ++Shade;
  }
}

// ---- press: the fourth press through FergusonCurve / as many bare repaints of the picture.

constexpr TPixelPoint Presses[4] = {{60, 420}, {160, 80}, {330, 440}, {450, 90}};

// The first three points are set as their presses would set them, untimed.
void PrepareFourthPress() {
  for (int I = 0; I < 3; ++I) {
    ControlPoints[I].X = Draw2D->PixelToWorldX(Presses[I].X);
    ControlPoints[I].Y = Draw2D->PixelToWorldY(Presses[I].Y);
  }
  PointIndex = 2;
}

void FourthPress() {
  Draw2D->FergusonCurve(Draw2D->Image1, TMouseButton::mbLeft, 0, Presses[3].X, Presses[3].Y);
}

std::uint64_t RepaintsOfFourthPress() {
  EnsureForms();
  PrepareFourthPress();
  const std::uint64_t Before = Draw2D->Image1->Repaints();
  FourthPress();
  if (PointIndex != -1) Fail("the fourth press did not finish a curve");
  return Draw2D->Image1->Repaints() - Before;
}

void BM_press_program(benchmark::State& State) {
  EnsureForms();
  for (auto _ : State) {
    State.PauseTiming();
    PrepareFourthPress();
    State.ResumeTiming();
    FourthPress();
  }
}

// The press's cost is almost all repaint, whose time drifts by several percent over a
// run; timing each press right beside its own bare repaints keeps that drift out of the
// ratio. scripts/bench takes the median over repetitions of press / repaints.
void BM_press_paired(benchmark::State& State) {
  const std::uint64_t Repaints = RepaintsOfFourthPress();
  using Clock = std::chrono::steady_clock;
  Clock::duration Program{}, Reference{};
  for (auto _ : State) {
    PrepareFourthPress();
    const Clock::time_point Start = Clock::now();
    FourthPress();
    const Clock::time_point Middle = Clock::now();
    for (std::uint64_t I = 0; I < Repaints; ++I) Draw2D->Image1->Repaint();
    const Clock::time_point End = Clock::now();
    Program += Middle - Start;
    Reference += End - Middle;
  }
  State.counters["repaints"] = static_cast<double>(Repaints);
  State.counters["press_over_repaints"] =
      std::chrono::duration<double>(Program).count() / std::chrono::duration<double>(Reference).count();
}

// ---- startup: both windows from their descriptions / the same widgets made directly.

void BM_startup_program(benchmark::State& State) {
  DestroyForms();
  for (auto _ : State) {
    Application.CreateForm(Control_Panel);
    Application.CreateForm(Draw2D);
    QApplication::processEvents();
    State.PauseTiming();
    DestroyForms();
    State.ResumeTiming();
  }
}

void BM_startup_qt(benchmark::State& State) {
  DestroyForms();
  for (auto _ : State) {
    TReferenceWindows Windows = CreateReferenceWindows();
    QApplication::processEvents();
    State.PauseTiming();
    DestroyReferenceWindows(Windows);
    QApplication::processEvents();
    State.ResumeTiming();
  }
}

// ---- raster: PixelLine over fixed random lines / storing the same pixels / QPainter.

struct TLine {
  TPixelPoint P1, P2;
};

const std::vector<TLine>& Lines() {
  static const std::vector<TLine> Made = [] {
    std::mt19937 Random(20261215);
    std::vector<TLine> L(10000);
    for (TLine& Line : L) {
      Line.P1 = {static_cast<std::int32_t>(Random() % Side), static_cast<std::int32_t>(Random() % Side)};
      Line.P2 = {static_cast<std::int32_t>(Random() % Side), static_cast<std::int32_t>(Random() % Side)};
    }
    return L;
  }();
  return Made;
}

// The pixels PixelLine lights, found by drawing each line alone on a white surface and
// collecting the pixels it lit, in order along the line.
const std::vector<TPixelPoint>& LitPixels() {
  static const std::vector<TPixelPoint> Made = [] {
    EnsureForms();
    Draw2D->FillImage(255, 255, 255);
    TBitmap& Bitmap = Draw2D->Image1->Bitmap();
    std::vector<TPixelPoint> All;
    std::vector<TPixelPoint> OfLine;
    for (const TLine& Line : Lines()) {
      Draw2D->PixelLine(Line.P1, Line.P2, 1, 2, 3);
      const int X0 = std::min(Line.P1.X, Line.P2.X), X1 = std::max(Line.P1.X, Line.P2.X);
      const int Y0 = std::min(Line.P1.Y, Line.P2.Y), Y1 = std::max(Line.P1.Y, Line.P2.Y);
      OfLine.clear();
      for (int Y = Y0; Y <= Y1; ++Y) {
        std::uint8_t* Row = Bitmap.ScanLine(Y);
        for (int X = X0; X <= X1; ++X) {
          std::uint8_t* Pixel = Row + 3 * X;
          if (Pixel[0] == 3 && Pixel[1] == 2 && Pixel[2] == 1) {
            OfLine.push_back({X, Y});
            Pixel[0] = Pixel[1] = Pixel[2] = 255;
          }
        }
      }
      const auto Distance = [&](TPixelPoint P) { return std::abs(P.X - Line.P1.X) + std::abs(P.Y - Line.P1.Y); };
      std::sort(OfLine.begin(), OfLine.end(),
                [&](TPixelPoint A, TPixelPoint B) { return Distance(A) < Distance(B); });
      const std::size_t Expected =
          static_cast<std::size_t>(std::max(std::abs(Line.P2.X - Line.P1.X), std::abs(Line.P2.Y - Line.P1.Y)) + 1);
      if (OfLine.size() != Expected) Fail("a line lit other than max(|dx|, |dy|) + 1 pixels");
      All.insert(All.end(), OfLine.begin(), OfLine.end());
    }
    return All;
  }();
  return Made;
}

// Their addresses in the surface of the drawing window as it is now.
std::vector<std::uint8_t*> LitAddresses() {
  EnsureForms();
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  std::vector<std::uint8_t*> Addresses;
  Addresses.reserve(LitPixels().size());
  for (TPixelPoint P : LitPixels()) Addresses.push_back(Bitmap.ScanLine(P.Y) + 3 * P.X);
  return Addresses;
}

void BM_raster_program(benchmark::State& State) {
  EnsureForms();
  const std::vector<TLine>& L = Lines();
  LitPixels();
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    for (const TLine& Line : L) Draw2D->PixelLine(Line.P1, Line.P2, Shade, 0, 200);
    benchmark::ClobberMemory();
    ++Shade;
  }
  State.counters["pixels"] = static_cast<double>(LitPixels().size());
}

void BM_raster_stores(benchmark::State& State) {
  const std::vector<std::uint8_t*> Addresses = LitAddresses();
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    for (std::uint8_t* Pixel : Addresses) {
      Pixel[0] = 200;
      Pixel[1] = 0;
      Pixel[2] = Shade;
    }
    benchmark::ClobberMemory();
    ++Shade;
  }
  State.counters["pixels"] = static_cast<double>(Addresses.size());
}

void BM_raster_qpainter(benchmark::State& State) {
  const std::vector<TLine>& L = Lines();
  QImage Surface(Side, Side, QImage::Format_RGB32);
  Surface.fill(Qt::white);
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    QPainter Painter(&Surface);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(QColor(Shade, 0, 200), 0));
    for (const TLine& Line : L) Painter.drawLine(Line.P1.X, Line.P1.Y, Line.P2.X, Line.P2.Y);
    Painter.end();
    benchmark::DoNotOptimize(Surface.constBits());
    ++Shade;
  }
}

}  // namespace

BENCHMARK(BM_fill_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fill_memset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_press_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_press_paired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_qt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_raster_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_raster_stores)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_raster_qpainter)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Application.Initialize(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application.DestroyForms();
  return 0;
}
