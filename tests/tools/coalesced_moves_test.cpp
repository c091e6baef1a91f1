// The moves of a drag that wait for the frame: a burst of them run at once (tools::MouseMoves)
// must leave the board exactly as the same moves run one by one (tools::MouseMove), state and
// bitmap, whatever the moves: fractions of a pixel as a scaled window gives them, far off the
// board, onto a neighbouring vertex (where an edge has no direction and keeps the one its last
// computation found), Ｐ dragged while the figure lies off the board (where repainting the
// wedges changes no pixel), and with the tools whose every move counts (a trail, the pen).
//
// The random test's seed comes from the commit under test unless RC_PARAMS names one.

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/commit_seed.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"

namespace {

using board::PointerButton;
using board::PointerEvent;

struct Desk {
  board::WindowState state;
  std::unique_ptr<render::Canvas> canvas = std::make_unique<render::Canvas>();
  board::Board b{state, *canvas};

  Desk() { tools::StartUp(b); }
};

// Two boards alike: one takes each burst at once, the other move by move.
struct Pair {
  Desk burst, single;

  template <class Change>
  void both(Change&& change) {
    change(burst.b);
    change(single.b);
  }
  void press(float x, float y) {
    both([&](board::Board& b) { tools::MouseDown(b, {PointerButton::Left, x, y}); });
  }
  void release() {
    both([](board::Board& b) {
      tools::MouseUp(b, {PointerButton::Left, b.state.gesture.lastX, b.state.gesture.lastY});
    });
  }
  void moves(const std::vector<PointerEvent>& events) {
    tools::MouseMoves(burst.b, events);
    for (const PointerEvent& e : events) tools::MouseMove(single.b, e);
  }
  bool same() const {
    return burst.state == single.state &&
           burst.canvas->bitmap().image() == single.canvas->bitmap().image();
  }
};

// Where the pointer must go for the dragged vertex to land on `target`.
PointerEvent Onto(const board::WindowState& s, float targetX, float targetY) {
  const int k = s.gesture.dragVertex - 1;
  return {PointerButton::None, s.gesture.lastX + (targetX - s.vertices.vertexX[k]),
          s.gesture.lastY + (targetY - s.vertices.vertexY[k])};
}

struct BurstCase {
  const char* name;
  bool trail;
  bool pointP;
  bool pen;
  bool writing;  // a stroke across Ａ's wedge first, which Ｐ's first step paints over
};

class BurstTest : public testing::TestWithParam<BurstCase> {};

// A worked drag: fractional steps, one onto the next vertex and on along it, one far away, back.
TEST_P(BurstTest, EndsAsTheMovesOneByOne) {
  const BurstCase& c = GetParam();
  Pair p;
  if (c.writing) {
    p.both([](board::Board& b) { tools::OnMemoButtonClicked(b); });
    p.press(380, 112);
    p.moves({{PointerButton::None, 430, 112}});
    p.release();
    p.both([](board::Board& b) { tools::OnMemoButtonClicked(b); });
  }
  p.both([&](board::Board& b) {
    b.state.modes.keepTrail = c.trail;
    if (c.pointP) tools::OnAuxLinesButtonClicked(b.state);
    if (c.pen) tools::OnMemoButtonClicked(b);
  });
  const float x = c.pointP ? p.single.state.pointP.x : p.single.state.vertices.vertexX[0];
  const float y = c.pointP ? p.single.state.pointP.y : p.single.state.vertices.vertexY[0];
  p.press(x, y);
  std::vector<PointerEvent> burst;
  for (int i = 1; i <= 5; ++i) burst.push_back({PointerButton::None, x + i / 1.5f, y + i / 3.0f});
  p.moves(burst);
  ASSERT_TRUE(p.same());
  if (!c.pointP && !c.pen) {
    // Onto vertex Ｂ, still on it after a move of nothing, then away from it.
    const board::WindowState& s = p.single.state;
    const PointerEvent onto = Onto(s, s.vertices.vertexX[1], s.vertices.vertexY[1]);
    p.moves({{PointerButton::None, x + 7 / 1.5f, y + 1}, onto, onto});
    EXPECT_EQ(s.vertices.vertexX[0], s.vertices.vertexX[1]);
    ASSERT_TRUE(p.same());
    p.moves({onto, {PointerButton::None, onto.x + 3, onto.y - 2}});
    ASSERT_TRUE(p.same());
  }
  p.moves({{PointerButton::None, 1e9f, -1e9f}, {PointerButton::None, x, y}});
  ASSERT_TRUE(p.same());
  p.release();
  EXPECT_TRUE(p.same());
}

// Ｐ dragged while the figure lies far off the board: no repaint of the wedges changes a pixel,
// so a burst moves Ｐ alone after its first step, and must still end with every auxiliary line
// drawn to where Ｐ is, as the moves one by one leave them.
TEST(BurstOffTheBoard, PointPDragEndsWithTheLinesAtP) {
  Pair p;
  const int n = p.single.state.vertices.vertexCount;
  for (int k = 0; k < n; ++k) {
    const board::WindowState& s = p.single.state;
    const float x = s.vertices.vertexX[k], y = s.vertices.vertexY[k];
    p.press(x, y);
    p.moves({{PointerButton::None, x + 5000, y + 4000}});
    p.release();
  }
  p.both([](board::Board& b) { tools::OnAuxLinesButtonClicked(b.state); });
  ASSERT_TRUE(p.same());
  const board::WindowState& s = p.burst.state;
  const float x = s.pointP.x, y = s.pointP.y;
  p.press(x, y);
  ASSERT_TRUE(s.gesture.draggingP);
  const std::uint64_t before = p.burst.canvas->bitmap().changes();
  p.moves({{PointerButton::None, x + 10, y + 5},
           {PointerButton::None, x + 60.5f, y - 30},
           {PointerButton::None, x + 120, y + 80.25f}});
  ASSERT_EQ(p.burst.canvas->bitmap().changes(), before);  // the wedges paint nothing here
  EXPECT_EQ(s.pointP.x, x + 120);
  EXPECT_EQ(s.pointP.y, y + 80.25f);
  for (int i = 0; i < n; ++i) {
    const board::LineEnds& line = s.lineSlots.lines[i];
    EXPECT_EQ(line.x1, s.vertices.vertexX[i]) << "line " << i;
    EXPECT_EQ(line.y1, s.vertices.vertexY[i]) << "line " << i;
    EXPECT_EQ(line.x2, s.pointP.x) << "line " << i;
    EXPECT_EQ(line.y2, s.pointP.y) << "line " << i;
  }
  EXPECT_TRUE(p.same());
  p.release();
  EXPECT_TRUE(p.same());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, BurstTest,
    testing::Values(BurstCase{"VertexDrag", false, false, false, false},
                    BurstCase{"VertexDragWithTrail", true, false, false, false},
                    BurstCase{"PointPDrag", false, true, false, false},
                    BurstCase{"PointPDragOverWriting", false, true, false, true},
                    BurstCase{"PointPDragWithTrail", true, true, false, false},
                    BurstCase{"PenStroke", false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Random drags of any vertex or Ｐ of any shape, in random bursts.
RC_GTEST_PROP(CoalescedMoves, AnyBurstEndsAsItsMovesOneByOne, ()) {
  Pair p;
  const int shape = *rc::gen::inRange(3, 9);
  const bool pointP = *rc::gen::arbitrary<bool>();
  const bool trail = *rc::gen::inRange(0, 4) == 0;
  const char* names[] = {"三角形", "四角形", "五角形", "六角形", "七角形", "八角形"};
  p.both([&](board::Board& b) {
    tools::ChooseShape(b, names[shape - 3]);
    b.state.modes.keepTrail = trail;
    if (pointP) tools::OnAuxLinesButtonClicked(b.state);
  });
  const board::WindowState& s = p.single.state;
  const int n = s.vertices.vertexCount;
  const int k = *rc::gen::inRange(0, n);
  p.press(pointP ? s.pointP.x : s.vertices.vertexX[k], pointP ? s.pointP.y : s.vertices.vertexY[k]);
  const int bursts = *rc::gen::inRange(1, 6);
  for (int i = 0; i < bursts; ++i) {
    const int size = *rc::gen::inRange(1, 8);
    std::vector<PointerEvent> burst;
    // Planned against the one-by-one board, which each planned move is run on at once, so
    // that a move onto a neighbour is reckoned from where the vertex really is by then.
    Desk& plan = p.single;
    for (int j = 0; j < size; ++j) {
      PointerEvent e{PointerButton::None, *rc::gen::inRange(-300, 1200) / 1.5f,
                     *rc::gen::inRange(-300, 1000) / 3.0f};
      if (!pointP && s.gesture.dragVertex != 0 && *rc::gen::inRange(0, 3) == 0) {
        const int at = (s.gesture.dragVertex - 1 + (*rc::gen::arbitrary<bool>() ? 1 : n - 1)) % n;
        e = Onto(s, s.vertices.vertexX[at], s.vertices.vertexY[at]);
      }
      tools::MouseMove(plan.b, e);
      burst.push_back(e);
    }
    tools::MouseMoves(p.burst.b, burst);
    RC_ASSERT(p.same());
  }
  p.release();
  RC_ASSERT(p.same());
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::SeedFromCommit(300);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
