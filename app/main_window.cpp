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
  ConnectUndo();
  LoadStartup();
  history_.start();
  // A drag step leaves its redraw of the bitmap for the frame that shows it.
  new FramePacer(this, [this] { parts_.surface->flushSurface(); });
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
  ui::Window& w = parts_;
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
  connect(save, &QShortcut::activated, this, [this, picture] {
    ui::SaveBoardPicture(parts_, *this, picture());
    activateWindow();
  });
  // A click of a button or a shape choice may come while a button is held on the surface (by
  // the keyboard or the program), so it ends the gesture first.
  const auto clicked = [this](QPushButton* button, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { Act(true, handler); });
  };
  clicked(w.resetButton, [this] { OnResetButtonClicked(); });
  connect(w.quitButton, &QPushButton::clicked, this, [this] { OnQuitButtonClicked(); });
  clicked(w.memoButton, [&w] { tools::OnMemoButtonClicked(w); });
  clicked(w.gridButton, [&w] { ui::OnGridButtonClicked(w); });
  clicked(w.lineButton, [&w] { tools::OnLineButtonClicked(w); });
  // Printing is no step: the name line it shows is not part of what undo gives back.
  // After its dialogs the window takes the keys again, undo and redo among them.
  clicked(w.printButton, [this] {
    ui::OnPrintButtonClicked(parts_, *this);
    activateWindow();
  });
  clicked(w.auxLinesButton, [&w] { tools::OnAuxLinesButtonClicked(w); });
  connect(w.shapeList, &QComboBox::activated, this,
          [this] { Act(true, [this] { OnShapeChosen(); }); });
  // A press or a release ends a step once no gesture goes on: at the release, or after a right
  // click. A move is always inside a gesture or changes nothing that counts.
  w.surface->setPointerHandlers({
      [this, &w](const ui::PointerEvent& e) { Act(false, [&] { tools::MouseDown(w, e); }); },
      [this, &w](const ui::PointerEvent& e) {
        ++actionDepth_;
        tools::MouseMove(w, e);
        --actionDepth_;
      },
      [this, &w](const ui::PointerEvent& e) { Act(false, [&] { tools::MouseUp(w, e); }); },
      // A tap of more fingers follows: the press of the first one is no action.
      [this] {
        if (actionDepth_ == 0) history_.revert();
      },
      [this](int fingers) {
        if (fingers == 2) Undo();
        if (fingers == 3) Redo();
      },
  });

  // The boxes and options are clicked with the mouse, never while it holds a gesture.
  connect(w.nonClearBox, &QCheckBox::toggled, this,
          [this, &w](bool ticked) { Act(false, [&] { w.state.modes.keepTrail = ticked; }); });
  // toggled() fires for the program's own changes too, nested, as a click would.
  for (int i = 0; i <= 7; ++i) {
    connect(w.slotBoxes[i], &QCheckBox::toggled, this,
            [this, &w, i] { Act(false, [&] { tools::OnSlotBoxClicked(w, i); }); });
  }
  for (int i = 0; i <= 1; ++i) {
    connect(w.readoutBoxes[i], &QCheckBox::toggled, this,
            [this, &w, i] { Act(false, [&] { ui::OnReadoutBoxClicked(w, i); }); });
  }
  // An option's click runs when it becomes the selected one of the group.
  for (int i = 0; i <= 11; ++i) {
    connect(w.penOptions[i], &QRadioButton::toggled, this, [this, &w, i](bool on) {
      if (on) Act(false, [&] { tools::OnPenChosen(w, i); });
    });
  }
  for (int i = 0; i <= 4; ++i) {
    connect(w.lineColourOptions[i], &QRadioButton::toggled, this, [this, &w, i](bool on) {
      if (on) Act(false, [&] { tools::OnLineColourChosen(w, i); });
    });
  }
}

void MainWindow::ConnectUndo() {
  // One shortcut per key: two shortcuts of the same key would both stay silent as ambiguous.
  QList<QKeySequence> undoKeys = QKeySequence::keyBindings(QKeySequence::Undo);
  undoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
  redoKeys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  QList<QKeySequence> taken;
  const auto bind = [this, &taken](const QList<QKeySequence>& keys, void (MainWindow::*run)()) {
    for (const QKeySequence& key : keys) {
      if (key.isEmpty() || taken.contains(key)) continue;
      taken.append(key);
      auto* shortcut = new QShortcut(key, this);
      connect(shortcut, &QShortcut::activated, this, [this, run] { (this->*run)(); });
    }
  };
  bind(undoKeys, &MainWindow::Undo);
  bind(redoKeys, &MainWindow::Redo);
}

void MainWindow::Act(bool interrupts, const std::function<void()>& handler) {
  const bool outermost = actionDepth_ == 0;
  if (outermost && interrupts) EndGestureAsStep();
  ++actionDepth_;
  handler();
  --actionDepth_;
  if (outermost && !tools::GestureInProgress(parts_)) {
    parts_.surface->flushSurface();
    history_.commit();
  }
}

void MainWindow::EndGestureAsStep() {
  if (!tools::GestureInProgress(parts_)) return;
  tools::EndGesture(parts_);
  parts_.surface->flushSurface();
  history_.commit();
}

void MainWindow::Undo() {
  if (actionDepth_ != 0) return;
  EndGestureAsStep();
  history_.undo();
}

void MainWindow::Redo() {
  if (actionDepth_ != 0) return;
  EndGestureAsStep();
  history_.redo();
}

void MainWindow::LoadStartup() {
  ui::Window& w = parts_;
  setWindowTitle("Tavelin (by Oskaro)");
  ui::CreateGridLines(w);
  for (int i = 0; i <= 8; ++i) {
    w.readout.rows[i].name->hide();
    w.readout.rows[i].value->hide();
    w.readout.rows[i].degree->hide();
  }
  w.state.modes.angleShown = false;
  w.state.modes.totalShown = false;
  w.state.vertices.vertexCount = 5;
  geometry::LoadPresetPolygon(w.state.vertices);
  w.state.modes.penColour = 12;
  w.state.modes.lineColour = 15;
  // penOptions[0] is already selected, so this raises nothing; selecting lineColourOptions[3] does,
  // and its click sets the line colour to black.
  w.penOptions[0]->setChecked(true);
  w.lineColourOptions[3]->setChecked(true);
  ResetScreen();
}

void MainWindow::ResetScreen() {
  ui::Window& w = parts_;
  render::Surface& bitmap = w.surface->bitmap();
  // A reset may come while a button is held: whatever that press started ends here, so that
  // nothing draws or moves again without a new press.
  tools::DropGestures(w);
  bitmap.setDrawWidth(3);
  bitmap.clear();
  // Each tool and view goes back to off; the slots are freed before the angles are drawn.
  tools::ResetMemoPen(w);
  ui::ResetGrid(w);
  tools::ResetStraightLines(w);
  tools::ResetAuxiliaryLines(w);
  ui::RefreshAngles(w);
  tools::ResetPolygon(w);
  tools::HideAllSlotLines(w);
  w.surface->flushSurface();
}

void MainWindow::OnResetButtonClicked() {
  ResetScreen();
}

void MainWindow::OnQuitButtonClicked() {
  close();
  QApplication::quit();
}

void MainWindow::OnShapeChosen() {
  ui::Window& w = parts_;
  // The list's text names the shape; a text that names none leaves the polygon as it is.
  for (const auto& shape : geometry::kShapeNames) {
    if (w.shapeList->currentText() ==
        QString::fromUtf8(shape.text.data(), int(shape.text.size()))) {
      w.state.vertices.vertexCount = shape.vertexCount;
      geometry::LoadPresetPolygon(w.state.vertices);
    }
  }
  ui::ShowRowsForShape(w);
  ResetScreen();
}

}  // namespace app
