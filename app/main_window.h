#pragma once
// The main window: the composition of its parts. It builds the layout, wires every control to its
// tool through the action bracket, keeps the scale and full screen, and owns the history.

#include <QWidget>
#include <memory>

#include "app/actions.h"
#include "app/board_keeper.h"
#include "app/board_keys.h"
#include "app/scaling.h"
#include "app/undo_history.h"
#include "board/pointer_event.h"
#include "board/proofs.h"
#include "ui/announcer.h"
#include "ui/board_accessible.h"
#include "ui/window.h"

class QPushButton;
class QTimer;
namespace ui {
class FocusRing;
class Notice;
}  // namespace ui

namespace app {

class MainWindow : public QWidget {
 public:
  // Builds every control at its place and runs the startup; the caller shows the window.
  MainWindow();
  // The board's keys go before the board does: its focus leaves it as the window closes.
  ~MainWindow() override;

  ui::Window& parts() { return parts_; }
  // Runs the moves of a drag that wait for the next frame, as that frame will: for whoever reads
  // the state or the screen between two frames.
  void Settle() { actions_.settle(); }

  void OnQuitButtonClicked();  // 終了

  // F11 switches full screen on and off; Escape leaves it.
  void ToggleFullScreen();

  // F8 and the 投影 box: the view for the back of the room on and off. It is a way of showing
  // the board, as full screen is: no step, not undone, not kept in a board file.
  void SetProjectorView(bool on);
  bool projectorView() const { return projector_; }
  // Keeps the view in the settings file at `path` from now on, and takes the view kept there.
  void KeepView(const QString& path);

  // Ctrl+Z, and a two-finger tap on the surface: the last step taken back. Ctrl+Y, Ctrl+Shift+Z
  // and a three-finger tap: the last step taken back done again.
  void Undo();
  void Redo();
  UndoHistory& history() { return history_; }
  // The ring around the control that has the keyboard's focus (app/keyboard.h).
  ui::FocusRing* focusRing() { return focusRing_; }
  BoardKeys& boardKeys() { return boardKeys_; }
  // What the screen reader finds and is told (ui/board_accessible.h, ui/announcer.h).
  ui::BoardAccessibility& accessibility() { return *accessibility_; }
  ui::Announcer& announcer() { return announcer_; }
  // The line over the board that tells what just happened and goes by itself (ui/notice.h).
  ui::Notice& notice() { return *notice_; }

  // Board files (app/board_files.cpp). Opens the board of the PNG file at `path` as one step that
  // Ctrl+Z takes back. The file is read whole and checked first; one that holds no whole board
  // is told in a message and changes nothing. True when the board was opened.
  bool OpenBoardFile(const QString& path);
  // Ctrl+O: the file chosen in the open dialog.
  void OpenBoardInDialog();
  // Keeps the board in `folder` after every step (at most about once a second) and at the
  // close, and makes the newest board kept there by an earlier run one Ctrl+Z away, which a
  // button beside the board says until the teacher acts. Nothing is kept before this is called.
  // Called before the window first shows, the board is one Ctrl+Z away from the event loop's
  // first turn on (the button shows from the first frame).
  void KeepBoards(const QString& folder);
  // The same with a keeper made (and perhaps looking ahead) already.
  void KeepBoards(std::unique_ptr<BoardKeeper> keeper);
  // The board as a file keeps it now.
  board::SavedBoard CurrentBoard();
  // The button that gives the last run's board back; null when there was none.
  QPushButton* lastBoardButton() const { return lastBoardButton_; }
  // Writes the kept board now, if keeping; false when it could not be written. The notice tells
  // the first failure, with its reason, and the first success after one.
  bool KeepNow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // Scales the whole layout to fit the window, keeping its proportions.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The layout, one kind of control at a time (app/layout.cpp).
  void BuildLayout();
  void BuildButtons();
  void BuildShapeList();
  void BuildBoxes();
  void BuildOptions();
  void BuildLabels();
  void BuildReadout();
  void BuildSurface();
  void BuildProofs();
  void BuildViewBox();
  void ShowView();

  // Every control wired to its action below, one function each.
  void ConnectHandlers();
  void OnResetClicked();  // 初期画面
  void OnMemoClicked();
  void OnGridClicked();
  void OnLineClicked();
  void OnPrintClicked();
  void OnAuxLinesClicked();
  void OnShapeChosen(int index);
  // The pointer on the surface (ui::PointerHandlers), in surface pixels.
  void OnSurfacePress(const board::PointerEvent& e);
  void OnSurfaceMove(const board::PointerEvent& e);
  void OnSurfaceRelease(const board::PointerEvent& e);
  void OnSurfaceCallOff();
  void OnSurfaceTap(int fingers);
  void OnNonClearToggled(bool ticked);
  void OnSlotBoxToggled(int slot, bool ticked);
  void OnReadoutBoxToggled(int row);
  void OnProofBoxToggled(board::Proof proof);
  void OnPenOptionToggled(int pen, bool on);
  void OnLineColourOptionToggled(int colour, bool on);
  void ToggleProjectorView();  // F8
  void LeaveFullScreen();      // Escape
  void ConnectPictures();
  void ConnectUndo();
  void ConnectBoardFiles();
  void ConnectScreenReader();
  void StartUp();
  void StartAfter(const board::SavedBoard& last);
  void TakeLastBoardIn();
  void ShowLastBoardButton();
  void BoardStepped();

  ui::Window parts_;
  RememberedLayout layout_;
  double scale_ = 1;
  bool projector_ = false;
  QString viewSettings_;  // where the view is kept; empty: nowhere
  UndoHistory history_{parts_.state, parts_.canvas};
  Actions actions_{parts_, history_};
  std::unique_ptr<BoardKeeper> keeper_;
  QTimer* keepTimer_ = nullptr;
  qint64 lastKeptAt_ = 0;  // ms since the epoch
  bool keepPending_ = false;
  bool keeping_ = true;  // the last keep succeeded, or none was tried
  QPushButton* lastBoardButton_ = nullptr;
  // The last run's board while it waits to go into the history (see KeepBoards).
  std::optional<board::SavedBoard> waitingLastBoard_;
  BoardKeys boardKeys_{parts_, actions_};
  ui::FocusRing* focusRing_ = nullptr;
  ui::Notice* notice_ = nullptr;
  std::unique_ptr<ui::BoardAccessibility> accessibility_;
  ui::Announcer announcer_{parts_.state,
                           [this](const QString& text) { accessibility_->say(text); }};
};

}  // namespace app
