/*
 * Brings the proofs' boxes, the text line and the drawing into step with the board's state.
 * ShowProof builds one ProofView, ShowLine reads it to fill and place the label, and only then
 * does the view go to the surface. The label's measured sizes stay in the panel between calls, so
 * the same text in the same font is not measured again.
 */
#include "ui/proof_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>

#include "board/proofs.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace ui {
namespace {

// Blocked so that a tick set from the state does not reach the box's handlers like a click.
void ShowTicked(QCheckBox* box, bool ticked) {
  if (box->isChecked() == ticked) return;
  const QSignalBlocker quiet(box);
  box->setChecked(ticked);
}

QString TwoRows(const board::ProofView& view) {
  QStringList rows;
  for (const std::string& row : view.rows) rows << QString::fromStdString(row);
  return rows.join(u'\n');
}

// The label's box for a text, as it sizes itself.
QSize BoxOf(QLabel& line, const QString& text) {
  line.setText(text);
  return line.sizeHint();
}

// At scale 2 a label of 300 by 60 widget pixels counts as 150 by 30 on the surface.
board::LineSize InSurfacePixels(QSize box, double scale) {
  return {float(box.width() / scale), float(box.height() / scale)};
}

void ShowLine(Window& w, const board::ProofView& view) {
  QLabel* line = w.proofPanel.line;
  if (view.text.empty()) {
    line->hide();
    line->clear();
    line->setAccessibleName({});
    return;
  }
  const QString one = QString::fromStdString(view.text);
  const QString two = TwoRows(view);
  ProofPanel::Measured& m = w.proofPanel.measured;
  // BoxOf writes into the label and leaves the two-row text there; the text() comparison further
  // down puts the chosen one back.
  if (m.text != one || m.font != line->font()) {
    m = {one, line->font(), BoxOf(*line, one), BoxOf(*line, two)};
  }
  const double scale = w.surface->scale();
  const board::LinePlace place = board::PlaceProofLine(w.state, InSurfacePixels(m.oneRow, scale),
                                                       InSurfacePixels(m.twoRows, scale));
  const QString& text = place.twoRows ? two : one;
  const QSize box = place.twoRows ? m.twoRows : m.oneRow;
  if (line->text() != text) line->setText(text);
  if (line->accessibleName() != one) line->setAccessibleName(one);
  if (line->size() != box) line->resize(box);
  w.surface->placeProofLine(place.corner);
  line->show();
}

}  // namespace

void ShowProof(Window& w) {
  const board::WindowState& s = w.state;
  ProofPanel& panel = w.proofPanel;
  ShowTicked(panel.diagonalsBox, s.proofs.shown == board::Proof::Diagonals);
  ShowTicked(panel.fromPBox, s.proofs.shown == board::Proof::FromP);
  panel.fromPBox->setEnabled(board::FromPAvailable(s));
  board::ProofView view = board::ViewProof(s);
  ShowLine(w, view);
  w.surface->setProof(std::move(view));
}

}  // namespace ui
