#pragma once
// The board as a file: the lesson a teacher saves, reopens, mails or pastes into a worksheet.
//
// A board is the window's state without a gesture (a saved board holds no press in progress),
// the name of its last print among it, and the bitmap's drawing settings and pixels. It travels
// inside the PNG picture of the window that Ctrl+S writes, as the value of one compressed text
// chunk (zTXt, keyword kPngKey), so every image viewer still shows the picture and this program
// reopens the board from it. The reader finds that chunk wherever it stands among the file's
// chunks, and in any of PNG's three kinds of text: an image tool may write it again behind the
// pixels.
//
// The value is CBOR (RFC 8949), base64 in the chunk because a PNG text holds no zero bytes:
//   { "format": [major, minor], "program": "<version>", "board": { ... } }
// A reader refuses a major version above its own and ignores keys it does not know; a minor
// version only adds keys. Each key stands once, with its rule and its field, in the table of keys
// in board_file.cpp that writing and reading both walk; README.md lists them.
//
// Reading refuses before it decodes anything big (the file's size, the text's length, the CBOR's
// size are capped) and checks every value: types, ranges, array sizes, the bitmap's size and its
// palette indices, the name's characters. A board comes back only when all of it is whole.
// Nothing here shows anything: the caller tells the user, in its words for each fault.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/state.h"
#include "render/surface.h"

namespace board {

inline constexpr int kFormatMajor = 1;
// 1.1: the proofs shown; 1.2: the straight lines the auxiliary lines displaced.
inline constexpr int kFormatMinor = 2;
// The PNG text chunk's keyword.
inline constexpr char kPngKey[] = "Tavelin-board";  // Qt's writer takes no blank in a keyword

// What a reader takes at most. A saved lesson is tens of kilobytes; a bitmap of noise in all
// sixteen colours stays below a megabyte of runs.
inline constexpr qint64 kMaxFileBytes = qint64{16} << 20;
inline constexpr qsizetype kMaxBoardBytes = qsizetype{2} << 20;  // the CBOR value
inline constexpr qsizetype kMaxNameChars = 10000;
// A vertex or line end further than this from the surface is no place a hand can drag it to.
inline constexpr float kMaxCoordinate = 100000.0f;

struct SavedBoard {
  WindowState state;  // its gesture is none; its printedName at most kMaxNameChars
  render::DrawSettings drawing;
  // One palette index per pixel of the bitmap, row after row: kWidth * kHeight of them.
  std::vector<std::uint8_t> pixels;

  bool operator==(const SavedBoard&) const = default;
};

// The board of the window as it is: the state without its gesture, and the bitmap. A pixel of a
// colour outside the palette (the bitmap holds none) is kept as the nearest one.
SavedBoard TakeBoard(const WindowState& state, const render::Surface& bitmap);
// The board's pixels as a picture of the bitmap's size and format.
QImage BoardPicture(const SavedBoard& board);

enum class BoardFault {
  None,
  Unreadable,   // no such file, a folder, no permission, a read error
  TooLarge,     // beyond kMaxFileBytes, or a chunk beyond the caps
  NotPng,       // not a picture, or a picture that is cut short or damaged
  NoBoard,      // a picture without a board
  Damaged,      // a board chunk that does not decode
  NewerFormat,  // a board of a later major format version
  BadValue,     // a value of the wrong type, outside its range, of the wrong size
};

struct BoardRead {
  std::optional<SavedBoard> board;
  BoardFault fault = BoardFault::None;
  QString detail;       // which value was wrong, in the format's own names (for logs and tests)
  int formatMajor = 0;  // of a NewerFormat board
};

// The CBOR value of a board.
QByteArray EncodeBoard(const SavedBoard& board);
BoardRead DecodeBoard(QByteArrayView cbor);

// The PNG of the picture with the board in its text chunk; empty when the picture could not be
// encoded.
QByteArray EncodeBoardPng(const QImage& picture, const SavedBoard& board);
// A whole PNG file's bytes: the picture must decode whole and carry a board.
BoardRead ReadBoardPng(const QByteArray& png);
// The file at `path`: its size is checked before it is read.
BoardRead ReadBoardFile(const QString& path);

}  // namespace board
