#pragma once
// Paces the repaints of a window to the screen's frame rate.
//
// A mouse reports its moves far more often than a screen shows frames, and every move of a drag
// changes the surface, the edges, the letters and the readout. Each change asks the window for
// a repaint; painting one for every move draws frames that no screen ever shows. The pacer lets
// the first repaint after a pause through at once, so that a single click or move shows without
// delay, and holds later ones until a frame's time has passed since the last, when it lets one
// repaint show everything that changed meanwhile. Nothing is lost: the widgets still record all
// that changed, only the painting waits.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace app {

class FramePacer : public QObject {
 public:
  static constexpr int kFrameMs = 16;

  // Paces the repaints of `window`, a top-level widget; `beforeFrame` runs right before each
  // repaint goes through, for work that only a frame needs.
  explicit FramePacer(QWidget* window, std::function<void()> beforeFrame = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<void()> beforeFrame_;
  QElapsedTimer sincePaint_;
  QTimer later_;
};

}  // namespace app
