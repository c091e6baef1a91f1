#include "app/board_keeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <system_error>

namespace app {
namespace {

const QString kPrefix = QStringLiteral("board-");
const QString kSuffix = QStringLiteral(".cbor");

// The kept files, newest first.
QFileInfoList KeptFiles(const QString& folder) {
  QDir dir(folder);
  return dir.entryInfoList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Time);
}

// The rename of a synced file survives a power cut only once its folder is synced too.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads only files and plain values: safe on a thread of its own.
std::optional<board::SavedBoard> LastBoardIn(const QString& folder, const QString& own) {
  for (const QFileInfo& info : KeptFiles(folder)) {
    if (info.absoluteFilePath() == QFileInfo(own).absoluteFilePath()) continue;
    if (info.size() > board::kMaxBoardBytes) continue;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    board::BoardRead read = board::DecodeBoard(file.read(board::kMaxBoardBytes + 1));
    if (read.board) return std::move(read.board);
  }
  return std::nullopt;
}

}  // namespace

BoardKeeper::BoardKeeper(const QString& folder) : folder_(folder) {
  QDir().mkpath(folder_);
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The start time orders the files of one machine; the process tells two windows of one
  // millisecond apart.
  path_ = QDir(folder_).filePath(
      kPrefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
      QStringLiteral("-%1").arg(QCoreApplication::applicationPid()) + kSuffix);
}

bool BoardKeeper::keep(const board::SavedBoard& board) {
  const QByteArray bytes = board::EncodeBoard(board);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Set on the temporary file, so the board is never readable by others, not for a moment.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // QSaveFile syncs the data before it renames the file into place.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    file.cancelWriting();
    return false;
  }
  SyncFolder(folder_);
  return true;
}

std::optional<board::SavedBoard> BoardKeeper::lastBoard() {
  if (ahead_.valid()) return ahead_.get();
  return LastBoardIn(folder_, path_);
}

void BoardKeeper::lookAhead() {
  if (ahead_.valid()) return;
  try {
    ahead_ = std::async(std::launch::async, LastBoardIn, folder_, path_);
  } catch (const std::system_error&) {
    // No thread to spare: lastBoard() looks for itself.
  }
}

void BoardKeeper::removeStale() const {
  const QFileInfoList files = KeptFiles(folder_);
  for (qsizetype i = kFilesKept; i < files.size(); ++i) {
    if (files[i].absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) continue;
    QFile::remove(files[i].absoluteFilePath());
  }
}

}  // namespace app
