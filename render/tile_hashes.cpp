#include "render/tile_hashes.h"

#include <algorithm>
#include <cstring>

#include <xxhash.h>

#include "render/changed_area.h"
#include "render/surface.h"

namespace render {
namespace {

constexpr int kDirtyTile = ChangedTiles::kSize;  // the surface's unit of change
constexpr int kTileColumns = (Surface::kWidth + kDirtyTile - 1) / kDirtyTile;
constexpr int kTileRows = (Surface::kHeight + kDirtyTile - 1) / kDirtyTile;
static_assert(kTileColumns <= 64, "a row of tiles fits in 64 bits");
const QRect kBitmap(0, 0, Surface::kWidth, Surface::kHeight);

// The hash of tile (tileX, tileY) of the bitmap, cut to its edges. A tile is copied together
// first: hashing its rows one by one costs more than the copy.
std::array<std::uint64_t, 2> HashTile(const QImage& image, int tileX, int tileY) {
  constexpr std::size_t kRowBytes = kDirtyTile * sizeof(QRgb);
  std::array<uchar, kDirtyTile * kRowBytes> pixels;
  const int left = tileX * kDirtyTile;
  const int top = tileY * kDirtyTile;
  const int height = std::min(kDirtyTile, Surface::kHeight - top);
  const qsizetype stride = image.bytesPerLine();
  const uchar* from = image.constBits() + top * stride + std::size_t(left) * sizeof(QRgb);
  std::size_t bytes = 0;
  if (left + kDirtyTile <= Surface::kWidth) {
    for (int y = 0; y < height; ++y, from += stride, bytes += kRowBytes) {
      std::memcpy(pixels.data() + bytes, from, kRowBytes);  // a fixed size: copied inline
    }
  } else {
    const std::size_t rowBytes = std::size_t(Surface::kWidth - left) * sizeof(QRgb);
    for (int y = 0; y < height; ++y, from += stride, bytes += rowBytes) {
      std::memcpy(pixels.data() + bytes, from, rowBytes);
    }
  }
  const XXH128_hash_t hash = XXH3_128bits(pixels.data(), bytes);
  return {hash.low64, hash.high64};
}

}  // namespace

ShownTiles::ShownTiles(const QImage& image) {
  shown_.resize(std::size_t(kTileColumns) * kTileRows);
  for (int ty = 0; ty < kTileRows; ++ty) {
    for (int tx = 0; tx < kTileColumns; ++tx)
      shown_[ty * kTileColumns + tx] = HashTile(image, tx, ty);
  }
}

std::vector<QRect> ShownTiles::takeChanged(const QImage& image, const QRegion& dirty) {
  // Bit k of a row's mark is the k-th tile from the left.
  std::array<std::uint64_t, kTileRows> looked{}, changed{};
  for (const QRect& stretch : dirty) {
    const QRect r = stretch.intersected(kBitmap);
    if (r.isEmpty()) continue;
    for (int ty = r.top() / kDirtyTile; ty <= r.bottom() / kDirtyTile; ++ty) {
      for (int tx = r.left() / kDirtyTile; tx <= r.right() / kDirtyTile; ++tx) {
        const std::uint64_t bit = std::uint64_t{1} << tx;
        if ((looked[ty] & bit) != 0) continue;
        looked[ty] |= bit;
        const std::array<std::uint64_t, 2> now = HashTile(image, tx, ty);
        std::array<std::uint64_t, 2>& shown = shown_[std::size_t(ty) * kTileColumns + tx];
        if (now == shown) continue;
        shown = now;
        changed[ty] |= bit;
      }
    }
  }
  // Neighbouring changed tiles go up as one rectangle; rows of tiles, each row's rectangles of
  // one height, from the top down and left to right: the banded form that setRects takes as it
  // is.
  std::vector<QRect> rects;
  for (int ty = 0; ty < kTileRows; ++ty) {
    const std::uint64_t tiles = changed[ty];
    if (tiles == 0) continue;
    const int top = ty * kDirtyTile;
    const int bottom = std::min(top + kDirtyTile, Surface::kHeight) - 1;
    ForEachRunOfMarks(
        kTileColumns, [tiles](int k) { return (tiles >> k & 1) != 0; },
        [&](int first, int end) {
          const int right = std::min(end * kDirtyTile, Surface::kWidth) - 1;
          rects.emplace_back(QPoint(first * kDirtyTile, top), QPoint(right, bottom));
        });
  }
  return rects;
}

}  // namespace render
