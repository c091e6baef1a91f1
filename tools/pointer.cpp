#include "tools/pointer.h"

#include "board/angles.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"

namespace tools {
namespace {

bool NoToolOn(const board::WindowState& state) {
  return state.modes.tool == board::Tool::None;
}

}  // namespace

void MouseDown(board::Board& b, const board::PointerEvent& e) {
  board::WindowState& s = b.state;
  if (e.button == board::PointerButton::Left) {
    // Each test runs whatever the earlier ones found: one press can start a Ｐ drag and a line.
    if (NoToolOn(s)) GrabVertex(s, e.x, e.y, kGrabDistance);
    GrabPointP(s, e.x, e.y, kGrabDistance);
    // A vertex beyond the board is out of reach; its letter at the board's edge is not. Only a
    // press that grabbed nothing by reach looks there, so every other press does as it did.
    if (NoToolOn(s) && s.gesture.dragVertex == 0 && !s.gesture.draggingP) {
      CatchVertexByLetter(b, e.x, e.y);
    }
    PenDown(s);
    LineStart(b, e.x, e.y);
  }
  if (e.button == board::PointerButton::Right) board::RepaintWedges(b);
  s.gesture.lastX = e.x;
  s.gesture.lastY = e.y;
}

void MouseMove(board::Board& b, const board::PointerEvent& e) {
  board::WindowState& s = b.state;
  CentreEraserRing(s, e.x, e.y);
  // A vertex drag goes before a drag of Ｐ; either one keeps the pen and the line still.
  if (s.gesture.dragVertex != 0 && NoToolOn(s)) {
    DragVertexStep(b, e.x, e.y);
  } else if (s.gesture.draggingP) {
    DragPointPStep(b, e.x, e.y);
  } else {
    PenStroke(b, e.x, e.y);
    LineStretch(s, e.x, e.y);
  }
  s.gesture.lastX = e.x;
  s.gesture.lastY = e.y;
}

bool MovesCoalesce(const board::WindowState& s) {
  if (s.modes.keepTrail) return false;
  return (s.gesture.dragVertex != 0 && NoToolOn(s)) || s.gesture.draggingP;
}

void MouseMoves(board::Board& b, std::span<const board::PointerEvent> events) {
  board::WindowState& s = b.state;
  if (events.empty()) return;
  if (!MovesCoalesce(s)) {
    for (const board::PointerEvent& e : events) MouseMove(b, e);
    return;
  }
  const bool vertex = s.gesture.dragVertex != 0 && NoToolOn(s);
  bool following = false;        // the vertex moved since the angles were last computed
  bool repaintsNothing = false;  // Ｐ's last repaint of the wedges changed no pixel
  bool movedOnly = false;        // Ｐ moved since its auxiliary lines were placed
  for (const board::PointerEvent& e : events) {
    CentreEraserRing(s, e.x, e.y);
    if (vertex) {
      if (following && DragMeetsNeighbour(s, e.x, e.y)) FollowDraggedVertex(b);
      MoveDraggedVertex(s, e.x, e.y);
      following = true;
    } else if (!repaintsNothing) {
      // Ｐ moves nothing that the wedges depend on, but each step paints them over the bitmap
      // again. Once a step's painting changed no pixel, every later one finds the same bitmap
      // and the same wedges and changes none either: only Ｐ moves then.
      const std::uint64_t before = b.bitmap().changes();
      DragPointPStep(b, e.x, e.y);
      repaintsNothing = b.bitmap().changes() == before;
    } else {
      MovePointP(s, e.x, e.y);
      movedOnly = true;
    }
    s.gesture.lastX = e.x;
    s.gesture.lastY = e.y;
  }
  if (following) FollowDraggedVertex(b);
  if (movedOnly) PlaceAuxiliaryLines(s);
}

void MouseUp(board::Board& b, const board::PointerEvent& e) {
  board::WindowState& s = b.state;
  // The button of a release is not looked at: any release ends what the press started.
  ReleasePointP(s);
  if (NoToolOn(s)) {
    // The dragged vertex's letter goes where it hides nothing of the figure as it now stands.
    if (s.gesture.dragVertex != 0) PlaceVertexLetter(s, s.gesture.dragVertex - 1);
    s.gesture.dragVertex = 0;
    return;
  }
  PenUp(s);
  if (s.modes.tool == board::Tool::Line && s.gesture.lineDrawing) LineFinish(b, e.x, e.y);
}

bool GestureInProgress(const board::WindowState& state) {
  const board::Gesture& gesture = state.gesture;
  return gesture.dragVertex != 0 || gesture.draggingP || gesture.penDown || gesture.lineDrawing;
}

void EndGesture(board::Board& b) {
  if (!GestureInProgress(b.state)) return;
  MouseUp(b, {board::PointerButton::Left, b.state.gesture.lastX, b.state.gesture.lastY});
  DropGestures(b.state);  // a tool switched during the gesture may have left a flag behind
}

void DropGestures(board::WindowState& state) {
  board::Gesture& gesture = state.gesture;
  gesture.dragVertex = 0;
  gesture.draggingP = false;
  gesture.penDown = false;
  gesture.lineDrawing = false;
}

}  // namespace tools
