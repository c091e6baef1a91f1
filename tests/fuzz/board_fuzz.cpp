// libFuzzer target of the board reader: any bytes as a whole PNG file (when they begin as one)
// or as the board's CBOR value. A board that reads must come back equal from its own encoding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/board_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const board::BoardRead read =
      bytes.startsWith("\x89PNG") ? board::ReadBoardPng(bytes) : board::DecodeBoard(bytes);
  if (read.board.has_value() != (read.fault == board::BoardFault::None)) std::abort();
  if (read.board) {
    const board::BoardRead again = board::DecodeBoard(board::EncodeBoard(*read.board));
    if (!again.board || !(*again.board == *read.board)) std::abort();
  }
  return 0;
}
