#include "render/bitmap_delta.h"

#include <algorithm>

#include "render/palette.h"

namespace render {
namespace {

// The code of one run is a byte: the palette index in the high four bits, and in the low four
//   0..13  a run of 1..14 pixels,
//   14     a run of 15 + n pixels, n following as a variable-length number,
//   15     (index 0 only) a run of a value outside the palette: its length - 1 as a
//          variable-length number, then the value's four bytes, low byte first.
constexpr unsigned kLongRun = 14;
constexpr unsigned kRawRun = 15;
constexpr std::size_t kShortestLong = 15;

void PutNumber(std::vector<std::uint8_t>& code, std::size_t n) {
  while (n >= 0x80) {
    code.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  code.push_back(static_cast<std::uint8_t>(n));
}

}  // namespace

QRegion BitmapDelta::region() const {
  std::vector<QRect> rects;
  rects.reserve(stretches_.size());
  for (const Stretch& s : stretches_) {
    rects.emplace_back(QPoint(s.left, s.top), QPoint(s.right, s.bottom));
  }
  QRegion region;
  // The stretches are sorted from the top down and left to right, without overlap.
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

std::size_t BitmapDelta::heapBytes() const {
  return stretches_.capacity() * sizeof(Stretch) + code_.capacity();
}

void PixelRunWriter::write(const QRgb* pixels, int count) {
  const QRgb* end = pixels + count;
  while (pixels < end) {
    const QRgb value = *pixels;
    const QRgb* runEnd = pixels + 1;
    while (runEnd < end && *runEnd == value) ++runEnd;
    add(value, static_cast<std::size_t>(runEnd - pixels));
    pixels = runEnd;
  }
}

void PixelRunWriter::writeIndices(const std::uint8_t* indices, int count) {
  const std::uint8_t* end = indices + count;
  while (indices < end) {
    const std::uint8_t index = *indices;
    const std::uint8_t* runEnd = indices + 1;
    while (runEnd < end && *runEnd == index) ++runEnd;
    add(PaletteColor(index), static_cast<std::size_t>(runEnd - indices));
    indices = runEnd;
  }
}

void PixelRunWriter::add(QRgb value, std::size_t length) {
  if (value != value_ || length_ == 0) {
    endRun();
    value_ = value;
  }
  length_ += length;
}

void PixelRunWriter::finish() {
  endRun();
}

void PixelRunWriter::endRun() {
  if (length_ == 0) return;
  const int index = PaletteIndex(value_);
  if (index < 0) {
    code_.push_back(kRawRun);
    PutNumber(code_, length_ - 1);
    for (int shift = 0; shift < 32; shift += 8) {
      code_.push_back(static_cast<std::uint8_t>(value_ >> shift));
    }
  } else if (length_ < kShortestLong) {
    code_.push_back(static_cast<std::uint8_t>(index << 4 | (length_ - 1)));
  } else {
    code_.push_back(static_cast<std::uint8_t>(index << 4 | kLongRun));
    PutNumber(code_, length_ - kShortestLong);
  }
  length_ = 0;
}

void PixelRunReader::read(QRgb* pixels, std::uint8_t* indices, int count) {
  auto wanted = static_cast<std::size_t>(count);
  while (wanted > 0) {
    if (left_ == 0) nextRun();
    const std::size_t n = std::min(left_, wanted);
    std::fill_n(pixels, n, value_);
    std::fill_n(indices, n, index_);
    pixels += n;
    indices += n;
    wanted -= n;
    left_ -= n;
  }
}

void PixelRunReader::nextRun() {
  auto number = [this] {
    std::size_t n = 0;
    for (int shift = 0; next_ < end_; shift += 7) {
      const std::uint8_t byte = *next_++;
      n |= std::size_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) break;
    }
    return n;
  };
  if (next_ >= end_) {
    // Only a code that was written for fewer pixels ends early; what is missing becomes white
    // rather than anything read from beyond the code.
    setIndex(kWhite);
    left_ = SIZE_MAX;
    return;
  }
  const std::uint8_t byte = *next_++;
  const unsigned low = byte & 15u;
  if (low == kRawRun) {
    left_ = number() + 1;
    QRgb value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      if (next_ < end_) value |= QRgb{*next_++} << shift;
    }
    // No surface holds such a value, so no surface's code has one: it reads as white, as the
    // missing end of a short code does, and the bitmap stays one of palette colours.
    const int index = PaletteIndex(value);
    setIndex(index >= 0 ? index : kWhite);
    return;
  }
  setIndex(byte >> 4);
  left_ = low == kLongRun ? number() + kShortestLong : low + 1;
}

}  // namespace render
