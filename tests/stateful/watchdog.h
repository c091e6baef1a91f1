#pragma once
// Makes sure every action comes back. A handler that never returns cannot fail an assertion, so a
// thread of the test's own watches the actions: when one has not come back after the limit, it
// prints the steps of the run so far and ends the process.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stateful {

class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // The one watchdog of the process, or null when none runs.
  static Watchdog* instance();

  void newRun();  // a fresh window: forget the steps so far

  // Watches one action, from its start to the end of its checks, if a watchdog runs.
  class Watch {
   public:
    explicit Watch(const std::string& step);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
  };

 private:
  void begin(const std::string& step);
  void end();
  void watch();

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool busy_ = false;
  std::chrono::steady_clock::time_point started_;
  std::vector<std::string> steps_;
  std::thread thread_;
};

}  // namespace stateful
