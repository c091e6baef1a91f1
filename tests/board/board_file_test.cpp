// The board's file format: boards the tools make come back equal from the CBOR value and from
// the PNG picture; the bitmap goes into the surface as a step of its differences; and every
// hostile file of the table is refused with its fault, in bounded time, before any board comes
// back.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "board/board_file.h"
#include "board/proofs.h"
#include "board/views.h"
#include "lesson.h"
#include "png_chunks.h"
#include "render/palette.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "tools/straight_line.h"

namespace {

using board::BoardFault;
using board::SavedBoard;

using board_testing::ChunksOf;
using board_testing::IndexOfChunk;
using board_testing::JoinChunks;
using board_testing::Lesson;
using board_testing::MakeChunk;
using board_testing::PngChunk;

using LessonSteps = std::function<void(Lesson&)>;

struct LessonCase {
  std::string name;
  LessonSteps steps;
  const char* printedName = "";
};

const LessonCase kLessons[] = {
    {"startup", [](Lesson&) {}},
    {"vertex_dragged_with_fractions",
     [](Lesson& l) {
       l.drag(400, 100, 431.25f, 77.5f);
       l.drag(200, 350, 180.125f, 390.75f);
     }},
    {"pen_strokes_in_every_pen",
     [](Lesson& l) {
       tools::OnMemoButtonClicked(l.board);
       for (int pen = 0; pen < int(tools::kPens.size()); ++pen) {
         tools::SelectPen(l.board, pen);
         l.drag(50 + 20 * pen, 560, 90 + 20 * pen, 600);
       }
     },
     "山田 花子"},
    {"straight_lines_and_auxiliary_lines_and_grid",
     [](Lesson& l) {
       tools::OnLineButtonClicked(l.board);
       tools::SelectLineColour(l.board, 3);
       l.drag(100, 100, 700, 500);
       l.drag(120, 500, 650, 90);
       tools::OnAuxLinesButtonClicked(l.state);
       board::OnGridButtonClicked(l.state);
       board::OnReadoutBoxClicked(l.state, 0);
       board::OnReadoutBoxClicked(l.state, 1);
     }},
    {"straight_lines_waiting_under_the_auxiliary_lines",
     [](Lesson& l) {
       tools::OnLineButtonClicked(l.board);
       for (int k = 0; k < 3; ++k) {
         tools::SelectLineColour(l.board, 2 + k);
         l.drag(100 + 150 * k, 560, 160.5f + 150 * k, 610.25f);
       }
       tools::OnAuxLinesButtonClicked(l.state);
       tools::OnLineButtonClicked(l.board);
       l.drag(700, 560, 600, 620);  // into slot 6, beside the waiting ones
     }},
    {"octagon_with_a_trail",
     [](Lesson& l) {
       tools::ChooseShape(l.board, "八角形");
       l.state.modes.keepTrail = true;
       l.drag(400, 100, 420, 160);
       l.drag(675, 400, 700, 420);
     },
     "<b>markup</b> stays text"},
};

void PrintTo(const LessonCase& c, std::ostream* out) {
  *out << c.name;
}

class LessonRoundTrip : public testing::TestWithParam<LessonCase> {};

TEST_P(LessonRoundTrip, ComesBackEqualFromTheValueAndFromThePicture) {
  Lesson lesson;
  GetParam().steps(lesson);
  const SavedBoard saved = lesson.saved(QString::fromUtf8(GetParam().printedName));
  EXPECT_EQ(saved.state.gesture, board::Gesture{});

  const board::BoardRead fromValue = board::DecodeBoard(board::EncodeBoard(saved));
  ASSERT_EQ(fromValue.fault, BoardFault::None) << fromValue.detail.toStdString();
  EXPECT_EQ(*fromValue.board, saved);

  QImage picture(1024, 687, QImage::Format_RGB32);
  picture.fill(qRgb(240, 240, 240));
  const QByteArray png = board::EncodeBoardPng(picture, saved);
  ASSERT_FALSE(png.isEmpty());
  const board::BoardRead fromPicture = board::ReadBoardPng(png);
  ASSERT_EQ(fromPicture.fault, BoardFault::None) << fromPicture.detail.toStdString();
  EXPECT_EQ(*fromPicture.board, saved);
  // The picture is the one any viewer shows.
  EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_RGB32), picture);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonRoundTrip, testing::ValuesIn(kLessons),
                         [](const auto& info) { return info.param.name; });

// Every value of every option, and each range at its ends: each pen, each line colour (黄 the
// fifth), every shape from three vertices to eight, each proof, the last vertex as the fan's,
// every slot in use. A reader that refuses one of them refuses a lesson someone saved.
std::vector<LessonCase> EveryOptionLessons() {
  std::vector<LessonCase> lessons;
  for (int pen = 0; pen < int(tools::kPens.size()); ++pen) {
    lessons.push_back({"pen_" + std::to_string(pen), [pen](Lesson& l) {
                         tools::OnMemoButtonClicked(l.board);
                         tools::SelectPen(l.board, pen);
                         l.drag(100, 560, 300, 600);
                       }});
  }
  for (int colour = 0; colour < int(tools::kLineColours.size()); ++colour) {
    lessons.push_back({"line_colour_" + std::to_string(colour), [colour](Lesson& l) {
                         tools::OnLineButtonClicked(l.board);
                         tools::SelectLineColour(l.board, colour);
                         l.drag(100, 560, 300, 600);
                       }});
  }
  for (const auto& shape : geometry::kShapeNames) {
    const std::string text(shape.text);
    lessons.push_back({"shape_of_" + std::to_string(shape.vertexCount) + "_vertices",
                       [text](Lesson& l) { tools::ChooseShape(l.board, text); }});
  }
  lessons.push_back({"every_slot_in_use_in_every_colour", [](Lesson& l) {
                       tools::OnLineButtonClicked(l.board);
                       for (int k = 0; k < 8; ++k) {
                         tools::SelectLineColour(l.board, k % int(tools::kLineColours.size()));
                         l.drag(40 + 90 * k, 560, 70 + 90 * k, 620);
                       }
                     }});
  lessons.push_back({"diagonals_from_the_eighth_vertex", [](Lesson& l) {
                       tools::ChooseShape(l.board, "八角形");
                       l.drag(550, 125, 560, 135);  // Ｈ
                       board::OnProofBoxClicked(l.state, board::Proof::Diagonals);
                     }});
  lessons.push_back({"triangles_round_p", [](Lesson& l) {
                       tools::OnAuxLinesButtonClicked(l.state);
                       board::OnProofBoxClicked(l.state, board::Proof::FromP);
                     }});
  return lessons;
}

INSTANTIATE_TEST_SUITE_P(EveryOption, LessonRoundTrip, testing::ValuesIn(EveryOptionLessons()),
                         [](const auto& info) { return info.param.name; });

// The table above holds what it says: each pen and each line colour is the chosen option of
// one of its boards, and the proofs and ends are the ones named.
TEST(EveryOption, TheTableReachesEveryValue) {
  std::vector<bool> pens(tools::kPens.size()), colours(tools::kLineColours.size());
  std::vector<bool> counts(geometry::kMaxVertices + 1);
  bool fanAtTheLast = false, fromP = false, allSlots = false;
  for (const LessonCase& c : EveryOptionLessons()) {
    Lesson lesson;
    c.steps(lesson);
    const board::WindowState& s = lesson.state;
    if (s.looks.chosenPen >= 0) pens[std::size_t(s.looks.chosenPen)] = true;
    if (s.looks.chosenLineColour >= 0 && s.modes.tool == board::Tool::Line) {
      colours[std::size_t(s.looks.chosenLineColour)] = true;
    }
    counts[std::size_t(s.vertices.vertexCount)] = true;
    fanAtTheLast |= s.proofs.shown == board::Proof::Diagonals &&
                    s.proofs.fanVertex == geometry::kMaxVertices - 1;
    fromP |= s.proofs.shown == board::Proof::FromP;
    allSlots |=
        s.lineSlots.next == 0 &&
        std::all_of(s.lineSlots.inUse.begin(), s.lineSlots.inUse.end(), [](bool u) { return u; });
  }
  for (std::size_t i = 0; i < pens.size(); ++i) EXPECT_TRUE(pens[i]) << "pen " << i;
  for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_TRUE(colours[i]) << "line colour " << i;
  for (int n = 3; n <= geometry::kMaxVertices; ++n) EXPECT_TRUE(counts[std::size_t(n)]) << n;
  EXPECT_TRUE(fanAtTheLast);
  EXPECT_TRUE(fromP);
  EXPECT_TRUE(allSlots);
}

TEST(BoardPixels, EveryPaletteIndexInNoiseComesBack) {
  std::mt19937 random(17);
  SavedBoard saved = Lesson().saved();
  for (auto& p : saved.pixels) p = std::uint8_t(random() % 16);
  const board::BoardRead read = board::DecodeBoard(board::EncodeBoard(saved));
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(read.board->pixels, saved.pixels);
  // Even noise stays far below the cap.
  EXPECT_LT(board::EncodeBoard(saved).size(), board::kMaxBoardBytes / 2);
}

TEST(BoardPixels, PaintedIntoAFreshSurfaceGiveTheSameBitmapAsOneStepOfItsTiles) {
  Lesson lesson;
  tools::OnMemoButtonClicked(lesson.board);
  lesson.drag(30, 30, 60, 40);  // inside one row of tiles
  const SavedBoard saved = lesson.saved();

  render::Surface fresh;
  fresh.takeStep();
  fresh.takeDirty();
  ASSERT_TRUE(fresh.paintPicture(board::BoardPicture(saved)));
  EXPECT_EQ(fresh.image(), lesson.canvas.bitmap().image());
  const render::BitmapDelta step = fresh.takeStep();
  // The wedges and the stroke: the tiles that differ from a white bitmap, no more.
  const QRegion expected = [&] {
    render::Surface white;
    white.takeStep();
    white.paintPicture(board::BoardPicture(saved));
    return white.takeDirty();
  }();
  EXPECT_EQ(step.region(), expected);
  // Undoing that step gives back the white bitmap.
  render::BitmapDelta undo = step;
  fresh.swap(undo);
  render::Surface white;
  EXPECT_EQ(fresh.image(), white.image());
  // A clear after the picture went in restores the white background everywhere.
  fresh.swap(undo);
  fresh.clear();
  EXPECT_EQ(fresh.image(), white.image());
}

// Where the board's chunk stands and which of the three kinds of PNG text carries it: a tool
// that rewrites the picture may move the chunk behind the pixels (ImageMagick does, which PNG
// allows) or write the text again as another kind. Each file is the saved one with only that
// chunk changed, and its board comes back as saved.

QByteArray BoardKeyword() {
  return QByteArray(board::kPngKey) + '\0';
}

// The board's chunk moved to the end of the file, behind the pixels.
QByteArray BoardChunkBehindThePixels(const QByteArray& png) {
  std::vector<PngChunk> chunks = ChunksOf(png);
  const int board = IndexOfChunk(chunks, "zTXt", BoardKeyword());
  if (board < 0) return {};
  const PngChunk moved = chunks[std::size_t(board)];
  chunks.erase(chunks.begin() + board);
  chunks.insert(chunks.end() - 1, moved);  // before the end chunk
  return JoinChunks(png, chunks);
}

struct TextForm {
  const char* name;
  // The board chunk carrying this base64 text.
  std::function<PngChunk(const QByteArray& text)> chunk;
};

void PrintTo(const TextForm& form, std::ostream* out) {
  *out << form.name;
}

QByteArray Zlib(const QByteArray& bytes) {
  return qCompress(bytes).mid(4);  // qCompress puts the length in front of zlib's stream
}

const TextForm kTextForms[] = {
    {"zTXt",
     [](const QByteArray& t) { return MakeChunk("zTXt", BoardKeyword() + '\0' + Zlib(t)); }},
    {"tEXt", [](const QByteArray& t) { return MakeChunk("tEXt", BoardKeyword() + t); }},
    {"iTXt_compressed",
     [](const QByteArray& t) {
       return MakeChunk("iTXt", BoardKeyword() + QByteArray("\1\0\0\0", 4) + Zlib(t));
     }},
    {"iTXt_with_a_language",
     [](const QByteArray& t) {
       return MakeChunk("iTXt", BoardKeyword() + QByteArray("\0\0ja\0board\0", 11) + t);
     }},
};

class BoardChunkPlace : public testing::TestWithParam<std::tuple<TextForm, bool>> {};

TEST_P(BoardChunkPlace, ComesBackAsSavedBeforeOrBehindThePixels) {
  const auto& [form, behind] = GetParam();
  Lesson lesson;
  tools::OnLineButtonClicked(lesson.board);
  lesson.drag(100, 100, 700, 500);
  const SavedBoard saved = lesson.saved(QStringLiteral("山田"));
  QImage picture(1024, 687, QImage::Format_RGB32);
  picture.fill(qRgb(240, 240, 240));
  const QByteArray png = board::EncodeBoardPng(picture, saved);

  std::vector<PngChunk> chunks = ChunksOf(png);
  const int board = IndexOfChunk(chunks, "zTXt", BoardKeyword());
  const int pixels = IndexOfChunk(chunks, "IDAT");
  ASSERT_GE(board, 0);
  ASSERT_LT(board, pixels) << "the writer puts the board before the pixels";
  const PngChunk rewritten = form.chunk(board::EncodeBoard(saved).toBase64());
  chunks.erase(chunks.begin() + board);
  chunks.insert(behind ? chunks.end() - 1 : chunks.begin() + board, rewritten);
  const QByteArray file = JoinChunks(png, chunks);
  ASSERT_EQ(IndexOfChunk(ChunksOf(file), rewritten.type, BoardKeyword()) >
                IndexOfChunk(ChunksOf(file), "IDAT"),
            behind);

  const board::BoardRead read = board::ReadBoardPng(file);
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(*read.board, saved);
}

TEST(BoardChunkPlace, TheSavedChunkMovedBehindThePixelsAloneStillOpens) {
  Lesson lesson;
  lesson.drag(400, 100, 431.25f, 77.5f);
  const SavedBoard saved = lesson.saved();
  QImage picture(1024, 687, QImage::Format_RGB32);
  picture.fill(qRgb(240, 240, 240));
  const QByteArray png = board::EncodeBoardPng(picture, saved);
  const QByteArray moved = BoardChunkBehindThePixels(png);
  ASSERT_EQ(moved.size(), png.size());
  ASSERT_NE(moved, png);
  const board::BoardRead read = board::ReadBoardPng(moved);
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(*read.board, saved);
}

INSTANTIATE_TEST_SUITE_P(Forms, BoardChunkPlace,
                         testing::Combine(testing::ValuesIn(kTextForms), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_behind_the_pixels"
                                                           : "_before_the_pixels");
                         });

TEST(BoardFormat, ANewerMinorVersionWithKeysOfItsOwnIsRead) {
  const SavedBoard saved = Lesson().saved();
  QCborMap file = QCborValue::fromCbor(board::EncodeBoard(saved)).toMap();
  file[QStringLiteral("format")] = QCborArray{board::kFormatMajor, board::kFormatMinor + 3};
  QCborMap inner = file[QStringLiteral("board")].toMap();
  inner[QStringLiteral("laterKey")] = QCborMap{{QStringLiteral("a"), 1}};
  file[QStringLiteral("board")] = inner;
  file[QStringLiteral("laterTop")] = QStringLiteral("x");
  const board::BoardRead read = board::DecodeBoard(QCborValue(file).toCbor());
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(*read.board, saved);
}

// A board of an older minor version lacks the keys that came later and reads as if they held
// their defaults: 1.1 brought the proofs, 1.2 the straight lines waiting under the auxiliary
// lines.
struct OlderFormatCase {
  const char* name;
  int minor;
  std::vector<const char*> keysAbsent;  // of the board map, or "lineSlots.<key>"
};

void PrintTo(const OlderFormatCase& c, std::ostream* out) {
  *out << c.name;
}

class OlderFormat : public testing::TestWithParam<OlderFormatCase> {};

TEST_P(OlderFormat, ReadsWithTheLaterKeysAtTheirDefaults) {
  Lesson lesson;
  tools::OnLineButtonClicked(lesson.board);
  lesson.drag(100, 560, 300, 600);
  tools::OnAuxLinesButtonClicked(lesson.state);
  const SavedBoard saved = lesson.saved();
  ASSERT_NE(saved.state.lineSlots.displaced, board::DisplacedLines{});

  QCborMap file = QCborValue::fromCbor(board::EncodeBoard(saved)).toMap();
  file[QStringLiteral("format")] = QCborArray{1, GetParam().minor};
  QCborMap inner = file[QStringLiteral("board")].toMap();
  for (const QString key : GetParam().keysAbsent) {
    if (key.startsWith(QStringLiteral("lineSlots."))) {
      QCborMap lineSlots = inner[QStringLiteral("lineSlots")].toMap();
      lineSlots.remove(key.mid(10));
      inner[QStringLiteral("lineSlots")] = lineSlots;
    } else {
      inner.remove(key);
    }
  }
  file[QStringLiteral("board")] = inner;
  const board::BoardRead read = board::DecodeBoard(QCborValue(file).toCbor());
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  SavedBoard expected = saved;
  expected.state.lineSlots.displaced = {};
  EXPECT_EQ(*read.board, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OlderFormat,
    testing::Values(OlderFormatCase{"format_1_0", 0, {"proofs", "lineSlots.displaced"}},
                    OlderFormatCase{"format_1_1", 1, {"lineSlots.displaced"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Hostile files. Each row makes the bytes of a file and names the fault it must get.

QCborMap ValidFile() {
  static const QByteArray cbor = [] {
    Lesson lesson;
    tools::OnMemoButtonClicked(lesson.board);
    lesson.drag(100, 600, 300, 610);
    return board::EncodeBoard(lesson.saved(QStringLiteral("生徒")));
  }();
  return QCborValue::fromCbor(cbor).toMap();
}

// A small picture with this text in the board's chunk.
QByteArray PngWithText(const QString& text) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setText(QString::fromLatin1(board::kPngKey), text);
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::white);
  writer.write(picture);
  return png;
}

QByteArray Png(const QByteArray& cbor) {
  return PngWithText(QString::fromLatin1(cbor.toBase64()));
}

QByteArray PlainPng() {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.save(&buffer, "PNG");
  return png;
}

// The valid board with one value changed: `edit` gets the board map (or the file map).
QByteArray Edited(const std::function<void(QCborMap& board)>& edit) {
  QCborMap file = ValidFile();
  QCborMap inner = file[QStringLiteral("board")].toMap();
  edit(inner);
  file[QStringLiteral("board")] = inner;
  return Png(QCborValue(file).toCbor());
}

QByteArray EditedFile(const std::function<void(QCborMap& file)>& edit) {
  QCborMap file = ValidFile();
  edit(file);
  return Png(QCborValue(file).toCbor());
}

// Sets inner[outer][key] = value.
void Put(QCborMap& board, const char* outer, const char* key, const QCborValue& value) {
  QCborMap m = board[QString::fromLatin1(outer)].toMap();
  m[QString::fromLatin1(key)] = value;
  board[QString::fromLatin1(outer)] = m;
}

// Sets entry i of lineSlots.displaced.<key>.
void PutDisplaced(QCborMap& board, const char* key, int i, const QCborValue& value) {
  QCborMap lineSlots = board[QStringLiteral("lineSlots")].toMap();
  QCborMap displaced = lineSlots[QStringLiteral("displaced")].toMap();
  QCborArray entries = displaced[QString::fromLatin1(key)].toArray();
  entries[i] = value;
  displaced[QString::fromLatin1(key)] = entries;
  lineSlots[QStringLiteral("displaced")] = displaced;
  board[QStringLiteral("lineSlots")] = lineSlots;
}

void PutVertexX(QCborMap& board, int i, const QCborValue& value) {
  QCborMap v = board[QStringLiteral("vertices")].toMap();
  QCborArray x = v[QStringLiteral("x")].toArray();
  x[i] = value;
  v[QStringLiteral("x")] = x;
  board[QStringLiteral("vertices")] = v;
}

QByteArray WithRuns(const QByteArray& runs) {
  return Edited([&](QCborMap& b) { Put(b, "bitmap", "runs", runs); });
}

// Runs of `pixels` white pixels, in runs of at most 0x4000.
QByteArray WhiteRuns(long pixels) {
  QByteArray code;
  while (pixels > 0) {
    const long n = std::min(pixels, 0x4000L);
    code.append(char(15));
    code.append(char(((n - 1) & 0x7f) | 0x80));
    code.append(char((n - 1) >> 7));
    pixels -= n;
  }
  return code;
}

QByteArray Nested(int depth) {
  QByteArray cbor(depth, char(0x81));  // an array of one element, again and again
  cbor.append(char(0x00));
  return Png(cbor);
}

// A PNG whose board chunk is a zlib stream that inflates to `megabytes` of 'A'.
QByteArray CompressionBomb(int megabytes) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setText(QString::fromLatin1(board::kPngKey), QString(megabytes << 20, QChar(u'A')));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::white);
  writer.write(picture);
  return png;
}

// Flips one byte inside the first chunk of this type's data.
QByteArray Flipped(QByteArray png, const char* type) {
  const qsizetype at = png.indexOf(type);
  png[at + 20] = char(png[at + 20] ^ 0x55);
  return png;
}

// The valid board's chunk with its data changed and its CRC made to match again.
QByteArray WithBoardChunkData(const std::function<QByteArray(QByteArray data)>& change) {
  const QByteArray png = Edited([](QCborMap&) {});
  std::vector<PngChunk> chunks = ChunksOf(png);
  const int board = IndexOfChunk(chunks, "zTXt", BoardKeyword());
  PngChunk& c = chunks[std::size_t(board)];
  c = MakeChunk(c.type, change(c.data));
  return JoinChunks(png, chunks);
}

QString Name(const char16_t* text) {
  return QString::fromUtf16(text);
}

struct HostileCase {
  const char* name;
  std::function<QByteArray()> bytes;
  BoardFault fault;
};

const HostileCase kHostile[] = {
    {"plain_png", PlainPng, BoardFault::NoBoard},
    {"empty_file", [] { return QByteArray(); }, BoardFault::NotPng},
    {"text_file", [] { return QByteArray("not a picture at all\n"); }, BoardFault::NotPng},
    {"truncated_to_the_signature", [] { return Png(board::EncodeBoard({})).left(8); },
     BoardFault::NotPng},
    {"truncated_in_the_middle",
     [] {
       const QByteArray png = Edited([](QCborMap&) {});
       return png.left(png.size() / 2);
     },
     BoardFault::NotPng},
    {"truncated_in_the_pixels",
     [] {
       const QByteArray png = Edited([](QCborMap&) {});
       return png.left(png.indexOf("IDAT") + 10);
     },
     BoardFault::NotPng},
    {"pixels_damaged", [] { return Flipped(Edited([](QCborMap&) {}), "IDAT"); },
     BoardFault::NotPng},
    {"chunk_length_beyond_the_file",
     [] {
       // The board chunk's length made two gigabytes: libpng would ask for that much.
       QByteArray png = Edited([](QCborMap&) {});
       const qsizetype at = png.indexOf("zTXt") - 4;
       png[at] = char(0x73);
       return png;
     },
     BoardFault::NotPng},
    {"board_chunk_damaged", [] { return Flipped(Edited([](QCborMap&) {}), "zTXt"); },
     BoardFault::Damaged},
    {"chunk_not_base64",
     [] {
       return PngWithText(QStringLiteral("*** not base64 at all, not at all, not at all ***"));
     },
     BoardFault::Damaged},
    {"chunk_not_cbor", [] { return Png(QByteArray(64, char(0xff))); }, BoardFault::Damaged},
    {"cbor_not_a_map",
     [] {
       return Png(QCborValue(QCborArray{1, 2, 3}).toCbor());
     },
     BoardFault::Damaged},
    {"cbor_cut_short", [] { return Png(board::EncodeBoard({}).chopped(9)); }, BoardFault::Damaged},
    {"nested_ten_thousand_deep", [] { return Nested(10000); }, BoardFault::Damaged},
    {"no_format",
     [] { return EditedFile([](QCborMap& f) { f.remove(QStringLiteral("format")); }); },
     BoardFault::Damaged},
    {"newer_major_format",
     [] { return EditedFile([](QCborMap& f) {
            f[QStringLiteral("format")] = QCborArray{2, 0};
          }); },
     BoardFault::NewerFormat},
    {"format_zero",
     [] { return EditedFile([](QCborMap& f) {
            f[QStringLiteral("format")] = QCborArray{0, 0};
          }); },
     BoardFault::BadValue},
    {"board_missing",
     [] { return EditedFile([](QCborMap& f) { f.remove(QStringLiteral("board")); }); },
     BoardFault::BadValue},
    {"count_as_text",
     [] { return Edited([](QCborMap& b) { Put(b, "vertices", "count", QStringLiteral("5")); }); },
     BoardFault::BadValue},
    {"count_two", [] { return Edited([](QCborMap& b) { Put(b, "vertices", "count", 2); }); },
     BoardFault::BadValue},
    {"count_nine", [] { return Edited([](QCborMap& b) { Put(b, "vertices", "count", 9); }); },
     BoardFault::BadValue},
    {"count_huge",
     [] { return Edited([](QCborMap& b) { Put(b, "vertices", "count", qint64(1) << 40); }); },
     BoardFault::BadValue},
    {"vertices_x_a_map",
     [] { return Edited([](QCborMap& b) { Put(b, "vertices", "x", QCborMap()); }); },
     BoardFault::BadValue},
    {"a_million_vertices",
     [] {
       return Edited([](QCborMap& b) {
         QCborArray x;
         for (int i = 0; i < 1000000; ++i) x.append(0);
         Put(b, "vertices", "x", x);
       });
     },
     BoardFault::BadValue},
    {"vertex_nan", [] { return Edited([](QCborMap& b) { PutVertexX(b, 1, std::nan("")); }); },
     BoardFault::BadValue},
    {"vertex_infinite",
     [] {
       return Edited(
           [](QCborMap& b) { PutVertexX(b, 2, std::numeric_limits<double>::infinity()); });
     },
     BoardFault::BadValue},
    {"vertex_minus_infinite",
     [] {
       return Edited(
           [](QCborMap& b) { PutVertexX(b, 2, -std::numeric_limits<double>::infinity()); });
     },
     BoardFault::BadValue},
    {"vertex_at_a_billion", [] { return Edited([](QCborMap& b) { PutVertexX(b, 3, 1e9); }); },
     BoardFault::BadValue},
    {"vertex_at_minus_a_billion",
     [] { return Edited([](QCborMap& b) { PutVertexX(b, 3, -1e9); }); }, BoardFault::BadValue},
    {"closing_copy_differs", [] { return Edited([](QCborMap& b) { PutVertexX(b, 5, 401); }); },
     BoardFault::BadValue},
    {"flag_as_number", [] { return Edited([](QCborMap& b) { Put(b, "modes", "grid", 1); }); },
     BoardFault::BadValue},
    {"unknown_tool",
     [] { return Edited([](QCborMap& b) { Put(b, "modes", "tool", QStringLiteral("eraser")); }); },
     BoardFault::BadValue},
    {"pen_colour_outside_the_palette",
     [] { return Edited([](QCborMap& b) { Put(b, "modes", "penColour", 16); }); },
     BoardFault::BadValue},
    {"pen_option_twelve",
     [] { return Edited([](QCborMap& b) { Put(b, "looks", "chosenPen", 12); }); },
     BoardFault::BadValue},
    {"pen_and_line_colour_both_chosen",
     [] {
       return Edited([](QCborMap& b) {
         Put(b, "looks", "chosenPen", 1);
         Put(b, "looks", "chosenLineColour", 2);
       });
     },
     BoardFault::BadValue},
    {"line_slot_nine", [] { return Edited([](QCborMap& b) { Put(b, "lineSlots", "next", 9); }); },
     BoardFault::BadValue},
    {"displaced_lines_while_the_auxiliary_lines_are_off",
     [] { return Edited([](QCborMap& b) { PutDisplaced(b, "waiting", 2, true); }); },
     BoardFault::BadValue},
    {"displaced_line_colour_sixteen",
     [] {
       return Edited([](QCborMap& b) {
         Put(b, "modes", "auxLines", true);
         PutDisplaced(b, "waiting", 2, true);
         PutDisplaced(b, "colours", 2, 16);
       });
     },
     BoardFault::BadValue},
    {"displaced_line_at_infinity",
     [] {
       return Edited([](QCborMap& b) {
         Put(b, "modes", "auxLines", true);
         PutDisplaced(b, "lines", 0, QCborArray{0, 0, std::numeric_limits<double>::infinity(), 0});
       });
     },
     BoardFault::BadValue},
    {"displaced_lines_of_nine_slots",
     [] {
       return Edited([](QCborMap& b) {
         QCborMap lineSlots = b[QStringLiteral("lineSlots")].toMap();
         QCborMap d = lineSlots[QStringLiteral("displaced")].toMap();
         QCborArray w = d[QStringLiteral("waiting")].toArray();
         w.append(false);
         d[QStringLiteral("waiting")] = w;
         lineSlots[QStringLiteral("displaced")] = d;
         b[QStringLiteral("lineSlots")] = lineSlots;
       });
     },
     BoardFault::BadValue},
    {"displaced_lines_as_text",
     [] {
       return Edited([](QCborMap& b) { Put(b, "lineSlots", "displaced", QStringLiteral("x")); });
     },
     BoardFault::BadValue},
    {"seven_line_slots",
     [] {
       return Edited([](QCborMap& b) {
         Put(b, "lineSlots", "colours", QCborArray{1, 2, 3, 4, 5, 6, 7});
       });
     },
     BoardFault::BadValue},
    {"caption_not_a_number",
     [] {
       return Edited([](QCborMap& b) {
         QCborArray c;
         for (int i = 0; i < 9; ++i) c.append(QStringLiteral("<b>"));
         Put(b, "angles", "captions", c);
       });
     },
     BoardFault::BadValue},
    {"draw_width_zero", [] { return Edited([](QCborMap& b) { Put(b, "drawing", "width", 0); }); },
     BoardFault::BadValue},
    {"bitmap_a_pixel_narrower",
     [] { return Edited([](QCborMap& b) { Put(b, "bitmap", "width", 845); }); },
     BoardFault::BadValue},
    {"bitmap_runs_as_text",
     [] { return Edited([](QCborMap& b) { Put(b, "bitmap", "runs", QStringLiteral("runs")); }); },
     BoardFault::BadValue},
    {"bitmap_a_pixel_short", [] { return WithRuns(WhiteRuns(846 * 630 - 1)); },
     BoardFault::BadValue},
    {"bitmap_a_pixel_over", [] { return WithRuns(WhiteRuns(846 * 630 + 1)); },
     BoardFault::BadValue},
    {"bitmap_index_sixteen",
     [] { return WithRuns(QByteArray("\x10\x00", 2) + WhiteRuns(846 * 630 - 1)); },
     BoardFault::BadValue},
    {"bitmap_index_255",
     [] { return WithRuns(QByteArray("\xff\x00", 2) + WhiteRuns(846 * 630 - 1)); },
     BoardFault::BadValue},
    {"bitmap_run_length_too_long",
     [] { return WithRuns(QByteArray("\x0f\xff\xff\xff\xff\x01", 6)); }, BoardFault::BadValue},
    {"bitmap_run_length_cut_short", [] { return WithRuns(QByteArray("\x0f\xff", 2)); },
     BoardFault::BadValue},
    {"name_with_a_bidi_override",
     [] { return Edited([](QCborMap& b) { b[QStringLiteral("name")] = Name(u"\u202Egnp.exe"); }); },
     BoardFault::BadValue},
    {"name_with_an_isolate",
     [] { return Edited([](QCborMap& b) { b[QStringLiteral("name")] = Name(u"a\u2067b"); }); },
     BoardFault::BadValue},
    {"name_with_a_bell",
     [] { return Edited([](QCborMap& b) { b[QStringLiteral("name")] = Name(u"a\u0007b"); }); },
     BoardFault::BadValue},
    {"name_of_two_lines",
     [] { return Edited([](QCborMap& b) { b[QStringLiteral("name")] = Name(u"a\nb"); }); },
     BoardFault::BadValue},
    {"name_with_a_line_separator",
     [] { return Edited([](QCborMap& b) { b[QStringLiteral("name")] = Name(u"a\u2028b"); }); },
     BoardFault::BadValue},
    {"name_too_long",
     [] {
       return Edited([](QCborMap& b) {
         b[QStringLiteral("name")] = QString(board::kMaxNameChars + 1, QChar(u'名'));
       });
     },
     BoardFault::BadValue},
    {"board_value_beyond_its_cap",
     [] {
       return Edited([](QCborMap& b) {
         b[QStringLiteral("padding")] = QByteArray(board::kMaxBoardBytes, 'x');
       });
     },
     BoardFault::TooLarge},
    {"board_chunk_behind_the_pixels_damaged",
     [] { return Flipped(BoardChunkBehindThePixels(Edited([](QCborMap&) {})), "zTXt"); },
     BoardFault::Damaged},
    {"board_chunk_crc_wrong",
     [] {
       const QByteArray png = Edited([](QCborMap&) {});
       std::vector<PngChunk> chunks = ChunksOf(png);
       QByteArray& frame = chunks[std::size_t(IndexOfChunk(chunks, "zTXt", BoardKeyword()))].frame;
       frame.back() = char(frame.back() ^ 0x01);  // the data as written, its CRC not
       return JoinChunks(png, chunks);
     },
     BoardFault::Damaged},
    {"board_chunk_of_an_unknown_compression",
     [] {
       return WithBoardChunkData([](QByteArray d) {
         d[BoardKeyword().size()] = 1;
         return d;
       });
     },
     BoardFault::Damaged},
    {"board_chunk_stream_cut_short",
     [] { return WithBoardChunkData([](QByteArray d) { return d.chopped(d.size() / 3); }); },
     BoardFault::Damaged},
    {"chunk_inflating_to_100_megabytes", [] { return CompressionBomb(100); }, BoardFault::Damaged},
    {"chunk_inflating_to_100_megabytes_behind_the_pixels",
     [] { return BoardChunkBehindThePixels(CompressionBomb(100)); }, BoardFault::Damaged},
    {"file_of_100_megabytes",
     [] {
       QByteArray png = Edited([](QCborMap&) {});
       png.append(QByteArray(100 << 20, '\0'));
       return png;
     },
     BoardFault::TooLarge},
};

class HostileFile : public testing::TestWithParam<HostileCase> {};

// Generous: a refusal takes milliseconds; only a reader that decodes what it should not would
// come near this.
constexpr qint64 kBoundMs = 3000;

TEST_P(HostileFile, IsRefusedWithItsFaultInBoundedTime) {
  const QByteArray bytes = GetParam().bytes();
  QElapsedTimer clock;
  clock.start();
  const board::BoardRead read = board::ReadBoardPng(bytes);
  const qint64 ms = clock.elapsed();
  EXPECT_EQ(read.fault, GetParam().fault) << read.detail.toStdString();
  EXPECT_FALSE(read.board.has_value());
  EXPECT_LT(ms, kBoundMs);
  std::printf("%-36s %8lld bytes %5lld ms  %s\n", GetParam().name, (long long)bytes.size(),
              (long long)ms, read.detail.toStdString().c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFile, AFolderAndAMissingFileAreUnreadable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(board::ReadBoardFile(dir.path()).fault, BoardFault::Unreadable);
  EXPECT_EQ(board::ReadBoardFile(dir.filePath("none.png")).fault, BoardFault::Unreadable);
}

TEST(BoardFile, AFileIsReadWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lesson.png");
  Lesson lesson;
  lesson.drag(400, 100, 500, 150);
  const SavedBoard saved = lesson.saved(QStringLiteral("佐藤"));
  QImage picture(1024, 687, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(board::EncodeBoardPng(picture, saved));
  file.close();
  const board::BoardRead read = board::ReadBoardFile(path);
  ASSERT_EQ(read.fault, BoardFault::None);
  EXPECT_EQ(*read.board, saved);
}

}  // namespace
