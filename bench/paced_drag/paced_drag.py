#!/usr/bin/env python3
"""The paced drag: what one motion event of a vertex drag at a real mouse's pace costs.

Usage (from the top of the source tree, after building with the benchmarks):

  python3 bench/paced_drag/paced_drag.py --build build/release [--rounds 3] [--out FILE]
      [--profile perf.data]   # also record one drag of the program with perf (by hand only;
                              # Debian package linux-perf), then: perf report -i perf.data

  python3 bench/paced_drag/paced_drag.py --build build/release --starts-only
                              # only the start and memory figures, against the bare window

or with every binary named (as ctest runs it): --program, --recording, --floor, --bare-window,
--surface-bench, --xvfb, --xdotool. On a private X server (Xvfb, no window manager) vertex Ａ of
the startup pentagon is dragged with xdotool along two circles of radius 60 in 500 steps, one
every 8 ms (a 125 Hz mouse). Each measured program is started fresh, and its CPU (user +
system) is taken from the press until it is idle again after the release, and divided by the
steps; the X server's CPU over the same span is taken too, so that work moved into the server is
no gain.

Measured in each of --rounds rounds, alternately: the program; the floor, a bare Qt Widgets
window of the same size that repaints per frame (paced as the program is) the areas the program
repainted in a recorded run, by copying an image; and the floor's idle mode, which receives the
drag and repaints nothing (Qt's own cost of the motion events). The medians are reported, with
the yardstick of the same run: the bare clear of the whole bitmap (surface_bench's FullClear).

The recorded run gives the drag's latency too: for each motion event from the press to the
release, the time from its arrival in the program to the end of the flush of the first frame
that ends after it arrived, a frame being a paint of the drawing surface and the flush of the
window after it (see recording_main.cpp): the median and 99th percentile, and the motion events
per frame. A report only: it never fails the run.

Then the program and the bare window (a Qt Widgets window of the same size with the program's
controls, captions and faces, and a white widget where the drawing surface is) are started 7
times each, in turn: the time from the start to the window on the screen (xdotool finds it
shown), their medians and the program's ratio; and the resident memory 3 s after the first start
(VmRSS), with the mappings that differ most (/proc/PID/smaps by library, font, heap, anonymous).

Prints the figures and writes them to --out (text), next to it as JSON (.json) and the recorded
paints (_paints.txt). Exits 0 when the program's cost per event is within the gross bound
(3 x 1.2 x the floor's; over it, the rounds are measured once more and all count), 1 above it or
when the drag could not be measured or the program's start takes more than 5 x the bare
window's, 77 (skipped) when Xvfb or xdotool is missing or the program
is not built as it ships (sanitizers, debug): its figures are judged only for that build.
"""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from math import cos, pi, sin

SKIP = 77
STEPS = 500
PACE = "0.008"
RADIUS = 60
SCREEN = "1280x1024x24"
# Vertex Ａ of the startup pentagon in surface pixels, and the surface's place in the window.
VERTEX_A = (400, 100)
SURFACE_ORIGIN = (8, 48)
WINDOW_SIZE = (1024, 687)
# The program's cost per event may reach this many times the floor's before the run fails:
# three times the target of 1.2 times the floor, so that only a gross regression does.
TARGET_RATIO = 1.2
GROSS_FACTOR = 3.0
# Idle: less CPU than this over the quiet span. A quiet span is sampled this often.
QUIET_MS = 0.5
QUIET_SPAN_S = 0.3
SAMPLE_S = 0.05

# Memory is read this long after a start, when the window has settled.
MEMORY_PROBE_S = 3.0
# The program's start may take this many times the bare window's before the run fails: only a
# gross regression (a start that waits for something) should.
START_GROSS_FACTOR = 5.0

PROGRAM_CAPTION = "^Tavelin \\(by Oskaro\\)$"
BARE_CAPTION = "^Paced drag bare window$"
FLOOR_CAPTION = "^Paced drag floor$"
IDLE_CAPTION = "^Paced drag floor \\(idle\\)$"


class Failure(Exception):
    pass


def cpu_ms(pid):
    """CPU used so far by a process, user and system, in ms: schedstat (ns) where the kernel
    keeps it, else utime + stime from stat."""
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[0]) / 1e6
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as f:
        text = f.read()
    fields = text[text.rindex(")") + 2:].split()  # from field 3, the state
    return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")


def wait_idle(pid, deadline_s=30):
    """Waits until the process spends less than QUIET_MS over QUIET_SPAN_S; returns its CPU at
    the start of that quiet span, so that the quiet span itself does not count."""
    samples = [(time.monotonic(), cpu_ms(pid))]
    end = samples[0][0] + deadline_s
    while samples[-1][0] < end:
        time.sleep(SAMPLE_S)
        now = (time.monotonic(), cpu_ms(pid))
        samples.append(now)
        if now[0] - samples[0][0] < QUIET_SPAN_S:
            continue
        first = next(s for s in samples if now[0] - s[0] <= QUIET_SPAN_S)
        if now[1] - first[1] < QUIET_MS:
            return first[1]
    raise Failure(f"process {pid} did not come to rest within {deadline_s} s")


class XServer:
    def __init__(self, xvfb):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            [xvfb, "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    raise Failure("Xvfb ended before it named its display")
                number += chunk
        self.display = ":" + number.decode().strip()

    @property
    def pid(self):
        return self.process.pid

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Runner:
    def __init__(self, args, server):
        self.args = args
        self.server = server
        self.env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def xdotool(self, *words, timeout=60):
        done = subprocess.run([self.args.xdotool, *map(str, words)], env=self.env,
                              capture_output=True, text=True, timeout=timeout)
        return done.stdout if done.returncode == 0 else None

    def start(self, command, caption):
        """Starts a program and waits for its window and for it to rest; returns the process
        and the window's top-left corner on the screen. A program that showed no window is
        started once more: on a busy machine a client now and then fails to connect."""
        try:
            return self.start_once(command, caption)
        except Failure as e:
            if self.server.process.poll() is not None:
                raise
            print(f"paced drag: {e}\npaced drag: starting it once more")
            return self.start_once(command, caption)

    def start_once(self, command, caption):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        end = time.monotonic() + 30
        while time.monotonic() < end and process.poll() is None:
            found = self.xdotool("search", "--onlyvisible", "--name", caption)
            windows = found.split() if found else []
            if len(windows) == 1:
                shell = self.xdotool("getwindowgeometry", "--shell", windows[0]) or ""
                values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
                if all(k in values for k in ("X", "Y", "WIDTH", "HEIGHT")):
                    size = (int(values["WIDTH"]), int(values["HEIGHT"]))
                    if size != WINDOW_SIZE:
                        stop(process)
                        raise Failure(f"the window of {command[0]} is {size[0]} x {size[1]}, "
                                      f"not {WINDOW_SIZE[0]} x {WINDOW_SIZE[1]}: the drag "
                                      "would miss Ａ")
                    wait_idle(process.pid)
                    return process, (int(values["X"]), int(values["Y"]))
            time.sleep(0.05)
        output = stop(process)
        if self.server.process.poll() is not None:
            raise Failure(f"the X server ended (status {self.server.process.returncode})")
        raise Failure(f"no window of {command[0]} within 30 s; its output:\n{output}")

    def start_timed(self, command, caption, memory_probe_s=None):
        """Starts the program once; returns the ms from the start to its window on the screen
        (None when none showed) and the CPU it had used by then; when `memory_probe_s` is given,
        its resident memory in MiB and by mapping (see mapped_mib) that long after the start;
        and its output and exit status."""
        began = time.monotonic()
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        shown_ms, shown_cpu_ms, rss, mappings = None, None, None, None
        try:
            end = began + 30
            while time.monotonic() < end and process.poll() is None:
                found = self.xdotool("search", "--onlyvisible", "--name", caption)
                if found and found.split():
                    shown_ms = (time.monotonic() - began) * 1000
                    shown_cpu_ms = cpu_ms(process.pid)
                    break
                time.sleep(0.005)
            if shown_ms is not None and memory_probe_s is not None:
                time.sleep(max(0.0, memory_probe_s - (time.monotonic() - began)))
                rss, mappings = resident_mib(process.pid), mapped_mib(process.pid)
        finally:
            output = stop(process)
        return shown_ms, shown_cpu_ms, rss, mappings, output, process.returncode

    def startup(self, programs, starts=7, memory_probe_s=MEMORY_PROBE_S):
        """Starts each of `programs` ((name, command, caption)) `starts` times, in turn, so that
        a busy spell of the machine falls on all alike, after one start that does not count.
        Returns per name the ms from each start to its window on the screen and the CPU it had
        used by then, its resident memory in MiB and by mapping `memory_probe_s` after its
        first start (None when it cannot be read), and what went wrong with a start that showed
        no window (None when none). Figures for the report: nothing here fails a run."""
        figures = {name: {"runs_ms": [], "cpu_ms": [], "rss_mib": None, "mappings": None,
                          "trouble": None}
                   for name, _, _ in programs}
        # The first client of a fresh X server pays for its setup (the keymap): a start that
        # does not count takes that.
        self.start_timed(*programs[-1][1:])
        for start in range(starts):
            # Each goes first as often as last.
            for name, command, caption in programs[::1 if start % 2 == 0 else -1]:
                f = figures[name]
                shown_ms, cpu, rss, mappings, output, status = self.start_timed(
                    command, caption, memory_probe_s if start == 0 else None)
                if shown_ms is None:
                    if f["trouble"] is None:
                        f["trouble"] = (f"start {start + 1} showed no window (exit status "
                                        f"{status}); its output: {output.strip() or 'none'}")
                    continue
                f["runs_ms"].append(shown_ms)
                f["cpu_ms"].append(cpu)
                if start == 0:
                    f["rss_mib"], f["mappings"] = rss, mappings
        return figures

    def drag_words(self, corner):
        """One xdotool command chain: to Ａ, press, the steps 8 ms apart, release."""
        def at(p):
            return ["mousemove", corner[0] + SURFACE_ORIGIN[0] + p[0],
                    corner[1] + SURFACE_ORIGIN[1] + p[1]]
        words = at(VERTEX_A) + ["sleep", "0.2", "mousedown", "1", "sleep", "0.1"]
        # Two turns round a circle whose top is Ａ, back to Ａ at the end.
        for step in range(1, STEPS + 1):
            t = 4 * pi * step / STEPS
            p = (VERTEX_A[0] + round(RADIUS * sin(t)),
                 VERTEX_A[1] + RADIUS - round(RADIUS * cos(t)))
            words += at(p) + ["sleep", PACE]
        return words + ["mouseup", "1"]

    def measure(self, command, caption, profile=None):
        """Drags in a fresh instance of the program; returns its figures and its output."""
        process, corner = self.start(command, caption)
        try:
            words = self.drag_words(corner)
            # The pointer rests at Ａ first, so that only the drag counts.
            self.xdotool(*words[:3])
            wait_idle(process.pid)
            recorder = None
            if profile:
                recorder = subprocess.Popen(
                    # Qt's libraries keep no frame pointers: the stacks are unwound from DWARF.
                    ["perf", "record", "-e", "cpu-clock", "-F", "10000", "--call-graph",
                     "dwarf,32768",
                     "-o", profile, "-p", str(process.pid)],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(0.5)
            program0, server0 = cpu_ms(process.pid), cpu_ms(self.server.pid)
            wall0 = time.monotonic()
            if self.xdotool(*words[3:], timeout=120) is None:
                raise Failure("xdotool failed during the drag")
            wall = time.monotonic() - wall0
            program1 = wait_idle(process.pid)
            server1 = cpu_ms(self.server.pid)
            if recorder:
                recorder.send_signal(signal.SIGINT)
                recorder.wait(30)
        finally:
            output = stop(process)
        return {
            "ms_per_event": (program1 - program0) / STEPS,
            "server_s": (server1 - server0) / 1000,
            "drag_s": wall,
        }, output


def resident_mib(pid):
    """Resident memory of a process in MiB (VmRSS), or None when it cannot be read."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except (OSError, ValueError, IndexError):
        pass
    return None


def mapped_mib(pid):
    """Resident memory of a process by mapping, in MiB: each file mapped by its name (a library,
    a font), and [heap], [stack], "anonymous" and the like; None when /proc/PID/smaps cannot be
    read."""
    groups = {}
    name = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                fields = line.split()
                if not fields:
                    continue
                if re.fullmatch(r"[0-9a-f]+-[0-9a-f]+", fields[0]):
                    path = " ".join(fields[5:]).removesuffix(" (deleted)")
                    name = (os.path.basename(path) if path.startswith("/")
                            else path or "anonymous")
                elif fields[0] == "Rss:" and name is not None:
                    groups[name] = groups.get(name, 0.0) + int(fields[1]) / 1024
    except (OSError, ValueError, IndexError):
        return None
    return groups


def mapping_differences(ours, bare, top=8):
    """The mappings whose resident memory differs most between the program and the bare
    window: (name, program MiB, bare window MiB), largest difference first."""
    names = set(ours) | set(bare)
    rows = [(n, ours.get(n, 0.0), bare.get(n, 0.0)) for n in names]
    rows.sort(key=lambda r: abs(r[1] - r[2]), reverse=True)
    return [r for r in rows[:top] if abs(r[1] - r[2]) >= 0.05]


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.stdout.read() if process.stdout else ""


def clear_yardstick_us(surface_bench):
    """The bare clear of the whole bitmap, surface_bench's FullClear, in µs (median of 5)."""
    done = subprocess.run(
        [surface_bench, "--benchmark_filter=^FullClear$", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise Failure(f"surface_bench failed:\n{done.stderr}")
    units = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    for b in json.loads(done.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            return b["cpu_time"] * units[b.get("time_unit", "ns")]
    raise Failure("surface_bench reported no median of FullClear")


def recorded_paints(path):
    """How many paints the recording holds from the press on."""
    pressed, paints = False, 0
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2 and fields[1] == "press":
                pressed = True
            elif pressed and len(fields) >= 2 and fields[1] == "paint":
                paints += 1
    return paints


def recorded_latency(path):
    """The drag's latency in the recording: for each motion event between the press and the
    release, the ms from its arrival to the end of the flush of the first frame that ends after
    it arrived; their median and 99th percentile, how many events and how many frames showed
    them, the events per frame on average and at most, and the median time of those frames from
    the start of the surface's paint to the end of the flush. None when the recording holds no
    such figures (a report, never a failure)."""
    moves, frames, state = [], [], "before"
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2:
                continue
            try:
                if fields[1] == "press" and state == "before":
                    state = "dragging"
                elif fields[1] == "release" and state == "dragging":
                    state = "after"
                elif fields[1] == "move" and state == "dragging" and len(fields) >= 3:
                    moves.append(int(fields[2]))
                elif fields[1] == "frame" and len(fields) >= 4:
                    frames.append((int(fields[2]), int(fields[3])))
            except ValueError:
                continue
    frames.sort(key=lambda frame: frame[1])
    latencies_ms, shown_by = [], {}
    i = 0
    for arrival in sorted(moves):
        while i < len(frames) and frames[i][1] <= arrival:
            i += 1
        if i == len(frames):
            break  # no frame showed it: the program was ended first
        latencies_ms.append((frames[i][1] - arrival) / 1000)
        shown_by[i] = shown_by.get(i, 0) + 1
    if len(latencies_ms) < 2:
        return None
    return {
        "latency_median_ms": statistics.median(latencies_ms),
        "latency_p99_ms": statistics.quantiles(latencies_ms, n=100, method="inclusive")[98],
        "latency_max_ms": max(latencies_ms),
        "latency_events": len(latencies_ms),
        "latency_events_unshown": len(moves) - len(latencies_ms),
        "latency_frames": len(shown_by),
        "events_per_frame": len(latencies_ms) / len(shown_by),
        "events_per_frame_max": max(shown_by.values()),
        "frame_paint_flush_median_ms": statistics.median(
            (frames[k][1] - frames[k][0]) / 1000 for k in shown_by),
    }


def latency_lines(r):
    """The lines of the latency figures, or a line saying they are missing."""
    if r.get("latency_median_ms") is None:
        return ["  latency     not measured: the recording holds no moves and frames of the drag"]
    return [
        f"  latency     median {r['latency_median_ms']:.1f} ms, 99th percentile "
        f"{r['latency_p99_ms']:.1f} ms from a motion event to the flush of its frame "
        f"({r['latency_events']} events, {r['latency_frames']} frames)",
        f"  per frame   {r['events_per_frame']:.2f} motion events on average, at most "
        f"{r['events_per_frame_max']}",
    ]


def start_figures(starts):
    """The start figures of Runner.startup under the keys of the JSON figures: the program's
    as startup_..., the bare window's as bare_startup_..."""
    result = {}
    for name, prefix in (("program", "startup"), ("bare", "bare_startup")):
        f = starts[name]
        result.update({
            f"{prefix}_median_ms": statistics.median(f["runs_ms"]) if f["runs_ms"] else None,
            f"{prefix}_trouble": f["trouble"],
            f"{prefix}_runs_ms": f["runs_ms"],
            f"{prefix}_cpu_median_ms": statistics.median(f["cpu_ms"]) if f["cpu_ms"] else None,
            f"{prefix}_rss_mib": f["rss_mib"],
            f"{prefix}_mappings_mib": f["mappings"],
        })
    return result


def start_report(r):
    """The lines of the start and memory figures, program against bare window, and whether the
    program's start is within the gross bound (a start not measured passes)."""
    lines = []
    ours, bare = r["startup_median_ms"], r["bare_startup_median_ms"]

    def runs(key):
        return ", ".join(f"{t:.0f}" for t in r[key])

    for label, prefix in (("program", "startup"), ("bare window", "bare_startup")):
        median = r[f"{prefix}_median_ms"]
        lines.append(
            f"  start       {label}: {median:.0f} ms to the shown window, median of "
            f"{len(r[prefix + '_runs_ms'])} starts (runs {runs(prefix + '_runs_ms')}); "
            f"CPU by then {r[prefix + '_cpu_median_ms']:.0f} ms"
            if median is not None else f"  start       {label}: no start showed its window")
    passed = True
    if ours is not None and bare:
        passed = ours <= START_GROSS_FACTOR * bare
        lines.append(f"  start       program / bare window = {ours / bare:.2f}, "
                     f"{ours - bare:+.0f} ms (fails above {START_GROSS_FACTOR:.0f})")
    rss, bare_rss = r["startup_rss_mib"], r["bare_startup_rss_mib"]
    for label, value in (("program", rss), ("bare window", bare_rss)):
        lines.append(f"  memory      {label}: " +
                     (f"{value:.1f} MiB resident {MEMORY_PROBE_S:.0f} s after the start"
                      if value is not None else "resident memory not readable") +
                     ("" if value is None or 1 < value < 1024 else
                      " (outside 1 MiB .. 1 GiB: worth a look)"))
    if rss is not None and bare_rss is not None:
        lines.append(f"  memory      program - bare window = {rss - bare_rss:+.1f} MiB "
                     f"(program / bare window = {rss / bare_rss:.2f})")
    ours_map, bare_map = r["startup_mappings_mib"], r["bare_startup_mappings_mib"]
    if ours_map is not None and bare_map is not None:
        for name, a, b in mapping_differences(ours_map, bare_map):
            lines.append(f"    {name:<36} {a - b:+6.1f} MiB ({a:.1f} against {b:.1f})")
    for prefix in ("startup", "bare_startup"):
        if r[f"{prefix}_trouble"]:
            lines.append(f"  note        {r[prefix + '_trouble']}")
    return lines, passed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", help="a build directory; names every binary in it")
    parser.add_argument("--program")
    parser.add_argument("--recording")
    parser.add_argument("--floor")
    parser.add_argument("--bare-window")
    parser.add_argument("--surface-bench")
    parser.add_argument("--xvfb", default=shutil.which("Xvfb"))
    parser.add_argument("--xdotool", default=shutil.which("xdotool"))
    parser.add_argument("--optimised", choices=["yes", "no"], default="yes")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--out", help="where the figures are written (default: in the build)")
    parser.add_argument("--profile", help="record one more drag of the program with perf here")
    parser.add_argument("--starts-only", action="store_true",
                        help="measure only the starts and memory against the bare window")
    args = parser.parse_args()
    if args.build:
        b = args.build
        args.program = args.program or os.path.join(b, "app", "tavelin")
        here = os.path.join(b, "bench", "paced_drag")
        args.recording = args.recording or os.path.join(here, "tavelin_recording")
        args.floor = args.floor or os.path.join(here, "paced_drag_floor")
        args.bare_window = args.bare_window or os.path.join(here, "paced_drag_bare_window")
        args.surface_bench = args.surface_bench or os.path.join(b, "bench", "surface_bench")
        args.out = args.out or os.path.join(here, "paced_drag.txt")
    if not all([args.program, args.recording, args.floor, args.bare_window, args.surface_bench]):
        parser.error("name a build directory or every binary")

    if args.optimised != "yes":
        print("paced drag: the program is built with sanitizers or without optimisation; "
              "its figures are judged only for the optimised build: not measured")
        return SKIP
    for tool in ("xvfb", "xdotool"):
        path = getattr(args, tool)
        if not path or not os.access(path, os.X_OK):
            print(f"paced drag: {tool} is missing, not measured")
            return SKIP

    server = XServer(args.xvfb)
    runner = Runner(args, server)
    if args.starts_only:
        try:
            starts = runner.startup([("program", [args.program], PROGRAM_CAPTION),
                                     ("bare", [args.bare_window], BARE_CAPTION)])
        except (Failure, subprocess.TimeoutExpired, OSError) as e:
            print(f"paced drag: {e}")
            return 1
        finally:
            server.stop()
        lines, passed = start_report(start_figures(starts))
        print("\n".join(lines))
        return 0 if passed else 1
    try:
        yard = [clear_yardstick_us(args.surface_bench)]
        with tempfile.TemporaryDirectory() as scratch:
            # Kept next to the figures, for a look at what a frame repaints.
            paints = (os.path.splitext(args.out)[0] + "_paints.txt" if args.out
                      else os.path.join(scratch, "paints.txt"))
            runner.measure([args.recording, paints], PROGRAM_CAPTION)
            recorded = recorded_paints(paints)
            try:
                latency = recorded_latency(paints)
            except (OSError, ValueError, statistics.StatisticsError) as e:
                print(f"paced drag: latency not measured: {e}")
                latency = None
            if recorded < STEPS // 8:
                raise Failure(f"the recorded drag repainted the surface only {recorded} times: "
                              "did the press at Ａ catch the vertex?")
            ours, floor, idle, floor_frames = [], [], [], []

            def rounds():
                for _ in range(args.rounds):
                    ours.append(runner.measure([args.program], PROGRAM_CAPTION)[0])
                    figures, output = runner.measure([args.floor, "--replay", paints],
                                                     FLOOR_CAPTION)
                    floor.append(figures)
                    m = re.findall(r"painted (\d+) frames", output)
                    if m:
                        floor_frames.append(int(m[-1]))
                    idle.append(runner.measure([args.floor, "--idle"], IDLE_CAPTION)[0])

            def ratio():
                return (statistics.median(r["ms_per_event"] for r in ours) /
                        statistics.median(r["ms_per_event"] for r in floor))

            rounds()
            # The machine is shared: over the bound, as many rounds again are measured and the
            # medians of all count.
            if ratio() > GROSS_FACTOR * TARGET_RATIO:
                print(f"paced drag: program / floor = {ratio():.2f}, over the bound: measuring "
                      "again")
                rounds()
            yard.append(clear_yardstick_us(args.surface_bench))
            if args.profile:
                runner.measure([args.program], PROGRAM_CAPTION, profile=args.profile)
            starts = runner.startup([("program", [args.program], PROGRAM_CAPTION),
                                     ("bare", [args.bare_window], BARE_CAPTION)])
    except (Failure, subprocess.TimeoutExpired, OSError) as e:
        print(f"paced drag: {e}")
        return 1
    finally:
        server.stop()

    def median(runs, key):
        return statistics.median(r[key] for r in runs)

    result = {
        "steps": STEPS,
        "pace_ms": float(PACE) * 1000,
        "rounds": len(ours),
        "program_ms_per_event": median(ours, "ms_per_event"),
        "program_server_s": median(ours, "server_s"),
        "floor_ms_per_event": median(floor, "ms_per_event"),
        "floor_server_s": median(floor, "server_s"),
        "idle_ms_per_event": median(idle, "ms_per_event"),
        "idle_server_s": median(idle, "server_s"),
        "drag_s": median(ours, "drag_s"),
        "clear_us": statistics.median(yard),
        "recorded_paints": recorded,
        "floor_frames": statistics.median(floor_frames) if floor_frames else None,
        "program_runs_ms_per_event": [r["ms_per_event"] for r in ours],
        "floor_runs_ms_per_event": [r["ms_per_event"] for r in floor],
        "idle_runs_ms_per_event": [r["ms_per_event"] for r in idle],
        **start_figures(starts),
        **(latency or {"latency_median_ms": None}),
    }
    clear_ms = result["clear_us"] / 1000
    result["bare_clears"] = result["program_ms_per_event"] / clear_ms
    result["floor_bare_clears"] = result["floor_ms_per_event"] / clear_ms
    result["program_to_floor"] = result["program_ms_per_event"] / result["floor_ms_per_event"]
    bound = GROSS_FACTOR * TARGET_RATIO
    result["gross_bound_ratio"] = bound
    passed = result["program_to_floor"] <= bound
    start_lines, start_passed = start_report(result)

    def runs(key):
        return ", ".join(f"{v:.3f}" for v in result[key])

    r = result
    text = "\n".join([
        f"paced drag: {STEPS} steps at {r['pace_ms']:.0f} ms (took {r['drag_s']:.2f} s), "
        f"median of {len(ours)} rounds",
        f"  program     {r['program_ms_per_event']:.3f} ms per motion event "
        f"(runs {runs('program_runs_ms_per_event')}); X server {r['program_server_s']:.3f} s",
        f"  floor       {r['floor_ms_per_event']:.3f} ms per motion event "
        f"(runs {runs('floor_runs_ms_per_event')}); X server {r['floor_server_s']:.3f} s; "
        f"{r['floor_frames']} frames of {recorded} recorded",
        f"  idle floor  {r['idle_ms_per_event']:.3f} ms per motion event "
        f"(runs {runs('idle_runs_ms_per_event')}); X server {r['idle_server_s']:.3f} s",
    ] + latency_lines(r) + [
        f"  yardstick   {r['clear_us']:.1f} µs, the bare clear of the bitmap",
        f"  program     {r['bare_clears']:.1f} bare clears per motion event "
        f"(floor {r['floor_bare_clears']:.1f})",
        f"  program / floor = {r['program_to_floor']:.2f} (target {TARGET_RATIO}, "
        f"fails above {bound:.1f})",
    ] + start_lines)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text + "\n")
        with open(os.path.splitext(args.out)[0] + ".json", "w") as f:
            json.dump(result, f, indent=2)
        print(f"  figures written to {args.out}")
    if not start_passed:
        print(f"paced drag: the program takes more than {START_GROSS_FACTOR:.0f} times the bare "
              "window's time to show its window")
        return 1
    if not passed:
        print(f"paced drag: a motion event costs the program {r['program_to_floor']:.2f} times "
              f"the floor's, more than {bound:.1f}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
