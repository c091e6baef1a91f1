// The floor of a paced drag: the least a Qt Widgets program of the same window can spend on it.
// A window of the program's size with an image widget where the drawing surface is receives the
// same drag and, paced to frames as the program is, repaints per frame the rectangles the
// program repainted in a recorded run, by copying them from an image; it does nothing else.
//
// Usage:
//   paced_drag_floor --replay <file>   repaints the paints recorded by tavelin_recording, the
//                                      n-th frame of the drag painting the n-th recorded paint
//   paced_drag_floor --idle            receives the drag and repaints nothing
//
// After the button is released it prints how many frames it painted of how many recorded.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kWindowSize(1024, 687);
constexpr QRect kImageArea(8, 48, 846, 630);
constexpr int kFrameMs = 16;

// Lets the first repaint after a pause through at once and holds later ones until a frame's
// time has passed since the last, as the program paces its window.
class Pacer : public QObject {
 public:
  explicit Pacer(QWidget* window) : QObject(window), window_(window) {
    later_.setSingleShot(true);
    later_.setTimerType(Qt::PreciseTimer);
    connect(&later_, &QTimer::timeout, this, [this] {
      QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
    if (sincePaint_.isValid() && sincePaint_.elapsed() < kFrameMs) {
      if (!later_.isActive()) later_.start(int(kFrameMs - sincePaint_.elapsed()));
      return true;
    }
    later_.stop();
    sincePaint_.start();
    return false;
  }

 private:
  QWidget* window_;
  QElapsedTimer sincePaint_;
  QTimer later_;
};

// The paints recorded from the press of the drag on, in order; empty when unreadable.
std::vector<QRegion> ReadPaints(const QString& path) {
  std::vector<QRegion> paints;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return paints;
  bool pressed = false;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2) continue;
    if (fields[1] == QLatin1String("press")) pressed = true;
    if (!pressed || fields[1] != QLatin1String("paint")) continue;
    QRegion area;
    for (qsizetype i = 2; i < fields.size(); ++i) {
      const QStringList v = fields[i].split(QLatin1Char(','));
      if (v.size() == 4) area += QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    }
    paints.push_back(area);
  }
  return paints;
}

// The image widget: on every mouse event it asks for the next recorded paint, unless one is
// already waiting for its frame; the paint copies the image into the area.
class Picture : public QWidget {
 public:
  Picture(QWidget* parent, std::vector<QRegion> paints, bool idle)
      : QWidget(parent), paints_(std::move(paints)), idle_(idle) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(kImageArea);
    image_ = QImage(kImageArea.size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.setPen(Qt::black);
    p.drawPolygon(QPolygon({{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    for (const QRect& r : event->region()) p.drawImage(r, image_, r);
    if (waiting_) {
      waiting_ = false;
      ++painted_;
    }
    if (released_) report();
  }
  void mousePressEvent(QMouseEvent*) override { next(); }
  void mouseMoveEvent(QMouseEvent*) override { next(); }
  void mouseReleaseEvent(QMouseEvent*) override {
    next();
    released_ = true;
    report();
  }

 private:
  void next() {
    if (idle_ || waiting_ || painted_ >= paints_.size()) return;
    update(paints_[painted_]);
    waiting_ = true;
  }
  void report() {
    std::printf("floor: painted %zu frames of %zu recorded\n", painted_, paints_.size());
    std::fflush(stdout);
  }

  QImage image_;
  std::vector<QRegion> paints_;
  std::size_t painted_ = 0;
  bool idle_;
  bool waiting_ = false;
  bool released_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const bool idle = args.size() == 2 && args[1] == QLatin1String("--idle");
  const bool replay = args.size() == 3 && args[1] == QLatin1String("--replay");
  if (!idle && !replay) {
    std::fputs("usage: paced_drag_floor --replay <file> | --idle\n", stderr);
    return 2;
  }
  std::vector<QRegion> paints;
  if (replay) {
    paints = ReadPaints(args[2]);
    if (paints.empty()) {
      std::fprintf(stderr, "paced_drag_floor: no paints after a press in %s\n",
                   qPrintable(args[2]));
      return 1;
    }
  }
  QWidget window;
  window.setWindowTitle(idle ? QStringLiteral("Paced drag floor (idle)")
                             : QStringLiteral("Paced drag floor"));
  window.resize(kWindowSize);
  new Picture(&window, std::move(paints), idle);
  Pacer pacer(&window);
  window.show();
  return application.exec();
}
