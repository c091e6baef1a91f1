// How long the bitmap work of one pointer move takes, measured against copying back the whole
// bitmap once, which a vertex drag step must stay close to.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>

#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "render/angle_marks.h"
#include "render/palette.h"
#include "render/surface.h"

namespace {

geometry::VertexTable Preset(int n) {
  geometry::VertexTable table;
  table.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(table);
  return table;
}

// The reference: every pixel of the bitmap copied back from the white background.
void FullClear(benchmark::State& state) {
  render::Surface surface;
  for (auto _ : state) {
    surface.clearAll();
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(FullClear);

// The same amount of memory filled by QImage itself, to judge the reference.
void QImageFillOfTheSameSize(benchmark::State& state) {
  QImage image(render::Surface::kWidth, render::Surface::kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(render::PaletteColor(render::kWhite));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QImageFillOfTheSameSize);

// One vertex drag step as the pointer handler runs it, without the overlay updates: move vertex
// Ａ by a pixel to and fro, refresh the closing copy, clear, compute the angles, draw the wedges.
void DragStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  geometry::VertexTable table = Preset(n);
  geometry::AngleTable angles;
  render::Surface surface;
  float dx = 1.0f;
  for (auto _ : state) {
    table.vertexX[0] += dx;
    table.vertexY[0] += 0.5f * dx;
    dx = -dx;
    table.vertexX[n] = table.vertexX[0];
    table.vertexY[n] = table.vertexY[0];
    surface.clear();
    geometry::ComputeAngles(table, angles);
    render::DrawAngleMarks(surface, table, angles);
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(DragStep)->Arg(5)->Arg(8)->ArgName("vertices");

void DrawAngleMarksAlone(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const geometry::VertexTable table = Preset(n);
  geometry::AngleTable angles;
  geometry::ComputeAngles(table, angles);
  render::Surface surface;
  for (auto _ : state) {
    render::DrawAngleMarks(surface, table, angles);
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(DrawAngleMarksAlone)->Arg(5)->Arg(8)->ArgName("vertices");

// A long memo stroke: 600 successive segments of about four pixels along a spiral, in two
// alternating colours so that every pass really paints.
void MemoStroke(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  constexpr int kSegments = 600;
  render::Surface surface;
  surface.setDrawWidth(width);
  int colour = 12;
  for (auto _ : state) {
    float lastX = 423;
    float lastY = 315;
    for (int k = 1; k <= kSegments; ++k) {
      const double turn = k * 0.05;
      const float x = 423 + float(std::cos(turn) * (20 + 0.45 * k));
      const float y = 315 - float(std::sin(turn) * (20 + 0.45 * k));
      surface.line(lastX, lastY, x, y, colour);
      lastX = x;
      lastY = y;
    }
    colour = colour == 12 ? 14 : 12;
    benchmark::DoNotOptimize(surface.image().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(MemoStroke)->Arg(6)->Arg(25)->ArgName("width");

}  // namespace
