// What undo and redo of the real main window cost: the memory that 200 kept steps hold, and the
// time of one undo or redo of the whole window.
//
// The window is driven as a user drives it: mouse events sent to the drawing surface and clicks
// of the buttons, so that every step is kept exactly as the running program keeps it.
//
// Counters:
//   full_surface: 200 steps that each change every tile of the surface (writing over the whole
//     surface, then a right click, alternating). rss_growth_MiB is the resident memory grown
//     since the program had started and shown its window; history_MiB what the kept steps hold.
//   ordinary: 200 steps of vertex drags, strokes, lines and button clicks; the same counters.
//   undo_redo: each undo and each redo through all 200 full-surface steps (mean_ms, max_ms): the
//     window's state, controls and bitmap written back; the repaint follows between events.
// Nothing here fails on a timing; the figures are read against the window's targets (64 MiB,
// 2 ms).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/main_window.h"
#include "ui/drawing_surface.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = 200;
constexpr double kMiB = 1024.0 * 1024.0;

app::MainWindow* gWindow = nullptr;
double gStartRss = 0;  // bytes resident once the window was shown

ui::Window& F() {
  return gWindow->parts();
}

double ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// A mouse event on the surface at surface pixels (the window is at scale 1).
void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QWidget* surface = F().surface;
  QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &event);
}
void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  Send(QEvent::MouseButtonPress, at, button, button);
}
void Move(QPointF at) {
  Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
void Release(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
void Stroke(QPointF from, QPointF to, int segments) {
  Press(from);
  for (int i = 1; i <= segments; ++i) Move(from + (to - from) * i / segments);
  Release(to);
}
void RightClick(QPointF at) {
  Press(at, Qt::RightButton);
  Release(at, Qt::RightButton);
}

// The initial screen and a history that starts from it.
void Fresh() {
  gWindow->parts().resetButton->click();
  QCoreApplication::processEvents();
  gWindow->history().start();
}

// Writing over the whole surface with the thick pen: a wavy stroke along every row of tiles, so
// that every tile changes, different for every `seed`.
void Scribble(int seed) {
  const int rows = render::Surface::kHeight / 16 + 1;
  Press({0, 4});
  for (int r = 0; r < rows; ++r) {
    const double y = 16.0 * r + 6;
    for (int i = 0; i <= 20; ++i) {
      const double x = (r % 2 == 0 ? i : 20 - i) * render::Surface::kWidth / 20.0;
      Move({x, y + ((i + seed) % 3) * 3});
    }
  }
  Release({0, 630});
}

void FullSurfaceSteps() {
  Fresh();
  F().memoButton->click();
  F().penOptions[4]->click();  // the thick red pen
  gWindow->history().start();
  for (int s = 0; gWindow->history().undoCount() < std::size_t(kSteps); ++s) {
    if (s % 2 == 0) {
      Scribble(s);
    } else {
      RightClick({420, 300});
    }
  }
  QCoreApplication::processEvents();
}

void BM_FullSurfaceSteps(benchmark::State& state) {
  for (auto _ : state) FullSurfaceSteps();
  state.counters["steps"] = double(gWindow->history().undoCount());
  state.counters["history_MiB"] = double(gWindow->history().bytes()) / kMiB;
  state.counters["rss_growth_MiB"] = (ResidentBytes() - gStartRss) / kMiB;
  state.counters["start_rss_MiB"] = gStartRss / kMiB;
}
BENCHMARK(BM_FullSurfaceSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

// Drags, strokes, lines and the clicks between them, round after round.
void OrdinarySteps() {
  Fresh();
  const QPointF e(F().state.vertices.vertexX[4], F().state.vertices.vertexY[4]);
  for (int round = 0; gWindow->history().undoCount() < std::size_t(kSteps); ++round) {
    const QPointF away = e + QPointF(30 + round % 7, 20 - round % 5);
    Stroke(e, away, 8);
    Stroke(away, e, 8);
    F().memoButton->click();
    Stroke({100.0 + round % 50, 500}, {400, 560.0 - round % 40}, 12);
    F().memoButton->click();
    F().lineButton->click();
    Stroke({100, 100.0 + round % 30}, {500, 200}, 6);
    F().lineButton->click();
    F().slotBoxes[0]->click();  // frees the line's slot again
  }
  QCoreApplication::processEvents();
}

void BM_OrdinarySteps(benchmark::State& state) {
  const double before = ResidentBytes();
  for (auto _ : state) OrdinarySteps();
  state.counters["steps"] = double(gWindow->history().undoCount());
  state.counters["history_MiB"] = double(gWindow->history().bytes()) / kMiB;
  state.counters["rss_growth_MiB"] = (ResidentBytes() - before) / kMiB;
}
BENCHMARK(BM_OrdinarySteps)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every undo down the 200 full-surface steps and every redo back up, one by one.
void BM_UndoRedo(benchmark::State& state) {
  FullSurfaceSteps();
  double total = 0, slowest = 0;
  long count = 0;
  for (auto _ : state) {
    const bool down = gWindow->history().undoCount() > 0;
    if (!down && gWindow->history().redoCount() == 0) {
      state.SkipWithError("no step to undo or redo");
      break;
    }
    const auto start = Clock::now();
    if (down) {
      gWindow->Undo();
    } else {
      while (gWindow->history().redoCount() > 0) {
        const auto one = Clock::now();
        gWindow->Redo();
        const double s = std::chrono::duration<double>(Clock::now() - one).count();
        total += s;
        slowest = std::max(slowest, s);
        ++count;
        QCoreApplication::processEvents();
      }
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      continue;
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    total += s;
    slowest = std::max(slowest, s);
    ++count;
    QCoreApplication::processEvents();  // the repaint, untimed
    state.SetIterationTime(s);
  }
  if (count == 0) return;
  state.counters["undos_and_redos"] = double(count);
  state.counters["mean_ms"] = total / double(count) * 1e3;
  state.counters["max_ms"] = slowest * 1e3;
}
BENCHMARK(BM_UndoRedo)->Iterations(kSteps + 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  gWindow = &window;
  gStartRss = ResidentBytes();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
