/*
 * Swaps wedge colours for projector colours by palette search, and separately derives luminance
 * and contrast from linearised channels.
 */
#include "render/projector_look.h"

#include <algorithm>
#include <cmath>

#include "render/angle_marks.h"
#include "render/palette.h"

namespace render {
namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The lighter goes on top, so argument order does not matter: black and white give 1.05 / 0.05 =
  // 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ProjectorShade(QRgb bitmapColour) {
  // Palette entries are opaque, so alpha is forced for the compare; an unmatched colour keeps its
  // own.
  const QRgb opaque = bitmapColour | 0xff000000u;
  for (std::size_t i = 0; i < kProjectorWedges.size(); ++i) {
    if (opaque == PaletteColor(WedgeColourIndex(int(i)))) return kProjectorWedges[i];
  }
  return bitmapColour;
}

}  // namespace render
