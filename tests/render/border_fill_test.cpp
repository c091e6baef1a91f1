// The border fill on plain images: 4-connected, stopped by exact black only, inside the bitmap,
// and reporting exactly the pixels it changed.

#include "render/border_fill.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>

#include "pixel_helpers.h"
#include "render/changed_area.h"

namespace {

using render::BorderFill;
using render::PixelBounds;
using render_test::DifferenceBounds;
using render_test::PlainImage;

constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kYellow = 0xffffff00u;
constexpr QRgb kBlue = 0xff0000ffu;

// Fills and returns the bounding rectangle of what the fill reports as changed.
QRect Fill(BorderFill& fill, QImage& image, int x, int y, QRgb colour) {
  PixelBounds changed;
  fill.run(image, x, y, colour, [&](int ry, int x1, int x2) { changed.addRun(ry, x1, x2); });
  return changed.rect();
}

// A black line of one pixel that splits the image in two; `seedSide` tells the side of a pixel
// off the line.
struct Wall {
  std::string name;
  std::function<bool(int x, int y)> isWall;
  std::function<bool(int x, int y)> seedSide;
  QPoint seed;
};

TEST(BorderFillTest, LinesInDiagonalStepsAreNotCrossed) {
  const int w = 40;
  const int h = 30;
  const std::vector<Wall> walls = {
      {"falling diagonal",
       [](int x, int y) { return x + y == 30; },
       [](int x, int y) { return x + y < 30; },
       {2, 2}},
      {"rising diagonal",
       [](int x, int y) { return x - y == 8; },
       [](int x, int y) { return x - y > 8; },
       {38, 1}},
      {"slope one half, steps of two",
       [](int x, int y) { return y == 5 + x / 2; },
       [](int x, int y) { return y < 5 + x / 2; },
       {1, 1}},
      {"steep, slope three",
       [](int x, int y) { return x == 4 + y / 3; },
       [](int x, int y) { return x > 4 + y / 3; },
       {30, 20}},
      {"seed on the lower side",
       [](int x, int y) { return x + y == 30; },
       [](int x, int y) { return x + y > 30; },
       {39, 29}},
  };
  for (const Wall& wall : walls) {
    SCOPED_TRACE(wall.name);
    QImage image = PlainImage(w, h, kWhite);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (wall.isWall(x, y)) image.setPixel(x, y, kBlack);
      }
    }
    BorderFill fill;
    Fill(fill, image, wall.seed.x(), wall.seed.y(), kYellow);
    int filled = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (wall.isWall(x, y)) {
          ASSERT_EQ(image.pixel(x, y), kBlack) << x << "," << y;
          continue;
        }
        const QRgb expected = wall.seedSide(x, y) ? kYellow : kWhite;
        ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        filled += expected == kYellow;
      }
    }
    EXPECT_GT(filled, 0);
  }
}

TEST(BorderFillTest, ABlackSeedOrASeedOffTheBitmapPaintsNothing) {
  QImage original = PlainImage(30, 20, kWhite);
  for (int x = 0; x < 30; ++x) original.setPixel(x, 10, kBlack);
  struct Seed {
    std::string name;
    int x, y;
  };
  const std::vector<Seed> seeds = {
      {"black seed", 7, 10},     {"left of the bitmap", -1, 3},
      {"right of it", 30, 3},    {"above it", 5, -1},
      {"below it", 5, 20},       {"far left", INT_MIN, 3},
      {"far below", 4, INT_MAX}, {"both far", INT_MAX, INT_MIN},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    QImage image = original.copy();
    BorderFill fill;
    EXPECT_TRUE(Fill(fill, image, seed.x, seed.y, kYellow).isNull());
    EXPECT_EQ(image, original);
  }
}

TEST(BorderFillTest, FillsAnOpenBitmapCompletelyWithoutLeavingIt) {
  struct Case {
    std::string name;
    int w, h;
    QPoint seed;
  };
  const std::vector<Case> cases = {
      {"surface size, middle", 846, 630, {423, 315}},
      {"surface size, corner", 846, 630, {845, 629}},
      {"single pixel", 1, 1, {0, 0}},
      {"single row", 37, 1, {36, 0}},
      {"single column", 1, 23, {0, 11}},
      {"odd shape", 17, 5, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = PlainImage(c.w, c.h, kWhite);
    BorderFill fill;
    const QRect changed = Fill(fill, image, c.seed.x(), c.seed.y(), kBlue);
    EXPECT_EQ(changed, QRect(0, 0, c.w, c.h));
    EXPECT_EQ(image.size(), QSize(c.w, c.h));
    EXPECT_EQ(render_test::PixelsOf(image, kBlue).size(), std::size_t(c.w) * c.h);
  }
}

// Only (0, 0, 0) stops the fill; colours close to black, and the palette's dark ones, do not.
TEST(BorderFillTest, OnlyExactBlackStops) {
  struct Case {
    std::string name;
    QRgb wall;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"black", qRgb(0, 0, 0), true},      {"red 1", qRgb(1, 0, 0), false},
      {"green 1", qRgb(0, 1, 0), false},   {"blue 1", qRgb(0, 0, 1), false},
      {"navy", qRgb(0, 0, 128), false},    {"grey", qRgb(128, 128, 128), false},
      {"the fill colour", kYellow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = PlainImage(20, 20, kWhite);
    for (int y = 0; y < 20; ++y) image.setPixel(10, y, c.wall);
    BorderFill fill;
    Fill(fill, image, 2, 2, kYellow);
    EXPECT_EQ(image.pixel(15, 15), c.holds ? kWhite : kYellow);
    EXPECT_EQ(image.pixel(10, 5), c.holds ? c.wall : kYellow);
  }
}

// A seed among pixels that already have the fill colour must still reach the white beyond them,
// and only the pixels that really changed are reported.
TEST(BorderFillTest, PassesThroughPixelsThatAlreadyHaveTheFillColour) {
  struct Case {
    std::string name;
    std::function<void(QImage&)> paint;  // on a yellow 40 x 30 image
    QPoint seed;
    QRect white;  // the white pocket the fill has to reach
  };
  const std::vector<Case> cases = {
      {"white block beyond yellow",
       [](QImage& image) {
         for (int y = 20; y <= 25; ++y) {
           for (int x = 30; x <= 36; ++x) image.setPixel(x, y, kWhite);
         }
       },
       {1, 1},
       QRect(QPoint(30, 20), QPoint(36, 25))},
      {"pocket reached by a yellow corridor inside black",
       [](QImage& image) {
         for (int y = 0; y < 30; ++y) {
           for (int x = 0; x < 40; ++x) image.setPixel(x, y, kBlack);
         }
         for (int x = 2; x <= 30; ++x) image.setPixel(x, 3, kYellow);  // the corridor
         for (int y = 3; y <= 20; ++y) image.setPixel(30, y, kYellow);
         for (int y = 21; y <= 24; ++y) {
           for (int x = 28; x <= 33; ++x) image.setPixel(x, y, kWhite);
         }
       },
       {2, 3},
       QRect(QPoint(28, 21), QPoint(33, 24))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = PlainImage(40, 30, kYellow);
    c.paint(image);
    const QImage before = image.copy();
    BorderFill fill;
    // Fill twice with the same colour: the second call starts on its own earlier work.
    const QRect changed = Fill(fill, image, c.seed.x(), c.seed.y(), kYellow);
    EXPECT_EQ(changed, c.white);
    EXPECT_EQ(changed, DifferenceBounds(before, image));
    EXPECT_TRUE(render_test::PixelsOf(image, kWhite).empty());
    EXPECT_TRUE(Fill(fill, image, c.seed.x(), c.seed.y(), kYellow).isNull());
  }
}

// The fill reports every pixel it changed in one of its runs, each run from a changed pixel to a
// changed pixel, and no pixel twice.
TEST(BorderFillTest, ReportsTheRunsItChanged) {
  // A black ring, a black bar across its inside and some pixels already in the fill colour.
  QImage image = PlainImage(60, 50, kWhite);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x) {
      const int d2 = (x - 30) * (x - 30) + (y - 25) * (y - 25);
      if (d2 >= 15 * 15 && d2 < 17 * 17) image.setPixel(x, y, kBlack);
      if (y == 30 && x > 20) image.setPixel(x, y, kBlack);
      if (d2 < 4 * 4 && x < 30) image.setPixel(x, y, kBlue);
    }
  }
  struct Case {
    std::string name;
    QPoint seed;
  };
  const std::vector<Case> cases = {{"inside the ring", {35, 25}},
                                   {"outside it", {1, 1}},
                                   {"on the blue", {29, 25}},
                                   {"under the bar", {30, 35}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage filled = image.copy();
    BorderFill fill;
    std::vector<int> reported(60 * 50, 0);
    fill.run(filled, c.seed.x(), c.seed.y(), kBlue, [&](int y, int x1, int x2) {
      ASSERT_LE(x1, x2);
      EXPECT_NE(image.pixel(x1, y), filled.pixel(x1, y));
      EXPECT_NE(image.pixel(x2, y), filled.pixel(x2, y));
      for (int x = x1; x <= x2; ++x) ++reported[y * 60 + x];
    });
    int changed = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 60; ++x) {
        EXPECT_LE(reported[y * 60 + x], 1) << x << "," << y;
        if (image.pixel(x, y) == filled.pixel(x, y)) continue;
        ++changed;
        EXPECT_EQ(reported[y * 60 + x], 1) << x << "," << y;
      }
    }
    EXPECT_GT(changed, 0);
  }
}

// The cost follows the pixels filled, not the size of the bitmap: filling nine pixels must be far
// cheaper than filling the whole bitmap, however often the fill has run before.
TEST(BorderFillTest, CostFollowsThePixelsFilled) {
  using Clock = std::chrono::steady_clock;
  QImage boxed = PlainImage(846, 630, kWhite);
  for (int y = 99; y <= 103; ++y) {
    for (int x = 99; x <= 103; ++x) {
      if (y == 99 || y == 103 || x == 99 || x == 103) boxed.setPixel(x, y, kBlack);
    }
  }
  QImage open = PlainImage(846, 630, kWhite);
  BorderFill fill;

  const int smallRuns = 4000;
  const auto smallStart = Clock::now();
  const BorderFill::ChangedRun ignore = [](int, int, int) {};
  for (int i = 0; i < smallRuns; ++i) fill.run(boxed, 101, 101, i % 2 ? kBlue : kYellow, ignore);
  const double small = std::chrono::duration<double>(Clock::now() - smallStart).count() / smallRuns;

  const int fullRuns = 20;
  const auto fullStart = Clock::now();
  for (int i = 0; i < fullRuns; ++i) fill.run(open, 400, 300, i % 2 ? kBlue : kYellow, ignore);
  const double full = std::chrono::duration<double>(Clock::now() - fullStart).count() / fullRuns;

  EXPECT_EQ(render_test::PixelsOf(boxed, kBlue).size(), 9u);
  EXPECT_LT(small * 200, full) << "nine pixels: " << small << " s, whole bitmap: " << full << " s";
}

}  // namespace
