/*
 * A second thread wakes about once a second and compares the age of the action in progress with
 * the limit; past it, the thread prints the steps recorded since newRun() and ends the process.
 * Watch brackets an action with begin() and end(), reaching the instance through a file-level
 * pointer. One mutex guards what both threads share.
 */
#include "watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace stateful {
namespace {
Watchdog* theWatchdog = nullptr;
}  // namespace

Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit) {
  theWatchdog = this;
  thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
  {
    // Set under the lock, so that the change cannot fall between watch()'s test of stopping_ and
    // its wait, where the wake-up would be lost.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  theWatchdog = nullptr;
}

Watchdog* Watchdog::instance() {
  return theWatchdog;
}

void Watchdog::newRun() {
  std::lock_guard lock(mutex_);
  steps_.clear();
}

void Watchdog::begin(const std::string& step) {
  std::lock_guard lock(mutex_);
  steps_.push_back(step);
  busy_ = true;
  started_ = std::chrono::steady_clock::now();
}

void Watchdog::end() {
  std::lock_guard lock(mutex_);
  busy_ = false;
}

Watchdog::Watch::Watch(const std::string& step) {
  if (theWatchdog) theWatchdog->begin(step);
}

Watchdog::Watch::~Watch() {
  if (theWatchdog) theWatchdog->end();
}

void Watchdog::watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::seconds(1));
    if (!busy_ || std::chrono::steady_clock::now() - started_ < limit_) continue;
    std::fprintf(stderr, "\nThe window did not come back from an action within %lld s.\n",
                 static_cast<long long>(limit_.count()));
    std::fprintf(stderr, "The steps on a fresh window up to it, the last one unfinished:\n");
    for (const std::string& step : steps_) std::fprintf(stderr, "  %s\n", step.c_str());
    std::fflush(stderr);
    std::_Exit(3);
  }
}

}  // namespace stateful
