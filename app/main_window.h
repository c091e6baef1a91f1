#pragma once
// The main window: its layout, the startup, the initial-screen reset, the shape choice and
// quitting.

#include <QWidget>
#include <functional>

#include "app/scaling.h"
#include "app/undo_history.h"
#include "ui/window.h"

namespace app {

class MainWindow : public QWidget {
 public:
  // Builds every control at its place and runs the startup; the caller shows the window.
  MainWindow();

  ui::Window& parts() { return parts_; }

  // The initial-screen reset: clears the surface, switches every tool and the grid off, empties
  // the line slots, puts P back and redraws the angles. Keeps the vertices where they are.
  void ResetScreen();
  void OnResetButtonClicked();  // 初期画面
  void OnQuitButtonClicked();   // 終了
  void OnShapeChosen();         // a shape chosen in the list

  // F11 switches full screen on and off; Escape leaves it.
  void ToggleFullScreen();

  // Ctrl+Z, and a two-finger tap on the surface: the last step taken back. Ctrl+Y, Ctrl+Shift+Z
  // and a three-finger tap: the last step taken back done again. Pressed while a button is held,
  // either first ends that gesture as a release there would, as a step of its own.
  void Undo();
  void Redo();
  UndoHistory& history() { return history_; }

 protected:
  // Scales the whole layout to fit the window, keeping its proportions.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  void ConnectHandlers();
  void LoadStartup();
  void ConnectUndo();
  // Runs a handler as one action of the user. Only the outermost action (not the program's own
  // clicks nested in it) ends in a step, and only once no gesture goes on. An action that
  // interrupts a gesture (a button, a shape choice) first ends the gesture as a step of its own.
  void Act(bool interrupts, const std::function<void()>& handler);
  void EndGestureAsStep();

  ui::Window parts_;
  RememberedLayout layout_;
  double scale_ = 1;
  UndoHistory history_{parts_};
  int actionDepth_ = 0;
};

}  // namespace app
