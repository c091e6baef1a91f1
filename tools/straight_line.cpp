/*
 * Draws straight lines into the line slots and keeps track of which slots are taken. A press puts
 * a line of zero length into the slot that lineSlots.next names, moves stretch its second end, and
 * the release ticks the slot's box and searches for the next free one. That search must have run
 * before a press can draw, and switching the tool on runs it. Slot indexes are 0-based here, while
 * next is 1-based with 0 for none.
 */
#include "tools/straight_line.h"

#include "tools/memo_pen.h"

namespace tools {
namespace {

constexpr int kSlots = static_cast<int>(board::LineSlots{}.inUse.size());

// The slot the next line goes into (0-based), or -1 when none was found for it.
int NextLine(const board::WindowState& state) {
  const int s = state.lineSlots.next - 1;
  return s >= 0 && s < kSlots ? s : -1;
}

}  // namespace

void OnLineButtonClicked(board::Board& b) {
  board::WindowState& s = b.state;
  if (s.modes.tool == board::Tool::Line) {
    s.looks.lineColoursEnabled = false;
    s.modes.tool = board::Tool::None;
    s.looks.lineBold = false;
    // The switch-on took the bold off the auxiliary lines' button though their mode stayed on, so
    // it comes back here.
    if (s.modes.auxLines) s.looks.auxLinesBold = true;
    return;
  }
  // Searched before anything else changes: with no free slot, a memo mode that is on stays as it
  // was.
  FindFreeSlot(s);
  if (s.lineSlots.next == 0) return;  // all eight slots in use: the tool stays off
  s.looks.lineColoursEnabled = true;
  s.looks.pensEnabled = false;
  HideEraserRing(s);
  // As with the pens: every switch-on starts with black, selected or not before.
  SelectLineColour(b, 3);
  s.modes.tool = board::Tool::Line;
  s.looks.lineBold = true;
  s.looks.memoBold = false;
  s.looks.auxLinesBold = false;
}

void SelectLineColour(board::Board& b, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  b.state.looks.chosenLineColour = index;
  b.state.looks.chosenPen = -1;
  OnLineColourChosen(b, index);
}

void OnLineColourChosen(board::Board& b, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  HideEraserRing(b.state);
  // LineStart copies this into the slot, so a later choice leaves lines already started in their
  // colour.
  b.state.modes.lineColour = kLineColours[index].colour;
}

void OnSlotBoxClicked(board::WindowState& state, int index, bool ticked) {
  if (index < 0 || index >= kSlots) return;
  state.lineSlots.inUse[index] = ticked;
  if (!ticked) HideSlotLine(state, index);
}

void FindFreeSlot(board::WindowState& state) {
  state.lineSlots.next = 0;
  for (int i = 0; i < kSlots; ++i) {
    // With slots 0 and 1 in use and slot 2 waiting, next becomes 4; a line drawn in slot 2 would
    // be overwritten when the waiting one returns.
    if (!state.lineSlots.inUse[i] && !state.lineSlots.displaced.waiting[i]) {
      state.lineSlots.next = i + 1;
      return;
    }
  }
}

void DisplaceStraightLines(board::WindowState& state) {
  board::LineSlots& lineSlots = state.lineSlots;
  for (int i = 0; i < kSlots; ++i) {
    if (!lineSlots.inUse[i]) continue;
    lineSlots.displaced.waiting[i] = true;
    lineSlots.displaced.lines[i] = lineSlots.lines[i];
    lineSlots.displaced.colours[i] = lineSlots.colours[i];
  }
}

// The auxiliary lines' slots have to be freed before this, since freeing a slot afterwards would
// hide the line just brought back.
void BringBackDisplacedLines(board::WindowState& state) {
  board::LineSlots& lineSlots = state.lineSlots;
  for (int i = 0; i < kSlots; ++i) {
    if (!lineSlots.displaced.waiting[i]) continue;
    lineSlots.lines[i] = lineSlots.displaced.lines[i];
    lineSlots.colours[i] = lineSlots.displaced.colours[i];
    OnSlotBoxClicked(state, i, true);  // its box is ticked
  }
  lineSlots.displaced = {};
}

// The old x ends are lost, so ticking the box again does not show the line.
void HideSlotLine(board::WindowState& state, int index) {
  board::LineEnds& line = state.lineSlots.lines[index];
  line.x1 = kOutOfSight;
  line.x2 = kOutOfSight;
}

void ResetStraightLines(board::WindowState& state) {
  state.looks.lineColoursEnabled = false;
  for (int i = 0; i < kSlots; ++i) {
    if (state.lineSlots.inUse[i]) OnSlotBoxClicked(state, i, false);  // the box is unticked
  }
  state.lineSlots.displaced = {};
  state.looks.lineBold = false;
  state.modes.tool = board::Tool::None;
  state.lineSlots.next = 0;
}

// This also reaches a line still being stretched, whose box is not ticked yet and which
// ResetStraightLines passes over.
void HideAllSlotLines(board::WindowState& state) {
  for (int i = 0; i < kSlots; ++i) HideSlotLine(state, i);
}

void LineStart(board::Board& b, float x, float y) {
  board::WindowState& s = b.state;
  if (s.modes.tool != board::Tool::Line) return;
  const int slot = NextLine(s);
  if (slot < 0) return;
  s.gesture.lineDrawing = true;
  s.lineSlots.colours[slot] = s.modes.lineColour;
  s.lineSlots.lines[slot] = {x, y, x, y};
}

void LineStretch(board::WindowState& state, float x, float y) {
  if (!state.gesture.lineDrawing || state.modes.tool != board::Tool::Line) return;
  const int slot = NextLine(state);
  if (slot < 0) return;
  state.lineSlots.lines[slot].x2 = x;
  state.lineSlots.lines[slot].y2 = y;
}

void LineFinish(board::Board& b, float x, float y) {
  board::WindowState& s = b.state;
  const int slot = NextLine(s);
  if (slot < 0) return;
  s.lineSlots.lines[slot].x2 = x;
  s.lineSlots.lines[slot].y2 = y;
  OnSlotBoxClicked(s, slot, true);  // its box is ticked
  s.gesture.lineDrawing = false;
  // Runs after the tick, or it would find the same slot again.
  FindFreeSlot(s);
  if (s.lineSlots.next == 0)
    OnLineButtonClicked(b);  // the last free slot is used: the tool goes off
}

}  // namespace tools
