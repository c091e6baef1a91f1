#pragma once
// What a screen reader finds on the board and in the readout, and how the window speaks to it.
//
// The board holds one object for each vertex of the polygon and one for Ｐ while it shows, named
// by its letter and its angle ("頂点Ａ 98度"); the vertex the keys pick takes the screen reader's
// focus, so it is said as it is picked, and it is what the screen reader's "where am I" reads.
// The readout reads as one object per shown row ("∠Ａ 98度", "合計 540度"); its name, value and
// degree labels are not read apart.
//
// An utterance (say) is published as the screen reader of this desktop takes one while the
// board keeps the keyboard's focus and the picked vertex the screen reader's: a notice of the
// window, which never takes the focus and never shows on the screen, is shown with the text as
// its name. Orca 43 says such a notice at once, its role ("notification") and the text. The text
// stays on the notice only for a moment: it is news, not part of what the screen holds.
//
// Installed once per window, after the application exists (a factory installed earlier is never
// asked). Costs nothing while no screen reader listens.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace ui {

struct Window;

class BoardAccessibility {
 public:
  BoardAccessibility(QWidget& mainWindow, Window& window);
  ~BoardAccessibility();
  BoardAccessibility(const BoardAccessibility&) = delete;
  BoardAccessibility& operator=(const BoardAccessibility&) = delete;

  // The item the keys picked (0..7, tools::kPointPItem) takes the screen reader's focus.
  void picked(int item);
  // One utterance, now.
  void say(const QString& text);
  // The readout's rows were shown or hidden, or the polygon's vertices changed in number.
  void treeChanged();

  // The last text said, and the last hundred, for tests.
  QString lastSaid() const;
  QStringList said() const;

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace ui
