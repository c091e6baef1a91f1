#include "ui/announcer.h"

#include <algorithm>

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

void Announcer::moved(int item) {
  if (!listening()) return;
  if (item >= 0) moved_ = item;
  // A move after an undo that is still to be said: the news is the move's, against the board
  // as last said.
  prefix_.clear();
  changed();
}

void Announcer::dragEnded() {
  if (!listening() || !pending_) return;
  // The once-a-second rule is for the moves of a drag that goes on; this one is over.
  sinceSaid_.invalidate();
  longest_.stop();
  settle_.start(kAfterDragMs);
}

void Announcer::shapeChosen() {
  if (!listening()) return;
  shape_ = true;
  prefix_.clear();
  changed();
}

void Announcer::undone(const board::WindowState& before) {
  stepped(before, QStringLiteral("元に戻しました"));
}

void Announcer::redone(const board::WindowState& before) {
  stepped(before, QStringLiteral("やり直しました"));
}

void Announcer::stepped(const board::WindowState& before, const QString& prefix) {
  if (!listening()) return;
  // What the step did is told against the board just before it: news of a move still waiting
  // is dropped, since an undo takes that move back and the pupil is to hear what it left. Two
  // steps before either is said: what both did together.
  if (prefix_.isEmpty()) stepBase_ = before;
  prefix_ = prefix;
  shape_ = false;
  moved_ = -1;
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

int Announcer::msUntilSaid() const {
  if (!pending_ || !settle_.isActive()) return -1;
  int ms = std::max(0, settle_.remainingTime());
  if (sinceSaid_.isValid() && sinceSaid_.elapsed() < kLongestMs) {
    ms = std::max(ms, int(kLongestMs - sinceSaid_.elapsed()));
  }
  return ms;
}

void Announcer::publish() {
  settle_.stop();
  longest_.stop();
  pending_ = false;
  QString news;
  if (shape_) {
    news = ShapeNews(state_);
  } else if (!prefix_.isEmpty()) {
    news = StepNews(stepBase_, state_);
  } else {
    news = MoveNews(told_, state_, moved_);
  }
  QStringList words;
  if (!prefix_.isEmpty()) words << prefix_;
  if (!news.isEmpty()) words << news;
  told_ = state_;
  shape_ = false;
  moved_ = -1;
  prefix_.clear();
  if (words.isEmpty()) return;
  sinceSaid_.start();
  say_(words.join(' '));
}

}  // namespace ui
