#pragma once
// The three pointer handlers of the drawing surface. There is no single active tool: each handler
// tests the mode flags in a fixed order, and one press may start more than one thing.

#include <span>

#include "board/board.h"
#include "board/pointer_event.h"

namespace tools {

// How far from a vertex or from Ｐ a press may be, on each axis, to grab it (inclusive).
inline constexpr float kGrabDistance = 30;

void MouseDown(board::Board& b, const board::PointerEvent& event);
void MouseMove(board::Board& b, const board::PointerEvent& event);
void MouseUp(board::Board& b, const board::PointerEvent& event);

// Whether the moves that come now drag a vertex or Ｐ so that each move's result takes the place
// of the one before (no trail is kept): of a burst of them between two frames only the last one
// shows, and MouseMoves makes the burst's result with the work of one move.
bool MovesCoalesce(const board::WindowState& state);
// The moves of a burst, in order: the board ends exactly as after MouseMove for each in turn.
void MouseMoves(board::Board& b, std::span<const board::PointerEvent> events);

// True between a press and its release while the press drags a vertex or Ｐ, writes with the pen
// or draws a line.
bool GestureInProgress(const board::WindowState& state);
// Ends the gesture in progress as a release at the pointer's last position would (a line is
// finished there), so that nothing moves or draws again without a new press.
void EndGesture(board::Board& b);
// Forgets every gesture in progress without finishing it.
void DropGestures(board::WindowState& state);

}  // namespace tools
