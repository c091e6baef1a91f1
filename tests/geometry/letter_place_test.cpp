// Where a vertex's letter goes: the reset's place where that is clear of the figure (every preset
// keeps it), else outside on the vertex's outer side, clear of both edges; a crossing polygon
// keeps the reset's place.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/letter_place.h"

namespace {

using geometry::ClearOfFigure;
using geometry::Corner;
using geometry::LetterBox;
using geometry::PlaceLetter;
using geometry::VertexTable;

VertexTable Table(const std::vector<std::pair<float, float>>& points) {
  VertexTable t;
  t.vertexCount = int(points.size());
  for (int i = 0; i <= t.vertexCount; ++i) {
    t.vertexX[i] = points[i % points.size()].first;
    t.vertexY[i] = points[i % points.size()].second;
  }
  return t;
}

// The reset's place of a letter, the rule of the layout.
Corner Rule(float x, float y) {
  return {x <= 400 ? x - 40 : (x < 450 ? x - 20 : x),
          y <= 300 ? y - 30 : (y < 350 ? y - 10 : y + 10)};
}

class PresetLetters : public testing::TestWithParam<int> {};

TEST_P(PresetLetters, KeepTheirPlaces) {
  VertexTable t;
  t.vertexCount = GetParam();
  geometry::LoadPresetPolygon(t);
  for (int i = 0; i < t.vertexCount; ++i) {
    const Corner rule = Rule(t.vertexX[i], t.vertexY[i]);
    EXPECT_TRUE(ClearOfFigure(t, rule, LetterBox{})) << "vertex " << i;
    const Corner placed = PlaceLetter(t, i, rule, 30, LetterBox{});
    EXPECT_EQ(placed.left, rule.left) << "vertex " << i;
    EXPECT_EQ(placed.top, rule.top) << "vertex " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetLetters, testing::Range(3, 9));

struct Figure {
  const char* name;
  std::vector<std::pair<float, float>> points;
};

class DraggedFigure : public testing::TestWithParam<Figure> {};

// Every letter stands clear of the figure: at the reset's place where that is clear, else near
// its vertex outside the figure. Each figure has a vertex whose reset's place lies on it.
TEST_P(DraggedFigure, EveryLetterStandsClear) {
  const VertexTable t = Table(GetParam().points);
  const LetterBox box;
  int moved = 0;
  for (int i = 0; i < t.vertexCount; ++i) {
    const float x = t.vertexX[i], y = t.vertexY[i];
    const Corner rule = Rule(x, y);
    const Corner placed = PlaceLetter(t, i, rule, 30, box);
    EXPECT_TRUE(ClearOfFigure(t, placed, box)) << "vertex " << i;
    if (ClearOfFigure(t, rule, box)) {
      EXPECT_EQ(placed.left, rule.left) << "vertex " << i;
      EXPECT_EQ(placed.top, rule.top) << "vertex " << i;
      continue;
    }
    ++moved;
    const double cx = placed.left + box.inkLeft + box.width / 2 - x;
    const double cy = placed.top + box.inkTop + box.height / 2 - y;
    EXPECT_LT(std::hypot(cx, cy), 60) << "vertex " << i << " keeps its letter near it";
  }
  EXPECT_GT(moved, 0) << "no letter of this figure needed a new place";
}

INSTANTIATE_TEST_SUITE_P(
    Figures, DraggedFigure,
    testing::Values(
        // Ｄ of the quadrilateral dragged inwards: a reflex vertex, its place below it inside.
        Figure{"concave quadrilateral", {{400, 200}, {200, 500}, {650, 500}, {420, 420}}},
        // The pentagon with Ｃ pulled up and in: a notch whose inside lies beside its letter.
        Figure{"pentagon with a notch",
               {{400, 100}, {200, 350}, {330, 320}, {550, 500}, {650, 250}}},
        // A thin triangle with Ａ dragged close to ＢＣ from above.
        Figure{"flat triangle", {{430, 480}, {200, 500}, {650, 500}}}),
    [](const testing::TestParamInfo<Figure>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(LetterPlace, CrossingPolygonKeepsTheRulesPlace) {
  const VertexTable t = Table({{200, 200}, {600, 500}, {600, 200}, {200, 500}});
  const Corner rule = Rule(200, 200);
  const Corner placed = PlaceLetter(t, 0, {rule.left + 100, rule.top + 100}, 30, LetterBox{});
  EXPECT_EQ(placed.left, rule.left + 100);
  EXPECT_EQ(placed.top, rule.top + 100);
}

TEST(ClearOfFigure, BoxOnAnEdgeOrInsideIsNotClear) {
  const VertexTable t = Table({{100, 100}, {100, 400}, {400, 400}, {400, 100}});
  // The ink runs from 3 to 23 right of the box's left edge.
  EXPECT_FALSE(ClearOfFigure(t, {200, 200}, LetterBox{}));  // inside
  EXPECT_FALSE(ClearOfFigure(t, {90, 200}, LetterBox{}));   // across the left edge
  EXPECT_FALSE(ClearOfFigure(t, {75, 200}, LetterBox{}));   // ink 2 from the edge's middle
  EXPECT_TRUE(ClearOfFigure(t, {73, 200}, LetterBox{}));    // ink 4 from it
}

// Where a letter shows: where it is while its whole box lies on the board, else the nearest
// place where it does; a box too large for the board at its top-left corner.
struct OnBoardCase {
  const char* name;
  Corner place;
  Corner shown;
};

class LetterOnBoard : public testing::TestWithParam<OnBoardCase> {};

TEST_P(LetterOnBoard, ShowsTheWholeLetter) {
  const OnBoardCase& c = GetParam();
  const Corner shown = geometry::LetterOnBoard(c.place, {26, 29}, {846, 630});
  EXPECT_EQ(shown.left, c.shown.left);
  EXPECT_EQ(shown.top, c.shown.top);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LetterOnBoard,
    testing::Values(OnBoardCase{"inside", {400.5, 300.25}, {400.5, 300.25}},
                    OnBoardCase{"at_the_bottom_right_corner", {820, 601}, {820, 601}},
                    OnBoardCase{"a_pixel_beyond_the_right", {821, 300}, {820, 300}},
                    OnBoardCase{"under_the_panel", {900, 220}, {820, 220}},
                    OnBoardCase{"above_and_left", {-40, -30}, {0, 0}},
                    OnBoardCase{"below", {300, 710}, {300, 601}},
                    OnBoardCase{"a_billion_off", {1e9, -1e9}, {820, 0}},
                    OnBoardCase{"infinitely_off", {-INFINITY, INFINITY}, {0, 601}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterOnBoard, LargerThanTheBoardStandsAtItsCorner) {
  const Corner shown = geometry::LetterOnBoard({50, 60}, {900, 700}, {846, 630});
  EXPECT_EQ(shown.left, 0);
  EXPECT_EQ(shown.top, 0);
}

TEST(LetterOnBoard, NotANumberStaysOne) {
  const Corner shown = geometry::LetterOnBoard({NAN, 10}, {26, 29}, {846, 630});
  EXPECT_TRUE(std::isnan(shown.left));
  EXPECT_EQ(shown.top, 10);
}

}  // namespace
