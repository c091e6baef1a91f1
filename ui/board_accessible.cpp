#include "ui/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <vector>

#include "tools/keyboard_move.h"
#include "ui/drawing_surface.h"
#include "ui/focus_ring.h"
#include "ui/readout_row.h"
#include "ui/spoken_angles.h"
#include "ui/window.h"

namespace ui {

namespace {

// An object inside a widget that has no widget of its own: a vertex, Ｐ, a readout row, or the
// notice that carries an utterance.
class Item : public QAccessibleInterface {
 public:
  Item(QWidget* owner, QAccessible::Role role) : owner_(owner), role_(role) {}
  bool current = false;
  // The name the screen reader was last told of: a changed name is told, since a client may
  // keep the names it read until then.
  QString toldName;

  bool isValid() const override { return owner_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? name() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (owner_ == nullptr) return {};
    const QRect local = area();
    return QRect(owner_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = role_ == QAccessible::ListItem;
    s.focused = current && owner_ != nullptr && owner_->hasFocus();
    return s;
  }
  virtual QString name() const = 0;

 protected:
  // In the owner's pixels.
  virtual QRect area() const { return owner_ != nullptr ? owner_->rect() : QRect(); }
  QPointer<QWidget> owner_;

 private:
  QAccessible::Role role_;
};

// A vertex or Ｐ of the board. Its place is the board's whole area: the screen reader's review
// reads the screen by lines of objects whose middles meet, and a vertex at its own place would
// share a line with whatever control of the panel stands at its height. Over the whole board the
// vertices read as one line of their own, Ａ first.
class BoardItem : public Item {
 public:
  BoardItem(Window& w, int item) : Item(w.surface, QAccessible::ListItem), w_(w), item_(item) {}

 protected:
  QString name() const override { return SpokenItem(w_.state, item_); }

 private:
  Window& w_;
  int item_;
};

// A readout row: its name, value and degree sign as one text.
class RowItem : public Item {
 public:
  RowItem(QWidget* mainWindow, Window& w, int row)
      : Item(mainWindow, QAccessible::StaticText), w_(w), row_(row) {}

 protected:
  QString name() const override { return SpokenRow(w_.state, row_); }
  QRect area() const override {
    const ReadoutRow& r = w_.readout.rows[std::size_t(row_)];
    return r.name->geometry() | r.value->geometry() | r.degree->geometry();
  }

 private:
  Window& w_;
  int row_;
};

// The utterance's carrier: a notice of the window that shows only to be said. It never takes the
// focus, so the screen reader's point of regard stays on the picked vertex (what "where am I"
// reads); it has no size and reports itself hidden, so the review of the screen never finds it;
// and its text goes a moment after it was said.
class Notice : public Item {
 public:
  // Of the window, not of the board: among the vertices it would count as one of their list.
  explicit Notice(QWidget* window) : Item(window, QAccessible::Notification) {}
  QString text;

  QString name() const override { return text; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = true;
    return s;
  }

 protected:
  QRect area() const override { return {}; }
};

constexpr int kAfterBoardMs = 50;
// How long a said text stays on its notice: the screen reader asks for it after the event, later
// on a busy desktop.
constexpr int kNoticeKeptMs = 3000;
constexpr int kSaidKept = 100;  // for tests

void TellName(Item& item) {
  const QString now = item.name();
  if (now == item.toldName) return;
  item.toldName = now;
  QAccessibleEvent event(&item, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

bool RowShown(const Window& w, int row) {
  // isHidden() tells whether the label itself was hidden, so the answer does not depend on the
  // window being on the screen, as isVisible() would.
  return !w.readout.rows[std::size_t(row)].name->isHidden();
}

}  // namespace

struct BoardAccessibility::Parts {
  QWidget& mainWindow;
  Window& w;
  std::array<std::unique_ptr<BoardItem>, 9> items;  // vertices 0..7, Ｐ
  std::unique_ptr<Notice> notice;
  std::unique_ptr<QTimer> noticeKept;
  std::array<std::unique_ptr<RowItem>, 9> rows;
  QString lastSaid;
  QStringList said;

  // The names that changed since the screen reader was last told.
  void tellNames() {
    for (auto& item : items) TellName(*item);
    for (auto& row : rows) TellName(*row);
  }

  std::vector<QAccessibleInterface*> boardChildren() const {
    std::vector<QAccessibleInterface*> children;
    for (int k = 0; k < w.state.vertices.vertexCount; ++k)
      children.push_back(items[std::size_t(k)].get());
    if (w.state.modes.auxLines) children.push_back(items[tools::kPointPItem].get());
    // The proof's line stands on the board, read as the one line it is.
    if (QLabel* line = w.proofPanel.line; line != nullptr && !line->isHidden()) {
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line)) {
        children.push_back(a);
      }
    }
    return children;
  }
  // The window's own widgets but the readout's labels and the focus ring, the notice, then the
  // rows shown.
  std::vector<QAccessibleInterface*> windowChildren() const {
    std::vector<QAccessibleInterface*> children;
    QList<QWidget*> hidden;
    for (const ReadoutRow& row : w.readout.rows) hidden << row.name << row.value << row.degree;
    for (QObject* o : mainWindow.children()) {
      auto* widget = qobject_cast<QWidget*>(o);
      if (widget == nullptr || widget->isWindow() || hidden.contains(widget) ||
          dynamic_cast<FocusRing*>(widget) != nullptr) {
        continue;
      }
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget)) {
        children.push_back(a);
      }
    }
    children.push_back(notice.get());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (RowShown(w, int(k))) children.push_back(rows[k].get());
    }
    return children;
  }
};

namespace {

// Maps both the surface and the main window to the same Parts. Being a local static, it exists by
// the time the first window registers.
QHash<QObject*, BoardAccessibility::Parts*>& Registry() {
  static QHash<QObject*, BoardAccessibility::Parts*> registry;
  return registry;
}

using Children = std::vector<QAccessibleInterface*> (BoardAccessibility::Parts::*)() const;

// A widget whose children are the parts' list.
class ListedWidget : public QAccessibleWidget {
 public:
  ListedWidget(QWidget* w, QAccessible::Role role, Children children)
      : QAccessibleWidget(w, role), children_(children) {}
  int childCount() const override { return int(list().size()); }
  QAccessibleInterface* child(int i) const override {
    // The list is built afresh, so an index taken from an earlier childCount() may be past the end
    // by now; the answer is then null.
    const auto children = list();
    return i >= 0 && i < int(children.size()) ? children[std::size_t(i)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const auto children = list();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i] == c) return int(i);
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    // The surface's items are not widgets, so the base class cannot find the focused one; their
    // own state tells. The main window's focus lies in a real widget, which the base class does
    // find.
    if (children_ == &BoardAccessibility::Parts::boardChildren) {
      for (QAccessibleInterface* c : list()) {
        if (c->state().focused) return c;
      }
      return nullptr;
    }
    return QAccessibleWidget::focusChild();
  }

 private:
  std::vector<QAccessibleInterface*> list() const {
    // After the destructor has taken the widget out of Registry this is null, and the widget
    // simply has no children.
    BoardAccessibility::Parts* parts = Registry().value(object(), nullptr);
    return parts != nullptr ? (parts->*children_)() : std::vector<QAccessibleInterface*>();
  }
  Children children_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  BoardAccessibility::Parts* parts = Registry().value(object, nullptr);
  // Null sends Qt on to its other factories, so widgets that are not registered here keep their
  // usual interfaces.
  if (parts == nullptr) return nullptr;
  if (object == parts->w.surface) {
    return new ListedWidget(parts->w.surface, QAccessible::Client,
                            &BoardAccessibility::Parts::boardChildren);
  }
  return new ListedWidget(&parts->mainWindow, QAccessible::Window,
                          &BoardAccessibility::Parts::windowChildren);
}

// Drops an interface made before this window's was registered, so the factory makes the next.
void Renew(QObject* object) {
  // The query makes an interface when there is none yet. Registry must already hold the object, so
  // that what is made is a ListedWidget, which stays.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
  if (made != nullptr && dynamic_cast<ListedWidget*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

template <typename T>
T* Registered(std::unique_ptr<T>& item) {
  // From here on the cache owns the object although the unique_ptr still points to it; without the
  // release() in the destructor it would be deleted twice.
  QAccessible::registerAccessibleInterface(item.get());
  return item.get();
}

}  // namespace

BoardAccessibility::BoardAccessibility(QWidget& mainWindow, Window& w)
    : parts_(new Parts{mainWindow, w, {}, {}, {}, {}, {}, {}}) {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  for (std::size_t i = 0; i < parts_->items.size(); ++i) {
    parts_->items[i] = std::make_unique<BoardItem>(w, int(i));
  }
  parts_->notice = std::make_unique<Notice>(&mainWindow);
  parts_->noticeKept = std::make_unique<QTimer>();
  parts_->noticeKept->setSingleShot(true);
  QObject::connect(parts_->noticeKept.get(), &QTimer::timeout, [parts = parts_.get()] {
    parts->notice->text.clear();
    if (QAccessible::isActive()) TellName(*parts->notice);
  });
  for (std::size_t k = 0; k < parts_->rows.size(); ++k) {
    parts_->rows[k] = std::make_unique<RowItem>(&mainWindow, w, int(k));
  }
  // The cache deletes registered interfaces itself: each one is handed over here and taken
  // back, unregistered, when the window goes.
  for (auto& item : parts_->items) Registered(item);
  Registered(parts_->notice);
  for (auto& row : parts_->rows) Registered(row);
  Registry().insert(w.surface, parts_.get());
  Registry().insert(&mainWindow, parts_.get());
  Renew(w.surface);
  Renew(&mainWindow);
}

BoardAccessibility::~BoardAccessibility() {
  Registry().remove(parts_->w.surface);
  Registry().remove(&parts_->mainWindow);
  const auto drop = [](auto& list) {
    for (auto& item : list) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item.release()));
    }
  };
  drop(parts_->items);
  drop(parts_->rows);
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(parts_->notice.release()));
}

void BoardAccessibility::picked(int item) {
  for (std::size_t i = 0; i < parts_->items.size(); ++i) {
    parts_->items[i]->current = int(i) == item;
  }
  if (item < 0 || item >= int(parts_->items.size()) || !QAccessible::isActive()) return;
  // After the board's own focus event when the focus has just come: the screen reader says the
  // board, then the item.
  QTimer::singleShot(kAfterBoardMs, parts_->w.surface, [parts = parts_.get(), item] {
    BoardItem* picked = parts->items[std::size_t(item)].get();
    if (!picked->current) return;
    parts->tellNames();
    QAccessibleEvent event(picked, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  });
}

void BoardAccessibility::say(const QString& text) {
  parts_->lastSaid = text;
  parts_->said << text;
  if (parts_->said.size() > kSaidKept) parts_->said.removeFirst();
  Notice& notice = *parts_->notice;
  notice.text = text;
  parts_->noticeKept->start(kNoticeKeptMs);
  if (!QAccessible::isActive()) return;
  // The vertices' and rows' new values first, for a client that keeps names; the notice's new
  // text, then the notice shown: the screen reader says it.
  parts_->tellNames();
  TellName(notice);
  QAccessibleEvent event(&notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void BoardAccessibility::treeChanged() {
  if (!QAccessible::isActive()) return;
  parts_->tellNames();
  for (QObject* object :
       {static_cast<QObject*>(parts_->w.surface), static_cast<QObject*>(&parts_->mainWindow)}) {
    QAccessibleEvent event(object, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

QString BoardAccessibility::lastSaid() const {
  return parts_->lastSaid;
}

QStringList BoardAccessibility::said() const {
  return parts_->said;
}

}  // namespace ui
