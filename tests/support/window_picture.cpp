// Writes the README's picture of the window: a lesson in progress, made through the real window
// as a teacher makes it on Qt's offscreen platform. A hexagon with a vertex dragged, its angles
// and their total in the readout, the diagonals' proof with its sum on the board, and a straight
// line. Each step is checked as it is made, so that a change of the window that the picture no
// longer shows fails here instead of going into the README unseen.
//
//   window_picture [FILE]    (FILE defaults to docs/window.png)
//
// The PNG is written at the strongest compression, and made smaller still by optipng where it
// is installed.

#include <QApplication>
#include <QCheckBox>
#include <QImageWriter>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <memory>

#include "support/window_driver.h"
#include "ui/drawing_surface.h"

namespace {

using namespace testing_support;

bool Fail(const char* step) {
  std::fprintf(stderr, "window_picture: %s\n", step);
  return false;
}

// The lesson, step by step as the teacher clicks and drags.
bool MakeLesson(app::MainWindow& window) {
  ui::Window& w = window.parts();
  if (!Choose(w.shapeList, QStringLiteral("六角形"))) return Fail("the shape list took no choice");
  // Ｃ pulled out to the lower left: the angles change, their total does not.
  const QPoint from(200, 350), to(120, 420);
  Drag(w.surface, from, to, 12);
  window.Settle();
  if (VertexAt(w, 2) != QPointF(to)) return Fail("the vertex did not follow the drag");
  Click(w.readoutBoxes[0]);
  Click(w.readoutBoxes[1]);
  if (!w.readout.rows[0].value->isVisible() || !w.readout.rows[8].value->isVisible()) {
    return Fail("the readout is not shown");
  }
  // The edge Ｄ-Ｅ drawn on beyond Ｅ in blue, for the exterior angle there; then the tool put
  // away.
  Click(w.lineButton);
  Click(w.lineColourOptions[2]);  // 青
  Drag(w.surface, {550, 500}, {830, 500}, 12);
  Click(w.lineButton);
  window.Settle();
  if (!w.state.lineSlots.inUse[0]) return Fail("no straight line was drawn");
  Click(w.proofPanel.diagonalsBox);
  window.Settle();
  if (!w.proofPanel.line->isVisible() ||
      w.proofPanel.line->accessibleName() != QStringLiteral("三角形 4 個 × 180° = 720°")) {
    return Fail("the proof's line is not shown");
  }
  return true;
}

bool Write(const QImage& picture, const QString& path) {
  QImageWriter writer(path, "png");
  writer.setQuality(0);  // Qt's PNG writer takes the lowest quality as the strongest compression
  if (!writer.write(picture)) {
    std::fprintf(stderr, "window_picture: %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
  }
  const QString optipng = QStandardPaths::findExecutable(QStringLiteral("optipng"));
  if (!optipng.isEmpty()) {
    QProcess::execute(optipng, {QStringLiteral("-quiet"), QStringLiteral("-o5"), path});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The picture is the same wherever it is made: no display, no kept view or board, no other
  // screen scale.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("TAVELIN_VIEW");
  qunsetenv("QT_SCALE_FACTOR");
  QApplication app(argc, argv);
  const QString path =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/window.png");

  std::unique_ptr<app::MainWindow> window;
  if (!OpenWindow(window)) return Fail("the window never showed"), 1;
  if (!MakeLesson(*window)) return 1;
  if (!Write(window->grab().toImage(), path)) return 1;
  std::printf("%s\n", qPrintable(path));
  return 0;
}
