/*
 * Works out in plain data what the user's actions should leave in the window: the polygon, point
 * P, the line slots, the tools, the readout rows and the undo history. Clicks, keys and mouse
 * events change the fields directly; Commit then compares the result with the newest history entry
 * and pushes a snapshot when there was a step. Undo and Redo shift entries between two linked
 * lists, and Restore copies one back while keeping what belongs to the pointer and the keyboard.
 * Drags add the difference from lastX and lastY, which MoveItemTo borrows for key moves. The
 * polygon arrays stay closed throughout: entry n repeats entry 0.
 */
#include "model.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/angles.h"
#include "geometry/letter_place.h"

namespace stateful {
namespace {

// The built-in polygons, anticlockwise from the topmost vertex.
using Preset = std::vector<std::pair<int, int>>;
// Indexed by n - 3: the triangle comes first, the octagon last.
const std::array<Preset, 6> kPresets{{
    {{500, 200}, {200, 500}, {650, 500}},
    {{400, 200}, {200, 500}, {650, 500}, {550, 300}},
    {{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}},
    {{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {650, 250}},
    {{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {675, 400}, {650, 250}},
    {{400, 100},
     {250, 200},
     {200, 350},
     {275, 500},
     {550, 500},
     {675, 400},
     {650, 250},
     {550, 125}},
}};

// Tested on x and y apart, so the reach is a square with its border included, not a circle.
bool Within(float a, float b) {
  return std::fabs(a - b) <= kGrabReach;
}

}  // namespace

// The last pixel is at size - 1, so a coordinate equal to the width or height is already off the
// board.
bool OnBoard(float x, float y) {
  return x >= 0 && x <= kSurfaceWidth - 1 && y >= 0 && y <= kSurfaceHeight - 1;
}

// A letter whose vertex is far outside is drawn pushed back inside the border, and that box is the
// one CatchByLetter tests.
LetterBox ShownLetter(const Letter& letter) {
  return {std::clamp(letter.left, 0.0f, kSurfaceWidth - kLetterWidth),
          std::clamp(letter.top, 0.0f, kSurfaceHeight - kLetterHeight)};
}

// Steps at 400 and 450 rather than sliding: 400 gives 360, 430 gives 410 and 450 stays 450.
float LetterLeft(float x) {
  if (x <= 400) return x - 40;
  if (x < 450) return x - 20;
  return x;
}

// The same idea for the height: 300 gives 270, 340 gives 330 and 350 gives 360.
float LetterTop(float y) {
  if (y <= 300) return y - 30;
  if (y < 350) return y - 10;
  return y + 10;
}

// The vertices must be loaded before ResetScreen, which places letters and edges from them. The
// first history entry has nothing below it, which is how Undo knows where to stop.
Model Model::Startup() {
  Model m;
  m.n = 5;
  m.LoadPreset();
  m.penColour = 12;
  // Selecting 黒 at startup runs its click: the line colour becomes black.
  m.selectedOption = kFirstColourOption + 3;
  m.lineColour = 0;
  m.ResetScreen();
  m.beginsBoard = false;
  m.done = std::make_shared<const HistoryEntry>(HistoryEntry{m, true, nullptr, true});
  return m;
}

namespace {

// The model as a step keeps it: no history of its own, nothing of the pointer or the driver.
Model Kept(const Model& m) {
  Model k = m;
  // Fields that are not part of the window get one fixed value here, so two states that differ
  // just in them compare equal. Dropping the lists also keeps a snapshot from holding the whole
  // history again.
  k.done = k.undone = nullptr;
  k.position = k.redoable = 0;
  k.commits = 0;
  k.lastCommitCertain = k.mayPaint = false;
  k.lastKnown = true;
  k.lastX = k.lastY = 0;
  k.eraser.left = k.eraser.top = std::nullopt;
  k.beginsBoard = false;
  k.heldLeft = k.heldRight = k.heldMiddle = false;
  k.pointerX = k.pointerY = k.pressX = k.pressY = 0;
  k.cursorX = k.cursorY = 0;
  k.keyPick = -1;
  k.boardFocus = k.keySeries = k.clickPlaces = false;
  k.placeX = k.placeY = 0;
  return k;
}

}  // namespace

bool Model::SameWindow(const Model& a, const Model& b) {
  return Kept(a) == Kept(b);
}

// Ends a gesture as if the button were released at the last known position, then clears what the
// release left set. mayPaint is set first so that the commit makes an entry even if no field
// changed.
void Model::Interrupt() {
  if (!GestureInProgress()) return;
  mayPaint = true;
  Up(lastX, lastY);
  dragVertex = draggingP = penDown = lineDrawing = 0;
  Commit();
}

void Model::Commit() {
  // A series of key moves is a step only when it ends: a click that runs no action of the
  // window's (an option that is disabled or selected already) leaves it going on.
  if (GestureInProgress() || keySeries) return;
  // Painting alone changes the bitmap and no field. Such a step is still recorded, but as
  // uncertain, since the model cannot tell whether the bitmap really changed.
  const bool changed = !SameWindow(*this, done->window);
  if (changed || mayPaint) {
    Model snapshot = Kept(*this);
    done = std::make_shared<const HistoryEntry>(
        HistoryEntry{std::move(snapshot), changed, done, true, beginsBoard});
    // A new step drops whatever could have been redone.
    undone = nullptr;
    redoable = 0;
    ++position;
    ++commits;
    lastCommitCertain = changed;
  }
  // Cleared even when no entry was made, so that a later commit does not inherit them.
  mayPaint = false;
  beginsBoard = false;
}

bool Model::Clean() const {
  return !mayPaint && SameWindow(*this, done->window);
}

// Null when just the starting entry is left; the pointer is good only while that entry stays in
// the history.
const Model* Model::UndoTarget() const {
  return done->below ? &done->below->window : nullptr;
}

const Model* Model::RedoTarget() const {
  return undone ? &undone->window : nullptr;
}

void Model::Restore(const Model& snapshot) {
  // The copy does more than save fields: the snapshot lies inside a history entry, and assigning
  // it clears done. Without the reference held here, that entry could be freed while it is being
  // copied.
  const Model now = *this;
  *this = snapshot;
  done = now.done;
  undone = now.undone;
  position = now.position;
  redoable = now.redoable;
  commits = now.commits;
  lastCommitCertain = now.lastCommitCertain;
  mayPaint = false;
  // The position is kept but marked unknown, so the comparison with the window skips it until the
  // next pointer event.
  lastKnown = false;
  lastX = now.lastX;
  lastY = now.lastY;
  eraser.left = eraser.top = std::nullopt;
  beginsBoard = false;
  heldLeft = now.heldLeft;
  heldRight = now.heldRight;
  heldMiddle = now.heldMiddle;
  pointerX = now.pointerX;
  pointerY = now.pointerY;
  pressX = now.pressX;
  pressY = now.pressY;
  cursorX = now.cursorX;
  cursorY = now.cursorY;
  keyPick = now.keyPick;
  boardFocus = now.boardFocus;
  keySeries = now.keySeries;
  clickPlaces = now.clickPlaces;
  placeX = now.placeX;
  placeY = now.placeY;
}

// Needs at least two entries done, as it reads the one below the top unchecked. Entries are const
// and shared, so the two are rebuilt: the lower becomes unobserved, and the top counts as observed
// only if it is certain.
void Model::MarkUnobserved() {
  const HistoryEntry& top = *done;
  const HistoryEntry& lower = *top.below;
  auto hidden = std::make_shared<const HistoryEntry>(
      HistoryEntry{lower.window, lower.certain, lower.below, false, lower.beginsBoard});
  done = std::make_shared<const HistoryEntry>(
      HistoryEntry{top.window, top.certain, hidden, top.certain, top.beginsBoard});
}

void Model::Undo() {
  if (!done->below) return;  // nothing to undo: the key changes nothing
  // In this list below means the next one to redo. The entry leaving the top of done goes on top
  // here, so redoing runs in the reverse order of undoing.
  undone = std::make_shared<const HistoryEntry>(
      HistoryEntry{done->window, done->certain, undone, done->observed, done->beginsBoard});
  done = done->below;
  --position;
  ++redoable;
  Restore(done->window);
}

void Model::Redo() {
  if (!undone) return;
  done = std::make_shared<const HistoryEntry>(
      HistoryEntry{undone->window, undone->certain, done, undone->observed, undone->beginsBoard});
  undone = undone->below;
  ++position;
  --redoable;
  Restore(done->window);
}

bool Model::held(Mouse m) const {
  switch (m) {
    case Mouse::Left:
      return heldLeft;
    case Mouse::Right:
      return heldRight;
    case Mouse::Middle:
      return heldMiddle;
  }
  return false;
}

void Model::setHeld(Mouse m, bool down) {
  switch (m) {
    case Mouse::Left:
      heldLeft = down;
      break;
    case Mouse::Right:
      heldRight = down;
      break;
    case Mouse::Middle:
      heldMiddle = down;
      break;
  }
}

void Model::LoadPreset() {
  const Preset& p = kPresets[n - 3];
  // Runs one past the last vertex: for a triangle, i = 3 takes p[0], so vx[3] is 500 again and the
  // last edge can end at entry n.
  for (int i = 0; i <= n; ++i) {
    const auto& v = p[i % n];
    vx[i] = float(v.first);
    vy[i] = float(v.second);
  }
}

// Vertex i's letter as it stands after a reset or a drag: at the rule's place where that is clear
// of the figure, else outside it (the geometry of that is tested on its own).
void Model::PlaceLetter(int i) {
  geometry::VertexTable table;
  table.vertexCount = n;
  for (int k = 0; k <= n; ++k) {
    table.vertexX[k] = vx[k];
    table.vertexY[k] = vy[k];
  }
  geometry::AngleTable angles;
  geometry::ComputeAngles(table, angles);
  // A narrow corner, below 40 degrees, gets the larger radius.
  const double radius = geometry::CaptionValue(angles.captions[i]) >= 40 ? 30 : 40;
  const geometry::Corner corner = geometry::PlaceLetter(
      table, i, {LetterLeft(vx[i]), LetterTop(vy[i])}, radius, geometry::LetterBox{});
  letters[i] = {true, float(corner.left), float(corner.top)};
}

void Model::PlaceLettersAndEdges() {
  for (int i = 0; i < 8; ++i) {
    if (i < n) {
      edges[i] = {vx[i], vy[i], vx[i + 1], vy[i + 1], true};
      PlaceLetter(i);
    } else {
      edges[i].shown = false;
      letters[i].shown = false;
    }
  }
  // Entry 8 is the letter of P, shown only while the auxiliary lines are on.
  letters[8].shown = false;
}

// Keeps the vertices, the shape, the selected option and the readout rows. A caller that changes
// the polygon must do so first, since letters and edges are placed here from the current vertices.
void Model::ResetScreen() {
  drawWidth = 3;
  eraser.shown = false;
  boldGrid = false;
  pensEnabled = false;
  coloursEnabled = false;
  for (int i = 0; i < 8; ++i) Untick(i);
  displaced = {};  // the reset clears the waiting lines with the others
  boldMemo = boldLine = boldAux = false;
  memoOn = lineOn = auxLinesOn = 0;
  nextSlot = 0;
  // The reset ends every gesture in progress: nothing draws or moves without a new press.
  dragVertex = 0;
  draggingP = penDown = lineDrawing = 0;
  gridOn = 0;
  px = 400;
  py = 350;
  PlaceLettersAndEdges();
  // Untick hides the lines of ticked slots only; this also hides a line still being drawn, whose
  // box is not ticked yet.
  for (int i = 0; i < 8; ++i) HideSlot(i);
  nameLine.clear();  // the next pupil's board
  beginsBoard = true;
}

void Model::SelectOption(int option) {
  // An option that is already selected has no effect. Callers that need its effect anyway call
  // ApplyPen or ApplyLineColour themselves.
  if (selectedOption == option) return;
  selectedOption = option;
  if (option < kPens) {
    ApplyPen(option);
  } else {
    ApplyLineColour(option - kFirstColourOption);
  }
}

void Model::ApplyPen(int i) {
  eraser.shown = false;
  penColour = kPenColour[i];
  drawWidth = kPenWidth[i];
  // These two pens show the eraser cursor, as wide as the stroke they paint; any other choice
  // leaves it hidden.
  if (i == 3 || i == 7) {
    eraser.width = kPenWidth[i];
    eraser.shown = true;
  }
}

void Model::ApplyLineColour(int i) {
  eraser.shown = false;
  lineColour = kLineColour[i];
}

void Model::ClickOption(int option) {
  if (!optionEnabled(option)) return;
  SelectOption(option);
}

void Model::Untick(int i) {
  if (!slotTicked[i]) return;
  slotTicked[i] = false;
  HideSlot(i);  // the box's click frees the slot
}

// Moves just the x ends away; the heights and the colour stay. Clearing placedByTool exempts the
// slot from the check that a ticked line is where its tool put it.
void Model::HideSlot(int i) {
  slotLines[i].x1 = kHiddenX;
  slotLines[i].x2 = kHiddenX;
  slotLines[i].placedByTool = false;
}

void Model::FindFreeSlot() {
  nextSlot = 0;
  for (int i = 0; i < 8; ++i) {
    // nextSlot counts from 1, and 0 means none is free. A slot whose line waits in displaced
    // counts as taken, so that the line can come back to it: with slots 0 to 4 ticked and 5
    // waiting, the result is 7.
    if (!slotTicked[i] && !displaced[i]) {
      nextSlot = i + 1;
      return;
    }
  }
}

void Model::ClickSlotBox(int i) {
  if (slotTicked[i]) {
    Untick(i);
  } else {
    Tick(i);  // reserves the slot; its line stays hidden
  }
}

void Model::ClickAngleBox(int i) {
  angleBoxes[i] = !angleBoxes[i];
  if (i == 0) {
    // The flag decides, not the box. Only the n rows of the current polygon are shown, but hiding
    // covers all eight; row 8 is the total and has its own box.
    if (angleShown == 0) {
      for (int k = 0; k < n; ++k) rowShown[k] = true;
      angleShown = 1;
    } else {
      for (int k = 0; k < 8; ++k) rowShown[k] = false;
      angleShown = 0;
    }
  } else {
    rowShown[8] = totalShown == 0;
    totalShown = totalShown == 0 ? 1 : 0;
  }
}

void Model::ClickMemo() {
  if (memoOn == 0) {
    pensEnabled = true;
    coloursEnabled = false;
    // Every switch-on starts with the thin red pen, selected before or not.
    if (selectedOption == 0) {
      ApplyPen(0);
    } else {
      SelectOption(0);
    }
    memoOn = 1;
    boldMemo = true;
    boldLine = false;
    boldAux = false;
  } else {
    pensEnabled = false;
    memoOn = 0;
    boldMemo = false;
    // The auxiliary lines stay on while a tool is used, and their button gets its bold back when
    // the tool goes off.
    if (auxLinesOn == 1) boldAux = true;
    eraser.shown = false;
  }
  lineOn = 0;
}

void Model::ClickGrid() {
  gridOn = gridOn == 0 ? 1 : 0;
  boldGrid = gridOn == 1;
}

void Model::ClickLine() {
  if (lineOn != 0) {
    coloursEnabled = false;
    lineOn = 0;
    boldLine = false;
    if (auxLinesOn == 1) boldAux = true;
    return;
  }
  // Looked up before anything else changes: with no free slot the click leaves the current tool,
  // the options and the bold captions as they were.
  FindFreeSlot();
  if (nextSlot == 0) return;
  coloursEnabled = true;
  pensEnabled = false;
  eraser.shown = false;
  // Every switch-on starts with black.
  if (selectedOption == kFirstColourOption + 3) {
    ApplyLineColour(3);
  } else {
    SelectOption(kFirstColourOption + 3);
  }
  lineOn = 1;
  boldLine = true;
  boldMemo = false;
  boldAux = false;
  memoOn = 0;
}

void Model::ClickAux() {
  if (auxLinesOn == 0) {
    auxLinesOn = 1;
    draggingP = 0;
    lineOn = 0;
    boldLine = false;
    boldMemo = false;
    boldAux = true;
    for (int i = 0; i < 8; ++i) {
      // The line must be saved before HideSlot moves its ends away. All eight slots are cleared,
      // though only the first n are used for the auxiliary lines.
      if (slotTicked[i]) displaced[i] = slotLines[i];
      HideSlot(i);
      Untick(i);
    }
    PlaceAuxiliaryLines();
  } else {
    // Slots from n on are left alone, so a line drawn there while the auxiliary lines were on
    // survives. With five vertices, slots 0 to 4 are freed here and then the waiting lines return
    // to their own slots.
    for (int i = 0; i < n; ++i) {
      HideSlot(i);
      Untick(i);
    }
    for (int i = 0; i < 8; ++i) {
      if (!displaced[i]) continue;
      slotLines[i] = *displaced[i];
      Tick(i);
      displaced[i].reset();
    }
    letters[8].shown = false;
    boldAux = false;
    auxLinesOn = 0;
  }
}

// Joins each vertex to P, one slot per vertex. It runs again at every drag step while the lines
// are on, and so also ticks a box again that was unticked meanwhile.
void Model::PlaceAuxiliaryLines() {
  for (int i = 0; i < n; ++i) {
    SlotLine& s = slotLines[i];
    s.colour = 12;
    s.x1 = vx[i];
    s.y1 = vy[i];
    s.x2 = px;
    s.y2 = py;
    s.placedByTool = true;
    Tick(i);
  }
  letters[8] = {true, px + 25, py - 10};
}

void Model::ChooseShape(int listIndex) {
  shapeIndex = listIndex;
  n = listIndex + 3;
  // Must follow the change of n, which selects the preset, and come before ResetScreen. List entry
  // 2, for example, gives n = 5.
  LoadPreset();
  fanVertex = 0;
  if (angleBoxes[0]) {
    for (int k = 0; k < n; ++k) rowShown[k] = true;
  }
  rowShown[8] = angleBoxes[1];
  // Going from eight vertices to three would otherwise leave rows 3 to 7 showing.
  for (int k = n; k < 8; ++k) rowShown[k] = false;
  ResetScreen();
}

// Renames the current board and the history steps that belong to it, on both sides, so that
// undoing or redoing within the board keeps the new name. Cancelled and empty names change
// nothing.
void Model::Print(const char* name) {
  // The page itself is pixels, which the invariants check; the surface keeps no picture of it,
  // so later clears give white as before. The names typed here hold no invisible characters.
  if (name == nullptr || *name == '\0') return;
  const std::string old = nameLine;
  nameLine = std::string("名前：") + name;
  // The entries done, newest first, down to the one whose step began this board; then those to
  // redo, next first, up to the one whose step begins another.
  std::vector<HistoryList> renamed;
  HistoryList rest = done;
  for (HistoryList e = done; e; e = e->below) {
    renamed.push_back(e);
    rest = e->below;
    // A maybe-step changed no state: whether the window made it or not, it began no board.
    if ((e->beginsBoard && e->certain) ||
        (e->below && e->below->window.nameLine != e->window.nameLine)) {
      break;
    }
  }
  // Entries cannot be changed in place, so they are copied from the oldest renamed one upwards,
  // each linked to the copy before it; the first is linked to the untouched rest.
  for (auto e = renamed.rbegin(); e != renamed.rend(); ++e) {
    Model w = (*e)->window;
    w.nameLine = nameLine;
    rest = std::make_shared<const HistoryEntry>(
        HistoryEntry{std::move(w), (*e)->certain, rest, (*e)->observed, (*e)->beginsBoard});
  }
  done = rest;
  renamed.clear();
  std::string before = old;
  for (HistoryList e = undone; e; e = e->below) {
    // Each name is compared with that of the step before it, starting from the name before this
    // print. A difference means that the step belongs to another naming, and the renaming stops
    // there.
    if ((e->beginsBoard && e->certain) || e->window.nameLine != before) break;
    before = e->window.nameLine;
    renamed.push_back(e);
  }
  rest = renamed.empty() ? undone : renamed.back()->below;
  for (auto e = renamed.rbegin(); e != renamed.rend(); ++e) {
    Model w = (*e)->window;
    w.nameLine = nameLine;
    rest = std::make_shared<const HistoryEntry>(
        HistoryEntry{std::move(w), (*e)->certain, rest, (*e)->observed, (*e)->beginsBoard});
  }
  undone = rest;
}

void Model::Down(int button, float x, float y) {
  if (button == 1) {
    if (memoOn == 0 && lineOn == 0) {
      dragVertex = 0;
      for (int i = 0; i < n; ++i) {
        // The search does not stop at the first hit: where several vertices are in reach, the one
        // with the highest index is taken.
        if (Within(x, vx[i]) && Within(y, vy[i])) dragVertex = i + 1;
      }
    }
    if (auxLinesOn == 1 && draggingP == 0 && Within(y, py) && Within(x, px)) draggingP = 1;
    // Only a press that grabbed nothing by reach.
    if (memoOn == 0 && lineOn == 0 && dragVertex == 0 && draggingP == 0) CatchByLetter(x, y);
    if (memoOn == 1) penDown = 1;
    if (lineOn == 1 && nextSlot >= 1) {
      lineDrawing = 1;
      SlotLine& s = slotLines[nextSlot - 1];
      s.colour = lineColour;
      // The line starts with no length. Its box is ticked only at the release, so the slot does
      // not count as used until then.
      s.x1 = s.x2 = x;
      s.y1 = s.y2 = y;
      s.placedByTool = true;
    }
  }
  // A right press only repaints the bitmap.
  lastX = x;
  lastY = y;
  lastKnown = true;
}

void Model::Move(float x, float y) {
  // The cursor is centred on the pointer and its position is kept up to date even while it is
  // hidden.
  eraser.left = x - eraser.width / 2.0f;
  eraser.top = y - EraserCursor::kHeight / 2.0f;
  if ((dragVertex != 0 && lineOn == 0 && memoOn == 0) || draggingP == 1 || penDown == 1 ||
      lineDrawing == 1) {
    mayPaint = true;
  }
  // One thing moves per event: a grabbed vertex comes before P, even when the same press caught
  // both.
  if (dragVertex != 0 && lineOn == 0 && memoOn == 0) {
    VertexStep(x, y);
  } else if (draggingP == 1) {
    PointPStep(x, y);
  } else if (lineDrawing == 1 && lineOn == 1 && nextSlot >= 1) {
    // (A pen stroke only paints the bitmap.)
    SlotLine& s = slotLines[nextSlot - 1];
    s.x2 = x;
    s.y2 = y;
  }
  // Comes after the steps, which need the previous position to find how far the pointer went.
  lastX = x;
  lastY = y;
  lastKnown = true;
}

void Model::VertexStep(float x, float y) {
  const int k = dragVertex - 1;
  // The vertex moves by the pointer's difference and does not jump to it. Grabbed at (205, 352),
  // the vertex at (200, 350) goes to (210, 350) when the pointer moves to (215, 352).
  const float dx = x - lastX;
  const float dy = y - lastY;
  if (dx != 0 || dy != 0) fanVertex = k;
  vx[k] += dx;
  vy[k] += dy;
  // Keeps the polygon closed when vertex 0 is the one that moved.
  vx[n] = vx[0];
  vy[n] = vy[0];
  // The letter just travels along during the drag; Up looks for a proper place for it.
  letters[k].left += dx;
  letters[k].top += dy;
  edges[k].x1 = vx[k];
  edges[k].y1 = vy[k];
  // The edge that ends at this vertex: for k = 0 and n = 5 it is edge 4.
  Line& arriving = edges[(k + n - 1) % n];
  arriving.x2 = vx[k];
  arriving.y2 = vy[k];
  if (auxLinesOn == 1) PlaceAuxiliaryLines();
}

// A vertex off the board cannot be reached by the pointer, but its letter is drawn at the border.
// A press on that letter grabs the vertex and pulls it to the nearest point of the board. Of
// overlapping letters the last one wins.
void Model::CatchByLetter(float x, float y) {
  int caught = -1;
  for (int i = 0; i < n; ++i) {
    if (OnBoard(vx[i], vy[i])) continue;
    const LetterBox box = ShownLetter(letters[i]);
    if (x >= box.left && x < box.left + kLetterWidth && y >= box.top &&
        y < box.top + kLetterHeight) {
      caught = i;
    }
  }
  if (caught < 0) return;
  dragVertex = caught + 1;
  mayPaint = true;
  const float toX = std::clamp(vx[caught], 0.0f, float(kSurfaceWidth - 1));
  const float toY = std::clamp(vy[caught], 0.0f, float(kSurfaceHeight - 1));
  // A float step from far off lands near; the next steps make up the rest.
  for (int step = 0; step < 4 && (vx[caught] != toX || vy[caught] != toY); ++step) {
    // Starting the step at the vertex itself makes the difference the whole way to the target.
    // Down overwrites lastX and lastY with the press afterwards.
    lastX = vx[caught];
    lastY = vy[caught];
    VertexStep(toX, toY);
  }
}

void Model::PointPStep(float x, float y) {
  px += x - lastX;
  py += y - lastY;
  PlaceAuxiliaryLines();
}

void Model::Up(float x, float y) {
  // Let go of whatever tool is on, before the early return below.
  if (draggingP == 1) draggingP = 0;
  if (memoOn == 0 && lineOn == 0) {
    if (dragVertex != 0) PlaceLetter(dragVertex - 1);
    dragVertex = 0;
    return;
  }
  if (memoOn == 1 && penDown == 1) penDown = 0;
  if (lineOn == 1 && lineDrawing == 1 && nextSlot >= 1) {
    const int s = nextSlot - 1;
    slotLines[s].x2 = x;
    slotLines[s].y2 = y;
    // The tick must come before FindFreeSlot, which would otherwise offer this same slot again.
    Tick(s);
    lineDrawing = 0;
    FindFreeSlot();
    if (nextSlot == 0) ClickLine();  // the last free slot is used: the tool goes off
  }
}

// P can be moved even while a tool is on, as long as the auxiliary lines are shown; the vertices
// need both tools off. A negative item, meaning nothing picked, gives false.
bool Model::CanMoveByKeys(int item) const {
  if (item == kPointPItem) return auxLinesOn == 1;
  return item >= 0 && item < n && memoOn == 0 && lineOn == 0;
}

// The order here is the order Tab follows: the vertices first, then P.
std::vector<int> Model::KeyItems() const {
  std::vector<int> items;
  for (int i = 0; i < n; ++i) {
    if (CanMoveByKeys(i)) items.push_back(i);
  }
  if (CanMoveByKeys(kPointPItem)) items.push_back(kPointPItem);
  return items;
}

void Model::EndKeySeries() {
  if (!keySeries) return;
  // Has to be cleared first, since Commit returns at once while a series is going on.
  keySeries = false;
  Commit();
}

void Model::PickItem(int item) {
  // Picking the same item again does not end its series, so arrow presses before and after it make
  // one step.
  if (item == keyPick) return;
  EndKeySeries();
  keyPick = item;
}

void Model::LeaveBoard() {
  PickItem(-1);
  // PickItem returns early when nothing was picked, so the series is ended here as well.
  EndKeySeries();
  boardFocus = false;
}

void Model::EnterBoard(bool backwards) {
  boardFocus = true;
  const std::vector<int> items = KeyItems();
  // With a triangle, the auxiliary lines on and no tool, Tab picks vertex 0 and Shift+Tab picks P.
  if (!items.empty()) PickItem(backwards ? items.back() : items.front());
}

void Model::LetterKey(int item) {
  if (CanMoveByKeys(item)) PickItem(item);
}

void Model::TabKey(bool forward) {
  const std::vector<int> items = KeyItems();
  // Stays -1 when the picked item is no longer among those that can be moved; Tab then starts from
  // an end of the list.
  int at = -1;
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i] == Picked()) at = i;
  }
  if (items.empty()) {
    LeaveBoard();
  } else if (at < 0) {
    PickItem(forward ? items.front() : items.back());
  } else if (forward ? at + 1 == int(items.size()) : at == 0) {
    LeaveBoard();  // past the last item, or before the first: on to the next control
  } else {
    PickItem(items[at + (forward ? 1 : -1)]);
  }
}

void Model::ArrowKey(int direction, bool large) {
  const int item = Picked();
  if (item < 0) return;  // nothing picked: the arrow is nothing
  double x = item == kPointPItem ? px : vx[item];
  double y = item == kPointPItem ? py : vy[item];
  const bool horizontal = direction < 2;
  // Right and down count upwards, as y grows downwards.
  const int sign = direction == 1 || direction == 3 ? 1 : -1;
  double& along = horizontal ? x : y;
  if (large) {
    along += 10 * sign;
  } else if (gridOn == 1) {
    // The grid's lines lie on the multiples of 25: the next one strictly beyond.
    along = sign > 0 ? (std::floor(along / 25) + 1) * 25 : (std::ceil(along / 25) - 1) * 25;
  } else {
    along += sign;
  }
  // Both coordinates are clamped, so an item off the board comes back onto it whichever arrow is
  // pressed.
  x = std::clamp(x, 0.0, double(kSurfaceWidth - 1));
  y = std::clamp(y, 0.0, double(kSurfaceHeight - 1));
  MoveItemTo(item, float(x), float(y));
  // Set even when the item was already at the edge and did not move; Commit then finds no change
  // when the series ends.
  keySeries = true;
}

bool Model::MoveItemTo(int item, float x, float y) {
  if (!CanMoveByKeys(item)) return false;
  const float fromX = item == kPointPItem ? px : vx[item];
  const float fromY = item == kPointPItem ? py : vy[item];
  if (x == fromX && y == fromY) return false;
  const float pointerX = lastX, pointerY = lastY;
  const int caught = dragVertex;
  // The drag steps add a difference from the last pointer position. Putting the item's own
  // position there makes them land on (x, y); the real pointer and the grabbed vertex are put back
  // afterwards.
  lastX = fromX;
  lastY = fromY;
  if (item == kPointPItem) {
    PointPStep(x, y);
  } else {
    dragVertex = item + 1;
    VertexStep(x, y);
  }
  dragVertex = caught;
  lastX = pointerX;
  lastY = pointerY;
  mayPaint = true;
  return true;
}

void Model::KeysSeePress(bool left, float x, float y) {
  // A press places the picked item only if it is a left press with no tool on and no gesture in
  // progress, so a press that has grabbed something remains a drag.
  clickPlaces = left && Picked() >= 0 && memoOn == 0 && lineOn == 0 && !GestureInProgress();
  placeX = x;
  placeY = y;
}

void Model::KeysSeeMove(float x, float y) {
  if (std::fabs(x - placeX) > kClickSlop || std::fabs(y - placeY) > kClickSlop) {
    // Moving back near the press does not arm it again; that takes a new press.
    clickPlaces = false;
  }
}

void Model::KeysSeeRelease(float x, float y) {
  KeysSeeMove(x, y);
  if (!clickPlaces) return;
  clickPlaces = false;
  const int item = Picked();
  if (item < 0) return;
  Commit();  // the release's own action comes first
  // The item goes to the point of the press, not of the release. The move comes after the commit
  // above and is left for a later commit to record.
  MoveItemTo(item, placeX, placeY);
}

}  // namespace stateful
