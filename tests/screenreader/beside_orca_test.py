#!/usr/bin/env python3
"""A session starts and speaks while another Orca of the same user runs, and leaves that one be.

Usage: beside_orca_test.py

Orca 43 quits at its start when `pgrep -u UID -x orca` finds another process of that name, so a
developer or a build machine with a screen reader on would fail every screen-reader test. A
stand-in with the process name orca (a copy of sleep under that name: the name pgrep -x matches)
runs beside the session; the session's Orca must come up and speak, and the stand-in must still
run afterwards. Exits 77 (skipped) when a tool the session needs is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Failure, ScreenReader, required_tools  # noqa: E402

SKIP = 77


def main():
    missing = required_tools()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP
    folder = tempfile.mkdtemp(prefix="other-orca-")
    stand_in = os.path.join(folder, "orca")
    shutil.copy(shutil.which("sleep"), stand_in)
    other = subprocess.Popen([stand_in, "120"])
    try:
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                               capture_output=True, text=True).stdout.split()
        if str(other.pid) not in found:
            print("FAIL the stand-in is not found as an Orca:", found)
            return 1
        try:
            with ScreenReader() as sr:
                said = sr.utterances()
                print(f"ok   Orca started beside another one and said {said}")
        except Failure as e:
            print("FAIL", e)
            return 1
        if other.poll() is not None:
            print("FAIL the other Orca was ended")
            return 1
        print("ok   the other Orca still runs")
        return 0
    finally:
        other.kill()
        other.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
