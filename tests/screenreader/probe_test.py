#!/usr/bin/env python3
"""What Orca says of the probe window's ways to publish a text while its board keeps the focus.

Usage: probe_test.py PROBE_BINARY

One session, one probe; each row presses one key on the board and compares what Orca said
after it (key echo left out) with what the row expects. The rows run in order: the probe
numbers its texts, and an item that already has the accessibility focus stays silent. The
board keeps the keyboard focus throughout, or the next row's key would not reach it.
Exits 77 (skipped) when a tool the session needs is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Failure, ScreenReader, required_tools, spoken_form  # noqa: E402

SKIP = 77
DELAY_MS = 500  # the probe publishes this long after the key, once the key's echo is over
KEY_ECHO = {"a", "b", "c", "2", "7", "9"}


def said_of(utterances):
    return [t for t in utterances if t not in KEY_ECHO]


def text(way, count):
    return spoken_form(f"方法{way} ∠Ａ {90 + count}度 合計 540度")


# (case, key, what is said after the key's echo); count is the probe's announcement number.
ROWS = [
    ("an item of the board takes the accessibility focus", "a",
     lambda n: [text("a", n) + "."]),
    ("the item that has it already says nothing", "a", lambda n: []),
    ("a second item", "b", lambda n: [text("b", n) + "."]),
    ("the first item again", "b", lambda n: [text("b", n) + "."]),
    ("a shown notification is said with its role", "7",
     lambda n: [f"notification {text('7', n)}."]),
    # Qt 6.4 sends the object, not the new text, with a description change: Orca says nothing.
    ("the board's description changes", "2", lambda n: []),
    ("a label takes the focus; the board takes it back, with its description", "9",
     lambda n: [f"{text('9', n)} label.", "作図画面.", text("2", n - 1) + "."]),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = required_tools()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP
    failures = 0
    with ScreenReader() as sr:
        sr.launch([sys.argv[1], str(DELAY_MS)])
        sr.wait_quiet()
        print(f"session {sr.timings['start_s']:.2f} s, probe window {sr.timings['launch_s']:.2f} s")
        for count, (case, key, expected) in enumerate(ROWS, 1):
            mark = sr.mark()
            sr.send_keys(key, delay_s=0)
            # What is expected may come late on a busy machine; then a quiet spell shows
            # whether more follows.
            want = expected(count)
            try:
                sr.wait_for(lambda s: len(said_of(s)) >= len(want), since=mark, timeout=15)
            except Failure:
                pass
            said = said_of(sr.wait_quiet(since=mark, quiet_s=1.0 + DELAY_MS / 1000))
            ok = said == want
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {case}: said {said}"
                  + ("" if ok else f", expected {want}"))
    print(f"{len(ROWS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
