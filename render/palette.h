#pragma once
// The sixteen fixed colours that pens, line colours, wedges and the erasing white name by index.

#include <QRgb>
#include <array>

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

}  // namespace render
