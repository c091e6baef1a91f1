// Random sequences of everything a class can do to the window -- clicks on every button, box,
// option and list entry, presses, moves and releases of the mouse buttons anywhere, drags of
// vertices and of P, undo and redo by their keys, replays of the whole history -- checked after
// every action against a small model of the window (which keeps its own history) and
// against the invariants of checks.h. A failure shrinks to a shortest sequence, printed step by
// step.
//
// Environment:
//   TAVELIN_RANDOM_ACTIONS  how many actions to run at least, in all (default 200000; 1000000 for
//                           the long run). Each RapidCheck test is a fresh window and a sequence
//                           of up to max_size=1000 actions, about 250 on average; the number of
//                           tests, max_success, follows from this number, and when the tests fall
//                           short, a further round with another seed makes up the rest.
//   TAVELIN_SEED            the commit under test (ctest sets it): the first round's seed is made
//                           from it, so that one commit's run never flips between runs. Without
//                           it the seed is RapidCheck's own, new each run. Printed either way.
//   RC_PARAMS               RapidCheck's own settings, which win over the above. A failure
//                           prints the seed=... max_success=... line that runs its round again.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "actions.h"
#include "checks.h"
#include "watchdog.h"

namespace {

long ActionsWanted() {
  const char* text = std::getenv("TAVELIN_RANDOM_ACTIONS");
  if (text == nullptr || *text == '\0') return 200000;
  char* end = nullptr;
  const long wanted = std::strtol(text, &end, 10);
  if (*end != '\0' || wanted < 1) {
    std::cerr << "TAVELIN_RANDOM_ACTIONS must be a positive whole number, not \"" << text << "\"\n";
    std::exit(2);
  }
  return wanted;
}

constexpr int kMaxSize = 1000;
constexpr const char* kTitle = "random actions on the main window";

// A test of size s runs 1 to s + 1 actions, and RapidCheck spreads the sizes evenly up to
// max_size: a test runs about max_size / 4 actions on average.
int TestsFor(long actions) {
  return int(std::max(1L, long(std::ceil(actions / (kMaxSize / 4.0)))));
}

// The seed of a commit: its first sixteen hex digits. Nothing for anything else.
std::string SeedOfCommit() {
  const char* commit = std::getenv("TAVELIN_SEED");
  if (commit == nullptr) return {};
  const std::string digits(commit, std::strlen(commit) < 16 ? std::strlen(commit) : 16);
  if (digits.size() < 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return {};
  return std::to_string(std::stoull(digits, nullptr, 16));
}

// Sizes the first round and seeds it from the commit unless RC_PARAMS already does. Must run
// before RapidCheck first reads its configuration.
void SizeTheRun(long wanted) {
  std::string params = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
  const std::string seed = SeedOfCommit();
  if (params.find("seed") == std::string::npos && !seed.empty()) {
    params += " seed=" + seed;
    std::cerr << "seed " << seed << ", from the commit " << std::getenv("TAVELIN_SEED") << "\n";
  }
  if (params.find("max_size") == std::string::npos) {
    params += " max_size=" + std::to_string(kMaxSize);
  }
  if (params.find("max_success") == std::string::npos) {
    params += " max_success=" + std::to_string(TestsFor(wanted));
  }
  setenv("RC_PARAMS", params.c_str(), 1);
}

void OneTest() {
  stateful::Window window;
  ++stateful::Totals().windows;
  rc::state::check(stateful::Model::Startup(), window, &stateful::NextAction);
}

// Rounds of tests until the actions wanted have run, each round with a seed of its own; the
// first one is RapidCheck's as configured. A failing round says how to run it again.
bool RunRounds(long wanted) {
  const rc::detail::Configuration& config = rc::detail::configuration();
  if (!config.reproduce.empty()) return rc::check(kTitle, OneTest);
  rc::detail::TestParams params = config.testParams;
  for (int round = 1; stateful::Totals().actions < wanted; ++round) {
    if (round > 1) {
      params.seed = rc::detail::avalanche(params.seed + round);
      params.maxSuccess = TestsFor(wanted - stateful::Totals().actions) + 1;
    }
    std::cerr << "\n- " << kTitle << ", round " << round << ", seed=" << params.seed << "\n";
    rc::detail::TestMetadata metadata;
    metadata.id = kTitle;
    metadata.description = kTitle;
    const long before = stateful::Totals().actions;
    const rc::detail::TestResult result = rc::detail::checkTestable(OneTest, metadata, params);
    rc::detail::printResultMessage(result, std::cerr);
    std::cerr << "\n";
    if (!result.template is<rc::detail::SuccessResult>()) {
      std::cerr << "Run this round again with RC_PARAMS=\"seed=" << params.seed
                << " max_success=" << params.maxSuccess << " max_size=" << params.maxSize << "\"\n";
      return false;
    }
    if (stateful::Totals().actions == before) break;
  }
  return true;
}

// Expected here and dropped: the test library's warnings about input that a disabled control
// refused, and the offscreen platform's about what it cannot do for the list's popup.
void Messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains("not accepted by receiving widget")) return;
  if (message.startsWith("This plugin does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  const long wanted = ActionsWanted();
  SizeTheRun(wanted);
  qInstallMessageHandler(Messages);
  // No printer may be reached from here: the print click finds none and offers a PDF file, which
  // goes into a folder of the test's, as do the file dialog's settings.
  QTemporaryDir scratch;
  if (!scratch.isValid()) return 2;
  qputenv("CUPS_SERVER", scratch.filePath("no-printer-here.sock").toLocal8Bit());
  qunsetenv("PRINTER");
  qunsetenv("LPDEST");
  qputenv("HOME", scratch.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", scratch.filePath(".config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit());
  stateful::PdfFolder() = scratch.path();

  QApplication app(argc, argv);
  stateful::Watchdog watchdog(std::chrono::seconds(60));

  using stateful::Totals;
  QElapsedTimer clock;
  clock.start();
  const bool passed = RunRounds(wanted);

  const double seconds = clock.elapsed() / 1000.0;
  std::cout << "actions run: " << Totals().actions << "\n"
            << "invariants checked: " << Totals().invariants << "\n"
            << "properties compared with the model: " << Totals().comparisons << "\n"
            << "windows started: " << Totals().windows << "\n"
            << "  of the actions: " << Totals().vertexDragSteps << " vertex drag steps, "
            << Totals().pointPDragSteps << " P drag steps, " << Totals().penStrokeSteps
            << " pen strokes, " << Totals().linesFinished << " lines finished, "
            << Totals().farPointerEvents << " pointer events far off, " << Totals().keyboardClicks
            << " clicks by keyboard during a press, " << Totals().printClicks << " print clicks, "
            << Totals().pdfsSaved << " pages saved as PDF\n"
            << "  undo and redo: " << Totals().undoKeys << " Ctrl+Z, " << Totals().redoKeys
            << " redo keys (" << Totals().idleHistoryKeys << " with nothing to undo or redo), "
            << Totals().replays << " replays of the whole history with " << Totals().replayKeys
            << " keys, " << Totals().bitmapStepsChecked << " bitmaps compared with a step's, "
            << Totals().screensChecked << " screens compared with a full repaint\n"
            << "  boards saved in their picture and opened again: " << Totals().boardsReopened
            << "\n"
            << "  the board's keys: " << Totals().keyMoves << " key moves, "
            << Totals().stillKeyMoves << " arrows that moved nothing, " << Totals().pickKeys
            << " letters and Tabs (" << Totals().tabsOffTheBoard << " off the board), "
            << Totals().boardEntries << " times the focus given to the board, "
            << Totals().keySeriesSteps << " series of key moves ended as a step, "
            << Totals().clickPlacements << " clicks that placed the picked item\n"
            << "  vertices beyond the board caught by their letter: " << Totals().lettersCaught
            << "\n"
            << "time: " << seconds << " s (" << long(Totals().actions / std::max(seconds, 1e-3))
            << " actions/s)\n"
            << "slowest action: " << Totals().slowestMs << " ms, " << Totals().slowestAction
            << "\n";
  const bool enough = Totals().actions >= wanted;
  if (!enough) std::cout << "fewer actions than the " << wanted << " asked for\n";
  return passed && enough ? 0 : 1;
}
