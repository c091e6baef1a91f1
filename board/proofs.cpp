/*
 * Turns the window's state into the drawing and the text of the chosen angle-sum proof, and finds
 * a corner for that text. ViewProof picks a builder, which starts from an empty ProofView and
 * fills in either triangles with a sum or just the reason why there are none. PlaceProofLine works
 * apart from that: it takes the text's two possible sizes and counts what each candidate box would
 * cover. OnProofBoxClicked is the one function here that writes to the state; the others read it
 * and return values.
 */
#include "board/proofs.h"

#include <array>
#include <string_view>

#include "geometry/letter_place.h"
#include "geometry/triangulation.h"
#include "render/surface.h"

namespace board {
namespace {

// The vertices' names as the readout writes them.
constexpr std::array<std::string_view, 8> kVertexNames{"Ａ", "Ｂ", "Ｃ", "Ｄ",
                                                       "Ｅ", "Ｆ", "Ｇ", "Ｈ"};

// Crossing, touching, or with two vertices on one spot: the angles follow their own rule there
// and no triangles are drawn.
const std::vector<std::string> kNotSimpleRows{"辺が交わるか", "重なっています"};

ProofPoint VertexPoint(const geometry::VertexTable& v, int i) {
  return {v.vertexX[i], v.vertexY[i]};
}

// The separator goes in only once the line holds something, so it never leads.
std::string Joined(const std::vector<std::string>& rows, std::string_view between) {
  std::string line;
  for (const std::string& row : rows) {
    if (!line.empty()) line += between;
    line += row;
  }
  return line;
}

// The sum as a calculation, the triangles' angles less the turn round Ｐ, and its result.
void SetSum(ProofView& view, int triangles, bool lessTurn) {
  // Five triangles round Ｐ give 5 × 180 − 360 = 540, the same total as the three triangles of the
  // diagonals' proof for a pentagon.
  std::string terms = "三角形 " + std::to_string(triangles) + " 個 × 180°";
  int sum = triangles * 180;
  if (lessTurn) {
    terms += " − 360°";
    sum -= 360;
  }
  view.rows = {terms, "= " + std::to_string(sum) + "°"};
  view.text = Joined(view.rows, " ");
}

// The rows come in by value, so moving them leaves a shared constant such as kNotSimpleRows
// untouched. They are joined without a space, as the break falls inside one Japanese sentence.
void SetReason(ProofView& view, std::vector<std::string> rows) {
  view.rows = std::move(rows);
  view.text = Joined(view.rows, "");
}

ProofView ViewDiagonals(const WindowState& s) {
  ProofView view;
  const geometry::VertexTable& v = s.vertices;
  const geometry::Triangulation cut = geometry::Triangulate(v, s.proofs.fanVertex);
  if (cut.cut == geometry::Cut::NotSimple) {
    SetReason(view, kNotSimpleRows);
    return view;
  }
  for (int t = 0; t < cut.triangleCount; ++t) {
    const geometry::Triangle& tri = cut.triangles[t];
    view.triangles.push_back(
        {VertexPoint(v, tri[0]), VertexPoint(v, tri[1]), VertexPoint(v, tri[2])});
  }
  for (int d = 0; d < cut.diagonalCount; ++d) {
    view.diagonals.push_back(
        {VertexPoint(v, cut.diagonals[d].from), VertexPoint(v, cut.diagonals[d].to)});
  }
  SetSum(view, cut.triangleCount, false);
  return view;
}

// Every status but SeesEveryVertex returns early with text alone, so p and turnAtP keep their
// defaults and no triangle is added.
ProofView ViewFromP(const WindowState& s) {
  ProofView view;
  const geometry::VertexTable& v = s.vertices;
  const geometry::PointFan fan = geometry::FanFromPoint(v, s.pointP.x, s.pointP.y);
  switch (fan.status) {
    case geometry::PointFanStatus::SeesEveryVertex:
      break;
    case geometry::PointFanStatus::Outside:
      SetReason(view, {"Ｐが図形の", "外にあります"});
      return view;
    case geometry::PointFanStatus::OnBoundary:
      SetReason(view, {"Ｐが辺の", "上にあります"});
      return view;
    case geometry::PointFanStatus::NotVisible: {
      // The index is checked before it is used on the names; 2 gives Ｃ, and one out of range falls
      // back to the plain word for a vertex.
      const bool named = fan.hiddenVertex >= 0 && fan.hiddenVertex < int(kVertexNames.size());
      const std::string vertex = named ? std::string(kVertexNames[fan.hiddenVertex]) : "頂点";
      SetReason(view, {"Ｐから" + vertex + "が", "見えません"});
      return view;
    }
    case geometry::PointFanStatus::NotSimple:
      SetReason(view, kNotSimpleRows);
      return view;
  }
  view.p = {s.pointP.x, s.pointP.y};
  const int n = v.vertexCount;
  for (int i = 0; i < n; ++i) {
    // The remainder closes the ring: with n = 5, the triangle of i = 4 joins vertex 4 to vertex 0.
    view.triangles.push_back({view.p, VertexPoint(v, i), VertexPoint(v, (i + 1) % n)});
  }
  view.turnAtP = true;
  SetSum(view, fan.triangleCount, true);
  return view;
}

// How many of the things the line must leave free a box meets: the figure, each letter shown, each
// line in a slot, and Ｐ with its letter. A little clearance keeps it off a stroke's width.
int ThingsMet(const WindowState& s, ProofPoint at, LineSize size) {
  constexpr double kClearance = 10;
  const double left = at.x - kClearance, top = at.y - kClearance;
  const double right = at.x + size.width + kClearance, bottom = at.y + size.height + kClearance;
  // The comparisons are closed, so boxes that merely touch count as meeting.
  const auto boxMeets = [&](double l, double t, double r, double b) {
    return l <= right && r >= left && t <= bottom && b >= top;
  };
  // A letter's ink, as the letters are placed by it.
  const geometry::LetterBox ink;
  const auto letterMeets = [&](const LetterCorner& c) {
    const double l = c.left + ink.inkLeft, t = c.top + ink.inkTop;
    return boxMeets(l, t, l + ink.width, t + ink.height);
  };
  int met = 0;
  // This box keeps its real size and hands the clearance over separately; the grown edges above
  // serve the other tests. The figure adds at most one, however many edges are met.
  const geometry::LetterBox box{0, 0, size.width, size.height, kClearance};
  if (!geometry::ClearOfFigure(s.vertices, {at.x, at.y}, box)) ++met;
  for (int i = 0; i < s.vertices.vertexCount && i < int(s.letters.size()); ++i) {
    met += letterMeets(s.letters[i]);
  }
  for (std::size_t i = 0; i < s.lineSlots.lines.size(); ++i) {
    if (!s.lineSlots.inUse[i]) continue;
    const LineEnds& e = s.lineSlots.lines[i];
    met += geometry::SegmentMeetsBox(e.x1, e.y1, e.x2, e.y2, left, top, right, bottom);
  }
  if (s.modes.auxLines) {
    // Ｐ is tested as a box of no size, and apart from its letter, so the two can add two.
    met += boxMeets(s.pointP.x, s.pointP.y, s.pointP.x, s.pointP.y);
    met += letterMeets(s.pointP.letter);
  }
  return met;
}

}  // namespace

ProofPoint LineBoxCorner(LineCorner corner, LineSize size) {
  const float right = float(render::Surface::kWidth) - kLineMargin - size.width;
  const float bottom = float(render::Surface::kHeight) - kLineMargin - size.height;
  switch (corner) {
    case LineCorner::BottomLeft:
      return {kLineMargin, bottom};
    case LineCorner::BottomRight:
      return {right, bottom};
    case LineCorner::TopRight:
      break;
  }
  return {right, kLineMargin};
}

LinePlace PlaceProofLine(const WindowState& state, LineSize oneRow, LineSize twoRows) {
  constexpr std::array<LineCorner, 3> kCorners{LineCorner::BottomLeft, LineCorner::BottomRight,
                                               LineCorner::TopRight};
  const bool oneRowFits = oneRow.width <= float(render::Surface::kWidth) - 2 * kLineMargin;
  LinePlace best{LineCorner::BottomLeft, !oneRowFits};
  int fewest = -1;
  for (const bool two : {false, true}) {
    // Two rows are tried whatever their width, so the loops always test some place and replace the
    // starting value of best.
    if (!two && !oneRowFits) continue;
    const LineSize size = two ? twoRows : oneRow;
    for (const LineCorner corner : kCorners) {
      const int met = ThingsMet(state, LineBoxCorner(corner, size), size);
      if (met == 0) return {corner, two};
      // Strictly fewer is needed to replace the best, so a tie keeps the earlier place: counts of
      // 2, 1, 1 in one row keep BottomRight unless two rows meet nothing.
      if (fewest < 0 || met < fewest) {
        fewest = met;
        best = {corner, two};
      }
    }
  }
  return best;
}

bool FromPAvailable(const WindowState& state) {
  return state.modes.auxLines;
}

ProofView ViewProof(const WindowState& state) {
  switch (state.proofs.shown) {
    case Proof::Diagonals:
      return ViewDiagonals(state);
    case Proof::FromP:
      // The choice stays in the state while the auxiliary lines are off, so the proof shows again
      // once they are back on.
      return FromPAvailable(state) ? ViewFromP(state) : ProofView{};
    case Proof::None:
      break;
  }
  return {};
}

void OnProofBoxClicked(WindowState& state, Proof proof) {
  state.proofs.shown = state.proofs.shown == proof ? Proof::None : proof;
}

}  // namespace board
