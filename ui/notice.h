#pragma once
// A notice that goes by itself: one line of text over the board that tells the teacher what just
// happened (a picture copied or saved, a drop that could not be opened, the board no longer being
// kept) without a dialog to close. It goes after a few seconds, or at the next press of a key, a
// button or a finger, whichever comes first.
//
// It stands at the foot of the board, centred, where the board has nothing of the lesson's
// figure; when a vertex or a letter lies there it stands at the board's top instead. It never
// covers the readout or the panel, takes no pointer and no focus, and stays out of every picture
// of the board (a copy, a saved file, a print). A screen reader takes it as a notification,
// named by its text, as it shows.

#include <QString>
#include <QTimer>
#include <QWidget>

namespace ui {

class DrawingSurface;

class Notice : public QWidget {
 public:
  // On the surface, in `font` at the layout's own size.
  Notice(DrawingSurface& surface, const QFont& font);
  ~Notice() override;

  // Shows `text` now, in place of any notice that shows, for `ms` milliseconds at most.
  void tell(const QString& text, int ms = kShownMs);
  // Takes it away now.
  void dismiss();
  QString text() const { return text_; }

  static constexpr int kShownMs = 4000;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void watchForActions(bool on);

  DrawingSurface& surface_;
  QFont font_;
  QString text_;
  QTimer timer_;
  bool watching_ = false;
};

}  // namespace ui
