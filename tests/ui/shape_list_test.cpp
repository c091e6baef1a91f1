// The shape list as a user meets it: keys and wheel notches on the closed list change nothing and
// go on to the window; the opening keys, the open popup and the mouse choose as in any list; and
// after a choice the focus is on the board.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>
#include <vector>

#include "geometry/polygon.h"
#include "ui/shape_list.h"

namespace {

constexpr int kPentagon = 2;  // the startup's entry

// A window with the list, a board that takes the focus only when told, and the window's
// shortcuts. It counts the list's activations, the shortcuts that fire and the keys that reach it.
class Window : public QWidget {
 public:
  explicit Window(int entries = 0) {
    resize(400, 300);
    list = new ui::ShapeList(this);
    list->setFont(QFont(font().family(), 18));
    if (entries == 0) {
      for (const auto& shape : geometry::kShapeNames) {
        list->addItem(QString::fromUtf8(shape.text.data(), int(shape.text.size())));
      }
      list->setCurrentIndex(kPentagon);
    } else {
      for (int i = 0; i < entries; ++i) list->addItem(QStringLiteral("entry %1").arg(i));
    }
    list->setGeometry(260, 20, 129, 32);
    board = new QWidget(this);
    board->setFocusPolicy(Qt::ClickFocus);
    board->setGeometry(0, 0, 250, 300);
    list->setFocusAfterChoice(board);
    connect(list, &QComboBox::activated, this, [this](int index) {
      chosen.push_back(index);
      focusAtChoice = QApplication::focusWidget();
    });
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Undo), QKeySequence(Qt::CTRL | Qt::Key_Y),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(QKeySequence::Copy),
          QKeySequence(QKeySequence::Save), QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_Escape),
          QKeySequence(Qt::Key_Return)}) {
      auto* shortcut = new QShortcut(keys, this);
      connect(shortcut, &QShortcut::activated, this, [this, keys] { ++fired[keys.toString()]; });
    }
  }

  ui::ShapeList* list = nullptr;
  QWidget* board = nullptr;
  std::vector<int> chosen;  // the index of each activation
  QWidget* focusAtChoice = nullptr;
  std::map<QString, int> fired;
  std::vector<int> keysReached;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // QTest presses a key's modifiers first, each a key of its own.
    switch (event->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
        return;
      default:
        keysReached.push_back(event->key());
    }
  }
};

// A key as a row gives it: a key code with modifiers, or a character typed without one (as a
// Japanese layout or an input method's direct mode sends it).
struct Key {
  Qt::Key code = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

void Press(QWidget* widget, const Key& key) {
  if (key.code == Qt::Key_unknown) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key.text, key.modifiers);
  } else {
    QTest::keyClick(widget, key.code, key.modifiers);
  }
}

// "Down Return", "七 Return": keys by their QKeySequence names, or single characters typed.
std::vector<Key> Keys(const QString& script) {
  std::vector<Key> keys;
  for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (token.size() == 1 && token.at(0).unicode() > 0x7f) {
      keys.push_back({Qt::Key_unknown, Qt::NoModifier, token});
      continue;
    }
    const QKeyCombination combo = QKeySequence(token)[0];
    keys.push_back({combo.key(), combo.keyboardModifiers(), QString()});
  }
  return keys;
}

// A wheel event over the middle of the widget; whether the widget took it.
bool SendWheel(QWidget* widget, QPoint angleDelta, QPoint pixelDelta = {}) {
  const QPointF at = QRectF(widget->rect()).center();
  QWheelEvent wheel(at, widget->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
  return wheel.isAccepted();
}

}  // namespace

Q_DECLARE_METATYPE(Key)

class ShapeListTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Window> window_;

  // A fresh window for every row: the list view's keyboard search remembers what was typed.
  void Open(int entries = 0) {
    window_ = std::make_unique<Window>(entries);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->list->setFocus();
    QTRY_VERIFY(window_->list->hasFocus());
  }

  // Keys go where the application sends them: to the open popup's view, else the focused list.
  static QWidget* KeyTarget() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr ? popup->focusWidget() : QApplication::focusWidget();
  }

 private slots:
  void cleanup() { window_.reset(); }

  void closedListKeepsItsEntry_data() {
    QTest::addColumn<Key>("key");
    QTest::newRow("Up") << Key{Qt::Key_Up, {}, {}};
    QTest::newRow("Down") << Key{Qt::Key_Down, {}, {}};
    QTest::newRow("Left") << Key{Qt::Key_Left, {}, {}};
    QTest::newRow("Right") << Key{Qt::Key_Right, {}, {}};
    QTest::newRow("PageUp") << Key{Qt::Key_PageUp, {}, {}};
    QTest::newRow("PageDown") << Key{Qt::Key_PageDown, {}, {}};
    QTest::newRow("Home") << Key{Qt::Key_Home, {}, {}};
    QTest::newRow("End") << Key{Qt::Key_End, {}, {}};
    QTest::newRow("Ctrl+Up") << Key{Qt::Key_Up, Qt::ControlModifier, {}};
    QTest::newRow("Shift+Down") << Key{Qt::Key_Down, Qt::ShiftModifier, {}};
    QTest::newRow("keypad Down") << Key{Qt::Key_Down, Qt::KeypadModifier, {}};
    QTest::newRow("letter") << Key{Qt::Key_A, {}, {}};
    QTest::newRow("digit") << Key{Qt::Key_3, {}, {}};
    QTest::newRow("六, an entry's first character") << Key{Qt::Key_unknown, {}, "六"};
    QTest::newRow("三, the first entry's") << Key{Qt::Key_unknown, {}, "三"};
    QTest::newRow("Enter") << Key{Qt::Key_Enter, {}, {}};
  }
  // Each key reaches the window as from a control that takes no keys, and the list stays as it
  // was: closed, on its entry, with nothing activated.
  void closedListKeepsItsEntry() {
    QFETCH(Key, key);
    Open();
    Window& w = *window_;
    Press(w.list, key);
    QCOMPARE(w.list->currentIndex(), kPentagon);
    QCOMPARE(w.chosen.size(), size_t(0));
    QVERIFY(!w.list->view()->isVisible());
    QVERIFY(w.list->hasFocus());
    QCOMPARE(w.keysReached, std::vector<int>{key.code});
  }

  // Text an input method commits would select by search as typed text does.
  void closedListIgnoresInputMethodText() {
    Open();
    Window& w = *window_;
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("六"));
    QApplication::sendEvent(w.list, &event);
    QCOMPARE(w.list->currentIndex(), kPentagon);
    QCOMPARE(w.chosen.size(), size_t(0));
  }

  void closedListIgnoresTheWheel_data() {
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<QPoint>("pixelDelta");
    QTest::newRow("notch up") << QPoint(0, 120) << QPoint();
    QTest::newRow("notch down") << QPoint(0, -120) << QPoint();
    QTest::newRow("three notches down") << QPoint(0, -360) << QPoint();
    QTest::newRow("fine wheel, an eighth of a notch") << QPoint(0, 15) << QPoint();
    QTest::newRow("touchpad") << QPoint(0, -48) << QPoint(0, -24);
  }
  void closedListIgnoresTheWheel() {
    QFETCH(QPoint, angleDelta);
    QFETCH(QPoint, pixelDelta);
    Open();
    Window& w = *window_;
    const bool taken = SendWheel(w.list, angleDelta, pixelDelta);
    QCOMPARE(w.list->currentIndex(), kPentagon);
    QCOMPARE(w.chosen.size(), size_t(0));
    QVERIFY(!w.list->view()->isVisible());
    QVERIFY2(!taken, "left to the widgets behind the list");
    // Qt gives a wheel-focus widget the focus on a real notch; this one keeps out of the way.
    QVERIFY((w.list->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);
  }

  // Keys the window uses reach its shortcuts while the closed list has the focus.
  void windowShortcutsFireOverTheList_data() {
    QTest::addColumn<Key>("key");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("Ctrl+Z") << Key{Qt::Key_Z, Qt::ControlModifier, {}}
                            << QKeySequence(QKeySequence::Undo);
    QTest::newRow("Ctrl+Y") << Key{Qt::Key_Y, Qt::ControlModifier, {}}
                            << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}}
                                  << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+C") << Key{Qt::Key_C, Qt::ControlModifier, {}}
                            << QKeySequence(QKeySequence::Copy);
    QTest::newRow("Ctrl+S") << Key{Qt::Key_S, Qt::ControlModifier, {}}
                            << QKeySequence(QKeySequence::Save);
    QTest::newRow("F11") << Key{Qt::Key_F11, {}, {}} << QKeySequence(Qt::Key_F11);
    QTest::newRow("Escape") << Key{Qt::Key_Escape, {}, {}} << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Return") << Key{Qt::Key_Return, {}, {}} << QKeySequence(Qt::Key_Return);
  }
  void windowShortcutsFireOverTheList() {
    QFETCH(Key, key);
    QFETCH(QKeySequence, shortcut);
    Open();
    Window& w = *window_;
    Press(w.list, key);
    const std::map<QString, int> once{{shortcut.toString(), 1}};
    QCOMPARE(w.fired, once);
    QCOMPARE(w.list->currentIndex(), kPentagon);
    QCOMPARE(w.chosen.size(), size_t(0));
  }

  // The opening keys open the popup; there the arrows and Return choose, once, and the focus goes
  // to the board before the window's own handler of the choice runs.
  void openingKeysOpenThePopup_data() {
    QTest::addColumn<Key>("key");
    QTest::newRow("Space") << Key{Qt::Key_Space, {}, {}};
    QTest::newRow("Alt+Down") << Key{Qt::Key_Down, Qt::AltModifier, {}};
    QTest::newRow("Alt+Up") << Key{Qt::Key_Up, Qt::AltModifier, {}};
    QTest::newRow("F4") << Key{Qt::Key_F4, {}, {}};
  }
  void openingKeysOpenThePopup() {
    QFETCH(Key, key);
    Open();
    Window& w = *window_;
    Press(w.list, key);
    QVERIFY(w.list->view()->isVisible());
    QCOMPARE(w.chosen.size(), size_t(0));
    QCOMPARE(KeyTarget(), w.list->view());
    QTest::keyClick(KeyTarget(), Qt::Key_Down);
    QCOMPARE(w.chosen.size(), size_t(0));
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QVERIFY(!w.list->view()->isVisible());
    QCOMPARE(w.list->currentIndex(), kPentagon + 1);
    QCOMPARE(w.chosen, std::vector<int>{kPentagon + 1});
    QCOMPARE(w.focusAtChoice, w.board);
    QCOMPARE(QApplication::focusWidget(), w.board);
    QVERIFY(w.keysReached.empty());
    QVERIFY(w.fired.empty());
  }

  // In the open popup every key works as in Qt's own lists: moving, searching by typed text,
  // choosing with Return, closing with Escape.
  void openPopupKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("entry");
    QTest::addColumn<std::vector<int>>("chosen");
    QTest::newRow("Down Return") << "Down Return" << 3 << std::vector<int>{3};
    QTest::newRow("Up Up Return") << "Up Up Return" << 0 << std::vector<int>{0};
    QTest::newRow("End Return") << "End Return" << 5 << std::vector<int>{5};
    QTest::newRow("Home Enter") << "Home Enter" << 0 << std::vector<int>{0};
    QTest::newRow("typed 七, Return") << "七 Return" << 4 << std::vector<int>{4};
    QTest::newRow("Return on the entry shown")
        << "Return" << kPentagon << std::vector<int>{kPentagon};
    QTest::newRow("Down Escape") << "Down Escape" << kPentagon << std::vector<int>{};
  }
  void openPopupKeys() {
    QFETCH(QString, keys);
    QFETCH(int, entry);
    QFETCH(std::vector<int>, chosen);
    Open();
    Window& w = *window_;
    QTest::keyClick(w.list, Qt::Key_Space);
    QVERIFY(w.list->view()->isVisible());
    for (const Key& key : Keys(keys)) Press(KeyTarget(), key);
    QVERIFY(!w.list->view()->isVisible());
    QCOMPARE(w.list->currentIndex(), entry);
    QCOMPARE(w.chosen, chosen);
    // Closing without a choice leaves the focus where Qt puts it back, on the list.
    QCOMPARE(QApplication::focusWidget(), chosen.empty() ? w.list : w.board);
    QVERIFY(w.fired.empty());
  }

  // While the popup is open it keeps its keys: the window's undo does not fire under it.
  void openPopupKeepsItsKeys() {
    Open();
    Window& w = *window_;
    QTest::keyClick(w.list, Qt::Key_F4);
    QVERIFY(w.list->view()->isVisible());
    QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.fired.empty());
    QCOMPARE(w.list->currentIndex(), kPentagon);
  }

  // The mouse opens the list and chooses as ever.
  void mouseChooses() {
    Open();
    Window& w = *window_;
    QTest::mouseClick(w.list, Qt::LeftButton);
    QVERIFY(w.list->view()->isVisible());
    // Qt takes a release soon after the opening press for the end of a press-and-drag.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* view = w.list->view();
    const QRect last = view->visualRect(view->model()->index(5, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, last.center());
    QVERIFY(!view->isVisible());
    QCOMPARE(w.list->currentIndex(), 5);
    QCOMPARE(w.chosen, std::vector<int>{5});
    QCOMPARE(QApplication::focusWidget(), w.board);
    // The keys that follow reach the board, not the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(w.list->currentIndex(), 5);
    QCOMPARE(w.chosen.size(), size_t(1));
  }

  // With no widget named the list still gives up its focus after a choice.
  void choiceWithoutNamedWidgetLeavesTheList() {
    Open();
    Window& w = *window_;
    w.list->setFocusAfterChoice(nullptr);
    QTest::keyClick(w.list, Qt::Key_Space);
    QTest::keyClick(KeyTarget(), Qt::Key_Down);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QCOMPARE(w.chosen, std::vector<int>{kPentagon + 1});
    QVERIFY(!w.list->hasFocus());
  }

  // The wheel in the open popup does what it does in a plain QComboBox's: with more entries
  // than the popup shows, it scrolls them and chooses nothing.
  void openPopupWheel_data() {
    QTest::addColumn<std::vector<int>>("notches");  // vertical angle deltas, one event each
    QTest::newRow("three notches down") << std::vector<int>{-360};
    QTest::newRow("down, down, up") << std::vector<int>{-120, -120, 120};
  }
  void openPopupWheel() {
    QFETCH(std::vector<int>, notches);
    struct Seen {
      int scrolled, viewRow, entry;
      size_t chosen;
    };
    const auto wheelIn = [&notches](QComboBox* list, const std::vector<int>& chosen) {
      list->showPopup();
      QAbstractItemView* view = list->view();
      const int before = view->verticalScrollBar()->value();
      for (int delta : notches) SendWheel(view->viewport(), QPoint(0, delta));
      const Seen seen{view->verticalScrollBar()->value() - before, view->currentIndex().row(),
                      list->currentIndex(), chosen.size()};
      list->hidePopup();
      return seen;
    };
    constexpr int kEntries = 80;  // more than any screen shows
    Open(kEntries);
    Window& w = *window_;
    const Seen ours = wheelIn(w.list, w.chosen);
    QVERIFY2(ours.scrolled != 0, "the popup scrolled");

    QWidget plainWindow;
    auto* plain = new QComboBox(&plainWindow);
    for (int i = 0; i < kEntries; ++i) plain->addItem(QStringLiteral("entry %1").arg(i));
    plain->setFont(w.list->font());
    plain->setGeometry(w.list->geometry());
    plainWindow.setGeometry(w.geometry());
    plainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&plainWindow));
    std::vector<int> plainChosen;
    connect(plain, &QComboBox::activated, &plainWindow,
            [&plainChosen](int index) { plainChosen.push_back(index); });
    const Seen theirs = wheelIn(plain, plainChosen);
    QCOMPARE(ours.scrolled, theirs.scrolled);
    QCOMPARE(ours.viewRow, theirs.viewRow);
    QCOMPARE(ours.entry, theirs.entry);
    QCOMPARE(ours.chosen, theirs.chosen);
  }
};

QTEST_MAIN(ShapeListTest)
#include "shape_list_test.moc"
