/*
 * Brings the proof controls and the surface into line with the window's state. ShowProof builds
 * one view from that state and uses it for both the text rows and the drawing, so the two agree.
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

void ShowTicked(QCheckBox* box, bool ticked) {
  if (box->isChecked() == ticked) return;
  // setChecked would otherwise emit the box's signals, as if the user had ticked it.
  const QSignalBlocker quiet(box);
  box->setChecked(ticked);
}

// The rows a little apart: set close, the signs of one row touch the digits of the next.
QString RowsText(const board::ProofView& view) {
  // Empty text rather than an empty paragraph, because ShowLine hides the label by it.
  if (view.rows.empty()) return {};
  QStringList rows;
  for (const std::string& row : view.rows) rows << QString::fromStdString(row).toHtmlEscaped();
  return QStringLiteral("<p style=\"line-height:115%\">") + rows.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

void ShowLine(QLabel* line, const board::ProofView& view) {
  const QString rows = RowsText(view);
  // Unchanged rows skip the new layout; visibility is still set below.
  if (line->text() != rows) {
    line->setText(rows);
    line->setAccessibleName(QString::fromStdString(view.text));
    line->adjustSize();
  }
  line->setVisible(!rows.isEmpty());
}

}  // namespace

void ShowProof(Window& w) {
  const board::WindowState& s = w.state;
  ProofPanel& panel = w.proofPanel;
  ShowTicked(panel.diagonalsBox, s.proofs.shown == board::Proof::Diagonals);
  ShowTicked(panel.fromPBox, s.proofs.shown == board::Proof::FromP);
  panel.fromPBox->setEnabled(board::FromPAvailable(s));
  board::ProofView view = board::ViewProof(s);
  ShowLine(panel.line, view);
  // Moved last, since ShowLine still reads the view.
  w.surface->setProof(std::move(view));
}

}  // namespace ui
