#!/usr/bin/env python3
"""Where the program's CPU of a profiled paced drag goes: per motion event and per frame.

Usage:
  python3 bench/paced_drag/paced_drag.py --build build/release --rounds 1 --profile perf.data
  python3 bench/paced_drag/perf_breakdown.py perf.data [--events 500] [--frames N] [--top 12]

Reads `perf script` of the profile (cpu-clock samples with DWARF stacks) and puts every sample
into one kind of work by the functions on its stack:
  frame       Qt's repaint of the window: the widgets' paints and the flush to the X server
  motion      a mouse event with the program's code on the stack: the pointer handler, what it
              changes in the widgets and the surface's flush into them
  delivery    the rest of a mouse event's way from Qt's platform layer to the widget
  x-input     reading and decoding what the X server sent, outside the above
  loop        the event loop, timers, posted events and the rest
  thread      the other threads: Qt's reader of the X connection
  cut         stacks perf could not unwind to the event loop (deep, or through Qt's hand-written
              pixel routines): mostly painting, by the functions left on them
and shows each kind's share and milliseconds, per motion event or per frame (--frames: how many
frames the drag painted; the benchmark prints them, about one per two events at 8 ms), with the
libraries and functions that spend it.
"""

import argparse
import collections
import re
import subprocess
import sys

MOUSE = re.compile(r"QApplicationPrivate::sendMouseEvent|QGuiApplicationPrivate::processMouseEvent")
FRAME = re.compile(r"QWidgetRepaintManager::|QBackingStore::flush|QWidgetPrivate::syncBackingStore")
X_INPUT = re.compile(r"QXcbConnection::|^xcb_|QXcbEventQueue")
ENTRY = re.compile(r"^(main|_start|__libc_start)")
KINDS = ["frame", "motion", "delivery", "x-input", "loop", "thread", "cut"]


def samples(script):
    """(pid, tid, stack from the leaf outwards as (symbol, library) pairs) for every sample."""
    stack, ids = [], (0, 0)
    for line in script:
        line = line.rstrip("\n")
        if not line.strip():
            if stack:
                yield ids[0], ids[1], stack
            stack = []
            continue
        if not line.startswith(("\t", " ")):
            m = re.match(r"\s*(\d+)/(\d+)", line)  # the sample's header: pid/tid time
            if m:
                ids = (int(m.group(1)), int(m.group(2)))
            continue
        m = re.match(r"\s*[0-9a-f]+ (.*) \((.*)\)$", line)
        if m:
            stack.append((m.group(1), m.group(2).rsplit("/", 1)[-1]))
    if stack:
        yield ids[0], ids[1], stack


def kind_of(pid, tid, stack):
    if tid != pid:
        return "thread"  # Qt's X event reader and the like, beside the event loop
    symbols = [symbol for symbol, _ in stack]
    if not any(ENTRY.match(symbol) for symbol in symbols):
        return "cut"  # the stack was too deep to unwind to the event loop
    if any(FRAME.search(symbol) for symbol in symbols):
        return "frame"
    if any(MOUSE.search(symbol) for symbol in symbols):
        ours = any(lib.startswith("tavelin") and not ENTRY.match(symbol) for symbol, lib in stack)
        return "motion" if ours else "delivery"
    if any(X_INPUT.search(symbol) for symbol in symbols):
        return "x-input"
    return "loop"


def library(name):
    name = re.sub(r"\.so.*", "", name)
    return {"[kernel.kallsyms]": "kernel"}.get(name, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("profile")
    parser.add_argument("--events", type=int, default=500)
    parser.add_argument("--frames", type=int, help="frames painted over the drag")
    parser.add_argument("--top", type=int, default=12)
    args = parser.parse_args()

    script = subprocess.run(["perf", "script", "-i", args.profile, "-F", "pid,tid,time,ip,sym,dso"],
                            capture_output=True, text=True, check=True).stdout.splitlines()
    count = collections.Counter()
    libraries = collections.defaultdict(collections.Counter)
    functions = collections.defaultdict(collections.Counter)
    first_user = collections.defaultdict(collections.Counter)
    outermost = collections.defaultdict(collections.Counter)
    total = 0
    for pid, tid, stack in samples(script):
        total += 1
        kind = kind_of(pid, tid, stack)
        count[kind] += 1
        symbol, lib = stack[0]
        libraries[kind][library(lib)] += 1
        functions[kind][f"{symbol} ({library(lib)})"] += 1
        # The innermost function of the program or of Qt on the stack: who asked for the work.
        for symbol, lib in stack:
            if lib.startswith(("libQt6", "tavelin")):
                first_user[kind][f"{symbol} ({library(lib)})"] += 1
                break
        # The outermost function of the program: which of its entries the work belongs to.
        for symbol, lib in reversed(stack):
            if lib.startswith("tavelin") and not ENTRY.match(symbol):
                outermost[kind][symbol] += 1
                break
    if total == 0:
        sys.exit("no samples")
    # cpu-clock samples at the recorded frequency; taken from the header.
    header = subprocess.run(["perf", "report", "-i", args.profile, "--header-only"],
                            capture_output=True, text=True).stdout
    freq = re.search(r"sample_freq\D*(\d+)", header)
    ms_per_sample = 1000.0 / int(freq.group(1)) if freq else None

    print(f"{total} samples" + (f", {total * ms_per_sample:.1f} ms" if ms_per_sample else ""))
    for kind in KINDS:
        n = count[kind]
        line = f"\n{kind:9s} {100.0 * n / total:5.1f} %"
        if ms_per_sample:
            ms = n * ms_per_sample
            line += f"  {ms:7.1f} ms"
            if kind == "frame" and args.frames:
                line += f"  = {ms / args.frames:.3f} ms per frame ({args.frames} frames)"
            elif kind != "frame":
                line += f"  = {ms / args.events:.3f} ms per motion event"
        print(line)
        if not n:
            continue
        print("  libraries: " + ", ".join(f"{lib} {100.0 * c / n:.0f} %"
                                          for lib, c in libraries[kind].most_common(8)))
        print("  functions (self):")
        for name, c in functions[kind].most_common(args.top):
            print(f"    {100.0 * c / n:5.1f} %  {name}")
        print("  innermost Qt or program function:")
        for name, c in first_user[kind].most_common(args.top):
            print(f"    {100.0 * c / n:5.1f} %  {name}")
        if outermost[kind]:
            print("  outermost program function:")
            for name, c in outermost[kind].most_common(args.top // 2):
                print(f"    {100.0 * c / n:5.1f} %  {name}")


if __name__ == "__main__":
    main()
