#pragma once
// The pixels of some tiles of the surface's bitmap, kept compactly: what one step of the user
// painted over, and after that step is undone, what it had painted. Surface::takeStep makes one,
// Surface::swap exchanges its pixels with the bitmap's.
//
// The bitmap holds palette colours, mostly in long runs, so the pixels are kept as runs of
// palette indices, row after row of the tiles. The code has a run for a value outside the palette
// too, which keeps that value whole; reading gives white for it (see PixelRunReader).

#include <QRect>
#include <QRegion>
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/palette.h"

namespace render {

class BitmapDelta {
 public:
  // No tile at all: the step changed no pixel.
  bool isEmpty() const { return stretches_.empty(); }
  // The tiles, cut to the bitmap.
  QRegion region() const;
  // The memory held besides the object itself.
  std::size_t heapBytes() const;

 private:
  friend class Surface;

  // Neighbouring tiles of one row of tiles, in pixels, both ends included.
  struct Stretch {
    std::int16_t left, top, right, bottom;
  };

  std::vector<Stretch> stretches_;
  std::vector<std::uint8_t> code_;  // the runs of the stretches' pixels, row by row
};

// Appends pixels, run by run, to the code of a delta; finish() writes the last run.
class PixelRunWriter {
 public:
  explicit PixelRunWriter(std::vector<std::uint8_t>& code) : code_(code) {}
  void write(const QRgb* pixels, int count);
  // The same code as write() of the palette colours of the indices (0..15).
  void writeIndices(const std::uint8_t* indices, int count);
  void finish();

 private:
  void add(QRgb value, std::size_t length);
  void endRun();

  std::vector<std::uint8_t>& code_;
  QRgb value_ = 0;
  std::size_t length_ = 0;
};

// Reads the pixels back in the order they were written, as colours and as their palette indices
// at once. What is not a palette colour, a value outside the palette or what lies beyond the end
// of a short code, reads as white.
class PixelRunReader {
 public:
  explicit PixelRunReader(const std::vector<std::uint8_t>& code)
      : next_(code.data()), end_(code.data() + code.size()) {}
  void read(QRgb* pixels, std::uint8_t* indices, int count);

 private:
  void nextRun();
  void setIndex(int index) {
    index_ = static_cast<std::uint8_t>(index);
    value_ = PaletteColor(index);
  }

  const std::uint8_t* next_;
  const std::uint8_t* end_;
  QRgb value_ = 0;
  std::uint8_t index_ = 0;
  std::size_t left_ = 0;
};

}  // namespace render
