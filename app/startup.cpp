#include "app/startup.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>

namespace app {

const char* const kNoDisplayMessage =
    "画面（ディスプレイ）が見つからないため起動できません。\n"
    "Tavelin needs a display: no X11 or Wayland display could be reached (DISPLAY and "
    "WAYLAND_DISPLAY are unset, or name a display that does not answer).\n";

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Connecting is the only sure test: a socket or a host may be named and yet nothing listens, or
// the server refuses us.
bool XDisplayAnswers() {
  if (!IsSet("DISPLAY")) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

bool PlatformCanStart(const QString& name) {
  if (name == QLatin1String("xcb")) return XDisplayAnswers();
  if (name.startsWith(QLatin1String("wayland"))) return IsSet("WAYLAND_DISPLAY");
  return true;  // offscreen, minimal, vnc, eglfs...: no display server to reach
}

}  // namespace

bool DisplayReachable() {
  const QString requested = QString::fromLocal8Bit(std::getenv("QT_QPA_PLATFORM"));
  if (requested.isEmpty()) return XDisplayAnswers() || IsSet("WAYLAND_DISPLAY");
  // A list such as "wayland;xcb" is tried in order; options follow a colon.
  for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
    if (PlatformCanStart(entry.section(u':', 0, 0).trimmed())) return true;
  }
  return false;
}

bool InstallQtJapanese() {
  // Owned by the application, which outlives every dialog. "qt_ja" pulls in qtbase_ja.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qt_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void TieToDesktopEntry() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

void GiveWindowsTheIcon() {
  QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
}

void SetApplicationIdentity() {
  TieToDesktopEntry();
  GiveWindowsTheIcon();
}

}  // namespace app
