/*
 * Small helpers that copy single items from the window's state to the drawing surface, or set one
 * button. They take 0-based indices without checking them and leave Window::shown untouched.
 */
#include "ui/window.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui/drawing_surface.h"

namespace ui {

namespace {

void Show(DrawingSurface& surface, LineObject& line, const LineEnds& ends) {
  surface.setEnds(line, ends.x1, ends.y1, ends.x2, ends.y2);
}

}  // namespace

void ShowEdge(Window& w, int index) {
  Show(*w.surface, w.surface->edges[index], w.state.edges[index]);
}

void ShowSlotLine(Window& w, int index) {
  Show(*w.surface, w.surface->slotLines[index], w.state.lineSlots.lines[index]);
}

void ShowLetter(Window& w, int index) {
  const LetterCorner& corner = w.state.letters[index];
  w.surface->placeLetter(w.surface->letters[index], corner.left, corner.top);
}

void ShowPointPLetter(Window& w) {
  const LetterCorner& corner = w.state.pointP.letter;
  w.surface->placeLetter(w.surface->pointPLetter, corner.left, corner.top);
}

void SetBold(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

void SelectOption(QRadioButton* option, const std::function<void()>& click) {
  // Setting a checked option again emits no signal, so the handler is called directly. Otherwise
  // `click` is not called here; the change emits toggled, and whatever is connected to that runs.
  if (option->isChecked()) {
    click();
  } else {
    option->setChecked(true);
  }
}

}  // namespace ui
