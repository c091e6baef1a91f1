#pragma once
// The main window: its layout, the startup, the initial-screen reset, the shape choice and
// quitting.

#include <QWidget>

#include "app/scaling.h"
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

 protected:
  // Scales the whole layout to fit the window, keeping its proportions.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  void ConnectHandlers();
  void LoadStartup();

  ui::Window parts_;
  RememberedLayout layout_;
  double scale_ = 1;
};

}  // namespace app
