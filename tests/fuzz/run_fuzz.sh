#!/usr/bin/env bash
# Builds the board reader with Debian's clang under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes it for a fixed time from the committed seed corpus and
# dictionary. Fails on any crash, leak, timeout or memory limit.
# Usage: run_fuzz.sh <source dir> <work dir> [seconds]
# Exits 77 (skipped) when clang or its fuzzer runtime is missing.
set -euo pipefail
src=$1
work=$2
seconds=${3:-120}

clang=$(command -v clang++ || true)
if [ -z "$clang" ]; then
  echo "SKIPPED: clang++ is not installed"
  exit 77
fi
if ! "$clang" --print-file-name=libclang_rt.fuzzer-x86_64.a >/dev/null ||
  [ ! -f "$("$clang" -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]; then
  echo "SKIPPED: the libFuzzer runtime (libclang-rt-dev) is not installed"
  exit 77
fi

mkdir -p "$work"
binary=$work/board_fuzz
"$clang" -std=c++20 -g -O1 -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -DTAVELIN_VERSION='"fuzz"' -I"$src" $(pkg-config --cflags Qt6Core Qt6Gui zlib) \
  "$src/tests/fuzz/board_fuzz.cpp" "$src/board/board_file.cpp" \
  $(pkg-config --libs Qt6Gui Qt6Core zlib) -o "$binary"

# The seeds stay as committed; what the fuzzer finds goes into the work folder.
corpus=$work/corpus
rm -rf "$corpus" "$work/artifacts"
mkdir -p "$corpus" "$work/artifacts"
cp "$src"/tests/fuzz/corpus/* "$corpus"/

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -rss_limit_mb: the reader's caps keep one input far below this; -timeout: seconds per input.
set +e
"$binary" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=5 \
  -max_len=65536 -dict="$src/tests/fuzz/board.dict" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$corpus" >"$work/fuzz.log" 2>&1
status=$?
set -e
grep -E "^#[0-9]+[[:space:]]*(INITED|DONE)|stat::|ERROR|SUMMARY|Test unit written" "$work/fuzz.log" || true
if [ "$status" -ne 0 ]; then
  echo "FAIL: the fuzzer stopped with status $status; see $work/fuzz.log and $work/artifacts"
  exit 1
fi
echo "fuzzed the board reader for $seconds s without a finding"
