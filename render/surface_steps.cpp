// Taking and swapping the surface's steps: passes over the tiles that changed, once per step of
// the user.

#include <algorithm>
#include <array>

#include "render/palette.h"
#include "render/surface.h"

namespace render {
namespace {

constexpr int kTile = ChangedTiles::kSize;

// Whether any pixel of the row differs from the colours of the indices.
bool Differs(const QRgb* now, const std::uint8_t* was, int count) {
  for (int x = 0; x < count; ++x) {
    if (now[x] != kPalette[was[x]]) return true;
  }
  return false;
}

}  // namespace

BitmapDelta Surface::takeStep() {
  constexpr int kColumns = (kWidth + kTile - 1) / kTile;
  BitmapDelta delta;
  PixelRunWriter writer(delta.code_);
  for (int tileRow = 0; tileRow < pending_.rows(); ++tileRow) {
    // Outside the pending tiles the bitmap is the checkpoint still.
    if (!pending_.anyInRow(tileRow)) continue;
    const int top = tileRow * kTile;
    const int bottom = std::min(top + kTile, kHeight) - 1;
    std::array<bool, kColumns> marks{};
    bool any = false;
    for (int tile = 0; tile < kColumns; ++tile) {
      if (!pending_.marked(tile, tileRow)) continue;
      const int x = tile * kTile;
      const int count = std::min(kTile, kWidth - x);
      for (int y = top; y <= bottom && !marks[tile]; ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + x;
        if (Differs(now, checkpoint_.data() + std::size_t{kWidth} * y + x, count)) {
          marks[tile] = any = true;
        }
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
            std::uint8_t* was = checkpoint_.data() + std::size_t{kWidth} * y + left;
            writer.writeIndices(was, count);
            for (int x = 0; x < count; ++x) was[x] = IndexOfPaletteColor(now[x]);
          }
        });
  }
  pending_.reset();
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
      // The swapped pixels are the checkpoint's too: they are no change for the next step.
      reader.read(pixels, checkpoint_.data() + std::size_t{kWidth} * y + s.left, count);
    }
    // One row marks every tile of the stretch.
    changed_.addRun(s.top, s.left, s.right);
    dirty_.addRun(s.top, s.left, s.right);
  }
  writer.finish();
  code.shrink_to_fit();
  delta.code_ = std::move(code);
}

}  // namespace render
