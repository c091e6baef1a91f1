#!/usr/bin/env python3
"""Starts a program under Orca on a private desktop, presses keys, prints what Orca said.

Usage: run_program.py [--keys KEY...] [--delay S] [--keep] -- PROGRAM [ARGS...]

Keys are xdotool names (Tab, space, Return, shift+Tab). Each utterance is printed on a line of
its own, after the key that brought it ("> key"); "= start" lines give the seconds the session
and the program took to come up. Exits 77 (skipped) when a tool the session needs is missing.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import ScreenReader, required_tools  # noqa: E402

SKIP = 77


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", nargs="*", default=[])
    parser.add_argument("--delay", type=float, default=1.0, help="quiet seconds after a key")
    parser.add_argument("--keep", action="store_true", help="keep the session's folder")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = [a for a in args.program if a != "--"] if args.program[:1] == ["--"] else args.program
    if not program:
        parser.error("no program")
    missing = required_tools()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP
    with ScreenReader(keep=args.keep) as sr:
        print("> (Orca on)")
        for text in sr.utterances():
            print("  " + text)
        mark = sr.mark()
        sr.launch(program)
        for text in sr.wait_quiet(since=mark, quiet_s=args.delay):
            print("  " + text)
        for key in args.keys:
            mark = sr.mark()
            print("> " + key)
            sr.send_keys(key, delay_s=0)
            for text in sr.wait_quiet(since=mark, quiet_s=args.delay):
                print("  " + text)
        print("= start", {k: round(v, 2) for k, v in sr.timings.items()})
        if args.keep:
            print("= folder", sr.folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
