/*
 * Runs a private CUPS scheduler with one PDF queue, so that a print can go through real spooling
 * and end as a PDF file in a folder. start() checks the tools, writes the configurations, launches
 * cupsd and creates the queue; it returns an empty string on success, otherwise the reason. The
 * client tools go through run(), which points them at the private socket. After a job is sent,
 * waitUntilIdle() comes before outputFiles(), since a pending job may not have its PDF yet. The
 * destructor stops the scheduler and removes the one configuration kept outside the temporary
 * folder.
 */
#include "cups_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {
namespace {

// Where Debian's cups-pdf backend reads its configuration; fixed when it was built.
const QString kBackendConfigDir = QStringLiteral("/etc/cups");
// The process id follows the last underscore; RemoveStaleBackendConfigs() relies on that to find
// the owner of a file.
const QString kQueuePrefix = QStringLiteral("tavelin_print_test_");
constexpr int kToolDeadlineMs = 20000;
constexpr int kStartDeadlineMs = 15000;

// A short write counts as a failure, as does a refused change of permissions.
bool WriteFile(const QString& path, const QString& text, QFile::Permissions permissions) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = text.toUtf8();
  return file.write(bytes) == bytes.size() && file.setPermissions(permissions);
}

// A file that cannot be opened gives an empty string, without the heading. A newline at the end
// counts as one more, empty line: 20 then shows the last 19 lines of text.
QString Tail(const QString& path, int lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList all = QString::fromUtf8(file.readAll()).split('\n');
  if (all.size() > lines) all = all.mid(all.size() - lines);
  return "--- " + QFileInfo(path).fileName() + "\n" + all.join('\n') + "\n";
}

// Configurations left by a run that died: their queue's process is gone.
void RemoveStaleBackendConfigs() {
  const QDir dir(kBackendConfigDir);
  for (const QString& name : dir.entryList({"cups-pdf-" + kQueuePrefix + "*.conf"}, QDir::Files)) {
    // "cups-pdf-tavelin_print_test_4711.conf" gives "4711.conf" after the last underscore, then
    // "4711" before the dot.
    const QString pid = name.section('_', -1).section('.', 0, 0);
    // A run still going on beside this one has its entry in /proc, so its configuration stays.
    if (!QFileInfo::exists("/proc/" + pid)) QFile::remove(dir.filePath(name));
  }
}

}  // namespace

// The process id in the name keeps the queues and backend configurations of simultaneous runs
// apart.
CupsServer::CupsServer()
    : queue_(kQueuePrefix + QString::number(QCoreApplication::applicationPid())) {}

// The scheduler gets five seconds to end by itself before it is killed. Its backend's
// configuration goes only after that, while the scheduler can no longer start a job that needs it.
CupsServer::~CupsServer() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(2000);
    }
  }
  if (!backendConfig_.isEmpty()) QFile::remove(backendConfig_);
}

// The sbin folders are tried second because an account's PATH may leave them out, and cupsd and
// lpadmin are often there. Empty when the tool is in neither place.
QString CupsServer::Tool(const QString& name) const {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty()) path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"});
  return path;
}

QString CupsServer::start() {
  if (geteuid() != 0) {
    return "needs root: the scheduler runs the cups-pdf backend as root, which it requires";
  }
  QStringList missing;
  for (const char* tool : {"cupsd", "lpadmin", "lpstat"}) {
    if (Tool(tool).isEmpty()) missing << QString(tool) + " (package cups)";
  }
  for (const char* tool : {"pdfinfo", "pdftoppm"}) {
    if (Tool(tool).isEmpty()) missing << QString(tool) + " (package poppler-utils)";
  }
  const QString ppd =
      QStandardPaths::locate(QStandardPaths::GenericDataLocation, "ppd/cups-pdf/CUPS-PDF_opt.ppd");
  if (ppd.isEmpty()) missing << "the cups-pdf driver (package printer-driver-cups-pdf)";
  if (!missing.isEmpty()) return "not installed: " + missing.join(", ");
  if (!QFileInfo(kBackendConfigDir).isWritable()) {
    return "cannot write the backend's configuration into " + kBackendConfigDir;
  }
  if (!base_.isValid()) return "no temporary folder";

  // The scheduler runs filters as the user lp, who has to reach the spool below the base.
  QFile::setPermissions(base_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
  // mkpath also makes the parents, so "spool/tmp" provides the "spool" that RequestRoot names.
  for (const char* sub :
       {"etc", "spool/tmp", "cache", "state", "log", "out", "pdf-spool", "home"}) {
    if (!QDir(base_.path()).mkpath(sub))
      return QString("cannot make %1 in the temporary folder").arg(sub);
  }
  socket_ = base_.filePath("cups.sock");
  // A Unix socket address on Linux holds 108 bytes with the closing zero. The encoded bytes are
  // counted, as a character outside ASCII takes several.
  if (socket_.toLocal8Bit().size() > 100)
    return "the temporary folder's path is too long for a socket";

  const QString etc = base_.filePath("etc");
  const QString files = etc + "/cups-files.conf";
  const QString conf = etc + "/cupsd.conf";
  const auto configPerm = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  // Listening on the socket alone takes no network port, so a scheduler already running on the
  // machine is not disturbed.
  const bool written =
      WriteFile(files,
                QString("ServerRoot %1\n"
                        "RequestRoot %2/spool\n"
                        "TempDir %2/spool/tmp\n"
                        "CacheDir %2/cache\n"
                        "StateDir %2/state\n"
                        "ErrorLog %2/log/error_log\n"
                        "AccessLog %2/log/access_log\n"
                        "PageLog %2/log/page_log\n"
                        "User lp\nGroup lp\nSystemGroup root\n"
                        "FileDevice No\n")
                    .arg(etc, base_.path()),
                configPerm) &&
      WriteFile(conf,
                QString("Listen %1\n"
                        "Browsing No\nBrowseLocalProtocols none\nDefaultShared No\n"
                        "WebInterface No\nLogLevel debug\nMaxLogSize 0\n"
                        "DefaultAuthType None\n"
                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                        "</Policy>\n")
                    .arg(socket_),
                configPerm);
  if (!written) return "cannot write the scheduler's configuration";

  RemoveStaleBackendConfigs();
  // The queue's name in the file name ties this configuration to the device "cups-pdf:/" plus
  // queue given to lpadmin below. The member is set before the write, so the destructor also
  // removes a half-written file.
  backendConfig_ = QDir(kBackendConfigDir).filePath("cups-pdf-" + queue_ + ".conf");
  if (!WriteFile(backendConfig_,
                 QString("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\n"
                         "Log %1/log\nLogType 7\nGrp lp\n")
                     .arg(base_.path()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
    return "cannot write " + backendConfig_;
  }

  cupsd_.setStandardOutputFile(base_.filePath("log/cupsd.out"));
  cupsd_.setStandardErrorFile(base_.filePath("log/cupsd.out"));
  // The scheduler goes with the test even when the test itself is killed.
  cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // -f keeps cupsd in the foreground; otherwise it would detach, and cupsd_ would no longer stand
  // for the running scheduler.
  cupsd_.start(Tool("cupsd"), {"-f", "-c", conf, "-s", files});
  if (!cupsd_.waitForStarted(5000)) return "cupsd did not start: " + cupsd_.errorString();
  const QDeadlineTimer deadline(kStartDeadlineMs);
  for (;;) {
    QString status;
    if (QFileInfo::exists(socket_) && run("lpstat", {"-r"}, &status) &&
        status.contains("is running")) {
      break;
    }
    // This wait is also the pause between two attempts.
    if (cupsd_.waitForFinished(100)) return "cupsd stopped at once:\n" + logTail();
    if (deadline.hasExpired()) return "cupsd did not answer in time:\n" + logTail();
  }

  // A portrait default, so that the landscape page is the program's doing.
  if (!run("lpadmin", {"-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", ppd, "-o",
                       "printer-is-shared=false", "-o", "printer-error-policy=abort-job", "-o",
                       "orientation-requested-default=3"}) ||
      !run("lpadmin", {"-d", queue_})) {
    return "lpadmin could not set up the PDF queue:\n" + logTail();
  }
  return {};
}

// True only for a normal exit with code 0. The output, with the error text mixed in, is also set
// when the tool exits with another code, but stays untouched when it does not start or runs out of
// time.
bool CupsServer::run(const QString& program, const QStringList& arguments, QString* output) const {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", socket_);
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Tool(program), arguments);
  if (!process.waitForStarted(5000)) return false;
  if (!process.waitForFinished(kToolDeadlineMs)) {
    process.kill();
    process.waitForFinished(2000);
    return false;
  }
  if (output) *output = QString::fromUtf8(process.readAll());
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList CupsServer::outputFiles() const {
  const QDir out(base_.filePath("out"));
  QStringList paths;
  for (const QString& name : out.entryList({"*.pdf"}, QDir::Files)) paths << out.filePath(name);
  return paths;
}

// Asks at least once, even with a deadline of 0. A queue that has not received its job yet also
// counts as idle, and so does one whose job was aborted, so true does not promise a PDF.
bool CupsServer::waitUntilIdle(int deadlineMs) const {
  const QDeadlineTimer deadline(deadlineMs);
  for (;;) {
    QString pending;
    if (run("lpstat", {"-o", queue_}, &pending) && pending.trimmed().isEmpty()) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
}

// Logs that do not exist yet add nothing, so this works at any stage of a failed start.
QString CupsServer::logTail() const {
  QString text =
      Tail(base_.filePath("log/cupsd.out"), 20) + Tail(base_.filePath("log/error_log"), 40);
  for (const QFileInfo& log :
       QDir(base_.filePath("log")).entryInfoList({"cups-pdf*"}, QDir::Files)) {
    text += Tail(log.filePath(), 20);
  }
  return text;
}

}  // namespace testing_support
