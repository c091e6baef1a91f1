// What keeping the bitmap's steps costs: the memory of 200 kept steps, the time of taking a step
// and of swapping one back (an undo or a redo).
//
// Counters: kept_MiB the memory held by all the kept deltas together, per_step_KiB their mean,
// checkpoint_MiB the surface's own copy of the bitmap (its palette indices) that the steps are
// found with, least_cover the share of the bitmap's tiles in the smallest of the full-surface
// steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "render/angle_marks.h"
#include "render/bitmap_delta.h"
#include "render/palette.h"
#include "render/surface.h"

namespace {

constexpr int kSteps = 200;
constexpr double kMiB = 1024.0 * 1024.0;

geometry::VertexTable Preset(int n) {
  geometry::VertexTable table;
  table.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(table);
  return table;
}

// A right click: the bitmap back to its background and the pentagon's wedges drawn again.
void RightClick(render::Surface& surface) {
  static const geometry::VertexTable table = Preset(5);
  geometry::AngleTable angles;
  geometry::ComputeAngles(table, angles);
  surface.clear();
  render::DrawAngleMarks(surface, table, angles);
}

// Memo writing over the whole surface: a wavy stroke of segments of about four pixels along every
// row of tiles, so that every tile changes, then loops across it; widths 3..25, several colours,
// different for every `seed`.
void Scribble(render::Surface& surface, int seed) {
  static constexpr int kColours[] = {12, 9, 2, 0, 13, 4, 1, 6};
  int k = seed;
  auto stroke = [&](auto&& at, int segments) {
    surface.setDrawWidth(3 + (k * 7) % 23);
    const int colour = kColours[k % 8];
    ++k;
    auto [lastX, lastY] = at(0);
    for (int i = 1; i <= segments; ++i) {
      const auto [x, y] = at(i);
      surface.line(lastX, lastY, x, y, colour);
      lastX = x;
      lastY = y;
    }
  };
  for (int band = 0; band * 16 < render::Surface::kHeight; ++band) {
    const float phase = 0.37f * float(seed + band);
    stroke(
        [&](int i) {
          const float x = -4.0f + 4.0f * float(i);
          // The last row of tiles is only 6 pixels high: the wave stays on it.
          const float y = 8.0f + 16.0f * float(band) + 6.0f * std::sin(0.05f * x + phase);
          return std::pair{x, std::min(y, float(render::Surface::kHeight - 2))};
        },
        216);
  }
  for (int loop = 0; loop < 12; ++loop) {
    const float cx = 60.0f + 70.0f * float(loop) + float(seed % 9);
    stroke(
        [&](int i) {
          const float t = 0.04f * float(i);
          return std::pair{cx + (30.0f + 2.0f * t) * std::cos(t + loop),
                           315.0f + (250.0f - 8.0f * t) * std::sin(1.3f * t)};
        },
        400);
  }
  surface.setDrawWidth(1);
}

void ReportMemory(benchmark::State& state, const render::Surface& surface,
                  const std::vector<render::BitmapDelta>& kept) {
  std::size_t bytes = 0;
  for (const render::BitmapDelta& delta : kept) bytes += sizeof(delta) + delta.heapBytes();
  state.counters["kept_MiB"] = double(bytes) / kMiB;
  state.counters["per_step_KiB"] = double(bytes) / 1024.0 / double(kept.size());
  state.counters["checkpoint_MiB"] = double(surface.checkpointBytes()) / kMiB;
}

// 200 steps that each change every tile: a scribble over the whole surface, then a right click,
// alternating. The time is that of making the 200 steps with all their drawing.
void FullSurfaceSteps(benchmark::State& state) {
  std::vector<render::BitmapDelta> kept;
  for (auto _ : state) {
    render::Surface surface;
    RightClick(surface);
    surface.takeStep();
    kept.clear();
    for (int step = 0; step < kSteps; ++step) {
      if (step % 2 == 0) {
        Scribble(surface, step);
      } else {
        RightClick(surface);
      }
      kept.push_back(surface.takeStep());
    }
  }
  ReportMemory(state, render::Surface(), kept);
  // The share of the bitmap that the step with the fewest tiles covers: 1 when every step
  // changed every tile.
  double least = 1;
  for (const render::BitmapDelta& delta : kept) {
    double area = 0;
    for (const QRect& r : delta.region()) area += double(r.width()) * r.height();
    least = std::min(least, area / (double(render::Surface::kWidth) * render::Surface::kHeight));
  }
  state.counters["least_cover"] = least;
}
BENCHMARK(FullSurfaceSteps)->Unit(benchmark::kMillisecond);

// 200 ordinary steps in turn: a vertex drag (twenty moves of vertex Ａ, each a clear and the
// wedges), a short memo stroke, a straight line.
void OrdinarySteps(benchmark::State& state) {
  std::vector<render::BitmapDelta> kept;
  for (auto _ : state) {
    render::Surface surface;
    geometry::VertexTable table = Preset(5);
    geometry::AngleTable angles;
    RightClick(surface);
    surface.takeStep();
    kept.clear();
    for (int step = 0; step < kSteps; ++step) {
      switch (step % 3) {
        case 0:
          for (int move = 0; move < 20; ++move) {
            table.vertexX[0] += (step % 2 ? -1.0f : 1.0f);
            table.vertexY[0] += 0.5f;
            table.vertexX[5] = table.vertexX[0];
            table.vertexY[5] = table.vertexY[0];
            surface.clear();
            geometry::ComputeAngles(table, angles);
            render::DrawAngleMarks(surface, table, angles);
          }
          break;
        case 1: {
          surface.setDrawWidth(6);
          const float x0 = float(40 + (step * 37) % 700);
          const float y0 = float(40 + (step * 53) % 500);
          for (int i = 0; i < 40; ++i) {
            surface.line(x0 + 3.0f * i, y0 + 10.0f * std::sin(0.3f * i), x0 + 3.0f * (i + 1),
                         y0 + 10.0f * std::sin(0.3f * (i + 1)), 12);
          }
          surface.setDrawWidth(1);
          break;
        }
        default:
          surface.line(float((step * 41) % 846), 0, float((step * 71) % 846), 629, 9);
          break;
      }
      kept.push_back(surface.takeStep());
    }
  }
  ReportMemory(state, render::Surface(), kept);
}
BENCHMARK(OrdinarySteps)->Unit(benchmark::kMillisecond);

// Taking a step in which every tile changed, the scribble itself left out of the time.
void TakeFullStep(benchmark::State& state) {
  render::Surface surface;
  int seed = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (seed % 2 == 0) {
      Scribble(surface, seed);
    } else {
      RightClick(surface);
    }
    ++seed;
    state.ResumeTiming();
    const render::BitmapDelta delta = surface.takeStep();
    bytes = delta.heapBytes();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(TakeFullStep)->Unit(benchmark::kMicrosecond);

// Taking a step in which nothing changed: the comparison alone, paid at every step.
void TakeEmptyStep(benchmark::State& state) {
  render::Surface surface;
  RightClick(surface);
  surface.takeStep();
  for (auto _ : state) {
    const render::BitmapDelta delta = surface.takeStep();
    benchmark::DoNotOptimize(delta.isEmpty());
  }
}
BENCHMARK(TakeEmptyStep)->Unit(benchmark::kMicrosecond);

// Undoing and redoing, in turn, a right click over a scribble (every tile): one swap per
// iteration. Counters: undo_us and redo_us each direction's mean, delta_KiB the delta while it
// holds the scribble.
void SwapFullStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  render::Surface surface;
  Scribble(surface, 3);
  surface.takeStep();
  RightClick(surface);
  render::BitmapDelta delta = surface.takeStep();
  state.counters["delta_KiB"] = double(delta.heapBytes()) / 1024.0;
  std::array<double, 2> seconds{};
  std::array<int, 2> swaps{};
  int direction = 0;  // 0 undoes, 1 redoes
  for (auto _ : state) {
    const auto start = Clock::now();
    surface.swap(delta);
    benchmark::DoNotOptimize(surface.image().constBits());
    seconds[direction] += std::chrono::duration<double>(Clock::now() - start).count();
    ++swaps[direction];
    direction ^= 1;
  }
  state.counters["undo_us"] = seconds[0] * 1e6 / std::max(swaps[0], 1);
  state.counters["redo_us"] = seconds[1] * 1e6 / std::max(swaps[1], 1);
}
BENCHMARK(SwapFullStep)->Unit(benchmark::kMicrosecond);

}  // namespace
