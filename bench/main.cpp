// Each figure pairs the program's work with a reference doing the least the same result
// needs, both measured here in one process; scripts/bench divides their medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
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

// ---- fill: FillImage's rows and pixels, its repaint excluded / memset of the same bytes.

// A hidden picture shows nothing, so the fill's closing repaint does no drawing. Beside
// it, in each iteration, a memset of the picture's own 750,000 bytes, so that both write
// the same memory from the same caches, and a drift of the machine's speed over the run
// slows both alike.
void BM_fill_paired(benchmark::State& State) {
  EnsureForms();
  QWidget* Picture = Draw2D->Image1->Widget();
  Picture->hide();
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  if (Bitmap.Width() != Side || Bitmap.Height() != Side || Bitmap.BytesPerLine() != 3 * Side)
    Fail("the picture is not 500 x 500 rows of 1,500 bytes, one after another");
  std::uint8_t* const Bits = Bitmap.ScanLines(0, Side - 1);
  using Clock = std::chrono::steady_clock;
  Clock::duration Program{}, Reference{};
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    const Clock::time_point Start = Clock::now();
    Draw2D->FillImage(Shade, Shade, Shade);
    benchmark::ClobberMemory();
    const Clock::time_point Middle = Clock::now();
    std::memset(Bits, Shade ^ 0x80, 3 * Side * Side);
    benchmark::DoNotOptimize(Bits);
    benchmark::ClobberMemory();
    const Clock::time_point End = Clock::now();
    Program += Middle - Start;
    Reference += End - Middle;
    ++Shade;
  }
  State.counters["fill_over_memset"] =
      std::chrono::duration<double>(Program).count() / std::chrono::duration<double>(Reference).count();
  Picture->show();
  Draw2D->FillImage(255, 255, 255);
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

// The rows each repaint of the fourth press brings to the screen, in the order of the
// repaints, seen as each paint begins.
class TRepaintRows : public QObject {
public:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Rows.push_back(Draw2D->Image1->Bitmap().FetchedRows());
    return false;
  }
  std::vector<TBitmap::TRowRange> Rows;
};

std::vector<TBitmap::TRowRange> RepaintsOfFourthPress() {
  EnsureForms();
  PrepareFourthPress();
  TRepaintRows Seen;
  QWidget* Picture = Draw2D->Image1->Widget();
  Picture->installEventFilter(&Seen);
  const std::uint64_t Before = Draw2D->Image1->Repaints();
  FourthPress();
  Picture->removeEventFilter(&Seen);
  if (PointIndex != -1) Fail("the fourth press did not finish a curve");
  if (Seen.Rows.size() != Draw2D->Image1->Repaints() - Before) Fail("a repaint of the press did not paint");
  return Seen.Rows;
}

// Rows fetched as a drawing fetches them, so that the next repaint has them to show.
void Fetch(TBitmap::TRowRange Rows) {
  TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  for (int Row = Rows.First; Row <= Rows.Last; ++Row) benchmark::DoNotOptimize(Bitmap.ScanLine(Row));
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

// The press's cost is mostly repaint, whose time drifts by several percent over a run;
// timing each press right beside its own repaints keeps that drift out of the ratio.
// The reference repaints as often as the press, each after the same rows were fetched
// (untimed), so it brings as many rows to the screen as the press's own repaints do.
// scripts/bench takes the median over repetitions of press / repaints.
void BM_press_paired(benchmark::State& State) {
  const std::vector<TBitmap::TRowRange> Repaints = RepaintsOfFourthPress();
  using Clock = std::chrono::steady_clock;
  Clock::duration Program{}, Reference{};
  for (auto _ : State) {
    PrepareFourthPress();
    const Clock::time_point Start = Clock::now();
    FourthPress();
    Program += Clock::now() - Start;
    for (TBitmap::TRowRange Rows : Repaints) {
      Fetch(Rows);
      const Clock::time_point Before = Clock::now();
      Draw2D->Image1->Repaint();
      Reference += Clock::now() - Before;
    }
  }
  State.counters["repaints"] = static_cast<double>(Repaints.size());
  State.counters["press_over_repaints"] =
      std::chrono::duration<double>(Program).count() / std::chrono::duration<double>(Reference).count();
}

// ---- repaint: one repaint of the drawing area after a press / memcpy of a 32-bit frame.

constexpr std::size_t FrameBytes = 1000000;

// The fourth press draws with the picture's updates held back, so that all it wrote waits
// for the one timed repaint, which shows it on the visible area as the press's own
// repaints do. Beside it, in each iteration, a copy of a whole 500 x 500 frame of 32-bit
// pixels between two buffers that stay in the cache.
void BM_repaint_paired(benchmark::State& State) {
  EnsureForms();
  QWidget* Picture = Draw2D->Image1->Widget();
  if (!Picture->isVisible()) Fail("the drawing area is hidden");
  std::vector<std::uint8_t> From(FrameBytes, 0x5A), To(FrameBytes);
  using Clock = std::chrono::steady_clock;
  Clock::duration Program{}, Reference{};
  std::uint64_t RowsShown = 0;
  for (auto _ : State) {
    PrepareFourthPress();
    Picture->setUpdatesEnabled(false);
    FourthPress();
    Picture->setUpdatesEnabled(true);
    const TBitmap::TRowRange Rows = Draw2D->Image1->Bitmap().FetchedRows();
    if (Rows.Empty()) Fail("the press fetched no rows");
    RowsShown += static_cast<std::uint64_t>(Rows.Last - Rows.First + 1);
    const Clock::time_point Start = Clock::now();
    Draw2D->Image1->Repaint();
    const Clock::time_point Middle = Clock::now();
    std::memcpy(To.data(), From.data(), FrameBytes);
    benchmark::DoNotOptimize(To.data());
    benchmark::ClobberMemory();
    const Clock::time_point End = Clock::now();
    Program += Middle - Start;
    Reference += End - Middle;
    if (!Draw2D->Image1->Bitmap().FetchedRows().Empty()) Fail("the repaint did not show the press's rows");
  }
  State.counters["rows"] = static_cast<double>(RowsShown) / static_cast<double>(State.iterations());
  State.counters["repaint_over_memcpy"] =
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

// ---- raster: PixelLine over fixed random lines / storing the same pixels, and / QPainter drawing them.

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

// The machine's speed drifts by tens of percent over minutes, so the three are timed one
// right after another in every iteration: PixelLine over the lines, the bare stores of
// the same pixels (blue and green in one store, red in another, the fewest a pixel of
// three bytes takes), and QPainter drawing the same lines into a 32-bit image.
// scripts/bench takes the median over repetitions of each ratio.
void BM_raster_paired(benchmark::State& State) {
  EnsureForms();
  const std::vector<TLine>& L = Lines();
  const std::vector<std::uint8_t*> Addresses = LitAddresses();
  QImage Surface(Side, Side, QImage::Format_RGB32);
  Surface.fill(Qt::white);
  using Clock = std::chrono::steady_clock;
  Clock::duration Program{}, Stores{}, Painter{};
  std::uint8_t Shade = 0;
  for (auto _ : State) {
    const Clock::time_point Start = Clock::now();
    for (const TLine& Line : L) Draw2D->PixelLine(Line.P1, Line.P2, Shade, 0, 200);
    benchmark::ClobberMemory();
    const Clock::time_point Drawn = Clock::now();
    const std::uint8_t BlueGreen[2] = {200, 0};
    for (std::uint8_t* Pixel : Addresses) {
      std::memcpy(Pixel, BlueGreen, 2);
      Pixel[2] = Shade;
    }
    benchmark::ClobberMemory();
    const Clock::time_point Stored = Clock::now();
    {
      QPainter Paint(&Surface);
      Paint.setRenderHint(QPainter::Antialiasing, false);
      Paint.setPen(QPen(QColor(Shade, 0, 200), 0));
      for (const TLine& Line : L) Paint.drawLine(Line.P1.X, Line.P1.Y, Line.P2.X, Line.P2.Y);
    }
    benchmark::DoNotOptimize(Surface.constBits());
    const Clock::time_point Painted = Clock::now();
    Program += Drawn - Start;
    Stores += Stored - Drawn;
    Painter += Painted - Stored;
    ++Shade;
  }
  const auto Seconds = [](Clock::duration D) { return std::chrono::duration<double>(D).count(); };
  State.counters["pixels"] = static_cast<double>(Addresses.size());
  State.counters["raster_over_stores"] = Seconds(Program) / Seconds(Stores);
  State.counters["raster_over_qpainter"] = Seconds(Program) / Seconds(Painter);
}

}  // namespace

BENCHMARK(BM_fill_paired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_press_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_press_paired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_repaint_paired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_qt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_raster_paired)->Unit(benchmark::kMicrosecond);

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
