// What the directions cost: the angles of a preset polygon while one of its vertices is dragged,
// and the arctangent that each slanted direction takes.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "geometry/rounded_math.h"

namespace {

// The angles of the pentagon or the octagon, vertex Ａ moved a pixel to and fro between runs so
// that no run finds the table it had.
void ComputeAnglesOfPreset(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  geometry::VertexTable table;
  table.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(table);
  geometry::AngleTable angles;
  float dx = 1.0f;
  for (auto _ : state) {
    table.vertexX[0] += dx;
    table.vertexY[0] += 0.5f * dx;
    dx = -dx;
    table.vertexX[n] = table.vertexX[0];
    table.vertexY[n] = table.vertexY[0];
    geometry::ComputeAngles(table, angles);
    benchmark::DoNotOptimize(angles.dirA.data());
  }
}
BENCHMARK(ComputeAnglesOfPreset)->Arg(5)->Arg(8)->ArgName("vertices");

// One arctangent of a slope of whole pixels, below and above 1.
void ArctangentOfASlope(benchmark::State& state) {
  double x = static_cast<double>(state.range(0)) / 7.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(geometry::Arctangent(x));
  }
}
BENCHMARK(ArctangentOfASlope)->Arg(3)->Arg(40);

}  // namespace
