#pragma once
// Keeping the board between runs: after every step and at the close, the window's board goes into
// a file of its own in the user's data folder, so that a close, a crash or a power cut loses at
// most the step in progress, and the next start can give the last board back.
//
// Each running window writes its own file (named by its start time and process), whole or not at
// all: a temporary file in the same folder, every write, the sync and the close checked, and only
// then renamed over the old one, so that a full disk leaves the last good board in place. Two
// windows at once never write the same file; the next start takes the newest file that reads
// whole. The folder and the files are readable by their user only.

#include <QString>
#include <future>
#include <optional>

#include "board/board_file.h"

namespace app {

class BoardKeeper {
 public:
  // How many kept files stay in the folder; older ones go at the start.
  static constexpr int kFilesKept = 5;

  // Keeps into `folder`, made when missing.
  explicit BoardKeeper(const QString& folder);

  const QString& path() const { return path_; }

  // Writes the board into this window's file; false when it could not be written (the file
  // that was there stays as it was, and no other is left behind).
  bool keep(const board::SavedBoard& board);
  // Why the last keep failed, as an errno value; 0 when it succeeded (or none was tried).
  int failure() const { return failure_; }
  // A failure's reason in words for the teacher ("ディスクに空きがありません").
  static QString ReasonInWords(int error);

  // The newest board kept in the folder by any run, other than this window's own file, that
  // reads whole; none when there is none.
  std::optional<board::SavedBoard> lastBoard();

  // Starts looking for the last board on a thread of its own, so that reading and checking it
  // go on beside what the caller does next (the start builds its window meanwhile); the next
  // lastBoard() takes the result, waiting for it if need be.
  void lookAhead();

  // Removes all but the kFilesKept newest kept files, never this window's own, and the
  // temporary files that a run ended in the middle of a write left behind.
  void removeStale() const;

 private:
  QString folder_;
  QString path_;
  int failure_ = 0;
  std::future<std::optional<board::SavedBoard>> ahead_;
};

}  // namespace app
