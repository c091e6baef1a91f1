/*
 * Makes the widgets and the surface show the board's state, redoing only the parts whose inputs
 * changed. Show compares the state with the copy kept in w.shown, one Same function per part, and
 * runs the Show function of each part that differs. Ticks and the list's entry are set with
 * signals blocked, so showing the state does not look like user input. A field newly read by a
 * Show function must also be compared in its Same function, or a change to it alone stays off the
 * screen.
 */
#include "ui/show.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "render/palette.h"
#include "tools/keyboard_move.h"
#include "ui/drawing_surface.h"
#include "ui/grid.h"
#include "ui/printing.h"
#include "ui/proof_panel.h"
#include "ui/readout_panel.h"
#include "ui/window.h"

namespace ui {
namespace {

// Setting a font makes the button lay itself out again, so an unchanged weight returns early. The
// font is copied first to keep its family and size.
void ShowBold(QPushButton* button, bool bold) {
  if (button->font().bold() == bold) return;
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

void ShowTicked(QAbstractButton* button, bool ticked) {
  if (button->isChecked() == ticked) return;
  const QSignalBlocker quiet(button);
  button->setChecked(ticked);
}

// A choice outside 0..N-1, such as -1, ticks nothing and clears nothing: an exclusive radio button
// loses its tick only when another one gets it.
template <std::size_t N>
void ShowOptions(const std::array<QRadioButton*, N>& options, bool enabled, int chosen) {
  for (QRadioButton* option : options) option->setEnabled(enabled);
  // The seventeen options are one group: selecting one clears the one selected before.
  if (chosen >= 0 && chosen < int(N)) ShowTicked(options[chosen], true);
}

void ShowControls(Window& w) {
  const board::WindowState& s = w.state;
  ShowBold(w.memoButton, s.looks.memoBold);
  ShowBold(w.lineButton, s.looks.lineBold);
  ShowBold(w.auxLinesButton, s.looks.auxLinesBold);
  ShowBold(w.gridButton, s.modes.grid);
  ShowOptions(w.penOptions, s.looks.pensEnabled, s.looks.chosenPen);
  ShowOptions(w.lineColourOptions, s.looks.lineColoursEnabled, s.looks.chosenLineColour);
  for (std::size_t i = 0; i < w.slotBoxes.size(); ++i) {
    ShowTicked(w.slotBoxes[i], s.lineSlots.inUse[i]);
  }
  ShowTicked(w.readoutBoxes[0], s.modes.angleShown);
  ShowTicked(w.readoutBoxes[1], s.modes.totalShown);
  ShowTicked(w.nonClearBox, s.modes.keepTrail);
  // The index is the distance from the first shape's vertex count, so the list must hold the
  // shapes in order, each with one vertex more than the last. If the first has 3, a polygon of 5
  // gives index 2. An index outside the list leaves the selection alone.
  const int shape = s.vertices.vertexCount - geometry::kShapeNames.front().vertexCount;
  if (shape >= 0 && shape < w.shapeList->count() && w.shapeList->currentIndex() != shape) {
    const QSignalBlocker quiet(w.shapeList);
    w.shapeList->setCurrentIndex(shape);
  }
}

void ShowReadout(Window& w) {
  const board::WindowState& s = w.state;
  const int n = s.vertices.vertexCount;
  // A row shows the caption of the last polygon that had its vertex, hidden or not.
  const auto caption = [&s](int k) -> std::string {
    const std::string& computed = s.angles.captions[k];
    return computed.empty() ? kUncomputedValue : computed;
  };
  // Hidden rows get their captions too, so a row is already right when it appears. With 5 vertices
  // and the angles on, rows 0 to 4 show and 5 to 7 are hidden.
  for (int k = 0; k < kTotalRow; ++k) {
    SetValueCaption(w.readout.rows[k], caption(k));
    ShowRow(w.readout.rows[k], s.modes.angleShown && k < n);
  }
  // The total's place among the rows and its place among the captions are separate constants; keep
  // each with its own array.
  SetValueCaption(w.readout.rows[kTotalRow], caption(geometry::kTotalCaption));
  ShowRow(w.readout.rows[kTotalRow], s.modes.totalShown);
}

void ShowLine(DrawingSurface& surface, LineObject& line, const board::LineEnds& ends) {
  surface.setEnds(line, ends.x1, ends.y1, ends.x2, ends.y2);
}

void ShowSurface(Window& w) {
  const board::WindowState& s = w.state;
  DrawingSurface& surface = *w.surface;
  const int n = s.vertices.vertexCount;
  ShowGrid(surface, s.modes.grid);
  for (std::size_t i = 0; i < surface.edges.size(); ++i) {
    // Edge i and letter i share an index and show together. Those from n upwards are still placed
    // from the state, only hidden.
    const bool ofPolygon = int(i) < n;
    ShowLine(surface, surface.edges[i], s.edges[i]);
    surface.setVisible(surface.edges[i], ofPolygon);
    surface.placeLetter(surface.letters[i], s.letters[i].left, s.letters[i].top);
    surface.letters[i].letter->setVisible(ofPolygon);
  }
  for (std::size_t i = 0; i < surface.slotLines.size(); ++i) {
    // The state holds a palette index, turned into a colour here. Every slot gets its colour and
    // ends, in use or not.
    surface.setColour(surface.slotLines[i], render::PaletteColor(s.lineSlots.colours[i]));
    ShowLine(surface, surface.slotLines[i], s.lineSlots.lines[i]);
  }
  const board::EraserRing& ring = s.looks.eraser;
  surface.placeEraserCursor(ring.left, ring.top, ring.width, ring.shown);
  surface.placeLetter(surface.pointPLetter, s.pointP.letter.left, s.pointP.letter.top);
  surface.pointPLetter.letter->setVisible(s.modes.auxLines);
}

// The mark of what the keys move follows the keyboard's pick as well as the state.
void ShowPickMark(Window& w) {
  const board::WindowState& s = w.state;
  // A negative pick means none, and the test for it comes first so that it never reaches
  // CanMoveByKeys. The place is asked for only when the item can move; otherwise the mark is
  // switched off with default coordinates.
  const bool marked = w.keyPick >= 0 && tools::CanMoveByKeys(s, w.keyPick);
  const tools::BoardPoint picked = marked ? tools::ItemPlace(s, w.keyPick) : tools::BoardPoint{};
  w.surface->showPickMark(marked, picked.x, picked.y);
}

// What each part of the screen shows of the state.
bool SameControls(const board::WindowState& a, const board::WindowState& b) {
  // The vertex count is here for the shape list's entry. Of the slots only inUse matters, so
  // dragging a line does not run through all the controls.
  return a.modes == b.modes && a.looks.memoBold == b.looks.memoBold &&
         a.looks.lineBold == b.looks.lineBold && a.looks.auxLinesBold == b.looks.auxLinesBold &&
         a.looks.pensEnabled == b.looks.pensEnabled &&
         a.looks.lineColoursEnabled == b.looks.lineColoursEnabled &&
         a.looks.chosenPen == b.looks.chosenPen &&
         a.looks.chosenLineColour == b.looks.chosenLineColour &&
         a.lineSlots.inUse == b.lineSlots.inUse && a.vertices.vertexCount == b.vertices.vertexCount;
}
bool SameReadout(const board::WindowState& a, const board::WindowState& b) {
  return a.angles.captions == b.angles.captions && a.modes.angleShown == b.modes.angleShown &&
         a.modes.totalShown == b.modes.totalShown &&
         a.vertices.vertexCount == b.vertices.vertexCount;
}
// ViewProof and PlaceProofLine are given the whole state, so whole groups of it are compared, not
// just the chosen proof.
bool SameProof(const board::WindowState& a, const board::WindowState& b) {
  // The line's place keeps clear of the letters and the slots' lines as well.
  return a.proofs == b.proofs && a.vertices == b.vertices && a.angles == b.angles &&
         a.pointP == b.pointP && a.modes == b.modes && a.letters == b.letters &&
         a.lineSlots == b.lineSlots;
}
bool SameSurface(const board::WindowState& a, const board::WindowState& b) {
  return a.edges == b.edges && a.letters == b.letters && a.lineSlots == b.lineSlots &&
         a.looks.eraser == b.looks.eraser && a.pointP == b.pointP && a.modes.grid == b.modes.grid &&
         a.modes.auxLines == b.modes.auxLines && a.vertices.vertexCount == b.vertices.vertexCount;
}

}  // namespace

void Show(Window& w) {
  const board::WindowState& s = w.state;
  const std::optional<board::WindowState>& last = w.shown;
  // With w.shown empty, as before the first call, every part is shown. Only the state is compared:
  // a new scale or label font alone makes no part differ.
  if (!last || !SameControls(*last, s)) ShowControls(w);
  if (!last || !SameReadout(*last, s)) ShowReadout(w);
  if (!last || !SameSurface(*last, s)) ShowSurface(w);
  if (!last || !SameProof(*last, s)) ShowProof(w);
  if (!last || last->printedName != s.printedName) ShowName(*w.surface->nameLabel, s.printedName);
  // Runs on every call because keyPick belongs to the window, not to the state compared above.
  ShowPickMark(w);
  // Must stay last: `last` refers to w.shown itself, so copying earlier would make every later
  // comparison find no change.
  w.shown = s;
}

}  // namespace ui
