#pragma once
// The view for the back of the room: the colours a washed-out projector still shows apart.
//
// The bitmap keeps its palette colours in both views, so the fill, the undo steps and the board
// file never see the view; the screen maps the wedges' colours as it shows the bitmap.

#include <QRgb>
#include <array>

namespace render {

// Relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1 .. 21), as
// the accessibility guidelines measure text against its background.
double RelativeLuminance(QRgb colour);
double ContrastRatio(QRgb a, QRgb b);

// The wedges' colours on the projector, vertex by vertex (Ａ..Ｈ): apart in lightness as well as
// hue, so that they stay apart in light that washes out the screen and for the common
// colour-vision deficiencies, and none as faint on the white board as yellow and light grey.
inline constexpr std::array<QRgb, 8> kProjectorWedges{
    qRgb(255, 153, 51), qRgb(204, 0, 102), qRgb(255, 0, 0),  qRgb(51, 153, 204),
    qRgb(102, 255, 0),  qRgb(153, 0, 204), qRgb(0, 51, 153), qRgb(204, 0, 255),
};

// A bitmap pixel as the projector view shows it: a wedge's palette colour becomes its vertex's
// projector colour (a memo or line of that colour with it, which is as faint on a projector);
// every other colour stays as it is.
QRgb ProjectorShade(QRgb bitmapColour);

}  // namespace render
