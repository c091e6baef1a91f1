#pragma once
// Objects that lie above the drawing surface's bitmap: lines, the eraser circle and letters.
// They are plain data; the surface widget paints them over the bitmap and never into it.

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QRegion>
#include <optional>

namespace ui {

// A line object. Positions are surface pixels as 32-bit floats, allowed anywhere; a line is put
// out of sight by moving both x ends to 1000, beyond the surface's right edge.
struct LineObject {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QRgb colour = qRgb(0, 0, 0);
  int width = 1;
  bool visible = true;
};

// The eraser cursor: the largest circle that fits its box, centred in the box.
struct EraserCursor {
  float left = 0, top = 0;
  int width = 49, height = 33;
  bool visible = true;
  QRgb colour = qRgb(192, 192, 192);
};

// The part of the segment (x1, y1)-(x2, y2) inside the rectangle, or nothing. Works in double
// precision for any finite coordinates, so huge ones never reach an integer conversion.
std::optional<QLineF> ClipSegment(double x1, double y1, double x2, double y2, const QRectF& rect);

// The pen a line object is painted with: its colour and width, with round ends.
QPen OverlayPen(const LineObject& line);

// The area a line object covers on the screen, cut to the rectangle; empty when hidden or outside.
// A slanted line is covered by one short rectangle per band of 16 rows rather than by its
// bounding box, so that moving a long edge repaints little more than the edge itself.
QRegion CoveredArea(const LineObject& line, const QRect& rect);

}  // namespace ui
