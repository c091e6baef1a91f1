#include "render/border_fill.h"

#include <algorithm>

namespace render {
namespace {

bool IsBlack(QRgb pixel) {
  return (pixel & 0x00ffffffu) == 0;
}

}  // namespace

void BorderFill::prepareMarks(int width, int height) {
  if (width == markWidth_ && height == markHeight_) return;
  wordsPerRow_ = (static_cast<std::size_t>(width) + 63) / 64;
  marks_.assign(wordsPerRow_ * static_cast<std::size_t>(height), 0);
  markWidth_ = width;
  markHeight_ = height;
}

void BorderFill::run(QImage& image, int sx, int sy, QRgb colour, const ChangedRun& changed) {
  const int width = image.width();
  const int height = image.height();
  if (sx < 0 || sy < 0 || sx >= width || sy >= height) return;
  if (IsBlack(image.pixel(sx, sy))) return;

  prepareMarks(width, height);
  int top = sy;
  int bottom = sy;
  const QRgb paint = colour | 0xff000000u;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto pixelRow = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };

  // Every run is grown until black or the border, so a row's filled pixels always form whole
  // stretches between black pixels: a stretch is filled entirely or not at all, and its left
  // end names it. Growing and searching therefore only look for black, and only the left end of
  // each run gets a mark.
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
    if (!mark(x1, y)) continue;  // its stretch was filled since it was queued
    top = std::min(top, y);
    bottom = std::max(bottom, y);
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
  // The marks are for this call only.
  std::fill(marks_.begin() + static_cast<std::ptrdiff_t>(wordsPerRow_ * top),
            marks_.begin() + static_cast<std::ptrdiff_t>(wordsPerRow_ * (bottom + 1)), 0);
}

}  // namespace render
