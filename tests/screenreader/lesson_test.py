#!/usr/bin/env python3
"""A short lesson under Orca: what a pupil who cannot see the board hears.

Usage: lesson_test.py TAVELIN_BINARY

The real program on a private desktop (screenreader.py), driven by keys: Tab to the board (Ａ is
picked), one arrow that changes no angle and its Ctrl+Z, Ａ dragged by the mouse for 1.5 s, Ａ
moved by the arrows, Orca's "where am I", 六角形 chosen in the list, "angle" ticked, Orca's review
of the screen line by line, Ctrl+Z, and Ctrl+C, whose notice over the board is said. Each step's
utterances are compared with what the pupil must hear: the angles once they settle, in one utterance, nothing for each single step of a move, the
end of a drag within a second of the release; "where am I" reads the picked vertex, and the
review finds no old news and the vertices on a line of their own. The program's news comes as
Orca's notification ("notification" and the text). Prints every utterance, for the record.
Exits 77 (skipped) when a tool the session needs is missing.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Failure, ScreenReader, required_tools, spoken_form  # noqa: E402

SKIP = 77
KEY_DELAY_S = 0.15  # faster than the settling of the angles: a move's steps come as one series
SETTLE_S = 2.0  # a quiet spell longer than the announcer's wait


KEY_ECHOES = {"tab", "space", "return", "left shift", "left control", "left", "right", "up",
              "down", "num lock on", "num lock off"}
NOTICE = "notification "  # Orca's word for the role of the program's news
END_OF_DRAG_S = 1.0  # the end of a drag is said within this of the release (reported)
# Fails only beyond this: Orca and the speech server share a busy machine with the test. The
# program's own wait after a release is checked without a clock in the window's announcer test.
END_OF_DRAG_FAIL_S = 2.5


def is_key_echo(text):
    # Orca's own echo of the keys pressed (the keypad's keys echo as their digits).
    return text in KEY_ECHOES or re.fullmatch(r"[0-9]", text) is not None


def speech(said):
    return [t for t in said if not is_key_echo(t)]


def pattern(text):
    """A regular expression of an expected utterance: spoken form, a final full stop optional,
    and # standing for any whole number."""
    escaped = re.escape(spoken_form(text)).replace("\\#", "#").replace("#", "-?[0-9]+")
    return re.compile(escaped + r"\.?")


class Lesson:
    def __init__(self, sr):
        self.sr = sr
        self.failures = 0
        self.record = []

    def step(self, name, keys, check, delay_s=KEY_DELAY_S):
        mark = self.sr.mark()
        self.sr.send_keys(*keys, delay_s=delay_s)
        said = self.sr.wait_quiet(since=mark, quiet_s=SETTLE_S, timeout=30)
        return self.judge(name, said, check(said, speech(said)))

    def judge(self, name, said, problem):
        self.record.append((name, said))
        self.failures += problem is not None
        print(f"{'ok  ' if problem is None else 'FAIL'} {name}: said {said}"
              + ("" if problem is None else f"; {problem}"))
        return speech([item[1] if isinstance(item, tuple) else item for item in said])

    def review(self, name, check):
        """Orca's flat review, line by line: up (keypad 7) until the top line comes twice, then
        down (keypad 9) until the bottom's does; check gets the lines read, top first."""
        def line(key):
            mark = self.sr.mark()
            self.sr.send_keys(key, delay_s=0)
            return " ".join(speech(self.sr.wait_quiet(since=mark, quiet_s=0.4, timeout=10)))

        top = line("KP_7")
        for _ in range(40):
            above = line("KP_7")
            if above in (top, ""):
                break
            top = above
        lines = [top]
        for _ in range(60):
            below = line("KP_9")
            if below in (lines[-1], ""):
                break
            lines.append(below)
        self.judge(name, lines, check(lines))

    def drag(self, name, window, start, end, seconds, check):
        """A drag by the mouse that takes about `seconds`; check gets the utterances with the
        seconds from the release to each."""
        mark = self.sr.mark()
        steps = 30
        began = time.monotonic()
        self.sr.drag(window, start, end, steps=steps, pause_s=seconds / steps)
        released = time.monotonic()
        timed, count = [], 0
        while time.monotonic() - max([released] + [released + t for t, _ in timed]) < SETTLE_S:
            said = self.sr.utterances(mark)
            for text in said[count:]:
                timed.append((time.monotonic() - released, text))
            count = len(said)
            time.sleep(0.01)
        timed = [(round(t, 2), text) for t, text in timed if not is_key_echo(text)]
        print(f"     the drag took {released - began:.2f} s")
        return self.judge(name, timed, check(timed))


def says(*expected):
    """The words heard (key echoes left out) are exactly these utterances, in this order."""
    patterns = [pattern(e) for e in expected]

    def check(said, heard):
        if len(heard) != len(patterns) or not all(p.fullmatch(h) for p, h in zip(patterns, heard)):
            return f"expected {[spoken_form(e) for e in expected]}"
        return None
    return check


def ends_with(*expected):
    """The last utterances heard are these (what comes before them is Orca's reading of the
    controls passed on the way)."""
    patterns = [pattern(e) for e in expected]

    def check(said, heard):
        tail = heard[-len(patterns):]
        if len(tail) != len(patterns) or not all(p.fullmatch(h) for p, h in zip(patterns, tail)):
            return f"expected to end with {[spoken_form(e) for e in expected]}"
        return None
    return check


def notice(text):
    return NOTICE + text


def value_of(text, name):
    """The number said after `name` ("∠Ａ", "頂点Ａ") in an utterance, or None."""
    found = re.search(re.escape(spoken_form(name)) + r" (-?[0-9]+)", text)
    return found and found.group(1)


def where_am_i(vertex, value):
    """Orca's "where am I" on the board: its role, the picked vertex with its angle as it is
    now, its place in the list; no news."""
    wanted = pattern(f"頂点{vertex} {value}度")

    def check(said, heard):
        if not any(wanted.fullmatch(h) for h in heard):
            return f"expected {spoken_form(f'頂点{vertex} {value}度')} among what was said"
        if any(NOTICE.strip() in h or "元に戻しました" in h for h in heard):
            return "news read as the place"
        return None
    return check


def board_review(vertices, news):
    """The review's lines: one holds the board's vertices and nothing else; no line mixes a
    vertex with the panel; no line holds any news said before."""
    board = pattern(" ".join(f"頂点{v} #度" for v in vertices))

    def check(lines):
        if not any(board.fullmatch(line) for line in lines):
            return f"no line of the vertices {board.pattern}"
        for line in lines:
            if "頂点" in line and not board.fullmatch(line):
                return f"a vertex shares a line: {line!r}"
            if NOTICE.strip() in line or any(spoken_form(n) in line for n in news):
                return f"news in the review: {line!r}"
        return None
    return check


def end_of_drag(vertex):
    """At most one utterance a second while the drag goes on; the last, with the values the drag
    left, within END_OF_DRAG_S of the release (failing beyond END_OF_DRAG_FAIL_S)."""
    def check(timed):
        if not timed:
            return "nothing said"
        last_t, last = timed[-1]
        if not re.match(pattern(notice(f"∠{vertex} #度 合計 540度")).pattern, last):
            return f"the last utterance is not the drag's news: {last!r}"
        print(f"the end of the drag was said {last_t:.2f} s after the release"
              f" (goal {END_OF_DRAG_S} s)")
        if last_t > END_OF_DRAG_FAIL_S:
            return f"the end of the drag was said {last_t} s after the release"
        # What came while the drag went on is read at its release (t 0).
        during = [t for t, _ in timed if t <= 0]
        if len(during) > 3:
            return f"said {len(during)} times during the drag"
        return None
    return check


def news_said(record):
    """The news of the angles and of undo said so far, without Orca's word for the notice (a
    vertex's own name, said as news too, is also on the screen)."""
    news = []
    for _, said in record:
        for item in said:
            text = item[1] if isinstance(item, tuple) else item
            if text.startswith(NOTICE) and ("∠" in text or "元に" in text):
                news.append(text[len(NOTICE):].rstrip("."))
    return news


def window_point(sr, window, x, y):
    """A point of the board (its own pixels) in the window's coordinates: the layout is scaled
    to fit the window and centred in it."""
    geometry = sr.xdotool("getwindowgeometry", window) or ""
    found = re.search(r"Geometry: ([0-9]+)x([0-9]+)", geometry)
    width, height = (int(found.group(1)), int(found.group(2))) if found else (1024, 687)
    scale = min(width / 1024, height / 687)
    left, top = round((width - 1024 * scale) / 2), round((height - 687 * scale) / 2)
    return left + round((8 + x) * scale), top + round((48 + y) * scale)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = required_tools()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP
    with ScreenReader() as sr:
        window = sr.launch([sys.argv[1]], env={"LANG": "ja_JP.UTF-8"})
        sr.wait_quiet(quiet_s=1.0)
        lesson = Lesson(sr)
        # From 直線, which has the focus at the start: the eight slot boxes, メモ, 初期画面, the board.
        lesson.step("Tab to the board: Ａ is picked", ["Tab"] * 11,
                    ends_with("作図画面", "頂点Ａ 98度"))
        # One pixel: no angle changes as the readout rounds it.
        lesson.step("one arrow that changes no angle: Ａ and its angle", ["Right"],
                    says(notice("頂点Ａ 98度")))
        lesson.step("Ctrl+Z: the move it took back", ["ctrl+z"],
                    says(notice("元に戻しました 頂点Ａの移動 ∠Ａ 98度")))
        heard = lesson.drag("Ａ dragged for 1.5 s: its end said within a second of the release",
                            window, window_point(sr, window, 400, 100),
                            window_point(sr, window, 470, 160), 1.5, end_of_drag("Ａ"))
        dragged = value_of(heard[-1], "∠Ａ") if heard else None
        lesson.step("where am I after the drag: Ａ with the angle the drag left", ["KP_Enter"],
                    where_am_i("Ａ", dragged or "#"))
        heard = lesson.step("Ａ moved by five arrows: its angle and the total once, after the last",
                            ["Right"] * 4 + ["shift+Down"],
                            says(notice("∠Ａ #度 合計 540度 ∠Ｂ #度 ∠Ｅ #度")))
        moved = value_of(heard[-1], "∠Ａ") if heard else None
        lesson.step("where am I: Ａ with its angle now, not the news", ["KP_Enter"],
                    where_am_i("Ａ", moved or "#"))
        # On from Ｂ..Ｅ, 補助線 and 方眼 to the list; Space opens it, Down and Return choose.
        lesson.step("Tab on to the shape list", ["Tab"] * 8, ends_with("五角形 combo box", "図形"))
        lesson.step("六角形 chosen: the shape and its total", ["space", "Down", "Return"],
                    ends_with(notice("六角形 合計 720度")), delay_s=0.4)
        # From the board (nothing picked after the choice): Ａ..Ｆ, 対角線, 補助線, 方眼, the list,
        # angle.
        lesson.step("Tab on to angle", ["Tab"] * 11,
                    ends_with("角度を表示 check box not checked", "それぞれの角の大きさを表示します"))
        lesson.step("angle ticked", ["space"], says("checked"))
        lesson.review("the review: the vertices on a line of their own, no news",
                      board_review("ＡＢＣＤＥＦ", news_said(lesson.record)))
        lesson.step("Ctrl+Z: what it took back", ["ctrl+z"],
                    says("not checked", notice("元に戻しました 角度を表示 オフ")))
        # The notice over the board is a notification: said once as it shows, role first.
        lesson.step("Ctrl+C: the notice of the copy", ["ctrl+c"], says(notice("コピーしました")))
    print(f"{len(lesson.record) - lesson.failures} passed, {lesson.failures} failed")
    return 1 if lesson.failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("FAIL", e)
        sys.exit(1)
