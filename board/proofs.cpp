/*
 * Turns the window's state into a picture of why the angles add up: triangles in surface pixels
 * plus the panel's wording. ViewProof picks the builder for the chosen proof; each builder asks
 * the geometry code for a cut or a fan, then fills either the shapes and a sum, or only a reason.
 * The view is built afresh on each call and the state is only read; OnProofBoxClicked alone writes
 * to it.
 */
#include "board/proofs.h"

#include <array>
#include <string_view>

#include "geometry/triangulation.h"

namespace board {
namespace {

// The vertices' names as the readout writes them.
constexpr std::array<std::string_view, 8> kVertexNames{"Ａ", "Ｂ", "Ｃ", "Ｄ",
                                                       "Ｅ", "Ｆ", "Ｇ", "Ｈ"};

// Crossing, touching, or with two vertices on one spot: the angles follow their own rule there
// and no triangles are drawn.
const std::vector<std::string> kNotSimpleRows{"辺が交わるか", "重なって", "います"};

ProofPoint VertexPoint(const geometry::VertexTable& v, int i) {
  return {v.vertexX[i], v.vertexY[i]};
}

std::string Joined(const std::vector<std::string>& rows, std::string_view between) {
  std::string line;
  for (const std::string& row : rows) {
    // The separator goes in only once the line has text, so none leads or trails.
    if (!line.empty()) line += between;
    line += row;
  }
  return line;
}

// The sum as a calculation, one term a row: the triangles' angles, less the turn round Ｐ.
void SetSum(ProofView& view, int triangles, bool lessTurn) {
  // Five triangles round Ｐ give 5 × 180 = 900, less 360 = 540, the same total as the three
  // triangles of a pentagon's diagonals.
  view.rows = {"三角形 " + std::to_string(triangles) + " 個", "× 180°"};
  int sum = triangles * 180;
  if (lessTurn) {
    view.rows.push_back("− 360°");
    sum -= 360;
  }
  view.rows.push_back("= " + std::to_string(sum) + "°");
  view.text = Joined(view.rows, " ");
}

// The rows are pieces of one Japanese sentence, so they join without blanks, unlike the terms of a
// sum.
void SetReason(ProofView& view, std::vector<std::string> rows) {
  view.rows = std::move(rows);
  view.text = Joined(view.rows, "");
}

ProofView ViewDiagonals(const WindowState& s) {
  ProofView view;
  const geometry::VertexTable& v = s.vertices;
  const geometry::Triangulation cut = geometry::Triangulate(v, s.proofs.fanVertex);
  // Returning here leaves the triangles and diagonals empty, which is what keeps the surface
  // undrawn beside a reason.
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
      // The index is checked before the lookup; outside the eight names the reason says just "頂点".
      const bool named = fan.hiddenVertex >= 0 && fan.hiddenVertex < int(kVertexNames.size());
      const std::string vertex = named ? std::string(kVertexNames[fan.hiddenVertex]) : "頂点";
      SetReason(view, {"Ｐから" + vertex + "が", "見えません"});
      return view;
    }
    case geometry::PointFanStatus::NotSimple:
      SetReason(view, kNotSimpleRows);
      return view;
  }
  // Reached only when Ｐ sees every vertex; the refusals above leave p and turnAtP at their
  // defaults.
  view.p = {s.pointP.x, s.pointP.y};
  const int n = v.vertexCount;
  for (int i = 0; i < n; ++i) {
    // The modulo closes the fan: with n = 5, the last triangle joins vertex 4 to vertex 0.
    view.triangles.push_back({view.p, VertexPoint(v, i), VertexPoint(v, (i + 1) % n)});
  }
  view.turnAtP = true;
  SetSum(view, fan.triangleCount, true);
  return view;
}

}  // namespace

bool FromPAvailable(const WindowState& state) {
  return state.modes.auxLines;
}

ProofView ViewProof(const WindowState& state) {
  switch (state.proofs.shown) {
    case Proof::Diagonals:
      return ViewDiagonals(state);
    case Proof::FromP:
      // The choice stays in the state while the auxiliary lines are off; only the view is empty,
      // without even a reason.
      return FromPAvailable(state) ? ViewFromP(state) : ProofView{};
    case Proof::None:
      break;
  }
  return {};
}

void OnProofBoxClicked(WindowState& state, Proof proof) {
  // One field holds the choice, so ticking one box unticks the other. Availability is not checked
  // here but in ViewProof.
  state.proofs.shown = state.proofs.shown == proof ? Proof::None : proof;
}

}  // namespace board
