#!/usr/bin/env python3
"""Measures the way into the game in a real window (run it under Xvfb: xvfb-run -s '-screen 0
720x1280x24' tools/measure_start.py build/twintiles).

- launch: milliseconds from exec to the first drawn frame of the start screen, as the game's
  --frame-stats reports it on the same monotonic clock;
- idle: CPU share of one core while the start screen sits untouched;
- scroll: frame times while a hand drags the level chooser's 60 entries up and down.

`measure_start.py board GAME BARE [RUNS]` instead compares exec to the first frame that shows the
board (`--autoplay 1-1`) with exec to the bare loop's first present (bench/bare: --paced, the
yardstick, and --wait), alternating them, with the pointer still and then moving as a hand moves
it; it prints the medians and ranges of the times and of the ratios. `measure_start.py levels GAME [RUNS]` plays levels 1-3 in the window and prints the
worst frame, the frame that starts each level and the longest turn of each scene change.
"""
import os
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

from measure_play import ensure_xdotool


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


def returning_player(game, prefs):
    # Saved progress exists already, as for every start but the very first.
    subprocess.run([game, "--headless", "--frames", "3", "--prefs", prefs], capture_output=True)


class MovingPointer:
    """Moves the pointer every ~10 ms across the screen while it runs (one xdotool process)."""

    def __enter__(self):
        steps = []
        for i in range(600):  # six seconds of a hand sweeping to and fro
            t = i % 100
            x = 100 + (t if t < 50 else 100 - t) * 10
            steps += ["mousemove", str(x), str(300 + (i % 37) * 15), "sleep", "0.01"]
        self.proc = subprocess.Popen(["xdotool", *steps], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        time.sleep(0.1)
        return self

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()


def first_shown(cmd, key, seconds):
    """Milliseconds from exec to the `key` time of the --frame-stats line."""
    fields = frame_stats(cmd, lambda proc: time.sleep(seconds))
    shown = fields.get(key + "_shown_monotonic_ms")
    if not shown:
        sys.exit(f"no {key} first-frame time in the frame-stats line")
    return float(shown) - fields["exec_ms"]


def median(xs):
    xs = sorted(xs)
    n = len(xs)
    return xs[n // 2] if n % 2 else (xs[n // 2 - 1] + xs[n // 2]) / 2


def board(game, bare, runs):
    with tempfile.TemporaryDirectory() as tmp:
        prefs = os.path.join(tmp, "prefs.sqlite")
        returning_player(game, prefs)
        for pointer in ("still", "moving"):
            # The paced floor presents its first frame at once; --wait first waits for an event.
            times = {"board": [], "paced": [], "wait": []}
            for _ in range(runs):
                with MovingPointer() if pointer == "moving" else open(os.devnull):
                    for mode in ("paced", "wait"):
                        times[mode].append(first_shown([bare, "--" + mode, "1"], "scene0", 1.2))
                    times["board"].append(first_shown(
                        [game, "--autoplay", "1-1", "--frame-stats", "--prefs", prefs],
                        "scene2", 1.5))
            def spread(xs):
                return f"{median(xs):.0f} ms ({min(xs):.0f}-{max(xs):.0f})"
            def ratio(mode):
                rs = [g / b for g, b in zip(times["board"], times[mode])]
                return f"{median(rs):.2f}x ({min(rs):.2f}-{max(rs):.2f}x)"
            print(f"pointer {pointer}, {runs} runs each: board {spread(times['board'])}, bare "
                  f"paced {spread(times['paced'])}, bare wait {spread(times['wait'])}; ratio "
                  f"to paced {ratio('paced')}, to wait {ratio('wait')}")


def frame_stats(cmd, scenario):
    """Runs the game, plays `scenario(proc)`, ends it, and returns its --frame-stats fields."""
    exec_ms = time.monotonic() * 1000
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
    err = []  # drained all along: a full pipe would stall the game
    reader = threading.Thread(target=lambda: err.extend(proc.stderr))
    reader.start()
    scenario(proc)
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=60)
    reader.join()
    line = [l for l in err if l.startswith("frame-stats:")]
    if not line:
        sys.exit("no frame-stats line from the game:\n" + "".join(err)[-2000:])
    fields = dict(f.split("=", 1) for f in line[-1].split()[1:])
    fields["exec_ms"] = exec_ms
    fields["starts"] = [float(x) for x in fields.get("scene_start_worst_ms", "").split(",") if x]
    fields["changes"] = [(c.rsplit(":", 1)[0], float(c.rsplit(":", 1)[1]))
                         for c in fields.get("scene_change_longest_ms", "").split(",") if c]
    return fields


def tap_start(proc):
    time.sleep(3)  # loading screen, then the start screen
    ox, oy = window_origin() or (0, 0)
    x, y = canvas_to_window(0, -1104 + 404)  # the start button, 404 above the bottom edge
    xdotool("mousemove", str(ox + x), str(oy + y), "click", "1")
    time.sleep(2)


def levels(game, runs):
    with tempfile.TemporaryDirectory() as tmp:
        prefs = os.path.join(tmp, "prefs.sqlite")
        for pointer in ("still", "moving"):
            played, tapped = [], []
            for _ in range(runs):
                returning_player(game, prefs)
                with MovingPointer() if pointer == "moving" else open(os.devnull):
                    played.append(frame_stats([game, "--autoplay", "1-3", "--frame-stats",
                                               "--prefs", prefs], lambda p: p.wait(90)))
                    tapped.append(frame_stats([game, "--frame-stats", "--prefs", prefs],
                                              tap_start))
            def column(runs_, i):
                xs = [r["starts"][i] for r in runs_ if len(r["starts"]) > i]
                return f"{median(xs):.1f} ({min(xs):.1f}-{max(xs):.1f})" if xs else "-"
            print(f"pointer {pointer}, {runs} runs, medians (ranges) in ms:")
            print("  autoplay 1-3: worst " + column([{"starts": [float(r["worst_ms"])]}
                                                   for r in played], 0) +
                  ", p99 " + column([{"starts": [float(r["p99_ms"])]} for r in played], 0))
            print("    worst of the first frames of level 1 (straight in): " + column(played, 0))
            print("    of levels 2-3 (next): " +
                  ", ".join(column(played, i) for i in range(1, 3)))
            print("  start screen, then its start button: worst of the first frames of the "
                  "start screen " + column(tapped, 1) + ", of the level " + column(tapped, 2))
            # From the turn that starts loading a scene to its first frames, turns drawing nothing
            # included; the first change, the launch, comes before the game's first frame.
            for label, runs_ in (("autoplay 1-3", played), ("start screen, then level", tapped)):
                names = [n for n, _ in runs_[0]["changes"]]
                print(f"  longest turn of each scene change, {label}: " + ", ".join(
                    f"{n or 'launch'} " + column([{"starts": [ms for _, ms in r["changes"]]}
                                                  for r in runs_], i)
                    for i, n in enumerate(names)))


def main():
    ensure_xdotool()
    if len(sys.argv) > 1 and sys.argv[1] == "levels":
        levels(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 3)
        return
    if len(sys.argv) > 1 and sys.argv[1] == "board":
        board(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 5)
        return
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
