// The main window's board files: opening a saved board (Ctrl+O, a file dropped on the window, a
// file named at the start), keeping the board between runs, and the start that gives the last
// run's board back.

#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "app/main_window.h"
#include "tools/pointer.h"
#include "ui/board_file_dialogs.h"
#include "ui/drawing_surface.h"
#include "ui/notice.h"

namespace app {
namespace {

// At most one kept board a second: a lesson's steps come faster than that only in a burst.
constexpr int kKeepIntervalMs = 1000;
// The board no longer kept is the one notice that must not go by unseen; a refused drop's reason
// is a longer read than most.
constexpr int kNotKeptNoticeMs = 10000;
constexpr int kRefusedDropNoticeMs = 6000;

// The board's state and pixels into the window, without showing them: the pointer's position and
// the eraser ring's place stay, as for an undo.
void PutBoard(board::Board& b, const board::SavedBoard& saved) {
  RestoreSnapshot(b.state, b.canvas, {saved.state, saved.drawing});
  b.bitmap().paintPicture(board::BoardPicture(saved));
}

// The one local file a drop carries, else empty.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Why a drop of addresses opens nothing, in a line for the teacher; empty for one local file.
QString DropRefused(const QMimeData& data) {
  if (data.urls().size() > 1) {
    return QStringLiteral("開けるボードは一度に一つです。ファイルを一つずつドロップしてください。");
  }
  if (DroppedFile(&data).isEmpty()) {
    return QStringLiteral(
        "ウェブのアドレスからは開けません。画像をいったん保存してから、そのファイルをドロップ"
        "してください。");
  }
  return {};
}

}  // namespace

void MainWindow::ConnectBoardFiles() {
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, [this] { OpenBoardInDialog(); });
  setAcceptDrops(true);
  history_.setStepListener([this] { BoardStepped(); });
}

board::SavedBoard MainWindow::CurrentBoard() {
  actions_.settle();
  return board::TakeBoard(parts_.state, parts_.canvas.bitmap());
}

bool MainWindow::OpenBoardFile(const QString& path) {
  TakeLastBoardIn();  // a file named at the start opens right after the window shows
  const board::BoardRead read = board::ReadBoardFile(path);
  if (!read.board) {
    ui::TellBoardProblemInMessageBox(*this, ui::BoardProblemMessage(read, path));
    activateWindow();
    return false;
  }
  const board::SavedBoard& saved = *read.board;
  return actions_.putBoard([&saved](board::Board& b) { PutBoard(b, saved); });
}

void MainWindow::OpenBoardInDialog() {
  const QString path = ui::AskBoardPathInDialog(*this);
  activateWindow();
  if (!path.isEmpty()) OpenBoardFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any addresses: a drop of what cannot be opened is told why.
  const QMimeData* data = event->mimeData();
  if (data != nullptr && data->hasUrls() && !data->urls().isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return;
  const QString refused = DropRefused(*data);
  if (!refused.isEmpty()) {
    event->ignore();  // nothing was taken: the source keeps what it offered
    notice_->tell(refused, kRefusedDropNoticeMs);
    return;
  }
  const QString path = DroppedFile(data);
  event->acceptProposedAction();
  // The drop's own event loop ends first: the message of a file that is no board is modal.
  QTimer::singleShot(0, this, [this, path] { OpenBoardFile(path); });
}

void MainWindow::KeepBoards(const QString& folder) {
  KeepBoards(std::make_unique<BoardKeeper>(folder));
}

void MainWindow::KeepBoards(std::unique_ptr<BoardKeeper> keeper) {
  keeper_ = std::move(keeper);
  keepTimer_ = new QTimer(this);
  keepTimer_->setSingleShot(true);
  connect(keepTimer_, &QTimer::timeout, this, [this] {
    // A gesture's motion is no time to write; its release is a step that comes here again.
    if (tools::GestureInProgress(parts_.state)) return;
    if (keepPending_) KeepNow();
  });
  // A logout ends the program without closing the window first.
  connect(qApp, &QGuiApplication::aboutToQuit, this, [this] {
    if (keepPending_) KeepNow();
  });
  std::optional<board::SavedBoard> last = keeper_->lastBoard();
  keeper_->removeStale();
  if (!last) return;
  if (isVisible()) {
    StartAfter(*last);
    ShowLastBoardButton();
    return;
  }
  // Before the window first shows, its button is all that the first frame needs of the last
  // board. Putting the board into the history paints the bitmap over and back, which need not
  // hold the window up: it waits for the event loop's first turn, before any input is handled.
  ShowLastBoardButton();
  waitingLastBoard_ = std::move(last);
  QMetaObject::invokeMethod(
      this, [this] { TakeLastBoardIn(); }, Qt::QueuedConnection);
}

void MainWindow::TakeLastBoardIn() {
  if (!waitingLastBoard_) return;
  const board::SavedBoard last = std::move(*waitingLastBoard_);
  waitingLastBoard_.reset();
  StartAfter(last);
}

bool MainWindow::KeepNow() {
  if (!keeper_) return false;
  keepPending_ = false;
  lastKeptAt_ = QDateTime::currentMSecsSinceEpoch();
  const bool kept = keeper_->keep(CurrentBoard());
  // Told once as keeping stops and once as it works again, not at every step between.
  if (kept != keeping_) {
    keeping_ = kept;
    if (kept) {
      notice_->tell(QStringLiteral("ボードをまた保管できるようになりました。"));
    } else {
      notice_->tell(
          QStringLiteral("ボードを保管できません（%1）。ここからの操作は次の起動で戻せません。")
              .arg(BoardKeeper::ReasonInWords(keeper_->failure())),
          kNotKeptNoticeMs);
    }
  }
  return kept;
}

void MainWindow::BoardStepped() {
  if (lastBoardButton_ != nullptr) lastBoardButton_->hide();  // the teacher acted
  if (!keeper_) return;
  keepPending_ = true;
  // The first step after a quiet second is kept at once; the steps of a burst wait for the
  // second to pass and are kept as one.
  const qint64 since = QDateTime::currentMSecsSinceEpoch() - lastKeptAt_;
  if (since >= kKeepIntervalMs && !tools::GestureInProgress(parts_.state)) {
    KeepNow();
  } else if (!keepTimer_->isActive()) {
    keepTimer_->start(int(std::max<qint64>(0, kKeepIntervalMs - since)));
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (keepPending_) KeepNow();
  QWidget::closeEvent(event);
}

void MainWindow::StartAfter(const board::SavedBoard& last) {
  // The history begins at the last board, and the startup board is a step after it: the screen
  // shows the start as always, and the first Ctrl+Z gives the last board back.
  // The start is no board of the teacher's: the last one stays the kept one until a step.
  const board::SavedBoard startup = CurrentBoard();
  board::Board b{parts_.state, parts_.canvas};
  history_.setStepListener(nullptr);
  PutBoard(b, last);
  history_.start();
  PutBoard(b, startup);
  history_.commitBoard();
  history_.setStepListener([this] { BoardStepped(); });
  actions_.show();
}

void MainWindow::ShowLastBoardButton() {
  // In the panel's column below the shape list, where the readout's rows show only once the
  // teacher ticks "angle", which is an action that takes the button away.
  lastBoardButton_ = new QPushButton(QStringLiteral("前回のボードに戻す\n（Ctrl+Z）"), this);
  lastBoardButton_->setObjectName(QStringLiteral("lastBoardButton"));
  lastBoardButton_->setAccessibleName(QStringLiteral("前回のボードに戻す"));
  lastBoardButton_->setFont(parts_.resetButton->font());
  lastBoardButton_->setFocusPolicy(Qt::NoFocus);
  lastBoardButton_->setGeometry(864, 160, 145, 49);
  connect(lastBoardButton_, &QPushButton::clicked, this, [this] { Undo(); });
  layout_.places.push_back({lastBoardButton_, lastBoardButton_->geometry(), false});
  layout_.fonts.push_back({lastBoardButton_, lastBoardButton_->font().pixelSize()});
  lastBoardButton_->show();
  // A window already scaled places it at its scale; at the layout's own size it stands as laid
  // out, and the next resize scales it with every other control.
  const QPoint offset = parts_.surface->pos() - SurfaceCorner(scale_, QPoint());
  if (scale_ != 1 || offset != QPoint()) {
    ApplyScale(*this, layout_, *parts_.surface, parts_.readout, scale_, offset);
  }
}

}  // namespace app
