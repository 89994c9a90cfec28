#!/usr/bin/env python3
"""CPU of the game while the automatic player plays, against the bare SDL2 loop in the same run.

Run it under Xvfb (xvfb-run -s '-screen 0 720x1280x24' tools/measure_play.py build/twintiles
build/bench/tt_bare_loop). Each round plays --autoplay LEVELS with --frame-stats, then runs the
bare loop --paced (the like-for-like floor: the software renderer presenting 60 frames a second),
--spin and --wait; rounds alternate game and bare runs. With --pointer moving (the default) a hand
moves the pointer over the window every 10 ms during every run. Prints each run's share of one
core and CPU milliseconds per drawn frame, then medians and ranges, and the game's figures as
ratios to each bare run's, the paced floor's first. --versus OTHER_GAME plays another build too
(an earlier commit's) in every round, so a change is measured against it in the same rounds.
xdotool is installed from Debian when it is missing.
"""
import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def stats_line(text):
    lines = [l for l in text.splitlines() if l.startswith("frame-stats:")]
    if not lines:
        sys.exit("no frame-stats line:\n" + text[-2000:])
    fields = dict(kv.split("=", 1) for kv in lines[-1].split()[1:])
    cpu, wall, frames = float(fields["cpu_s"]), float(fields["wall_s"]), int(fields["frames"])
    # The game's first scene change (the launch) is not counted: it comes before its first frame.
    changes = [float(c.rsplit(":", 1)[1])
               for c in fields.get("scene_change_longest_ms", "").split(",")[1:] if c]
    return {"share": cpu / wall, "per_frame_ms": 1000 * cpu / max(frames, 1), "frames": frames,
            "wall": wall, "change_ms": max(changes, default=0.0)}


def ensure_xdotool():
    """The hand is xdotool: installed with apt-get (through sudo when not root) if missing."""
    if shutil.which("xdotool"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing xdotool", flush=True)
    subprocess.run([*sudo, "apt-get", "update", "-q"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([*sudo, "apt-get", "install", "-y", "-q", "--no-install-recommends",
                    "xdotool"], check=True, stdout=subprocess.DEVNULL,
                   env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"})


class Hand(threading.Thread):
    """Moves the pointer along a slow loop over the middle of the screen, one move every 10 ms.
    One xdotool process takes a long chain of moves, so the mover costs little itself."""

    def __init__(self):
        super().__init__(daemon=True)
        self.stop = threading.Event()

    def run(self):
        t = 0.0
        while not self.stop.is_set():
            chain = []
            for _ in range(100):
                x = 360 + 220 * math.sin(t * 1.3)
                y = 640 + 380 * math.sin(t * 0.9 + 1)
                chain += ["mousemove", str(int(x)), str(int(y)), "sleep", "0.01"]
                t += 0.01
            subprocess.run(["xdotool", *chain], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)


def run(cmd, env, moving):
    hand = Hand() if moving else None
    if hand:
        hand.start()
    with tempfile.TemporaryFile() as err:
        # Output goes to a file so that a full pipe never blocks the game.
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=err, check=False)
        err.seek(0)
        text = err.read().decode(errors="replace")
    if hand:
        hand.stop.set()
        hand.join()
    return stats_line(text)


def spread(values):
    return statistics.median(values), min(values), max(values)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("game")
    p.add_argument("bare")
    p.add_argument("--levels", default="1-6")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--pointer", choices=["moving", "still"], default="moving")
    p.add_argument("--bare-seconds", type=float, default=20)
    p.add_argument("--seed", default="7")
    p.add_argument("--versus", help="another build of the game, run in the same rounds")
    p.add_argument("--bare-modes", default="paced,spin,wait",
                   help="the bare loop's runs: paced, spin, wait")
    args = p.parse_args()
    env = dict(os.environ)
    moving = args.pointer == "moving"
    if moving:
        ensure_xdotool()
    games = {"game": args.game}
    if args.versus:
        games["versus"] = args.versus
    runs = {name: [] for name in games}
    modes = args.bare_modes.split(",")
    runs.update({mode: [] for mode in modes})
    for round_ in range(args.rounds):
        for name, game in games.items():
            with tempfile.TemporaryDirectory() as tmp:
                prefs = os.path.join(tmp, "prefs.sqlite")
                runs[name].append(run([game, "--autoplay", args.levels, "--seed", args.seed,
                                       "--frame-stats", "--prefs", prefs], env, moving))
        for mode in modes:
            runs[mode].append(run([args.bare, "--" + mode, str(args.bare_seconds)], env, moving))
        print(f"round {round_ + 1}: " + "  ".join(
            f"{k} {v[-1]['share'] * 100:.1f}% {v[-1]['per_frame_ms']:.2f}ms/frame "
            f"({v[-1]['frames']} frames)" for k, v in runs.items()), flush=True)
    for name in games:
        m, lo, hi = spread([r["change_ms"] for r in runs[name]])
        print(f"longest frame of a scene change after the first {name}: median {m:.1f}ms "
              f"(range {lo:.1f}-{hi:.1f})")
    for key, label, unit in (("share", "CPU share of one core", "%"),
                             ("per_frame_ms", "CPU per drawn frame", "ms")):
        scale = 100 if unit == "%" else 1
        for k, v in runs.items():
            m, lo, hi = spread([r[key] for r in v])
            print(f"{label} {k}: median {m * scale:.2f}{unit} (range {lo * scale:.2f}-"
                  f"{hi * scale:.2f})")
        # Ratios of the runs of one round, the paced floor's first: the yardstick.
        for name in games:
            ratios = {mode: spread([g[key] / b[key] for g, b in zip(runs[name], runs[mode])])
                      for mode in modes}
            print(f"{label} " + ", ".join(f"{name} / {mode}: {m:.2f}x ({lo:.2f}-{hi:.2f})"
                                          for mode, (m, lo, hi) in ratios.items()))


if __name__ == "__main__":
    main()
