#include "render/bitmap_delta.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// A multiplicative hash that sends the sixteen palette colours to sixteen distinct table of 64,
// so that a run's colour finds its index with one product and one compare.
constexpr unsigned kSlotShift = 26;

constexpr bool SlotsDistinct(std::uint32_t factor) {
  std::array<bool, 64> used{};
  for (QRgb colour : kPalette) {
    const unsigned slot = static_cast<std::uint32_t>(colour * factor) >> kSlotShift;
    if (used[slot]) return false;
    used[slot] = true;
  }
  return true;
}

constexpr std::uint32_t FindFactor() {
  for (std::uint32_t factor = 0x9e3779b1u;; factor += 2) {
    if (SlotsDistinct(factor)) return factor;
  }
}

constexpr std::uint32_t kFactor = FindFactor();

constexpr std::array<std::int8_t, 64> MakeSlots() {
  std::array<std::int8_t, 64> table{};
  table.fill(-1);
  for (int i = 0; i < 16; ++i) {
    table[static_cast<std::uint32_t>(kPalette[i] * kFactor) >> kSlotShift] =
        static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 64> kSlots = MakeSlots();

// The palette index of the value, or -1 when it is no palette colour.
int PaletteIndex(QRgb value) {
  const int index = kSlots[static_cast<std::uint32_t>(value * kFactor) >> kSlotShift];
  return index >= 0 && kPalette[index] == value ? index : -1;
}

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
    if (value != value_ || length_ == 0) {
      endRun();
      value_ = value;
    }
    length_ += static_cast<std::size_t>(runEnd - pixels);
    pixels = runEnd;
  }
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

void PixelRunReader::read(QRgb* pixels, int count) {
  auto wanted = static_cast<std::size_t>(count);
  while (wanted > 0) {
    if (left_ == 0) nextRun();
    const std::size_t n = std::min(left_, wanted);
    std::fill_n(pixels, n, value_);
    pixels += n;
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
    value_ = PaletteColor(kWhite);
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
    value_ = value;
    return;
  }
  value_ = kPalette[byte >> 4];
  left_ = low == kLongRun ? number() + kShortestLong : low + 1;
}

}  // namespace render
