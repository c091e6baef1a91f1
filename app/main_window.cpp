#include "app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <cmath>

#include "app/frame_pacing.h"
#include "app/scaling.h"
#include "render/surface.h"

#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"
#include "ui/angles.h"
#include "ui/board_picture.h"
#include "ui/drawing_surface.h"
#include "ui/grid.h"
#include "ui/printing.h"
#include "ui/readout_panel.h"

namespace app {

MainWindow::MainWindow() {
  BuildLayout();
  layout_ = RememberLayout(*this, parts_.readout);
  ConnectHandlers();
  LoadStartup();
  new FramePacer(this);
}

void MainWindow::ToggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double scale = FitScale(event->size());
  const QPoint offset = LetterboxOffset(event->size(), scale);
  if (scale == scale_ && parts_.surface->pos() == SurfaceCorner(scale, offset)) return;
  scale_ = scale;
  ApplyScale(*this, layout_, *parts_.surface, parts_.readout, scale, offset);
}

void MainWindow::ConnectHandlers() {
  ui::Window& f = parts_;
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
    const QPoint offset = parts_.surface->pos() - SurfaceCorner(scale_, QPoint());
    if (scale_ == 1) return ui::RenderWindowArea(*this, QRect(offset, kLayoutSize));
    ApplyScale(*this, layout_, *parts_.surface, parts_.readout, 1, QPoint());
    QImage image = ui::RenderWindowArea(*this, QRect(QPoint(), kLayoutSize));
    ApplyScale(*this, layout_, *parts_.surface, parts_.readout, scale_, offset);
    return image;
  };
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, [picture] { ui::CopyBoardPicture(picture()); });
  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this,
          [this, picture] { ui::SaveBoardPicture(parts_, *this, picture()); });
  connect(f.resetButton, &QPushButton::clicked, this, [this] { OnResetButtonClicked(); });
  connect(f.quitButton, &QPushButton::clicked, this, [this] { OnQuitButtonClicked(); });
  connect(f.memoButton, &QPushButton::clicked, this, [&f] { tools::OnMemoButtonClicked(f); });
  connect(f.gridButton, &QPushButton::clicked, this, [&f] { ui::OnGridButtonClicked(f); });
  connect(f.lineButton, &QPushButton::clicked, this, [&f] { tools::OnLineButtonClicked(f); });
  connect(f.printButton, &QPushButton::clicked, this,
          [this] { ui::OnPrintButtonClicked(parts_, *this); });
  connect(f.auxLinesButton, &QPushButton::clicked, this,
          [&f] { tools::OnAuxLinesButtonClicked(f); });
  connect(f.shapeList, &QComboBox::activated, this, [this] { OnShapeChosen(); });
  f.surface->setPointerHandlers({
      [&f](const ui::PointerEvent& e) { tools::MouseDown(f, e); },
      [&f](const ui::PointerEvent& e) { tools::MouseMove(f, e); },
      [&f](const ui::PointerEvent& e) { tools::MouseUp(f, e); },
  });

  connect(f.nonClearBox, &QCheckBox::toggled, this,
          [&f](bool ticked) { f.state.modes.keepTrail = ticked; });
  // toggled() fires for the program's own changes too, nested, as a click would.
  for (int i = 0; i <= 7; ++i) {
    connect(f.slotBoxes[i], &QCheckBox::toggled, this, [&f, i] { tools::OnSlotBoxClicked(f, i); });
  }
  for (int i = 0; i <= 1; ++i) {
    connect(f.readoutBoxes[i], &QCheckBox::toggled, this,
            [&f, i] { ui::OnReadoutBoxClicked(f, i); });
  }
  // An option's click runs when it becomes the selected one of the group.
  for (int i = 0; i <= 11; ++i) {
    connect(f.penOptions[i], &QRadioButton::toggled, this, [&f, i](bool on) {
      if (on) tools::OnPenChosen(f, i);
    });
  }
  for (int i = 0; i <= 4; ++i) {
    connect(f.lineColourOptions[i], &QRadioButton::toggled, this, [&f, i](bool on) {
      if (on) tools::OnLineColourChosen(f, i);
    });
  }
}

void MainWindow::LoadStartup() {
  ui::Window& f = parts_;
  setWindowTitle("Tavelin (by Oskaro)");
  // All coordinates are pixels already: the window's and the surface's.
  f.surface->bitmap().setDrawWidth(3);
  ui::CreateGridLines(f);
  for (int i = 0; i <= 8; ++i) {
    f.readout.rows[i].name->hide();
    f.readout.rows[i].value->hide();
    f.readout.rows[i].degree->hide();
  }
  f.state.modes.angleShown = false;
  f.state.modes.totalShown = false;
  f.state.vertices.vertexCount = 5;
  geometry::LoadPresetPolygon(f.state.vertices);
  f.state.modes.penColour = 12;
  f.state.modes.lineColour = 15;
  // penOptions[0] is already selected, so this raises nothing; selecting lineColourOptions[3] does,
  // and its click sets the line colour to black.
  f.penOptions[0]->setChecked(true);
  f.lineColourOptions[3]->setChecked(true);
  ResetScreen();
}

void MainWindow::ResetScreen() {
  ui::Window& f = parts_;
  render::Surface& bitmap = f.surface->bitmap();
  bitmap.setDrawWidth(3);
  bitmap.clear();
  // Each tool and view goes back to off; the slots are freed before the angles are drawn.
  tools::ResetMemoPen(f);
  ui::ResetGrid(f);
  tools::ResetStraightLines(f);
  tools::ResetAuxiliaryLines(f);
  ui::RefreshAngles(f);
  tools::ResetPolygon(f);
  tools::HideAllSlotLines(f);
  f.surface->flushSurface();
}

void MainWindow::OnResetButtonClicked() {
  ResetScreen();
}

void MainWindow::OnQuitButtonClicked() {
  close();
  QApplication::quit();
}

void MainWindow::OnShapeChosen() {
  ui::Window& f = parts_;
  // Six independent tests, each reading the list's text afresh.
  for (const auto& shape : geometry::kShapeNames) {
    if (f.shapeList->currentText() ==
        QString::fromUtf8(shape.text.data(), int(shape.text.size()))) {
      f.state.vertices.vertexCount = shape.vertexCount;
      geometry::LoadPresetPolygon(f.state.vertices);
    }
  }
  ui::ShowRowsForShape(f);
  ResetScreen();
}

}  // namespace app
