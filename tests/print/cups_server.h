#pragma once
// A CUPS scheduler of the test's own, with one PDF queue (Debian's cups-pdf) as its default
// printer: a real print system that turns each job into a PDF file in a folder of the test's.
//
// Everything lives in a temporary folder: the configuration, the spool, the logs and the
// output; the scheduler listens on a socket file there and on no network address, browses and
// shares nothing. The one thing outside is the backend's configuration of this queue, which
// cups-pdf reads from a folder fixed when it was built ("cups-pdf-<queue>.conf", for the device
// "cups-pdf:/<queue>"); it names only the test's folders and is removed again. The scheduler is
// stopped when the object goes.
//
// Needs root (the scheduler runs its backend as root, and cups-pdf insists on it) and the
// packages cups, printer-driver-cups-pdf and poppler-utils; start() says what is missing.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class CupsServer {
 public:
  CupsServer();
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // Starts the scheduler and sets up the queue as the default printer. Empty when it runs;
  // otherwise why it could not, for the test to skip with.
  QString start();

  // What a client needs in CUPS_SERVER to talk to this scheduler.
  QString address() const { return socket_; }
  QString queue() const { return queue_; }
  // A folder of the test's own, e.g. for HOME.
  QString scratch() const { return base_.filePath("home"); }
  // The PDF files the queue has written so far.
  QStringList outputFiles() const;

  // Runs a CUPS client program against this scheduler, within a deadline. False when it could
  // not run or failed; its output goes to *output when given.
  bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;

  // Waits until the queue holds no unfinished job; false at the deadline or when the queue
  // stopped on an error.
  bool waitUntilIdle(int deadlineMs) const;

  // The ends of the scheduler's and the backend's logs, for a failure message.
  QString logTail() const;

 private:
  QString Tool(const QString& name) const;

  QTemporaryDir base_;
  QString socket_;
  QString queue_;
  QString backendConfig_;  // the queue's cups-pdf configuration, ours to remove
  QProcess cupsd_;
};

}  // namespace testing_support
