// Writes the fuzzer's seed corpus: boards of lessons the tools make, as the CBOR value and as a
// small PNG picture carrying it, and one picture with its board's chunk behind the pixels, where
// image tools put it. Run by hand when the format changes:
//   make_board_seeds tests/fuzz/corpus

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <functional>
#include <vector>

#include "board/board_file.h"
#include "board/views.h"
#include "tests/board/png_chunks.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "tools/straight_line.h"

namespace {

// The members' order matters: state and canvas are constructed before board, whose initialiser
// takes both. The constructor then runs StartUp, so every lesson begins from a started board.
struct Lesson {
  board::WindowState state;
  render::Canvas canvas;
  board::Board board{state, canvas};
  Lesson() { tools::StartUp(board); }
  void drag(float x1, float y1, float x2, float y2) {
    tools::MouseDown(board, {board::PointerButton::Left, x1, y1});
    // The move passes 5 units off the midpoint in y, so the path bends: dragging from (400, 100)
    // to (433.5, 71.25) goes through (416.75, 90.625).
    tools::MouseMove(board, {board::PointerButton::None, (x1 + x2) / 2, (y1 + y2) / 2 + 5});
    tools::MouseUp(board, {board::PointerButton::Left, x2, y2});
  }
};

// A short write counts as failure too, since the byte count must match. WriteOnly truncates an
// older seed of the same name.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The folder must already exist, because QFile creates no directories. Exit code 2 means wrong
// usage, 1 a seed that could not be made.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_board_seeds <folder>\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const std::vector<std::pair<const char*, std::function<void(Lesson&)>>> lessons = {
      {"startup", [](Lesson&) {}},
      {"dragged", [](Lesson& l) { l.drag(400, 100, 433.5f, 71.25f); }},
      {"pens",
       [](Lesson& l) {
         tools::OnMemoButtonClicked(l.board);
         // Each pen draws its own stroke 25 units right of the last: pen 0 spans x 40 to 70, pen
         // 11 spans 315 to 345.
         for (int pen = 0; pen < 12; ++pen) {
           tools::SelectPen(l.board, pen);
           l.drag(40 + 25 * pen, 560, 70 + 25 * pen, 610);
         }
       }},
      {"lines",
       [](Lesson& l) {
         tools::OnLineButtonClicked(l.board);
         tools::SelectLineColour(l.board, 2);
         l.drag(100, 100, 700, 500);
         tools::OnAuxLinesButtonClicked(l.state);
         board::OnGridButtonClicked(l.state);
         board::OnReadoutBoxClicked(l.state, 0);
       }},
      {"triangle", [](Lesson& l) { tools::ChooseShape(l.board, "三角形"); }},
  };
  QImage picture(32, 24, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (const auto& [name, steps] : lessons) {
    // A fresh lesson for each entry keeps one seed's steps from leaking into the next.
    Lesson lesson;
    steps(lesson);
    // This must come before TakeBoard, which reads the state; the name is non-ASCII text.
    lesson.state.printedName = QStringLiteral("山田");
    const board::SavedBoard saved = board::TakeBoard(lesson.state, lesson.canvas.bitmap());
    const QString stem = folder.filePath(QString::fromLatin1(name));
    if (!Write(stem + ".cbor", board::EncodeBoard(saved)) ||
        !Write(stem + ".png", board::EncodeBoardPng(picture, saved))) {
      std::fprintf(stderr, "could not write %s\n", name);
      return 1;
    }
  }
  // The lines lesson as ImageMagick writes it again: its board chunk moved behind the pixels.
  Lesson lesson;
  tools::OnLineButtonClicked(lesson.board);
  tools::SelectLineColour(lesson.board, 4);
  lesson.drag(100, 100, 700, 500);
  lesson.state.printedName = QStringLiteral("山田");
  const QByteArray png =
      board::EncodeBoardPng(picture, board::TakeBoard(lesson.state, lesson.canvas.bitmap()));
  std::vector<board_testing::PngChunk> chunks = board_testing::ChunksOf(png);
  const int at = board_testing::IndexOfChunk(chunks, "zTXt");
  if (at < 0) return 1;
  // Copied out first, because erase shifts the later chunks down over this slot.
  const board_testing::PngChunk moved = chunks[std::size_t(at)];
  chunks.erase(chunks.begin() + at);
  // Inserting before the last element keeps IEND at the end, as PNG requires: IHDR, zTXt, IDAT,
  // IEND becomes IHDR, IDAT, zTXt, IEND.
  chunks.insert(chunks.end() - 1, moved);
  if (!Write(folder.filePath(QStringLiteral("behind_the_pixels.png")),
             board_testing::JoinChunks(png, chunks))) {
    std::fputs("could not write behind_the_pixels\n", stderr);
    return 1;
  }
  return 0;
}
