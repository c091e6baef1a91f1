/*
 * Gathers reports of change into single utterances. Each report that is listened to goes through
 * changed(), which runs two timers; either one leads to settled(), which waits again or lets
 * publish() compare told_ with the live board and speak.
 */
#include "ui/announcer.h"

#include <QAccessible>
#include <QStringList>

#include "ui/spoken_angles.h"

namespace ui {

Announcer::Announcer(const board::WindowState& state, std::function<void(const QString&)> say)
    : state_(state), say_(std::move(say)), told_(state) {
  settle_.setSingleShot(true);
  longest_.setSingleShot(true);
  QObject::connect(&settle_, &QTimer::timeout, [this] { settled(); });
  QObject::connect(&longest_, &QTimer::timeout, [this] { settled(); });
}

bool Announcer::listening() const {
  return alwaysOn_ || QAccessible::isActive();
}

void Announcer::moved(int vertex) {
  if (!listening()) return;
  // A report of -1 keeps the vertex named earlier in the same wait.
  if (vertex >= 0) moved_ = vertex;
  changed();
}

void Announcer::shapeChosen() {
  if (!listening()) return;
  shape_ = true;
  prefix_.clear();
  changed();
}

void Announcer::undone(const board::WindowState& before) {
  if (!listening()) return;
  // What the step took back is told against the board just before it, unless news of an
  // earlier change is still waiting.
  if (!pending_) told_ = before;
  prefix_ = QStringLiteral("元に戻しました");
  shape_ = false;
  changed();
}

void Announcer::redone(const board::WindowState& before) {
  if (!listening()) return;
  if (!pending_) told_ = before;
  prefix_ = QStringLiteral("やり直しました");
  shape_ = false;
  changed();
}

void Announcer::restart() {
  settle_.stop();
  longest_.stop();
  pending_ = false;
  shape_ = false;
  moved_ = -1;
  prefix_.clear();
  told_ = state_;
}

void Announcer::changed() {
  pending_ = true;
  settle_.start(kSettleMs);
  // Changes every 100 ms keep putting off the 500 ms timer; this one is not restarted, so it still
  // fires after 1000 ms.
  if (!longest_.isActive()) longest_.start(kLongestMs);
}

void Announcer::settled() {
  if (!pending_) return;
  // Never twice within the longest wait: the rest comes when it is over.
  if (sinceSaid_.isValid() && sinceSaid_.elapsed() < kLongestMs) {
    // If the last utterance began 300 ms ago, this waits 700 ms more, with pending_ still set.
    settle_.start(int(kLongestMs - sinceSaid_.elapsed()));
    return;
  }
  publish();
}

void Announcer::flush() {
  if (pending_) publish();
}

void Announcer::publish() {
  settle_.stop();
  longest_.stop();
  pending_ = false;
  QString news;
  if (shape_) {
    news = ShapeNews(state_);
  } else {
    news = AngleNews(told_, state_, moved_);
    // An undo or redo may leave the angles alike; the modes are then compared instead.
    if (news.isEmpty() && told_.vertices.vertexCount == state_.vertices.vertexCount &&
        !prefix_.isEmpty()) {
      news = ModeNews(told_, state_);
    }
  }
  QStringList words;
  if (!prefix_.isEmpty()) words << prefix_;
  if (!news.isEmpty()) words << news;
  // Brought up to date even when there is nothing to say, so the next news is measured from this
  // board.
  told_ = state_;
  shape_ = false;
  moved_ = -1;
  prefix_.clear();
  if (words.isEmpty()) return;
  sinceSaid_.start();
  say_(words.join(' '));
}

}  // namespace ui
