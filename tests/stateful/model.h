#pragma once
// A small model of the main window, written from what each click and each pointer event is meant
// to do: the mode flags, the line slotLines and their boxes, the bold tool buttons, which options
// are enabled and selected, the polygon, P, the letters, the edges and the eraser cursor.
//
// It knows nothing of pixels or of how the program is built. It also keeps what the test driver
// itself has done with the pointer (which buttons it holds, where the cursor was last put), since
// that decides which events reach the drawing surface at all.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stateful {

inline constexpr int kSurfaceWidth = 846;
inline constexpr int kSurfaceHeight = 630;
inline constexpr float kHiddenX = 1000;  // a free slot's line has both x ends here
inline constexpr float kGrabReach = 30;  // on each axis, inclusive
inline constexpr int kPens = 12;
inline constexpr int kLineColours = 5;

// The seventeen option buttons form one group: 0..11 are the pens, 12..16 the line colours.
inline constexpr int kFirstColourOption = kPens;
inline constexpr int kOptions = kPens + kLineColours;

enum class Mouse { Left, Right, Middle };

struct Line {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool shown = false;

  bool operator==(const Line&) const = default;
};

// A slot's line. Its y ends are unknown until a tool first places it; its colour likewise.
struct SlotLine {
  float x1 = kHiddenX, x2 = kHiddenX;
  std::optional<float> y1, y2;
  std::optional<int> colour;  // palette index
  bool placedByTool = false;  // ends set by a straight line or an auxiliary line

  bool operator==(const SlotLine&) const = default;
};

struct Letter {
  bool shown = false;
  float left = 0, top = 0;

  bool operator==(const Letter&) const = default;
};

// A vertex beyond the board shows its letter at the board's edge, in the box of the largest
// letter; a press there catches it when neither a vertex nor Ｐ is within reach, and brings it
// onto the board's nearest pixel.
inline constexpr float kLetterWidth = 25, kLetterHeight = 32;
struct LetterBox {
  float left = 0, top = 0;
};
LetterBox ShownLetter(const Letter& letter);
bool OnBoard(float x, float y);

struct EraserCursor {
  bool shown = false;
  int width = 49;
  static constexpr int kHeight = 33;
  std::optional<float> left, top;  // unknown until the first move reaches the surface

  bool operator==(const EraserCursor&) const = default;
};

struct HistoryEntry;
using HistoryList = std::shared_ptr<const HistoryEntry>;

// The undo history is kept by the model itself, as a copy of its own state per step: a list of
// the steps done (newest first, the startup at the bottom) and one of the steps undone (the next
// to redo first). The lists are shared between copies of the model, so a copy costs no more
// than without them.
//
// What the model cannot tell is whether the pixels of the bitmap changed. A step that changes
// the model's state is certain; one after which only the bitmap may differ (a memo stroke, a
// right click, a drag back to where it began) is a maybe-step, which the window made only if
// its bitmap really changed. The driver sees the bitmap and knows which maybe-steps are real.
struct Model {
  // The polygon: entry n repeats entry 0; entries above n keep what they last held.
  int n = 5;
  std::array<float, 9> vx{}, vy{};
  int fanVertex = 0;  // the vertex last moved by a drag, where the diagonals' proof starts
  float px = 400, py = 350;

  int memoOn = 0, lineOn = 0, auxLinesOn = 0;
  int draggingP = 0, penDown = 0, lineDrawing = 0;
  int dragVertex = 0;  // 1-based
  int nextSlot = 0;    // 1-based
  int penColour = 12, lineColour = 0;
  int gridOn = 0, angleShown = 0, totalShown = 0;
  float lastX = 0, lastY = 0;
  int drawWidth = 3;

  bool pensEnabled = false, coloursEnabled = false;
  int selectedOption = kFirstColourOption + 3;  // 黒
  bool boldMemo = false, boldGrid = false, boldLine = false, boldAux = false;

  std::array<bool, 8> slotTicked{};
  std::array<SlotLine, 8> slotLines{};
  // The slots in use when 補助線 went on, as they were: each comes back into its own slot, its
  // box ticked, when 補助線 goes off. Meanwhile no straight line goes into such a slot.
  std::array<std::optional<SlotLine>, 8> displaced{};
  std::array<bool, 2> angleBoxes{};  // "angle", "ANGLE"
  bool nonClear = false;
  std::array<bool, 9> rowShown{};  // readout rows; 8 is the total
  std::array<Line, 8> edges{};
  std::array<Letter, 9> letters{};  // 8 is the letter of P
  EraserCursor eraser;
  int shapeIndex = 2;  // position in the list: 五角形
  // The caption of the name line on the surface, UTF-8: the board's last print's, empty before
  // one and after a reset or a shape choice, which begin another pupil's board.
  std::string nameLine;
  // The action under way began another board; its step is where a later print's name ends.
  bool beginsBoard = false;

  // The driver's side of the pointer.
  bool heldLeft = false, heldRight = false, heldMiddle = false;
  int pointerX = 0, pointerY = 0;  // where the driver last pointed
  int pressX = 0, pressY = 0;      // where the driver last pressed
  // Where the driver last put the cursor without a button held, in surface pixels. A move to the
  // same place again raises nothing. The driver parks it far off before each run.
  static constexpr int kParked = -777777;
  int cursorX = kParked, cursorY = kParked;

  // The board's keys: the item they picked (0..7 a vertex, 8 Ｐ, -1 none; it may stand for an
  // item that cannot be moved now), whether the board is known to hold the focus (when it is not
  // known, nothing is picked), and whether a series of key moves goes on, which is one step when
  // it ends. A left press that grabbed nothing with an item picked is a click that puts the item
  // where it was pressed, as long as the pointer stays within the click's reach until a release.
  static constexpr int kPointPItem = 8;
  static constexpr float kClickSlop = 3;
  int keyPick = -1;
  bool boardFocus = false;
  bool keySeries = false;
  bool clickPlaces = false;
  float placeX = 0, placeY = 0;

  // The history. `lastKnown` is false after an undo or redo until the pointer next reaches the
  // surface: which last position the window keeps then is not part of a step.
  HistoryList done, undone;
  int position = 0;  // steps done since the startup entry
  int redoable = 0;  // length of `undone`
  long commits = 0;  // entries pushed so far
  bool lastCommitCertain = false;
  bool mayPaint = false;  // something since the last entry may have painted the bitmap
  bool lastKnown = true;

  // What the window shows right after it has started.
  static Model Startup();

  // A vertex or Ｐ caught, the pen down or a line being drawn.
  bool GestureInProgress() const {
    return dragVertex != 0 || draggingP != 0 || penDown != 0 || lineDrawing != 0;
  }
  // Ends a user's action: when no gesture goes on any more, a change of the window becomes a
  // step (and drops the steps that could have been redone); a series of key moves, only when it
  // ends.
  void Commit();
  // A button or a shape choice that comes during a gesture ends it first, as a release at the
  // pointer's last position would, and that is a step of its own.
  void Interrupt();
  // Nothing happened since the newest step of `done` that could make the window differ from it.
  bool Clean() const;
  // The window as the entry below the newest step, or above it; nullptr when there is none.
  const Model* UndoTarget() const;
  const Model* RedoTarget() const;
  void Undo();
  void Redo();
  // After an action that made two entries: the lower one, and the upper one if a maybe-step,
  // were not observed.
  void MarkUnobserved();
  // Equal in everything a step keeps: all but the pointer's last position, the eraser cursor's
  // place and the driver's side.
  static bool SameWindow(const Model& a, const Model& b);
  bool operator==(const Model&) const = default;

  bool held(Mouse m) const;
  bool anyHeld() const { return heldLeft || heldRight || heldMiddle; }
  void setHeld(Mouse m, bool down);

  // Clicks.
  void ResetScreen();
  void ClickMemo();
  void ClickGrid();
  void ClickLine();
  void ClickAux();
  void ClickSlotBox(int i);
  void ClickAngleBox(int i);
  void ClickNonClear() { nonClear = !nonClear; }
  void ClickOption(int option);  // a user's click: nothing when disabled or already selected
  void ChooseShape(int listIndex);
  // The print click answered with a name, or cancelled (nullptr). An empty name prints nothing.
  // A print is no step, but its name is that of the board in every step of it that undo and redo
  // give back, back to the step that began the board and on to the step that begins the next.
  void Print(const char* name);

  // Pointer events as the surface receives them (x, y in surface pixels as 32-bit floats).
  void Down(int button, float x, float y);  // 1 left, 2 right, 0 any other
  void Move(float x, float y);
  void Up(float x, float y);

  bool optionEnabled(int option) const { return option < kPens ? pensEnabled : coloursEnabled; }

  // The board's keys. What the keys can move: the vertices while no tool is on, Ｐ while the
  // auxiliary lines show; in the order Tab takes them.
  bool CanMoveByKeys(int item) const;
  std::vector<int> KeyItems() const;
  int Picked() const { return keyPick >= 0 && CanMoveByKeys(keyPick) ? keyPick : -1; }
  // Another item picked ends the series; so does the focus leaving the board.
  void PickItem(int item);
  void EndKeySeries();
  void LeaveBoard();
  // The focus comes to the board by Tab (picking the first item) or by Shift+Tab (the last).
  void EnterBoard(bool backwards);
  void LetterKey(int item);
  void TabKey(bool forward);
  // An arrow (0 left, 1 right, 2 up, 3 down), 10 pixels with Shift: a step of the picked item,
  // nothing while none is picked.
  void ArrowKey(int direction, bool large);
  // One drag step of the item to (x, y), the pointer's gesture left as it was; false when the
  // item stands there already.
  bool MoveItemTo(int item, float x, float y);
  // The pointer as the board's keys see it: after the press's action, with each move that reaches
  // the surface, and after the release's action.
  void KeysSeePress(bool left, float x, float y);
  void KeysSeeMove(float x, float y);
  void KeysSeeRelease(float x, float y);

 private:
  void LoadPreset();
  void PlaceLettersAndEdges();
  void PlaceLetter(int i);
  void SelectOption(int option);  // selection by the program: the click runs when it changes
  void ApplyPen(int i);
  void ApplyLineColour(int i);
  void Tick(int i) { slotTicked[i] = true; }
  void Untick(int i);
  void HideSlot(int i);
  void FindFreeSlot();
  void PlaceAuxiliaryLines();
  void VertexStep(float x, float y);
  void CatchByLetter(float x, float y);
  void PointPStep(float x, float y);
  void Restore(const Model& snapshot);
};

struct HistoryEntry {
  Model window;  // its own lists empty
  bool certain;
  HistoryList below;
  // A step ended by a button that then made a step of its own, within one click: the driver
  // never sees the bitmap in between, nor, for a maybe-step, whether the window made it.
  bool observed = true;
  // The step to this entry began another board (a reset, a shape choice).
  bool beginsBoard = false;
};

// The window keeps at least this many steps to undo.
inline constexpr int kKeptSteps = 200;

// The list's entries in list order.
inline constexpr std::array<const char*, 6> kShapeTexts{"三角形", "四角形", "五角形",
                                                        "六角形", "七角形", "八角形"};

// Palette index of each pen option and of each line colour option.
inline constexpr std::array<int, kPens> kPenColour{12, 14, 9, 15, 12, 14, 9, 15, 10, 13, 10, 13};
inline constexpr std::array<int, kPens> kPenWidth{3, 3, 3, 15, 6, 6, 6, 25, 3, 3, 6, 6};
inline constexpr std::array<int, kLineColours> kLineColour{12, 10, 9, 0, 14};

// Where a vertex's letter goes at a reset.
float LetterLeft(float x);
float LetterTop(float y);

}  // namespace stateful
