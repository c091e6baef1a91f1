/*
 * Wires the main window's controls to their handlers, loads the starting shape and fits the layout
 * to the window. User events reach the tools and ui functions through the connections made in
 * ConnectHandlers, and nearly all of them work on the one shared form_. Form_Load and Combo1_Click
 * set the polygon in form_.vertices and then call ResetScreen, which clears the tool modes and
 * redraws from it. Scaling is separate: resizeEvent keeps scale_ in step with the window, and the
 * picture shortcuts depend on it to restore the layout.
 */
#include "app/form1.h"

#include <QApplication>
#include <QResizeEvent>
#include <QShortcut>
#include <cmath>

#include "app/frame_pacing.h"
#include "app/scaling.h"

#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/straight_line.h"
#include "ui/angles.h"
#include "ui/board_picture.h"
#include "ui/grid.h"
#include "ui/printing.h"
#include "ui/readout_panel.h"

namespace app {

// Shifts a letter off its vertex by an amount that depends on where the vertex lies. A vertex at
// (400, 300) gets its letter at (360, 270), one at (420, 320) at (400, 310), and one at (450, 350)
// at (450, 360).
QPointF LetterPlace(float x, float y) {
  const float left = x <= 400 ? x - 40 : (x < 450 ? x - 20 : x);
  const float top = y <= 300 ? y - 30 : (y < 350 ? y - 10 : y + 10);
  return {left, top};
}

Form1::Form1() {
  BuildLayout();
  RememberLayout(*this);
  // Must come before Form_Load, which selects Option2[3] and relies on the connected click to set
  // the line colour.
  ConnectHandlers();
  Form_Load();
  new FramePacer(this);
}

void Form1::ToggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double scale = FitScale(event->size());
  const QPoint offset = LetterboxOffset(event->size(), scale);
  // The surface's corner is at (8, 48) in the layout, so at scale 1.5 it belongs at offset + (12,
  // 72). The position is tested as well as the scale because a resize can shift the letterbox
  // offset while the scale stays the same.
  if (scale == scale_ && form_.gamen->pos() == offset + QPoint(int(std::lround(8 * scale)),
                                                               int(std::lround(48 * scale)))) {
    return;
  }
  scale_ = scale;
  ApplyScale(*this, *form_.gamen, scale, offset);
}

void Form1::ConnectHandlers() {
  // The lambdas below capture this reference, which stays valid because form_ is a member of the
  // window.
  ui::Form& f = form_;
  auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
  connect(fullScreen, &QShortcut::activated, this, [this] { ToggleFullScreen(); });
  auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(leave, &QShortcut::activated, this, [this] {
    if (isFullScreen()) showNormal();
  });
  // The board as a picture at the layout's own size, whatever the window's scale: a scaled
  // layout is put at scale 1 for the rendering and back before any other event is handled, so
  // the screen never shows it.
  const auto picture = [this] {
    // Recovers the letterbox offset from the surface's present position by undoing the sum that
    // resizeEvent tests against.
    const QPoint offset =
        form_.gamen->pos() - QPoint(int(std::lround(8 * scale_)), int(std::lround(48 * scale_)));
    if (scale_ == 1) return ui::RenderWindowArea(*this, QRect(offset, kLayoutSize));
    ApplyScale(*this, *form_.gamen, 1, QPoint());
    QImage image = ui::RenderWindowArea(*this, QRect(QPoint(), kLayoutSize));
    // scale_ was left alone during the rendering, so it still holds the scale to go back to.
    ApplyScale(*this, *form_.gamen, scale_, offset);
    return image;
  };
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, [picture] { ui::CopyBoardPicture(picture()); });
  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this,
          [this, picture] { ui::SaveBoardPicture(form_, *this, picture()); });
  connect(f.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(f.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(f.Command3, &QPushButton::clicked, this, [&f] { tools::Command3_Click(f); });
  connect(f.Command4, &QPushButton::clicked, this, [&f] { ui::Command4_Click(f); });
  connect(f.Command5, &QPushButton::clicked, this, [&f] { tools::Command5_Click(f); });
  connect(f.Command6, &QPushButton::clicked, this, [this] { ui::Command6_Click(form_, *this); });
  connect(f.Command7, &QPushButton::clicked, this, [&f] { tools::Command7_Click(f); });
  connect(f.Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  f.gamen->setPointerHandlers({
      [&f](const ui::PointerEvent& e) { tools::MouseDown(f, e); },
      [&f](const ui::PointerEvent& e) { tools::MouseMove(f, e); },
      [&f](const ui::PointerEvent& e) { tools::MouseUp(f, e); },
  });

  // toggled() fires for the program's own changes too, nested, as a click would.
  for (int i = 0; i <= 7; ++i) {
    connect(f.Check1[i], &QCheckBox::toggled, this, [&f, i] { tools::Check1_Click(f, i); });
  }
  for (int i = 0; i <= 1; ++i) {
    connect(f.Check2[i], &QCheckBox::toggled, this, [&f, i] { ui::Check2_Click(f, i); });
  }
  // An option's click runs when it becomes the selected one of the group.
  for (int i = 0; i <= 11; ++i) {
    // toggled() also fires with false for the option that loses the selection; that signal is
    // ignored.
    connect(f.Option1[i], &QRadioButton::toggled, this, [&f, i](bool on) {
      if (on) tools::Option1_Click(f, i);
    });
  }
  for (int i = 0; i <= 4; ++i) {
    connect(f.Option2[i], &QRadioButton::toggled, this, [&f, i](bool on) {
      if (on) tools::Option2_Click(f, i);
    });
  }
}

void Form1::Form_Load() {
  ui::Form& f = form_;
  setWindowTitle("Tavelin (by Oskaro)");
  // All coordinates are pixels already: the window's and the surface's.
  f.gamen->surface().setDrawWidth(3);
  ui::CreateGridLines(f);
  for (int i = 0; i <= 8; ++i) {
    f.Label3[i]->hide();
    f.Label5[i]->hide();
    f.Label6[i]->hide();
  }
  f.angleShown = 0;
  f.totalShown = 0;
  // The count is set before the call because LoadPresetPolygon is given nothing but f.vertices to
  // tell which polygon is wanted.
  f.vertices.vertexCount = 5;
  geometry::LoadPresetPolygon(f.vertices);
  f.penColor = 12;
  f.lineColor = 15;
  // Option1(0) is already selected, so this raises nothing; selecting Option2(3) does, and its
  // click sets the line colour to black.
  f.Option1[0]->setChecked(true);
  f.Option2[3]->setChecked(true);
  ResetScreen();
}

// Brings the tools and the drawing back to their starting state, but keeps vertexCount and draws
// the outline from the coordinates that f.vertices holds at the time.
void Form1::ResetScreen() {
  ui::Form& f = form_;
  ui::Gamen& g = *f.gamen;
  const int n = f.vertices.vertexCount;

  g.surface().setDrawWidth(3);
  g.surface().clear();
  g.setShape(g.Shape1.left, g.Shape1.top, g.Shape1.width, false);
  ui::HideGrid(f);
  for (QRadioButton* option : f.Option1) option->setEnabled(false);
  for (QRadioButton* option : f.Option2) option->setEnabled(false);
  // setChecked raises toggled() only for a box that was ticked, so Check1_Click runs for those
  // boxes alone, in the middle of this reset.
  for (QCheckBox* box : f.Check1) box->setChecked(false);  // a ticked box frees its slot
  ui::SetBold(f.Command3, false);
  ui::SetBold(f.Command5, false);
  ui::SetBold(f.Command7, false);
  // The modes and slots are zeroed after the boxes are unticked, so anything those clicks set in
  // these fields is overwritten.
  f.memoMode = 0;
  f.lineMode = 0;
  f.auxMode = 0;
  f.lineSlot = 0;
  f.dragVertex = 0;
  f.gridShown = 0;
  f.pointPX = 400;
  f.pointPY = 350;

  ui::ComputeAngles(f);  // DrawAngleMarks reads the captions this writes
  ui::DrawAngleMarks(f);

  const auto& x = f.vertices.vertexX;
  const auto& y = f.vertices.vertexY;
  for (int i = 0; i <= n - 1; ++i) {
    g.setVisible(g.Line1[i], true);
    g.setEnds(g.Line1[i], x[i], y[i], x[i + 1], y[i + 1]);
    const QPointF letter = LetterPlace(x[i], y[i]);
    g.placeLabel(g.Label2[i], float(letter.x()), float(letter.y()));
    g.Label2[i].label->show();
  }
  // The lines and letters beyond the shape may still show from a larger one; with 5 vertices these
  // are 5, 6 and 7.
  for (int i = n; i <= 7; ++i) {
    g.setVisible(g.Line1[i], false);
    g.Label2[i].label->hide();
  }
  g.Label2[8].label->hide();
  for (int i = 0; i <= 7; ++i) tools::HideSlotLine(f, i);
  // Flushed once, after all the drawing above.
  g.flushSurface();
}

// Does not load the preset again, so the polygon is not put back to its preset coordinates here.
void Form1::Command1_Click() {
  ResetScreen();
}

void Form1::Command2_Click() {
  close();
  // Closing one window ends a Qt program only if it was the last one open; quit() asks for the end
  // directly.
  QApplication::quit();
}

void Form1::Combo1_Click() {
  ui::Form& f = form_;
  // Six independent tests, each reading the list's text afresh.
  for (const auto& shape : geometry::kShapeNames) {
    // The length is passed explicitly, so the conversion does not depend on a terminating zero. A
    // text that matches no name leaves the polygon as it was, and the screen is still reset below.
    if (f.Combo1->currentText() == QString::fromUtf8(shape.text.data(), int(shape.text.size()))) {
      f.vertices.vertexCount = shape.vertexCount;
      geometry::LoadPresetPolygon(f.vertices);
    }
  }
  ui::ShowRowsForShape(f);
  ResetScreen();
}

}  // namespace app
