#include "actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/undo_history.h"
#include "board/board_file.h"
#include "checks.h"
#include "pixel_scan.h"
#include "support/dialog_driver.h"
#include "support/screen_check.h"
#include "support/window_driver.h"
#include "ui/printing.h"
#include "watchdog.h"

namespace stateful {
namespace {

// An action that takes this long has not come back in any sense a pupil would accept. (One that
// never comes back is the watchdog's.)
constexpr double kHandlerLimitMs = 10000;
// A screen is compared with a full repaint after every this many undos and redos: a grab waits
// for a frame.
constexpr long kScreenCheckEvery = 8;

struct ButtonRow {
  Button button;
  const char* caption;
  const char* name;
  QPushButton* ui::Window::*widget;
};
constexpr std::array<ButtonRow, 5> kButtons{{
    {Button::Reset, "初期画面", "Command1", &ui::Window::resetButton},
    {Button::Memo, "メモ", "Command3", &ui::Window::memoButton},
    {Button::Grid, "方眼", "Command4", &ui::Window::gridButton},
    {Button::Line, "直線", "Command5", &ui::Window::lineButton},
    {Button::Aux, "補助線", "Command7", &ui::Window::auxLinesButton},
}};

constexpr std::array<const char*, kPens> kPenCaption{
    "赤 細字", "黄 細字",       "青 細字", "消しゴム 細字", "赤 太字", "黄 太字",
    "青 太字", "消しゴム 太字", "緑 細字", "紫 細字",       "緑 太字", "紫 太字"};
constexpr std::array<const char*, kLineColours> kColourCaption{"赤", "緑", "青", "黒", "黄"};

Qt::MouseButton QtButton(Mouse m) {
  switch (m) {
    case Mouse::Left:
      return Qt::LeftButton;
    case Mouse::Right:
      return Qt::RightButton;
    case Mouse::Middle:
      return Qt::MiddleButton;
  }
  return Qt::NoButton;
}

// The button number the surface's handlers see.
int HandlerButton(Mouse m) {
  switch (m) {
    case Mouse::Left:
      return 1;
    case Mouse::Right:
      return 2;
    case Mouse::Middle:
      return 0;
  }
  return 0;
}

const char* MouseName(Mouse m) {
  switch (m) {
    case Mouse::Left:
      return "left";
    case Mouse::Right:
      return "right";
    case Mouse::Middle:
      return "middle";
  }
  return "?";
}

bool OnSurface(int x, int y) {
  return x >= 0 && y >= 0 && x < kSurfaceWidth && y < kSurfaceHeight;
}

// Without a button held, a move is the cursor's, and it reaches the surface only where no
// letter (a label of its own) lies over it. The letters' exact boxes depend on the fonts, so the
// driver keeps well clear of them: anything this close counts as unknown and is not generated.
bool NearLabel(const Model& m, int x, int y) {
  auto near = [&](float left, float top) {
    return x >= left - 4 && x <= left + 64 && y >= top - 4 && y <= top + 64;
  };
  for (const Letter& letter : m.letters) {
    if (letter.shown && near(letter.left, letter.top)) return true;
  }
  // The name line of printing at (8, 8): empty until the first print, then as long as the name
  // (at most 16 pixels for each byte of its UTF-8 text).
  const int nameRight = 8 + 64 + 16 * int(m.nameLine.size());
  return x >= 0 && x <= nameRight && y >= 0 && y <= 8 + 64;
}

// Whether a move to (x, y) reaches the surface's handlers.
bool MoveArrives(const Model& m, int x, int y) {
  if (m.anyHeld()) return true;  // held: the surface has the mouse, wherever the pointer goes
  return OnSurface(x, y) && (x != m.cursorX || y != m.cursorY);
}

// Positions the driver points at. Kept inside the range of int with room for the window's
// offset on the screen.
int Clamp(double v) {
  return int(std::clamp(v, -2.0e9, 2.0e9));
}

int Pick(const std::vector<int>& values) {
  return values[*rc::gen::inRange<std::size_t>(0, values.size())];
}

int FarValue() {
  return Pick({-1000000000, -10000000, -100000, 100000, 10000000, 1000000000});
}

std::pair<int, int> Anywhere() {
  switch (*rc::gen::inRange(0, 11)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      return {*rc::gen::inRange(0, kSurfaceWidth), *rc::gen::inRange(0, kSurfaceHeight)};
    case 6:
      return {Pick({-1, 0, 1, kSurfaceWidth - 2, kSurfaceWidth - 1, kSurfaceWidth}),
              *rc::gen::inRange(0, kSurfaceHeight)};
    case 7:
      return {*rc::gen::inRange(0, kSurfaceWidth),
              Pick({-1, 0, 1, kSurfaceHeight - 2, kSurfaceHeight - 1, kSurfaceHeight})};
    case 8:
    case 9:
      return {*rc::gen::inRange(-300, kSurfaceWidth + 300),
              *rc::gen::inRange(-300, kSurfaceHeight + 300)};
    default:
      switch (*rc::gen::inRange(0, 3)) {
        case 0:
          return {FarValue(), *rc::gen::inRange(0, kSurfaceHeight)};
        case 1:
          return {*rc::gen::inRange(0, kSurfaceWidth), FarValue()};
        default:
          return {FarValue(), FarValue()};
      }
  }
}

std::pair<int, int> Near(double x, double y, int reach) {
  return {Clamp(std::round(x) + *rc::gen::inRange(-reach, reach + 1)),
          Clamp(std::round(y) + *rc::gen::inRange(-reach, reach + 1))};
}

std::pair<int, int> Step(const Model& m, int reach) {
  return Near(m.pointerX, m.pointerY, reach);
}

// On the letter of a vertex beyond the board, where it shows at the board's edge; anywhere when
// no vertex is beyond it.
std::pair<int, int> OnEdgeLetter(const Model& m) {
  std::vector<int> beyond;
  for (int k = 0; k < m.n; ++k) {
    if (!OnBoard(m.vx[k], m.vy[k])) beyond.push_back(k);
  }
  if (beyond.empty()) return Anywhere();
  const LetterBox box = ShownLetter(m.letters[Pick(beyond)]);
  return {int(std::floor(box.left)) + *rc::gen::inRange(-2, int(kLetterWidth) + 2),
          int(std::floor(box.top)) + *rc::gen::inRange(-2, int(kLetterHeight) + 2)};
}

std::pair<int, int> PressTarget(const Model& m) {
  if (*rc::gen::inRange(0, 20) == 0) return OnEdgeLetter(m);
  switch (*rc::gen::inRange(0, 10)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
      const int k = *rc::gen::inRange(0, m.n);
      return Near(m.vx[k], m.vy[k], 35);
    }
    case 5:
    case 6:
      return Near(m.px, m.py, 35);
    case 7:
      return Step(m, 5);
    default:
      return Anywhere();
  }
}

// Where the dragged vertex, or P, lands exactly on vertex j: all vertices on one point, and
// neighbours that coincide, are reached this way.
std::pair<int, int> OntoVertex(const Model& m) {
  const int j = *rc::gen::inRange(0, m.n);
  const bool vertex = m.dragVertex != 0 && m.memoOn == 0 && m.lineOn == 0;
  const double fromX = vertex ? m.vx[m.dragVertex - 1] : m.px;
  const double fromY = vertex ? m.vy[m.dragVertex - 1] : m.py;
  return {Clamp(m.pointerX + std::round(m.vx[j] - fromX)),
          Clamp(m.pointerY + std::round(m.vy[j] - fromY))};
}

std::pair<int, int> MoveTarget(const Model& m) {
  switch (*rc::gen::inRange(0, 17)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return Step(m, 40);
    case 9:
    case 10:
      return Step(m, 300);
    case 11:
      return {m.pressX, m.pressY};  // back where the drag began, from however far
    case 12: {
      const int k = *rc::gen::inRange(0, m.n);
      return Near(m.vx[k], m.vy[k], 35);
    }
    case 13:
      return OntoVertex(m);
    default:
      return Anywhere();
  }
}

std::pair<int, int> ReleaseTarget(const Model& m) {
  switch (*rc::gen::inRange(0, 4)) {
    case 0:
    case 1:
      return {m.pointerX, m.pointerY};
    case 2:
      return Step(m, 20);
    default:
      return Anywhere();
  }
}

struct Choice {
  int weight;
  Kind kind;
};

// An undo or redo may land on a step only where the window's next pointer event does not hang on
// the pointer's last position, which a step does not keep: no vertex or Ｐ caught without a held
// button.
bool Landable(const Model* target) {
  return target != nullptr && target->dragVertex == 0 && target->draggingP == 0;
}

// Whether the driver knows the bitmap of the step the window stands at when the model stands at
// `entry`: no unobserved entry down to the first certain one.
bool BitmapKnown(const HistoryEntry* entry) {
  for (; entry != nullptr; entry = entry->below.get()) {
    if (!entry->observed) return false;
    if (entry->certain) return true;
  }
  return true;
}

bool UndoAllowed(const Model& m) {
  if (m.UndoTarget() == nullptr) return true;  // nothing to undo: the key must change nothing
  return m.redoable + 1 <= kKeptSteps && Landable(m.UndoTarget()) &&
         (m.done->observed || m.done->certain) && BitmapKnown(m.done->below.get());
}

bool RedoAllowed(const Model& m) {
  if (m.RedoTarget() == nullptr) return true;
  // The entry redone lands on the steps done: its bitmap must be known from there.
  const HistoryEntry landed{*m.RedoTarget(), m.undone->certain, m.done, m.undone->observed};
  return Landable(m.RedoTarget()) && m.undone->observed && BitmapKnown(&landed);
}

// How many undos in a row a replay makes: back to the startup or to the oldest step kept.
int ReplayDepth(Model m) {
  int depth = 0;
  while (m.UndoTarget() != nullptr && UndoAllowed(m)) {
    m.Undo();
    ++depth;
  }
  return depth;
}

// The model as a history key finds it: the key ends a series of key moves first.
Model Closed(const Model& m) {
  Model c = m;
  c.EndKeySeries();
  return c;
}

bool SamePlaces(const Model& a, const Model& b) {
  return a.vx == b.vx && a.vy == b.vy && a.px == b.px && a.py == b.py;
}

constexpr std::array<Qt::Key, 4> kArrows{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
constexpr std::array<const char*, 4> kArrowNames{"Left", "Right", "Up", "Down"};

// Keys go where a user's keys go: to the control with the focus, else to the window.
void PressKeys(Window& w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = &w.main();
  QTest::keyClick(target, key, modifiers);
}

void PressUndo(Window& w) {
  PressKeys(w, Qt::Key_Z, Qt::ControlModifier);
}

void PressRedo(Window& w, int variant) {
  if (variant == 0) {
    PressKeys(w, Qt::Key_Y, Qt::ControlModifier);
  } else {
    PressKeys(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

}  // namespace

void Action::Classify(const Model& before, const Model& after) const {
  Tally& t = Totals();
  const bool pointer = IsPointer();
  if (pointer && (std::abs(x_) >= 100000 || std::abs(y_) >= 100000)) ++t.farPointerEvents;
  if (!pointer && kind_ != Kind::Shape && before.anyHeld()) ++t.keyboardClicks;
  if (kind_ == Kind::Move && MoveArrives(before, x_, y_)) {
    const bool noTool = before.memoOn == 0 && before.lineOn == 0;
    if (before.dragVertex != 0 && noTool) {
      ++t.vertexDragSteps;
    } else if (before.draggingP == 1) {
      ++t.pointPDragSteps;
    } else if (before.penDown == 1 && before.memoOn == 1) {
      ++t.penStrokeSteps;
    }
  }
  if (kind_ == Kind::Release && before.lineDrawing == 1 && after.lineDrawing == 0) {
    ++t.linesFinished;
  }
  if (kind_ == Kind::Release && before.clickPlaces && !SamePlaces(before, after)) {
    ++t.clickPlacements;
  }
  if (IsPointer() && kind_ != Kind::Move && before.dragVertex == 0 && after.dragVertex != 0 &&
      !OnBoard(before.vx[after.dragVertex - 1], before.vy[after.dragVertex - 1]) &&
      !SamePlaces(before, after)) {
    ++t.lettersCaught;
  }
  if (kind_ == Kind::ArrowKey) {
    ++(SamePlaces(before, after) ? t.stillKeyMoves : t.keyMoves);
  }
  if (kind_ == Kind::PickKey) {
    ++t.pickKeys;
    if (before.boardFocus && !after.boardFocus) ++t.tabsOffTheBoard;
  }
  if (IsBoardKey() && !before.boardFocus) ++t.boardEntries;
}

QString& PdfFolder() {
  static QString folder;
  return folder;
}

void Action::checkPreconditions(const Model& m) const {
  switch (kind_) {
    case Kind::Press:
    case Kind::Repress:
      RC_PRE(!m.held(mouse_));
      break;
    case Kind::Release:
      RC_PRE(m.held(mouse_));
      break;
    case Kind::Move:
      RC_PRE(m.anyHeld() || !(OnSurface(x_, y_) && NearLabel(m, x_, y_)));
      break;
    case Kind::Reopen:
      // A file is opened through a dialog, which takes the focus from the board first.
      RC_PRE(!m.anyHeld() && !m.keySeries);
      break;
    case Kind::Undo:
    case Kind::Redo:
    case Kind::Replay: {
      // Keys pressed between a press and its release are not part of what a step is.
      RC_PRE(!m.anyHeld());
      const Model c = Closed(m);
      RC_PRE(c.Clean());
      RC_PRE(bool(kind_ == Kind::Redo ? RedoAllowed(c) : UndoAllowed(c)));
      if (kind_ == Kind::Replay) RC_PRE(ReplayDepth(c) > 0);
      break;
    }
    case Kind::PickKey:
    case Kind::ArrowKey:
      RC_PRE(!m.anyHeld() && !m.GestureInProgress());
      break;
    default:
      break;
  }
  // The test library reads a pointer position of (0, 0) as "the middle of the widget".
  if (IsPointer()) RC_PRE(x_ != 0 || y_ != 0);
}

void Action::settle(Model& m) const {
  switch (kind_) {
    case Kind::Move:
    case Kind::Reopen:
      return;  // no action of the board's: a series goes on
    case Kind::Option:
      // An option's action runs only when the click selects it.
      if (m.optionEnabled(index_) && m.selectedOption != index_) m.EndKeySeries();
      return;
    case Kind::Shape:
    case Kind::Print:
      m.LeaveBoard();  // the list's popup, the name's dialog take the focus
      return;
    case Kind::PickKey:
    case Kind::ArrowKey:
      if (!m.boardFocus) {
        m.LeaveBoard();
        m.EnterBoard(x_ == 1);
      }
      if (kind_ == Kind::ArrowKey) {
        // An arrow moves the item picked, and picks none itself.
      } else if (index_ <= Model::kPointPItem) {
        m.LetterKey(index_);
      } else {
        m.TabKey(index_ == 9);
      }
      return;
    default:
      m.EndKeySeries();
      return;
  }
}

void Action::apply(Model& m) const {
  settle(m);
  // What may paint the bitmap without changing anything else of the window: the maybe-steps.
  // A right press repaints the surface, 初期画面 and a shape choice clear it; a move marks it
  // itself when it draws or drags. Whatever else paints changes the window's state as well,
  // which the checks of the bitmap after each action hold the window to.
  // A gesture that the click interrupts is a step of its own first, so the mark belongs to what
  // comes after it.
  const bool maybePaints = (IsPointer() && kind_ != Kind::Move && mouse_ == Mouse::Right) ||
                           kind_ == Kind::Shape ||
                           (kind_ == Kind::Button && Button(index_) == Button::Reset);
  const long commitsBefore = m.commits;
  if (kind_ == Kind::Button || kind_ == Kind::Shape || kind_ == Kind::Print) m.Interrupt();
  if (maybePaints) m.mayPaint = true;
  switch (kind_) {
    case Kind::Reopen:
      return;  // the same board again: nothing changes, and no step is kept
    case Kind::PickKey:
      return;  // all of it is settled
    case Kind::ArrowKey:
      m.ArrowKey(index_, y_ == 1);  // its step comes with the end of the series
      return;
    case Kind::Undo:
      m.Undo();
      return;
    case Kind::Redo:
      m.Redo();
      return;
    case Kind::Replay: {
      const int depth = ReplayDepth(m);
      for (int i = 0; i < depth; ++i) m.Undo();
      for (int i = 0; i < depth; ++i) m.Redo();
      return;
    }
    default:
      break;
  }
  switch (kind_) {
    case Kind::Button:
      switch (Button(index_)) {
        case Button::Reset:
          m.ResetScreen();
          break;
        case Button::Memo:
          m.ClickMemo();
          break;
        case Button::Grid:
          m.ClickGrid();
          break;
        case Button::Line:
          m.ClickLine();
          break;
        case Button::Aux:
          m.ClickAux();
          break;
      }
      break;
    case Kind::SlotBox:
      m.ClickSlotBox(index_);
      break;
    case Kind::AngleBox:
      m.ClickAngleBox(index_);
      break;
    case Kind::NonClear:
      m.ClickNonClear();
      break;
    case Kind::Option:
      m.ClickOption(index_);
      break;
    case Kind::Shape:
      m.ChooseShape(index_);
      m.heldLeft = false;  // the list is chosen from with the left button
      break;
    case Kind::Press:
    case Kind::Repress:  // the surface takes it as a press
      m.setHeld(mouse_, true);
      m.pointerX = m.pressX = x_;
      m.pointerY = m.pressY = y_;
      m.Down(HandlerButton(mouse_), fx(), fy());
      m.KeysSeePress(mouse_ == Mouse::Left, fx(), fy());
      break;
    case Kind::Move: {
      const bool arrives = MoveArrives(m, x_, y_);
      if (!m.anyHeld()) {
        m.cursorX = x_;
        m.cursorY = y_;
      }
      m.pointerX = x_;
      m.pointerY = y_;
      if (arrives) {
        m.Move(fx(), fy());
        m.KeysSeeMove(fx(), fy());
      }
      break;
    }
    case Kind::Release:
      m.setHeld(mouse_, false);
      m.pointerX = x_;
      m.pointerY = y_;
      m.Up(fx(), fy());
      m.KeysSeeRelease(fx(), fy());
      break;
    case Kind::Print:
      switch (PrintAnswer(index_)) {
        case PrintAnswer::Cancel:
          m.Print(nullptr);
          break;
        case PrintAnswer::EmptyName:
          m.Print("");
          break;
        case PrintAnswer::NameNoPdf:
        case PrintAnswer::NameSavePdf:
          m.Print(kNames[x_]);
          break;
      }
      break;  // printing is no step; its name goes into the board's steps (Model::Print)
    default:
      break;
  }
  if (kind_ != Kind::Move) m.Commit();
  if (m.commits - commitsBefore == 2) m.MarkUnobserved();
}

void Action::perform(const Model& m, Window& w) const {
  ui::Window& f = w.parts();
  // With a mouse button held on the surface, a pupil can still reach the controls by keyboard.
  auto click = [&](QAbstractButton* b) {
    if (m.anyHeld()) {
      QTest::keyClick(b, Qt::Key_Space);
    } else {
      testing_support::Click(b);
    }
  };
  switch (kind_) {
    case Kind::Button:
      click(f.*kButtons[index_].widget);
      break;
    case Kind::SlotBox:
      click(f.slotBoxes[index_]);
      break;
    case Kind::AngleBox:
      click(f.readoutBoxes[index_]);
      break;
    case Kind::NonClear:
      click(f.nonClearBox);
      break;
    case Kind::Option:
      click(index_ < kPens ? static_cast<QAbstractButton*>(f.penOptions[index_])
                           : f.lineColourOptions[index_ - kFirstColourOption]);
      break;
    case Kind::Shape: {
      const bool chosen =
          testing_support::Choose(f.shapeList, QString::fromUtf8(kShapeTexts[index_]));
      w.held &= ~Qt::MouseButtons(Qt::LeftButton);
      RC_ASSERT(chosen);
      break;
    }
    case Kind::Press:
      QTest::mousePress(&w.surfaceWidget(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held |= QtButton(mouse_);
      break;
    case Kind::Repress:
      QTest::mouseDClick(&w.surfaceWidget(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held |= QtButton(mouse_);
      break;
    case Kind::Move:
      QTest::mouseMove(&w.surfaceWidget(), QPoint(x_, y_));
      break;
    case Kind::Release:
      QTest::mouseRelease(&w.surfaceWidget(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held &= ~Qt::MouseButtons(QtButton(mouse_));
      break;
    case Kind::Print:
      print(m, w);
      break;
    case Kind::Undo:
    case Kind::Redo:
    case Kind::Replay:
    case Kind::Reopen:
    case Kind::PickKey:
    case Kind::ArrowKey:
      break;  // run() sends their keys, or saves and opens the board
  }
}

// The focus is given to the board the way a pupil's Tab gives it, from a control that is
// certainly not the board, so that the board always sees it come; then the key.
std::string Action::pressBoardKeys(const Model& m, Window& w) const {
  ui::Window& f = w.parts();
  if (!m.boardFocus) {
    f.resetButton->setFocus(Qt::OtherFocusReason);
    if (x_ == 1) {
      f.surface->setFocus(Qt::BacktabFocusReason);
    } else {
      QTest::keyClick(f.resetButton, Qt::Key_Tab);
    }
  }
  if (QApplication::focusWidget() != f.surface) return "the board did not take the focus\n";
  if (kind_ == Kind::ArrowKey) {
    QTest::keyClick(f.surface, kArrows[index_], y_ == 1 ? Qt::ShiftModifier : Qt::NoModifier);
  } else if (index_ < Model::kPointPItem) {
    QTest::keyClick(f.surface, Qt::Key(Qt::Key_A + index_));
  } else if (index_ == Model::kPointPItem) {
    QTest::keyClick(f.surface, Qt::Key_P);
  } else if (index_ == 9) {
    QTest::keyClick(f.surface, Qt::Key_Tab);
  } else {
    QTest::keyClick(f.surface, Qt::Key_Backtab, Qt::ShiftModifier);
  }
  return {};
}

namespace {

// What the screen shows after an undo or redo is what a full repaint of the same state shows,
// looked at after every few history keys.
std::string ScreenProblems(Window& w) {
  static long historyKeys = 0;
  if (++historyKeys % kScreenCheckEvery != 0) return {};
  ++Totals().screensChecked;
  const QString difference = testing_support::DifferenceFromFullRepaint(w.mainWindow());
  return difference.isEmpty() ? std::string() : "the screen: " + difference.toStdString() + "\n";
}

}  // namespace

std::string Action::undoOrRedo(const Model& m, Window& w) const {
  Tally& t = Totals();
  bool press = true;
  if (kind_ == Kind::Undo) {
    if (m.position > 0) {
      // A maybe-step that the window did not make is no key: the window stands already where
      // the model goes.
      press = w.history[std::size_t(m.position)].real;
      if (press) ++w.windowRedoable;
    } else {
      ++t.idleHistoryKeys;
    }
    if (press) PressUndo(w), ++t.undoKeys;
  } else {
    if (m.redoable > 0) {
      press = w.history[std::size_t(m.position + 1)].real;
      if (press) --w.windowRedoable;
    } else {
      // Only with nothing to redo in the window either: a maybe-step that it did not make left
      // its redo steps in place.
      press = w.windowRedoable == 0 && !w.redoUnknown;
      if (press) ++t.idleHistoryKeys;
    }
    if (press) PressRedo(w, index_), ++t.redoKeys;
  }
  return {};
}

std::string Action::replay(const Model& m, Window& w) const {
  Tally& t = Totals();
  ++t.replays;
  Model at = m;
  const int depth = ReplayDepth(m);
  auto check = [&](const char* what, int i) -> std::string {
    QCoreApplication::processEvents();
    std::string problems = Differences(at, w.parts());
    const std::uint64_t hash = ScanBitmap(w.parts().surface->bitmap().image()).hash;
    ++t.bitmapStepsChecked;
    if (const auto kept = w.StepBitmap(at.position); kept && hash != *kept) {
      problems += "the bitmap is not the one kept for step " + std::to_string(at.position) + "\n";
    }
    problems += ScreenProblems(w);
    if (problems.empty()) return {};
    return std::string(what) + " " + std::to_string(i + 1) + " of " + std::to_string(depth) +
           " (to step " + std::to_string(at.position) + "):\n" + problems;
  };
  for (int i = 0; i < depth; ++i) {
    if (w.history[std::size_t(at.position)].real) {
      PressUndo(w);
      ++w.windowRedoable;
      ++t.replayKeys;
    }
    at.Undo();
    if (std::string p = check("undo", i); !p.empty()) return p;
  }
  for (int i = 0; i < depth; ++i) {
    if (w.history[std::size_t(at.position + 1)].real) {
      PressRedo(w, i % 2);
      --w.windowRedoable;
      ++t.replayKeys;
    }
    at.Redo();
    if (std::string p = check("redo", i); !p.empty()) return p;
  }
  return {};
}

// Whether every place of the board lies within what a board file holds (the pointer's own places
// aside): a vertex dragged by far-off pointer events may lie beyond, and its file is refused.
bool Storable(const board::WindowState& s) {
  std::vector<float> places{s.pointP.x, s.pointP.y, s.pointP.letter.left, s.pointP.letter.top};
  for (int i = 0; i < geometry::kTableSize; ++i) {
    places.push_back(s.vertices.vertexX[i]);
    places.push_back(s.vertices.vertexY[i]);
  }
  for (const board::LineEnds& e : s.edges) places.insert(places.end(), {e.x1, e.y1, e.x2, e.y2});
  for (const board::LineEnds& e : s.lineSlots.lines) {
    places.insert(places.end(), {e.x1, e.y1, e.x2, e.y2});
  }
  // The straight lines waiting under the auxiliary lines, drawn out to far-off pointer events too.
  for (const board::LineEnds& e : s.lineSlots.displaced.lines) {
    places.insert(places.end(), {e.x1, e.y1, e.x2, e.y2});
  }
  for (const board::LetterCorner& c : s.letters) places.insert(places.end(), {c.left, c.top});
  return std::all_of(places.begin(), places.end(),
                     [](float v) { return std::abs(v) <= board::kMaxCoordinate; });
}

// Saves the board in its picture and opens that file in the same window: the window is then the
// one that was saved (the state, the bitmap, the name line and the screen), and keeps no step.
std::string Action::saveAndReopen(Window& w) const {
  app::MainWindow& window = w.mainWindow();
  ui::Window& f = w.parts();
  if (!Storable(f.state)) return {};
  QCoreApplication::processEvents();
  const QImage screen = window.grab().toImage();
  const app::Snapshot saved = app::TakeSnapshot(f.state, f.canvas);
  const QImage bitmap = f.surface->bitmap().image().copy();
  const QString name = f.surface->nameLabel->text();
  const std::size_t undo = window.history().undoCount();
  const std::size_t redo = window.history().redoCount();

  const QString path = PdfFolder() + "/reopened.png";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(board::EncodeBoardPng(screen, window.CurrentBoard())) < 0) {
    return "the board could not be written to " + path.toStdString() + "\n";
  }
  file.close();
  if (!window.OpenBoardFile(path)) return "the saved board did not open again\n";
  QCoreApplication::processEvents();
  ++Totals().boardsReopened;

  std::string problems;
  if (!app::SameBoard(app::TakeSnapshot(f.state, f.canvas), saved)) {
    problems += "the reopened board's state is not the saved one\n";
  }
  if (f.surface->bitmap().image() != bitmap) problems += "the reopened bitmap differs\n";
  if (f.surface->nameLabel->text() != name) problems += "the name line differs\n";
  if (window.grab().toImage() != screen) problems += "the reopened window looks different\n";
  if (window.history().undoCount() != undo || window.history().redoCount() != redo) {
    problems += "opening the same board kept a step\n";
  }
  return problems;
}

void Action::print(const Model& m, Window& w) const {
  // No printer is reachable from the test (see main), so a name leads to the offer of a PDF.
  static int pages = 0;
  const QString name = QString::fromUtf8(kNames[x_]);
  const QString path = QDir(PdfFolder()).filePath(QString("page%1.pdf").arg(++pages));
  using namespace testing_support;
  std::vector<ModalScript::Step> steps;
  switch (PrintAnswer(index_)) {
    case PrintAnswer::Cancel:
      steps = {Cancel()};
      break;
    case PrintAnswer::EmptyName:
      steps = {TypeAndAccept(QString())};
      break;
    case PrintAnswer::NameNoPdf:
      steps = {TypeAndAccept(name), Press(QMessageBox::RejectRole)};
      break;
    case PrintAnswer::NameSavePdf:
      steps = {TypeAndAccept(name), Press(QMessageBox::AcceptRole), SaveAs(path),
               Press(QMessageBox::AcceptRole)};
      break;
  }
  // Each click's dialogs answered as a pupil would, at once: the test clicks 印刷 hundreds of
  // times.
  ModalScript answers(std::move(steps), 20000, 1);
  ++Totals().printClicks;
  if (m.anyHeld()) {
    QTest::keyClick(w.parts().printButton, Qt::Key_Space);
  } else {
    testing_support::Click(w.parts().printButton);
  }
  RC_ASSERT(answers.allStepsUsed());
  RC_ASSERT(answers.seen().front().kind == QStringLiteral("input"));  // the name comes first
  RC_ASSERT(answers.unanswered() == 0);
  if (PrintAnswer(index_) != PrintAnswer::NameSavePdf) return;
  QFile pdf(path);
  RC_ASSERT(pdf.open(QIODevice::ReadOnly));
  RC_ASSERT(pdf.read(5) == QByteArray("%PDF-"));
  RC_ASSERT(pdf.size() > 1000);
  pdf.close();
  pdf.remove();
  ++Totals().pdfsSaved;
}

// The steps an action made (one, or two when a click ended a gesture as a step of its own
// first): the bitmap of the newest is `hash`.
static void RecordSteps(Window& w, const Model& after, long made, std::uint64_t hash) {
  const std::size_t p = std::size_t(after.position);
  const bool twice = made == 2;
  w.history.resize(twice ? p - 1 : p);
  if (twice) w.history.push_back({0, after.done->below->certain, false});
  // Two steps in one action (a gesture that a click ends, then the click's own step): the
  // bitmap between them was never seen, so the one before both is the one to compare with.
  const bool firstCertain = twice && after.done->below->certain;
  const auto below = w.StepBitmap(int(p) - (twice ? 2 : 1));
  const bool certain = after.lastCommitCertain || firstCertain;
  const bool real = certain || !below || hash != *below;
  w.history.push_back({hash, real, after.done->observed});
  // The window's redo steps are gone only where it surely made a step; where that cannot be
  // told, no redo key is sent while the model has nothing to redo.
  if (certain || (below && hash != *below)) {
    w.windowRedoable = 0;
    w.redoUnknown = false;
  } else if (!below) {
    w.redoUnknown = true;
  }
}

void Action::run(const Model& m0, Window& w) const {
  const Model expected = nextState(m0);
  // A series of key moves that the action ends first is a step with the bitmap as it finds it.
  Model m = m0;
  settle(m);
  const EventCounts before = w.events();

  std::ostringstream step;
  show(step);
  const Watchdog::Watch watch(step.str());

  if (w.history.empty()) {
    w.history.push_back({ScanBitmap(w.parts().surface->bitmap().image()).hash, true});
  }
  if (m.commits != m0.commits) {
    ++Totals().keySeriesSteps;
    RecordSteps(w, m, m.commits - m0.commits, ScanBitmap(w.parts().surface->bitmap().image()).hash);
  }

  std::string problems;
  const QPointer<QWidget> focusBefore = QApplication::focusWidget();
  QElapsedTimer clock;
  clock.start();
  if (kind_ == Kind::Undo || kind_ == Kind::Redo) {
    problems += undoOrRedo(m, w);
  } else if (kind_ == Kind::Replay) {
    problems += replay(m, w);
  } else if (kind_ == Kind::Reopen) {
    problems += saveAndReopen(w);
  } else if (IsBoardKey()) {
    problems += pressBoardKeys(m0, w);
  } else {
    perform(m, w);
  }
  if (std::getenv("NOPAINT") == nullptr) QCoreApplication::processEvents();
  const double ms = clock.nsecsElapsed() / 1.0e6;
  const BitmapScan scan = ScanBitmap(w.parts().surface->bitmap().image());

  Tally& t = Totals();
  ++t.actions;
  Classify(m0, expected);
  if (ms > t.slowestMs) {
    t.slowestMs = ms;
    t.slowestAction = step.str();
  }

  // The history: a new entry keeps the bitmap as it is now; where nothing may have changed since
  // the entry the window stands at, the bitmap is that entry's, after an undo or redo as after
  // any other action.
  if (expected.commits != m.commits)
    RecordSteps(w, expected, expected.commits - m.commits, scan.hash);
  if (const auto kept = w.StepBitmap(expected.position); expected.Clean() && kept) {
    ++t.bitmapStepsChecked;
    if (scan.hash != *kept) {
      problems += "the bitmap is not the one kept for step " + std::to_string(expected.position) +
                  (IsHistoryKey() ? "" : ", though nothing was meant to paint it") + "\n";
    }
  }

  // Every handler returned, in time, and exactly the events meant for the surface reached it.
  ++t.invariants;
  if (ms > kHandlerLimitMs) problems += "the action took " + std::to_string(ms) + " ms\n";
  const EventCounts& after = w.events();
  const long presses = kind_ == Kind::Press ? 1 : 0;
  const long doubleClicks = kind_ == Kind::Repress ? 1 : 0;
  const long releases = kind_ == Kind::Release ? 1 : 0;
  const long moves = kind_ == Kind::Move && MoveArrives(m, x_, y_) ? 1 : 0;
  if (after.presses - before.presses != presses || after.releases - before.releases != releases ||
      after.moves - before.moves != moves ||
      after.doubleClicks - before.doubleClicks != doubleClicks) {
    problems += "the surface received " + std::to_string(after.presses - before.presses) +
                " presses, " + std::to_string(after.moves - before.moves) + " moves, " +
                std::to_string(after.releases - before.releases) + " releases and " +
                std::to_string(after.doubleClicks - before.doubleClicks) +
                " double clicks; expected " + std::to_string(presses) + ", " +
                std::to_string(moves) + ", " + std::to_string(releases) + " and " +
                std::to_string(doubleClicks) + "\n";
  }

  problems += Differences(expected, w.parts());
  if (expected.boardFocus && QApplication::focusWidget() != w.parts().surface) {
    problems += "the board has lost the focus\n";
  }
  // The pointer, a click on a control and the history's keys leave the keyboard's focus where it
  // was; only Tab, a shape choice and a dialog move it.
  ++t.invariants;
  if (KeepsTheFocus() && QApplication::focusWidget() != focusBefore) {
    const auto name = [](QWidget* widget) {
      return widget == nullptr ? std::string("nothing") : widget->objectName().toStdString();
    };
    problems += "the keyboard's focus went from " + name(focusBefore) + " to " +
                name(QApplication::focusWidget()) + "\n";
  }
  problems += Violations(expected, w.parts(), scan.blackPixels);
  if (kind_ == Kind::Undo || kind_ == Kind::Redo) problems += ScreenProblems(w);
  if (!problems.empty()) RC_FAIL(problems);
}

void Action::show(std::ostream& os) const {
  switch (kind_) {
    case Kind::Button:
      os << "click " << kButtons[index_].caption << " (" << kButtons[index_].name << ")";
      break;
    case Kind::SlotBox:
      os << "click box \"" << index_ + 1 << "\" (slotBoxes[" << index_ << "])";
      break;
    case Kind::AngleBox:
      os << "click \"" << (index_ == 0 ? "angle" : "ANGLE") << "\" (readoutBoxes[" << index_
         << "])";
      break;
    case Kind::NonClear:
      os << "click \"nonClear\" (Check3)";
      break;
    case Kind::Option:
      if (index_ < kPens) {
        os << "click pen " << kPenCaption[index_] << " (penOptions[" << index_ << "])";
      } else {
        const int i = index_ - kFirstColourOption;
        os << "click line colour " << kColourCaption[i] << " (lineColourOptions[" << i << "])";
      }
      break;
    case Kind::Shape:
      os << "choose " << kShapeTexts[index_] << " in the list";
      break;
    case Kind::Press:
      os << "press " << MouseName(mouse_) << " at (" << x_ << ", " << y_ << ")";
      break;
    case Kind::Repress:
      os << "press " << MouseName(mouse_) << " again, a double click, at (" << x_ << ", " << y_
         << ")";
      break;
    case Kind::Move:
      os << "move to (" << x_ << ", " << y_ << ")";
      break;
    case Kind::Release:
      os << "release " << MouseName(mouse_) << " at (" << x_ << ", " << y_ << ")";
      break;
    case Kind::Print:
      os << "click 印刷 (printButton), ";
      switch (PrintAnswer(index_)) {
        case PrintAnswer::Cancel:
          os << "cancel the name";
          break;
        case PrintAnswer::EmptyName:
          os << "confirm no name";
          break;
        case PrintAnswer::NameNoPdf:
          os << "name \"" << kNames[x_] << "\", no PDF";
          break;
        case PrintAnswer::NameSavePdf:
          os << "name \"" << kNames[x_] << "\", save as PDF";
          break;
      }
      break;
    case Kind::Undo:
      os << "press Ctrl+Z";
      break;
    case Kind::Redo:
      os << (index_ == 0 ? "press Ctrl+Y" : "press Ctrl+Shift+Z");
      break;
    case Kind::Replay:
      os << "undo every step kept with Ctrl+Z, then redo them all";
      break;
    case Kind::Reopen:
      os << "save the board in its picture and open that file again";
      break;
    case Kind::PickKey:
    case Kind::ArrowKey:
      os << "press ";
      if (kind_ == Kind::ArrowKey) {
        os << (y_ == 1 ? "Shift+" : "") << kArrowNames[index_];
      } else if (index_ <= Model::kPointPItem) {
        os << char(index_ < Model::kPointPItem ? 'A' + index_ : 'P');
      } else {
        os << (index_ == 9 ? "Tab" : "Shift+Tab");
      }
      os << " on the board (" << (x_ == 1 ? "Shift+Tab" : "Tab")
         << " into it unless it has the focus)";
      break;
  }
}

rc::Gen<ActionPtr> NextAction(const Model& m) {
  return rc::gen::exec([m]() -> ActionPtr {
    // Long drags while a button is held; while none is, mostly presses and clicks.
    const bool held = m.anyHeld();
    // Printing costs a page each time; it comes about once in a thousand actions.
    const Model closed = Closed(m);
    const bool keys = !held && closed.Clean();
    // The board's keys: a series of moves, once begun, mostly goes on for a while.
    const bool boardKeys = !held && !m.GestureInProgress();
    const std::array<Choice, 17> choices{{
        {held ? 1200 : 160, Kind::Move},
        {held ? 60 : 360, Kind::Press},
        {held ? 5 : 30, Kind::Repress},
        {held ? 120 : 0, Kind::Release},
        {held ? 100 : 160, Kind::Button},
        {held ? 40 : 60, Kind::SlotBox},
        {held ? 20 : 40, Kind::AngleBox},
        {20, Kind::NonClear},
        {held ? 60 : 100, Kind::Option},
        {20, Kind::Shape},
        {1, Kind::Print},
        {keys && UndoAllowed(closed) ? 150 : 0, Kind::Undo},
        {keys && RedoAllowed(closed) ? 100 : 0, Kind::Redo},
        {keys && closed.position > 0 && UndoAllowed(closed) ? 1 : 0, Kind::Replay},
        {held || m.keySeries ? 0 : 6, Kind::Reopen},
        {boardKeys ? 60 : 0, Kind::PickKey},
        {boardKeys ? (m.keySeries ? 400 : 80) : 0, Kind::ArrowKey},
    }};
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int r = *rc::gen::inRange(0, total);
    Kind kind = Kind::Move;
    for (const Choice& c : choices) {
      if (r < c.weight) {
        kind = c.kind;
        break;
      }
      r -= c.weight;
    }

    auto pointer = [&](Kind k, Mouse mouse, std::pair<int, int> at) {
      return std::make_shared<Action>(k, mouse, at.first, at.second);
    };
    auto mouse = [&](bool wantHeld) {
      std::vector<Mouse> candidates;
      for (Mouse b : {Mouse::Left, Mouse::Right, Mouse::Middle}) {
        if (m.held(b) == wantHeld) candidates.push_back(b);
      }
      RC_PRE(!candidates.empty());
      // Mostly the left button, which does the work.
      const int r = *rc::gen::inRange(0, 10);
      if (r < 7 && m.held(Mouse::Left) == wantHeld) return Mouse::Left;
      return candidates[*rc::gen::inRange<std::size_t>(0, candidates.size())];
    };

    switch (kind) {
      case Kind::Move:
        return pointer(Kind::Move, Mouse::Left, MoveTarget(m));
      case Kind::Press:
      case Kind::Repress: {
        const Mouse b = mouse(false);
        return pointer(kind, b, PressTarget(m));
      }
      case Kind::Release: {
        const Mouse b = mouse(true);
        return pointer(Kind::Release, b, ReleaseTarget(m));
      }
      case Kind::Button:
        return std::make_shared<Action>(Kind::Button, *rc::gen::inRange(0, int(kButtons.size())));
      case Kind::SlotBox:
        return std::make_shared<Action>(Kind::SlotBox, *rc::gen::inRange(0, 8));
      case Kind::AngleBox:
        return std::make_shared<Action>(Kind::AngleBox, *rc::gen::inRange(0, 2));
      case Kind::NonClear:
        return std::make_shared<Action>(Kind::NonClear, 0);
      case Kind::Option:
        return std::make_shared<Action>(Kind::Option, *rc::gen::inRange(0, kOptions));
      case Kind::Shape:
        return std::make_shared<Action>(Kind::Shape, *rc::gen::inRange(0, 6));
      case Kind::Print:
        return std::make_shared<Action>(Kind::Print, PrintAnswer(*rc::gen::inRange(0, 4)),
                                        *rc::gen::inRange(0, int(kNames.size())));
      case Kind::Undo:
      case Kind::Replay:
      case Kind::Reopen:
        return std::make_shared<Action>(kind, 0);
      case Kind::Redo:
        return std::make_shared<Action>(Kind::Redo, *rc::gen::inRange(0, 2));
      case Kind::PickKey:
        return std::make_shared<Action>(Kind::PickKey, *rc::gen::inRange(0, 11),
                                        *rc::gen::inRange(0, 2), 0);
      case Kind::ArrowKey:
        return std::make_shared<Action>(Kind::ArrowKey, *rc::gen::inRange(0, 4),
                                        *rc::gen::inRange(0, 2), int(*rc::gen::inRange(0, 4) == 0));
      default:
        return std::make_shared<Action>(Kind::NonClear, 0);
    }
  });
}

}  // namespace stateful
