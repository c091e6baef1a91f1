#pragma once
// The user's actions as RapidCheck commands: each one changes the model the way the action is
// meant to, does the same to the real window, and checks the window against the model and the
// invariants afterwards.

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QString>
#include <array>
#include <memory>
#include <ostream>

#include "model.h"
#include "window.h"

namespace stateful {

enum class Kind {
  Button,    // index: one of the Button values
  SlotBox,   // slotBoxes[index]
  AngleBox,  // readoutBoxes[index]
  NonClear,  // nonClearBox
  Option,    // index 0..11 penOptions[index], 12..16 lineColourOptions[index - 12]
  Shape,     // the list entry at index
  Press,     // mouse at (x, y)
  Repress,   // the second press of a double click, mouse at (x, y)
  Move,      // to (x, y), with whatever is held
  Release,   // mouse at (x, y)
  Print,     // 印刷, its dialogs answered the PrintAnswer way; the name is kNames[x]
  Undo,      // Ctrl+Z, to whichever control has the focus
  Redo,      // index 0: Ctrl+Y, 1: Ctrl+Shift+Z
  Replay,    // every step that can be undone undone, one key at a time, then all redone
  Reopen,    // the board saved in its picture, then that file opened in the same window
  // The board's keys, the focus given to the board first (unless the model knows it has it) by
  // Tab from 初期画面, or when x is 1 as by Shift+Tab from the control after it.
  PickKey,   // index 0..7: the letter keys A..H, 8: P, 9: Tab, 10: Shift+Tab
  ArrowKey,  // index 0..3: left, right, up, down; y 1: with Shift
};

enum class PrintAnswer { Cancel, EmptyName, NameNoPdf, NameSavePdf };

// Names the pupils type: blanks only, markup, a character outside the Basic Multilingual Plane,
// characters that no file name may hold.
inline constexpr std::array<const char*, 6> kNames{"たろう",           "Hanako", "   ",
                                                   "<b>山田</b> 花子", "𠮷野",   "a/b:c*?"};

// Where the pages saved as PDF files go; set once by the test's main.
QString& PdfFolder();

enum class Button { Reset, Memo, Grid, Line, Aux };

class Action : public rc::state::Command<Model, Window> {
 public:
  Action(Kind kind, int index) : kind_(kind), index_(index) {}
  Action(Kind kind, Mouse mouse, int x, int y) : kind_(kind), mouse_(mouse), x_(x), y_(y) {}
  Action(Kind kind, PrintAnswer answer, int name) : kind_(kind), index_(int(answer)), x_(name) {}
  Action(Kind kind, int index, int x, int y) : kind_(kind), index_(index), x_(x), y_(y) {}

  void checkPreconditions(const Model& m) const override;
  void apply(Model& m) const override;
  void run(const Model& m, Window& w) const override;
  void show(std::ostream& os) const override;

 private:
  // The part of the action that comes before anything of it may paint: where it ends a series of
  // key moves (a step whose bitmap is the one the action finds), or picks with the keys.
  void settle(Model& m) const;
  void perform(const Model& m, Window& w) const;
  std::string pressBoardKeys(const Model& m, Window& w) const;
  void Classify(const Model& before, const Model& after) const;
  void print(const Model& m, Window& w) const;
  std::string undoOrRedo(const Model& m, Window& w) const;
  std::string replay(const Model& m, Window& w) const;
  std::string saveAndReopen(Window& w) const;
  bool IsPointer() const {
    return kind_ == Kind::Press || kind_ == Kind::Repress || kind_ == Kind::Move ||
           kind_ == Kind::Release;
  }
  bool IsBoardKey() const { return kind_ == Kind::PickKey || kind_ == Kind::ArrowKey; }
  // The action moves the keyboard's focus nowhere.
  bool KeepsTheFocus() const {
    return !IsBoardKey() && kind_ != Kind::Shape && kind_ != Kind::Print && kind_ != Kind::Reopen;
  }
  bool IsHistoryKey() const {
    return kind_ == Kind::Undo || kind_ == Kind::Redo || kind_ == Kind::Replay;
  }
  float fx() const { return static_cast<float>(x_); }
  float fy() const { return static_cast<float>(y_); }

  Kind kind_;
  int index_ = 0;
  Mouse mouse_ = Mouse::Left;
  int x_ = 0, y_ = 0;
};

using ActionPtr = std::shared_ptr<const rc::state::Command<Model, Window>>;

// The next action for a window in state m: mostly pointer events, and clicks on every control
// but 終了, whose click ends the run.
rc::Gen<ActionPtr> NextAction(const Model& m);

}  // namespace stateful
