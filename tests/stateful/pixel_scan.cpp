#include "pixel_scan.h"

#include <cstdint>

namespace stateful {
namespace {

constexpr int kLanes = 32;
constexpr std::uint32_t kMultiplier = 0x9e3779b1u;  // odd: each step is a bijection of a lane

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

// Memory-bound: wider vector operations where the processor has them halve the time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target_clones("avx2", "default")))
#endif
BitmapScan
ScanBitmap(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  const qsizetype stride = image.bytesPerLine();
  const uchar* bits = image.constBits();
  std::uint32_t lane[kLanes];
  for (int j = 0; j < kLanes; ++j) lane[j] = std::uint32_t(j) * 2654435761u + 1;
  long black = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bits + y * stride);
    // Branch-free, so that the compiler turns both into vector operations.
    std::uint32_t inRow = 0;
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
      for (int j = 0; j < kLanes; ++j) {
        const std::uint32_t rgb = row[x + j] & 0x00ffffffu;
        inRow += rgb == 0;
        lane[j] = lane[j] * kMultiplier + rgb;
      }
    }
    for (int j = 0; x < width; ++x, ++j) {
      const std::uint32_t rgb = row[x] & 0x00ffffffu;
      inRow += rgb == 0;
      lane[j] = lane[j] * kMultiplier + (rgb ^ 0x5a000000u);  // the row's tail, marked
    }
    black += inRow;
  }
  std::uint64_t hash = Mix(std::uint64_t(width) << 32 | std::uint32_t(height));
  for (int j = 0; j < kLanes; ++j) hash = Mix(hash ^ lane[j]);
  return {black, hash};
}

}  // namespace stateful
