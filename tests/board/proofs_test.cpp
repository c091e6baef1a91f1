// The two proofs of the angles' total as the board computes them from its state: which triangles
// and diagonals are drawn, the full turn round Ｐ, and the panel's line, on every preset, on
// concave figures, with Ｐ in each place that does not allow the proof, and on broken figures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "board/proofs.h"
#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "geometry/triangulation.h"

namespace {

using board::Proof;
using board::ProofPoint;
using board::ProofView;
using board::WindowState;

struct Pt {
  float x, y;
};

WindowState Board(const std::vector<Pt>& points) {
  WindowState s;
  s.vertices.vertexCount = static_cast<std::int16_t>(points.size());
  for (std::size_t i = 0; i <= points.size(); ++i) {
    s.vertices.vertexX[i] = points[i % points.size()].x;
    s.vertices.vertexY[i] = points[i % points.size()].y;
  }
  geometry::ComputeAngles(s.vertices, s.angles);
  return s;
}

WindowState PresetBoard(int n) {
  WindowState s;
  s.vertices.vertexCount = static_cast<std::int16_t>(n);
  geometry::LoadPresetPolygon(s.vertices);
  geometry::ComputeAngles(s.vertices, s.angles);
  return s;
}

// Twice the area of a closed outline, positive whichever way round it runs.
double TwiceArea(const std::vector<ProofPoint>& outline) {
  double sum = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const ProofPoint& a = outline[i];
    const ProofPoint& b = outline[(i + 1) % outline.size()];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(sum);
}

double TwicePolygonArea(const WindowState& s) {
  std::vector<ProofPoint> outline;
  for (int i = 0; i < s.vertices.vertexCount; ++i) {
    outline.push_back({s.vertices.vertexX[i], s.vertices.vertexY[i]});
  }
  return TwiceArea(outline);
}

double TwiceTrianglesArea(const ProofView& view) {
  double sum = 0;
  for (const auto& t : view.triangles) sum += TwiceArea({t[0], t[1], t[2]});
  return sum;
}

int TotalShown(const WindowState& s) {
  return geometry::CaptionValue(s.angles.captions[geometry::kTotalCaption]);
}

ProofPoint VertexOf(const WindowState& s, int i) {
  return {s.vertices.vertexX[i], s.vertices.vertexY[i]};
}

bool Touches(const std::array<ProofPoint, 3>& t, ProofPoint p) {
  return t[0] == p || t[1] == p || t[2] == p;
}

// A hexagon with a deep notch under its vertex Ｄ: the diagonal from Ａ to Ｅ crosses the notch,
// so Ａ's diagonals do not fit, and a point in the left lobe does not see Ｅ.
const std::vector<Pt> kNotchedHexagon{{400, 100}, {200, 300}, {250, 500},
                                      {470, 200}, {600, 500}, {650, 250}};
// A quadrilateral whose edges Ｂ-Ｃ and Ｄ-Ａ cross.
const std::vector<Pt> kBowTie{{200, 100}, {600, 500}, {600, 100}, {200, 500}};

// The diagonals' proof on every preset, from Ａ and from each other vertex last dragged.
class PresetDiagonals : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PresetDiagonals, FanOfNMinus2TrianglesFromTheVertexLastDragged) {
  const auto [n, fanVertex] = GetParam();
  WindowState s = PresetBoard(n);
  s.proofs = {Proof::Diagonals, fanVertex};
  const ProofView view = board::ViewProof(s);

  ASSERT_EQ(int(view.triangles.size()), n - 2);
  EXPECT_EQ(int(view.diagonals.size()), n - 3);
  for (const auto& t : view.triangles) EXPECT_TRUE(Touches(t, VertexOf(s, fanVertex)));
  for (const auto& d : view.diagonals) {
    EXPECT_TRUE(d[0] == VertexOf(s, fanVertex) || d[1] == VertexOf(s, fanVertex));
  }
  EXPECT_DOUBLE_EQ(TwiceTrianglesArea(view), TwicePolygonArea(s));
  EXPECT_FALSE(view.turnAtP);
  const std::string sum = std::to_string((n - 2) * 180);
  EXPECT_EQ(view.text, "三角形 " + std::to_string(n - 2) + " 個 × 180° = " + sum + "°");
  // The sum the proof gives is the readout's total.
  EXPECT_EQ(std::stoi(view.text.substr(view.text.rfind("= ") + 2)), TotalShown(s));
  // In two rows, the calculation and its result, they make the same line.
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0] + " " + view.rows[1], view.text);
  EXPECT_EQ(view.rows[1], "= " + sum + "°");
}

// Every vertex of every preset: (n, vertex).
std::vector<std::tuple<int, int>> PresetVertices() {
  std::vector<std::tuple<int, int>> all;
  for (int n = 3; n <= 8; ++n) {
    for (int k = 0; k < n; ++k) all.emplace_back(n, k);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetDiagonals, testing::ValuesIn(PresetVertices()));

struct FigureCase {
  const char* name;
  std::vector<Pt> points;
  bool mirrored;  // left and right swapped: the vertices run the other way round
  int fanVertex;
  bool fanFits;
};

class FigureDiagonals : public testing::TestWithParam<FigureCase> {};

// Where the vertex last dragged has a diagonal outside the figure, ears are cut instead: still
// n - 2 triangles filling the figure, and the same line.
TEST_P(FigureDiagonals, TrianglesFillTheFigure) {
  const FigureCase& c = GetParam();
  std::vector<Pt> points = c.points;
  if (c.mirrored) {
    for (Pt& p : points) p.x = 846 - p.x;
  }
  WindowState s = Board(points);
  s.proofs = {Proof::Diagonals, c.fanVertex};
  ASSERT_EQ(geometry::FanFits(s.vertices, c.fanVertex), c.fanFits);
  const ProofView view = board::ViewProof(s);
  const int n = int(points.size());
  ASSERT_EQ(int(view.triangles.size()), n - 2);
  EXPECT_EQ(int(view.diagonals.size()), n - 3);
  EXPECT_DOUBLE_EQ(TwiceTrianglesArea(view), TwicePolygonArea(s));
  int fromFanVertex = 0;
  for (const auto& t : view.triangles) fromFanVertex += Touches(t, VertexOf(s, c.fanVertex));
  EXPECT_EQ(fromFanVertex == n - 2, c.fanFits);
  EXPECT_EQ(view.text, "三角形 " + std::to_string(n - 2) +
                           " 個 × 180° = " + std::to_string(TotalShown(s)) + "°");
}

INSTANTIATE_TEST_SUITE_P(
    Concave, FigureDiagonals,
    testing::Values(
        FigureCase{"NotchedHexagonFromA", kNotchedHexagon, false, 0, false},
        FigureCase{"NotchedHexagonFromTheNotch", kNotchedHexagon, false, 3, true},
        FigureCase{"MirroredNotchedHexagonFromA", kNotchedHexagon, true, 0, false},
        FigureCase{"DartFromA", {{400, 100}, {200, 500}, {400, 350}, {600, 500}}, false, 0, true},
        FigureCase{"DartFromB", {{400, 100}, {200, 500}, {400, 350}, {600, 500}}, false, 1, false},
        FigureCase{"FlippedPentagon",
                   {{400, 100}, {650, 250}, {550, 500}, {275, 500}, {200, 350}},
                   false,
                   0,
                   true}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

struct BrokenCase {
  const char* name;
  std::vector<Pt> points;
};

class BrokenFigure : public testing::TestWithParam<BrokenCase> {};

// A crossing or degenerate figure, whose angles follow their own rule: neither proof draws
// anything, both say why in the same line.
TEST_P(BrokenFigure, NoTrianglesAndOneLine) {
  WindowState s = Board(GetParam().points);
  s.modes.auxLines = true;
  s.pointP = {400, 300, {}};
  for (const Proof proof : {Proof::Diagonals, Proof::FromP}) {
    s.proofs.shown = proof;
    const ProofView view = board::ViewProof(s);
    EXPECT_TRUE(view.triangles.empty());
    EXPECT_TRUE(view.diagonals.empty());
    EXPECT_FALSE(view.turnAtP);
    EXPECT_EQ(view.text, "辺が交わるか重なっています");
    EXPECT_EQ(view.rows, (std::vector<std::string>{"辺が交わるか", "重なっています"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    CrossingOrDegenerate, BrokenFigure,
    testing::Values(BrokenCase{"BowTie", kBowTie},
                    BrokenCase{"TwoVerticesOnOneSpot",
                               {{400, 100}, {200, 350}, {200, 350}, {550, 500}, {650, 250}}},
                    BrokenCase{"VertexOnAnEdge", {{200, 100}, {600, 100}, {400, 100}, {400, 500}}},
                    BrokenCase{"AllOnOneLine", {{100, 100}, {300, 100}, {500, 100}}}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

struct PointCase {
  const char* name;
  std::vector<Pt> points;
  Pt p;
  std::string text;  // the panel's line
};

class PointProof : public testing::TestWithParam<PointCase> {};

TEST_P(PointProof, TrianglesRoundPOrWhyNot) {
  const PointCase& c = GetParam();
  WindowState s = Board(c.points);
  s.modes.auxLines = true;
  s.pointP = {c.p.x, c.p.y, {}};
  s.proofs.shown = Proof::FromP;
  const ProofView view = board::ViewProof(s);
  EXPECT_EQ(view.text, c.text);
  const int n = int(c.points.size());
  const bool applies = view.turnAtP;
  // Two rows, for where one row is too long: the calculation and its result, or the reason
  // broken between two of its words.
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0] + (applies ? " " : "") + view.rows[1], view.text);
  if (!applies) {
    EXPECT_TRUE(view.triangles.empty());
    return;
  }
  ASSERT_EQ(int(view.triangles.size()), n);
  EXPECT_TRUE(view.diagonals.empty());
  EXPECT_EQ(view.p, (ProofPoint{c.p.x, c.p.y}));
  for (int i = 0; i < n; ++i) {
    const auto& t = view.triangles[i];
    EXPECT_EQ(t[0], view.p);
    EXPECT_EQ(t[1], VertexOf(s, i));
    EXPECT_EQ(t[2], VertexOf(s, (i + 1) % n));
  }
  EXPECT_DOUBLE_EQ(TwiceTrianglesArea(view), TwicePolygonArea(s));
  // n triangles less the full turn give the readout's total.
  EXPECT_EQ(n * 180 - 360, TotalShown(s));
}

const std::vector<Pt> kPentagon{{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}};

INSTANTIATE_TEST_SUITE_P(
    Places, PointProof,
    testing::Values(
        PointCase{"PentagonP", kPentagon, {400, 350}, "三角形 5 個 × 180° − 360° = 540°"},
        PointCase{"Outside", kPentagon, {800, 600}, "Ｐが図形の外にあります"},
        PointCase{"OnAnEdge", kPentagon, {400, 500}, "Ｐが辺の上にあります"},
        PointCase{"OnAVertex", kPentagon, {200, 350}, "Ｐが辺の上にあります"},
        PointCase{"NotchHidesE", kNotchedHexagon, {300, 350}, "ＰからＥが見えません"},
        PointCase{"NotchedHexagonSeesAll",
                  kNotchedHexagon,
                  {470, 160},
                  "三角形 6 個 × 180° − 360° = 720°"},
        PointCase{"Octagon",
                  {{400, 100},
                   {250, 125},
                   {150, 250},
                   {200, 400},
                   {400, 500},
                   {550, 500},
                   {675, 400},
                   {650, 250}},
                  {400, 300},
                  "三角形 8 個 × 180° − 360° = 1080°"}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(PointProof, NothingWhileTheAuxiliaryLinesAreOff) {
  WindowState s = PresetBoard(5);
  s.pointP = {400, 350, {}};
  s.proofs.shown = Proof::FromP;
  EXPECT_FALSE(board::FromPAvailable(s));
  EXPECT_EQ(board::ViewProof(s), ProofView{});
  s.modes.auxLines = true;
  EXPECT_TRUE(board::FromPAvailable(s));
  EXPECT_EQ(board::ViewProof(s).triangles.size(), 5u);
}

TEST(ProofBoxes, OneProofAtATimeAndASecondClickTakesItOff) {
  WindowState s = PresetBoard(5);
  EXPECT_EQ(board::ViewProof(s), ProofView{});
  board::OnProofBoxClicked(s, Proof::Diagonals);
  EXPECT_EQ(s.proofs.shown, Proof::Diagonals);
  board::OnProofBoxClicked(s, Proof::FromP);
  EXPECT_EQ(s.proofs.shown, Proof::FromP);
  board::OnProofBoxClicked(s, Proof::FromP);
  EXPECT_EQ(s.proofs.shown, Proof::None);
  EXPECT_EQ(board::ViewProof(s), ProofView{});
}

// Where the proof's line stands on the board: in a corner clear of the figure, its letters, the
// slots' lines and Ｐ, in one row where that fits and else in two.
struct LineCase {
  const char* name;
  std::vector<Pt> points;
  bool auxLines = false;
  Pt p{400, 350};
  std::vector<board::LineEnds> slotLines;
  board::LineSize oneRow{480, 34};
  board::LineSize twoRows{361, 66};
  board::LinePlace place;
  // Letters moved from beside their vertex: index and corner.
  std::vector<std::pair<int, Pt>> letters = {};
};

class ProofLinePlace : public testing::TestWithParam<LineCase> {};

TEST_P(ProofLinePlace, InTheFirstFreeCorner) {
  const LineCase& c = GetParam();
  WindowState s = Board(c.points);
  // Each letter up and to the left of its vertex, unless the case moves it.
  for (int i = 0; i < s.vertices.vertexCount; ++i) {
    s.letters[i] = {s.vertices.vertexX[i] - 30, s.vertices.vertexY[i] - 30};
  }
  for (const auto& [i, corner] : c.letters) s.letters[i] = {corner.x, corner.y};
  s.modes.auxLines = c.auxLines;
  s.pointP = {c.p.x, c.p.y, {c.p.x + 25, c.p.y - 10}};
  for (std::size_t i = 0; i < c.slotLines.size(); ++i) {
    s.lineSlots.inUse[i] = true;
    s.lineSlots.lines[i] = c.slotLines[i];
  }
  EXPECT_EQ(board::PlaceProofLine(s, c.oneRow, c.twoRows), c.place);
}

using board::LineCorner;
using board::LinePlace;

INSTANTIATE_TEST_SUITE_P(
    Corners, ProofLinePlace,
    testing::Values(
        // The presets leave the bottom margin free.
        LineCase{"Pentagon",
                 kPentagon,
                 false,
                 {},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomLeft, false}},
        LineCase{"VertexInTheBottomLeft",
                 {{400, 100}, {200, 350}, {60, 610}, {550, 500}, {650, 250}},
                 false,
                 {},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomRight, false}},
        LineCase{"EdgeAlongTheBottom",
                 {{400, 100}, {20, 610}, {826, 610}},
                 false,
                 {},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::TopRight, false}},
        // One row meets the figure in every corner, two rows fit the top right.
        LineCase{"TwoRowsFitWhereOneDoesNot",
                 {{400, 100}, {20, 610}, {826, 610}, {420, 30}},
                 false,
                 {},
                 {},
                 {480, 34},
                 {300, 66},
                 LinePlace{LineCorner::TopRight, true}},
        LineCase{"OneRowWiderThanTheBoard",
                 kPentagon,
                 false,
                 {},
                 {},
                 {831, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomLeft, true}},
        LineCase{"OneRowAsWideAsTheBoard",
                 kPentagon,
                 false,
                 {},
                 {},
                 {830, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomLeft, false}},
        // A letter alone, out in the bottom-left margin.
        LineCase{"LetterInTheBottomLeft",
                 kPentagon,
                 false,
                 {},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomRight, false},
                 {{2, {100, 590}}}},
        LineCase{"StraightLineAcrossTheBottomLeft",
                 kPentagon,
                 false,
                 {},
                 {{10, 560, 300, 625}},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomRight, false}},
        LineCase{"PInTheBottomLeft",
                 kPentagon,
                 true,
                 {100, 600},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomRight, false}},
        LineCase{"PThereWithoutTheAuxiliaryLines",
                 kPentagon,
                 false,
                 {100, 600},
                 {},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::BottomLeft, false}},
        // Lines through every place: the one that meets the fewest, the top right under one
        // line against the bottom under two.
        LineCase{"EveryPlaceMeetsSomething",
                 kPentagon,
                 false,
                 {},
                 {{0, 600, 846, 600}, {0, 610, 846, 610}, {0, 20, 846, 20}},
                 {480, 34},
                 {361, 66},
                 LinePlace{LineCorner::TopRight, false}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ProofLinePlace, CornersKeepTheMarginFromTheBoardsEdges) {
  const board::LineSize size{100, 40};
  EXPECT_EQ(board::LineBoxCorner(LineCorner::BottomLeft, size), (ProofPoint{8, 582}));
  EXPECT_EQ(board::LineBoxCorner(LineCorner::BottomRight, size), (ProofPoint{738, 582}));
  EXPECT_EQ(board::LineBoxCorner(LineCorner::TopRight, size), (ProofPoint{738, 8}));
}

}  // namespace
