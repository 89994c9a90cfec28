#!/usr/bin/env python3
"""Measures the way into the game in a real window (run it under Xvfb: xvfb-run -s '-screen 0
720x1280x24' tools/measure_start.py build/twintiles).

- launch: milliseconds from exec to the first drawn frame of the start screen, as the game's
  --frame-stats reports it on the same monotonic clock;
- idle: CPU share of one core while the start screen sits untouched;
- scroll: frame times while a hand drags the level chooser's 60 entries up and down.
"""
import os
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def window_origin():
    out = subprocess.run(["xdotool", "search", "--name", "Twin Tiles"], capture_output=True,
                         text=True).stdout.split()
    if not out:
        return None
    geo = subprocess.run(["xdotool", "getwindowgeometry", out[-1]], capture_output=True,
                         text=True).stdout
    m = re.search(r"Position: (\d+),(\d+)", geo)
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def canvas_to_window(x, y, w=540, h=960):
    # The reference canvas (1242 wide) fills the window's width; y is up from the centre.
    scale = w / 1242
    return int(w / 2 + x * scale), int(h / 2 - y * scale)


def run(game, prefs_setup, scenario):
    with tempfile.TemporaryDirectory() as tmp:
        prefs = os.path.join(tmp, "prefs.sqlite")
        if prefs_setup:
            prefs_setup(game, prefs)
        start = time.monotonic() * 1000
        proc = subprocess.Popen([game, "--frame-stats", "--prefs", prefs],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
        extra = scenario(proc)
        proc.send_signal(signal.SIGTERM)
        _, err = proc.communicate(timeout=20)
        stats = [l for l in err.splitlines() if l.startswith("frame-stats:")]
        if not stats:
            sys.exit("no frame-stats line from the game:\n" + err[-2000:])
        line = stats[-1]
        shown = re.search(r"scene1_shown_monotonic_ms=([\d.]+)", line)
        return start, float(shown.group(1)) if shown else None, line, extra


def idle(proc):
    time.sleep(4)  # loading screen, then the start screen settles
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(10)
    return (cpu_seconds(proc.pid) - c0) / (time.monotonic() - t0)


def passed_sixty(game, prefs):
    # A player who passed every level: the chooser lists 60 entries.
    subprocess.run([game, "--headless", "--frames", "3", "--prefs", prefs], capture_output=True)
    with sqlite3.connect(prefs) as db:
        db.execute("INSERT OR REPLACE INTO prefs(key, type, value) VALUES('PassLevel', 0, 60)")


def scroll(proc):
    time.sleep(4)
    origin = window_origin() or (0, 0)
    ox, oy = origin
    x, y = canvas_to_window(0, -500)  # 选择关卡
    xdotool("mousemove", str(ox + x), str(oy + y), "click", "1")
    time.sleep(1)
    cx, cy = canvas_to_window(0, -300)
    for _ in range(6):
        for direction in (-1, 1):
            xdotool("mousemove", str(ox + cx), str(oy + cy), "mousedown", "1")
            for step in range(30):  # about half a second per stroke, as a thumb moves
                xdotool("mousemove", str(ox + cx), str(oy + cy + direction * step * 14))
                time.sleep(0.016)
            xdotool("mouseup", "1")
            time.sleep(0.8)  # the list coasts and settles
    return None


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/twintiles"
    start, shown, line, share = run(game, None, idle)
    print(f"launch: exec to first start-screen frame {shown - start:.0f} ms" if shown else
          "launch: the start screen never showed")
    print(f"idle start screen: {share * 100:.2f} % of one core")
    print(line)
    _, _, line, _ = run(game, passed_sixty, scroll)
    print("scrolling the 60-entry chooser: " + line)


if __name__ == "__main__":
    main()
