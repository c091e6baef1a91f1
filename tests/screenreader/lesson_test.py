#!/usr/bin/env python3
"""A short lesson by the keyboard alone, under Orca: what a pupil who cannot see the board hears.

Usage: lesson_test.py TAVELIN_BINARY

The real program on a private desktop (screenreader.py), driven by keys only: Tab to the board
(Ａ is picked), Ａ moved by the arrows, 六角形 chosen in the list, "angle" ticked, Ctrl+Z, and
Ctrl+C, whose notice over the board is said. Each step's utterances are compared with what the
pupil must hear: the angles once they settle, in one utterance, and nothing for each single step
of a move. Prints every utterance, for the record.
Exits 77 (skipped) when a tool the session needs is missing.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Failure, ScreenReader, required_tools, spoken_form  # noqa: E402

SKIP = 77
KEY_DELAY_S = 0.15  # faster than the settling of the angles: a move's steps come as one series
SETTLE_S = 2.0  # a quiet spell longer than the announcer's wait


KEY_ECHOES = {"tab", "space", "return", "left shift", "left control", "left", "right", "up",
              "down"}


def is_key_echo(text):
    # Orca's own echo of the keys pressed.
    return text in KEY_ECHOES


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
        heard = speech(said)
        self.record.append((name, said))
        problem = check(said, heard)
        self.failures += problem is not None
        print(f"{'ok  ' if problem is None else 'FAIL'} {name}: said {said}"
              + ("" if problem is None else f"; {problem}"))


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


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = required_tools()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP
    with ScreenReader() as sr:
        sr.launch([sys.argv[1]], env={"LANG": "ja_JP.UTF-8"})
        sr.wait_quiet(quiet_s=1.0)
        lesson = Lesson(sr)
        # From 直線, which has the focus at the start: the eight slot boxes, メモ, 初期画面, the board.
        lesson.step("Tab to the board: Ａ is picked", ["Tab"] * 11,
                    ends_with("作図画面", "頂点Ａ 98度"))
        lesson.step("Ａ moved by five arrows: its angle and the total once, after the last",
                    ["Right"] * 4 + ["shift+Down"],
                    says("∠Ａ #度 合計 540度 ∠Ｂ #度 ∠Ｅ #度"))
        # On from Ｂ..Ｅ, 補助線 and 方眼 to the list; Space opens it, Down and Return choose.
        lesson.step("Tab on to the shape list", ["Tab"] * 8, ends_with("五角形 combo box", "図形"))
        lesson.step("六角形 chosen: the shape and its total", ["space", "Down", "Return"],
                    ends_with("六角形 合計 720度"), delay_s=0.4)
        # From the board (nothing picked after the choice): Ａ..Ｆ, 対角線, 補助線, 方眼, the list,
        # angle.
        lesson.step("Tab on to angle", ["Tab"] * 11,
                    ends_with("角度を表示 check box not checked", "それぞれの角の大きさを表示します"))
        lesson.step("angle ticked", ["space"], says("checked"))
        lesson.step("Ctrl+Z: what it took back", ["ctrl+z"],
                    says("not checked", "元に戻しました 角度を表示 オフ"))
        # The notice over the board is a notification: said once as it shows, role first.
        lesson.step("Ctrl+C: the notice of the copy", ["ctrl+c"],
                    says("notification コピーしました"))
    print(f"{len(lesson.record) - lesson.failures} passed, {lesson.failures} failed")
    return 1 if lesson.failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("FAIL", e)
        sys.exit(1)
