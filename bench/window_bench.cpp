// Timings of the real main window: each pointer handler with the flush after it, as the surface
// widget runs them on a mouse event, and the repaint of the whole window. The yardstick is a bare
// clear of the same window's bitmap; no single handler may take more than 5 ms.
//
// Every benchmark times its iterations by hand, so that what only prepares the next step stays
// out. Counters: pct_of_clear is the mean step as a percentage of one bare clear, max_us the
// slowest single step of the run.

#include <benchmark/benchmark.h>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "app/main_window.h"
#include "render/palette.h"
#include "tools/pointer.h"
#include "ui/drawing_surface.h"
#include "ui/show.h"

namespace {

using Clock = std::chrono::steady_clock;

app::MainWindow* gWindow = nullptr;
double gClearSeconds = 0;  // one bare clear, timed in main before the benchmarks run

ui::Window& F() {
  return gWindow->parts();
}
ui::DrawingSurface& G() {
  return *F().surface;
}
board::Board B() {
  return {F().state, F().canvas};
}

// What the widget's mouse events do with a mouse (the rest is the long-press timer of touch and
// pen): the handler, the state shown, then the flush. A move event carries no button.
void Handle(void (*handler)(board::Board&, const board::PointerEvent&), board::PointerEvent event) {
  board::Board b = B();
  handler(b, event);
  ui::Show(F());
}
void Press(float x, float y) {
  Handle(tools::MouseDown, {board::PointerButton::Left, x, y});
  G().flushSurface();
}
void Move(float x, float y) {
  Handle(tools::MouseMove, {board::PointerButton::None, x, y});
  G().flushSurface();
}
void Release(float x, float y) {
  Handle(tools::MouseUp, {board::PointerButton::Left, x, y});
  G().flushSurface();
}

// Lets the window paint what the events scheduled, as the event loop does between them.
void Idle() {
  QCoreApplication::processEvents();
}

// The initial screen with the preset polygon of n vertices, picked from the list as a user does.
void ChooseShape(int n) {
  for (const auto& shape : geometry::kShapeNames) {
    if (shape.vertexCount != n) continue;
    const QString text = QString::fromUtf8(shape.text.data(), int(shape.text.size()));
    const int index = F().shapeList->findText(text);
    F().shapeList->setCurrentIndex(index);
    emit F().shapeList->activated(index);
  }
  Idle();
}

// Presses on vertex Ａ, which every later move drags.
bool GrabVertexA(benchmark::State& state) {
  Press(F().state.vertices.vertexX[0], F().state.vertices.vertexY[0]);
  if (F().state.gesture.dragVertex == 1) return true;
  state.SkipWithError("the press did not grab vertex A");
  return false;
}

// Times single steps and reports them when the run ends.
class StepTimes {
 public:
  explicit StepTimes(benchmark::State& state) : state_(state) {}
  ~StepTimes() {
    if (state_.iterations() == 0) return;
    state_.counters["max_us"] = slowest_ * 1e6;
    state_.counters["pct_of_clear"] = 100 * total_ / double(state_.iterations()) / gClearSeconds;
  }

  template <class Step>
  void time(Step&& step) {
    const auto start = Clock::now();
    step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state_.SetIterationTime(seconds);
    total_ += seconds;
    slowest_ = std::max(slowest_, seconds);
  }

 private:
  benchmark::State& state_;
  double total_ = 0;
  double slowest_ = 0;
};

#define TIMED_BY_HAND(f) BENCHMARK(f)->UseManualTime()->Unit(benchmark::kMicrosecond)

// Times step(there) once an iteration, `there` true and false in turn, so that every step
// undoes the one before and really changes the window. `untimed` runs after each step.
template <class Step, class Untimed>
void Alternately(benchmark::State& state, Step&& step, Untimed&& untimed) {
  bool there = false;
  StepTimes times(state);
  for (auto _ : state) {
    there = !there;
    times.time([&] { step(there); });
    untimed();
  }
}
template <class Step>
void Alternately(benchmark::State& state, Step&& step) {
  Alternately(state, std::forward<Step>(step), [] {});
}

double TimeOneClear() {
  render::Surface& surface = G().bitmap();
  for (int i = 0; i < 100; ++i) surface.clearAll();  // warm the caches first
  constexpr int kClears = 2000;
  const auto start = Clock::now();
  for (int i = 0; i < kClears; ++i) {
    surface.clearAll();
    benchmark::DoNotOptimize(surface.image().constBits());
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / kClears;
}

void BareClear(benchmark::State& state) {
  ChooseShape(5);
  render::Surface& surface = G().bitmap();
  StepTimes times(state);
  for (auto _ : state) {
    times.time([&] {
      surface.clearAll();
      benchmark::DoNotOptimize(surface.image().constBits());
    });
  }
}
TIMED_BY_HAND(BareClear);

// Vertex Ａ moved a pixel to and fro, so that every step really changes the wedges and edges:
// with the flush that finds what the screen must be sent, or the handler alone (clear, angles,
// wedges, edges, letter, readout) with its flush outside the timing.
void DragVertexA(benchmark::State& state, bool timeTheFlush) {
  ChooseShape(int(state.range(0)));
  const float x = F().state.vertices.vertexX[0];
  const float y = F().state.vertices.vertexY[0];
  if (!GrabVertexA(state)) return;
  if (timeTheFlush) {
    Alternately(state, [&](bool out) { Move(out ? x + 1 : x, y); });
  } else {
    Alternately(
        state,
        [&](bool out) {
          Handle(tools::MouseMove, {board::PointerButton::None, out ? x + 1 : x, y});
        },
        [] { G().flushSurface(); });
  }
  Release(x, y);
}
void VertexDragStep(benchmark::State& state) {
  DragVertexA(state, true);
}
TIMED_BY_HAND(VertexDragStep)->Arg(5)->Arg(8)->ArgName("vertices");
void VertexDragHandler(benchmark::State& state) {
  DragVertexA(state, false);
}
TIMED_BY_HAND(VertexDragHandler)->Arg(5)->Arg(8)->ArgName("vertices");

// A frame's worth of a drag at a mouse's pace: two moves of Ａ, then the flush that the frame
// makes. The moves run one by one, each shown, as they did before they waited for the frame, or
// as the frame's one burst.
void DragFrameOfTwoMoves(benchmark::State& state, bool burst) {
  ChooseShape(int(state.range(0)));
  const float x = F().state.vertices.vertexX[0];
  const float y = F().state.vertices.vertexY[0];
  if (!GrabVertexA(state)) return;
  Alternately(state, [&](bool out) {
    const std::array<board::PointerEvent, 2> moves{
        board::PointerEvent{board::PointerButton::None, x + 1, y},
        board::PointerEvent{board::PointerButton::None, out ? x + 2 : x, y}};
    if (burst) {
      board::Board b = B();
      tools::MouseMoves(b, moves);
      ui::Show(F());
    } else {
      for (const board::PointerEvent& e : moves) Handle(tools::MouseMove, e);
    }
    G().flushSurface();
  });
  Release(x, y);
}
void FrameOfTwoMovesOneByOne(benchmark::State& state) {
  DragFrameOfTwoMoves(state, false);
}
TIMED_BY_HAND(FrameOfTwoMovesOneByOne)->Arg(5)->Arg(8)->ArgName("vertices");
void FrameOfTwoMovesAsABurst(benchmark::State& state) {
  DragFrameOfTwoMoves(state, true);
}
TIMED_BY_HAND(FrameOfTwoMovesAsABurst)->Arg(5)->Arg(8)->ArgName("vertices");

// The octagon with the grid shown and Ａ grabbed and moved once, the window as big as its layout.
bool PrepareFullWindow(benchmark::State& state) {
  if (gWindow->size() != QSize(1024, 687)) {
    state.SkipWithError("the window is not 1024 x 687");
    return false;
  }
  ChooseShape(8);
  F().gridButton->click();  // 方眼: the 62 grid lines
  if (!GrabVertexA(state)) return false;
  Move(F().state.gesture.lastX + 1, F().state.gesture.lastY);
  Idle();  // the first timed step must not inherit the repaint of the whole grid
  return true;
}

// Everything the window shows painted afresh: every child, the bitmap, the grid lines, the edges
// and the letters.
void WindowRepaint(benchmark::State& state) {
  if (!PrepareFullWindow(state)) return;
  QImage image(gWindow->size(), QImage::Format_RGB32);
  StepTimes times(state);
  for (auto _ : state) {
    times.time([&] {
      gWindow->render(&image);
      benchmark::DoNotOptimize(image.constBits());
    });
  }
  Release(F().state.gesture.lastX, F().state.gesture.lastY);
}
TIMED_BY_HAND(WindowRepaint);

void WindowRepaintAfterDragStep(benchmark::State& state) {
  if (!PrepareFullWindow(state)) return;
  const float x = F().state.gesture.lastX;
  const float y = F().state.gesture.lastY;
  QImage image(gWindow->size(), QImage::Format_RGB32);
  Alternately(state, [&](bool back) {
    Move(back ? x - 1 : x, y);
    gWindow->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  });
  Release(x, y);
}
TIMED_BY_HAND(WindowRepaintAfterDragStep);

// A drag step and the repaint the event loop then makes: only what the step scheduled.
void ScreenUpdateAfterDragStep(benchmark::State& state) {
  if (!PrepareFullWindow(state)) return;
  const float x = F().state.gesture.lastX;
  const float y = F().state.gesture.lastY;
  Alternately(state, [&](bool back) {
    Move(back ? x - 1 : x, y);
    Idle();
  });
  Release(x, y);
}
TIMED_BY_HAND(ScreenUpdateAfterDragStep);

// The octagon dragged far off: vertices alternately a million and ten million pixels left and
// right, at heights spread down the surface, so that every edge still crosses it. Done through
// the handlers: a press on each preset vertex and one long move.
constexpr std::array<QPointF, 8> kFarOff{{
    {-1e6, 40},
    {1e6, 120},
    {-1e7, 200},
    {1e7, 280},
    {-1e6, 360},
    {1e6, 440},
    {-1e7, 520},
    {1e7, 600},
}};

bool SpreadOctagonFarOff(benchmark::State& state) {
  ChooseShape(8);
  for (int i = 0; i < 8; ++i) {
    Press(F().state.vertices.vertexX[i], F().state.vertices.vertexY[i]);
    Move(float(kFarOff[i].x()), float(kFarOff[i].y()));
    Release(F().state.gesture.lastX, F().state.gesture.lastY);
  }
  for (int i = 0; i < 8; ++i) {
    if (F().state.vertices.vertexX[i] != float(kFarOff[i].x())) {
      state.SkipWithError("a vertex did not reach its far place");
      return false;
    }
  }
  return GrabVertexA(state);
}

// Ａ stays far out; a pixel up and down moves its two edges across the surface.
void WorstOctagonFarOff(benchmark::State& state) {
  if (!SpreadOctagonFarOff(state)) return;
  const float x = F().state.gesture.lastX;
  const float y = F().state.gesture.lastY;
  Alternately(state, [&](bool down) { Move(x, down ? y + 1 : y); });
  Release(x, y);
}
TIMED_BY_HAND(WorstOctagonFarOff);

// Ａ jumps from far out into the middle of the surface and back, one jump a step.
void WorstOctagonFarOffToInside(benchmark::State& state) {
  if (!SpreadOctagonFarOff(state)) return;
  const float x = F().state.gesture.lastX;
  const float y = F().state.gesture.lastY;
  Alternately(state, [&](bool inside) { Move(inside ? 423 : x, inside ? 315 : y); });
  Release(F().state.gesture.lastX, F().state.gesture.lastY);
}
TIMED_BY_HAND(WorstOctagonFarOffToInside);

// A memo stroke in jumps from corner to corner, one jump a step, with the pen or eraser option
// given. Before each step, untimed, the coming segment is painted in another colour and shown, so
// that the step changes every pixel it covers.
void WorstMemoStroke(benchmark::State& state) {
  ChooseShape(5);
  F().memoButton->click();  // メモ
  F().penOptions[state.range(0)]->click();
  if (F().state.modes.tool != board::Tool::Memo) {
    state.SkipWithError("the memo pen is not on");
    return;
  }
  constexpr int kBlue = 9;
  const int other = F().state.modes.penColour == render::kWhite ? kBlue : render::kWhite;
  constexpr std::array<QPointF, 4> kCorners{{{0, 0}, {845, 629}, {845, 0}, {0, 629}}};
  Press(0, 0);
  std::size_t next = 0;
  StepTimes times(state);
  for (auto _ : state) {
    next = (next + 1) % kCorners.size();
    const float x = float(kCorners[next].x());
    const float y = float(kCorners[next].y());
    G().bitmap().line(F().state.gesture.lastX, F().state.gesture.lastY, x, y, other);
    G().flushSurface();
    Idle();
    times.time([&] { Move(x, y); });
  }
  Release(F().state.gesture.lastX, F().state.gesture.lastY);
}
// Option 6 is the thick blue pen, 6 wide; option 7 the wide eraser, 25.
TIMED_BY_HAND(WorstMemoStroke)->Arg(6)->Arg(7)->ArgName("option");

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  gWindow = &window;
  gClearSeconds = TimeOneClear();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
