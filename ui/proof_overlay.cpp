/*
 * Paints a proof in layers: tinted triangles, dashed diagonals over them, the ring and caption of
 * the full turn, and the numbers last so that no other layer covers them. ProofArea measures the
 * same parts with their margins, and PaintProof asks it first whether the proof meets the clip at
 * all.
 */
#include "ui/proof_overlay.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "ui/overlay.h"

namespace ui {
namespace {

// Light, clearly different hues, one per triangle (at most eight, round Ｐ of an octagon), so
// that two neighbours never share one.
constexpr std::array<QRgb, 8> kTints{
    qRgb(255, 150, 40), qRgb(40, 140, 255), qRgb(60, 200, 60), qRgb(200, 80, 220),
    qRgb(255, 90, 120), qRgb(0, 190, 190),  qRgb(190, 170, 0), qRgb(120, 120, 255),
};
constexpr int kTintAlpha = 70;
const QColor kDiagonalColour(0, 0, 128);
const QColor kNumberColour(60, 60, 60);
const QColor kTurnColour(0, 110, 0);
constexpr double kTurnRadius = 16;
// Room round the figure for the numbers, the dashes' ends and the turn's caption.
constexpr double kPad = 12;
// Half the caption box's width; half of it again, 24, is the box's height. Added to the radius it
// gives 16 + 48 = 64 on each side of the centre, which holds the caption's bottom edge at 16 + 24
// = 40.
constexpr double kTurnCaptionRoom = 48;

bool Finite(const board::ProofPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

QPolygonF TrianglePolygon(const std::array<board::ProofPoint, 3>& t) {
  return QPolygonF({QPointF(t[0].x, t[0].y), QPointF(t[1].x, t[1].y), QPointF(t[2].x, t[2].y)});
}

QFont NumberFont() {
  QFont font;
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

}  // namespace

// The numbers need no box of their own: a centroid lies between its corners, so its 24-pixel
// square stays inside the padded corners' union.
QRectF ProofArea(const board::ProofView& proof, const QRectF& bounds) {
  QRectF area;
  const auto add = [&area](const board::ProofPoint& p, double room) {
    // One infinite or NaN corner would spoil the whole union, so it is left out and the other
    // corners still count.
    if (!Finite(p)) return;
    const QRectF box(p.x - room, p.y - room, 2 * room, 2 * room);
    area = area.isNull() ? box : area.united(box);
  };
  for (const auto& t : proof.triangles) {
    for (const board::ProofPoint& p : t) add(p, kPad);
  }
  for (const auto& d : proof.diagonals) {
    for (const board::ProofPoint& p : d) add(p, kPad);
  }
  if (proof.turnAtP) add(proof.p, kTurnRadius + kTurnCaptionRoom);
  return area.intersected(bounds);
}

void PaintProof(QPainter& painter, const board::ProofView& proof, const QRectF& clip) {
  // Without triangles the diagonals and the turn are not painted either.
  if (proof.triangles.empty() || !ProofArea(proof, clip).isValid()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Far-off vertices stay in reach of the painter's arithmetic: everything is cut to the clip.
  const QPolygonF room(clip.adjusted(-kPad, -kPad, kPad, kPad));

  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < proof.triangles.size(); ++i) {
    // A ninth triangle would start again at the first tint.
    QColor tint(kTints[i % kTints.size()]);
    tint.setAlpha(kTintAlpha);
    painter.setBrush(tint);
    painter.drawPolygon(TrianglePolygon(proof.triangles[i]).intersected(room));
  }

  QPen dashes(kDiagonalColour, 2, Qt::DashLine, Qt::RoundCap);
  painter.setPen(dashes);
  for (const auto& d : proof.diagonals) {
    // Nothing comes back for an end that is not finite or a diagonal that misses the room. The
    // round ends of a cut diagonal fall outside the clip, since the room is 12 pixels wider on
    // each side.
    const auto line = ClipSegment(d[0].x, d[0].y, d[1].x, d[1].y, room.boundingRect());
    if (line) painter.drawLine(*line);
  }

  if (proof.turnAtP && Finite(proof.p)) {
    const QPointF p(proof.p.x, proof.p.y);
    painter.setPen(QPen(kTurnColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(p, kTurnRadius, kTurnRadius);
    painter.setFont(NumberFont());
    painter.drawText(QRectF(p.x() - kTurnCaptionRoom, p.y() + kTurnRadius, 2 * kTurnCaptionRoom,
                            kTurnCaptionRoom / 2),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("360°"));
  }

  // Each triangle's number at its centroid, which lies inside it.
  painter.setFont(NumberFont());
  painter.setPen(kNumberColour);
  for (std::size_t i = 0; i < proof.triangles.size(); ++i) {
    const auto& t = proof.triangles[i];
    const QPointF centre((t[0].x + t[1].x + t[2].x) / 3.0, (t[0].y + t[1].y + t[2].y) / 3.0);
    // Tested against the room, not the clip: a centre up to 12 pixels outside can still have part
    // of its number showing.
    if (!room.boundingRect().contains(centre)) continue;
    painter.drawText(QRectF(centre.x() - kPad, centre.y() - kPad, 2 * kPad, 2 * kPad),
                     Qt::AlignCenter, QString::number(i + 1));
  }
  painter.restore();
}

}  // namespace ui
