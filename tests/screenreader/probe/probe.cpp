// A small window for trying what a screen reader says of a text that changes while the focus
// stays on a board widget: each way of publishing the text is bound to a key on the board, and
// fires a moment after the key, so that the key's own echo is over (as after a drag).
//
//   1  the board's accessible name changes          (NameChanged on the focus)
//   2  the board's accessible description changes   (DescriptionChanged on the focus)
//   3  QStatusBar::showMessage
//   4  a label inside the status bar changes        (NameChanged on it)
//   5  a label with the role StatusBar changes      (NameChanged on it)
//   6  a label with the role Alert changes, then an Alert event on it
//   7  a hidden label with the role Notification is shown   (ObjectShow)
//   8  a hidden label with the role Alert is shown          (ObjectShow)
//   9  the focus moves to a label, then back to the board a second later
//   a  an item inside the board takes the accessibility focus, the same item each time
//   b  the same, the two list items in turn (the second first)
//   c  the same, an item with the role StaticText
//   r  a DescriptionChanged on the board with the description unchanged
//
// Each text names its way ("方法2 ∠Ａ 98度 合計 540度"), and a count makes every text new.
// Usage: probe [delay_ms]   (default 800)

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// The roles of the labels made by roleLabel(), registered before Qt builds their interfaces.
QHash<QObject*, QAccessible::Role>& labelRoles() {
  static QHash<QObject*, QAccessible::Role> roles;
  return roles;
}

// A label that reports the role its property names, and its text as its name.
class RoleLabelAccessible : public QAccessibleWidget {
 public:
  RoleLabelAccessible(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QLabel* roleLabel(QAccessible::Role role, const QString& text) {
  auto* label = new QLabel;
  labelRoles().insert(label, role);
  label->setText(text);
  return label;
}

void sendNameChanged(QObject* object) {
  QAccessibleEvent event(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// An item inside the board that takes the accessibility focus while the board keeps the
// keyboard's: the board stays focused, only the screen reader's point of regard moves.
class BoardItem : public QAccessibleInterface {
 public:
  BoardItem(QWidget* board, QAccessible::Role role) : board_(board), role_(role) {}
  QString name;
  bool current = false;
  bool isValid() const override { return board_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return board_->window()->windowHandle(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(board_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? name : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(board_->mapToGlobal(QPoint(0, 0)), board_->size()); }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = current && board_->hasFocus();
    return s;
  }

 private:
  QPointer<QWidget> board_;
  QAccessible::Role role_;
};

std::vector<BoardItem*>& boardItems() {
  static std::vector<BoardItem*> items;
  return items;
}

class BoardAccessible : public QAccessibleWidget {
 public:
  explicit BoardAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  int childCount() const override { return int(boardItems().size()); }
  QAccessibleInterface* child(int i) const override {
    return i >= 0 && i < childCount() ? boardItems()[size_t(i)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (size_t i = 0; i < boardItems().size(); ++i)
      if (boardItems()[i] == c) return int(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    for (BoardItem* item : boardItems())
      if (item->current) return item;
    return nullptr;
  }
};

class Board : public QWidget {
 public:
  std::function<void(QChar)> onKey;
  Board() {
    setObjectName(QStringLiteral("board"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("作図画面"));
    setMinimumSize(400, 300);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!e->text().isEmpty() && onKey) onKey(e->text().at(0));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), hasFocus() ? Qt::white : Qt::lightGray);
  }
};

QAccessibleInterface* roleLabelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("board"))
    return new BoardAccessible(static_cast<QWidget*>(object));
  auto* label = qobject_cast<QLabel*>(object);
  if (!label || !labelRoles().contains(label)) return nullptr;
  return new RoleLabelAccessible(label, labelRoles().value(label));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // After the application: the factory installed last is asked first, and Qt Widgets installs
  // its own when the application starts.
  QAccessible::installFactory(roleLabelFactory);
  const int delayMs = argc > 1 ? QString(argv[1]).toInt() : 800;

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Probe"));
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  auto* board = new Board;
  for (QAccessible::Role role :
       {QAccessible::ListItem, QAccessible::ListItem, QAccessible::StaticText}) {
    boardItems().push_back(new BoardItem(board, role));
    QAccessible::registerAccessibleInterface(boardItems().back());
  }
  auto* statusRoleLabel = roleLabel(QAccessible::StatusBar, QStringLiteral("状態"));
  auto* alertLabel = roleLabel(QAccessible::AlertMessage, QStringLiteral("警告"));
  auto* hiddenNotification = roleLabel(QAccessible::Notification, QString());
  auto* hiddenAlert = roleLabel(QAccessible::AlertMessage, QString());
  auto* focusLabel = new QLabel(QStringLiteral("読み上げ"));
  focusLabel->setFocusPolicy(Qt::StrongFocus);
  hiddenNotification->hide();
  hiddenAlert->hide();
  for (QWidget* w : {static_cast<QWidget*>(board), static_cast<QWidget*>(statusRoleLabel),
                     static_cast<QWidget*>(alertLabel), static_cast<QWidget*>(hiddenNotification),
                     static_cast<QWidget*>(hiddenAlert), static_cast<QWidget*>(focusLabel)})
    layout->addWidget(w);
  window.setCentralWidget(central);
  auto* barLabel = new QLabel(QStringLiteral("バー"));
  window.statusBar()->addPermanentWidget(barLabel);

  int count = 0;
  auto announce = [&](QChar way) {
    const QString text = QStringLiteral("方法%1 ∠Ａ %2度 合計 540度").arg(way).arg(90 + (++count));
    switch (way.toLatin1()) {
      case '1':
        board->setAccessibleName(text);
        break;
      case '2':
        board->setAccessibleDescription(text);
        break;
      case '3':
        window.statusBar()->showMessage(text);
        break;
      case '4':
        barLabel->setText(text);
        sendNameChanged(barLabel);
        break;
      case '5':
        statusRoleLabel->setText(text);
        sendNameChanged(statusRoleLabel);
        break;
      case '6': {
        alertLabel->setText(text);
        QAccessibleEvent event(alertLabel, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
        break;
      }
      case '7':
        hiddenNotification->setText(text);
        hiddenNotification->show();
        break;
      case '8':
        hiddenAlert->setText(text);
        hiddenAlert->show();
        break;
      case '9':
        focusLabel->setText(text);
        focusLabel->setFocus();
        QTimer::singleShot(1000, board, [board] { board->setFocus(); });
        break;
      case 'r': {
        QAccessibleEvent event(board, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        break;
      }
      case 'a':
      case 'b':
      case 'c': {
        // a: always the first item; b: the two list items in turn, the second first;
        // c: the static text item
        static int turn = 1;
        BoardItem* item = way == 'a'   ? boardItems()[0]
                          : way == 'b' ? boardItems()[size_t(turn++ % 2)]
                                       : boardItems()[2];
        for (BoardItem* other : boardItems()) other->current = false;
        item->current = true;
        item->name = text;
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        break;
      }
      default:
        break;
    }
  };
  board->onKey = [&](QChar way) {
    QTimer::singleShot(delayMs, board, [&, way] { announce(way); });
  };

  window.resize(640, 480);
  window.show();
  board->setFocus();
  return app.exec();
}
