#include "render/angle_marks.h"

#include <QRect>
#include <algorithm>
#include <cmath>

#include "render/palette.h"

namespace render {
namespace {

constexpr double kSeedDistance = 10.0;

}  // namespace

// Small angles get the larger wedge, so that they stay visible. A shown 40 is not small.
float WedgeRadius(const std::string& caption) {
  return geometry::CaptionValue(caption) >= 40 ? 30.0f : 40.0f;
}

namespace {

// The seed coordinate as a pixel index: rounded to the nearest, halves to even (nearbyint in the
// default rounding mode). One far off the
// bitmap, or no number at all, becomes -1, which the fill ignores as it does any seed outside.
int SeedPixel(double v) {
  const double rounded = std::nearbyint(v);
  if (!(std::abs(rounded) < 1.0e6)) return -1;
  return static_cast<int>(rounded);
}

// One wedge. The outline is the edge from entry firstEdge to firstEdge + 1, the edge from entry
// secondEdge to secondEdge + 1 and the circle round the vertex; the fill starts on the bisector
// theta (degrees) and stops at that outline, which is then painted over in white with exactly
// the same strokes, so no black pixel stays behind.
struct Wedge {
  int vertex;
  int firstEdge;
  int secondEdge;
  double theta;
  float radius;
};

// The square round the wedge's circle, a pixel wider on each side, cut to the bitmap (empty
// when the circle lies off it).
QRect AroundCircle(float cx, float cy, float radius) {
  const double reach = std::ceil(radius) + 2;
  auto clamp = [](double v, int size) { return std::clamp(v, -1.0, double(size)); };
  const double left = clamp(std::nearbyint(cx) - reach, Surface::kWidth);
  const double right = clamp(std::nearbyint(cx) + reach, Surface::kWidth);
  const double top = clamp(std::nearbyint(cy) - reach, Surface::kHeight);
  const double bottom = clamp(std::nearbyint(cy) + reach, Surface::kHeight);
  if (!(left <= right && top <= bottom)) return {};  // not a number
  return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)))
      .intersected(QRect(0, 0, Surface::kWidth, Surface::kHeight));
}

void DrawWedge(Surface& surface, const geometry::VertexTable& table, const Wedge& wedge) {
  const auto& x = table.vertexX;
  const auto& y = table.vertexY;
  const float cx = x[wedge.vertex];
  const float cy = y[wedge.vertex];

  // The fill cannot pass the circle, so only the edges' pixels round it can stop it: the black
  // edges are drawn only there. The white ones go the whole length, as the black would have,
  // and so leave the same bitmap; the rest of each edge is never black, and never reported as
  // changed where it was white already.
  const QRect disc = AroundCircle(cx, cy, wedge.radius);
  auto edge = [&](int k, int colour) { surface.line(x[k], y[k], x[k + 1], y[k + 1], colour); };
  auto edgeNearVertex = [&](int k) {
    surface.lineWithin(x[k], y[k], x[k + 1], y[k + 1], kBlack, disc);
  };

  edgeNearVertex(wedge.firstEdge);
  edgeNearVertex(wedge.secondEdge);
  surface.circle(cx, cy, wedge.radius, kBlack);

  surface.setFillStyle(FillStyle::Solid);
  surface.setFillColor(WedgeColourIndex(wedge.vertex));
  const double angle = geometry::kPi * wedge.theta / 180;
  const double sx = double{cx} + kSeedDistance * std::cos(angle);
  const double sy = double{cy} - kSeedDistance * std::sin(angle);
  surface.borderFill(SeedPixel(sx), SeedPixel(sy));
  surface.setFillStyle(FillStyle::Transparent);

  surface.circle(cx, cy, wedge.radius, kWhite);
  edge(wedge.firstEdge, kWhite);
  edge(wedge.secondEdge, kWhite);
}

}  // namespace

void DrawAngleMarks(Surface& surface, const geometry::VertexTable& table,
                    const geometry::AngleTable& angles) {
  const int n = table.vertexCount;
  if (n < 3 || n > geometry::kMaxVertices) return;  // no polygon the table can hold
  const auto& dirA = angles.dirA;
  const auto& dirB = angles.dirB;
  const int savedWidth = surface.drawWidth();
  surface.setDrawWidth(1);

  // Vertex 0 measures its angle from dirA round to dirB, the others from dirB round to dirA,
  // hence the opposite tests. Either way theta bisects the angle that was measured; for a simple
  // clockwise polygon the other one was, so its bisector points the opposite way. Theta is not
  // reduced below 360.
  const double turn = angles.reversed ? 180 : 0;
  {
    const double half = (dirA[0] + dirB[0]) / 2;
    const double theta = (dirA[0] < dirB[0] ? half : half + 180) + turn;
    DrawWedge(surface, table, {0, 0, n - 1, theta, WedgeRadius(angles.captions[0])});
  }
  for (int i = 1; i <= n - 1; ++i) {
    const double half = (dirA[i] + dirB[i]) / 2;
    const double theta = (dirA[i] > dirB[i] ? half : half + 180) + turn;
    DrawWedge(surface, table, {i, i - 1, i, theta, WedgeRadius(angles.captions[i])});
  }

  surface.setDrawWidth(savedWidth);
}

}  // namespace render
