// The angle wedges on the bitmap: where their colours land, how large they are, and that no
// black outline and no changed pen width is left behind.

#include "render/angle_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "pixel_helpers.h"
#include "render/palette.h"

namespace {

using geometry::AngleTable;
using geometry::VertexTable;
using render::PaletteColor;
using render::Surface;
using render_test::PixelsOf;

QRgb WedgeColour(int vertex) {
  return PaletteColor(14 - vertex);
}

VertexTable Polygon(const std::vector<QPointF>& points) {
  VertexTable table;
  table.vertexCount = static_cast<std::int16_t>(points.size());
  for (std::size_t i = 0; i <= points.size(); ++i) {
    table.vertexX[i] = float(points[i % points.size()].x());
    table.vertexY[i] = float(points[i % points.size()].y());
  }
  return table;
}

VertexTable Preset(int n) {
  VertexTable table;
  table.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(table);
  return table;
}

QPointF Vertex(const VertexTable& table, int i) {
  return {table.vertexX[i], table.vertexY[i]};
}

// How far the wedge's colour reaches from the vertex along a direction (a screen vector): the
// last whole distance, counted from 8 pixels out, at which the pixel still has the colour.
int Reach(const QImage& image, QPointF vertex, QPointF direction, QRgb colour) {
  const double length = std::hypot(direction.x(), direction.y());
  const QPointF unit = direction / length;
  const QPointF centre(std::nearbyint(vertex.x()), std::nearbyint(vertex.y()));
  int reach = 0;
  for (int d = 8; d <= 80; ++d) {
    const QPointF p = centre + unit * d;
    const QPoint pixel(int(std::lround(p.x())), int(std::lround(p.y())));
    if (!image.rect().contains(pixel) || image.pixel(pixel) != colour) break;
    reach = d;
  }
  return reach;
}

// The bisector of the angle at vertex i that lies inside a simple anticlockwise polygon.
QPointF InteriorBisector(const VertexTable& table, int i) {
  const int n = table.vertexCount;
  const QPointF v = Vertex(table, i);
  const QPointF previous = Vertex(table, (i + n - 1) % n) - v;
  const QPointF next = Vertex(table, i + 1) - v;
  const QPointF u1 = previous / std::hypot(previous.x(), previous.y());
  const QPointF u2 = next / std::hypot(next.x(), next.y());
  QPointF bisector = u1 + u2;
  // Anticlockwise on the screen, the interior lies to the left of the way from previous to next;
  // a reflex vertex turns the other way.
  const double turn = u2.x() * u1.y() - u2.y() * u1.x();
  if (turn > 0) bisector = -bisector;
  return bisector;
}

struct Drawn {
  VertexTable table;
  AngleTable angles;
  Surface surface;
};

void DrawOn(Drawn& drawn) {
  geometry::ComputeAngles(drawn.table, drawn.angles);
  render::DrawAngleMarks(drawn.surface, drawn.table, drawn.angles);
}

// Seed pixels and radii known for a few polygons: the seed carries the vertex's colour, and the
// colour reaches out to the radius along the way from the vertex through the seed.
TEST(DrawAngleMarksTest, KnownSeedsCarryTheVertexColour) {
  struct Case {
    std::string name;
    std::vector<QPointF> points;
    int vertex;
    QPoint seed;
    int radius;
  };
  const std::vector<QPointF> pentagon = {
      {400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}};
  const std::vector<QPointF> reflex = {{400, 200}, {200, 500}, {400, 350}, {650, 500}};
  // Simple and clockwise: the seeds lie on the far side of the bisectors, inside the polygon.
  const std::vector<QPointF> clockwise = {{500, 600}, {200, 500}, {650, 500}};
  const std::vector<QPointF> clockwiseReflex = {
      {446, 100}, {646, 350}, {446, 300}, {246, 550}, {196, 250}};
  // Not simple: the plain bisectors stay, whichever way round the outline runs.
  const std::vector<QPointF> bowTie = {{200, 100}, {600, 500}, {600, 100}, {200, 500}};
  const std::vector<QPointF> touching = {
      {100, 100}, {500, 100}, {500, 400}, {300, 100}, {100, 400}};
  const std::vector<Case> cases = {
      {"pentagon A", pentagon, 0, {402, 110}, 30},
      {"pentagon B", pentagon, 1, {210, 351}, 30},
      {"pentagon C", pentagon, 2, {280, 491}, 30},
      {"pentagon D", pentagon, 3, {544, 492}, 30},
      {"pentagon E", pentagon, 4, {641, 253}, 30},
      {"reflex vertex, seed above it", reflex, 2, {400, 340}, 30},
      {"clockwise triangle A", clockwise, 0, {499, 590}, 30},
      {"clockwise triangle B, 18 degrees", clockwise, 1, {210, 502}, 40},
      {"clockwise triangle C, 34 degrees", clockwise, 2, {640, 503}, 40},
      {"clockwise pentagon, 37 degrees", clockwiseReflex, 1, {638, 345}, 40},
      {"clockwise pentagon, reflex vertex, seed below it", clockwiseReflex, 2, {443, 291}, 30},
      {"bow-tie A", bowTie, 0, {196, 91}, 30},
      {"bow-tie B", bowTie, 1, {596, 491}, 30},
      {"bow-tie D, negative closing value", bowTie, 3, {196, 509}, 40},
      {"clockwise, touching itself, A outside", touching, 0, {93, 93}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn drawn{Polygon(c.points), {}, {}};
    DrawOn(drawn);
    const QImage& image = drawn.surface.image();
    EXPECT_EQ(image.pixel(c.seed), WedgeColour(c.vertex));
    const QPointF vertex = Vertex(drawn.table, c.vertex);
    const int reach = Reach(image, vertex, QPointF(c.seed) - vertex, WedgeColour(c.vertex));
    EXPECT_GE(reach, c.radius - 3);
    EXPECT_LE(reach, c.radius);
  }
}

// A shown value under 40 gets radius 40, anything from 40 up radius 30; the closing value of a
// clockwise polygon is negative and counts as small.
TEST(DrawAngleMarksTest, RadiusFollowsTheShownValue) {
  struct Case {
    std::string caption;
    int radius;
  };
  const std::vector<Case> cases = {{" 40", 30},  {" 39", 40}, {" 90", 30}, {" 0", 40},
                                   {"-394", 40}, {"360", 30}, {"40", 30},  {" 1", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE("caption '" + c.caption + "'");
    Drawn drawn{Polygon({{200, 100}, {200, 400}, {600, 400}, {600, 100}}), {}, {}};
    geometry::ComputeAngles(drawn.table, drawn.angles);
    drawn.angles.captions[0] = c.caption;
    render::DrawAngleMarks(drawn.surface, drawn.table, drawn.angles);
    const QImage& image = drawn.surface.image();
    const int reach = Reach(image, {200, 100}, {1, 1}, WedgeColour(0));
    EXPECT_GE(reach, c.radius - 3);
    EXPECT_LE(reach, c.radius);
    // The other corners keep their 90 and radius 30.
    EXPECT_LE(Reach(image, {600, 400}, {-1, -1}, WedgeColour(2)), 30);
    EXPECT_GE(Reach(image, {600, 400}, {-1, -1}, WedgeColour(2)), 27);
  }
}

TEST(DrawAngleMarksTest, SmallAnglesOfARealPolygonGetTheLargerWedge) {
  Drawn drawn{Polygon({{400, 200}, {200, 500}, {400, 350}, {650, 500}}), {}, {}};
  DrawOn(drawn);
  struct Case {
    int vertex;
    int radius;
  };
  for (const Case& c : std::vector<Case>{{0, 30}, {1, 40}, {2, 30}, {3, 40}}) {
    SCOPED_TRACE("vertex " + std::to_string(c.vertex));
    const int reach = Reach(drawn.surface.image(), Vertex(drawn.table, c.vertex),
                            InteriorBisector(drawn.table, c.vertex), WedgeColour(c.vertex));
    EXPECT_GE(reach, c.radius - 3);
    EXPECT_LE(reach, c.radius);
  }
}

// Each wedge of a simple polygon lies inside it, within its radius, and fills the share of the
// disc that the shown angle gives: a wedge on the wrong side of its edges would have the rest.
// The presets run anticlockwise; backwards, and in the other polygons, the vertices run
// clockwise.
TEST(DrawAngleMarksTest, SimplePolygonWedgesFillTheirInteriorAngle) {
  struct Case {
    std::string name;
    VertexTable table;
  };
  std::vector<Case> cases;
  for (int n = 3; n <= 8; ++n) {
    const VertexTable preset = Preset(n);
    std::vector<QPointF> backwards;
    for (int i = n - 1; i >= 0; --i) backwards.push_back(Vertex(preset, i));
    cases.push_back({"preset with " + std::to_string(n) + " vertices", preset});
    cases.push_back(
        {"preset with " + std::to_string(n) + " vertices backwards", Polygon(backwards)});
  }
  cases.push_back(
      {"triangle with A dragged below BC", Polygon({{500, 600}, {200, 500}, {650, 500}})});
  cases.push_back({"clockwise reflex quadrilateral",
                   Polygon({{400, 200}, {650, 500}, {400, 350}, {200, 500}})});
  cases.push_back({"clockwise reflex pentagon",
                   Polygon({{446, 100}, {646, 350}, {446, 300}, {246, 550}, {196, 250}})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.table.vertexCount;
    Drawn drawn{c.table, {}, {}};
    DrawOn(drawn);
    const QImage& image = drawn.surface.image();
    auto inside = [&](QPointF p) {
      bool in = false;
      for (int k = 0; k < n; ++k) {
        const QPointF a = Vertex(drawn.table, k);
        const QPointF b = Vertex(drawn.table, k + 1);
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y())) {
          in = !in;
        }
      }
      return in;
    };
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(std::to_string(n) + " vertices, vertex " + std::to_string(i));
      const int value = geometry::CaptionValue(drawn.angles.captions[i]);
      const double r = value >= 40 ? 30 : 40;
      const auto wedge = PixelsOf(image, WedgeColour(i));
      const double share = value / 360.0 * std::numbers::pi * (r - 0.5) * (r - 0.5);
      // The one-pixel white lines along the two edges lie half in the sector, some r pixels in
      // all, which tells in a narrow wedge.
      EXPECT_NEAR(double(wedge.size()), share, std::max(0.12 * share, r));
      const QPointF v = Vertex(drawn.table, i);
      for (const QPoint& p : wedge) {
        ASSERT_LE(std::hypot(p.x() - v.x(), p.y() - v.y()), r) << p.x() << "," << p.y();
        ASSERT_TRUE(inside(QPointF(p))) << p.x() << "," << p.y();
      }
    }
  }
}

// Both edges of a vertex leave the same way when all vertices lie on one line: the bisector
// turns round, the seed lies off the edges, and the whole disc is coloured.
TEST(DrawAngleMarksTest, EdgesLeavingTheSameWayColourTheWholeDisc) {
  Drawn drawn{Polygon({{100, 100}, {500, 100}, {300, 100}}), {}, {}};
  DrawOn(drawn);
  const QImage& image = drawn.surface.image();
  struct Case {
    std::string name;
    QPoint pixel;
    QRgb colour;
  };
  const QRgb white = PaletteColor(render::kWhite);
  const std::vector<Case> cases = {
      {"A left", {65, 100}, WedgeColour(0)},
      {"A above", {100, 65}, WedgeColour(0)},
      {"A below", {100, 135}, WedgeColour(0)},
      {"A right, off the edge", {130, 98}, WedgeColour(0)},
      {"B right", {535, 100}, WedgeColour(1)},
      {"B above", {500, 65}, WedgeColour(1)},
      {"B below", {500, 135}, WedgeColour(1)},
      {"C below: a straight angle", {300, 125}, WedgeColour(2)},
      {"C above stays white", {300, 75}, white},
      {"A's edge is erased", {120, 100}, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image.pixel(c.pixel), c.colour);
  }
}

// Memo strokes, earlier wedges and a background picture do not stop a fill: the wedges come out
// the same pixel for pixel.
TEST(DrawAngleMarksTest, WedgesCoverWhatTheBitmapHeld) {
  auto memo = [](Surface& surface) {
    surface.setDrawWidth(25);
    surface.line(350, 80, 700, 300, 1);
    surface.line(150, 380, 600, 520, 1);
    surface.setDrawWidth(6);
    surface.line(190, 330, 290, 520, 9);
  };
  struct Case {
    std::string name;
    std::function<void(Surface&, const VertexTable&)> before;
    bool onlyTheNewWedges;  // false where earlier wedges leave their colours next to the new
  };
  const std::vector<Case> cases = {
      {"memo strokes", [&](Surface& s, const VertexTable&) { memo(s); }, true},
      {"a background picture",
       [&](Surface& s, const VertexTable&) {
         memo(s);
         s.takeAsBackground();
         s.clear();
       },
       true},
      {"a trail of earlier wedges",
       [](Surface& s, const VertexTable& table) {
         for (int step = 1; step <= 3; ++step) {
           VertexTable moved = table;
           moved.vertexX[0] += 7.5f * step;
           moved.vertexY[0] += 4.0f * step;
           moved.vertexX[5] = moved.vertexX[0];
           moved.vertexY[5] = moved.vertexY[0];
           AngleTable angles;
           geometry::ComputeAngles(moved, angles);
           render::DrawAngleMarks(s, moved, angles);
         }
       },
       false},
  };
  Drawn clean{Preset(5), {}, {}};
  DrawOn(clean);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn drawn{Preset(5), {}, {}};
    c.before(drawn.surface, drawn.table);
    DrawOn(drawn);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      const auto expected = PixelsOf(clean.surface.image(), WedgeColour(i));
      const auto wedge = PixelsOf(drawn.surface.image(), WedgeColour(i));
      for (const QPoint& p : expected) {
        ASSERT_EQ(drawn.surface.image().pixel(p), WedgeColour(i)) << p.x() << "," << p.y();
      }
      if (c.onlyTheNewWedges) {
        EXPECT_EQ(wedge, expected);
      }
    }
  }
}

// Whatever the polygon and wherever its vertices are, the run leaves no black pixel, gives the
// pen its width back, leaves the fill style transparent and takes no time for far vertices.
TEST(DrawAngleMarksTest, LeavesNoBlackAndRestoresThePen) {
  constexpr float kFar = 1.0e9f;
  constexpr double kGrossSecondsPerCall = 0.5;
  constexpr float kHuge = 1.0e38f;  // differences still fit in a float
  struct Case {
    std::string name;
    std::vector<QPointF> points;
    std::vector<QPointF> computedBefore;  // an earlier polygon whose directions are kept
  };
  std::vector<Case> cases;
  for (int n = 3; n <= 8; ++n) {
    std::vector<QPointF> points;
    const VertexTable preset = Preset(n);
    for (int i = 0; i < n; ++i) points.push_back(Vertex(preset, i));
    cases.push_back({"preset with " + std::to_string(n) + " vertices", points, {}});
  }
  const std::vector<QPointF> pentagon = cases[2].points;
  const std::vector<Case> more = {
      {"rectangle", {{200, 100}, {200, 400}, {600, 400}, {600, 100}}, {}},
      {"sharp triangle", {{400, 100}, {100, 100}, {200, 550}}, {}},
      {"vertex on a straight line", {{500, 100}, {300, 100}, {100, 100}, {300, 400}}, {}},
      {"reflex", {{400, 200}, {200, 500}, {400, 350}, {650, 500}}, {}},
      {"clockwise", {{500, 600}, {200, 500}, {650, 500}}, {}},
      {"self-intersecting", {{200, 100}, {600, 500}, {600, 100}, {200, 500}}, {}},
      {"all on one line", {{100, 100}, {500, 100}, {300, 100}}, {}},
      {"coincident neighbours",
       {{400, 100}, {275, 500}, {275, 500}, {550, 500}, {650, 250}},
       pentagon},
      {"tiny, edges shorter than the radius", {{400, 300}, {410, 305}, {405, 315}}, {}},
      {"in the corners", {{3, 3}, {2, 627}, {843, 628}, {844, 1}}, {}},
      {"fractional", {{400.25, 100.5}, {200.5, 350.75}, {275.5, 500.5}, {550.125, 499.5}}, {}},
      {"one vertex at 1e7", {{400, 100}, {200, 350}, {1.0e7, 500}, {650, 250}}, {}},
      {"far everywhere", {{-kFar, -kFar}, {kFar, 300}, {400, kFar}}, {}},
      {"near the largest floats", {{-kHuge, 300}, {kHuge, -kHuge}, {400, kHuge}, {420, 310}}, {}},
      {"octagon vertex dragged out",
       {{-50, -50},
        {250, 200},
        {200, 350},
        {275, 500},
        {550, 500},
        {675, 400},
        {650, 250},
        {550, 125}},
       {}},
  };
  cases.insert(cases.end(), more.begin(), more.end());

  const int penWidths[] = {3, 6, 15, 25, 1};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    Drawn drawn{Polygon(c.points), {}, {}};
    if (!c.computedBefore.empty()) {
      geometry::ComputeAngles(Polygon(c.computedBefore), drawn.angles);
    }
    const int width = penWidths[k % 5];
    drawn.surface.setDrawWidth(width);
    drawn.surface.line(100, 600, 700, 50, 12);  // a memo stroke across the picture
    const auto start = std::chrono::steady_clock::now();
    DrawOn(drawn);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(render_test::BlackPixels(drawn.surface.image()).empty());
    EXPECT_EQ(drawn.surface.drawWidth(), width);
    EXPECT_EQ(drawn.surface.fillStyle(), render::FillStyle::Transparent);
    // A gross bound: a walk along a far edge pixel by pixel would take seconds, while the
    // shared machines can stall any single call for tens of milliseconds.
    EXPECT_LT(seconds, kGrossSecondsPerCall);
  }
}

// The seed is rounded to the nearest pixel, a half to the even one. Here it lies ten pixels east
// of vertex C, the last one, on the line of C's edge to A, which ends on pixel (410, 300): a
// seed that rounds onto that end pixel is black and gives C no wedge; one past it colours C's
// disc.
TEST(DrawAngleMarksTest, SeedRoundsToTheNearestPixelHalvesToEven) {
  struct Case {
    float vertexX;
    bool wedge;  // the seed's x is vertexX + 10
  };
  const std::vector<Case> cases = {
      {400.4f, false}, {400.5f, false}, {400.6f, true}, {401.5f, true}, {399.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("C at x " + std::to_string(c.vertexX));
    Drawn drawn{Polygon({{410, 300}, {200, 500}, {c.vertexX, 300}}), {}, {}};
    geometry::ComputeAngles(drawn.table, drawn.angles);
    drawn.angles.dirA[2] = 20;  // a bisector pointing east: theta = (20 - 20) / 2
    drawn.angles.dirB[2] = -20;
    drawn.angles.reversed = false;  // the triangle runs clockwise; keep the bisector as set
    render::DrawAngleMarks(drawn.surface, drawn.table, drawn.angles);
    EXPECT_EQ(drawn.surface.image().pixel(401, 280) == WedgeColour(2), c.wedge);
  }
}

// Directions that are no numbers put the seed nowhere: those vertices get no wedge, and still
// nothing black stays behind.
TEST(DrawAngleMarksTest, DirectionsThatAreNoNumbersLeaveNoTrace) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    double dirA;
    float dirB;
  };
  const std::vector<Case> cases = {
      {"not a number", kNaN, 10.0f}, {"infinite", kInf, float(-kInf)}, {"huge", 1.0e300, 3.0e38f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn drawn{Preset(5), {}, {}};
    geometry::ComputeAngles(drawn.table, drawn.angles);
    drawn.angles.dirA[2] = c.dirA;
    drawn.angles.dirB[2] = c.dirB;
    render::DrawAngleMarks(drawn.surface, drawn.table, drawn.angles);
    EXPECT_TRUE(render_test::BlackPixels(drawn.surface.image()).empty());
    EXPECT_FALSE(PixelsOf(drawn.surface.image(), WedgeColour(3)).empty());
  }
}

}  // namespace
