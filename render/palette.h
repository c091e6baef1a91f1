#pragma once
// The sixteen fixed colours that pens, line colours, wedges and the erasing white name by index.

#include <QRgb>
#include <array>
#include <cstdint>

namespace render {

inline constexpr int kBlack = 0;
inline constexpr int kWhite = 15;

inline constexpr std::array<QRgb, 16> kPalette{
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

// The colour of a palette index; indices outside 0..15 wrap into the table.
inline QRgb PaletteColor(int index) {
  return kPalette[static_cast<unsigned>(index) & 15u];
}

namespace palette_detail {

// A multiplicative hash that sends the sixteen colours to sixteen distinct slots of 64, so that a
// colour finds its index with one product and one compare.
inline constexpr unsigned kSlotShift = 26;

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

inline constexpr std::uint32_t kFactor = FindFactor();

constexpr std::array<std::int8_t, 64> MakeSlots() {
  std::array<std::int8_t, 64> table{};
  table.fill(-1);
  for (int i = 0; i < 16; ++i) {
    table[static_cast<std::uint32_t>(kPalette[i] * kFactor) >> kSlotShift] =
        static_cast<std::int8_t>(i);
  }
  return table;
}

inline constexpr std::array<std::int8_t, 64> kSlots = MakeSlots();

}  // namespace palette_detail

// The palette index of the value, all 32 bits of it, or -1 when it is no palette colour.
inline int PaletteIndex(QRgb value) {
  using namespace palette_detail;
  const int index = kSlots[static_cast<std::uint32_t>(value * kFactor) >> kSlotShift];
  return index >= 0 && kPalette[index] == value ? index : -1;
}

// The palette index of a value known to be a palette colour, without a branch, for converting
// whole rows of a palette bitmap; of any other value it is some index 0..15.
inline std::uint8_t IndexOfPaletteColor(QRgb colour) {
  using namespace palette_detail;
  return static_cast<std::uint8_t>(
      kSlots[static_cast<std::uint32_t>(colour * kFactor) >> kSlotShift] & 15);
}

}  // namespace render
