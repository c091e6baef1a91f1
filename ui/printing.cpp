#include "ui/printing.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "ui/drawing_surface.h"
#include "ui/show.h"
#include "ui/window.h"

namespace ui {
namespace {

const QString kTitle = QStringLiteral("印刷");
// The two line breaks stand between the request and the reason for it.
const QString kNamePrompt =
    QStringLiteral("名前を入力してください。\n\n名前を入力しないと印刷できません。");
const QString kNamePrefix = QStringLiteral("名前：");

constexpr int kMaxStemChars = 100;
constexpr int kMaxStemBytes = 200;  // UTF-8; file systems allow 255 bytes for a whole name

// Characters that are not safe in a file name on some system we may share files with.
bool IsUnsafeInFileName(char32_t c) {
  switch (c) {
    case U'/':
    case U'\\':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
      return true;
    default:
      break;
  }
  switch (QChar::category(c)) {
    case QChar::Other_Control:      // tabs, line breaks, escapes
    case QChar::Other_Format:       // bidirectional overrides, zero-width characters
    case QChar::Other_Surrogate:    // a half pair
    case QChar::Other_NotAssigned:  // includes non-characters
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

bool IsLineBreak(char16_t c) {
  switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
      return true;
    default:
      return false;
  }
}

// Embeddings and overrides (LRE, RLE, PDF, LRO, RLO) and isolates (LRI, RLI, FSI, PDI): they turn
// the text after them round on the screen, so a name could show something other than it holds.
bool IsBidiControl(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsBlankOrDot(char32_t c) {
  return c == U'.' || QChar::isSpace(c);
}

void TrimBlanksAndDots(std::u32string& s) {
  while (!s.empty() && IsBlankOrDot(s.back())) s.pop_back();
  const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrDot);
  s.erase(s.begin(), first);
}

// The part of a safe file name before ".pdf"; empty when nothing of the name is usable.
QString SafeStem(const QString& name) {
  std::u32string stem;
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t c = name[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
      ++i;
    }
    if (IsUnsafeInFileName(c)) c = U'_';  // a half pair included
    // Runs of dots become one, so ".." never appears.
    if (c == U'.' && !stem.empty() && stem.back() == U'.') continue;
    stem.push_back(c);
  }
  TrimBlanksAndDots(stem);

  // Cut at a whole character once either limit is reached.
  std::size_t length = 0;
  int bytes = 0;
  while (length < stem.size() && int(length) < kMaxStemChars) {
    const char32_t c = stem[length];
    const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (bytes + size > kMaxStemBytes) break;
    bytes += size;
    ++length;
  }
  stem.resize(length);
  TrimBlanksAndDots(stem);  // the cut may have left a blank or a dot at the end
  return QString::fromUcs4(stem.data(), qsizetype(stem.size()));
}

QString PrinterLabel(const QPrinter& printer) {
  const QString name = printer.printerName();
  return name.isEmpty() ? QStringLiteral("プリンター")
                        : QStringLiteral("プリンター「%1」").arg(name);
}

void SetPlainText(QMessageBox& box, const QString& text) {
  box.setTextFormat(Qt::PlainText);  // paths carry parts of the pupil's name
  box.setText(text);
}

// The page as a PDF file, when the printer could not print it. The same page size as the
// printer's (its own default when there is no printer), landscape.
PrintOutcome SavePdfInstead(QWidget& window, const PrintServices& services, const QString& name,
                            const QPageSize& pageSize, const QString& reason) {
  const QString offer =
      reason +
      QStringLiteral("\n\n代わりに、このページを PDF ファイルに保存できます。保存しますか？");
  if (!services.offerPdf(window, offer)) return PrintOutcome::NotPrinted;

  QString path = services.askPdfPath(window, QDir(PdfStartFolder()).filePath(PdfFileNameFor(name)));
  if (path.isEmpty()) return PrintOutcome::NotPrinted;
  if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
    path += QStringLiteral(".pdf");
  }

  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(path);
  pdf.setDocName(SafeStem(name));
  pdf.setPageSize(pageSize);
  pdf.setPageOrientation(QPageLayout::Landscape);
  const QString where = QDir::toNativeSeparators(path);
  if (!PrintImage(pdf, window.grab()).isEmpty()) {
    services.tell(window,
                  QStringLiteral("PDF ファイルを保存できませんでした。\n\n%1\n\n"
                                 "別の場所を選んで、もう一度「印刷」からやり直してください。")
                      .arg(where),
                  true);
    return PrintOutcome::NotPrinted;
  }
  services.tell(window, QStringLiteral("PDF ファイルに保存しました。\n\n%1").arg(where), false);
  return PrintOutcome::SavedAsPdf;
}

}  // namespace

QString AskNameInDialog(QWidget& window, const QString& title, const QString& prompt) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(&window, title, prompt, QLineEdit::Normal, QString(), &ok);
  return ok ? text : QString();
}

bool UseDefaultPrinter(QPrinter& printer) {
  // QPrinter would fall back to any printer it finds; the page goes to the default one only.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  printer.setPrinterName(info.printerName());
  return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat;
}

bool OfferPdfInMessageBox(QWidget& window, const QString& message) {
  QMessageBox box(QMessageBox::Warning, kTitle, QString(), QMessageBox::NoButton, &window);
  SetPlainText(box, message);
  QPushButton* save = box.addButton(QStringLiteral("PDF ファイルに保存…"), QMessageBox::AcceptRole);
  QPushButton* skip = box.addButton(QStringLiteral("保存しない"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(skip);
  box.exec();
  return box.clickedButton() == save;
}

QString AskPdfPathInDialog(QWidget& window, const QString& proposedPath) {
  return QFileDialog::getSaveFileName(&window, QStringLiteral("PDF ファイルに保存"), proposedPath,
                                      QStringLiteral("PDF ファイル (*.pdf)"));
}

void TellInMessageBox(QWidget& window, const QString& message, bool isProblem) {
  QMessageBox box(isProblem ? QMessageBox::Warning : QMessageBox::Information, kTitle, QString(),
                  QMessageBox::Ok, &window);
  SetPlainText(box, message);
  box.exec();
}

QString CleanName(const QString& typed) {
  QString name;
  name.reserve(typed.size());
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const char16_t c = typed[i].unicode();
    if (IsLineBreak(c)) {
      if (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n') ++i;  // one break
      name += u' ';
    } else if (QChar::category(char32_t(c)) != QChar::Other_Control && !IsBidiControl(c)) {
      name += QChar(c);  // halves of a pair pass one by one and stay a pair
    }
  }
  return name;
}

void ShowName(QLabel& label, const QString& name) {
  label.setTextFormat(Qt::PlainText);
  if (name.isEmpty()) {
    label.clear();
    label.hide();  // so that it covers nothing of the surface
    return;
  }
  label.setText(kNamePrefix + CleanName(name));
  label.adjustSize();
  // A name of thousands of characters or lines would make a label far larger than the surface,
  // all of it clipped away; keep the box to what can show.
  if (QWidget* surface = label.parentWidget()) {
    const QSize room(std::max(1, surface->width() - label.x()),
                     std::max(1, surface->height() - label.y()));
    label.resize(label.size().boundedTo(room));
  }
  label.show();
}

QString PrintImage(QPrinter& printer, const QPixmap& image) {
  QPainter painter;
  if (!painter.begin(&printer) || printer.printerState() == QPrinter::Error) {
    return QStringLiteral(
               "%1で印刷を始められませんでした。\n"
               "プリンターの電源と接続を確かめてください。")
        .arg(PrinterLabel(printer));
  }
  DrawImageOnPage(painter, image);
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return QStringLiteral(
               "%1にページを送れませんでした。\n"
               "ページは印刷されていないかもしれません。")
        .arg(PrinterLabel(printer));
  }
  return QString();
}

void DrawImageOnPage(QPainter& painter, const QPixmap& image) {
  const QRect page = painter.viewport();  // the printable area, in printer pixels
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  const QPoint topLeft(page.x() + (page.width() - size.width()) / 2,
                       page.y() + (page.height() - size.height()) / 2);
  // Edges one pixel wide and the name's text would blur in a JPEG; keep the pixels as they are.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawPixmap(QRect(topLeft, size), image);
}

QString PdfStartFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString PdfFileNameFor(const QString& name) {
  const QString stem = SafeStem(CleanName(name));
  return (stem.isEmpty() ? QStringLiteral("印刷") : stem) + QStringLiteral(".pdf");
}

QString SafeFileStem(const QString& name) {
  return SafeStem(CleanName(name));
}

PrintOutcome OnPrintButtonClicked(Window& parts, QWidget& window, const PrintServices& services) {
  // The page shows the board, not the pointer's eraser ring.
  const DrawingSurface::BoardOnly boardOnly(*parts.surface);
  // A name of nothing but invisible characters would print a page without a name.
  const QString name = CleanName(services.askName(window, kTitle, kNamePrompt));
  if (name.isEmpty()) return PrintOutcome::NoName;  // also what a cancel returns

  parts.state.printedName = name;
  Show(parts);  // the page shows the name line

  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(SafeStem(name));  // the job's title in the queue
  if (!services.choosePrinter(printer)) {
    return SavePdfInstead(
        window, services, name, printer.pageLayout().pageSize(),
        QStringLiteral("既定のプリンターが見つからないため、印刷できませんでした。"));
  }
  printer.setPageOrientation(QPageLayout::Landscape);
  const QString failure = PrintImage(printer, window.grab());
  if (!failure.isEmpty()) {
    return SavePdfInstead(window, services, name, printer.pageLayout().pageSize(), failure);
  }
  return PrintOutcome::Printed;
}

}  // namespace ui
