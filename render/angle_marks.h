#pragma once
// The coloured wedges that mark the interior angles on the drawing surface.

#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "render/surface.h"

namespace render {

// The palette index of vertex i's wedge (0..7).
inline constexpr int WedgeColourIndex(int vertex) {
  return 14 - vertex;
}

// The radius of the wedge of a vertex whose value shows the caption.
float WedgeRadius(const std::string& caption);

// Marks every interior angle with a sector of radius 30 (40 for a shown value under 40) in
// palette colour 14 - i, made on the bitmap itself: black outline, border fill from a seed on the
// bisector, white erase of the outline. No black pixel is left; the draw width is given back and
// the fill style is transparent afterwards. Reads the directions, captions and orientation of the
// last ComputeAngles run, which must belong to the current vertex positions.
void DrawAngleMarks(Surface& surface, const geometry::VertexTable& table,
                    const geometry::AngleTable& angles);

}  // namespace render
