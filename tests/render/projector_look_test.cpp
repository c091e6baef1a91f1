// The projector view's colours: the contrast measure itself, and the wedges' shades apart from
// each other and from the board in washed-out light and for the common colour-vision deficiencies.

#include "render/projector_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "render/angle_marks.h"
#include "render/palette.h"

namespace {

// Known pairs: the extremes, and mid greys whose ratio follows from the luminance formula.
struct ContrastCase {
  QRgb a, b;
  double ratio;
};

class ContrastTest : public testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastTest, MatchesTheLuminanceFormula) {
  const ContrastCase& c = GetParam();
  EXPECT_NEAR(render::ContrastRatio(c.a, c.b), c.ratio, 0.01);
  EXPECT_NEAR(render::ContrastRatio(c.b, c.a), c.ratio, 0.01);  // either way round
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastTest,
    testing::Values(ContrastCase{qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},
                    ContrastCase{qRgb(255, 255, 255), qRgb(255, 255, 255), 1.0},
                    // 128 grey: luminance 0.2158; (1.05) / (0.2658)
                    ContrastCase{qRgb(128, 128, 128), qRgb(255, 255, 255), 3.95},
                    // pure red 0.2126 against black: 0.2626 / 0.05
                    ContrastCase{qRgb(255, 0, 0), qRgb(0, 0, 0), 5.25}));

// A colour as seen: linear light through a deficiency's matrix (full severity, after Machado,
// Oliveira and Fernandes 2009), optionally washed out by 30 % of white light, in CIE L*a*b*.
using Matrix = std::array<std::array<double, 3>, 3>;
const std::array<std::pair<const char*, Matrix>, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> Seen(QRgb colour, const Matrix& m, bool washedOut) {
  const std::array<double, 3> in{Linear(qRed(colour)), Linear(qGreen(colour)),
                                 Linear(qBlue(colour))};
  std::array<double, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rgb[i] += m[i][j] * in[j];
    rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
    if (washedOut) rgb[i] = 0.7 * rgb[i] + 0.3;
  }
  const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Apart(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The least distance (CIE76) between two wedges' shades, and between a shade and the white board,
// over every vision and both kinds of light.
struct Spread {
  double between = 1e9, fromBoard = 1e9;
};

template <typename Shade>
Spread SpreadOf(Shade shade) {
  Spread s;
  for (const auto& [name, m] : kVisions) {
    for (bool washed : {false, true}) {
      const auto board = Seen(qRgb(255, 255, 255), m, washed);
      for (int i = 0; i < 8; ++i) {
        const auto a = Seen(shade(i), m, washed);
        s.fromBoard = std::min(s.fromBoard, Apart(a, board));
        for (int j = i + 1; j < 8; ++j)
          s.between = std::min(s.between, Apart(a, Seen(shade(j), m, washed)));
      }
    }
  }
  return s;
}

TEST(ProjectorWedges, StayApartForEveryVisionAndInWashedOutLight) {
  const Spread usual =
      SpreadOf([](int i) { return render::PaletteColor(render::WedgeColourIndex(i)); });
  const Spread projector = SpreadOf([](int i) { return render::kProjectorWedges[i]; });
  std::printf("least distance (CIE76) between wedges %.1f -> %.1f, from the board %.1f -> %.1f\n",
              usual.between, projector.between, usual.fromBoard, projector.fromBoard);
  EXPECT_GE(projector.between, 10.0);
  EXPECT_GE(projector.fromBoard, 20.0);
  EXPECT_GT(projector.between, usual.between);
  EXPECT_GT(projector.fromBoard, usual.fromBoard);
}

TEST(ProjectorShade, MapsEachWedgeColourAndNothingElse) {
  for (int i = 0; i < 8; ++i) {
    const QRgb wedge = render::PaletteColor(render::WedgeColourIndex(i));
    EXPECT_EQ(render::ProjectorShade(wedge), render::kProjectorWedges[i]) << "vertex " << i;
  }
  // Black, white and the palette's darker colours (pens, lines) are shown as they are.
  for (int index = 0; index < 7; ++index) {
    const QRgb colour = render::PaletteColor(index);
    EXPECT_EQ(render::ProjectorShade(colour), colour) << "index " << index;
  }
  EXPECT_EQ(render::ProjectorShade(render::PaletteColor(render::kWhite)),
            render::PaletteColor(render::kWhite));
}

}  // namespace
