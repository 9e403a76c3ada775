// The fourth press in the page, against as many bare repaints of the canvas, timed side
// by side in each repetition so that the page's drift stays out of the ratio. Prints the
// median of the ratios and their smallest and largest as "web_press RATIO MIN MAX".
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "control_panel/control_panel.h"
#include "drawing/draw2d.h"
#include "numeric/extended.h"
#include "platform/application.h"

static_assert(std::is_same_v<TExtended, TSoftExtended>, "the page computes in the software extended type");

int main(int argc, char** argv) {
  Application.Initialize(argc, argv);
  Application.CreateForm(Control_Panel);
  Application.CreateForm(Draw2D);
  const int Repetitions = argc > 1 ? std::atoi(argv[1]) : 30;
  const int Rounds = 20;  // presses per repetition, each timed with its own repaints
  std::vector<double> Ratios;
  for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
    double Press = 0, Repaints = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
      Draw2D->FillImage(255, 255, 255);
      const int Shift = Round % 5;
      Draw2D->FergusonCurve(nullptr, TMouseButton::mbLeft, 0, 60 + Shift, 420);
      Draw2D->FergusonCurve(nullptr, TMouseButton::mbLeft, 0, 160, 300 - Shift);
      Draw2D->FergusonCurve(nullptr, TMouseButton::mbLeft, 0, 330, 400);
      const std::uint64_t Before = Draw2D->Image1->Repaints();
      double Start = emscripten_get_now();
      Draw2D->FergusonCurve(nullptr, TMouseButton::mbLeft, 0, 440, 130 + Shift);
      Press += emscripten_get_now() - Start;
      const std::uint64_t Count = Draw2D->Image1->Repaints() - Before;
      Start = emscripten_get_now();
      for (std::uint64_t I = 0; I < Count; ++I) Draw2D->Image1->Repaint();
      Repaints += emscripten_get_now() - Start;
    }
    Ratios.push_back(Press / Repaints);
  }
  std::sort(Ratios.begin(), Ratios.end());
  std::printf("web_press %.3f %.3f %.3f\n", Ratios[Ratios.size() / 2], Ratios.front(), Ratios.back());
  return 0;
}
