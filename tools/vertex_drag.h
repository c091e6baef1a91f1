#pragma once
// Dragging a vertex: its letter, its two edges, the angles and the wedges follow every move.

#include "ui/window.h"

namespace tools {

// How far from a vertex a press may be, on each axis, to grab it (inclusive).
inline constexpr float kGrabDistance = 30;

// Looks for the vertex within reach of (x, y); when several are, the highest-numbered one wins.
// Sets dragVertex to its 1-based number, or 0.
void GrabVertex(ui::Window& form, float x, float y);

// Moves the grabbed vertex by the pointer's movement since the last event and redraws.
void DragVertexStep(ui::Window& form, float x, float y);

// Clears the surface and paints the current wedges again, without recomputing them.
void RepaintWedges(ui::Window& form);

}  // namespace tools
