// The vertex table, its presets and the interior angles, checked against worked figures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/angles.h"
#include "geometry/polygon.h"

namespace {

using geometry::AngleTable;
using geometry::VertexTable;

struct Pt {
  float x;
  float y;
};

VertexTable Table(const std::vector<Pt>& points) {
  VertexTable t;
  t.vertexCount = static_cast<std::int16_t>(points.size());
  for (std::size_t i = 0; i <= points.size(); ++i) {
    t.vertexX[i] = points[i % points.size()].x;
    t.vertexY[i] = points[i % points.size()].y;
  }
  return t;
}

std::vector<int> Shown(const AngleTable& a, int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(geometry::CaptionValue(a.captions[i]));
  return values;
}

// Presets: every entry of the table, including the closing copy.
struct PresetCase {
  const char* name;
  int n;
  std::vector<Pt> points;
  std::vector<int> shown;
};

class PresetTest : public testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, LoadsTheTableAndShowsItsAngles) {
  const PresetCase& c = GetParam();
  VertexTable t;
  t.vertexCount = static_cast<std::int16_t>(c.n);
  geometry::LoadPresetPolygon(t);
  for (int i = 0; i < c.n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.vertexX[i], c.points[i].x);
    EXPECT_EQ(t.vertexY[i], c.points[i].y);
  }
  EXPECT_EQ(t.vertexX[c.n], t.vertexX[0]);
  EXPECT_EQ(t.vertexY[c.n], t.vertexY[0]);

  AngleTable a;
  geometry::ComputeAngles(t, a);
  EXPECT_EQ(Shown(a, c.n), c.shown);
  EXPECT_EQ(geometry::CaptionValue(a.captions[8]), (c.n - 2) * 180);
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, PresetTest,
    testing::Values(
        PresetCase{"triangle", 3, {{500, 200}, {200, 500}, {650, 500}}, {72, 45, 63}},
        PresetCase{"quadrilateral",
                   4,
                   {{400, 200}, {200, 500}, {650, 500}, {550, 300}},
                   {90, 56, 63, 151}},
        PresetCase{"pentagon",
                   5,
                   {{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}},
                   {98, 115, 117, 112, 98}},
        PresetCase{"hexagon",
                   6,
                   {{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {650, 250}},
                   {115, 142, 135, 117, 112, 99}},
        PresetCase{
            "heptagon",
            7,
            {{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {675, 400}, {650, 250}},
            {115, 142, 135, 117, 141, 119, 131}},
        PresetCase{"octagon",
                   8,
                   {{400, 100},
                    {250, 200},
                    {200, 350},
                    {275, 500},
                    {550, 500},
                    {675, 400},
                    {650, 250},
                    {550, 125}},
                   {137, 142, 135, 117, 141, 119, 151, 138}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Presets, SmallerShapeKeepsTheEntriesAboveItsCount) {
  VertexTable t;
  t.vertexCount = 8;
  geometry::LoadPresetPolygon(t);
  t.vertexCount = 3;
  geometry::LoadPresetPolygon(t);
  EXPECT_EQ(t.vertexX[3], 500);
  EXPECT_EQ(t.vertexY[3], 200);
  const std::vector<Pt> kept{{550, 500}, {675, 400}, {650, 250}, {550, 125}, {400, 100}};
  for (int i = 4; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.vertexX[i], kept[i - 4].x);
    EXPECT_EQ(t.vertexY[i], kept[i - 4].y);
  }
}

TEST(Presets, CountOutsideTheSixShapesWritesNothing) {
  for (std::int16_t n : {0, 2, 9, -1}) {
    VertexTable t;
    t.vertexX.fill(7);
    t.vertexY.fill(9);
    t.vertexCount = n;
    geometry::LoadPresetPolygon(t);
    for (int i = 0; i < geometry::kTableSize; ++i) {
      EXPECT_EQ(t.vertexX[i], 7);
      EXPECT_EQ(t.vertexY[i], 9);
    }
  }
}

// Polygons of the worked examples: what is shown after the closing step.
struct ShapeCase {
  const char* name;
  std::vector<Pt> points;
  std::vector<int> shown;
};

class ShownAngles : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShownAngles, AddUpToTheTotal) {
  const ShapeCase& c = GetParam();
  const int n = static_cast<int>(c.points.size());
  AngleTable a;
  geometry::ComputeAngles(Table(c.points), a);
  EXPECT_EQ(Shown(a, n), c.shown);
  int sum = 0;
  for (int v : Shown(a, n)) sum += v;
  EXPECT_EQ(sum, (n - 2) * 180);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ShownAngles,
    testing::Values(
        ShapeCase{"rectangle", {{200, 100}, {200, 400}, {600, 400}, {600, 100}}, {90, 90, 90, 90}},
        // With the true pi the second and third values would be 77 and 37.
        ShapeCase{"pi_as_3_14", {{400, 100}, {100, 100}, {200, 550}}, {66, 78, 36}},
        ShapeCase{
            "straight_vertex", {{500, 100}, {300, 100}, {100, 100}, {300, 400}}, {56, 180, 56, 68}},
        ShapeCase{"reflex", {{400, 200}, {200, 500}, {400, 350}, {650, 500}}, {73, 19, 248, 20}},
        // The preset triangle with A dragged below BC runs clockwise and reads its true interior
        // angles, 127.9, 18.4 and 33.7.
        ShapeCase{"clockwise", {{500, 600}, {200, 500}, {650, 500}}, {128, 18, 34}},
        ShapeCase{"self_intersecting",
                  {{200, 100}, {600, 500}, {600, 100}, {200, 500}},
                  {315, 45, 45, -45}},
        ShapeCase{"collinear", {{100, 100}, {500, 100}, {300, 100}}, {0, 0, 180}},
        // The reflex quadrilateral above with its vertices the other way round: the same angles.
        ShapeCase{"clockwise_reflex",
                  {{400, 200}, {650, 500}, {400, 350}, {200, 500}},
                  {73, 19, 248, 20}},
        // Interior angles 97.7, 37.3, 245.4, 48.1, 111.5.
        ShapeCase{"clockwise_reflex_pentagon",
                  {{446, 100}, {646, 350}, {446, 300}, {246, 550}, {196, 250}},
                  {98, 37, 245, 48, 112}},
        // Two triangles meeting at D, which lies on edge AB: clockwise but not simple, so the
        // plain rule stays. With D a float step below AB the same figure is simple.
        ShapeCase{"clockwise_touching_itself",
                  {{100, 100}, {500, 100}, {500, 400}, {300, 100}, {100, 400}},
                  {270, 270, 326, 67, -393}},
        ShapeCase{"clockwise_a_float_step_off_the_edge",
                  {{100, 100}, {500, 100}, {500, 400}, {300, 100.00001f}, {100, 400}},
                  {90, 90, 34, 293, 33}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pupil drags A of the preset triangle straight down across BC: above it the triangle runs
// anticlockwise, on BC it is flat, below it runs clockwise; on both sides it reads its interior
// angles.
TEST(ShownAngles, TriangleFlippedByDraggingAAcrossBC) {
  struct Case {
    float y;
    std::vector<int> shown;
    bool reversed;
  } cases[] = {{200, {72, 45, 63}, false},    {499, {179, 0, 1}, false},
               {500, {180, 0, 0}, false},     {501, {179, 0, 1}, true},
               {600, {128, 18, 34}, true},    {1000, {48, 59, 73}, true},
               {499.75f, {180, 0, 0}, false}, {500.25f, {180, 0, 0}, true}};
  AngleTable a;  // one table for the whole drag, as in the window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    geometry::ComputeAngles(Table({{500, c.y}, {200, 500}, {650, 500}}), a);
    EXPECT_EQ(Shown(a, 3), c.shown);
    EXPECT_EQ(a.reversed, c.reversed);
  }
}

// Every preset, also with its vertices in the opposite order and mirrored left to right (both
// run clockwise), shows its interior angles as measured with the true pi: each value but the last
// within a degree, the last, which takes the rounding of all, within one degree per vertex.
TEST(ShownAngles, SimplePolygonsShowInteriorAnglesEitherWayRound) {
  auto direction = [](Pt from, Pt to) {
    return std::atan2(-(double{to.y} - from.y), double{to.x} - from.x) * 180 / std::numbers::pi;
  };
  auto interior = [&](const std::vector<Pt>& p, int i, bool clockwise) {
    const int n = static_cast<int>(p.size());
    const double turn = direction(p[i], p[(i + n - 1) % n]) - direction(p[i], p[(i + 1) % n]);
    return std::fmod((clockwise ? -turn : turn) + 720.0, 360.0);
  };
  for (int n = 3; n <= 8; ++n) {
    VertexTable preset;
    preset.vertexCount = static_cast<std::int16_t>(n);
    geometry::LoadPresetPolygon(preset);
    std::vector<Pt> forward;
    for (int i = 0; i < n; ++i) forward.push_back({preset.vertexX[i], preset.vertexY[i]});
    const std::vector<Pt> backward(forward.rbegin(), forward.rend());
    std::vector<Pt> mirrored;
    for (const Pt& p : forward) mirrored.push_back({846 - p.x, p.y});
    const struct {
      const char* name;
      const std::vector<Pt>& points;
      bool clockwise;
    } orders[] = {
        {"as loaded", forward, false}, {"backwards", backward, true}, {"mirrored", mirrored, true}};
    for (const auto& order : orders) {
      SCOPED_TRACE(std::to_string(n) + " vertices " + order.name);
      AngleTable a;
      geometry::ComputeAngles(Table(order.points), a);
      EXPECT_EQ(a.reversed, order.clockwise);
      const std::vector<int> shown = Shown(a, n);
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shown[i], interior(order.points, i, order.clockwise), i < n - 1 ? 1.0 : n);
      }
    }
  }
}

// Which outlines are simple, and which way round they run, decided exactly on the floats.
struct OutlineCase {
  const char* name;
  std::vector<Pt> points;
  bool simple;
  int shoelace;
};

class OutlineTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, IsSimpleAndRunsItsWay) {
  const OutlineCase& c = GetParam();
  const VertexTable t = Table(c.points);
  EXPECT_EQ(geometry::IsSimple(t), c.simple);
  EXPECT_EQ(geometry::ShoelaceSign(t), c.shoelace);
  EXPECT_EQ(geometry::IsSimpleClockwise(t), c.simple && c.shoelace > 0);
  // The run of the angles records the same decision for the wedges. Its directions need
  // coordinate differences that are finite floats, which any polygon on the screen has.
  for (const Pt& p : c.points) {
    if (!(std::fabs(p.x) <= 1e38f && std::fabs(p.y) <= 1e38f)) return;
  }
  AngleTable a;
  a.reversed = !geometry::IsSimpleClockwise(t);
  geometry::ComputeAngles(t, a);
  EXPECT_EQ(a.reversed, c.simple && c.shoelace > 0);
}

constexpr float kF = 1.0e30f;
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Outlines, OutlineTest,
    testing::Values(
        OutlineCase{"preset_triangle", {{500, 200}, {200, 500}, {650, 500}}, true, -1},
        OutlineCase{"flipped_triangle", {{500, 600}, {200, 500}, {650, 500}}, true, 1},
        OutlineCase{"reflex", {{400, 200}, {200, 500}, {400, 350}, {650, 500}}, true, -1},
        OutlineCase{"clockwise_reflex_pentagon",
                    {{446, 100}, {646, 350}, {446, 300}, {246, 550}, {196, 250}},
                    true,
                    1},
        // Two triangles of equal area and opposite ways round.
        OutlineCase{"bow_tie", {{200, 100}, {600, 500}, {600, 100}, {200, 500}}, false, 0},
        OutlineCase{"lopsided_bow_tie", {{200, 100}, {600, 500}, {600, 300}, {200, 500}}, false, 1},
        // The only crossing is of the closing edge, from the last vertex back to the first.
        OutlineCase{"closing_edge_crosses_the_second",
                    {{200, 100}, {600, 100}, {200, 500}, {600, 500}},
                    false,
                    0},
        OutlineCase{"closing_edge_crosses_the_fourth",
                    {{400, 600}, {200, 350}, {275, 200}, {550, 200}, {650, 350}, {600, 100}},
                    false,
                    1},
        OutlineCase{"vertex_on_an_edge",
                    {{100, 100}, {500, 100}, {500, 400}, {300, 100}, {100, 400}},
                    false,
                    1},
        OutlineCase{"vertex_a_float_step_off_the_edge",
                    {{100, 100}, {500, 100}, {500, 400}, {300, 100.00001f}, {100, 400}},
                    true,
                    1},
        OutlineCase{"vertex_a_float_step_across_the_edge",
                    {{100, 100}, {500, 100}, {500, 400}, {300, 99.99999f}, {100, 400}},
                    false,
                    1},
        OutlineCase{"two_vertices_on_one_point",
                    {{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}, {50, 50}},
                    false,
                    1},
        // Edge EA runs back along AB, and DE ends on it.
        OutlineCase{"edge_folded_back_along_another",
                    {{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 0}},
                    false,
                    1},
        OutlineCase{
            "collinear_edges_apart",
            {{0, 0}, {0, 100}, {100, 100}, {100, 50}, {200, 50}, {200, 100}, {300, 100}, {300, 0}},
            true,
            -1},
        OutlineCase{"zero_length_edge",
                    {{400, 100}, {275, 500}, {275, 500}, {550, 500}, {650, 250}},
                    false,
                    -1},
        OutlineCase{"all_on_one_line", {{100, 100}, {500, 100}, {300, 100}}, false, 0},
        OutlineCase{
            "far_square", {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}}, true, 1},
        // D lies by 1 off a diagonal 2e30 long: only exact arithmetic sees which side.
        OutlineCase{"huge_vertex_just_off", {{-kF, -kF}, {kF, kF}, {0, kF}, {1, 2}}, true, 1},
        OutlineCase{"huge_vertex_on", {{-kF, -kF}, {kF, kF}, {0, kF}, {1, 1}}, false, 1},
        OutlineCase{"huge_vertex_across", {{-kF, -kF}, {kF, kF}, {0, kF}, {1, 0}}, false, 1},
        OutlineCase{
            "largest_floats_just_off", {{-kMax, -kMax}, {kMax, kMax}, {0, kMax}, {1, 2}}, true, 1},
        OutlineCase{
            "largest_floats_on", {{-kMax, -kMax}, {kMax, kMax}, {0, kMax}, {1, 1}}, false, 1},
        // Summed in plain doubles the shoelace terms of this thin triangle cancel to 0.
        OutlineCase{"huge_thin_triangle", {{kF, kF}, {1, 2}, {-kF, -kF}}, true, 1},
        OutlineCase{"not_a_number", {{500, 200}, {kNaN, 500}, {650, 500}}, false, 0},
        OutlineCase{"infinite", {{500, 600}, {200, 500}, {kInf, 500}}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outlines, CountOutsideThreeToEightIsNoPolygon) {
  for (std::int16_t n : {0, 2, 9, -1}) {
    VertexTable t = Table({{500, 600}, {200, 500}, {650, 500}});
    t.vertexCount = n;
    EXPECT_FALSE(geometry::IsSimple(t));
    EXPECT_EQ(geometry::ShoelaceSign(t), 0);
  }
}

TEST(Directions, PentagonMatchesTheWorkedTable) {
  AngleTable a;
  geometry::ComputeAngles(Table({{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}), a);
  const double dirA[] = {231.3662, 51.3662, 116.5329, 180, 248.2332};
  const double dirB[] = {329.0205, 296.5329, 0, 68.2332, 149.0205};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a.dirA[i], dirA[i], 5e-5);
    EXPECT_NEAR(a.dirB[i], dirB[i], 5e-5);
  }
  EXPECT_EQ(a.dirA[3], 180.0);  // horizontal towards the left is exact
  EXPECT_EQ(a.dirB[2], 0.0f);   // horizontal towards the right is exact
}

TEST(Directions, VerticalAndHorizontalEdgesAreExact) {
  AngleTable a;
  geometry::ComputeAngles(Table({{200, 100}, {200, 400}, {600, 400}, {600, 100}}), a);
  const double dirA[] = {270, 90, 180, 270};
  const float dirB[] = {0, 0, 90, 180};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.dirA[i], dirA[i]);
    EXPECT_EQ(a.dirB[i], dirB[i]);
  }
}

TEST(Directions, UseThreePointOneFourForPi) {
  // At vertex 1 of this triangle d is -282.4895; the true pi would give -282.5288.
  AngleTable a;
  geometry::ComputeAngles(Table({{400, 100}, {100, 100}, {200, 550}}), a);
  EXPECT_NEAR(a.dirA[1] - double{a.dirB[1]}, -282.4895, 5e-5);
}

TEST(Directions, SlantedStayInsideTheirQuadrantRanges) {
  struct Case {
    float xt, yt;
    double lo, hi;
  } cases[] = {
      {1, -1e6f, 0, 90.0456},          // right and up, nearly vertical
      {1, 1e6f, 269.9544, 360},        // right and down, nearly vertical
      {-1, -1e6f, 89.9544, 270.0456},  // left and up
      {-1, 1e6f, 89.9544, 270.0456},   // left and down
      {1e6f, -1, 0, 90.0456},          // right, a hair up
  };
  for (const Case& c : cases) {
    auto d = geometry::Direction(0, 0, c.xt, c.yt);
    ASSERT_TRUE(d.has_value());
    EXPECT_GT(*d, c.lo);
    EXPECT_LT(*d, c.hi);
    EXPECT_LT(*d, 360.0);
  }
}

TEST(Directions, CoincidentNeighboursKeepThePreviousValue) {
  AngleTable a;
  VertexTable t = Table({{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}});
  geometry::ComputeAngles(t, a);
  t.vertexX[1] = 275;
  t.vertexY[1] = 500;
  geometry::ComputeAngles(t, a);
  EXPECT_NEAR(a.dirB[1], 296.5329, 5e-5);
  EXPECT_NEAR(a.dirA[2], 116.5329, 5e-5);
  EXPECT_EQ(Shown(a, 5), (std::vector<int>{76, 136, 117, 112, 99}));
}

TEST(Directions, AllVerticesOnOnePointKeepTheFirstRun) {
  AngleTable a;  // every cell 0 before the first run
  VertexTable t = Table({{300, 300}, {300, 300}, {300, 300}});
  geometry::ComputeAngles(t, a);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.dirA[i], 0.0);
    EXPECT_EQ(a.dirB[i], 0.0f);
  }
  EXPECT_EQ(Shown(a, 3), (std::vector<int>{0, 0, 180}));
}

TEST(Directions, FarAwayVerticesGiveFiniteValues) {
  AngleTable a;
  geometry::ComputeAngles(Table({{1e7f, -1e7f}, {200, 350}, {275, 500}, {-1e9f, 1e9f}}), a);
  int sum = 0;
  for (int v : Shown(a, 4)) sum += v;
  EXPECT_EQ(sum, 360);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(a.dirA[i], 0.0);
    EXPECT_LT(a.dirA[i], 360.0);
  }
}

TEST(Captions, CarryABlankExceptTheLastAndTheTotal) {
  AngleTable a;
  geometry::ComputeAngles(Table({{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}), a);
  EXPECT_EQ(a.captions[0], " 98");
  EXPECT_EQ(a.captions[3], " 112");
  EXPECT_EQ(a.captions[4], "98");
  EXPECT_EQ(a.captions[8], "540");
}

TEST(Captions, SmallerPolygonLeavesHigherCaptionsAlone) {
  AngleTable a;
  a.captions[5] = "keep";
  geometry::ComputeAngles(Table({{500, 200}, {200, 500}, {650, 500}}), a);
  EXPECT_EQ(a.captions[5], "keep");
  EXPECT_EQ(a.captions[2], "63");
}

TEST(AngleValue, RoundsHalvesUpAndWrapsNegatives) {
  struct Case {
    double d;
    int value;
  } cases[] = {{0, 0},
               {0.5, 1},
               {0.49, 0},
               {97.6543, 98},
               {-245.1666, 115},
               {-0.5, 360},
               {-0.1, 360},
               {-0.51, 359},
               {359.5, 360},
               {359.49, 359},
               // what the differences of directions between the largest floats can give
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::infinity(), 0},
               {-std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(geometry::AngleValue(c.d), c.value);
  }
}

TEST(CaptionValue, ReadsBlanksAndSigns) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{" 98", 98}, {"540", 540}, {"-394", -394}, {"  7", 7}, {"", 0}, {" ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(geometry::CaptionValue(c.text), c.value);
  }
}

}  // namespace
