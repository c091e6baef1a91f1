// The real program on a real X server: its window, the startup picture, the grid button, a
// vertex dragged with the mouse and a short lesson with the memo pen, a straight line and the
// auxiliary lines, all judged from screenshots; and what a drag costs and whether its memory
// stays put over a long session. How fast it starts is a figure of the paced-drag benchmark.
//
// Runs under xvfb-run with no window manager, so the window has no frame and the top-left corner
// of its client area is the window's position on the screen. Pointer input comes from xdotool
// (real X events, not synthesised Qt events); the screenshots are taken from the root window by
// this process, which is itself a Qt program on the same X server.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QtTest>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The budgets of CPU and memory hold for the optimised program; a build with sanitizers spends
// several times both by design, so there the figures are only shown.
constexpr bool kProgramOptimised = TAVELIN_PROGRAM_OPTIMISED;
constexpr const char* kNotOptimised =
    "the program is built with sanitizers or without optimisation; its budgets hold for the "
    "optimised build";

}  // namespace

namespace {

constexpr QSize kClientSize(1024, 687);
// The drawing surface: its top-left corner in the client area, and its size.
constexpr QPoint kSurfaceOrigin(8, 48);
constexpr QSize kSurfaceSize(846, 630);
// Button centres, from their left, top, width and height.
constexpr QPoint buttonCentre(int left, int top, int width, int height) {
  return {left + width / 2, top + height / 2};
}
constexpr QPoint kGridButtonCentre = buttonCentre(944, 64, 65, 33);   // 方眼
constexpr QPoint kLineButtonCentre = buttonCentre(224, 8, 57, 33);    // 直線
constexpr QPoint kMemoButtonCentre = buttonCentre(544, 8, 57, 33);    // メモ
constexpr QPoint kResetButtonCentre = buttonCentre(928, 8, 81, 33);   // 初期画面
constexpr QPoint kAuxButtonCentre = buttonCentre(864, 64, 65, 33);    // 補助線
constexpr QPoint kShapeListCentre = buttonCentre(880, 112, 129, 32);  // the shape list
// The square of line box i (0..7) left of its number; the boxes are 32 apart from x 288.
QRect lineBoxIndicator(int i) {
  return {288 + 32 * i, 24, 14, 17};
}
// Somewhere on the window that no control reacts to, for the pointer to rest.
constexpr QPoint kRestingPlace(880, 630);

// The startup pentagon Ａ..Ｅ and point Ｐ, in surface pixels.
constexpr std::array<QPoint, 5> kPentagon{
    {{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}};
constexpr QPoint kPointP(400, 350);
// Ｐ's letter: left, top at (25, -10) from Ｐ; the size is generous.
QRect letterOfP(QPoint p) {
  return {p + QPoint(25, -10), QSize(40, 40)};
}

constexpr int kWindowDeadlineMs = 20000;
constexpr int kToolDeadlineMs = 10000;
constexpr int kRepaintDeadlineMs = 5000;
// How long a lesson step may take to show its expected picture.
constexpr int kStepDeadlineMs = 10000;
// How long a picture has to stay the same to count as fully painted.
constexpr int kSettleMs = 400;

constexpr QRgb kWindowGreen = qRgb(192, 255, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGridGrey = qRgb(192, 192, 192);
// Wedge colours of the pentagon's vertices Ａ..Ｅ.
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kLightMagenta = qRgb(255, 0, 255);
constexpr QRgb kLightRed = qRgb(255, 0, 0);
constexpr QRgb kLightCyan = qRgb(0, 255, 255);
constexpr QRgb kLightGreen = qRgb(0, 255, 0);

const char* const kCaptionPattern = "^Tavelin \\(by Oskaro\\)$";

QPoint onSurface(int x, int y) {
  return kSurfaceOrigin + QPoint(x, y);
}

QString rgbText(QRgb colour) {
  return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

QString pixelText(const QImage& picture, QPoint client) {
  if (!picture.rect().contains(client)) return QStringLiteral("outside the picture");
  return rgbText(picture.pixel(client));
}

// Runs xdotool and returns what it printed; nothing when it failed or overran its deadline
// (`search` fails when no window matches).
std::optional<QString> xdotool(const QStringList& args) {
  QProcess tool;
  tool.start(QStringLiteral(TAVELIN_XDOTOOL), args);
  if (!tool.waitForFinished(kToolDeadlineMs)) {
    tool.kill();
    tool.waitForFinished(kToolDeadlineMs);
    return std::nullopt;
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// Mapped windows whose caption is the program's; their X ids in decimal.
QStringList visibleProgramWindows() {
  const auto found = xdotool({"search", "--onlyvisible", "--name", kCaptionPattern});
  if (!found) return {};
  return found->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window's rectangle on the screen, from `getwindowgeometry --shell` (X=, Y=, WIDTH=, HEIGHT=).
std::optional<QRect> windowGeometry(const QString& windowId) {
  const auto shell = xdotool({"getwindowgeometry", "--shell", windowId});
  if (!shell) return std::nullopt;
  QHash<QString, int> values;
  for (const QString& line : shell->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const auto parts = line.split(QLatin1Char('='));
    if (parts.size() == 2) values.insert(parts[0].trimmed(), parts[1].trimmed().toInt());
  }
  for (const char* key : {"X", "Y", "WIDTH", "HEIGHT"}) {
    if (!values.contains(QLatin1String(key))) return std::nullopt;
  }
  return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

// The program under test. It is ended on destruction, so that a failing check never leaves it
// running.
class Program {
 public:
  Program() = default;
  ~Program() { stop(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void start() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(TAVELIN_PROGRAM), {});
  }

  bool running() const { return process_.state() == QProcess::Running; }
  qint64 pid() const { return process_.processId(); }
  QString output() { return QString::fromLocal8Bit(process_.readAll()); }

  // Polls until exactly the program's window is mapped, or the deadline passes, or the program
  // ends. Returns the window's X id.
  std::optional<QString> waitForWindow(int deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    process_.waitForStarted(deadlineMs);
    while (running() && !deadline.hasExpired()) {
      const QStringList windows = visibleProgramWindows();
      if (windows.size() == 1) return windows.front();
      QTest::qWait(20);
    }
    return std::nullopt;
  }

  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

 private:
  QProcess process_;
};

QImage grabScreen(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Grabs until two pictures kSettleMs apart are the same. With `before` it first waits for the
// picture to differ from that one, which is how the repaint after an input is awaited; if nothing
// changes within the deadline, the unchanged picture is returned and the checks judge it.
QImage grabSettled(const QRect& area, const QImage& before = QImage()) {
  QImage current = grabScreen(area);
  QDeadlineTimer changeDeadline(kRepaintDeadlineMs);
  while (!before.isNull() && current == before && !changeDeadline.hasExpired()) {
    QTest::qWait(25);
    current = grabScreen(area);
  }
  QDeadlineTimer settleDeadline(kRepaintDeadlineMs);
  for (;;) {
    QTest::qWait(kSettleMs);
    const QImage next = grabScreen(area);
    if (next == current || settleDeadline.hasExpired()) return next;
    current = next;
  }
}

// The program with its window on the screen.
struct Session {
  Program program;
  QRect client;         // the client area, in screen coordinates
  QImage firstPicture;  // the client area once the window has painted itself
};

// Starts the program, finds its window and waits for its first picture. Returns what went wrong,
// or an empty text.
QString openWindow(Session& session) {
  // A window that is mapped but not painted yet shows what was on the screen before it.
  const QImage screenBefore = grabScreen(QGuiApplication::primaryScreen()->geometry());
  session.program.start();
  const auto window = session.program.waitForWindow(kWindowDeadlineMs);
  if (!window) {
    return QStringLiteral(
               "no single mapped window captioned \"Tavelin (by Oskaro)\" within %1 ms;"
               " program %2; its output:\n%3")
        .arg(kWindowDeadlineMs)
        .arg(session.program.running() ? QStringLiteral("still running") : QStringLiteral("ended"))
        .arg(session.program.output());
  }
  const auto geometry = windowGeometry(*window);
  if (!geometry) return QStringLiteral("xdotool could not read the geometry of window ") + *window;
  session.client = *geometry;
  session.firstPicture = grabSettled(session.client, screenBefore.copy(session.client));
  return {};
}

QStringList moveTo(const QRect& client, QPoint p) {
  const QPoint screen = client.topLeft() + p;
  return {"mousemove", QString::number(screen.x()), QString::number(screen.y())};
}

QStringList clickAt(const QRect& client, QPoint p) {
  return moveTo(client, p) << "click"
                           << "1";
}

// Press at the first point, one motion event per further point `pause` seconds apart, release.
QStringList dragAlong(const QRect& client, const std::vector<QPoint>& path, const char* pause) {
  QStringList drag = moveTo(client, path.front());
  drag << "sleep"
       << "0.2"
       << "mousedown"
       << "1"
       << "sleep"
       << "0.1";
  for (std::size_t i = 1; i < path.size(); ++i) drag << moveTo(client, path[i]) << "sleep" << pause;
  drag << "mouseup"
       << "1";
  return drag;
}

// `from`, then `steps` points evenly on to `to`.
std::vector<QPoint> straightPath(QPoint from, QPoint to, int steps) {
  std::vector<QPoint> path;
  for (int step = 0; step <= steps; ++step) path.push_back(from + (to - from) * step / steps);
  return path;
}

// Counts the pixels of `colour` within `radius` of `centre`; all in client coordinates.
int countInDisc(const QImage& picture, QPoint centre, int radius, QRgb colour) {
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p = centre + QPoint(dx, dy);
      if (dx * dx + dy * dy > radius * radius || !picture.rect().contains(p)) continue;
      if ((picture.pixel(p) & 0xffffff) == (colour & 0xffffff)) ++count;
    }
  }
  return count;
}

QImage surfaceOf(const QImage& picture) {
  return picture.copy(QRect(kSurfaceOrigin, kSurfaceSize));
}

// The lesson: its strokes and lines in surface pixels, clear of the pentagon, and where Ｐ goes.
constexpr QLine kMemoStroke(40, 80, 240, 140);
constexpr QLine kStrokeAfterMemoOff(40, 170, 240, 230);
constexpr QLine kStraightLine(700, 330, 820, 600);
constexpr QPoint kMovedP(510, 430);

// The screenshots of the lesson, in order, and how many line boxes each shows ticked.
struct LessonStep {
  const char* name;
  int ticked;
};
constexpr std::array<LessonStep, 4> kLessonSteps{{
    {"lesson-1-memo", 0},
    {"lesson-2-straight-line", 1},
    {"lesson-3-auxiliary-lines", 5},
    {"lesson-4-p-moved", 5},
}};

// A line one lesson screenshot must show, or must not show.
struct LineCheck {
  const char* step;
  QString what;
  QLine line;
  QRgb colour;
  bool drawn;
};

std::vector<LineCheck> lessonLineChecks() {
  std::vector<LineCheck> checks{
      {"lesson-1-memo", "memo stroke", kMemoStroke, kLightRed, true},
      {"lesson-2-straight-line", "memo stroke stays", kMemoStroke, kLightRed, true},
      {"lesson-2-straight-line", "no stroke after メモ off", kStrokeAfterMemoOff, kLightRed, false},
      {"lesson-2-straight-line", "straight line", kStraightLine, kBlack, true},
      {"lesson-3-auxiliary-lines", "補助線 removes the straight line", kStraightLine, kBlack,
       false},
  };
  const QStringList letters{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
  for (std::size_t i = 0; i < kPentagon.size(); ++i) {
    const QString from = letters[int(i)];
    checks.push_back(
        {"lesson-3-auxiliary-lines", from + "Ｐ", QLine(kPentagon[i], kPointP), kLightRed, true});
    checks.push_back({"lesson-4-p-moved", from + " to the new Ｐ", QLine(kPentagon[i], kMovedP),
                      kLightRed, true});
    checks.push_back({"lesson-4-p-moved", from + " to the old Ｐ is gone",
                      QLine(kPentagon[i], kPointP), kLightRed, false});
  }
  return checks;
}

double distanceToSegment(QPointF p, QLineF segment) {
  const QPointF along = segment.p2() - segment.p1();
  const double squared = QPointF::dotProduct(along, along);
  const double t =
      squared == 0 ? 0 : std::clamp(QPointF::dotProduct(p - segment.p1(), along) / squared, 0., 1.);
  const QPointF off = p - (segment.p1() + t * along);
  return std::hypot(off.x(), off.y());
}

// Where other things lie over or under the lesson's lines: the wedges and letters round the
// vertices (wedge Ｃ has the auxiliary lines' colour) and Ｐ's letter, at either place.
bool underAMark(QPoint surface) {
  for (QPoint vertex : kPentagon) {
    if (QLineF(surface, vertex).length() < 36) return true;
  }
  return letterOfP(kPointP).contains(surface) || letterOfP(kMovedP).contains(surface);
}

// Whether `colour` is at the pixel or one of its eight neighbours, so that a line one pixel off
// still counts.
bool colourNear(const QImage& picture, QPoint client, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = client + QPoint(dx, dy);
      if (picture.rect().contains(p) && (picture.pixel(p) & 0xffffff) == (colour & 0xffffff)) {
        return true;
      }
    }
  }
  return false;
}

// Looks every 3 pixels along the line, except under the marks and, for a line that must be gone,
// where a line that must be drawn passes close by. Returns what is wrong, or an empty text.
QString lineFault(const QImage& picture, const LineCheck& check) {
  const std::vector<LineCheck> all = lessonLineChecks();
  const QLineF line(check.line);
  const int steps = std::max(1, int(line.length() / 3));
  int looked = 0;
  QStringList wrong;
  for (int i = 0; i <= steps; ++i) {
    const QPoint p = line.pointAt(double(i) / steps).toPoint();
    if (underAMark(p)) continue;
    const bool nearADrawnLine = std::any_of(all.begin(), all.end(), [&](const LineCheck& other) {
      return !check.drawn && other.drawn && qstrcmp(other.step, check.step) == 0 &&
             distanceToSegment(p, QLineF(other.line)) < 6;
    });
    if (nearADrawnLine) continue;
    ++looked;
    if (colourNear(picture, kSurfaceOrigin + p, check.colour) != check.drawn) {
      wrong << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    }
  }
  if (looked < 10) {
    return QStringLiteral("only %1 points of the line lie clear of the marks").arg(looked);
  }
  if (wrong.isEmpty()) return {};
  return QStringLiteral("%1 of %2 points along (%3, %4)-(%5, %6) %7 %8 within 1 pixel, from: %9")
      .arg(wrong.size())
      .arg(looked)
      .arg(check.line.x1())
      .arg(check.line.y1())
      .arg(check.line.x2())
      .arg(check.line.y2())
      .arg(check.drawn ? QStringLiteral("have no") : QStringLiteral("still have"))
      .arg(rgbText(check.colour))
      .arg(wrong.mid(0, 8).join(QStringLiteral(" ")));
}

// Checks that the first `ticked` line boxes are ticked and the others not: an unticked box looks
// as in `unticked`, a ticked one differs from that and, once known, looks like `tickedBox1`.
QString boxFault(const QImage& picture, const QImage& unticked, const QImage& tickedBox1,
                 int ticked) {
  QStringList wrong;
  for (int i = 0; i < 8; ++i) {
    const QRect square = lineBoxIndicator(i);
    const QImage box = picture.copy(square);
    const bool looksUnticked = box == unticked.copy(square);
    const bool looksTicked = !looksUnticked && (tickedBox1.isNull() || box == tickedBox1);
    if (i < ticked ? !looksTicked : !looksUnticked) wrong << QString::number(i + 1);
  }
  if (wrong.isEmpty()) return {};
  return QStringLiteral("the first %1 line boxes should be ticked and the rest not; wrong: %2")
      .arg(ticked)
      .arg(wrong.join(QStringLiteral(", ")));
}

// Resident memory of a process in MiB, from VmRSS in /proc/<pid>/status; nothing if unreadable.
std::optional<double> residentMiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmRSS:")) continue;
    const QList<QByteArray> fields = line.simplified().split(' ');  // "VmRSS:", kB, "kB"
    bool ok = false;
    const double kib = fields.value(1).toDouble(&ok);
    if (ok) return kib / 1024.0;
  }
  return std::nullopt;
}

// CPU time a process has used so far, user and system, in milliseconds; from schedstat (in ns)
// where the kernel keeps it, else from the clock ticks of stat.
std::optional<double> cpuMs(qint64 pid) {
  QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
  if (schedstat.open(QIODevice::ReadOnly)) {
    bool ok = false;
    const double ns = schedstat.readAll().split(' ').value(0).toDouble(&ok);
    if (ok) return ns / 1e6;
  }
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray text = stat.readAll();
  // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
  return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The parts of the window a comparison names when two pictures differ.
struct WindowPart {
  const char* name;
  QRect area;
};
const std::array<WindowPart, 3> kWindowParts{{
    {"the surface", QRect(kSurfaceOrigin, kSurfaceSize)},
    {"the readout", QRect(864, 150, 160, 380)},
    {"the buttons and boxes", QRect(0, 0, 1024, 48)},
}};

// Which parts of the window differ between two pictures of it, for a failure's message.
QString differingParts(const QImage& picture, const QImage& expected) {
  if (picture.size() != expected.size()) {
    return QStringLiteral("the pictures are %1 × %2 and %3 × %4")
        .arg(picture.width())
        .arg(picture.height())
        .arg(expected.width())
        .arg(expected.height());
  }
  QStringList parts;
  for (const WindowPart& part : kWindowParts) {
    if (picture.copy(part.area) != expected.copy(part.area)) parts << QLatin1String(part.name);
  }
  if (parts.isEmpty()) parts << QStringLiteral("elsewhere");
  return QStringLiteral("they differ in ") + parts.join(QStringLiteral(", "));
}

// What xclip prints of the clipboard in the given format; nothing when it failed or overran.
std::optional<QByteArray> clipboard(const QString& format) {
  QProcess tool;
  tool.start(QStringLiteral(TAVELIN_XCLIP), {"-selection", "clipboard", "-t", format, "-o"});
  if (!tool.waitForFinished(kToolDeadlineMs)) {
    tool.kill();
    tool.waitForFinished(kToolDeadlineMs);
    return std::nullopt;
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
  return tool.readAllStandardOutput();
}

// A drag of the mouse along a straight line between two surface points.
QStringList surfaceDrag(const QRect& client, QPoint from, QPoint to) {
  return dragAlong(client, straightPath(kSurfaceOrigin + from, kSurfaceOrigin + to, 12), "0.02");
}

// The keys that, in the opened shape list, go to its top (三角形) and then down `down` entries.
QStringList ShapeKeys(int down) {
  QStringList keys{"key", "--repeat", "6", "--delay", "30", "Up"};
  if (down > 0)
    keys << "key"
         << "--repeat" << QString::number(down) << "--delay"
         << "30"
         << "Down";
  return keys;
}

// Where the opened shape list shows beyond the closed one: the strips above and below it. The
// open list covers one of them, whichever entry is current; the closed list's own caption
// changes with a choice and is left out.
QImage BeyondTheShapeList(const QRect& client) {
  const QRect list(kShapeListCentre - QPoint(64, 16), QSize(129, 32));
  const QImage screen = grabScreen(client);
  QImage strips(list.width() + 40, 2 * 120, QImage::Format_RGB32);
  QPainter p(&strips);
  p.drawImage(0, 0, screen.copy(list.left() - 20, list.top() - 121, list.width() + 40, 120));
  p.drawImage(0, 120, screen.copy(list.left() - 20, list.bottom() + 2, list.width() + 40, 120));
  return strips;
}

}  // namespace

class RealWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startupWindow();
  void startupPicture_data();
  void startupPicture();
  void gridToggle();
  void gridLines_data();
  void gridLines();
  void vertexDrag();
  void vertexDragPixels_data();
  void vertexDragPixels();
  // One program for the rest: a lesson, then work that would show a leak, then its memory.
  void lesson();
  void lessonLines_data();
  void lessonLines();
  void lessonBoxes_data();
  void lessonBoxes();
  void dragCpuPerMotionEvent();
  void shapeChoicesAndResets();
  void closedShapeListKeepsTheBoard();
  void undoRedoOfADrag();
  void undoBringsBackWritingAfterAShapeChoice();
  void undoBringsBackAVertexUnderThePanel();
  void copyPutsTheWindowOnTheClipboard();
  void saveWritesTheWindowPicture();
  void resetByTheKeyboardEndsTheStroke();
  void memoryOverTheSession();
  void cleanupTestCase();

 private:
  bool save(const QImage& picture, const QString& name);
  QString stepFault(const QImage& picture, const LessonStep& step) const;
  bool awaitStep(const LessonStep& step);
  bool awaitInputHandled();
  bool chooseInShapeList(const QStringList& keys);
  bool awaitSurface(const std::function<bool(const QImage&)>& ready, QImage* last = nullptr);
  bool awaitPicture(const QImage& expected, QImage* last);
  bool backAtThePentagon();
  QImage restingPicture();

  QDir artefacts_;
  std::unique_ptr<Session> lesson_;
  std::optional<double> rssAtStart_;
  QHash<QString, QImage> lessonPictures_;
  QImage startup_;
  QImage gridBefore_;
  QImage gridOn_;
  QImage gridOffAgain_;
  QImage dragBefore_;
  QImage dragAfter_;
};

void RealWindowTest::initTestCase() {
  QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "no X display; run this test under xvfb-run");
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  QVERIFY2(QFileInfo(QStringLiteral(TAVELIN_PROGRAM)).isExecutable(),
           "the program has not been built: " TAVELIN_PROGRAM);

  const QString folder =
      qEnvironmentVariableIsSet("TAVELIN_ARTIFACTS")
          ? qEnvironmentVariable("TAVELIN_ARTIFACTS")
          : QDir(QDir::tempPath()).filePath(QStringLiteral("tavelin-realwindow-artifacts"));
  // Outside the build tree, so that CI finds them in one place whatever the build directory.
  QVERIFY2(QDir().mkpath(folder), qPrintable(QStringLiteral("cannot create ") + folder));
  artefacts_ = QDir(folder);
  qInfo("screenshots go to %s", qPrintable(artefacts_.absolutePath()));
}

bool RealWindowTest::save(const QImage& picture, const QString& name) {
  const QString path = artefacts_.filePath(name);
  const bool saved = picture.save(path, "PNG");
  if (saved) qInfo("saved %s", qPrintable(path));
  return saved;
}

void RealWindowTest::startupWindow() {
  Session session;
  const QString problem = openWindow(session);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));

  QCOMPARE(session.client.size(), kClientSize);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QVERIFY2(screen.contains(session.client),
           "the window does not lie wholly on the screen, so it cannot be photographed");

  startup_ = session.firstPicture;
  QCOMPARE(startup_.size(), kClientSize);
  QVERIFY(save(startup_, QStringLiteral("window.png")));
}

void RealWindowTest::startupPicture_data() {
  QTest::addColumn<QPoint>("client");
  QTest::addColumn<QRgb>("colour");

  QTest::newRow("window background left of the surface") << QPoint(5, 300) << kWindowGreen;
  QTest::newRow("window just left of the surface") << QPoint(7, 300) << kWindowGreen;
  QTest::newRow("window just above the surface") << QPoint(400, 47) << kWindowGreen;
  QTest::newRow("window just right of the surface") << QPoint(854, 300) << kWindowGreen;
  QTest::newRow("window just below the surface") << QPoint(400, 678) << kWindowGreen;
  QTest::newRow("window bottom-right corner") << QPoint(1023, 686) << kWindowGreen;

  QTest::newRow("surface top-left pixel") << onSurface(0, 0) << kWhite;
  QTest::newRow("surface bottom-right pixel")
      << onSurface(kSurfaceSize.width() - 1, kSurfaceSize.height() - 1) << kWhite;
  QTest::newRow("surface inside the pentagon") << onSurface(425, 300) << kWhite;

  // Edges are black lines of width 4; their midpoints lie clear of wedges and letters.
  QTest::newRow("edge ＡＢ midpoint") << onSurface(300, 225) << kBlack;
  QTest::newRow("edge ＢＣ midpoint") << onSurface(237, 425) << kBlack;
  QTest::newRow("edge ＣＤ midpoint") << onSurface(412, 500) << kBlack;
  QTest::newRow("edge ＤＥ midpoint") << onSurface(600, 375) << kBlack;
  QTest::newRow("edge ＥＡ midpoint") << onSurface(525, 175) << kBlack;

  // Each wedge is filled from a seed 10 pixels out on the bisector of its angle.
  QTest::newRow("wedge Ａ") << onSurface(402, 110) << kYellow;
  QTest::newRow("wedge Ｂ") << onSurface(210, 351) << kLightMagenta;
  QTest::newRow("wedge Ｃ") << onSurface(280, 491) << kLightRed;
  QTest::newRow("wedge Ｄ") << onSurface(544, 492) << kLightCyan;
  QTest::newRow("wedge Ｅ") << onSurface(641, 253) << kLightGreen;
}

void RealWindowTest::startupPicture() {
  if (startup_.isNull()) QSKIP("no startup screenshot (startupWindow failed)");
  QFETCH(QPoint, client);
  QFETCH(QRgb, colour);
  QCOMPARE(pixelText(startup_, client), rgbText(colour));
}

void RealWindowTest::gridToggle() {
  Session session;
  const QString problem = openWindow(session);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));

  // Hover first, so that the button's hover look is already in the picture before the click.
  QVERIFY(xdotool(moveTo(session.client, kGridButtonCentre)));
  gridBefore_ = grabSettled(session.client);
  QVERIFY(save(gridBefore_, QStringLiteral("grid-before.png")));

  QVERIFY(xdotool({"click", "1"}));
  gridOn_ = grabSettled(session.client, gridBefore_);
  QVERIFY(save(gridOn_, QStringLiteral("grid-on.png")));
  QVERIFY2(gridOn_ != gridBefore_, "the window did not change after the click on 方眼");

  QVERIFY(xdotool({"click", "1"}));
  gridOffAgain_ = grabSettled(session.client, gridOn_);
  QVERIFY(save(gridOffAgain_, QStringLiteral("grid-off-again.png")));
  QVERIFY2(gridOffAgain_ != gridOn_, "the window did not change after the second click on 方眼");
}

void RealWindowTest::gridLines_data() {
  QTest::addColumn<QPoint>("surface");
  QTest::addColumn<QRgb>("off");
  QTest::addColumn<QRgb>("on");

  // Points on grid lines, away from the edges, the wedges (radius 30) and the letters.
  QTest::newRow("top line y 0") << QPoint(100, 0) << kWhite << kGridGrey;
  QTest::newRow("left line x 0") << QPoint(0, 300) << kWhite << kGridGrey;
  QTest::newRow("line y 25, right part") << QPoint(812, 25) << kWhite << kGridGrey;
  QTest::newRow("line x 25, lower part") << QPoint(25, 612) << kWhite << kGridGrey;
  QTest::newRow("line y 600") << QPoint(100, 600) << kWhite << kGridGrey;
  QTest::newRow("line y 625, the last one") << QPoint(300, 625) << kWhite << kGridGrey;
  QTest::newRow("line x 800") << QPoint(800, 450) << kWhite << kGridGrey;
  QTest::newRow("line x 825, the last one on the surface")
      << QPoint(825, 150) << kWhite << kGridGrey;
  QTest::newRow("crossing x 775 y 575") << QPoint(775, 575) << kWhite << kGridGrey;
  QTest::newRow("line x 425 inside the pentagon") << QPoint(425, 312) << kWhite << kGridGrey;
  QTest::newRow("line y 400 inside the pentagon") << QPoint(430, 400) << kWhite << kGridGrey;

  // Points the grid must leave alone.
  QTest::newRow("between lines inside the pentagon") << QPoint(412, 312) << kWhite << kWhite;
  QTest::newRow("between lines near the corner") << QPoint(12, 12) << kWhite << kWhite;
  QTest::newRow("beyond the end x 840 of the horizontal lines")
      << QPoint(843, 100) << kWhite << kWhite;
  QTest::newRow("beyond the end y 625 of the vertical lines")
      << QPoint(300, 628) << kWhite << kWhite;
  QTest::newRow("line x 850 lies off the surface, window stays green")
      << QPoint(850, 300) << kWindowGreen << kWindowGreen;
  QTest::newRow("edge ＡＢ midpoint stays black") << QPoint(300, 225) << kBlack << kBlack;
}

void RealWindowTest::gridLines() {
  if (gridOffAgain_.isNull()) QSKIP("no grid screenshots (gridToggle failed)");
  QFETCH(QPoint, surface);
  QFETCH(QRgb, off);
  QFETCH(QRgb, on);
  const QPoint client = onSurface(surface.x(), surface.y());
  QCOMPARE(pixelText(gridBefore_, client), rgbText(off));
  QCOMPARE(pixelText(gridOn_, client), rgbText(on));
  QCOMPARE(pixelText(gridOffAgain_, client), rgbText(off));
}

void RealWindowTest::vertexDrag() {
  Session session;
  const QString problem = openWindow(session);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));

  const QPoint from = onSurface(650, 250);  // vertex Ｅ
  const QPoint to = onSurface(700, 300);
  dragBefore_ = session.firstPicture;
  QVERIFY(save(dragBefore_, QStringLiteral("drag-before.png")));

  // Press on Ｅ, move in ten steps of (5, 5), release: one X event per step.
  QVERIFY(xdotool(dragAlong(session.client, straightPath(from, to, 10), "0.05")));

  dragAfter_ = grabSettled(session.client, dragBefore_);
  QVERIFY(save(dragAfter_, QStringLiteral("drag-after.png")));

  // Ｅ's wedge (light green, radius 30) went with the vertex and left nothing behind.
  const int radius = 32;
  QVERIFY2(countInDisc(dragBefore_, from, radius, kLightGreen) > 200,
           "before the drag, no wedge of Ｅ round its preset position");
  QCOMPARE(countInDisc(dragBefore_, to, radius, kLightGreen), 0);
  const int greenAtNew = countInDisc(dragAfter_, to, radius, kLightGreen);
  QVERIFY2(greenAtNew > 200, qPrintable(QStringLiteral("only %1 light green pixels round (700, "
                                                       "300) after the drag")
                                            .arg(greenAtNew)));
  QCOMPARE(countInDisc(dragAfter_, from, radius, kLightGreen), 0);
}

void RealWindowTest::vertexDragPixels_data() {
  QTest::addColumn<QPoint>("surface");
  QTest::addColumn<QRgb>("before");
  QTest::addColumn<QRgb>("after");

  // Ｅ goes from (650, 250) to (700, 300); its neighbours are Ｄ (550, 500) and Ａ (400, 100).
  QTest::newRow("old edge ＤＥ midpoint") << QPoint(600, 375) << kBlack << kWhite;
  QTest::newRow("old edge ＥＡ midpoint") << QPoint(525, 175) << kBlack << kWhite;
  QTest::newRow("new edge ＤＥ midpoint") << QPoint(625, 400) << kWhite << kBlack;
  QTest::newRow("new edge ＥＡ midpoint") << QPoint(550, 200) << kWhite << kBlack;
  QTest::newRow("old seed of wedge Ｅ") << QPoint(641, 253) << kLightGreen << kWhite;
  QTest::newRow("new seed of wedge Ｅ") << QPoint(690, 302) << kWhite << kLightGreen;
  QTest::newRow("edge ＡＢ stays") << QPoint(300, 225) << kBlack << kBlack;
  QTest::newRow("wedge Ｃ stays") << QPoint(280, 491) << kLightRed << kLightRed;
}

void RealWindowTest::vertexDragPixels() {
  if (dragAfter_.isNull()) QSKIP("no drag screenshots (vertexDrag failed)");
  QFETCH(QPoint, surface);
  QFETCH(QRgb, before);
  QFETCH(QRgb, after);
  const QPoint client = onSurface(surface.x(), surface.y());
  QCOMPARE(pixelText(dragBefore_, client), rgbText(before));
  QCOMPARE(pixelText(dragAfter_, client), rgbText(after));
}

QString RealWindowTest::stepFault(const QImage& picture, const LessonStep& step) const {
  QStringList faults;
  for (const LineCheck& check : lessonLineChecks()) {
    if (qstrcmp(check.step, step.name) != 0) continue;
    const QString fault = lineFault(picture, check);
    if (!fault.isEmpty()) faults << check.what + QStringLiteral(": ") + fault;
  }
  const QImage withBox1 = lessonPictures_.value(QString::fromLatin1(kLessonSteps[1].name));
  const QString boxes =
      boxFault(picture, lesson_->firstPicture,
               withBox1.isNull() ? QImage() : withBox1.copy(lineBoxIndicator(0)), step.ticked);
  if (!boxes.isEmpty()) faults << boxes;
  return faults.join(QLatin1Char('\n'));
}

// Polls the screen until it shows all the step expects, or the deadline passes; keeps and saves
// the last picture either way, for the checks to judge.
bool RealWindowTest::awaitStep(const LessonStep& step) {
  QDeadlineTimer deadline(kStepDeadlineMs);
  QImage picture = grabScreen(lesson_->client);
  while (!stepFault(picture, step).isEmpty() && !deadline.hasExpired()) {
    QTest::qWait(50);
    picture = grabScreen(lesson_->client);
  }
  lessonPictures_.insert(QString::fromLatin1(step.name), picture);
  return save(picture, QString::fromLatin1(step.name) + QStringLiteral(".png"));
}

// Polls the surface until `ready` holds for it, or the deadline passes.
bool RealWindowTest::awaitSurface(const std::function<bool(const QImage&)>& ready, QImage* last) {
  QDeadlineTimer deadline(kStepDeadlineMs);
  QImage picture = grabScreen(lesson_->client);
  bool done = ready(surfaceOf(picture));
  while (!done && !deadline.hasExpired()) {
    QTest::qWait(50);
    picture = grabScreen(lesson_->client);
    done = ready(surfaceOf(picture));
  }
  if (last != nullptr) *last = picture;
  return done;
}

// Returns once the program has handled all input sent so far. X events are handled in order, so
// when 方眼 shows the pointer over it, whatever came before has been handled as well; then the
// pointer goes back to rest, and the button back to its plain look.
bool RealWindowTest::awaitInputHandled() {
  const QRect button(944, 64, 65, 33);
  const QRect& client = lesson_->client;
  const QImage plain = grabScreen(client).copy(button);
  auto buttonLooks = [&](bool hovered) {
    QDeadlineTimer deadline(kStepDeadlineMs);
    while (!deadline.hasExpired()) {
      if ((grabScreen(client).copy(button) == plain) != hovered) return true;
      QTest::qWait(20);
    }
    return false;
  };
  return xdotool(moveTo(client, kGridButtonCentre)) && buttonLooks(true) &&
         xdotool(moveTo(client, kRestingPlace)) && buttonLooks(false);
}

// A click opens the shape list; once it shows, `keys` move in it and Return chooses; then the
// list is closed again. Each waits for the screen rather than for a fixed time, which a slow
// build (the sanitizers) may need more than.
bool RealWindowTest::chooseInShapeList(const QStringList& keys) {
  const QRect& client = lesson_->client;
  // The pointer first rests on the list, so that a control it leaves is no longer lit up when
  // the closed look is taken.
  if (!xdotool(moveTo(client, kShapeListCentre))) return false;
  grabSettled(client);
  const QImage closed = BeyondTheShapeList(client);
  auto await = [&](bool open) {
    QDeadlineTimer deadline(kStepDeadlineMs);
    while (!deadline.hasExpired()) {
      if ((BeyondTheShapeList(client) != closed) == open) return true;
      QTest::qWait(20);
    }
    return false;
  };
  return xdotool(clickAt(client, kShapeListCentre)) && await(true) &&
         xdotool(QStringList(keys) << "key"
                                   << "Return") &&
         await(false);
}

void RealWindowTest::lesson() {
  lesson_ = std::make_unique<Session>();
  const QString problem = openWindow(*lesson_);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  rssAtStart_ = residentMiB(lesson_->program.pid());
  QVERIFY2(rssAtStart_, "cannot read VmRSS of the program");

  const QRect& client = lesson_->client;
  auto stroke = [&](QLine line) {
    return xdotool(dragAlong(
        client, straightPath(kSurfaceOrigin + line.p1(), kSurfaceOrigin + line.p2(), 20), "0.02"));
  };
  // (a) A memo stroke, then メモ off again; the next stroke must leave nothing, which the next
  // step's picture shows, as the program has handled it by then.
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(stroke(kMemoStroke));
  QVERIFY(awaitStep(kLessonSteps[0]));
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(stroke(kStrokeAfterMemoOff));
  // (b) A straight line, into slot 1.
  QVERIFY(xdotool(clickAt(client, kLineButtonCentre)));
  QVERIFY(stroke(kStraightLine));
  QVERIFY(awaitStep(kLessonSteps[1]));
  // (c) The auxiliary lines, then Ｐ dragged from its place.
  QVERIFY(xdotool(clickAt(client, kAuxButtonCentre)));
  QVERIFY(awaitStep(kLessonSteps[2]));
  QVERIFY(stroke(QLine(kPointP, kMovedP)));
  QVERIFY(awaitStep(kLessonSteps[3]));
}

void RealWindowTest::lessonLines_data() {
  QTest::addColumn<int>("index");
  const std::vector<LineCheck> checks = lessonLineChecks();
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const QString name =
        QString::fromLatin1(checks[i].step) + QStringLiteral(": ") + checks[i].what;
    QTest::newRow(qPrintable(name)) << int(i);
  }
}

void RealWindowTest::lessonLines() {
  QFETCH(int, index);
  const LineCheck check = lessonLineChecks()[std::size_t(index)];
  const QImage picture = lessonPictures_.value(QString::fromLatin1(check.step));
  if (picture.isNull()) QSKIP("no screenshot of this step (lesson failed)");
  const QString fault = lineFault(picture, check);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void RealWindowTest::lessonBoxes_data() {
  QTest::addColumn<int>("index");
  for (std::size_t i = 0; i < kLessonSteps.size(); ++i) {
    QTest::newRow(kLessonSteps[i].name) << int(i);
  }
}

void RealWindowTest::lessonBoxes() {
  QFETCH(int, index);
  const LessonStep& step = kLessonSteps[std::size_t(index)];
  const QImage picture = lessonPictures_.value(QString::fromLatin1(step.name));
  const QImage withBox1 = lessonPictures_.value(QString::fromLatin1(kLessonSteps[1].name));
  if (picture.isNull() || withBox1.isNull()) QSKIP("no screenshots of the lesson (lesson failed)");
  // At the start all eight squares look the same, so none takes in part of its number.
  const QImage& first = lesson_->firstPicture;
  for (int i = 1; i < 8; ++i) {
    QVERIFY2(first.copy(lineBoxIndicator(i)) == first.copy(lineBoxIndicator(0)),
             "the line boxes' squares differ at the start");
  }
  const QString fault = boxFault(picture, first, withBox1.copy(lineBoxIndicator(0)), step.ticked);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void RealWindowTest::dragCpuPerMotionEvent() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  const QImage startSurface = surfaceOf(lesson_->firstPicture);
  auto isStartSurface = [&](const QImage& surface) { return surface == startSurface; };
  // From the startup picture, whatever the lesson left.
  QVERIFY(xdotool(clickAt(client, kResetButtonCentre)));
  QVERIFY(awaitInputHandled());
  QVERIFY2(awaitSurface(isStartSurface), "初期画面 did not bring back the startup surface");

  // 500 motion events of a drag of Ｂ round a loop back to its place, a few milliseconds apart
  // so that none is merged.
  constexpr int kSteps = 500;
  const QPoint from = onSurface(200, 350);
  std::vector<QPoint> path{from};
  for (int step = 1; step <= kSteps; ++step) {
    const double t = 6.2832 * step / kSteps;
    path.push_back(from + QPoint(int(120 * std::sin(t)), int(80 * (1 - std::cos(t)))));
  }

  // The CPU of one drag along the path; nothing when it could not be measured or the drag did not
  // end where it began.
  QImage after;
  auto measure = [&]() -> std::optional<double> {
    const auto before = cpuMs(lesson_->program.pid());
    if (!before || !xdotool(dragAlong(client, path, "0.003")) || !awaitInputHandled()) return {};
    const bool back = awaitSurface(isStartSurface, &after);
    const auto spent = cpuMs(lesson_->program.pid());
    if (!back || !spent) return {};
    const double perEvent = (*spent - *before) / kSteps;
    qInfo("drag CPU: %.3f ms per motion event (%d events, %.1f ms in all)", perEvent, kSteps,
          *spent - *before);
    return perEvent;
  };
  // The figure is only reported: the judgement of a drag's cost lies with the paced-drag
  // benchmark, which compares it with a floor and a yardstick measured in the same run. An
  // absolute CPU time must not decide a build on a shared machine.
  const std::optional<double> perEvent = measure();
  QVERIFY(save(after, QStringLiteral("drag-500.png")));
  QVERIFY2(perEvent,
           "the drag could not be measured, or the surface is not the startup's after it");
}

void RealWindowTest::shapeChoicesAndResets() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  // A click opens the list; in the open list the arrows move and Return chooses, and each
  // choice resets the screen.
  auto choose = [&](const char* key, int times) {
    return chooseInShapeList(
        {"key", "--repeat", QString::number(times), "--delay", "30", QString::fromLatin1(key)});
  };
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    QVERIFY(choose("Down", 3));  // 八角形
    if (round == 0) {
      // Only the octagon has an edge from (650, 250) to (550, 125).
      QImage octagon;
      QVERIFY2(
          awaitSurface(
              [](const QImage& surface) { return colourNear(surface, QPoint(600, 187), kBlack); },
              &octagon),
          "choosing in the opened shape list did not bring the octagon");
      QVERIFY(save(octagon, QStringLiteral("shapes-octagon.png")));
    }
    QVERIFY(choose("Up", 5));    // 三角形
    QVERIFY(choose("Down", 2));  // 五角形 again
    QVERIFY(xdotool(clickAt(client, kResetButtonCentre)));
  }
  QVERIFY(awaitInputHandled());
  const QImage startSurface = surfaceOf(lesson_->firstPicture);
  QImage last;
  const bool back =
      awaitSurface([&](const QImage& surface) { return surface == startSurface; }, &last);
  QVERIFY(save(last, QStringLiteral("shapes-pentagon-again.png")));
  QVERIFY2(back, "back at 五角形 after 初期画面, the surface is not the startup's");
}

// A brush of the wheel, an arrow key or a presenter remote's PageDown at the closed list must not
// change the shape, which would wipe the writing.
void RealWindowTest::closedShapeListKeepsTheBoard() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  // Writing on the board, a red stroke across the empty lower left.
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(xdotool(
      dragAlong(client, straightPath(onSurface(60, 560), onSurface(160, 560), 10), "0.01")));
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(awaitInputHandled());
  QImage written;
  QVERIFY2(awaitSurface([](const QImage& s) { return colourNear(s, QPoint(110, 560), kLightRed); },
                        &written),
           "the memo stroke did not show");

  // The list takes the focus from a click and is closed again without a choice.
  QVERIFY(xdotool(clickAt(client, kShapeListCentre) << "sleep"
                                                    << "0.2"
                                                    << "key"
                                                    << "Escape"));
  QVERIFY(xdotool(moveTo(client, kShapeListCentre) << "click"
                                                   << "--repeat"
                                                   << "3"
                                                   << "--delay"
                                                   << "30"
                                                   << "5"
                                                   << "click"
                                                   << "4"
                                                   << "key"
                                                   << "Down"
                                                   << "key"
                                                   << "Next"
                                                   << "key"
                                                   << "Prior"
                                                   << "key"
                                                   << "End"));
  QVERIFY(awaitInputHandled());
  const QImage after = surfaceOf(grabSettled(client, grabScreen(client)));
  QVERIFY(save(after, QStringLiteral("shape-list-closed-keys.png")));
  QVERIFY2(after == surfaceOf(written),
           "a wheel notch or a key on the closed shape list changed the board");

  // Opened with Space, the list still chooses with the arrows and Return.
  QVERIFY(xdotool(clickAt(client, kShapeListCentre) << "sleep"
                                                    << "0.2"
                                                    << "key"
                                                    << "Escape"
                                                    << "key"
                                                    << "space"
                                                    << "sleep"
                                                    << "0.2"
                                                    << "key"
                                                    << "Up"
                                                    << "key"
                                                    << "Return"));
  // The choice resets the board and keeps it; the check of the handled input takes its reference
  // picture of 方眼 once the window has settled from that (a sanitized build takes a moment).
  QTest::qWait(1500);
  QVERIFY(awaitInputHandled());
  QImage square;
  QVERIFY2(awaitSurface([](const QImage& s) { return !colourNear(s, QPoint(110, 560), kLightRed); },
                        &square),
           "Space, Up and Return on the list did not choose 四角形");
  QVERIFY(save(square, QStringLiteral("shape-list-space-up-return.png")));
}

// Polls the window until it looks exactly as `expected`, or the deadline passes.
bool RealWindowTest::awaitPicture(const QImage& expected, QImage* last) {
  QDeadlineTimer deadline(kStepDeadlineMs);
  QImage picture = grabScreen(lesson_->client);
  while (picture != expected && !deadline.hasExpired()) {
    QTest::qWait(50);
    picture = grabScreen(lesson_->client);
  }
  *last = picture;
  return picture == expected;
}

// 五角形 chosen in the opened list, then 初期画面: the startup board, whatever came before.
bool RealWindowTest::backAtThePentagon() {
  const QRect& client = lesson_->client;
  const QImage startSurface = surfaceOf(lesson_->firstPicture);
  return chooseInShapeList(ShapeKeys(2)) && xdotool(clickAt(client, kResetButtonCentre)) &&
         awaitInputHandled() &&
         awaitSurface([&](const QImage& surface) { return surface == startSurface; });
}

// The window once all input is handled, with the pointer at rest away from every control.
QImage RealWindowTest::restingPicture() {
  if (!awaitInputHandled()) return {};
  return grabSettled(lesson_->client);
}

void RealWindowTest::undoRedoOfADrag() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  QVERIFY2(backAtThePentagon(), "could not come back to the startup pentagon");
  const QImage before = restingPicture();
  QVERIFY(save(before, QStringLiteral("undo-drag-before.png")));

  // Ａ from (400, 100) to (460, 70): the picture and ∠Ａ, ∠Ｂ and ∠Ｅ change.
  QVERIFY(xdotool(surfaceDrag(client, kPentagon[0], QPoint(460, 70))));
  const QImage after = restingPicture();
  QVERIFY(save(after, QStringLiteral("undo-drag-after.png")));
  QVERIFY2(countInDisc(after, onSurface(460, 70), 20, kYellow) > 100,
           "after the drag, no wedge of Ａ at its new place");
  QVERIFY2(surfaceOf(after) != surfaceOf(before), "the drag did not change the surface");

  struct Key {
    const char* keys;
    const QImage& expected;
    const char* name;
  };
  const std::array<Key, 4> keys{{
      {"ctrl+z", before, "undo-drag-ctrl-z.png"},
      {"ctrl+y", after, "undo-drag-ctrl-y.png"},
      {"ctrl+z", before, "undo-drag-ctrl-z-again.png"},
      {"ctrl+shift+z", after, "undo-drag-ctrl-shift-z.png"},
  }};
  for (const Key& key : keys) {
    QVERIFY(xdotool({"key", key.keys}));
    QImage shown;
    const bool equal = awaitPicture(key.expected, &shown);
    QVERIFY(save(shown, QLatin1String(key.name)));
    QVERIFY2(equal,
             qPrintable(QStringLiteral("after %1 the window is not as expected: %2")
                            .arg(QLatin1String(key.keys), differingParts(shown, key.expected))));
  }
  // Back where the drag began, for what follows.
  QVERIFY(xdotool({"key", "ctrl+z"}));
}

void RealWindowTest::undoBringsBackWritingAfterAShapeChoice() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  QVERIFY2(backAtThePentagon(), "could not come back to the startup pentagon");
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(xdotool(surfaceDrag(client, QPoint(60, 580), QPoint(200, 600))));
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  const QImage written = restingPicture();
  QVERIFY(save(written, QStringLiteral("undo-choice-written.png")));
  QVERIFY2(colourNear(surfaceOf(written), QPoint(130, 590), kLightRed),
           "the memo stroke did not show");

  // 六角形 resets the board and wipes the writing.
  QVERIFY(chooseInShapeList(ShapeKeys(3)));
  QVERIFY(awaitInputHandled());
  QImage hexagon;
  QVERIFY2(awaitSurface([](const QImage& s) { return !colourNear(s, QPoint(130, 590), kLightRed); },
                        &hexagon),
           "choosing 六角形 did not wipe the writing");
  QVERIFY(save(hexagon, QStringLiteral("undo-choice-hexagon.png")));

  QVERIFY(xdotool({"key", "ctrl+z"}));
  QImage shown;
  const bool equal = awaitPicture(written, &shown);
  QVERIFY(save(shown, QStringLiteral("undo-choice-ctrl-z.png")));
  QVERIFY2(equal, qPrintable(QStringLiteral("Ctrl+Z did not bring back the board before 六角形: ") +
                             differingParts(shown, written)));
}

void RealWindowTest::undoBringsBackAVertexUnderThePanel() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  QVERIFY2(backAtThePentagon(), "could not come back to the startup pentagon");
  const QImage before = restingPicture();

  // Ｅ dragged beyond the surface's right edge, to the readout under ∠Ｄ, where no one can
  // press on it again.
  const QPoint underThePanel(905, 250);
  QVERIFY(xdotool(surfaceDrag(client, kPentagon[4], underThePanel)));
  const QImage lost = restingPicture();
  QVERIFY(save(lost, QStringLiteral("undo-vertex-under-panel.png")));
  QCOMPARE(countInDisc(lost, kSurfaceOrigin + kPentagon[4], 32, kLightGreen), 0);

  QVERIFY(xdotool({"key", "ctrl+z"}));
  QImage shown;
  const bool equal = awaitPicture(before, &shown);
  QVERIFY(save(shown, QStringLiteral("undo-vertex-ctrl-z.png")));
  QVERIFY2(equal, qPrintable(QStringLiteral("Ctrl+Z did not bring Ｅ back: ") +
                             differingParts(shown, before)));

  // Ｅ is where it can be grabbed again.
  QVERIFY(xdotool(surfaceDrag(client, kPentagon[4], QPoint(700, 300))));
  const QImage moved = restingPicture();
  QVERIFY(save(moved, QStringLiteral("undo-vertex-grabbed-again.png")));
  QVERIFY2(countInDisc(moved, onSurface(700, 300), 32, kLightGreen) > 200,
           "after Ctrl+Z, Ｅ could not be dragged from its place");
}

void RealWindowTest::copyPutsTheWindowOnTheClipboard() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  // The board of the last test and a memo stroke, so that it is no picture seen before.
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(xdotool(surfaceDrag(client, QPoint(60, 600), QPoint(240, 580))));
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  const QImage window = restingPicture();
  QVERIFY(save(window, QStringLiteral("copy-window.png")));

  QVERIFY(xdotool({"key", "ctrl+c"}));
  QVERIFY(awaitInputHandled());
  std::optional<QByteArray> targets;
  QDeadlineTimer deadline(kStepDeadlineMs);
  do {
    targets = clipboard(QStringLiteral("TARGETS"));
    if (targets && targets->split('\n').contains("image/png")) break;
    QTest::qWait(100);
  } while (!deadline.hasExpired());
  QVERIFY2(targets && targets->split('\n').contains("image/png"),
           qPrintable(QStringLiteral("the clipboard offers no image/png; its formats: ") +
                      QString::fromLocal8Bit(targets.value_or("(none)"))));

  const auto png = clipboard(QStringLiteral("image/png"));
  QVERIFY2(png, "xclip could not read the clipboard's image/png");
  const QImage copied = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32);
  QVERIFY2(!copied.isNull(), "the clipboard's image/png is not a PNG");
  QVERIFY(save(copied, QStringLiteral("copy-clipboard.png")));
  QCOMPARE(copied.size(), kClientSize);
  QVERIFY2(copied == window, qPrintable(QStringLiteral("the copied picture is not the window's: ") +
                                        differingParts(copied, window)));
}

void RealWindowTest::saveWritesTheWindowPicture() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(xdotool(surfaceDrag(client, QPoint(60, 40), QPoint(240, 60))));
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  const QImage window = restingPicture();
  QVERIFY(save(window, QStringLiteral("save-window.png")));

  const QString path = artefacts_.filePath(QStringLiteral("save-board.png"));
  QFile::remove(path);
  QVERIFY(xdotool({"key", "ctrl+s"}));
  std::optional<QString> dialog;
  QDeadlineTimer deadline(kWindowDeadlineMs);
  while (!deadline.hasExpired()) {
    const auto found = xdotool({"search", "--onlyvisible", "--name", "^画像として保存$"});
    if (found && !found->trimmed().isEmpty()) {
      dialog = found->split(QLatin1Char('\n'), Qt::SkipEmptyParts).front();
      break;
    }
    QTest::qWait(50);
  }
  QVERIFY2(dialog, "Ctrl+S opened no save dialog");
  QVERIFY(save(grabScreen(QGuiApplication::primaryScreen()->geometry()),
               QStringLiteral("save-dialog.png")));
  // The name field has the focus; the full path replaces the proposed name.
  QVERIFY(xdotool({"windowfocus", "--sync", *dialog}));
  QVERIFY(xdotool({"sleep", "0.3", "key", "ctrl+a", "type", "--delay", "20", path}));
  QVERIFY(xdotool({"sleep", "0.3", "key", "Return"}));

  QDeadlineTimer written(kStepDeadlineMs);
  while (!QFileInfo::exists(path) && !written.hasExpired()) QTest::qWait(50);
  QVERIFY2(QFileInfo::exists(path), qPrintable(QStringLiteral("no file written at ") + path));
  const QImage saved = QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
  QVERIFY2(!saved.isNull(), "the saved file is not a PNG");
  QCOMPARE(saved.size(), kClientSize);
  QVERIFY2(saved == window, qPrintable(QStringLiteral("the saved picture is not the window's: ") +
                                       differingParts(saved, window)));
  QDeadlineTimer closed(kStepDeadlineMs);
  auto dialogShown = [] {
    const auto found = xdotool({"search", "--onlyvisible", "--name", "^画像として保存$"});
    return found && !found->trimmed().isEmpty();
  };
  while (dialogShown() && !closed.hasExpired()) QTest::qWait(50);
  QVERIFY2(!dialogShown(), "the save dialog stayed open");
}

// A shape chosen while the pen is down, with the keyboard that a teacher holding the pen on the
// board has at hand: Tab from the surface past 対角線, 補助線 and 方眼 to the list (with the pen
// on, the board's Tab picks no vertex; Ｐから takes no key without the auxiliary lines), Space to
// open it, an arrow, Return. The
// board is reset, and the stroke is over: with the button still held, and once it is released,
// the pointer draws nothing.
void RealWindowTest::resetByTheKeyboardEndsTheStroke() {
  if (!lesson_ || !lesson_->program.running()) QSKIP("the lesson's program is not running");
  const QRect& client = lesson_->client;
  QVERIFY2(backAtThePentagon(), "could not come back to the startup pentagon");
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
  QVERIFY(awaitInputHandled());

  // The pen goes down and draws, the keys choose 六角形 mid-stroke.
  QStringList stroke = moveTo(client, onSurface(60, 560));
  stroke << "sleep"
         << "0.2"
         << "mousedown"
         << "1";
  for (QPoint p : straightPath(onSurface(60, 560), onSurface(160, 560), 10)) {
    stroke << moveTo(client, p) << "sleep"
           << "0.02";
  }
  QVERIFY(xdotool(stroke));
  QImage drawing;
  QVERIFY2(awaitSurface([](const QImage& s) { return colourNear(s, QPoint(110, 560), kLightRed); },
                        &drawing),
           "the held pen did not draw");
  QVERIFY(save(drawing, QStringLiteral("reset-mid-stroke-drawing.png")));
  QVERIFY(xdotool({"key",   "Tab",   "sleep", "0.1",  "key",   "Tab",   "sleep", "0.1",   "key",
                   "Tab",   "sleep", "0.1",   "key",  "Tab",   "sleep", "0.2",   "key",   "space",
                   "sleep", "0.3",   "key",   "Down", "sleep", "0.1",   "key",   "Return"}));
  QImage reset;
  QVERIFY2(awaitSurface([](const QImage& s) { return !colourNear(s, QPoint(110, 560), kLightRed); },
                        &reset),
           "Tab, Space, Down and Return with the pen down did not reset the board");
  QTest::qWait(kSettleMs);
  reset = grabSettled(client);
  QVERIFY(save(reset, QStringLiteral("reset-mid-stroke-reset.png")));
  QVERIFY2(surfaceOf(reset) != surfaceOf(lesson_->firstPicture),
           "the keys did not choose another shape");

  // The pointer moves on with the button held, is released, and moves on with none.
  QStringList after;
  for (QPoint p : straightPath(onSurface(160, 560), onSurface(160, 610), 8)) {
    after << moveTo(client, p) << "sleep"
          << "0.02";
  }
  after << "mouseup"
        << "1";
  for (QPoint p : straightPath(onSurface(160, 610), onSurface(40, 610), 10)) {
    after << moveTo(client, p) << "sleep"
          << "0.02";
  }
  QVERIFY(xdotool(after));
  QVERIFY(awaitInputHandled());
  const QImage moved = grabSettled(client);
  QVERIFY(save(moved, QStringLiteral("reset-mid-stroke-moved.png")));
  QVERIFY2(surfaceOf(moved) == surfaceOf(reset),
           "after the reset mid-stroke, moving the pointer changed the board");
  QVERIFY(xdotool(clickAt(client, kMemoButtonCentre)));
}

void RealWindowTest::memoryOverTheSession() {
  if (!lesson_ || !rssAtStart_) QSKIP("the lesson's program did not start");
  QVERIFY2(lesson_->program.running(), "the program ended during the session");
  const auto atEnd = residentMiB(lesson_->program.pid());
  QVERIFY2(atEnd, "cannot read VmRSS of the program");
  qInfo("session RSS: %.1f MiB after the window was shown, %.1f MiB at the end (%.2f times)",
        *rssAtStart_, *atEnd, *atEnd / *rssAtStart_);
  if (!kProgramOptimised) QSKIP(kNotOptimised);
  QVERIFY2(*atEnd <= 1.5 * *rssAtStart_,
           "resident memory grew to more than 1.5 times its size at the start of the session");
}

void RealWindowTest::cleanupTestCase() {
  lesson_.reset();
}

QTEST_MAIN(RealWindowTest)
#include "realwindow_test.moc"
