#include "ui/board_picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QSaveFile>

#include "ui/drawing_surface.h"
#include "ui/printing.h"

namespace ui {
namespace {

const QString kTitle = QStringLiteral("画像として保存");
const QString kPngFilter = QStringLiteral("PNG 画像 (*.png)");
const QString kPdfFilter = QStringLiteral("PDF ファイル (*.pdf)");
const QString kPng = QStringLiteral("png");
const QString kPdf = QStringLiteral("pdf");
// Names the picture of no pupil: the program's subject, as a teacher would file it.
const QString kSubject = QStringLiteral("多角形の内角");

bool EndsWith(const QString& path, const QString& suffix) {
  return path.endsWith(QStringLiteral(".") + suffix, Qt::CaseInsensitive);
}

QString Failure(const QString& what, const QString& path) {
  return QStringLiteral(
             "%1を保存できませんでした。\n\n%2\n\n"
             "このフォルダーには書き込めないか、ディスクに空きがありません。\n"
             "別の場所を選んで、もう一度 Ctrl+S で保存してください。")
      .arg(what, QDir::toNativeSeparators(path));
}

// Writes the file whole or not at all. The data is made in memory first: a write that stops
// short (a full disk) is seen only by comparing what was written with what was meant to be.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) == bytes.size() && file.commit()) return true;
  file.cancelWriting();
  return false;
}

}  // namespace

QImage RenderWindowArea(QWidget& window, const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(window.palette().color(window.backgroundRole()));
  // The flags of QWidget::grab, so that the picture shows what a grab shows.
  window.render(&image, QPoint(), QRegion(area),
                QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  return image;
}

void CopyBoardPicture(const QImage& picture) {
  auto* data = new QMimeData;
  data->setImageData(picture);
  // Most platforms offer an image in several formats by themselves, but not all of them PNG,
  // which keeps the one-pixel edges and the letters exact in every program.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);  // takes it
}

QString AskPicturePathInDialog(QWidget& window, const QString& proposedPath) {
  QFileDialog dialog(&window, kTitle, QFileInfo(proposedPath).absolutePath());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({kPngFilter, kPdfFilter});
  // The dialog adds the suffix of the chosen kind before it asks about replacing a file, so the
  // question is about the file that is written.
  dialog.setDefaultSuffix(kPng);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    dialog.setDefaultSuffix(f == kPdfFilter ? kPdf : kPng);
  });
  dialog.selectFile(proposedPath);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

void TellPictureProblemInMessageBox(QWidget& window, const QString& message) {
  QMessageBox box(QMessageBox::Warning, kTitle, QString(), QMessageBox::Ok, &window);
  box.setTextFormat(Qt::PlainText);  // paths carry parts of the pupil's name
  box.setText(message);
  box.exec();
}

QString PictureFileNameFor(const QString& printedName, const QDateTime& when) {
  const QString stem = SafeFileStem(printedName);
  if (!stem.isEmpty()) return stem + QStringLiteral(".png");
  return kSubject + when.toString(QStringLiteral(" yyyy-MM-dd HH-mm")) + QStringLiteral(".png");
}

QString WritePicturePng(const QString& path, const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "png").write(picture)) return Failure(QStringLiteral("画像"), path);
  return WriteWhole(path, png) ? QString() : Failure(QStringLiteral("画像"), path);
}

QString WritePicturePng(const QString& path, const QImage& picture,
                        const board::SavedBoard& board) {
  const QByteArray png = board::EncodeBoardPng(picture, board);
  if (png.isEmpty()) return Failure(QStringLiteral("画像"), path);
  return WriteWhole(path, png) ? QString() : Failure(QStringLiteral("画像"), path);
}

QString WritePicturePdf(const QString& path, const QImage& picture) {
  // The page of a print: the default printer's paper and printable area (a PDF printer's when
  // there is none), landscape, drawn as a print draws it.
  const QPrinter printer(QPrinter::HighResolution);
  QPageLayout page = printer.pageLayout();
  page.setOrientation(QPageLayout::Landscape);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(page);
    pdf.setTitle(QFileInfo(path).completeBaseName());
    QPainter painter;
    if (painter.begin(&pdf)) {
      DrawImageOnPage(painter, QPixmap::fromImage(picture));
      drawn = painter.end();
    }
  }
  if (drawn && WriteWhole(path, bytes)) return QString();
  return Failure(QStringLiteral("PDF ファイル"), path);
}

PictureOutcome SaveBoardPicture(const Window& parts, QWidget& window, const QImage& picture,
                                const PictureServices& services, QString* savedPath) {
  const QString& name = parts.state.printedName;
  const QString proposed =
      QDir(PdfStartFolder()).filePath(PictureFileNameFor(name, services.now()));
  QString path = services.askPath(window, proposed);
  if (path.isEmpty()) return PictureOutcome::Cancelled;
  const bool pdf = EndsWith(path, kPdf);
  if (!pdf && !EndsWith(path, kPng)) path += QStringLiteral(".png");

  const QString failure =
      pdf ? WritePicturePdf(path, picture)
          : WritePicturePng(path, picture, board::TakeBoard(parts.state, parts.canvas.bitmap()));
  if (!failure.isEmpty()) {
    services.tellProblem(window, failure);
    return PictureOutcome::NotSaved;
  }
  if (savedPath != nullptr) *savedPath = path;
  return pdf ? PictureOutcome::SavedPdf : PictureOutcome::SavedPng;
}

}  // namespace ui
