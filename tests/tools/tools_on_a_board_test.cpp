// The tools worked on a board alone, as the window works them but with no window: a state and
// a canvas, pointer events in surface pixels, and the bitmap and the state read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "board/angles.h"
#include "geometry/angles.h"
#include "geometry/letter_place.h"
#include "render/palette.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"

namespace {

using board::PointerButton;

// A board after the start, with the pointer's three handlers.
struct Desk {
  board::WindowState state;
  std::unique_ptr<render::Canvas> canvas = std::make_unique<render::Canvas>();
  board::Board b{state, *canvas};

  Desk() { tools::StartUp(b); }
  void Press(float x, float y, PointerButton button = PointerButton::Left) {
    tools::MouseDown(b, {button, x, y});
  }
  void Move(float x, float y) { tools::MouseMove(b, {PointerButton::None, x, y}); }
  void Release(float x, float y) { tools::MouseUp(b, {PointerButton::Left, x, y}); }
  void Drag(float x1, float y1, float x2, float y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  QRgb Pixel(int x, int y) { return canvas->bitmap().image().pixel(x, y) | 0xff000000; }
};

QRgb Palette(int index) {
  return render::PaletteColor(index) | 0xff000000;
}

struct StrokeCase {
  const char* name;
  int pen;
  int colour;
  bool reachesTwoPixelsAside;  // a stroke 3 wide covers one pixel either side, 6 wide three
};

class StrokeTest : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeTest, PaintsThePensColourAndWidthUnderTheState) {
  const StrokeCase& c = GetParam();
  Desk d;
  tools::OnMemoButtonClicked(d.b);
  tools::SelectPen(d.b, c.pen);
  d.Drag(100, 450, 300, 450);
  EXPECT_EQ(d.Pixel(200, 450), Palette(c.colour));
  EXPECT_EQ(d.Pixel(200, 452) == Palette(c.colour), c.reachesTwoPixelsAside);
  EXPECT_EQ(d.Pixel(200, 460), Palette(15));
  EXPECT_FALSE(tools::GestureInProgress(d.state));
  EXPECT_EQ(d.state.modes.tool, board::Tool::Memo);
  EXPECT_EQ(d.state.vertices.vertexX[1], 200);  // no vertex moves under the pen (Ｂ at 200, 350)
}

INSTANTIATE_TEST_SUITE_P(Pens, StrokeTest,
                         testing::Values(StrokeCase{"thin_red", 0, 12, false},
                                         StrokeCase{"thick_blue", 6, 9, true},
                                         StrokeCase{"thin_green", 8, 10, false},
                                         StrokeCase{"thick_purple", 11, 13, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EraserCase {
  const char* name;
  int eraser;
  int ringWidth;
};

class EraserTest : public testing::TestWithParam<EraserCase> {};

TEST_P(EraserTest, WipesTheWritingUnderItsRing) {
  const EraserCase& c = GetParam();
  Desk d;
  tools::OnMemoButtonClicked(d.b);
  tools::SelectPen(d.b, 4);  // thick red
  d.Drag(100, 450, 300, 450);
  tools::SelectPen(d.b, c.eraser);
  EXPECT_TRUE(d.state.looks.eraser.shown);
  EXPECT_EQ(d.state.looks.eraser.width, c.ringWidth);
  d.Drag(150, 450, 250, 450);
  EXPECT_EQ(d.Pixel(200, 450), Palette(15));
  EXPECT_EQ(d.Pixel(280, 450), Palette(12));  // beyond the eraser's stroke
  // The ring is centred where the pointer last moved.
  EXPECT_FLOAT_EQ(d.state.looks.eraser.left + c.ringWidth / 2.0f, 250);
  tools::OnMemoButtonClicked(d.b);
  EXPECT_FALSE(d.state.looks.eraser.shown);
}

INSTANTIATE_TEST_SUITE_P(Erasers, EraserTest,
                         testing::Values(EraserCase{"thin", 3, 15}, EraserCase{"thick", 7, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
  const char* name;
  int reserved;  // slots 0..reserved-1 ticked by hand before the tool goes on
  int colourOption;
  int slot;          // where the line goes
  bool toolStaysOn;  // the eighth slot used turns the tool off
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, GoesIntoTheNextFreeSlot) {
  const LineCase& c = GetParam();
  Desk d;
  for (int i = 0; i < c.reserved; ++i) tools::OnSlotBoxClicked(d.state, i, true);
  tools::OnLineButtonClicked(d.b);
  ASSERT_EQ(d.state.modes.tool, board::Tool::Line);
  EXPECT_EQ(d.state.lineSlots.next, c.slot + 1);
  tools::SelectLineColour(d.b, c.colourOption);
  d.Drag(100, 400, 300, 420);
  EXPECT_EQ(d.state.lineSlots.lines[c.slot], (board::LineEnds{100, 400, 300, 420}));
  EXPECT_EQ(d.state.lineSlots.colours[c.slot], tools::kLineColours[c.colourOption].colour);
  EXPECT_TRUE(d.state.lineSlots.inUse[c.slot]);
  EXPECT_EQ(d.state.modes.tool == board::Tool::Line, c.toolStaysOn);
  EXPECT_EQ(d.state.looks.lineBold, c.toolStaysOn);
  EXPECT_EQ(d.state.looks.lineColoursEnabled, c.toolStaysOn);
  EXPECT_EQ(d.Pixel(200, 410), Palette(15));  // a line is an overlay: the bitmap stays white
}

INSTANTIATE_TEST_SUITE_P(Slots, LineTest,
                         testing::Values(LineCase{"first_slot_black", 0, 3, 0, true},
                                         LineCase{"after_a_reserved_slot_green", 1, 1, 1, true},
                                         LineCase{"the_eighth_slot", 7, 4, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineTest, AllSlotsInUseKeepTheToolOff) {
  Desk d;
  for (int i = 0; i < 8; ++i) tools::OnSlotBoxClicked(d.state, i, true);
  tools::OnLineButtonClicked(d.b);
  EXPECT_EQ(d.state.modes.tool, board::Tool::None);
  EXPECT_FALSE(d.state.looks.lineBold);
}

// 補助線 on, then Ｐ dragged: the lines of slots 0..n-1 run from each vertex to Ｐ and follow it.
struct PointPCase {
  const char* name;
  float toX, toY;
};

class AuxiliaryLinesTest : public testing::TestWithParam<PointPCase> {};

TEST_P(AuxiliaryLinesTest, FollowADragOfP) {
  const PointPCase& c = GetParam();
  Desk d;
  tools::OnAuxLinesButtonClicked(d.state);
  const int n = d.state.vertices.vertexCount;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.state.lineSlots.inUse[i], i < n) << i;
  d.Press(405, 345);  // within reach of Ｐ at (400, 350)
  EXPECT_TRUE(d.state.gesture.draggingP);
  d.Move(c.toX + 5, c.toY - 5);
  d.Release(c.toX + 5, c.toY - 5);
  EXPECT_FALSE(d.state.gesture.draggingP);
  EXPECT_FLOAT_EQ(d.state.pointP.x, c.toX);
  EXPECT_FLOAT_EQ(d.state.pointP.y, c.toY);
  for (int i = 0; i < n; ++i) {
    const auto& v = d.state.vertices;
    EXPECT_EQ(d.state.lineSlots.lines[i],
              (board::LineEnds{v.vertexX[i], v.vertexY[i], c.toX, c.toY}));
    EXPECT_EQ(d.state.lineSlots.colours[i], 12);
  }
  EXPECT_EQ(d.state.pointP.letter, (board::LetterCorner{c.toX + 25, c.toY - 10}));
  EXPECT_EQ(d.state.gesture.dragVertex, 0);  // Ｐ's drag moved no vertex
}

INSTANTIATE_TEST_SUITE_P(Places, AuxiliaryLinesTest,
                         testing::Values(PointPCase{"inside", 420, 300},
                                         PointPCase{"outside", 100, 600},
                                         PointPCase{"far_off", -5000, 9000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The straight lines that 補助線 takes off the board come back into their own slots when it goes
// off. While it is on the slots show the auxiliary lines alone, and a new straight line goes into
// a slot that is free and holds no waiting line; it stays when 補助線 goes off.
struct DisplacedCase {
  const char* name;
  const char* shape;
  int linesBefore;                // straight lines in slots 0.. before 補助線 goes on
  int linesTried;                 // straight lines dragged out while it is on
  std::vector<int> slotsWhileOn;  // where those go: the rest find no slot
};

void PrintTo(const DisplacedCase& c, std::ostream* out) {
  *out << c.name;
}

// Straight line k, in colour option k % 5, away from every vertex and from Ｐ.
board::LineEnds StraightLine(int k) {
  return {40.0f + 90 * k, 580, 70.0f + 90 * k, 620};
}

void DrawStraightLine(Desk& d, int k) {
  if (d.state.modes.tool != board::Tool::Line) tools::OnLineButtonClicked(d.b);
  if (d.state.modes.tool != board::Tool::Line) return;  // no slot free: 直線 does nothing
  tools::SelectLineColour(d.b, k % 5);
  const board::LineEnds e = StraightLine(k);
  d.Drag(e.x1, e.y1, e.x2, e.y2);
}

bool Hidden(const board::LineEnds& e) {
  return e.x1 == tools::kOutOfSight && e.x2 == tools::kOutOfSight;
}

class DisplacedLinesTest : public testing::TestWithParam<DisplacedCase> {};

TEST_P(DisplacedLinesTest, ComeBackIntoTheirSlotsWhenAuxiliaryLinesGoOff) {
  const DisplacedCase& c = GetParam();
  Desk d;
  tools::ChooseShape(d.b, c.shape);
  const int n = d.state.vertices.vertexCount;
  for (int k = 0; k < c.linesBefore; ++k) DrawStraightLine(d, k);
  const board::LineSlots before = d.state.lineSlots;
  for (int i = 0; i < c.linesBefore; ++i) ASSERT_TRUE(before.inUse[i]) << i;

  tools::OnAuxLinesButtonClicked(d.state);
  for (int k = 0; k < c.linesTried; ++k) DrawStraightLine(d, c.linesBefore + k);
  const board::LineSlots& on = d.state.lineSlots;
  const auto drawnWhileOn = [&](int i) {
    return std::find(c.slotsWhileOn.begin(), c.slotsWhileOn.end(), i) != c.slotsWhileOn.end();
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(on.inUse[i], i < n || drawnWhileOn(i)) << "slot " << i;
    EXPECT_EQ(on.displaced.waiting[i], i < c.linesBefore) << "slot " << i;
    if (i < n) {
      EXPECT_EQ(on.colours[i], 12) << "slot " << i;
    } else if (!drawnWhileOn(i)) {
      EXPECT_TRUE(Hidden(on.lines[i])) << "slot " << i;
    }
  }
  for (std::size_t k = 0; k < c.slotsWhileOn.size(); ++k) {
    EXPECT_EQ(on.lines[c.slotsWhileOn[k]], StraightLine(c.linesBefore + int(k)));
  }
  // No slot is left for another line: 直線 stays off.
  if (int(c.slotsWhileOn.size()) < c.linesTried) {
    tools::OnLineButtonClicked(d.b);
    EXPECT_EQ(d.state.modes.tool, board::Tool::None);
  }

  tools::OnAuxLinesButtonClicked(d.state);
  const board::LineSlots& off = d.state.lineSlots;
  for (int i = 0; i < 8; ++i) {
    if (i < c.linesBefore) {
      EXPECT_TRUE(off.inUse[i]) << "slot " << i;
      EXPECT_EQ(off.lines[i], before.lines[i]) << "slot " << i;
      EXPECT_EQ(off.colours[i], before.colours[i]) << "slot " << i;
    } else if (drawnWhileOn(i)) {
      EXPECT_TRUE(off.inUse[i]) << "slot " << i;
    } else {
      EXPECT_FALSE(off.inUse[i]) << "slot " << i;
      EXPECT_TRUE(Hidden(off.lines[i])) << "slot " << i;
    }
  }
  EXPECT_EQ(off.displaced, board::DisplacedLines{});
  // Every colour went in and came back: the lines before are in colour options 0, 1, 2, …
  for (int i = 0; i < c.linesBefore; ++i) {
    EXPECT_EQ(off.colours[i], tools::kLineColours[i % 5].colour) << "slot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DisplacedLinesTest,
    testing::Values(DisplacedCase{"none_on_a_pentagon", "五角形", 0, 2, {5, 6}},
                    DisplacedCase{"three_on_a_pentagon", "五角形", 3, 1, {5}},
                    DisplacedCase{"seven_on_a_pentagon", "五角形", 7, 2, {7}},
                    DisplacedCase{"three_on_a_triangle", "三角形", 3, 3, {3, 4, 5}},
                    DisplacedCase{"six_on_a_triangle", "三角形", 6, 3, {6, 7}},
                    DisplacedCase{"eight_on_an_octagon", "八角形", 8, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplacedLines, AHandTickedBoxComesBackTickedWithItsLineHidden) {
  Desk d;
  tools::OnSlotBoxClicked(d.state, 6, true);
  tools::OnAuxLinesButtonClicked(d.state);
  EXPECT_FALSE(d.state.lineSlots.inUse[6]);
  tools::OnAuxLinesButtonClicked(d.state);
  EXPECT_TRUE(d.state.lineSlots.inUse[6]);
  EXPECT_TRUE(Hidden(d.state.lineSlots.lines[6]));
}

// The reset and a shape choice clear the waiting lines as they clear the shown ones: nothing comes
// back at the next 補助線 off.
class DisplacedLinesCleared : public testing::TestWithParam<bool> {};

TEST_P(DisplacedLinesCleared, ByTheResetAndAShapeChoice) {
  Desk d;
  for (int k = 0; k < 3; ++k) DrawStraightLine(d, k);
  tools::OnAuxLinesButtonClicked(d.state);
  if (GetParam()) {
    tools::ChooseShape(d.b, "六角形");
  } else {
    tools::ResetScreen(d.b);
  }
  EXPECT_FALSE(d.state.modes.auxLines);
  EXPECT_EQ(d.state.lineSlots.displaced, board::DisplacedLines{});
  tools::OnAuxLinesButtonClicked(d.state);
  tools::OnAuxLinesButtonClicked(d.state);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(d.state.lineSlots.inUse[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Ways, DisplacedLinesCleared, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "shape_choice" : "reset");
});

// A vertex drag: without the trail the bitmap is the wedges of the last position only, drawn
// when the canvas settles; with it each step leaves its own.
class VertexDragTest : public testing::TestWithParam<bool> {};

TEST_P(VertexDragTest, RedrawsTheWedgesOfTheNewPosition) {
  const bool trail = GetParam();
  Desk d;
  d.state.modes.keepTrail = trail;
  d.Press(400, 100);  // Ａ
  ASSERT_EQ(d.state.gesture.dragVertex, 1);
  d.Move(440, 160);
  d.Move(460, 220);
  EXPECT_EQ(d.canvas->redrawWaiting(), !trail);
  EXPECT_EQ(d.state.letters[0], (board::LetterCorner{420, 190}));  // kept its offset from (360, 70)
  d.Release(460, 220);
  const auto& v = d.state.vertices;
  EXPECT_EQ(v.vertexX[0], 460);
  EXPECT_EQ(v.vertexY[0], 220);
  EXPECT_EQ(v.vertexX[5], 460);  // the closing copy
  EXPECT_EQ(d.state.edges[0], (board::LineEnds{460, 220, 200, 350}));
  EXPECT_EQ(d.state.edges[4], (board::LineEnds{650, 250, 460, 220}));
  EXPECT_EQ(d.state.letters[0], (board::LetterCorner{460, 190}));  // placed again where it ended

  // The same pentagon put there from the start: its wedges alone.
  Desk fresh;
  fresh.state.vertices = v;
  fresh.canvas->bitmap().clear();
  board::RefreshAngles(fresh.b);
  const bool same = d.canvas->bitmap().image() == fresh.canvas->bitmap().image();
  EXPECT_EQ(same, !trail);
  EXPECT_EQ(d.state.angles, fresh.state.angles);
}

INSTANTIATE_TEST_SUITE_P(Trail, VertexDragTest, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "with_the_trail" : "without_the_trail");
});

// A vertex beyond the board shows its letter at the board's edge; a press on that letter that
// grabs no vertex by its reach catches the vertex and brings it onto the board's nearest pixel,
// where the vertices may be dragged at all. Ｅ of the pentagon is dragged to `far` first; `setUp`
// then changes the board. The press lands in the middle of Ｅ's letter as the board shows it.
struct CatchCase {
  const char* name;
  float farX, farY;
  std::function<void(board::Board&)> setUp;
  PointerButton button;
  int caught;                  // the 1-based vertex the press drags, 0 for none
  float toX, toY;              // where Ｅ stands after the press
  bool trailKept = false;      // the writing from before the press stays
  bool pointPGrabbed = false;  // the press grabbed Ｐ
};

void PrintTo(const CatchCase& c, std::ostream* os) {
  *os << c.name;
}

void NoChange(board::Board&) {}

class CatchTest : public testing::TestWithParam<CatchCase> {};

TEST_P(CatchTest, PressOnTheLetterOfAVertexBeyondTheBoard) {
  const CatchCase& c = GetParam();
  Desk d;
  d.Drag(650, 250, c.farX, c.farY);
  ASSERT_EQ(d.state.vertices.vertexX[4], c.farX);
  tools::OnMemoButtonClicked(d.b);  // a line of writing with the thin red pen
  d.Drag(100, 600, 300, 600);
  tools::OnMemoButtonClicked(d.b);
  ASSERT_EQ(d.Pixel(200, 600), Palette(12));
  c.setUp(d.b);
  const geometry::Corner shown = geometry::LetterOnBoard(
      {d.state.letters[4].left, d.state.letters[4].top}, geometry::kLetterSize, {846, 630});
  const float x = float(shown.left + geometry::kLetterSize.width / 2);
  const float y = float(shown.top + geometry::kLetterSize.height / 2);
  d.Press(x, y, c.button);
  EXPECT_EQ(d.state.gesture.dragVertex, c.caught);
  EXPECT_EQ(d.state.gesture.draggingP, c.pointPGrabbed);
  EXPECT_EQ(d.state.vertices.vertexX[4], c.toX);
  EXPECT_EQ(d.state.vertices.vertexY[4], c.toY);
  EXPECT_EQ(d.state.vertices.vertexX[5], d.state.vertices.vertexX[0]);
  if (c.caught != 5) return;
  // Ｅ's two edges and, with the auxiliary lines, its line to Ｐ follow it onto the board.
  EXPECT_EQ(d.state.edges[4].x1, c.toX);
  EXPECT_EQ(d.state.edges[3].x2, c.toX);
  if (d.state.modes.auxLines) {
    const board::LineEnds& line = d.state.lineSlots.lines[4];
    EXPECT_TRUE((line.x1 == c.toX && line.y1 == c.toY) || (line.x2 == c.toX && line.y2 == c.toY));
  }
  // The catch is a step of the drag: it clears the writing unless nonClear keeps it.
  d.canvas->settle();
  EXPECT_EQ(d.Pixel(200, 600) == Palette(12), c.trailKept);
  // The drag goes on with the pointer, and ends as any drag does.
  d.Move(x - 100, y + 20);
  EXPECT_EQ(d.state.vertices.vertexX[4], c.toX - 100);
  EXPECT_EQ(d.state.vertices.vertexY[4], c.toY + 20);
  d.Release(x - 100, y + 20);
  EXPECT_EQ(d.state.gesture.dragVertex, 0);
  EXPECT_EQ(geometry::CaptionValue(d.state.angles.captions[geometry::kTotalCaption]), 540);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CatchTest,
    testing::Values(
        CatchCase{"under_the_panel", 900, 250, NoChange, PointerButton::Left, 5, 845, 250},
        CatchCase{"below_the_board", 700, 700, NoChange, PointerButton::Left, 5, 700, 629},
        CatchCase{"far_off_to_the_left", -5000, 300, NoChange, PointerButton::Left, 5, 0, 300},
        CatchCase{"a_billion_off_up_and_right", 1e9f, -1e9f, NoChange, PointerButton::Left, 5, 845,
                  0},
        CatchCase{"with_the_memo_pen", 900, 250,
                  [](board::Board& b) { tools::OnMemoButtonClicked(b); }, PointerButton::Left, 0,
                  900, 250},
        CatchCase{"with_the_straight_line", 900, 250,
                  [](board::Board& b) { tools::OnLineButtonClicked(b); }, PointerButton::Left, 0,
                  900, 250},
        CatchCase{"with_the_auxiliary_lines", 900, 250,
                  [](board::Board& b) { tools::OnAuxLinesButtonClicked(b.state); },
                  PointerButton::Left, 5, 845, 250},
        CatchCase{"with_nonClear", 900, 250,
                  [](board::Board& b) { b.state.modes.keepTrail = true; }, PointerButton::Left, 5,
                  845, 250, true},
        CatchCase{"by_the_right_button", 900, 250, NoChange, PointerButton::Right, 0, 900, 250},
        // Ｄ on the board within reach of the press: the reach rule grabs it, as ever.
        CatchCase{"another_vertex_in_reach", 900, 250,
                  [](board::Board& b) {
                    tools::MouseDown(b, {PointerButton::Left, 550, 500});
                    tools::MouseMove(b, {PointerButton::None, 830, 250});
                    tools::MouseUp(b, {PointerButton::Left, 830, 250});
                  },
                  PointerButton::Left, 4, 900, 250},
        // Ｐ within reach of the press: the press grabs Ｐ alone, as ever.
        CatchCase{"p_in_reach", 900, 250,
                  [](board::Board& b) {
                    tools::OnAuxLinesButtonClicked(b.state);
                    tools::MouseDown(b, {PointerButton::Left, 400, 350});
                    tools::MouseMove(b, {PointerButton::None, 830, 250});
                    tools::MouseUp(b, {PointerButton::Left, 830, 250});
                  },
                  PointerButton::Left, 0, 900, 250, false, true},
        // Ｄ beyond the board too, where Ｅ is: their letters lie on each other, and the one on
        // top, Ｅ's, is caught.
        CatchCase{"two_letters_on_each_other", 900, 250,
                  [](board::Board& b) {
                    tools::MouseDown(b, {PointerButton::Left, 550, 500});
                    tools::MouseMove(b, {PointerButton::None, 900, 250});
                    tools::MouseUp(b, {PointerButton::Left, 900, 250});
                  },
                  PointerButton::Left, 5, 845, 250},
        // Ｅ back on the board at the edge, its letter moved out of reach: the letter of a
        // vertex on the board catches nothing.
        CatchCase{"a_vertex_on_the_board", 845, 250,
                  [](board::Board& b) {
                    b.state.letters[4] = {700, 400};
                  },
                  PointerButton::Left, 0, 845, 250}),
    [](const auto& info) { return std::string(info.param.name); });

// The printed name is the pupil's board's: what begins another board (初期画面, a shape choice,
// the same shape too) takes it off; what works on the same board keeps it.
struct NameCase {
  const char* name;
  std::function<void(Desk&)> action;
  bool kept;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, StaysWithItsBoard) {
  Desk d;
  d.state.printedName = QStringLiteral("山田花子");
  GetParam().action(d);
  EXPECT_EQ(d.state.printedName.isEmpty(), !GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, NameTest,
    testing::Values(
        NameCase{"reset", [](Desk& d) { tools::ResetScreen(d.b); }, false},
        NameCase{"another_shape", [](Desk& d) { tools::ChooseShape(d.b, "三角形"); }, false},
        NameCase{"the_same_shape", [](Desk& d) { tools::ChooseShape(d.b, "五角形"); }, false},
        NameCase{"a_drag", [](Desk& d) { d.Drag(400, 100, 450, 150); }, true},
        NameCase{"a_right_click", [](Desk& d) { d.Press(300, 300, PointerButton::Right); }, true},
        NameCase{"the_memo_pen",
                 [](Desk& d) {
                   tools::OnMemoButtonClicked(d.b);
                   d.Drag(100, 600, 300, 600);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
