#pragma once
// The two ways the lesson cuts a polygon into triangles to show that its angles add up to
// (n - 2) x 180: diagonals from one vertex (n - 2 triangles), and segments from a point P inside
// to every vertex (n triangles, less the 360 degrees round P).
//
// Vertices are indices 0..n-1 of the vertex table (entry n, the closing copy, is never named).
// Every answer is decided exactly on the float coordinates, as IsSimple is, and holds for
// polygons running either way round on the screen. Nothing here allocates.

#include <array>

#include "geometry/polygon.h"

namespace geometry {

// Whether the segment from vertex i to vertex j is a diagonal of the polygon: not an edge, its
// inside within the polygon's inside, meeting the outline only at its two ends (a vertex lying on
// it makes it no diagonal). False when the polygon is not simple or i, j are not two vertices.
bool IsDiagonal(const VertexTable& table, int i, int j);

// Whether every diagonal from vertex k, to k + 2 .. k - 2, is a diagonal in the sense above; then
// the triangles (k, k + m, k + m + 1) cut the polygon. True for every vertex of a triangle.
bool FanFits(const VertexTable& table, int k);

// Three vertex indices, in the order the outline runs, so every triangle turns the same way
// round as the polygon and none has zero area.
using Triangle = std::array<int, 3>;

struct Diagonal {
  int from;
  int to;
};

enum class Cut {
  Fan,        // the diagonals all leave fanVertex
  Ears,       // the preferred vertex's diagonals leave the polygon: ears cut off one by one
  NotSimple,  // crossing, touching, a zero-length edge, a count outside 3..8, no number: no cut
};

struct Triangulation {
  Cut cut = Cut::NotSimple;
  int fanVertex = -1;     // the shared vertex for Fan, else -1
  int triangleCount = 0;  // n - 2, or 0 for NotSimple
  std::array<Triangle, kMaxVertices - 2> triangles{};
  int diagonalCount = 0;  // n - 3, or 0 for NotSimple
  std::array<Diagonal, kMaxVertices - 3> diagonals{};
};

// Cuts a simple polygon into n - 2 triangles by n - 3 diagonals that neither cross nor touch
// except at shared ends: the fan from preferredVertex when FanFits, otherwise by cutting off ears.
// A preferredVertex outside 0..n-1 asks for no fan.
Triangulation Triangulate(const VertexTable& table, int preferredVertex);

enum class Place { Inside, OnBoundary, Outside, FigureNotSimple };

// Where the point (px, py) lies: on an edge or a vertex is OnBoundary. FigureNotSimple whenever
// the polygon is not simple, wherever the point is; a coordinate that is no number is Outside.
Place LocatePoint(const VertexTable& table, float px, float py);

enum class PointFanStatus {
  SeesEveryVertex,  // the n triangles cut the polygon
  Outside,
  OnBoundary,
  NotVisible,  // inside, but the segment to hiddenVertex leaves the polygon or touches its outline
  NotSimple,
};

// Triangle i of the fan from P is (P, vertex i, vertex (i + 1) mod n).
struct PointFan {
  PointFanStatus status = PointFanStatus::NotSimple;
  int hiddenVertex = -1;  // the first vertex P does not see, for NotVisible, else -1
  int triangleCount = 0;  // n when P sees every vertex, else 0
};

// Whether the point (px, py) sees every vertex: it lies strictly inside, and each segment from it
// to a vertex stays inside the polygon, meeting the outline only at that vertex. Only then do the
// n triangles from P cut the polygon, their angles at P making up the full 360 degrees.
PointFan FanFromPoint(const VertexTable& table, float px, float py);

}  // namespace geometry
