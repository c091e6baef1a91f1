#pragma once
// The main window: the composition of its parts. It builds the layout, wires every control to its
// tool through the action bracket, keeps the scale and full screen, and owns the history.

#include <QWidget>

#include "app/actions.h"
#include "app/scaling.h"
#include "app/undo_history.h"
#include "ui/window.h"

namespace app {

class MainWindow : public QWidget {
 public:
  // Builds every control at its place and runs the startup; the caller shows the window.
  MainWindow();

  ui::Window& parts() { return parts_; }

  void OnQuitButtonClicked();  // 終了

  // F11 switches full screen on and off; Escape leaves it.
  void ToggleFullScreen();

  // Ctrl+Z, and a two-finger tap on the surface: the last step taken back. Ctrl+Y, Ctrl+Shift+Z
  // and a three-finger tap: the last step taken back done again.
  void Undo() { actions_.undo(); }
  void Redo() { actions_.redo(); }
  UndoHistory& history() { return history_; }

 protected:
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

  void ConnectHandlers();
  void ConnectPictures();
  void ConnectUndo();
  void StartUp();

  ui::Window parts_;
  RememberedLayout layout_;
  double scale_ = 1;
  UndoHistory history_{parts_.state, parts_.canvas};
  Actions actions_{parts_, history_};
};

}  // namespace app
