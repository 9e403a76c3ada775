#include <cstdint>
#include <random>
#include <vector>

#include "program.h"

namespace {

constexpr std::uint32_t Seed = 7;
#ifndef FERGUSON_STRESS_EVENTS
#define FERGUSON_STRESS_EVENTS 100000
#endif
constexpr int EventCount = FERGUSON_STRESS_EVENTS;
constexpr int CheckpointEvery = 5000;

enum class TKind { Press, DoubleClick, Clear, ColourConfirmed, ColourCancelled };

struct TEvent {
  TKind Kind = TKind::Press;
  int X = 0, Y = 0;
  TMouseButton Button = TMouseButton::mbLeft;
  TShiftState Shift = 0;  // the keys and the button held
  TRgb Colour;
};

// Only the generator's raw words are used, which the language fixes, so the same seed
// gives the same events with every standard library.
class TDraws {
public:
  explicit TDraws(std::uint32_t Seed) : Words_(Seed) {}
  int Below(std::uint32_t N) { return static_cast<int>(Words_() % N); }

private:
  std::mt19937 Words_;
};

// One coordinate in four lies in the outer five pixels on either side, where a cross does
// not fit but the point still counts.
int Coordinate(TDraws& Draws) {
  if (Draws.Below(4) == 0) {
    const int K = Draws.Below(10);
    return K < 5 ? K : 490 + K;
  }
  return Draws.Below(500);
}

// Colour choices are rare, as they are for a user: 3 events in 1000.
std::vector<TEvent> RandomEvents(std::uint32_t SeedOfRun) {
  constexpr TMouseButton Buttons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
  constexpr TShiftState Held[] = {ssLeft, ssRight, ssMiddle};
  constexpr TShiftState Keys[] = {ssShift, ssCtrl, ssAlt};
  TDraws Draws(SeedOfRun);
  std::vector<TEvent> Events(EventCount);
  for (TEvent& Event : Events) {
    const int Roll = Draws.Below(1000);
    if (Roll < 2) {
      Event.Kind = TKind::ColourConfirmed;
    } else if (Roll < 3) {
      Event.Kind = TKind::ColourCancelled;
    } else if (Roll < 13) {
      Event.Kind = TKind::Clear;
    } else if (Roll < 63) {
      Event.Kind = TKind::DoubleClick;
    }
    Event.X = Coordinate(Draws);
    Event.Y = Coordinate(Draws);
    const int Button = Draws.Below(3);
    Event.Button = Buttons[Button];
    Event.Shift = Held[Button];
    const int KeysHeld = Draws.Below(8);
    for (int K = 0; K < 3; ++K)
      if (KeysHeld & (1 << K)) Event.Shift |= Keys[K];
    Event.Colour = {static_cast<std::uint8_t>(Draws.Below(256)), static_cast<std::uint8_t>(Draws.Below(256)),
                    static_cast<std::uint8_t>(Draws.Below(256))};
  }
  return Events;
}

// What the events must leave behind besides the pixels: the point counter and the colour.
struct TModel {
  int PointIndex = -1;
  TRgb Curve{0, 0, 200};

  void Press() { PointIndex = PointIndex == 2 ? -1 : PointIndex + 1; }
};

void Apply(const TEvent& Event, TModel& Model) {
  switch (Event.Kind) {
    case TKind::Press:
      PressOnDrawingArea(Event.X, Event.Y, Event.Button, Event.Shift);
      Model.Press();
      break;
    case TKind::DoubleClick:
      PressOnDrawingArea(Event.X, Event.Y, Event.Button, Event.Shift);
      PressOnDrawingArea(Event.X, Event.Y, Event.Button, Event.Shift | ssDouble);
      Model.Press();
      Model.Press();
      break;
    case TKind::Clear:
      Click(Control_Panel->Button1);
      Model.PointIndex = -1;
      break;
    case TKind::ColourConfirmed:
      AnswerChooser(Event.Colour, true);
      Model.Curve = Event.Colour;
      break;
    case TKind::ColourCancelled:
      AnswerChooser(Event.Colour, false);
      break;
  }
}

std::uint64_t SurfaceHash() {
  const TBitmap& Bitmap = Draw2D->Image1->Bitmap();
  std::uint64_t Hash = 14695981039346656037ull;
  for (int Y = 0; Y < 500; ++Y) {
    const std::uint8_t* Row = Bitmap.Bits() + Y * Bitmap.BytesPerLine();
    for (int I = 0; I < 1500; ++I) Hash = (Hash ^ Row[I]) * 1099511628211ull;
  }
  return Hash;
}

class Stress : public ProgramTest {
protected:
  // Runs every event as the backend reports it, checking the state after each; returns the
  // surface at each checkpoint.
  std::vector<std::uint64_t> Run(const std::vector<TEvent>& Events) {
    TModel Model;
    std::vector<std::uint64_t> Checkpoints;
    for (std::size_t K = 0; K < Events.size(); ++K) {
      Apply(Events[K], Model);
      if (PointIndex < -1 || PointIndex > 2) {
        ADD_FAILURE() << "PointIndex is " << PointIndex << " after event " << K;
        return Checkpoints;
      }
      if (PointIndex != Model.PointIndex) {
        ADD_FAILURE() << "PointIndex is " << PointIndex << " after event " << K << ", not " << Model.PointIndex;
        return Checkpoints;
      }
      const TRgb Curve{Draw2D->CurveR, Draw2D->CurveG, Draw2D->CurveB};
      if (Curve != Model.Curve) {
        ADD_FAILURE() << "the curve colour is " << Curve << " after event " << K << ", not " << Model.Curve;
        return Checkpoints;
      }
      if ((K + 1) % CheckpointEvery == 0) {
        EXPECT_TRUE(ScreenShowsSurface()) << "after event " << K;
        Checkpoints.push_back(SurfaceHash());
      }
    }
    return Checkpoints;
  }

  void Restart() {
    TearDown();
    SetUp();
  }
};

}  // namespace

TEST_F(Stress, RandomEventsKeepTheStateValidAndReplayToTheSamePixels) {
  const std::vector<TEvent> Events = RandomEvents(Seed);
  const std::vector<std::uint64_t> First = Run(Events);
  ASSERT_EQ(First.size(), static_cast<std::size_t>(EventCount / CheckpointEvery));
  Restart();
  const std::vector<std::uint64_t> Replay = Run(Events);
  ASSERT_EQ(Replay.size(), First.size());
  for (std::size_t K = 0; K < First.size(); ++K)
    EXPECT_EQ(Replay[K], First[K]) << "the surfaces differ at checkpoint " << K + 1;
}
