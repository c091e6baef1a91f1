#include "actions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "checks.h"
#include "dialogs.h"
#include "support/window_driver.h"
#include "watchdog.h"

namespace stateful {
namespace {

// An action that takes this long has not come back in any sense a pupil would accept. (One that
// never comes back is the watchdog's.)
constexpr double kHandlerLimitMs = 10000;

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

std::pair<int, int> PressTarget(const Model& m) {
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
    default:
      break;
  }
  // The test library reads a pointer position of (0, 0) as "the middle of the widget".
  if (IsPointer()) RC_PRE(x_ != 0 || y_ != 0);
}

void Action::apply(Model& m) const {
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
      break;
    case Kind::Move: {
      const bool arrives = MoveArrives(m, x_, y_);
      if (!m.anyHeld()) {
        m.cursorX = x_;
        m.cursorY = y_;
      }
      m.pointerX = x_;
      m.pointerY = y_;
      if (arrives) m.Move(fx(), fy());
      break;
    }
    case Kind::Release:
      m.setHeld(mouse_, false);
      m.pointerX = x_;
      m.pointerY = y_;
      m.Up(fx(), fy());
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
      break;
  }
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
      QTest::mousePress(&w.bitmap(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held |= QtButton(mouse_);
      break;
    case Kind::Repress:
      QTest::mouseDClick(&w.bitmap(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held |= QtButton(mouse_);
      break;
    case Kind::Move:
      QTest::mouseMove(&w.bitmap(), QPoint(x_, y_));
      break;
    case Kind::Release:
      QTest::mouseRelease(&w.bitmap(), QtButton(mouse_), {}, QPoint(x_, y_));
      w.held &= ~Qt::MouseButtons(QtButton(mouse_));
      break;
    case Kind::Print:
      print(m, w);
      break;
  }
}

void Action::print(const Model& m, Window& w) const {
  // No printer is reachable from the test (see main), so a name leads to the offer of a PDF.
  static int pages = 0;
  const QString name = QString::fromUtf8(kNames[x_]);
  const QString path = QDir(PdfFolder()).filePath(QString("page%1.pdf").arg(++pages));
  std::vector<DialogAnswers::Answer> script;
  switch (PrintAnswer(index_)) {
    case PrintAnswer::Cancel:
      script = {CancelName()};
      break;
    case PrintAnswer::EmptyName:
      script = {TypeName(QString())};
      break;
    case PrintAnswer::NameNoPdf:
      script = {TypeName(name), DeclineMessage()};
      break;
    case PrintAnswer::NameSavePdf:
      script = {TypeName(name), AcceptMessage(), SaveFileAs(path), AcceptMessage()};
      break;
  }
  DialogAnswers answers(std::move(script));
  ++Totals().printClicks;
  if (m.anyHeld()) {
    QTest::keyClick(w.parts().printButton, Qt::Key_Space);
  } else {
    testing_support::Click(w.parts().printButton);
  }
  RC_ASSERT(answers.allUsed());
  RC_ASSERT(answers.unexpected() == 0);
  if (PrintAnswer(index_) != PrintAnswer::NameSavePdf) return;
  QFile pdf(path);
  RC_ASSERT(pdf.open(QIODevice::ReadOnly));
  RC_ASSERT(pdf.read(5) == QByteArray("%PDF-"));
  RC_ASSERT(pdf.size() > 1000);
  pdf.close();
  pdf.remove();
  ++Totals().pdfsSaved;
}

void Action::run(const Model& m, Window& w) const {
  const Model expected = nextState(m);
  const EventCounts before = w.events();

  std::ostringstream step;
  show(step);
  const Watchdog::Watch watch(step.str());

  QElapsedTimer clock;
  clock.start();
  perform(m, w);
  if (std::getenv("NOPAINT") == nullptr) QCoreApplication::processEvents();
  const double ms = clock.nsecsElapsed() / 1.0e6;

  Tally& t = Totals();
  ++t.actions;
  Classify(m, expected);
  if (ms > t.slowestMs) {
    t.slowestMs = ms;
    t.slowestAction = step.str();
  }

  // Every handler returned, in time, and exactly the events meant for the surface reached it.
  std::string problems;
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
  problems += Violations(expected, w.parts());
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
  }
}

rc::Gen<ActionPtr> NextAction(const Model& m) {
  return rc::gen::exec([m]() -> ActionPtr {
    // Long drags while a button is held; while none is, mostly presses and clicks.
    const bool held = m.anyHeld();
    // Printing costs a page each time; it comes about once in a thousand actions.
    const std::array<Choice, 11> choices{{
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
      default:
        return std::make_shared<Action>(Kind::NonClear, 0);
    }
  });
}

}  // namespace stateful
