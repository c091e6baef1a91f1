// A saved lesson passed through the image tools a school has at hand: ImageMagick's convert and
// mogrify (as it is, and halved) and optipng. Each keeps the board's chunk byte for byte, though
// ImageMagick writes it again behind the pixels; the board opens after each as it was saved, and
// the picture is what the tool made of it.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "board/board_file.h"
#include "lesson.h"
#include "png_chunks.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"

namespace {

using board::BoardFault;
using board_testing::ChunksOf;
using board_testing::IndexOfChunk;
using board_testing::Lesson;

struct ToolCase {
  const char* name;
  const char* program;
  // The arguments before the file; a tool with `writesACopy` takes the file it writes after it.
  std::vector<const char*> arguments;
  bool writesACopy;
  bool movesTheBoardBehindThePixels;
  bool halvesThePicture;  // else the pixels stay as saved
};

const ToolCase kTools[] = {
    {"convert", TAVELIN_CONVERT, {}, true, true, false},
    {"mogrify", TAVELIN_MOGRIFY, {}, false, true, false},
    {"mogrify_resize_half", TAVELIN_MOGRIFY, {"-resize", "50%"}, false, true, true},
    {"optipng", TAVELIN_OPTIPNG, {"-quiet"}, false, false, false},
};

void PrintTo(const ToolCase& tool, std::ostream* out) {
  *out << tool.name;
}

// The board's chunk and where it stands among the chunks of the file.
struct BoardChunk {
  QByteArray frame;
  bool behindThePixels = false;
};

BoardChunk BoardChunkOf(const QByteArray& png) {
  const auto chunks = ChunksOf(png);
  const int board = IndexOfChunk(chunks, "zTXt", QByteArray(board::kPngKey) + '\0');
  if (board < 0) return {};
  return {chunks[std::size_t(board)].frame, board > IndexOfChunk(chunks, "IDAT")};
}

// The picture Ctrl+S writes: the window, the bitmap in it.
QImage WindowPicture(const board::SavedBoard& saved) {
  QImage picture(1024, 687, QImage::Format_RGB32);
  picture.fill(qRgb(240, 240, 240));
  QPainter painter(&picture);
  painter.drawImage(QPoint(170, 50), board::BoardPicture(saved));
  painter.fillRect(10, 10, 120, 30, qRgb(0, 0, 255));
  return picture;
}

// Pixel by pixel: ImageMagick tells a viewer the picture's colour space (gAMA, cHRM), which
// QImage compares too, and keeps the pixels.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

class ImageTool : public testing::TestWithParam<ToolCase> {};

TEST_P(ImageTool, TheBoardOpensAfterTheToolAsItWasSaved) {
  const ToolCase& tool = GetParam();
  Lesson lesson;
  tools::OnMemoButtonClicked(lesson.board);
  lesson.drag(100, 560, 300, 600);
  tools::OnLineButtonClicked(lesson.board);
  lesson.drag(100, 100, 700, 500);
  lesson.drag(400, 100, 431.25f, 77.5f);
  const board::SavedBoard saved = lesson.saved(QStringLiteral("山田 花子"));
  const QImage picture = WindowPicture(saved);
  const QByteArray png = board::EncodeBoardPng(picture, saved);
  const BoardChunk before = BoardChunkOf(png);
  ASSERT_FALSE(before.frame.isEmpty());
  ASSERT_FALSE(before.behindThePixels);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("lesson.png"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(png), png.size());
  }
  QStringList arguments;
  for (const char* a : tool.arguments) arguments << QString::fromLatin1(a);
  arguments << path;
  const QString written = tool.writesACopy ? dir.filePath(QStringLiteral("copy.png")) : path;
  if (tool.writesACopy) arguments << written;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromLocal8Bit(tool.program), arguments);
  ASSERT_TRUE(process.waitForFinished(60000)) << tool.program;
  ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();

  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray after = file.readAll();
  ASSERT_NE(after, png) << "the tool wrote the file again";
  const BoardChunk chunk = BoardChunkOf(after);
  EXPECT_EQ(chunk.frame, before.frame) << "the board's chunk is kept byte for byte";
  EXPECT_EQ(chunk.behindThePixels, tool.movesTheBoardBehindThePixels);

  const board::BoardRead read = board::ReadBoardFile(written);
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(*read.board, saved);

  const QImage shown = QImage::fromData(after).convertToFormat(QImage::Format_RGB32);
  if (tool.halvesThePicture) {
    EXPECT_EQ(shown.size(), QSize(512, 344));
  } else {
    EXPECT_TRUE(SamePixels(shown, picture));
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, ImageTool, testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
