// The triangles of the two angle-sum proofs: diagonals from one vertex (or ears where those leave
// the polygon) and segments from a point P, on worked figures and on random simple polygons.
//
// The random test's seed comes from TAVELIN_SEED (the commit under test, which ctest hands it)
// unless RC_PARAMS names one; it is printed first, and a failure prints the
// RC_PARAMS that runs it again.

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include "support/commit_seed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/polygon.h"
#include "geometry/triangulation.h"

namespace {

using geometry::Cut;
using geometry::Place;
using geometry::PointFanStatus;
using geometry::Triangulation;
using geometry::VertexTable;

struct Pt {
  double x;
  double y;
};

VertexTable Table(const std::vector<Pt>& points) {
  VertexTable t;
  t.vertexCount = static_cast<std::int16_t>(points.size());
  for (std::size_t i = 0; i <= points.size() && i < geometry::kTableSize; ++i) {
    t.vertexX[i] = static_cast<float>(points[i % points.size()].x);
    t.vertexY[i] = static_cast<float>(points[i % points.size()].y);
  }
  return t;
}

VertexTable Preset(int n) {
  VertexTable t;
  t.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(t);
  return t;
}

// Left to right: the same vertices, now running the other way round on the screen.
VertexTable Mirrored(VertexTable t) {
  for (float& x : t.vertexX) x = -x;
  return t;
}

Pt Vertex(const VertexTable& t, int i) {
  return {t.vertexX[i], t.vertexY[i]};
}

// Twice the signed area of a-b-c in plain doubles. Exact for the coordinates used here: floats
// of at most 26 significant bits between them, so no product or difference is rounded.
double Cross(Pt a, Pt b, Pt c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int Sign(double v) {
  return (v > 0) - (v < 0);
}

double Area(const VertexTable& t) {
  double sum = 0;
  for (int i = 1; i + 1 < t.vertexCount; ++i)
    sum += Cross(Vertex(t, 0), Vertex(t, i), Vertex(t, i + 1));
  return sum;
}

bool OnSegment(Pt a, Pt b, Pt p) {
  return Cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Whether two diagonals meet anywhere but at an end they share.
bool DiagonalsMeet(const VertexTable& table, geometry::Diagonal g, geometry::Diagonal h) {
  const Pt a = Vertex(table, g.from), b = Vertex(table, g.to);
  const Pt c = Vertex(table, h.from), d = Vertex(table, h.to);
  auto end = [](int v, geometry::Diagonal e) { return v == e.from || v == e.to; };
  if (end(g.from, h) || end(g.to, h)) {
    // From the shared end s, neither may run along the other: their far ends u and w.
    const int s = end(g.from, h) ? g.from : g.to;
    const Pt sp = Vertex(table, s);
    const Pt u = Vertex(table, s == g.from ? g.to : g.from);
    const Pt w = Vertex(table, s == h.from ? h.to : h.from);
    return OnSegment(sp, u, w) || OnSegment(sp, w, u);
  }
  const int c1 = Sign(Cross(a, b, c)), d1 = Sign(Cross(a, b, d));
  const int a2 = Sign(Cross(c, d, a)), b2 = Sign(Cross(c, d, b));
  return (c1 * d1 < 0 && a2 * b2 < 0) || OnSegment(a, b, c) || OnSegment(a, b, d) ||
         OnSegment(c, d, a) || OnSegment(c, d, b);
}

// What is wrong with t as a cut of the simple polygon `table` into triangles, or "" when it cuts
// it: n - 2 triangles turning the polygon's way, none flat, whose areas add up to the polygon's;
// every edge a side of one triangle, every diagonal of two, no other sides; every diagonal one by
// IsDiagonal, none crossing or running along another.
std::string CutFault(const VertexTable& table, const Triangulation& t) {
  const int n = table.vertexCount;
  if (t.triangleCount != n - 2) return "triangles: " + std::to_string(t.triangleCount);
  if (t.diagonalCount != n - 3) return "diagonals: " + std::to_string(t.diagonalCount);
  const double area = Area(table);
  double sum = 0;
  std::vector<std::pair<int, int>> sides;
  auto side = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
  for (int k = 0; k < t.triangleCount; ++k) {
    const geometry::Triangle& tri = t.triangles[k];
    for (int v : tri) {
      if (v < 0 || v >= n) return "triangle " + std::to_string(k) + ": no vertex";
    }
    const double twice = Cross(Vertex(table, tri[0]), Vertex(table, tri[1]), Vertex(table, tri[2]));
    if (Sign(twice) != Sign(area)) return "triangle " + std::to_string(k) + " flat or turned";
    sum += twice;
    for (int s = 0; s < 3; ++s) sides.push_back(side(tri[s], tri[(s + 1) % 3]));
  }
  if (std::fabs(sum - area) > 1e-12 * std::fabs(area)) {
    return "areas add up to " + std::to_string(sum);
  }
  std::multiset<std::pair<int, int>> expected;
  for (int i = 0; i < n; ++i) expected.insert(side(i, (i + 1) % n));
  for (int d = 0; d < t.diagonalCount; ++d) {
    const geometry::Diagonal& g = t.diagonals[d];
    if (!geometry::IsDiagonal(table, g.from, g.to)) {
      return "no diagonal: " + std::to_string(g.from) + "-" + std::to_string(g.to);
    }
    expected.insert(side(g.from, g.to));
    expected.insert(side(g.from, g.to));
    for (int e = 0; e < d; ++e) {
      if (DiagonalsMeet(table, g, t.diagonals[e])) {
        return "diagonals " + std::to_string(d) + " and " + std::to_string(e) + " meet";
      }
    }
  }
  if (std::multiset<std::pair<int, int>>(sides.begin(), sides.end()) != expected) {
    return "sides are not the edges once and the diagonals twice";
  }
  return "";
}

std::string DiagonalsText(const Triangulation& t) {
  std::set<std::pair<int, int>> d;
  for (int k = 0; k < t.diagonalCount; ++k) {
    d.insert({std::min(t.diagonals[k].from, t.diagonals[k].to),
              std::max(t.diagonals[k].from, t.diagonals[k].to)});
  }
  std::string text;
  for (const auto& [a, b] : d) text += std::to_string(a) + "-" + std::to_string(b) + " ";
  return text;
}

// Every preset, as loaded and mirrored, from Ａ (vertex 0) and from other vertices: convex, so the
// fan from the preferred vertex always fits; a vertex outside 0..n-1 asks for no fan: ears.
class PresetCut : public testing::TestWithParam<std::tuple<int, bool, int>> {};

TEST_P(PresetCut, FanFromThePreferredVertex) {
  const auto [n, mirrored, preferred] = GetParam();
  const VertexTable table = mirrored ? Mirrored(Preset(n)) : Preset(n);
  ASSERT_EQ(geometry::ShoelaceSign(table), mirrored ? 1 : -1);
  const Triangulation t = geometry::Triangulate(table, preferred);
  EXPECT_EQ(CutFault(table, t), "");
  if (preferred >= 0 && preferred < n) {
    EXPECT_EQ(t.cut, Cut::Fan);
    EXPECT_EQ(t.fanVertex, preferred);
    for (int k = 0; k < t.triangleCount; ++k) {
      EXPECT_EQ(t.triangles[k][0], preferred);
      EXPECT_EQ(t.triangles[k][1], (preferred + k + 1) % n);  // in outline order
    }
  } else {
    EXPECT_EQ(t.cut, Cut::Ears);
    EXPECT_EQ(t.fanVertex, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetCut,
                         testing::Combine(testing::Range(3, 9), testing::Bool(),
                                          testing::Values(0, 1, 2, 4, 7, -1)),
                         [](const auto& info) {
                           const int preferred = std::get<2>(info.param);
                           return std::to_string(std::get<0>(info.param)) + "_vertices" +
                                  (std::get<1>(info.param) ? "_mirrored" : "") + "_from_" +
                                  (preferred < 0 ? std::string("none") : std::to_string(preferred));
                         });

// One float step either way of 200 and 250.
const double kAbove200 = std::nextafter(200.0f, 1000.0f);
const double kBelow200 = std::nextafter(200.0f, 0.0f);
const double kAbove250 = std::nextafter(250.0f, 1000.0f);
const double kBelow250 = std::nextafter(250.0f, 0.0f);
const double kHuge = std::ldexp(1.0, 100);

// The L: a tall arm at the left, a foot to the right at the bottom. Vertex 2 is the inner
// corner, the only reflex one.
const std::vector<Pt> kEll{{100, 100}, {200, 100}, {200, 300}, {400, 300}, {400, 400}, {100, 400}};

// A four-pointed star: tips 0, 2, 4, 6 round a square of inner corners. A tip sees the inner
// corners and the opposite tip, not its neighbouring tips; an inner corner sees everything.
const std::vector<Pt> kStar{{300, 100}, {340, 260}, {500, 300}, {340, 340},
                            {300, 500}, {260, 340}, {100, 300}, {260, 260}};

std::vector<Pt> Scaled(std::vector<Pt> points, double factor) {
  for (Pt& p : points) p = {p.x * factor, p.y * factor};
  return points;
}

// A square with a notch cut up from the bottom to its centre (vertex 2): vertex 0's diagonal to
// the opposite corner passes the notch's tip.
std::vector<Pt> Notched(double tipY) {
  return {{100, 100}, {100, 400}, {250, tipY}, {400, 400}, {400, 100}};
}

// The right triangle 0-1-2 with vertex 3 near the middle of its long side: on it, a float step
// out (a convex quadrilateral) or a step in (reflex at 3).
std::vector<Pt> Kinked(double y) {
  return {{100, 100}, {100, 300}, {300, 300}, {200, y}};
}

struct ShapeCut {
  const char* name;
  std::vector<Pt> points;
  int preferred;
  Cut cut;
  std::vector<int> noDiagonalFrom;  // vertices none of whose diagonals lie inside, besides
  std::string diagonals;            // when only one set can cut it, else ""
};

class ConcaveCut : public testing::TestWithParam<std::tuple<ShapeCut, bool>> {};

TEST_P(ConcaveCut, FanWhereItFitsElseEars) {
  const auto& [c, mirrored] = GetParam();
  const VertexTable table = mirrored ? Mirrored(Table(c.points)) : Table(c.points);
  ASSERT_TRUE(geometry::IsSimple(table));
  const Triangulation t = geometry::Triangulate(table, c.preferred);
  EXPECT_EQ(CutFault(table, t), "");
  EXPECT_EQ(t.cut, c.cut);
  EXPECT_EQ(t.fanVertex, c.cut == Cut::Fan ? c.preferred : -1);
  EXPECT_EQ(geometry::FanFits(table, c.preferred), c.cut == Cut::Fan);
  if (!c.diagonals.empty()) {
    EXPECT_EQ(DiagonalsText(t), c.diagonals);
  }
  for (int v : c.noDiagonalFrom) {
    for (int w = 0; w < table.vertexCount; ++w) {
      EXPECT_FALSE(geometry::IsDiagonal(table, v, w)) << v << "-" << w;
      EXPECT_FALSE(geometry::IsDiagonal(table, w, v)) << w << "-" << v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ConcaveCut,
    testing::Combine(
        testing::Values(
            ShapeCut{"dart_from_its_tip",
                     {{200, 100}, {100, 400}, {200, 250}, {300, 400}},
                     0,
                     Cut::Fan,
                     {},
                     "0-2 "},
            ShapeCut{"dart_from_a_wing",
                     {{200, 100}, {100, 400}, {200, 250}, {300, 400}},
                     1,
                     Cut::Ears,
                     {1, 3},
                     "0-2 "},
            ShapeCut{"dart_starting_at_a_wing",
                     {{100, 400}, {200, 250}, {300, 400}, {200, 100}},
                     0,
                     Cut::Ears,
                     {0, 2},
                     "1-3 "},
            ShapeCut{"ell_from_its_inner_corner", kEll, 2, Cut::Fan, {}, ""},
            ShapeCut{"ell_from_its_top", kEll, 0, Cut::Ears, {}, ""},
            ShapeCut{"ell_from_its_toe", kEll, 4, Cut::Ears, {}, ""},
            ShapeCut{"ell_far_out", Scaled(kEll, kHuge), 0, Cut::Ears, {}, ""},
            ShapeCut{"ell_tiny", Scaled(kEll, 1 / kHuge), 2, Cut::Fan, {}, ""},
            ShapeCut{"star_from_a_tip", kStar, 0, Cut::Ears, {}, ""},
            ShapeCut{"star_from_an_inner_corner", kStar, 1, Cut::Fan, {}, ""},
            ShapeCut{"notch_tip_on_the_diagonal", Notched(250), 0, Cut::Ears, {}, ""},
            ShapeCut{"notch_tip_a_float_step_across_it", Notched(kBelow250), 0, Cut::Ears, {}, ""},
            ShapeCut{"notch_tip_a_float_step_short_of_it", Notched(kAbove250), 0, Cut::Fan, {}, ""},
            ShapeCut{"kink_on_the_long_side", Kinked(200), 0, Cut::Ears, {}, "1-3 "},
            ShapeCut{"kink_a_float_step_out", Kinked(kBelow200), 0, Cut::Fan, {}, "0-2 "},
            ShapeCut{"kink_a_float_step_in", Kinked(kAbove200), 0, Cut::Ears, {}, "1-3 "}),
        testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_mirrored" : "");
    });

// Single diagonals, decided exactly, the same from either end and either way round.
struct DiagonalCase {
  const char* name;
  std::vector<Pt> points;
  int from;
  int to;
  bool diagonal;
};

class DiagonalTest : public testing::TestWithParam<std::tuple<DiagonalCase, bool>> {};

TEST_P(DiagonalTest, InsideTouchingOnlyAtItsEnds) {
  const auto& [c, mirrored] = GetParam();
  const VertexTable table = mirrored ? Mirrored(Table(c.points)) : Table(c.points);
  EXPECT_EQ(geometry::IsDiagonal(table, c.from, c.to), c.diagonal);
  EXPECT_EQ(geometry::IsDiagonal(table, c.to, c.from), c.diagonal);
}

INSTANTIATE_TEST_SUITE_P(
    Diagonals, DiagonalTest,
    testing::Combine(
        testing::Values(
            DiagonalCase{"square_across", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 2, true},
            DiagonalCase{"square_edge", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 1, false},
            DiagonalCase{"closing_edge", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 3, 0, false},
            DiagonalCase{"one_vertex", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 2, false},
            DiagonalCase{"no_such_vertex", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 4, false},
            DiagonalCase{"negative_index", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -2, 0, false},
            DiagonalCase{
                "dart_outside", {{200, 100}, {100, 400}, {200, 250}, {300, 400}}, 1, 3, false},
            DiagonalCase{"along_two_edges_through_a_straight_vertex",
                         {{100, 100}, {200, 100}, {300, 100}, {300, 300}, {100, 300}},
                         0,
                         2,
                         false},
            DiagonalCase{"beside_a_straight_vertex",
                         {{100, 100}, {200, 100}, {300, 100}, {300, 300}, {100, 300}},
                         1,
                         3,
                         true},
            DiagonalCase{"through_the_notch_tip", Notched(250), 0, 3, false},
            DiagonalCase{"just_above_the_notch_tip", Notched(kAbove250), 0, 3, true},
            DiagonalCase{"just_through_the_notch", Notched(kBelow250), 0, 3, false},
            DiagonalCase{"to_the_notch_tip", Notched(kBelow250), 0, 2, true},
            DiagonalCase{"ell_across_the_outside", kEll, 0, 3, false},
            DiagonalCase{"ell_along_the_inner_edge_line", kEll, 1, 3, false},
            DiagonalCase{"ell_inner_corner_to_far_corner", kEll, 2, 5, true},
            DiagonalCase{"ell_far_out_across_the_outside", Scaled(kEll, kHuge), 0, 3, false},
            DiagonalCase{"not_simple_bow_tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 2, false}),
        testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_mirrored" : "");
    });

// Figures with no inside to cut: nothing is returned, and no point lies in them.
struct BrokenCase {
  const char* name;
  std::vector<Pt> points;
};

class BrokenFigure : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFigure, HasNoCutAndNoInside) {
  const VertexTable table = Table(GetParam().points);
  ASSERT_FALSE(geometry::IsSimple(table));
  const Triangulation t = geometry::Triangulate(table, 0);
  EXPECT_EQ(t.cut, Cut::NotSimple);
  EXPECT_EQ(t.triangleCount, 0);
  EXPECT_EQ(t.diagonalCount, 0);
  EXPECT_EQ(t.fanVertex, -1);
  EXPECT_FALSE(geometry::FanFits(table, 0));
  const Pt p = Vertex(table, 0);
  EXPECT_EQ(geometry::LocatePoint(table, 0.5f, 0.5f), Place::FigureNotSimple);
  EXPECT_EQ(geometry::LocatePoint(table, float(p.x), float(p.y)), Place::FigureNotSimple);
  const geometry::PointFan fan = geometry::FanFromPoint(table, 0.5f, 0.5f);
  EXPECT_EQ(fan.status, PointFanStatus::NotSimple);
  EXPECT_EQ(fan.triangleCount, 0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenFigure,
    testing::Values(
        BrokenCase{"bow_tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        BrokenCase{"pentagram", {{300, 100}, {400, 400}, {100, 200}, {500, 200}, {200, 400}}},
        BrokenCase{"flat_triangle", {{0, 0}, {1, 1}, {2, 2}}},
        BrokenCase{"zero_length_edge", {{0, 0}, {0, 0}, {1, 1}, {1, 0}}},
        BrokenCase{"vertex_on_an_edge", {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}},
        BrokenCase{"folded_back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}},
        BrokenCase{"two_vertices", {{0, 0}, {1, 1}}},
        BrokenCase{"nine_vertices",
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 2}, {2, 2}, {0, 2}}},
        BrokenCase{"not_a_number", {{0, 0}, {kNaN, 0}, {1, 1}}},
        BrokenCase{"infinite", {{0, 0}, {kInf, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where P lies, and whether it sees every vertex.
struct PointCase {
  const char* name;
  std::vector<Pt> points;
  Pt p;
  Place place;
  PointFanStatus fan;
  int hiddenVertex;
};

class PointTest : public testing::TestWithParam<std::tuple<PointCase, bool>> {};

TEST_P(PointTest, PlaceAndFan) {
  const auto& [c, mirrored] = GetParam();
  const VertexTable table = mirrored ? Mirrored(Table(c.points)) : Table(c.points);
  const float px = static_cast<float>(mirrored ? -c.p.x : c.p.x);
  const float py = static_cast<float>(c.p.y);
  ASSERT_TRUE(geometry::IsSimple(table));
  EXPECT_EQ(geometry::LocatePoint(table, px, py), c.place);
  const geometry::PointFan fan = geometry::FanFromPoint(table, px, py);
  EXPECT_EQ(fan.status, c.fan);
  EXPECT_EQ(fan.hiddenVertex, c.hiddenVertex);
  const int n = table.vertexCount;
  EXPECT_EQ(fan.triangleCount, c.fan == PointFanStatus::SeesEveryVertex ? n : 0);
  if (fan.triangleCount == n) {
    const Pt p{px, py};
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const double twice = Cross(p, Vertex(table, i), Vertex(table, (i + 1) % n));
      EXPECT_EQ(Sign(twice), Sign(Area(table))) << i;
      sum += twice;
    }
    EXPECT_NEAR(sum, Area(table), 1e-12 * std::fabs(Area(table)));
  }
}

const std::vector<Pt> kTriangle{{500, 200}, {200, 500}, {650, 500}};
const double kAbove350 = std::nextafter(350.0f, 1000.0f);
const double kBelow350 = std::nextafter(350.0f, 0.0f);
const double kAbove300 = std::nextafter(300.0f, 1000.0f);
const double kBelow300 = std::nextafter(300.0f, 0.0f);
constexpr auto kSees = PointFanStatus::SeesEveryVertex;

INSTANTIATE_TEST_SUITE_P(
    Points, PointTest,
    testing::Combine(
        testing::Values(
            PointCase{"triangle_inside", kTriangle, {450, 400}, Place::Inside, kSees, -1},
            PointCase{"triangle_outside",
                      kTriangle,
                      {100, 100},
                      Place::Outside,
                      PointFanStatus::Outside,
                      -1},
            PointCase{"level_with_a_vertex_outside",
                      kTriangle,
                      {100, 200},
                      Place::Outside,
                      PointFanStatus::Outside,
                      -1},
            PointCase{"level_with_a_vertex_inside",
                      {{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}},
                      {300, 250},
                      Place::Inside,
                      kSees,
                      -1},
            PointCase{"on_the_bottom_edge",
                      kTriangle,
                      {400, 500},
                      Place::OnBoundary,
                      PointFanStatus::OnBoundary,
                      -1},
            PointCase{"on_a_vertex",
                      kTriangle,
                      {200, 500},
                      Place::OnBoundary,
                      PointFanStatus::OnBoundary,
                      -1},
            PointCase{"on_the_slanted_edge",
                      kTriangle,
                      {350, 350},
                      Place::OnBoundary,
                      PointFanStatus::OnBoundary,
                      -1},
            PointCase{"a_float_step_inside_the_slanted_edge",
                      kTriangle,
                      {350, kAbove350},
                      Place::Inside,
                      kSees,
                      -1},
            PointCase{"a_float_step_outside_the_slanted_edge",
                      kTriangle,
                      {350, kBelow350},
                      Place::Outside,
                      PointFanStatus::Outside,
                      -1},
            PointCase{"ell_in_the_corner_sees_all", kEll, {150, 350}, Place::Inside, kSees, -1},
            PointCase{"ell_top_of_the_arm",
                      kEll,
                      {150, 150},
                      Place::Inside,
                      PointFanStatus::NotVisible,
                      3},
            PointCase{
                "ell_in_the_toe", kEll, {350, 350}, Place::Inside, PointFanStatus::NotVisible, 0},
            PointCase{"ell_in_the_notch_outside",
                      kEll,
                      {300, 200},
                      Place::Outside,
                      PointFanStatus::Outside,
                      -1},
            PointCase{"ell_level_with_the_inner_edge",
                      kEll,
                      {150, 300},
                      Place::Inside,
                      PointFanStatus::NotVisible,
                      3},
            PointCase{"ell_a_float_step_below_the_inner_edge",
                      kEll,
                      {150, kAbove300},
                      Place::Inside,
                      kSees,
                      -1},
            PointCase{"ell_a_float_step_above_the_inner_edge",
                      kEll,
                      {150, kBelow300},
                      Place::Inside,
                      PointFanStatus::NotVisible,
                      3},
            PointCase{"not_a_number",
                      kTriangle,
                      {kNaN, 400},
                      Place::Outside,
                      PointFanStatus::Outside,
                      -1},
            PointCase{
                "infinite", kTriangle, {450, kInf}, Place::Outside, PointFanStatus::Outside, -1}),
        testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_mirrored" : "");
    });

// Random simple polygons: each vertex at a random angle and distance from a centre, on a grid of
// whole numbers (a small grid makes many collinear vertices) scaled by a power of two, so that
// Cross is exact; either way round, starting at any vertex.
struct Figure {
  VertexTable table;
  int preferred;
  Pt p;
};

std::ostream& operator<<(std::ostream& os, const Figure& f) {
  os << "{";
  for (int i = 0; i < f.table.vertexCount; ++i) {
    os << "{" << f.table.vertexX[i] << ", " << f.table.vertexY[i] << "}, ";
  }
  return os << "} preferred " << f.preferred << " P (" << f.p.x << ", " << f.p.y << ")";
}

// A whole number in [min, max), all equally likely whatever the test's size (inRange alone
// keeps to the low end in the small tests).
int Uniform(int min, int max) {
  return *rc::gen::resize(100, rc::gen::inRange(min, max));
}

rc::Gen<Figure> RandomFigures() {
  return rc::gen::exec([] {
    const int n = Uniform(3, 9);
    const int reach = *rc::gen::element(3, 10, 60, 1000);
    const double unit = std::ldexp(1.0, Uniform(-8, 9));
    const bool mirrored = *rc::gen::arbitrary<bool>();
    std::vector<int> turns =
        *rc::gen::unique<std::vector<int>>(n, rc::gen::resize(100, rc::gen::inRange(0, 360)));
    std::sort(turns.begin(), turns.end());
    const int start = Uniform(0, n);
    std::vector<Pt> points;
    for (int i = 0; i < n; ++i) {
      const double angle = turns[(i + start) % n] * std::numbers::pi / 180;
      const double r = Uniform(1, reach + 1);
      const double x = std::round(r * std::cos(angle)), y = std::round(r * std::sin(angle));
      points.push_back({(mirrored ? -x : x) * unit, y * unit});
    }
    const VertexTable table = Table(points);
    RC_PRE(geometry::IsSimple(table));
    Figure f{table, Uniform(-1, n), {}};
    // P often on a vertex, an edge or a diagonal, or inside a triangle of a cut (weights 1/4,
    // 1/4, 1/2 keep it on the grid), else anywhere about the figure.
    const int at = Uniform(0, n);
    const Pt a = Vertex(table, at), b = Vertex(table, at + 1);
    const Triangulation cut = geometry::Triangulate(table, f.preferred);
    const geometry::Triangle& tri = cut.triangles[Uniform(0, n - 2)];
    const Pt t0 = Vertex(table, tri[0]), t1 = Vertex(table, tri[1]), t2 = Vertex(table, tri[2]);
    switch (Uniform(0, 6)) {
      case 0:
        f.p = a;
        break;
      case 1:
        f.p = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        break;
      case 2:
        f.p = {(t0.x + t2.x) / 2, (t0.y + t2.y) / 2};
        break;
      case 3:
      case 4:
        f.p = {(t0.x + t1.x + 2 * t2.x) / 4, (t0.y + t1.y + 2 * t2.y) / 4};
        break;
      default:
        f.p = {Uniform(-reach, reach + 1) * unit / 2, Uniform(-reach, reach + 1) * unit / 2};
    }
    return f;
  });
}

RC_GTEST_PROP(RandomPolygons, CutIntoTriangles, ()) {
  const Figure f = *RandomFigures();
  RC_LOG() << f << "\n";
  const Triangulation t = geometry::Triangulate(f.table, f.preferred);
  RC_ASSERT(CutFault(f.table, t) == std::string());
  const bool fanFits = f.preferred >= 0 && geometry::FanFits(f.table, f.preferred);
  RC_ASSERT((t.cut == Cut::Fan) == fanFits);
  RC_CLASSIFY(t.cut == Cut::Fan, "fan");
  RC_CLASSIFY(t.cut == Cut::Ears && f.preferred >= 0, "ears where the fan leaves");
  const int n = f.table.vertexCount;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      RC_ASSERT(geometry::IsDiagonal(f.table, i, j) == geometry::IsDiagonal(f.table, j, i));
    }
  }
}

// P's place agrees with the triangles of a cut: strictly inside one of them is inside the
// polygon, in none of them is outside. P sees every vertex exactly when it lies inside and every
// triangle (P, i, i + 1) turns the polygon's way: then the angles round P add up to one turn.
RC_GTEST_PROP(RandomPolygons, PointAndItsFan, ()) {
  const Figure f = *RandomFigures();
  RC_LOG() << f << "\n";
  const VertexTable& table = f.table;
  const int n = table.vertexCount;
  const float px = static_cast<float>(f.p.x), py = static_cast<float>(f.p.y);
  const Place place = geometry::LocatePoint(table, px, py);
  const geometry::PointFan fan = geometry::FanFromPoint(table, px, py);
  RC_CLASSIFY(place == Place::OnBoundary, "on the outline");
  RC_CLASSIFY(fan.status == PointFanStatus::SeesEveryVertex, "sees every vertex");
  RC_CLASSIFY(fan.status == PointFanStatus::NotVisible, "inside, not seeing a vertex");

  const double area = Area(table);
  bool onEdge = false;
  for (int i = 0; i < n; ++i)
    onEdge = onEdge || OnSegment(Vertex(table, i), Vertex(table, i + 1), f.p);
  int strictlyIn = 0, touching = 0;
  const Triangulation t = geometry::Triangulate(table, f.preferred);
  for (int k = 0; k < t.triangleCount; ++k) {
    int signs[3];
    for (int s = 0; s < 3; ++s) {
      signs[s] = Sign(area) * Sign(Cross(Vertex(table, t.triangles[k][s]),
                                         Vertex(table, t.triangles[k][(s + 1) % 3]), f.p));
    }
    const bool notOutside = signs[0] >= 0 && signs[1] >= 0 && signs[2] >= 0;
    if (notOutside && signs[0] > 0 && signs[1] > 0 && signs[2] > 0) ++strictlyIn;
    if (notOutside) ++touching;
  }
  if (onEdge) {
    RC_ASSERT(place == Place::OnBoundary);
  } else if (strictlyIn > 0 || touching > 0) {
    RC_ASSERT(place == Place::Inside);
  } else {
    RC_ASSERT(place == Place::Outside);
  }

  bool allTurn = true;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double twice = Cross(f.p, Vertex(table, i), Vertex(table, i + 1));
    allTurn = allTurn && Sign(twice) == Sign(area);
    sum += twice;
  }
  const bool sees = place == Place::Inside && allTurn;
  RC_ASSERT((fan.status == PointFanStatus::SeesEveryVertex) == sees);
  if (sees) {
    RC_ASSERT(fan.triangleCount == n);
    RC_ASSERT(sum == area);
  } else if (place == Place::Inside) {
    RC_ASSERT(fan.status == PointFanStatus::NotVisible);
    RC_ASSERT(fan.hiddenVertex >= 0 && fan.hiddenVertex < n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::SeedFromCommit(2000);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
