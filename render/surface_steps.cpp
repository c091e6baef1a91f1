// Taking and swapping the surface's steps: passes over the whole bitmap, once per step of the user.

#include <algorithm>
#include <array>
#include <cstring>

#include "render/surface.h"

namespace render {

BitmapDelta Surface::takeStep() {
  constexpr int kTile = ChangedTiles::kSize;
  constexpr int kColumns = (kWidth + kTile - 1) / kTile;
  BitmapDelta delta;
  PixelRunWriter writer(delta.code_);
  for (int top = 0; top < kHeight; top += kTile) {
    const int bottom = std::min(top + kTile, kHeight) - 1;
    // Which tiles of this row of tiles changed: a whole pixel row is compared first, as most
    // rows of most steps did not change at all.
    std::array<bool, kColumns> marks{};
    bool any = false;
    for (int y = top; y <= bottom; ++y) {
      const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      const QRgb* was = checkpoint_.data() + std::size_t{kWidth} * y;
      if (std::memcmp(now, was, sizeof(QRgb) * kWidth) == 0) continue;
      for (int tile = 0; tile < kColumns; ++tile) {
        if (marks[tile]) continue;
        const int x = tile * kTile;
        const int count = std::min(kTile, kWidth - x);
        if (std::memcmp(now + x, was + x, sizeof(QRgb) * count) != 0) marks[tile] = any = true;
      }
    }
    if (!any) continue;
    ForEachRunOfMarks(
        kColumns, [&marks](int tile) { return marks[tile]; },
        [&](int first, int end) {
          const int left = first * kTile;
          const int right = std::min(end * kTile, kWidth) - 1;
          const int count = right - left + 1;
          delta.stretches_.push_back(
              {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
               static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)});
          for (int y = top; y <= bottom; ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + left;
            QRgb* was = checkpoint_.data() + std::size_t{kWidth} * y + left;
            writer.write(was, count);
            std::memcpy(was, now, sizeof(QRgb) * count);
          }
        });
  }
  writer.finish();
  delta.stretches_.shrink_to_fit();
  delta.code_.shrink_to_fit();
  return delta;
}

void Surface::swap(BitmapDelta& delta) {
  if (delta.isEmpty()) return;
  beginPainting();
  std::vector<std::uint8_t> code;
  code.reserve(delta.code_.size());
  PixelRunWriter writer(code);
  PixelRunReader reader(delta.code_);
  for (const BitmapDelta::Stretch& s : delta.stretches_) {
    const int count = s.right - s.left + 1;
    for (int y = s.top; y <= s.bottom; ++y) {
      QRgb* pixels = row(y) + s.left;
      writer.write(pixels, count);
      reader.read(pixels, count);
      std::memcpy(checkpoint_.data() + std::size_t{kWidth} * y + s.left, pixels,
                  sizeof(QRgb) * count);
    }
    // One row marks every tile of the stretch.
    recordRun(s.top, s.left, s.right);
  }
  writer.finish();
  code.shrink_to_fit();
  delta.code_ = std::move(code);
}

}  // namespace render
