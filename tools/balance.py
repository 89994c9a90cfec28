#!/usr/bin/env python3
"""Balance report and tuning of the level table with the automatic player.

Plays every level at three paces over several seeds (headless, real scenes and taps) and prints,
per level, the time each needed against `time`, `minTime` and `maxTime`. With --write it retunes
assets/Jsons/Level.json: three stars need about the brisk pace (1.55 s a pair), two stars come at
an ordinary 4 s a pair, and a slow player (7 s a pair) still wins in time.

usage: tools/balance.py BUILD/twintiles [--write]
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "assets", "Jsons", "Level.json")
SEEDS = (1, 2, 3)
BRISK, ORDINARY, SLOW = None, 4.0, 7.0  # seconds per pair; None: the player's own brisk pace
LINE = re.compile(r"# balance level=(\d+) used=([\d.]+) clock=([\d.]+)")
RESULT = re.compile(r"level=(\d+) mode=\d+ result=(\w+)")


def play(game, pace, seed, levels):
    with tempfile.TemporaryDirectory() as tmp:
        args = [game, "--headless", "--autoplay", f"1-{levels}", "--seed", str(seed),
                "--prefs", os.path.join(tmp, "prefs.sqlite")]
        if pace:
            args += ["--pace", str(pace)]
        out = subprocess.run(args, capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if out.returncode != 0:
        sys.exit(f"autoplay failed (pace {pace}, seed {seed}):\n{out.stderr[-2000:]}")
    used = {int(m[1]): (float(m[2]), float(m[3])) for m in LINE.finditer(out.stdout)}
    # A lost level is played again (up to three times), so count every loss.
    lost = {}
    for m in RESULT.finditer(out.stdout):
        lost[int(m[1])] = lost.get(int(m[1]), 0) + (m[2] != "won")
    return used, lost


def main():
    game = sys.argv[1]
    table = json.load(open(TABLE, encoding="utf-8"))
    n = len(table)
    runs = {pace: [play(game, pace, seed, n) for seed in SEEDS] for pace in (BRISK, ORDINARY, SLOW)}
    print(f"{'level':>5} {'mode':>4} {'brisk':>6} {'4s/pr':>6} {'7s/pr':>6} {'7s clk':>7} | "
          f"{'minTime':>7} {'maxTime':>7} {'time':>5} | lost")
    for rec in table:
        lv = rec["level"]
        brisk = max(r[0][lv][0] for r in runs[BRISK])
        ordinary = max(r[0][lv][0] for r in runs[ORDINARY])
        slow = max(r[0][lv][0] for r in runs[SLOW])
        slow_clock = max(r[0][lv][1] for r in runs[SLOW])
        lost = sum(r[1].get(lv, 0) for pace in runs for r in runs[pace])
        if "--write" in sys.argv:
            pairs = rec["itemNum"] // 2
            rec["minTime"] = float(math.ceil(brisk * 1.3))
            rec["maxTime"] = float(math.ceil(max(ordinary * 1.05, 4.0 * pairs)))
            rec["time"] = int(max(rec["maxTime"], 5 * math.ceil((slow_clock * 1.15 + 10) / 5)))
        print(f"{lv:>5} {rec['playMode']:>4} {brisk:>6.1f} {ordinary:>6.1f} {slow:>6.1f} {slow_clock:>7.1f} | "
              f"{rec['minTime']:>7.0f} {rec['maxTime']:>7.0f} {rec['time']:>5} | {lost}")
    if "--write" in sys.argv:
        with open(TABLE, "w", encoding="utf-8") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in table) + "\n]\n")


if __name__ == "__main__":
    main()
