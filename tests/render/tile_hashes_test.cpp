// The tiles the screen has yet to be told: only those that meet the dirty area and differ from
// what it was told, gathered into banded rectangles cut to the bitmap, each told once.

#include "render/tile_hashes.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/surface.h"

namespace {

using render::ShownTiles;
using render::Surface;

constexpr int kTile = 16;
// The bitmap's last column and row of tiles are narrower: 846 = 52 * 16 + 14, 630 = 39 * 16 + 6.
constexpr int kLastColumn = Surface::kWidth / kTile;
constexpr int kLastRow = Surface::kHeight / kTile;

QImage Blank() {
  QImage image(Surface::kWidth, Surface::kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QRect Tiles(int firstColumn, int row, int columns = 1) {
  const int right = std::min((firstColumn + columns) * kTile, Surface::kWidth) - 1;
  const int bottom = std::min((row + 1) * kTile, Surface::kHeight) - 1;
  return QRect(QPoint(firstColumn * kTile, row * kTile), QPoint(right, bottom));
}

const QRegion kWhole(0, 0, Surface::kWidth, Surface::kHeight);

struct Case {
  const char* name;
  std::vector<QPoint> changed;  // pixels painted black
  QRegion dirty;
  std::vector<QRect> expected;
};

class ShownTilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShownTilesTest, TellsTheChangedTilesOnce) {
  const Case& c = GetParam();
  QImage image = Blank();
  ShownTiles shown(image);
  for (const QPoint& pixel : c.changed) image.setPixel(pixel, qRgb(0, 0, 0));
  EXPECT_EQ(shown.takeChanged(image, c.dirty), c.expected);
  // Told now: the same bitmap and dirty area tell nothing again.
  EXPECT_TRUE(shown.takeChanged(image, c.dirty).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTilesTest,
    ::testing::Values(
        Case{"Unchanged", {}, kWhole, {}}, Case{"OnePixel", {{40, 20}}, kWhole, {Tiles(2, 1)}},
        Case{"DirtyOnlyElsewhere", {{40, 20}}, QRegion(400, 400, 20, 20), {}},
        // A dirty area that touches the tile's corner is enough.
        Case{"DirtyMeetsTheTile", {{40, 20}}, QRegion(47, 31, 1, 1), {Tiles(2, 1)}},
        Case{"NeighboursInARowAreOne", {{32, 0}, {48, 15}, {64, 8}}, kWhole, {Tiles(2, 0, 3)}},
        Case{"GapInARow", {{0, 0}, {40, 0}}, kWhole, {Tiles(0, 0), Tiles(2, 0)}},
        Case{"RowsFromTheTopDown",
             {{100, 300}, {5, 17}, {200, 17}},
             kWhole,
             {Tiles(0, 1), Tiles(12, 1), Tiles(6, 18)}},
        Case{"LastTilesCutToTheBitmap",
             {{Surface::kWidth - 1, Surface::kHeight - 1}},
             kWhole,
             {QRect(kLastColumn * kTile, kLastRow* kTile, 14, 6)}},
        Case{"DirtyBeyondTheBitmap",
             {{Surface::kWidth - 1, 0}},
             QRegion(Surface::kWidth - 4, -50, 500, 100),
             {Tiles(kLastColumn, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownTiles, ATileChangedAndBackIsNotTold) {
  QImage image = Blank();
  ShownTiles shown(image);
  image.setPixel(100, 100, qRgb(0, 0, 0));
  image.setPixel(100, 100, qRgb(255, 255, 255));
  EXPECT_TRUE(shown.takeChanged(image, kWhole).empty());
}

TEST(ShownTiles, ATileNotDirtyIsToldWhenItIs) {
  QImage image = Blank();
  ShownTiles shown(image);
  image.setPixel(100, 100, qRgb(0, 0, 0));
  EXPECT_TRUE(shown.takeChanged(image, QRegion(0, 0, 16, 16)).empty());
  EXPECT_EQ(shown.takeChanged(image, kWhole), std::vector<QRect>{Tiles(6, 6)});
}

// What the screen was told first is the bitmap it started from, not a blank one.
TEST(ShownTiles, StartsFromTheBitmapShown) {
  QImage image = Blank();
  image.setPixel(500, 300, qRgb(0, 0, 0));
  ShownTiles shown(image);
  EXPECT_TRUE(shown.takeChanged(image, kWhole).empty());
  EXPECT_EQ(shown.takeChanged(Blank(), kWhole), std::vector<QRect>{Tiles(31, 18)});
}

}  // namespace
