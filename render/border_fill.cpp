#include "render/border_fill.h"

#include <algorithm>
#include <limits>

namespace render {
namespace {

bool IsBlack(QRgb pixel) {
  return (pixel & 0x00ffffffu) == 0;
}

}  // namespace

void BorderFill::prepareStamps(int width, int height) {
  if (width != stampWidth_ || height != stampHeight_) {
    stamps_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stampWidth_ = width;
    stampHeight_ = height;
    call_ = 0;
  }
  if (call_ == std::numeric_limits<std::uint32_t>::max()) {
    // Once in four billion calls the numbers start again, and old stamps must not match.
    std::fill(stamps_.begin(), stamps_.end(), 0);
    call_ = 0;
  }
  ++call_;
}

void BorderFill::run(QImage& image, int sx, int sy, QRgb colour, const ChangedRun& changed) {
  const int width = image.width();
  const int height = image.height();
  if (sx < 0 || sy < 0 || sx >= width || sy >= height) return;
  if (IsBlack(image.pixel(sx, sy))) return;

  prepareStamps(width, height);
  const std::uint32_t call = call_;
  const QRgb paint = colour | 0xff000000u;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto pixelRow = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };

  // Every run is grown until black or the border, so a row's filled pixels always form whole
  // stretches between black pixels: a stretch is filled entirely or not at all, and its left
  // end names it. Growing and searching therefore only look for black, and only the left end of
  // each run gets a stamp.
  pending_.clear();
  pending_.push_back({sx, sy, -1, 0, -1});
  while (!pending_.empty()) {
    const Seed seed = pending_.back();
    pending_.pop_back();
    const int y = seed.y;
    QRgb* pixels = pixelRow(y);
    if (IsBlack(pixels[seed.x])) continue;  // painted over by a fill in black since queued
    int x1 = seed.x;
    while (x1 > 0 && !IsBlack(pixels[x1 - 1])) --x1;
    std::uint32_t& stamp = stamps_[static_cast<std::size_t>(y) * width + x1];
    if (stamp == call) continue;  // its stretch was filled since it was queued
    stamp = call;
    int x2 = seed.x;
    while (x2 < width - 1 && !IsBlack(pixels[x2 + 1])) ++x2;

    // Paint the run, noting the first and the last pixel whose value changes.
    int first = x1;
    while (first <= x2 && pixels[first] == paint) ++first;
    if (first <= x2) {
      int last = x2;
      while (pixels[last] == paint) --last;
      std::fill(pixels + first, pixels + last + 1, paint);
      changed(y, first, last);
    }

    // Queues a seed at the start of every stretch of row ny within from..to.
    auto search = [this, &pixelRow, y, x1, x2](int ny, int from, int to) {
      const QRgb* next = pixelRow(ny);
      int x = from;
      while (x <= to) {
        while (x <= to && IsBlack(next[x])) ++x;
        if (x > to) break;
        pending_.push_back({x, ny, y, x1, x2});
        while (x <= to && !IsBlack(next[x])) ++x;
      }
    };
    // The rows above and below, under the run only. In the row the seed came from, the part
    // under that row's run is filled already and is not searched again.
    for (int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= height) continue;
      if (ny == seed.fromY) {
        search(ny, x1, std::min(x2, seed.fromX1 - 1));
        search(ny, std::max(x1, seed.fromX2 + 1), x2);
      } else {
        search(ny, x1, x2);
      }
    }
  }
}

}  // namespace render
