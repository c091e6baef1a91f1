#pragma once
// Looking at a printed page: how many pages a PDF has and their size, and the first page as a
// picture, searched for the window's image.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>

namespace testing_support {

// Runs a program to its end within the deadline; its standard output, or nothing when it could
// not start, failed or took too long (then it is killed).
inline std::optional<QByteArray> RunTool(const QString& program, const QStringList& arguments,
                                         int deadlineMs = 20000) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) return std::nullopt;
  if (!process.waitForFinished(deadlineMs)) {
    process.kill();
    process.waitForFinished(2000);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return process.readAllStandardOutput();
}

struct PdfFacts {
  QString error;  // empty when the file was read
  int pages = 0;
  QSizeF size;  // the first page as it is shown (its rotation applied), in points
};

// Reads a PDF that Qt wrote. Qt writes its page objects as plain text, so counting the pages and
// reading their /MediaBox needs no other program.
inline PdfFacts ReadQtPdf(const QString& path) {
  PdfFacts facts;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    facts.error = "cannot open " + path;
    return facts;
  }
  const QByteArray data = file.readAll();
  if (!data.startsWith("%PDF-") || !data.trimmed().endsWith("%%EOF")) {
    facts.error = "not a complete PDF file";
    return facts;
  }
  const QString text = QString::fromLatin1(data);
  static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
  static const QRegularExpression box(
      R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
  for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++facts.pages;
  const QRegularExpressionMatch first = box.match(text);
  if (!first.hasMatch()) {
    facts.error = "no /MediaBox";
    return facts;
  }
  facts.size = QSizeF(first.captured(3).toDouble() - first.captured(1).toDouble(),
                      first.captured(4).toDouble() - first.captured(2).toDouble());
  if (text.contains("/Rotate")) facts.error = "a page is rotated";
  return facts;
}

// Reads any PDF through poppler's pdfinfo.
inline PdfFacts ReadWithPdfinfo(const QString& path) {
  PdfFacts facts;
  const auto out = RunTool("pdfinfo", {path});
  if (!out) {
    facts.error = "pdfinfo could not read " + path;
    return facts;
  }
  const QString text = QString::fromUtf8(*out);
  static const QRegularExpression pages(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption);
  static const QRegularExpression size(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)",
                                       QRegularExpression::MultilineOption);
  static const QRegularExpression rot(R"(^Page rot:\s+(\d+))", QRegularExpression::MultilineOption);
  const auto p = pages.match(text), s = size.match(text), r = rot.match(text);
  if (!p.hasMatch() || !s.hasMatch()) {
    facts.error = "pdfinfo said: " + text;
    return facts;
  }
  facts.pages = p.captured(1).toInt();
  facts.size = QSizeF(s.captured(1).toDouble(), s.captured(2).toDouble());
  if (r.hasMatch() && r.captured(1).toInt() % 180 == 90) facts.size.transpose();
  return facts;
}

inline bool HavePoppler() {
  return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
         !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

// The first page as poppler renders it, as seen (its rotation applied); null when it could not.
inline QImage RenderFirstPage(const QString& path, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath("page");
  if (!RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png",
                            path, prefix})) {
    return {};
  }
  return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

// The centre of a square of (2 * half + 1) pixels that all pass the test, scanning the image
// row by row from the top-left; none when there is no such square.
inline std::optional<QPoint> UniformSpot(const QImage& image, const std::function<bool(QRgb)>& test,
                                         int half) {
  for (int y = half; y < image.height() - half; y += 2) {
    for (int x = half; x < image.width() - half; x += 2) {
      bool all = true;
      for (int dy = -half; dy <= half && all; ++dy) {
        for (int dx = -half; dx <= half && all; ++dx) all = test(image.pixel(x + dx, y + dy));
      }
      if (all) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

inline QRgb MeanColour(const QImage& image, const QRect& area) {
  const QRect r = area.intersected(image.rect());
  if (r.isEmpty()) return 0;
  long long red = 0, green = 0, blue = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      red += qRed(c), green += qGreen(c), blue += qBlue(c);
    }
  }
  const long long n = 1LL * r.width() * r.height();
  return qRgb(int(red / n), int(green / n), int(blue / n));
}

inline int ColourDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Where the window's image lies on a page, found by looking at the page's pixels only.
struct Placement {
  bool found = false;
  int quarterTurns = 0;  // clockwise turns that set the page's picture upright
  QImage upright;        // the page turned so
  QRect bounds;          // the window's image within `upright`
  double matchingCells = 0;
  QString detail;

  // A rectangle of the window (in window pixels) on the upright page.
  QRect ToPage(const QRect& inWindow, QSize windowSize) const {
    const double sx = double(bounds.width()) / windowSize.width();
    const double sy = double(bounds.height()) / windowSize.height();
    return QRect(QPoint(bounds.x() + int(std::lround(inWindow.left() * sx)),
                        bounds.y() + int(std::lround(inWindow.top() * sy))),
                 QPoint(bounds.x() + int(std::lround((inWindow.right() + 1) * sx)) - 1,
                        bounds.y() + int(std::lround((inWindow.bottom() + 1) * sy)) - 1));
  }
};

// The bounding box of what is not paper white.
inline QRect InkBounds(const QImage& page) {
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      if (qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Tries the page upright and turned a quarter either way. A placement is found where the page's
// ink has the window's aspect ratio and, cut into a grid of 32 x 24 cells, at least 95 % of
// the cells have the window's mean colour within 24 levels a channel.
inline Placement FindWindowImage(const QImage& page, const QImage& window) {
  Placement best;
  const double aspect = double(window.width()) / window.height();
  for (int turns : {0, 1, 3}) {
    Placement tried;
    tried.quarterTurns = turns;
    tried.upright = page.transformed(QTransform().rotate(90 * turns));
    tried.bounds = InkBounds(tried.upright);
    if (tried.bounds.isEmpty()) {
      tried.detail = "blank page";
    } else if (const double a = double(tried.bounds.width()) / tried.bounds.height();
               std::abs(a - aspect) > 0.03 * aspect) {
      tried.detail = QString("ink %1 x %2 has not the window's aspect")
                         .arg(tried.bounds.width())
                         .arg(tried.bounds.height());
    } else {
      constexpr int kCols = 32, kRows = 24;
      int matching = 0;
      for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
          const QRect cell(QPoint(col * window.width() / kCols, row * window.height() / kRows),
                           QPoint((col + 1) * window.width() / kCols - 1,
                                  (row + 1) * window.height() / kRows - 1));
          const QRgb want = MeanColour(window, cell);
          const QRgb got = MeanColour(tried.upright, tried.ToPage(cell, window.size()));
          matching += ColourDistance(want, got) <= 24;
        }
      }
      tried.matchingCells = double(matching) / (kCols * kRows);
      tried.found = tried.matchingCells >= 0.95;
      tried.detail = QString("%1 % of the cells match").arg(100 * tried.matchingCells);
    }
    if (tried.found) return tried;
    if (best.detail.isEmpty() || tried.matchingCells > best.matchingCells) best = tried;
  }
  return best;
}

}  // namespace testing_support
