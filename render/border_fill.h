#pragma once
// Border fill of an RGB32 image, the fill the angle wedges are made with.
//
// - 4-connected: from the seed it steps to the left, right, upper and lower neighbour only, never
//   diagonally, so a one-pixel black line drawn in diagonal steps holds it.
// - Stops at exact black (0, 0, 0) only. Every other colour is passed through, the fill colour
//   itself included: a pixel that already has the fill colour is still traversed, and what lies
//   beyond it is filled too.
// - Never leaves the bitmap; a seed outside it, or a black seed, paints nothing.
// - Cost proportional to the pixels filled: each filled pixel is visited once, plus the pixels of
//   the rows just above and below each run. Nothing is cleared or copied per call.
//
// It works run by run. A run is grown left and right from a pixel as far as the pixels are open
// (not black, not yet filled); the rows above and below are then searched for open pixels only
// under the run itself, x1..x2, never one further, which would step diagonally:
//
//        . o o o o .        o: searched in the row above and in the row below
//        # = = = = #        =: the run x1..x2, #: black
//        . o o o o .
//
// A run always reaches from black (or the border) to black, so the stretches of a row are filled
// whole or not at all. A stretch filled in this call is told apart by a mark on its leftmost
// pixel, one bit per pixel; the rows the call marked are cleared when it ends, a few words a row.

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace render {

class BorderFill {
 public:
  // Told each run of a row the fill painted, as row y and columns x1..x2: from the first to
  // the last pixel of the run whose value changed. Runs in which nothing changed are not told.
  using ChangedRun = std::function<void(int y, int x1, int x2)>;

  // Fills from (sx, sy) with `colour`. The image must be in QImage::Format_RGB32.
  void run(QImage& image, int sx, int sy, QRgb colour, const ChangedRun& changed);

 private:
  // A pixel to grow a run from, and the run of the row above or below that queued it.
  struct Seed {
    int x;
    int y;
    int fromY;  // -1 for the first seed
    int fromX1;
    int fromX2;
  };

  void prepareMarks(int width, int height);
  // Marks the stretch that starts at (x, y) as filled; false when it was marked already.
  bool mark(int x, int y) {
    std::uint64_t& word = marks_[static_cast<std::size_t>(y) * wordsPerRow_ + (x >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (x & 63);
    if (word & bit) return false;
    word |= bit;
    return true;
  }

  std::vector<std::uint64_t> marks_;  // per pixel a bit: this call filled the stretch it starts
  int markWidth_ = 0;
  int markHeight_ = 0;
  std::size_t wordsPerRow_ = 0;
  std::vector<Seed> pending_;
};

}  // namespace render
