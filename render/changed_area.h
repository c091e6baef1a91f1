#pragma once
// Records of which pixels of a bitmap changed: a bounding box, and a map of changed tiles.

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace render {

// Calls visit(first, end) for every run of neighbouring marked tiles among tiles 0..count-1, from
// the left: tiles first..end-1 are marked, the ones either side are not. `marked(i)` tells
// whether tile i is.
template <class Marked, class Visit>
void ForEachRunOfMarks(int count, Marked&& marked, Visit&& visit) {
  for (int tile = 0; tile < count;) {
    if (!marked(tile)) {
      ++tile;
      continue;
    }
    const int first = tile;
    while (tile < count && marked(tile)) ++tile;
    visit(first, tile);
  }
}

// The bounding box of a set of pixels, grown one pixel or one run of a row at a time.
struct PixelBounds {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;

  bool isEmpty() const { return left > right; }

  // Adds the pixels x1..x2 of row y (x1 <= x2).
  void addRun(int y, int x1, int x2) {
    left = std::min(left, x1);
    right = std::max(right, x2);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }

  void add(const PixelBounds& other) {
    left = std::min(left, other.left);
    right = std::max(right, other.right);
    top = std::min(top, other.top);
    bottom = std::max(bottom, other.bottom);
  }

  // The pixels as a rectangle; a null QRect when empty.
  QRect rect() const {
    return isEmpty() ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
  }
};

// Which tiles of 16 x 16 pixels of a bitmap hold a changed pixel. The clear copies back only
// those: the outline of a polygon changes a thin rim, and the tiles along it are a small part of
// the box round the polygon.
class ChangedTiles {
 public:
  static constexpr int kShift = 4;
  static constexpr int kSize = 1 << kShift;

  ChangedTiles(int width, int height)
      : width_(width),
        height_(height),
        columns_((width + kSize - 1) >> kShift),
        marks_(static_cast<std::size_t>(columns_) * ((height + kSize - 1) >> kShift), 0) {}

  // Adds pixel (x, y) of the bitmap.
  void add(int x, int y) { marks_[index(x, y)] = 1; }
  // Adds the pixels x1..x2 of row y (x1 <= x2, all on the bitmap).
  void addRun(int y, int x1, int x2) {
    std::fill(marks_.begin() + index(x1, y), marks_.begin() + index(x2, y) + 1, 1);
  }

  int rows() const { return static_cast<int>(marks_.size()) / columns_; }
  // Whether the tile in that column and row of tiles holds a changed pixel.
  bool marked(int column, int row) const {
    return marks_[static_cast<std::size_t>(row) * columns_ + column] != 0;
  }
  // Whether any tile of that row of tiles does.
  bool anyInRow(int row) const {
    const auto first = marks_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    return std::find(first, first + columns_, 1) != first + columns_;
  }

  // Calls visit(rect) for every stretch of neighbouring changed tiles in a row of tiles, cut to
  // the bitmap, from the top down and left to right.
  template <class Visit>
  void forEachStretch(Visit&& visit) const {
    for (int tileY = 0; tileY * kSize < height_; ++tileY) {
      const unsigned char* row = marks_.data() + static_cast<std::size_t>(tileY) * columns_;
      const int y = tileY * kSize;
      ForEachRunOfMarks(
          columns_, [row](int tile) { return row[tile] != 0; },
          [&](int first, int end) {
            visit(QRect(QPoint(first * kSize, y), QPoint(std::min(end * kSize, width_) - 1,
                                                         std::min(y + kSize, height_) - 1)));
          });
    }
  }

  // Calls visit(y, x1, x2) for every pixel row of every stretch, from the top down.
  template <class Visit>
  void forEachRun(Visit&& visit) const {
    forEachStretch([&](const QRect& stretch) {
      for (int y = stretch.top(); y <= stretch.bottom(); ++y) {
        visit(y, stretch.left(), stretch.right());
      }
    });
  }

  // The changed tiles as a region of the bitmap: one rectangle per stretch.
  QRegion region() const {
    std::vector<QRect> rects;
    forEachStretch([&](const QRect& stretch) { rects.push_back(stretch); });
    QRegion region;
    // The stretches come sorted from the top down and left to right, without overlap, as
    // setRects wants them.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
  }

  void reset() { std::fill(marks_.begin(), marks_.end(), 0); }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y >> kShift) * columns_ + static_cast<std::size_t>(x >> kShift);
  }

  int width_;
  int height_;
  int columns_;
  std::vector<unsigned char> marks_;
};

}  // namespace render
