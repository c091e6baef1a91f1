#include "app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSettings>
#include <QShortcut>
#include <functional>

#include "app/fonts.h"
#include "app/frame_pacing.h"
#include "app/keyboard.h"
#include "board/proofs.h"
#include "board/views.h"
#include "tools/auxiliary_lines.h"
#include "tools/keyboard_move.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "tools/straight_line.h"
#include "ui/board_picture.h"
#include "ui/drawing_surface.h"
#include "ui/grid.h"
#include "ui/notice.h"
#include "ui/printing.h"

namespace app {
namespace {

constexpr double kProjectorCaptions = 1.25;
const QString kViewKey = QStringLiteral("view");

}  // namespace

MainWindow::MainWindow() {
  BuildLayout();
  layout_ = RememberLayout(*this, parts_.readout);
  notice_ = new ui::Notice(*parts_.surface, JapaneseFont(Face::Gothic, 12));
  ConnectHandlers();
  ConnectPictures();
  ConnectUndo();
  ConnectBoardFiles();
  focusRing_ = SetUpKeyboard(*this, parts_);
  ConnectScreenReader();
  StartUp();
  history_.start();
  announcer_.restart();
  // The moves of a drag wait for the frame that shows them, and so does the redraw of the bitmap
  // that a drag step leaves.
  new FramePacer(this, [this] {
    actions_.settle();
    parts_.surface->flushSurface();
  });
  // TAVELIN_VIEW=projector starts in the projector view without any settings file.
  if (qgetenv("TAVELIN_VIEW") == "projector") SetProjectorView(true);
}

void MainWindow::SetProjectorView(bool on) {
  if (on != projector_) {
    projector_ = on;
    layout_.captionScale = on ? kProjectorCaptions : 1;
    ScaleCaptions(layout_, scale_);
    if (!viewSettings_.isEmpty()) {
      QSettings(viewSettings_, QSettings::IniFormat).setValue(kViewKey, on ? "projector" : "");
    }
  }
  ShowView();
}

void MainWindow::KeepView(const QString& path) {
  viewSettings_ = path;
  const QSettings settings(path, QSettings::IniFormat);
  SetProjectorView(settings.value(kViewKey).toString() == QLatin1String("projector"));
}

MainWindow::~MainWindow() {
  parts_.surface->setKeyHandlers({});
}

void MainWindow::StartUp() {
  setWindowTitle("Tavelin (by Oskaro)");
  ui::CreateGridLines(*parts_.surface);
  board::Board b{parts_.state, parts_.canvas};
  tools::StartUp(b);
  actions_.show();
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

void MainWindow::OnQuitButtonClicked() {
  close();
  QApplication::quit();
}

void MainWindow::ConnectHandlers() {
  ui::Window& w = parts_;
  connect(w.resetButton, &QPushButton::clicked, this, &MainWindow::OnResetClicked);
  connect(w.quitButton, &QPushButton::clicked, this, &MainWindow::OnQuitButtonClicked);
  connect(w.memoButton, &QPushButton::clicked, this, &MainWindow::OnMemoClicked);
  connect(w.gridButton, &QPushButton::clicked, this, &MainWindow::OnGridClicked);
  connect(w.lineButton, &QPushButton::clicked, this, &MainWindow::OnLineClicked);
  connect(w.printButton, &QPushButton::clicked, this, &MainWindow::OnPrintClicked);
  connect(w.auxLinesButton, &QPushButton::clicked, this, &MainWindow::OnAuxLinesClicked);
  connect(w.shapeList, &QComboBox::activated, this, &MainWindow::OnShapeChosen);

  w.surface->setPointerHandlers({
      std::bind_front(&MainWindow::OnSurfacePress, this),
      std::bind_front(&MainWindow::OnSurfaceMove, this),
      std::bind_front(&MainWindow::OnSurfaceRelease, this),
      std::bind_front(&MainWindow::OnSurfaceCallOff, this),
      std::bind_front(&MainWindow::OnSurfaceTap, this),
  });
  w.surface->setKeyHandlers(boardKeys_.handlers());

  connect(w.nonClearBox, &QCheckBox::toggled, this, &MainWindow::OnNonClearToggled);
  for (std::size_t i = 0; i < w.slotBoxes.size(); ++i) {
    connect(w.slotBoxes[i], &QCheckBox::toggled, this,
            [this, i](bool ticked) { OnSlotBoxToggled(int(i), ticked); });
  }
  for (std::size_t i = 0; i < w.readoutBoxes.size(); ++i) {
    connect(w.readoutBoxes[i], &QCheckBox::toggled, this,
            [this, i] { OnReadoutBoxToggled(int(i)); });
  }
  connect(w.proofPanel.diagonalsBox, &QCheckBox::toggled, this,
          [this] { OnProofBoxToggled(board::Proof::Diagonals); });
  connect(w.proofPanel.fromPBox, &QCheckBox::toggled, this,
          [this] { OnProofBoxToggled(board::Proof::FromP); });
  for (std::size_t i = 0; i < w.penOptions.size(); ++i) {
    connect(w.penOptions[i], &QRadioButton::toggled, this,
            [this, i](bool on) { OnPenOptionToggled(int(i), on); });
  }
  for (std::size_t i = 0; i < w.lineColourOptions.size(); ++i) {
    connect(w.lineColourOptions[i], &QRadioButton::toggled, this,
            [this, i](bool on) { OnLineColourOptionToggled(int(i), on); });
  }

  connect(w.projectorBox, &QCheckBox::toggled, this, &MainWindow::SetProjectorView);
  connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this,
          &MainWindow::ToggleProjectorView);
  connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
          &MainWindow::ToggleFullScreen);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &MainWindow::LeaveFullScreen);
}

// A click of a button or a shape choice may come while a button is held on the surface (by the
// keyboard or the program), so it ends the gesture first.
void MainWindow::OnResetClicked() {
  actions_.beginBoard([](board::Board& b) { tools::ResetScreen(b); });
}

void MainWindow::OnMemoClicked() {
  actions_.act(true, [](board::Board& b) { tools::OnMemoButtonClicked(b); });
}

void MainWindow::OnGridClicked() {
  actions_.act(true, [](board::Board& b) { board::OnGridButtonClicked(b.state); });
}

void MainWindow::OnLineClicked() {
  actions_.act(true, [](board::Board& b) { tools::OnLineButtonClicked(b); });
}

// Printing is no step, but the name it shows is the printed board's, in undo and redo too. After
// its dialogs the window takes the keys again, undo and redo among them.
void MainWindow::OnPrintClicked() {
  actions_.act(true, [this](board::Board& b) {
    const QString before = b.state.printedName;
    ui::OnPrintButtonClicked(parts_, *this);
    if (b.state.printedName != before) history_.nameBoard(b.state.printedName);
    activateWindow();
    BoardStepped();  // the name line is part of the kept board
  });
}

void MainWindow::OnAuxLinesClicked() {
  actions_.act(true, [](board::Board& b) { tools::OnAuxLinesButtonClicked(b.state); });
  // Ｐ and the proof's line come and go from the board's accessible children with it.
  accessibility_->treeChanged();
}

// The entry chosen names the shape; the list shows the state's shape again afterwards.
void MainWindow::OnShapeChosen(int index) {
  const std::string text = parts_.shapeList->itemText(index).toStdString();
  actions_.beginBoard([&text](board::Board& b) { tools::ChooseShape(b, text); });
  announcer_.shapeChosen();
  accessibility_->treeChanged();
}

// A press or a release ends a step once no gesture goes on: at the release, or after a right
// click. A move is always inside a gesture or changes nothing that counts. The board's keys see
// the pointer too: a click may put the vertex they picked there.
void MainWindow::OnSurfacePress(const board::PointerEvent& e) {
  actions_.act(false, [&e](board::Board& b) { tools::MouseDown(b, e); });
  boardKeys_.pressed(e);
}

void MainWindow::OnSurfaceMove(const board::PointerEvent& e) {
  actions_.move(e);
  boardKeys_.moved(e);
  const board::Gesture& g = parts_.state.gesture;
  if (g.dragVertex != 0) announcer_.moved(g.dragVertex - 1);
  if (g.draggingP) announcer_.moved(tools::kPointPItem);
}

void MainWindow::OnSurfaceRelease(const board::PointerEvent& e) {
  const board::Gesture& g = parts_.state.gesture;
  const bool dragging = g.dragVertex != 0 || g.draggingP;
  actions_.act(false, [&e](board::Board& b) { tools::MouseUp(b, e); });
  boardKeys_.released(e);
  if (dragging) announcer_.dragEnded();
}

void MainWindow::OnSurfaceCallOff() {
  actions_.callOff();
}

void MainWindow::OnSurfaceTap(int fingers) {
  if (fingers == 2) Undo();
  if (fingers == 3) Redo();
}

// The boxes and options are clicked by the user only: the screen shows the state with their
// signals blocked. A box or option clicked while a button is held on the board (by the mouse's
// other hand, or by the keys) does not end the gesture: the step ends with it.
void MainWindow::OnNonClearToggled(bool ticked) {
  actions_.act(false, [ticked](board::Board& b) { b.state.modes.keepTrail = ticked; });
}

void MainWindow::OnSlotBoxToggled(int slot, bool ticked) {
  actions_.act(false,
               [slot, ticked](board::Board& b) { tools::OnSlotBoxClicked(b.state, slot, ticked); });
}

void MainWindow::OnReadoutBoxToggled(int row) {
  actions_.act(false, [row](board::Board& b) { board::OnReadoutBoxClicked(b.state, row); });
  accessibility_->treeChanged();
}

void MainWindow::OnProofBoxToggled(board::Proof proof) {
  actions_.act(false, [proof](board::Board& b) { board::OnProofBoxClicked(b.state, proof); });
  accessibility_->treeChanged();  // the proof's line comes or goes
}

// An option's click runs when it becomes the selected one of the group.
void MainWindow::OnPenOptionToggled(int pen, bool on) {
  if (on) actions_.act(false, [pen](board::Board& b) { tools::SelectPen(b, pen); });
}

void MainWindow::OnLineColourOptionToggled(int colour, bool on) {
  if (on) actions_.act(false, [colour](board::Board& b) { tools::SelectLineColour(b, colour); });
}

void MainWindow::ToggleProjectorView() {
  SetProjectorView(!projector_);
}

void MainWindow::LeaveFullScreen() {
  if (isFullScreen()) showNormal();
}

void MainWindow::Undo() {
  const board::WindowState before = parts_.state;
  actions_.undo();
  announcer_.undone(before);
  accessibility_->treeChanged();
}

void MainWindow::Redo() {
  const board::WindowState before = parts_.state;
  actions_.redo();
  announcer_.redone(before);
  accessibility_->treeChanged();
}

void MainWindow::ConnectScreenReader() {
  accessibility_ = std::make_unique<ui::BoardAccessibility>(*this, parts_);
  boardKeys_.setPickObserver([this](int item) { accessibility_->picked(item); });
  boardKeys_.setMoveObserver([this](int item) { announcer_.moved(item); });
}

void MainWindow::ConnectPictures() {
  // The board as a picture at the layout's own size, whatever the window's scale: a scaled
  // layout is put at scale 1 for the rendering and back before any other event is handled, so
  // the screen never shows it.
  const auto picture = [this] {
    actions_.settle();
    const ui::DrawingSurface::BoardOnly boardOnly(*parts_.surface);
    const QPoint offset = parts_.surface->pos() - SurfaceCorner(scale_, QPoint());
    if (scale_ == 1) return ui::RenderWindowArea(*this, QRect(offset, kLayoutSize));
    ApplyScale(*this, layout_, *parts_.surface, parts_.readout, 1, QPoint());
    QImage image = ui::RenderWindowArea(*this, QRect(QPoint(), kLayoutSize));
    ApplyScale(*this, layout_, *parts_.surface, parts_.readout, scale_, offset);
    return image;
  };
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, [this, picture] {
    ui::CopyBoardPicture(picture());
    notice_->tell(QStringLiteral("コピーしました"));
  });
  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this, [this, picture] {
    QString path;
    const ui::PictureOutcome outcome = ui::SaveBoardPicture(parts_, *this, picture(), {}, &path);
    activateWindow();
    if (outcome == ui::PictureOutcome::SavedPng || outcome == ui::PictureOutcome::SavedPdf) {
      const QFileInfo file(path);
      notice_->tell(QStringLiteral("「%1」を保存しました（%2）")
                        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
    }
  });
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

}  // namespace app
