/*
 * Mounts a size-limited tmpfs over a folder and uses up its space with one filler file, so that
 * writes there fail until that file is removed. start() must have succeeded before fill(), which
 * would otherwise fill the file system holding the folder.
 */
#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

namespace testing_support {
namespace {

const QString kFiller = QStringLiteral("filler");

}  // namespace

FullDisk::FullDisk(const QString& folder, qint64 bytes) : folder_(folder), bytes_(bytes) {}

FullDisk::~FullDisk() {
  // MNT_DETACH works even while files there are still open, where a plain unmount fails with
  // EBUSY.
  if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString FullDisk::start() {
  if (::geteuid() != 0) return QStringLiteral("needs root to mount a small tmpfs as a full disk");
  if (!QDir().mkpath(folder_)) return QStringLiteral("cannot make the mount folder");
  const QByteArray options = QStringLiteral("size=%1,mode=0700").arg(bytes_).toLatin1();
  if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) !=
      0) {
    return QStringLiteral("cannot mount a tmpfs here: %1")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
  }
  mounted_ = true;
  return {};
}

bool FullDisk::fill() {
  const QByteArray path = QFile::encodeName(QDir(folder_).filePath(kFiller));
  // O_APPEND lets a repeated fill() grow the existing filler; overwriting its bytes would take no
  // new space.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'x');
  bool full = false;
  // Whole blocks while they go in, then single bytes for the last partial page.
  for (std::size_t size : {block.size(), std::size_t(1)}) {
    for (;;) {
      const ssize_t written = ::write(fd, block.data(), size);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) {
        // Any other error also ends the pass but gives false; the single-byte pass runs last, so
        // its error decides the result.
        full = errno == ENOSPC;
        break;
      }
    }
  }
  ::close(fd);
  return full;
}

void FullDisk::makeRoom() {
  QFile::remove(QDir(folder_).filePath(kFiller));
}

}  // namespace testing_support
