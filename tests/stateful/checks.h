#pragma once
// What is checked after every action: the window against the model, and the invariants that
// hold whatever the pupils did.

#include <string>

#include "model.h"
#include "ui/window.h"

namespace stateful {

struct Tally {
  long actions = 0;      // actions run, shrinking included
  long invariants = 0;   // invariant checks made
  long comparisons = 0;  // single properties compared with the model
  long windows = 0;      // fresh windows started
  // What the actions did, as the model saw it.
  long vertexDragSteps = 0, pointPDragSteps = 0, penStrokeSteps = 0, linesFinished = 0;
  long farPointerEvents = 0;  // beyond 100 000 pixels off the surface
  long keyboardClicks = 0;    // controls reached by keyboard while a mouse button was held
  long printClicks = 0, pdfsSaved = 0;
  // Ctrl+Z and the redo keys sent, and those that found nothing to undo or redo; the replays of
  // the whole history, and the undo keys sent in them.
  long undoKeys = 0, redoKeys = 0, idleHistoryKeys = 0, replays = 0, replayKeys = 0;
  long bitmapStepsChecked = 0;  // bitmaps compared with the one kept for a step
  long boardsReopened = 0;      // boards saved in their picture and opened again
  // The board's keys: letters and Tab pressed, the times Tab left the board, the focus given to
  // it first; arrows that moved their item and those that left it where it was (at the edge);
  // series of moves that ended as a step; clicks that put the picked item where they were.
  long pickKeys = 0, tabsOffTheBoard = 0, boardEntries = 0, keyMoves = 0, stillKeyMoves = 0;
  long keySeriesSteps = 0, clickPlacements = 0;
  long screensChecked = 0;  // screens compared with a full repaint after an undo or redo
  long lettersCaught = 0;   // presses on a letter at the board's edge that caught its vertex
  double slowestMs = 0;     // the slowest action, with its window's events processed
  std::string slowestAction;
};
Tally& Totals();

// Every property the model predicts that the window shows differently, one a line; empty when
// they agree.
std::string Differences(const Model& m, ui::Window& f);

// Every invariant that does not hold, one a line; empty when all hold:
// - the shown values of the vertices add up to the total, which is (n - 2) x 180, and each is
//   within a degree of the interior angle of the polygon as it stands;
// - no pixel of the bitmap is pure black (the caller counts them: blackPixels);
// - at most eight slots are in use, each ticked box's line is where its tool put it, and the
//   line tool is never on without a slot for its next line;
// - the draw width is one that the pens and the reset give.
std::string Violations(const Model& m, ui::Window& f, long blackPixels);

}  // namespace stateful
