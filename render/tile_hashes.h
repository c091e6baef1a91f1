#pragma once
// What the screen was last told of the drawing surface's bitmap, tile by tile, and which tiles
// of a changed bitmap it has yet to be told.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>
#include <vector>

namespace render {

// Each tile of the bitmap (ChangedTiles' tiles, of a bitmap of Surface's size) as the screen was
// last told it, by a 128-bit hash, row by row of tiles from the top left: a drag step redraws
// many tiles as they were, and only those that differ need the screen.
class ShownTiles {
 public:
  // The screen shows `image` now.
  explicit ShownTiles(const QImage& image);

  // The tiles that meet `dirty` and differ in `image` from what the screen was told, which it
  // is told from now on. Neighbouring tiles of a row are one rectangle; the rows of tiles go from
  // the top down, each row's rectangles of one height from left to right: the banded form that
  // QRegion::setRects takes as it is. Each rectangle is cut to the bitmap.
  std::vector<QRect> takeChanged(const QImage& image, const QRegion& dirty);

 private:
  std::vector<std::array<std::uint64_t, 2>> shown_;
};

}  // namespace render
