#pragma once
// How the surface draws a proof of the angles' total over the bitmap: each triangle lightly
// tinted in a colour of its own and numbered so that the pupils can count them, the diagonals
// dashed, and the full turn round Ｐ as a ring. Translucent, so the wedges show through; painted
// beneath the edges and the lines, never into the bitmap.

#include <QPainter>
#include <QRectF>

#include "board/proofs.h"

namespace ui {

// Paints the proof where it meets `clip`; the painter speaks surface pixels.
void PaintProof(QPainter& painter, const board::ProofView& proof, const QRectF& clip);

// What the proof covers on the surface, in surface pixels, cut to `bounds`; empty when nothing
// is drawn.
QRectF ProofArea(const board::ProofView& proof, const QRectF& bounds);

}  // namespace ui
