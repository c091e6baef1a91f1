// The drawing surface's own rasterising: erasable strokes, closed outlines that hold a fill,
// connected strokes, coordinates of any size, and the clear with its changed area.

#include "render/surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "pixel_helpers.h"
#include "render/palette.h"

namespace {

using render::PaletteColor;
using render::Surface;
using render_test::BlackPixels;
using render_test::DifferenceTiles;
using render_test::PixelsOf;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr int kYellow = 14;
constexpr int kBlue = 9;

const QImage& WhiteSurfaceImage() {
  static const QImage white =
      render_test::PlainImage(Surface::kWidth, Surface::kHeight, PaletteColor(render::kWhite));
  return white;
}

// One stroke: a line or a circle in a given colour, drawn at the surface's current width.
struct Stroke {
  std::string name;
  bool isCircle;
  float a, b, c, d;  // x1, y1, x2, y2 of a line; cx, cy, radius of a circle
  bool reachesBitmap;

  void draw(Surface& surface, int colour) const {
    if (isCircle) {
      surface.circle(a, b, c, colour);
    } else {
      surface.line(a, b, c, d, colour);
    }
  }
};

Stroke Line(std::string name, float x1, float y1, float x2, float y2, bool reaches = true) {
  return {std::move(name), false, x1, y1, x2, y2, reaches};
}
Stroke Circle(std::string name, float cx, float cy, float r, bool reaches = true) {
  return {std::move(name), true, cx, cy, r, 0, reaches};
}

const std::vector<Stroke>& Strokes() {
  static const std::vector<Stroke> strokes = {
      Line("short inside", 100, 100, 130, 117),
      Line("long shallow", 12.5f, 600.5f, 830.25f, 20.75f),
      Line("steep", 400.4f, 3, 401.6f, 625),
      Line("horizontal", 0, 315, 845, 315),
      Line("vertical", 423, 0, 423, 629),
      Line("single point", 250.5f, 250.5f, 250.5f, 250.5f),
      Line("halves", 10.5f, 11.5f, 300.5f, 201.5f),
      Line("from inside to beyond the right edge", 800, 300, 1200, 350),
      Line("along the top edge, half outside", -300, 0, 300, 0),
      Line("just outside the left edge", -30, 10, -30, 600, false),
      Line("completely outside, below", -100, 700, 900, 900, false),
      Line("both ends far off, across", -1.0e7f, -1.0e7f, 1.0e7f, 1.0e7f),
      Line("one end at 1e9", 420, 310, 1.0e9f, -3.0e8f),
      Line("across from -1e9 to 1e9", -1.0e9f, 200, 1.0e9f, 400),
      Line("from the largest float", kFloatMax, kFloatMax, 400, 300),
      Line("largest floats either way", -kFloatMax, 300, kFloatMax, 300),
      Line("far away, missing the bitmap", 1.0e9f, 1.0e9f, 2.0e9f, -1.0e9f, false),
      Line("infinite end", 400, 300, kInf, 300, false),
      Line("not a number", kNaN, 300, 400, 300, false),
      Circle("wedge circle", 400, 100, 30),
      Circle("fractional centre", 200.5f, 350.5f, 40),
      Circle("radius zero", 300, 300, 0),
      Circle("radius one", 300.2f, 299.7f, 1),
      Circle("radius between whole pixels", 500.5f, 400.5f, 12.5f),
      Circle("cut by the corner", 5, 5, 30),
      Circle("centre outside, arc inside", -20, 315, 40),
      Circle("large, around the middle", 423, 315, 400),
      Circle("huge radius, arc through the bitmap", 423, 1.0e6f + 300, 1.0e6f),
      Circle("large, centre left of the bitmap", -500, 300, 1000),
      Circle("large, centre above and right", 1400, -300, 900),
      Circle("large, centre below", 423, 2000, 1700),
      Circle("centre at 1e7", 1.0e7f, 300, 30, false),
      Circle("centre at -1e9", -1.0e9f, -1.0e9f, 40, false),
      Circle("negative radius", 400, 300, -5, false),
      Circle("infinite radius", 400, 300, kInf, false),
      Circle("not a number", 400, kNaN, 30, false),
  };
  return strokes;
}

class StrokeWidth : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(PenWidths, StrokeWidth, testing::Values(1, 2, 3, 6, 15, 25),
                         [](const testing::TestParamInfo<int>& info) {
                           return "width" + std::to_string(info.param);
                         });

// The wedges and the straight lines are erased by drawing them again in white: the two strokes
// must cover the same pixels, wherever their ends lie.
TEST_P(StrokeWidth, WhiteOverBlackLeavesNoBlackPixel) {
  Surface surface;
  surface.setDrawWidth(GetParam());
  for (const Stroke& stroke : Strokes()) {
    SCOPED_TRACE(stroke.name);
    stroke.draw(surface, render::kBlack);
    const std::size_t black = BlackPixels(surface.image()).size();
    if (stroke.reachesBitmap) {
      EXPECT_GT(black, 0u);
    } else {
      EXPECT_EQ(black, 0u);
    }
    stroke.draw(surface, render::kWhite);
    EXPECT_EQ(surface.image(), WhiteSurfaceImage());
  }
}

TEST_P(StrokeWidth, BlackStrokesAreEightConnected) {
  const int width = GetParam();
  Surface surface;
  surface.setDrawWidth(width);
  auto check = [&](const std::string& name, auto draw) {
    SCOPED_TRACE(name);
    surface.clearAll();
    draw();
    const auto black = BlackPixels(surface.image());
    ASSERT_FALSE(black.empty());
    EXPECT_EQ(render_test::EightConnectedGroups(black), 1);
  };
  for (int step = 0; step < 48; ++step) {
    const double angle = step * 7.5 * std::numbers::pi / 180;
    const float x = 400.3f + step * 0.11f;
    const float y = 300.6f - step * 0.07f;
    check("line at " + std::to_string(step * 7.5) + " degrees", [&] {
      surface.line(x, y, x + 150 * float(std::cos(angle)), y - 150 * float(std::sin(angle)),
                   render::kBlack);
    });
  }
  for (float r : {0.0f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f, 10.0f, 17.0f, 30.0f, 40.0f, 61.0f, 250.0f}) {
    check("circle of radius " + std::to_string(r),
          [&] { surface.circle(420.4f, 311.5f, r, render::kBlack); });
  }
}

// Every pixel of a circle of width 1 lies within half a pixel, give or take the rounding, of the
// true circle round the rounded centre, and the circle is symmetric in both axes and the
// diagonals.
TEST(SurfaceTest, ThinCircleFollowsItsRadius) {
  Surface surface;
  for (int r = 1; r <= 60; ++r) {
    SCOPED_TRACE("radius " + std::to_string(r));
    surface.clearAll();
    surface.circle(300.4f, 250.6f, float(r), render::kBlack);
    const auto black = BlackPixels(surface.image());
    ASSERT_FALSE(black.empty());
    for (const QPoint& p : black) {
      const int dx = p.x() - 300;
      const int dy = p.y() - 251;
      EXPECT_LT(std::abs(std::hypot(dx, dy) - r), 0.6) << dx << "," << dy;
      for (const QPoint& mirror :
           {QPoint(300 - dx, 251 + dy), QPoint(300 + dx, 251 - dy), QPoint(300 + dy, 251 + dx)}) {
        EXPECT_EQ(surface.image().pixel(mirror), PaletteColor(render::kBlack));
      }
    }
  }
}

// A large circle round a centre off the bitmap: every pixel on its radius, and every column and
// row the circle crosses on the bitmap has its pixel where the circle crosses.
TEST(SurfaceTest, LargeCircleRoundACentreOffTheBitmap) {
  struct Case {
    std::string name;
    int cx, cy, r;
  };
  const std::vector<Case> cases = {{"left", -500, 300, 1000},
                                   {"above right", 1400, -300, 900},
                                   {"below", 423, 2000, 1700},
                                   {"right", 1200, 315, 600},
                                   {"corner", -100, -100, 300}};
  Surface surface;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.clearAll();
    surface.circle(float(c.cx), float(c.cy), float(c.r), render::kBlack);
    const QImage& image = surface.image();
    const QRgb black = PaletteColor(render::kBlack);
    const auto pixels = BlackPixels(image);
    ASSERT_GT(pixels.size(), 100u);
    for (const QPoint& p : pixels) {
      ASSERT_LT(std::abs(std::hypot(p.x() - c.cx, p.y() - c.cy) - c.r), 0.6);
    }
    // Where the circle is flatter than 45 degrees, each column; where steeper, each row.
    for (int x = 0; x < Surface::kWidth; ++x) {
      const double dx = x - c.cx;
      if (std::abs(dx) > c.r * 0.7) continue;
      for (int side : {-1, 1}) {
        const double y = c.cy + side * std::sqrt(double(c.r) * c.r - dx * dx);
        if (y < 1 || y > Surface::kHeight - 2) continue;
        const int row = int(std::lround(y));
        bool found = false;
        for (int d = -1; d <= 1; ++d) found |= image.pixel(x, row + d) == black;
        ASSERT_TRUE(found) << "column " << x;
      }
    }
    for (int y = 0; y < Surface::kHeight; ++y) {
      const double dy = y - c.cy;
      if (std::abs(dy) > c.r * 0.7) continue;
      for (int side : {-1, 1}) {
        const double x = c.cx + side * std::sqrt(double(c.r) * c.r - dy * dy);
        if (x < 1 || x > Surface::kWidth - 2) continue;
        const int column = int(std::lround(x));
        bool found = false;
        for (int d = -1; d <= 1; ++d) found |= image.pixel(column + d, y) == black;
        ASSERT_TRUE(found) << "row " << y;
      }
    }
  }
}

// Width 1 is the Bresenham line between the rounded ends (halves to even): both end pixels, and
// one pixel per step along the longer axis.
TEST(SurfaceTest, ThinLineRunsBetweenTheRoundedEnds) {
  struct Case {
    std::string name;
    float x1, y1, x2, y2;
    QPoint first, last;
  };
  const std::vector<Case> cases = {
      {"whole numbers", 10, 20, 110, 70, {10, 20}, {110, 70}},
      {"steep", 300, 10, 290, 400, {300, 10}, {290, 400}},
      {"right to left", 600.2f, 300.8f, 100.4f, 299.6f, {600, 301}, {100, 300}},
      {"halves go to even", 2.5f, 3.5f, 40.5f, 41.5f, {2, 4}, {40, 42}},
      {"a single pixel", 77.4f, 88.6f, 77.4f, 88.6f, {77, 89}, {77, 89}},
  };
  Surface surface;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.clearAll();
    surface.line(c.x1, c.y1, c.x2, c.y2, render::kBlack);
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixel(c.first), PaletteColor(render::kBlack));
    EXPECT_EQ(image.pixel(c.last), PaletteColor(render::kBlack));
    const int steps =
        std::max(std::abs(c.last.x() - c.first.x()), std::abs(c.last.y() - c.first.y()));
    EXPECT_EQ(BlackPixels(image).size(), std::size_t(steps + 1));
  }
}

// A wide stroke covers the pixels whose centres lie within half the width of the segment; an
// even width is reckoned from the segment moved half a pixel up and left.
TEST(SurfaceTest, WideLineCoversHalfTheWidthEachSide) {
  Surface surface;
  for (int width : {2, 3, 6, 15, 25}) {
    for (const auto& [x2, y2] : {std::pair{600.0, 300.0}, {500.0, 380.0}, {230.0, 500.0}}) {
      SCOPED_TRACE("width " + std::to_string(width) + " towards " + std::to_string(x2) + "," +
                   std::to_string(y2));
      surface.clearAll();
      surface.setDrawWidth(width);
      surface.line(200, 300, float(x2), float(y2), render::kBlack);
      const double half = width / 2.0;
      const double from = width % 2 == 0 ? 199.5 : 200;  // the first end, x; y is 100 more
      const double dx = x2 - 200;
      const double dy = y2 - 300;
      const double length2 = dx * dx + dy * dy;
      for (int y = 250; y <= 560; ++y) {
        for (int x = 150; x <= 650; ++x) {
          const double u = x - from;
          const double v = y - (from + 100);
          const double t = std::clamp((u * dx + v * dy) / length2, 0.0, 1.0);
          const double distance = std::hypot(u - t * dx, v - t * dy);
          if (std::abs(distance - half) < 1e-6) continue;  // on the rim: either way
          const bool black = surface.image().pixel(x, y) == PaletteColor(render::kBlack);
          ASSERT_EQ(black, distance < half) << x << "," << y;
        }
      }
    }
  }
}

// A wide circle is the ring of pixels whose centres lie within half the width of the circle,
// the rims included: (2r - w)^2 <= (2d)^2 <= (2r + w)^2 in whole numbers, round the centre
// moved half a pixel up and left for an even width.
TEST(SurfaceTest, WideCircleIsTheRingOfItsWidth) {
  Surface surface;
  for (int width : {2, 3, 6, 15, 25}) {
    for (int r : {0, 5, 30, 40}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", radius " + std::to_string(r));
      surface.clearAll();
      surface.setDrawWidth(width);
      surface.circle(400.2f, 299.8f, float(r), render::kBlack);
      const long long inner = std::max(0, 2 * r - width);
      const long long outer = 2 * r + width;
      for (int y = 250; y <= 350; ++y) {
        for (int x = 350; x <= 450; ++x) {
          const int odd = width % 2;  // twice the centre is 800, 600 or, even, 799, 599
          const long long ux = 2 * x - 799 - odd;
          const long long uy = 2 * y - 599 - odd;
          const long long d2 = ux * ux + uy * uy;
          const bool inRing = (2 * r < width || inner * inner <= d2) && d2 <= outer * outer;
          ASSERT_EQ(surface.image().pixel(x, y) == PaletteColor(render::kBlack), inRing)
              << x << "," << y;
        }
      }
    }
  }
}

// A far end does not bend what is seen of a line: the visible part is the same as that of the
// line with a near end in the same direction.
TEST(SurfaceTest, FarEndsDoNotBendTheVisiblePart) {
  struct Case {
    std::string name;
    int width;
    float x1, y1, x2, y2;
    std::function<bool(int x, int y)> expected;
  };
  const float far = 1.0e9f;
  const std::vector<Case> cases = {
      {"diagonal to 1e9", 1, 100, 100, 100 + far, 100 + far,
       [](int x, int y) { return x >= 100 && x - 100 == y - 100; }},
      {"diagonal from -1e7", 1, -1.0e7f, -1.0e7f, 200, 200,
       [](int x, int y) { return x <= 200 && x == y; }},
      {"row from -1e9 to 1e9", 1, -far, 300, far, 300, [](int, int y) { return y == 300; }},
      {"column from -1e7 to the largest float", 1, 123, -1.0e7f, 123, kFloatMax,
       [](int x, int) { return x == 123; }},
      {"wide row from -1e9 to 1e9", 25, -far, 300, far, 300,
       [](int, int y) { return std::abs(y - 300) <= 12; }},
      {"wide column to 1e7", 6, 400, 200, 400, 1.0e7f,
       [](int x, int y) {
         // six columns, 397..402, round the centre line at 399.5
         return std::abs(x - 399.5) < 3 && (y >= 200 || std::hypot(x - 399.5, y - 199.5) < 3);
       }},
  };
  Surface surface;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.clearAll();
    surface.setDrawWidth(c.width);
    surface.line(c.x1, c.y1, c.x2, c.y2, render::kBlack);
    for (int y = 0; y < Surface::kHeight; ++y) {
      for (int x = 0; x < Surface::kWidth; ++x) {
        const bool black = surface.image().pixel(x, y) == PaletteColor(render::kBlack);
        ASSERT_EQ(black, c.expected(x, y)) << x << "," << y;
      }
    }
  }
}

// Far ends in any direction: what is seen must be what a line from the same near end in the
// same direction shows, however large the far end's numbers are.
TEST(SurfaceTest, FarEndsDrawLikeNearEndsInTheSameDirection) {
  struct Case {
    std::string name;
    int width;
    float x1, y1, x2, y2;  // the line with a far end
    float nearX2, nearY2;  // the same direction, the end just off the bitmap
  };
  const float big = kFloatMax;
  const std::vector<Case> cases = {
      {"slope one half to the largest float", 1, 400, 300, big, big / 2, 1000, 600},
      {"slope one half to -1e30", 1, 420, 310, -1.0e30f, -5.0e29f, -180, 10},
      {"slope one third from the origin to 3e9", 1, 0, 0, 3.0e9f, 1.0e9f, 900, 300},
      {"steep, slope four to -1e20", 1, 300, 401, -2.5e19f, -1.0e20f, 150, -199},
      {"wide, slope one half to the largest float", 15, 400, 300, big, big / 2, 1000, 600},
      {"wide, slope two to -1e30", 6, 420, 311, -5.0e29f, -1.0e30f, 120, -289},
  };
  Surface far;
  Surface near;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    far.clearAll();
    near.clearAll();
    far.setDrawWidth(c.width);
    near.setDrawWidth(c.width);
    far.line(c.x1, c.y1, c.x2, c.y2, render::kBlack);
    near.line(c.x1, c.y1, c.nearX2, c.nearY2, render::kBlack);
    const std::size_t seen = BlackPixels(near.image()).size();
    EXPECT_GT(seen, 200u);
    // The two may part only where the line leaves the bitmap, by the rounding of its cut end.
    std::size_t differing = 0;
    for (int y = 0; y < Surface::kHeight; ++y) {
      for (int x = 0; x < Surface::kWidth; ++x) {
        differing += far.image().pixel(x, y) != near.image().pixel(x, y);
      }
    }
    EXPECT_LE(differing, std::size_t(2 * c.width + 2));
  }
}

// Huge and non-finite coordinates cost no more than the pixels they reach.
TEST(SurfaceTest, HugeCoordinatesReturnAtOnce) {
  using Clock = std::chrono::steady_clock;
  const std::vector<float> huge = {1.0e7f, -1.0e7f, 1.0e9f, -1.0e9f, kFloatMax, -kFloatMax};
  Surface surface;
  for (int width : {1, 25}) {
    surface.setDrawWidth(width);
    for (float far : huge) {
      SCOPED_TRACE("width " + std::to_string(width) + ", far " + std::to_string(far));
      const auto start = Clock::now();
      surface.line(far, far, -far, -far, render::kBlack);
      surface.line(far, 300, 400, 300, kYellow);
      surface.line(400, far, 400, far / 2, kBlue);
      surface.circle(far, 300, 40, render::kBlack);
      surface.circle(400, 300, std::abs(far), render::kBlack);
      surface.circle(far, far, std::abs(far), render::kBlack);
      surface.line(-far, -0.7f * far, 0.3f * far, 0.21f * far, render::kBlack);  // far both ways
      surface.line(far, kNaN, kInf, -kInf, render::kBlack);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      // A gross bound: stepping to a far end pixel by pixel would take seconds, while the shared
      // machines can stall any single call for tens of milliseconds.
      EXPECT_LT(seconds, 0.5);
    }
  }
}

// Pixels drawn black, a 4-connected fill from inside, and the fill must stay inside the outline.
TEST(SurfaceTest, ClosedOutlineOfWidthOneHoldsTheFill) {
  Surface surface;
  surface.setFillColor(kYellow);
  int cases = 0;
  for (float radius : {30.0f, 40.0f}) {
    for (int first = 0; first < 360; first += 23) {
      for (int opening = 20; opening < 360; opening += 29) {
        SCOPED_TRACE("radius " + std::to_string(radius) + ", edges at " + std::to_string(first) +
                     " and " + std::to_string(first + opening));
        const float vx = 400.3f + first * 0.01f;
        const float vy = 300.7f - opening * 0.01f;
        const double a1 = first * std::numbers::pi / 180;
        const double a2 = (first + opening) * std::numbers::pi / 180;
        const double bisector = (a1 + a2) / 2;
        surface.clearAll();
        surface.line(vx, vy, vx + 120 * float(std::cos(a1)), vy - 120 * float(std::sin(a1)),
                     render::kBlack);
        surface.line(vx, vy, vx + 120 * float(std::cos(a2)), vy - 120 * float(std::sin(a2)),
                     render::kBlack);
        surface.circle(vx, vy, radius, render::kBlack);
        const int sx = int(std::lround(vx + 15 * std::cos(bisector)));
        const int sy = int(std::lround(vy - 15 * std::sin(bisector)));
        surface.borderFill(sx, sy);
        const auto filled = PixelsOf(surface.image(), PaletteColor(kYellow));
        ASSERT_FALSE(filled.empty());
        ++cases;
        for (const QPoint& p : filled) {
          ASSERT_LE(std::hypot(p.x() - std::nearbyint(vx), p.y() - std::nearbyint(vy)),
                    radius + 0.5)
              << p.x() << "," << p.y();
        }
      }
    }
  }
  EXPECT_GT(cases, 300);
}

TEST(SurfaceTest, ClosedPolygonOutlineHoldsTheFill) {
  struct Case {
    std::string name;
    std::vector<QPointF> corners;
    QPoint seed;
  };
  const std::vector<Case> cases = {
      {"thin sliver", {{100.2, 100.7}, {700.6, 130.1}, {100.9, 110.4}}, {300, 114}},
      {"steep sliver", {{400.5, 20.5}, {410.5, 610.5}, {395.5, 600.5}}, {402, 400}},
      {"obtuse", {{50, 500}, {800, 480}, {430, 440}}, {430, 470}},
      {"crossing the border", {{-200, -100}, {300, 500}, {500, -300}}, {200, 50}},
  };
  Surface surface;
  surface.setFillColor(kBlue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.clearAll();
    const auto& k = c.corners;
    for (std::size_t i = 0; i < k.size(); ++i) {
      const QPointF& a = k[i];
      const QPointF& b = k[(i + 1) % k.size()];
      surface.line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), render::kBlack);
    }
    surface.borderFill(c.seed.x(), c.seed.y());
    const auto filled = PixelsOf(surface.image(), PaletteColor(kBlue));
    ASSERT_GT(filled.size(), 50u);
    // Inside the triangle, give or take the pixel the rounding of an edge may move.
    auto side = [](QPointF a, QPointF b, QPoint p) {
      const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
      return cross / std::hypot(b.x() - a.x(), b.y() - a.y());
    };
    const double orientation = side(k[0], k[1], c.seed) > 0 ? 1 : -1;
    for (const QPoint& p : filled) {
      for (std::size_t i = 0; i < k.size(); ++i) {
        ASSERT_GT(orientation * side(k[i], k[(i + 1) % k.size()], p), -1.0)
            << p.x() << "," << p.y();
      }
    }
  }
}

// The clear copies back only the changed area; whatever was drawn, it must give the same bitmap
// as copying back all of it, for the white background and for a taken picture.
TEST(SurfaceTest, ClearEqualsAFullClear) {
  struct Drawing {
    std::string name;
    std::function<void(Surface&)> draw;
  };
  const std::vector<Drawing> drawings = {
      {"nothing", [](Surface&) {}},
      {"a line", [](Surface& s) { s.line(10, 10, 300, 200, kBlue); }},
      {"wide strokes near the corners",
       [](Surface& s) {
         s.setDrawWidth(25);
         s.line(-5, -5, 30, 2, kYellow);
         s.line(840, 625, 900, 700, 12);
         s.setDrawWidth(1);
       }},
      {"a fill of everything",
       [](Surface& s) {
         s.setFillColor(11);
         s.borderFill(5, 5);
       }},
      {"a circle and a fill inside",
       [](Surface& s) {
         s.circle(600, 400, 40, render::kBlack);
         s.setFillColor(13);
         s.borderFill(600, 400);
       }},
      {"white over white only", [](Surface& s) { s.line(0, 0, 845, 629, render::kWhite); }},
      {"strokes far apart in the same rows",
       [](Surface& s) {
         s.line(20, 100, 30, 400, kBlue);
         s.circle(800, 250, 30, kYellow);
         s.setDrawWidth(3);
         s.line(400, 390, 410, 90, 12);
         s.setDrawWidth(1);
       }},
  };
  for (bool withPicture : {false, true}) {
    for (const Drawing& drawing : drawings) {
      SCOPED_TRACE(drawing.name + (withPicture ? ", with a picture" : ", on white"));
      Surface tracked;
      Surface full;
      QImage background = WhiteSurfaceImage();
      if (withPicture) {
        for (Surface* s : {&tracked, &full}) {
          s->setDrawWidth(15);
          s->line(100, 500, 700, 80, 10);
          s->circle(420, 300, 90, 4);
          s->setDrawWidth(1);
          s->takeAsBackground();
        }
        background = tracked.image().copy();
      }
      EXPECT_EQ(tracked.hasBackground(), withPicture);
      for (Surface* s : {&tracked, &full}) drawing.draw(*s);
      tracked.clear();
      full.clearAll();
      EXPECT_EQ(tracked.image(), full.image());
      EXPECT_EQ(tracked.image(), background);
      // A second round over the restored bitmap.
      for (Surface* s : {&tracked, &full}) drawing.draw(*s);
      tracked.clear();
      EXPECT_EQ(tracked.image(), background);
    }
  }
}

TEST(SurfaceTest, ALaterPictureReplacesTheFirstAndKeepsIt) {
  Surface surface;
  surface.line(10, 10, 200, 10, kBlue);
  surface.takeAsBackground();
  surface.line(10, 20, 200, 20, kYellow);
  surface.takeAsBackground();
  const QImage both = surface.image().copy();
  surface.setFillColor(12);
  surface.borderFill(400, 400);
  surface.clear();
  EXPECT_EQ(surface.image(), both);
  EXPECT_EQ(surface.image().pixel(100, 10), PaletteColor(kBlue));
  EXPECT_EQ(surface.image().pixel(100, 20), PaletteColor(kYellow));
}

// takeDirty hands over exactly the tiles in which an operation changed a pixel, and a clear
// counts everything it copied back.
TEST(SurfaceTest, DirtyAreaIsWhatChanged) {
  constexpr int kTile = 16;
  auto ExpectSameArea = [](const QRegion& got, const QRegion& wanted) {
    EXPECT_TRUE(got.xored(wanted).isEmpty())
        << "reported " << got.rectCount() << " rectangles round " << got.boundingRect().x() << ","
        << got.boundingRect().y() << ", changed " << wanted.boundingRect().x() << ","
        << wanted.boundingRect().y();
  };
  struct Step {
    std::string name;
    std::function<void(Surface&)> run;
  };
  const std::vector<Step> steps = {
      {"thin line", [](Surface& s) { s.line(100.4f, 50.6f, 300.2f, 80.1f, kBlue); }},
      {"wide line",
       [](Surface& s) {
         s.setDrawWidth(6);
         s.line(700, 600, 900, 650, kYellow);
         s.setDrawWidth(1);
       }},
      {"circle", [](Surface& s) { s.circle(50, 600, 40, 12); }},
      {"same line again", [](Surface& s) { s.line(100.4f, 50.6f, 300.2f, 80.1f, kBlue); }},
      {"fill of the whole white area",
       [](Surface& s) {
         s.setFillColor(13);
         s.borderFill(400, 300);
       }},
      {"line over the fill in its colour", [](Surface& s) { s.line(0, 300, 845, 300, 13); }},
      {"fill on the black seed",
       [](Surface& s) {
         s.circle(400, 300, 0, render::kBlack);
         s.setFillColor(11);
         s.borderFill(400, 300);
       }},
  };
  Surface surface;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const QImage before = surface.image().copy();
    step.run(surface);
    ExpectSameArea(surface.takeDirty(), DifferenceTiles(before, surface.image(), kTile));
    EXPECT_TRUE(surface.takeDirty().isEmpty());
  }
  SCOPED_TRACE("clear");
  const QImage before = surface.image().copy();
  surface.clear();
  ExpectSameArea(surface.takeDirty(), DifferenceTiles(before, surface.image(), kTile));
  surface.clear();
  EXPECT_TRUE(surface.takeDirty().isEmpty());

  SCOPED_TRACE("clear after taking the picture");
  surface.line(10, 10, 800, 600, kBlue);
  surface.takeAsBackground();
  surface.takeDirty();
  surface.clear();  // the bitmap is its background: nothing to copy back
  EXPECT_TRUE(surface.takeDirty().isEmpty());
}

// A line drawn within a rectangle is exactly the part of the whole line inside it, whatever the
// width, the direction or how far away the ends lie.
TEST(SurfaceTest, LineWithinIsThePartOfTheWholeLine) {
  struct Case {
    std::string name;
    int width;
    float x1, y1, x2, y2;
    QRect within;
  };
  const std::vector<Case> cases = {
      {"shallow, box round the first end", 1, 120.5f, 200.4f, 610.2f, 330.7f, {90, 170, 83, 83}},
      {"steep, box in the middle", 1, 300, 20, 340.6f, 600, {290, 250, 60, 60}},
      {"box round the far end", 1, 300, 20, 340.6f, 600, {300, 560, 83, 83}},
      {"from far off into the box", 1, -1.0e7f, 3.0e6f, 400, 300, {360, 260, 83, 83}},
      {"box partly off the bitmap", 1, 10, 10, 800, 620, {-40, -40, 83, 83}},
      {"box missing the line", 1, 10, 10, 800, 20, {400, 300, 50, 50}},
      {"wide line", 6, 100, 100, 700, 500, {380, 260, 83, 83}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface whole;
    Surface part;
    whole.setDrawWidth(c.width);
    part.setDrawWidth(c.width);
    whole.line(c.x1, c.y1, c.x2, c.y2, render::kBlack);
    part.lineWithin(c.x1, c.y1, c.x2, c.y2, render::kBlack, c.within);
    for (int y = 0; y < Surface::kHeight; ++y) {
      for (int x = 0; x < Surface::kWidth; ++x) {
        const bool wanted = c.within.contains(x, y) && whole.image().pixel(x, y) == 0xff000000;
        ASSERT_EQ(part.image().pixel(x, y) == 0xff000000, wanted) << x << "," << y;
      }
    }
  }
}

TEST(SurfaceTest, DrawWidthStaysWithinOneAndTheLargest) {
  struct Case {
    int set, read;
  };
  Surface surface;
  for (const Case& c :
       std::vector<Case>{{1, 1},
                         {6, 6},
                         {25, 25},
                         {0, 1},
                         {-4, 1},
                         {std::numeric_limits<int>::max(), Surface::kMaxDrawWidth}}) {
    SCOPED_TRACE(c.set);
    surface.setDrawWidth(c.set);
    EXPECT_EQ(surface.drawWidth(), c.read);
  }
  // Even the largest width paints only the bitmap.
  surface.line(400, 300, 410, 300, kBlue);
  EXPECT_EQ(PixelsOf(surface.image(), PaletteColor(kBlue)).size(),
            std::size_t(Surface::kWidth) * Surface::kHeight);
}

}  // namespace
