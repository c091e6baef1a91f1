#pragma once
// Small readers of an image for the render tests: counting, collecting and comparing pixels.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <set>
#include <utility>
#include <vector>

namespace render_test {

inline QImage PlainImage(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

inline bool IsBlack(QRgb pixel) {
  return (pixel & 0x00ffffffu) == 0;
}

inline std::vector<QPoint> PixelsWhere(const QImage& image, auto&& test) {
  std::vector<QPoint> found;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (test(row[x])) found.emplace_back(x, y);
    }
  }
  return found;
}

inline std::vector<QPoint> PixelsOf(const QImage& image, QRgb colour) {
  return PixelsWhere(image, [&](QRgb p) { return (p & 0x00ffffffu) == (colour & 0x00ffffffu); });
}

inline std::vector<QPoint> BlackPixels(const QImage& image) {
  return PixelsWhere(image, [](QRgb p) { return IsBlack(p); });
}

// How many groups the pixels form when diagonal neighbours count as touching.
inline int EightConnectedGroups(const std::vector<QPoint>& pixels) {
  std::set<std::pair<int, int>> unseen;
  for (const QPoint& p : pixels) unseen.insert({p.x(), p.y()});
  int groups = 0;
  while (!unseen.empty()) {
    ++groups;
    std::vector<std::pair<int, int>> stack{*unseen.begin()};
    unseen.erase(unseen.begin());
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          auto it = unseen.find({x + dx, y + dy});
          if (it == unseen.end()) continue;
          stack.push_back(*it);
          unseen.erase(it);
        }
      }
    }
  }
  return groups;
}

// The bounding rectangle of the pixels in which two images of one size differ; null if none.
inline QRect DifferenceBounds(const QImage& a, const QImage& b) {
  QRect bounds;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] != rowB[x]) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The tiles of `tile` x `tile` pixels, cut to the image, that hold a pixel in which a and b
// differ.
inline QRegion DifferenceTiles(const QImage& a, const QImage& b, int tile) {
  QRegion tiles;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] != rowB[x]) {
        tiles += QRect(x / tile * tile, y / tile * tile, tile, tile).intersected(a.rect());
      }
    }
  }
  return tiles;
}

}  // namespace render_test
