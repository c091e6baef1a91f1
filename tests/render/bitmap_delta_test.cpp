// The bitmap's steps: what takeStep keeps, and swap undoing and redoing it pixel for pixel, with
// the clear's and the repaint's bookkeeping kept right.

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QImage>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "pixel_helpers.h"
#include "render/bitmap_delta.h"
#include "render/palette.h"
#include "render/surface.h"

namespace {

using render::BitmapDelta;
using render::PaletteColor;
using render::Surface;
using render_test::DifferenceTiles;

constexpr int kTile = 16;
constexpr int kRed = 12;
constexpr int kBlue = 9;
constexpr int kYellow = 14;

QImage White() {
  return render_test::PlainImage(Surface::kWidth, Surface::kHeight, PaletteColor(render::kWhite));
}

// Whether two bitmaps hold the same 32 bits in every pixel (QImage's own comparison and pixel()
// pass over the unused byte of RGB32, which a value outside the palette may set).
bool SameBits(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), sizeof(QRgb) * a.width()) != 0) {
      return false;
    }
  }
  return true;
}

// The tiles that hold a pixel in which a and b differ, compared pixel by pixel; the region is
// only built per tile, as a scribble differs in hundreds of thousands of pixels.
QRegion TilesThatDiffer(const QImage& a, const QImage& b) {
  const int columns = (a.width() + kTile - 1) / kTile;
  const int rows = (a.height() + kTile - 1) / kTile;
  std::vector<bool> marked(std::size_t(columns) * rows, false);
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] != rowB[x]) marked[std::size_t(y / kTile) * columns + x / kTile] = true;
    }
  }
  QRegion tiles;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (marked[std::size_t(row) * columns + column]) {
        tiles += QRect(column * kTile, row * kTile, kTile, kTile).intersected(a.rect());
      }
    }
  }
  return tiles;
}

// Whether two regions cover the same pixels, however they are cut into rectangles.
bool SameArea(const QRegion& a, const QRegion& b) {
  return a.xored(b).isEmpty();
}

void PutRawPixel(QImage& image, int x, int y, QRgb value) {
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = value;
}

// The steps of a user and the bitmap after each, for undoing and redoing along them.
struct History {
  Surface surface;
  std::vector<QImage> states{surface.image().copy()};
  std::vector<BitmapDelta> deltas;
  std::size_t position = 0;  // states[position] is the bitmap now

  void step() {
    states.resize(position + 1);
    deltas.resize(position);
    deltas.push_back(surface.takeStep());
    states.push_back(surface.image().copy());
    ++position;
  }
  void undo() { surface.swap(deltas[--position]); }
  void redo() { surface.swap(deltas[position++]); }
  bool showsItsState() const { return SameBits(surface.image(), states[position]); }
};

TEST(BitmapDeltaTest, UndoAndRedoAlongAChainOfSteps) {
  History h;
  h.surface.setDrawWidth(9);
  h.surface.line(10, 10, 800, 600, kRed);
  h.step();
  h.surface.setDrawWidth(1);
  h.surface.circle(400, 300, 120, render::kBlack);
  h.step();
  h.surface.setFillColor(kYellow);
  h.surface.borderFill(400, 300);
  h.step();
  h.surface.clear();
  h.step();
  h.surface.setDrawWidth(25);
  h.surface.line(-100, 320, 1000, 300, kBlue);
  h.step();

  for (int k = 0; k < 3; ++k) {
    h.undo();
    ASSERT_TRUE(h.showsItsState()) << "after undo to step " << h.position;
  }
  for (int k = 0; k < 2; ++k) {
    h.redo();
    ASSERT_TRUE(h.showsItsState()) << "after redo to step " << h.position;
  }
  h.undo();
  ASSERT_TRUE(h.showsItsState());

  // A new step after undos replaces the steps that could have been redone.
  h.surface.setDrawWidth(4);
  h.surface.circle(100, 500, 60, kRed);
  h.step();
  ASSERT_EQ(h.deltas.size(), 4u);
  while (h.position > 0) {
    h.undo();
    ASSERT_TRUE(h.showsItsState()) << "after undo to step " << h.position;
  }
  EXPECT_TRUE(SameBits(h.surface.image(), White()));
  while (h.position < h.deltas.size()) {
    h.redo();
    ASSERT_TRUE(h.showsItsState()) << "after redo to step " << h.position;
  }
}

TEST(BitmapDeltaTest, AStepKeepsExactlyTheChangedTiles) {
  Surface surface;
  const QImage before = surface.image().copy();
  surface.setDrawWidth(3);
  surface.line(20, 40, 300, 47, kRed);
  surface.circle(600, 400, 50, kBlue);
  const BitmapDelta delta = surface.takeStep();
  EXPECT_TRUE(SameArea(delta.region(), DifferenceTiles(before, surface.image(), kTile)));
  EXPECT_GT(delta.heapBytes(), 0u);
  // Far less than the tiles' pixels themselves, even at half a byte a pixel: they are mostly
  // white.
  int area = 0;
  for (const QRect& r : delta.region()) area += r.width() * r.height();
  EXPECT_LT(delta.heapBytes(), std::size_t(area) / 16);
}

// Steps that leave the bitmap as it was at the last step keep nothing.
struct EmptyCase {
  std::string name;
  void (*act)(Surface&);
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
  *os << c.name;
}

class EmptyStep : public testing::TestWithParam<EmptyCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, EmptyStep,
                         testing::Values(EmptyCase{"NothingDrawn", [](Surface&) {}},
                                         EmptyCase{"WhiteOnWhite",
                                                   [](Surface& s) {
                                                     s.setDrawWidth(20);
                                                     s.line(0, 0, 845, 629, render::kWhite);
                                                   }},
                                         EmptyCase{"DrawnAndCleared",
                                                   [](Surface& s) {
                                                     s.setDrawWidth(7);
                                                     s.circle(300, 300, 200, kRed);
                                                     s.clear();
                                                   }},
                                         EmptyCase{"UndoneByHand",
                                                   [](Surface& s) {
                                                     s.line(5, 5, 600, 9, kBlue);
                                                     s.line(5, 5, 600, 9, render::kWhite);
                                                   }}),
                         [](const testing::TestParamInfo<EmptyCase>& info) {
                           return info.param.name;
                         });

TEST_P(EmptyStep, KeepsNothing) {
  Surface surface;
  // An earlier step, so that the checkpoint has moved, into the background, so that a clear
  // keeps it.
  surface.line(100, 100, 200, 200, kYellow);
  surface.takeAsBackground();
  ASSERT_FALSE(surface.takeStep().isEmpty());
  GetParam().act(surface);
  const BitmapDelta delta = surface.takeStep();
  EXPECT_TRUE(delta.isEmpty());
  EXPECT_EQ(delta.heapBytes(), 0u);
  EXPECT_TRUE(delta.region().isEmpty());
  BitmapDelta copy = delta;
  const QImage now = surface.image().copy();
  surface.takeDirty();
  surface.swap(copy);
  EXPECT_TRUE(SameBits(surface.image(), now));
  EXPECT_TRUE(surface.takeDirty().isEmpty());
}

TEST(BitmapDeltaTest, AnUndoIsNoChangeForTheNextStep) {
  History h;
  h.surface.setDrawWidth(12);
  h.surface.line(0, 300, 845, 310, kRed);
  h.step();
  h.undo();
  EXPECT_TRUE(h.surface.takeStep().isEmpty());
  h.redo();
  EXPECT_TRUE(h.surface.takeStep().isEmpty());
  ASSERT_TRUE(h.showsItsState());
  // A change after the redo is seen against the redone bitmap.
  h.surface.line(0, 100, 845, 100, kBlue);
  const QImage before = h.states.back();
  EXPECT_TRUE(
      SameArea(h.surface.takeStep().region(), DifferenceTiles(before, h.surface.image(), kTile)));
}

// A clear after an undo or a redo must restore every tile the swap changed: the swapped tiles
// count as changed since the last clear.
struct ClearCase {
  std::string name;
  bool withBackground;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.name;
}

class ClearAfterSwap : public testing::TestWithParam<ClearCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ClearAfterSwap,
                         testing::Values(ClearCase{"WhiteBackground", false},
                                         ClearCase{"PictureBackground", true}),
                         [](const testing::TestParamInfo<ClearCase>& info) {
                           return info.param.name;
                         });

TEST_P(ClearAfterSwap, RestoresTheBackground) {
  History h;
  if (GetParam().withBackground) {
    h.surface.setDrawWidth(5);
    h.surface.circle(423, 315, 100, kYellow);
    h.surface.takeAsBackground();
    h.step();
  }
  Surface reference = h.surface;
  reference.clearAll();
  const QImage background = reference.image().copy();

  h.surface.setDrawWidth(11);
  h.surface.line(30, 30, 820, 590, kRed);
  h.step();
  h.surface.clear();  // a right click
  h.step();
  ASSERT_TRUE(SameBits(h.surface.image(), background));

  h.undo();  // the red line is back, but no drawing since the clear made it
  ASSERT_TRUE(h.showsItsState());
  h.surface.clear();
  EXPECT_TRUE(SameBits(h.surface.image(), background));

  // And after a redo that brings a drawing back the same way.
  h.undo();
  h.surface.setDrawWidth(3);
  h.surface.line(0, 629, 845, 0, kBlue);
  h.step();  // drops the clear, keeps the blue line
  h.undo();
  h.redo();
  h.surface.clear();
  EXPECT_TRUE(SameBits(h.surface.image(), background));
}

TEST(BitmapDeltaTest, TakeDirtyReportsTheSwappedTiles) {
  History h;
  h.surface.setDrawWidth(6);
  h.surface.circle(200, 200, 90, kRed);
  h.surface.line(500, 20, 840, 620, kBlue);
  h.step();
  const QRegion tiles = h.deltas.back().region();
  ASSERT_FALSE(tiles.isEmpty());
  h.surface.takeDirty();
  h.undo();
  EXPECT_TRUE(SameArea(h.surface.takeDirty(), tiles));
  h.redo();
  EXPECT_TRUE(SameArea(h.surface.takeDirty(), tiles));
}

// The last column of tiles is 14 pixels wide and the last row 6 pixels high.
struct EdgeCase {
  std::string name;
  int x, y;
  QRect tile;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class EdgeTiles : public testing::TestWithParam<EdgeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTiles,
    testing::Values(EdgeCase{"RightEdge", 845, 300, QRect(832, 288, 14, 16)},
                    EdgeCase{"BottomEdge", 400, 629, QRect(400, 624, 16, 6)},
                    EdgeCase{"BottomRightCorner", 845, 629, QRect(832, 624, 14, 6)},
                    EdgeCase{"TopLeftCorner", 0, 0, QRect(0, 0, 16, 16)}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST_P(EdgeTiles, AreKeptWholeAndNoMore) {
  const EdgeCase& c = GetParam();
  History h;
  // A first step fills the tile with a pattern, so that each of its pixels matters.
  for (int y = c.tile.top(); y <= c.tile.bottom(); ++y) {
    h.surface.line(float(c.tile.left()), float(y), float(c.tile.right()), float(y), y % 16);
  }
  h.step();
  EXPECT_TRUE(SameArea(h.deltas.back().region(), QRegion(c.tile)));
  h.surface.line(float(c.x), float(c.y), float(c.x), float(c.y), kRed);
  h.surface.line(float(c.tile.left()), float(c.tile.bottom()), float(c.tile.right()),
                 float(c.tile.top()), kBlue);
  h.step();
  EXPECT_TRUE(SameArea(h.deltas.back().region(), QRegion(c.tile)));
  h.undo();
  EXPECT_TRUE(h.showsItsState());
  h.undo();
  EXPECT_TRUE(SameBits(h.surface.image(), White()));
  h.redo();
  h.redo();
  EXPECT_TRUE(h.showsItsState());
}

// A picture goes in as drawing would, into the next step; one of another size or with a colour
// outside the palette does not go in at all.
struct PictureCase {
  std::string name;
  QImage (*make)(const QImage& bitmap);  // made from the bitmap as it is
  bool taken;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

// The bitmap with a block of red and one of palette colour 3 over it.
QImage WithBlocks(const QImage& bitmap) {
  QImage picture = bitmap.copy();
  for (int y = 200; y < 260; ++y) {
    for (int x = 100; x < 300; ++x) PutRawPixel(picture, x, y, PaletteColor(x < 200 ? kRed : 3));
  }
  return picture;
}

QImage WithStrayPixel(const QImage& bitmap, int x, int y, QRgb value) {
  QImage picture = WithBlocks(bitmap);
  PutRawPixel(picture, x, y, value);
  return picture;
}

class PaintPicture : public testing::TestWithParam<PictureCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintPicture,
    testing::Values(
        PictureCase{"PaletteColours", WithBlocks, true},
        PictureCase{"PaletteColoursInAnotherFormat",
                    [](const QImage& b) {
                      return WithBlocks(b).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                    },
                    true},
        PictureCase{"UnusedByteClear",
                    [](const QImage& b) {
                      QImage picture = WithBlocks(b);
                      for (int y = 0; y < picture.height(); ++y) {
                        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
                        for (int x = 0; x < picture.width(); ++x) row[x] &= 0x00ffffffu;
                      }
                      return picture;
                    },
                    true},
        PictureCase{"AnotherSize",
                    [](const QImage& b) { return WithBlocks(b).copy(0, 0, 845, 630); }, false},
        PictureCase{"ColourOutsideThePaletteInTheLastPixel",
                    [](const QImage& b) { return WithStrayPixel(b, 845, 629, qRgb(1, 2, 3)); },
                    false},
        PictureCase{"NearlyWhiteInTheFirstPixel",
                    [](const QImage& b) { return WithStrayPixel(b, 0, 0, qRgb(255, 255, 254)); },
                    false}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_P(PaintPicture, GoesInWholeOrNotAtAll) {
  History h;
  h.surface.setDrawWidth(5);
  h.surface.circle(200, 230, 80, render::kBlack);
  h.step();
  // A change not yet taken into a step, which must stay pending either way.
  h.surface.line(0, 600, 845, 20, kBlue);
  const QImage before = h.surface.image().copy();
  h.surface.takeDirty();

  const bool taken = h.surface.paintPicture(GetParam().make(before));
  ASSERT_EQ(taken, GetParam().taken);
  const QImage wanted = taken ? WithBlocks(before) : before;
  EXPECT_TRUE(SameBits(h.surface.image(), wanted));
  EXPECT_TRUE(SameArea(h.surface.takeDirty(), taken ? TilesThatDiffer(before, wanted) : QRegion()));
  const QImage atLastStep = h.states[h.position];
  h.step();
  EXPECT_TRUE(SameArea(h.deltas.back().region(), TilesThatDiffer(atLastStep, wanted)));
  h.undo();
  EXPECT_TRUE(h.showsItsState());
  h.redo();
  EXPECT_TRUE(SameBits(h.surface.image(), wanted));
}

// The runs' code gives back the colours and their indices; the indices' code is the colours'
// code. A value outside the palette, which no bitmap holds, comes back white.
TEST(PixelRuns, ReadBackAsColoursAndIndices) {
  std::vector<QRgb> pixels;
  for (int i = 0; i < 300; ++i) pixels.push_back(PaletteColor(i / 7 % 16));
  pixels.insert(pixels.end(), 40, PaletteColor(kBlue));
  std::vector<std::uint8_t> indices;
  for (QRgb p : pixels) indices.push_back(std::uint8_t(render::PaletteIndex(p)));
  std::vector<std::uint8_t> fromColours;
  std::vector<std::uint8_t> fromIndices;
  render::PixelRunWriter colours(fromColours);
  render::PixelRunWriter byIndex(fromIndices);
  // Written in pieces that cut the runs, as the rows of a stretch are.
  for (std::size_t at = 0; at < pixels.size(); at += 17) {
    const int count = int(std::min<std::size_t>(17, pixels.size() - at));
    colours.write(pixels.data() + at, count);
    byIndex.writeIndices(indices.data() + at, count);
  }
  colours.finish();
  byIndex.finish();
  EXPECT_EQ(fromIndices, fromColours);

  std::vector<QRgb> withStray = pixels;
  withStray[5] = qRgb(1, 2, 3);
  withStray[300] = 0x00ffffffu;  // white but for the unused byte
  std::vector<std::uint8_t> code;
  render::PixelRunWriter writer(code);
  writer.write(withStray.data(), int(withStray.size()));
  writer.finish();
  std::vector<QRgb> readPixels(withStray.size() + 3);
  std::vector<std::uint8_t> readIndices(readPixels.size());
  render::PixelRunReader reader(code);
  reader.read(readPixels.data(), readIndices.data(), int(readPixels.size()));
  for (std::size_t i = 0; i < readPixels.size(); ++i) {
    // The stray values and what lies beyond the code's end read as white.
    const bool white = i == 5 || i == 300 || i >= withStray.size();
    const QRgb wanted = white ? PaletteColor(render::kWhite) : withStray[i];
    ASSERT_EQ(readPixels[i], wanted) << i;
    ASSERT_EQ(readIndices[i], std::uint8_t(render::PaletteIndex(wanted))) << i;
  }
}

// Random sequences of drawing, clears, steps, undos and redos against a model that keeps the
// whole bitmap of every step.
enum class Act { Line, Circle, Fill, Clear, Picture, Background, Step, Undo, Redo };

struct Action {
  Act act;
  int x1, y1, x2, y2, width, colour;
};

void showValue(const Action& a, std::ostream& os) {
  static const char* const kNames[] = {"Line",       "Circle", "Fill", "Clear", "Picture",
                                       "Background", "Step",   "Undo", "Redo"};
  os << kNames[static_cast<int>(a.act)] << "(" << a.x1 << ", " << a.y1 << ", " << a.x2 << ", "
     << a.y2 << ", width " << a.width << ", colour " << a.colour << ")";
}

rc::Gen<Action> AnAction() {
  return rc::gen::apply([](Act act, int x1, int y1, int x2, int y2, int width,
                           int colour) { return Action{act, x1, y1, x2, y2, width, colour}; },
                        rc::gen::weightedElement<Act>({{4, Act::Line},
                                                       {2, Act::Circle},
                                                       {2, Act::Fill},
                                                       {1, Act::Clear},
                                                       {1, Act::Picture},
                                                       {1, Act::Background},
                                                       {4, Act::Step},
                                                       {3, Act::Undo},
                                                       {2, Act::Redo}}),
                        rc::gen::inRange(-60, 910), rc::gen::inRange(-60, 690),
                        rc::gen::inRange(-60, 910), rc::gen::inRange(-60, 690),
                        rc::gen::inRange(1, 26), rc::gen::inRange(0, 16));
}

RC_GTEST_PROP(BitmapDeltaProperty, UndoAndRedoMatchAModelOfWholeBitmaps, ()) {
  const auto actions = *rc::gen::resize(40, rc::gen::container<std::vector<Action>>(AnAction()));
  History h;
  QImage background = White();
  QImage screen = White();  // what the widget shows, repainted from takeDirty
  auto takeStep = [&] {
    const QImage previous = h.states[h.position];
    h.step();
    RC_ASSERT(SameArea(h.deltas.back().region(), TilesThatDiffer(previous, h.surface.image())));
  };
  for (const Action& a : actions) {
    Surface& s = h.surface;
    s.setDrawWidth(a.width);
    switch (a.act) {
      case Act::Line:
        s.line(float(a.x1), float(a.y1), float(a.x2), float(a.y2), a.colour);
        break;
      case Act::Circle:
        s.circle(float(a.x1), float(a.y1), float(a.x2 % 300 + 60), a.colour);
        break;
      case Act::Fill:
        s.setFillColor(a.colour);
        s.borderFill(a.x1, a.y1);
        break;
      case Act::Clear:
        s.clear();
        RC_ASSERT(SameBits(s.image(), background));
        break;
      case Act::Picture: {
        // One of the bitmaps of the history; with a stray colour in it, refused whole.
        QImage picture = h.states[std::size_t(a.x1 + 60) % h.states.size()].copy();
        const bool stray = a.colour == 0 && a.y1 >= 0 && a.y1 < Surface::kHeight;
        if (stray) PutRawPixel(picture, a.x2 & 511, a.y1, qRgb(7, 7, 7));
        const QImage before = s.image().copy();
        RC_ASSERT(s.paintPicture(picture) == !stray);
        RC_ASSERT(SameBits(s.image(), stray ? before : picture));
        break;
      }
      case Act::Background:
        s.takeAsBackground();
        background = s.image().copy();
        break;
      case Act::Step:
        takeStep();
        break;
      case Act::Undo:
        // As the window does: what was drawn since the last step becomes a step first.
        if (!h.showsItsState()) takeStep();
        if (h.position > 0) {
          h.undo();
          RC_ASSERT(h.showsItsState());
        }
        break;
      case Act::Redo:
        if (!h.showsItsState()) takeStep();
        if (h.position < h.deltas.size()) {
          h.redo();
          RC_ASSERT(h.showsItsState());
        }
        break;
    }
    const QRegion dirty = s.takeDirty();
    for (const QRect& r : dirty) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(screen.scanLine(y)) + r.left(),
                    reinterpret_cast<const QRgb*>(s.image().constScanLine(y)) + r.left(),
                    sizeof(QRgb) * r.width());
      }
    }
    RC_ASSERT(SameBits(screen, s.image()));
  }
  // The whole history still replays, back to the start and forward to the end.
  if (!h.showsItsState()) takeStep();
  while (h.position > 0) {
    h.undo();
    RC_ASSERT(h.showsItsState());
  }
  while (h.position < h.deltas.size()) {
    h.redo();
    RC_ASSERT(h.showsItsState());
  }
}

}  // namespace
