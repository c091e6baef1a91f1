#pragma once
// A file system of its own, small enough to fill: a tmpfs mounted on a folder for the length of a
// test, as a data folder on a full disk. Mounting needs root (CI runs as root); elsewhere start()
// says why not, for the test to skip with.

#include <QString>

namespace testing_support {

class FullDisk {
 public:
  // Mounts a tmpfs of `bytes` on `folder` (made when missing).
  FullDisk(const QString& folder, qint64 bytes);
  // Unmounts it, whatever it holds.
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Empty once mounted, else why it could not be.
  QString start();
  // Fills every byte left with a file of its own; false when the disk had room left after all.
  bool fill();
  // Removes that file: the disk has room again.
  void makeRoom();
  const QString& folder() const { return folder_; }

 private:
  QString folder_;
  qint64 bytes_;
  bool mounted_ = false;
};

}  // namespace testing_support
