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
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "board/board_file.h"
#include "board/views.h"
#include "render/palette.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "tools/straight_line.h"

namespace {

using board::BoardFault;
using board::SavedBoard;

// A window's board without a window: the state and the canvas the tools work on.
struct Lesson {
  board::WindowState state;
  render::Canvas canvas;
  // Declared after state and canvas because members are initialised in declaration order and this
  // one is built from both.
  board::Board board{state, canvas};

  // A fresh Lesson has already been through StartUp, so the steps of a test begin on the board as
  // the start leaves it.
  Lesson() { tools::StartUp(board); }
  void press(float x, float y) { tools::MouseDown(board, {board::PointerButton::Left, x, y}); }
  // A move reports no button, so whether it continues a drag has to come from what the earlier
  // press left in the state.
  void move(float x, float y) { tools::MouseMove(board, {board::PointerButton::None, x, y}); }
  void release(float x, float y) { tools::MouseUp(board, {board::PointerButton::Left, x, y}); }
  // A whole gesture: press, two moves, release. The middle move lies 7 below the midpoint, so the
  // path bends off the straight line: drag(400, 100, 420, 160) passes through (410, 137) before it
  // ends at (420, 160).
  void drag(float x1, float y1, float x2, float y2) {
    press(x1, y1);
    move((x1 + x2) / 2, (y1 + y2) / 2 + 7);
    move(x2, y2);
    release(x2, y2);
  }
  // The name goes into a copy of the state, so the lesson itself stays unnamed and can be drawn on
  // and saved again.
  SavedBoard saved(const QString& name = {}) {
    board::WindowState named = state;
    named.printedName = name;
    return board::TakeBoard(named, canvas.bitmap());
  }
};

using LessonSteps = std::function<void(Lesson&)>;

// A row of the round trip: the steps run on a fresh Lesson, then the board is saved under
// printedName, which is read as UTF-8 and stays empty unless the row gives one.
struct LessonCase {
  const char* name;
  LessonSteps steps;
  const char* printedName = "";
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
const LessonCase kLessons[] = {
    {"startup", [](Lesson&) {}},
    {"vertex_dragged_with_fractions",
     [](Lesson& l) {
       // The fractions here are sums of powers of two, so a float holds them exactly and the
       // comparison for equality after the round trip needs no tolerance.
       l.drag(400, 100, 431.25f, 77.5f);
       l.drag(200, 350, 180.125f, 390.75f);
     }},
    {"pen_strokes_in_every_pen",
     [](Lesson& l) {
       tools::OnMemoButtonClicked(l.board);
       // The pen is selected before its stroke, and the strokes start 20 apart (x = 50, 70, 90 and
       // on), so neighbours overlap without covering one another.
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
    {"octagon_with_a_trail",
     [](Lesson& l) {
       tools::ChooseShape(l.board, "八角形");
       // Set straight in the state, and before the drags, so that both of them run with the trail
       // on.
       l.state.modes.keepTrail = true;
       l.drag(400, 100, 420, 160);
       l.drag(675, 400, 700, 420);
     },
     "<b>markup</b> stays text"},
};

class LessonRoundTrip : public testing::TestWithParam<LessonCase> {};

// Runs one row through both ways back, the bare CBOR bytes and the chunk inside a PNG. The fault
// is asserted before the optional board is dereferenced, so a refused board ends the test with its
// detail instead of reading an empty optional.
TEST_P(LessonRoundTrip, ComesBackEqualFromTheValueAndFromThePicture) {
  Lesson lesson;
  GetParam().steps(lesson);
  const SavedBoard saved = lesson.saved(QString::fromUtf8(GetParam().printedName));
  // The steps end with the button released, so no half-done gesture may be left in the saved
  // state.
  EXPECT_EQ(saved.state.gesture, board::Gesture{});

  const board::BoardRead fromValue = board::DecodeBoard(board::EncodeBoard(saved));
  ASSERT_EQ(fromValue.fault, BoardFault::None) << fromValue.detail.toStdString();
  EXPECT_EQ(*fromValue.board, saved);

  // RGB32 on both sides: the decoded PNG is converted to this format before it is compared with
  // the picture.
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardPixels, EveryPaletteIndexInNoiseComesBack) {
  // A fixed seed: the standard defines this generator's output, so a failure comes back with the
  // same pixels.
  std::mt19937 random(17);
  // The Lesson is a temporary that ends with this statement, so what saved() returns must not
  // point into it.
  SavedBoard saved = Lesson().saved();
  // The remainder gives 0 to 15, the whole palette. Neighbouring pixels differ about 15 times in
  // 16, so runs are mostly one pixel long, the worst case for a run code.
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
  // Takes whatever the new surface has recorded so far, so that the step taken after paintPicture
  // holds the picture's changes alone.
  fresh.takeStep();
  fresh.takeDirty();
  ASSERT_TRUE(fresh.paintPicture(board::BoardPicture(saved)));
  EXPECT_EQ(fresh.image(), lesson.canvas.bitmap().image());
  const render::BitmapDelta step = fresh.takeStep();
  // The wedges and the stroke: the tiles that differ from a white bitmap, no more.
  const QRegion expected = [&] {
    // A second surface gets the same picture, and its dirty region is the measure for the region
    // of the step.
    render::Surface white;
    white.takeStep();
    white.paintPicture(board::BoardPicture(saved));
    return white.takeDirty();
  }();
  EXPECT_EQ(step.region(), expected);
  // Undoing that step gives back the white bitmap.
  render::BitmapDelta undo = step;
  // The swap works both ways: afterwards the surface is white and undo holds the picture's tiles,
  // so the same call further down puts the picture back.
  fresh.swap(undo);
  render::Surface white;
  EXPECT_EQ(fresh.image(), white.image());
  // A clear after the picture went in restores the white background everywhere.
  fresh.swap(undo);
  // Runs while the picture is in the surface again; on the white bitmap the check after it would
  // prove nothing.
  fresh.clear();
  EXPECT_EQ(fresh.image(), white.image());
}

// Keys from a later minor version are added at both levels, a map inside the board and a text
// beside it. The reader has to pass over them and still give the same board.
TEST(BoardFormat, ANewerMinorVersionWithKeysOfItsOwnIsRead) {
  const SavedBoard saved = Lesson().saved();
  QCborMap file = QCborValue::fromCbor(board::EncodeBoard(saved)).toMap();
  file[QStringLiteral("format")] = QCborArray{board::kFormatMajor, board::kFormatMinor + 3};
  // toMap gives a copy, so the changed map has to be stored back under its key or the new entry
  // would be lost.
  QCborMap inner = file[QStringLiteral("board")].toMap();
  inner[QStringLiteral("laterKey")] = QCborMap{{QStringLiteral("a"), 1}};
  file[QStringLiteral("board")] = inner;
  file[QStringLiteral("laterTop")] = QStringLiteral("x");
  const board::BoardRead read = board::DecodeBoard(QCborValue(file).toCbor());
  ASSERT_EQ(read.fault, BoardFault::None) << read.detail.toStdString();
  EXPECT_EQ(*read.board, saved);
}

// Hostile files. Each row makes the bytes of a file and names the fault it must get.

QCborMap ValidFile() {
  // The bytes are made once, at the first call. Each call parses them into a map of its own, so
  // one row's edit does not reach the next row.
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
  // The text may be anything, which lets a row put something other than base64 into the chunk. The
  // writer needs the text before write(), since that call produces the file.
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

// The chunk holds text, so the CBOR bytes go in as base64. That is plain ASCII, and the conversion
// from Latin-1 loses nothing.
QByteArray Png(const QByteArray& cbor) {
  return PngWithText(QString::fromLatin1(cbor.toBase64()));
}

// A sound picture without the board's text: it must be told apart from a damaged board and from a
// file that is no PNG.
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
  // An edit that does nothing yields a valid board, which is what the rows that cut, flip or
  // lengthen the finished PNG start from.
  QCborMap file = ValidFile();
  QCborMap inner = file[QStringLiteral("board")].toMap();
  edit(inner);
  file[QStringLiteral("board")] = inner;
  return Png(QCborValue(file).toCbor());
}

// For the entries beside the board, such as the format, and for taking the board out altogether.
QByteArray EditedFile(const std::function<void(QCborMap& file)>& edit) {
  QCborMap file = ValidFile();
  edit(file);
  return Png(QCborValue(file).toCbor());
}

// Sets inner[outer][key] = value.
void Put(QCborMap& board, const char* outer, const char* key, const QCborValue& value) {
  // A misspelt name adds an entry instead of changing one, so the names must match the encoder's
  // or the row no longer tests its value.
  QCborMap m = board[QString::fromLatin1(outer)].toMap();
  m[QString::fromLatin1(key)] = value;
  board[QString::fromLatin1(outer)] = m;
}

// Index i counts entries of the x list, which goes one past the vertices: on the valid board of
// five, index 5 repeats vertex 0, and changing it alone leaves the outline unclosed.
void PutVertexX(QCborMap& board, int i, const QCborValue& value) {
  QCborMap v = board[QStringLiteral("vertices")].toMap();
  QCborArray x = v[QStringLiteral("x")].toArray();
  x[i] = value;
  v[QStringLiteral("x")] = x;
  board[QStringLiteral("vertices")] = v;
}

// Replaces the run bytes and keeps the stated width. Rows for a bad index put a one-pixel run such
// as 10 00 in front of 846 * 630 - 1 white pixels, so the total is right and the index alone is
// wrong.
QByteArray WithRuns(const QByteArray& runs) {
  return Edited([&](QCborMap& b) { Put(b, "bitmap", "runs", runs); });
}

// Runs of `pixels` white pixels, in runs of at most 0x4000.
QByteArray WhiteRuns(long pixels) {
  QByteArray code;
  while (pixels > 0) {
    // A run is the colour index, here 15, then the length less one, low seven bits first, with the
    // high bit set while more bytes follow. Two length bytes carry 14 bits, hence the cap: 0x4000
    // pixels give 0f ff 7f. For 846 * 630 = 532980 pixels that makes 32 full runs and a last one
    // of 8692, written 0f f3 43.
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
  // The innermost element is the integer 0, which makes the bytes well-formed CBOR: depth is the
  // thing to refuse, and a reader that calls itself for each level would go that deep.
  cbor.append(char(0x00));
  return Png(cbor);
}

// A PNG whose board chunk is a zlib stream that inflates to `megabytes` of 'A'.
QByteArray CompressionBomb(int megabytes) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // 'A' belongs to the base64 alphabet, so a check of the characters would not stop this text.
  // Deflate shrinks such a repeat about a thousandfold, so 100 megabytes travel in a file of
  // roughly 100 kilobytes.
  writer.setText(QString::fromLatin1(board::kPngKey), QString(megabytes << 20, QChar(u'A')));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::white);
  writer.write(picture);
  return png;
}

// Flips one byte inside the first chunk of this type's data.
QByteArray Flipped(QByteArray png, const char* type) {
  // The position is that of the four type letters, so the byte changed is number 16 of the chunk's
  // data. The CRC is left as it was and no longer matches. The type must occur in the file, since
  // indexOf gives -1 otherwise.
  const qsizetype at = png.indexOf(type);
  png[at + 20] = char(png[at + 20] ^ 0x55);
  return png;
}

// Takes UTF-16 literals so that rows can spell invisible characters as escapes. The text ends at
// the first zero unit.
QString Name(const char16_t* text) {
  return QString::fromUtf16(text);
}

// The bytes come from a function, so a file is built when its test runs and not while the table is
// set up; some of them take 100 megabytes.
struct HostileCase {
  const char* name;
  std::function<QByteArray()> bytes;
  BoardFault fault;
};

// The rows go roughly from the outside in: the file and its PNG structure, the chunk's text, the
// CBOR, the format, then single values, and last the size limits. The fault tells which layer
// refused.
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
       // Keeps the four type letters and six bytes of pixel data. Qt writes the text ahead of the
       // pixels, so the board's chunk is whole here and the file is refused all the same.
       return png.left(png.indexOf("IDAT") + 10);
     },
     BoardFault::NotPng},
    {"pixels_damaged", [] { return Flipped(Edited([](QCborMap&) {}), "IDAT"); },
     BoardFault::NotPng},
    {"chunk_length_beyond_the_file",
     [] {
       // The board chunk's length made two gigabytes: libpng would ask for that much.
       QByteArray png = Edited([](QCborMap&) {});
       // The length is the four bytes before the type, highest byte first. A top byte of 0x73
       // makes it at least 1,929,379,840, still below the 2^31 - 1 that PNG allows, so it has to
       // be held against the size of the file.
       const qsizetype at = png.indexOf("zTXt") - 4;
       png[at] = char(0x73);
       return png;
     },
     BoardFault::NotPng},
    {"board_chunk_damaged", [] { return Flipped(Edited([](QCborMap&) {}), "zTXt"); },
     BoardFault::Damaged},
    {"chunk_not_base64",
     [] {
       // Asterisks and spaces are outside the base64 alphabet. Qt's decoder skips such characters
       // by default and would hand on junk bytes made from the letters.
       return PngWithText(QStringLiteral("*** not base64 at all, not at all, not at all ***"));
     },
     BoardFault::Damaged},
    {"chunk_not_cbor", [] { return Png(QByteArray(64, char(0xff))); }, BoardFault::Damaged},
    {"cbor_not_a_map",
     [] {
       // Well-formed CBOR of the wrong kind: the parser accepts it, and the check for a map has to
       // refuse it.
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
            // A higher major number is refused as newer, unlike the higher minor number that is
            // read in the test further up.
            f[QStringLiteral("format")] = QCborArray{2, 0};
          }); },
     BoardFault::NewerFormat},
    {"format_zero",
     [] { return EditedFile([](QCborMap& f) {
            // A format that is present but out of range is a bad value, while a missing one counts
            // as damage.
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
         // The entries are ordinary numbers, so the length of the list is what must be refused.
         for (int i = 0; i < 1000000; ++i) x.append(0);
         Put(b, "vertices", "x", x);
       });
     },
     BoardFault::BadValue},
    {"vertex_nan", [] { return Edited([](QCborMap& b) { PutVertexX(b, 1, std::nan("")); }); },
     BoardFault::BadValue},
    {"vertex_infinite",
     [] {
       // CBOR carries infinities like other doubles, so parsing does not stop them and the check
       // on the value has to.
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
         // Both numbers are in range by themselves; it is the pair that is refused.
         Put(b, "looks", "chosenPen", 1);
         Put(b, "looks", "chosenLineColour", 2);
       });
     },
     BoardFault::BadValue},
    {"line_slot_nine", [] { return Edited([](QCborMap& b) { Put(b, "lineSlots", "next", 9); }); },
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
         // This character is one UTF-16 unit, so the name is exactly one over the limit as QString
         // counts.
         b[QStringLiteral("name")] = QString(board::kMaxNameChars + 1, QChar(u'名'));
       });
     },
     BoardFault::BadValue},
    {"board_value_beyond_its_cap",
     [] {
       return Edited([](QCborMap& b) {
         // The key is unknown and would otherwise be passed over. Its bytes alone reach the cap,
         // so with the rest of the board around them the value is over it.
         b[QStringLiteral("padding")] = QByteArray(board::kMaxBoardBytes, 'x');
       });
     },
     BoardFault::TooLarge},
    {"chunk_inflating_to_100_megabytes", [] { return CompressionBomb(100); }, BoardFault::Damaged},
    {"file_of_100_megabytes",
     [] {
       QByteArray png = Edited([](QCborMap&) {});
       // The zeros follow a complete PNG, so the size of the file is its one flaw.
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
  // Built before the clock starts, so making a file of 100 megabytes does not count towards the
  // bound.
  const QByteArray bytes = GetParam().bytes();
  QElapsedTimer clock;
  clock.start();
  const board::BoardRead read = board::ReadBoardPng(bytes);
  const qint64 ms = clock.elapsed();
  EXPECT_EQ(read.fault, GetParam().fault) << read.detail.toStdString();
  // A fault and a board exclude each other: a caller must not find a half-read board beside the
  // fault.
  EXPECT_FALSE(read.board.has_value());
  EXPECT_LT(ms, kBoundMs);
  // Prints the time of each row, so that a refusal growing slower shows long before it reaches the
  // bound.
  std::printf("%-36s %8lld bytes %5lld ms  %s\n", GetParam().name, (long long)bytes.size(),
              (long long)ms, read.detail.toStdString().c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFile, AFolderAndAMissingFileAreUnreadable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The folder exists but cannot be read as a file, so it gets the same fault as a missing path
  // and not the one for a file that is no PNG.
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
  // Closing writes out what QFile still buffers; the reader opens the path by itself and could
  // otherwise find the file cut short.
  file.close();
  const board::BoardRead read = board::ReadBoardFile(path);
  ASSERT_EQ(read.fault, BoardFault::None);
  EXPECT_EQ(*read.board, saved);
}

}  // namespace
