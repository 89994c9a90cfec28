#!/usr/bin/env python3
"""Peak memory of the game in a real window, against the bare SDL2 loop of the same run.

Run it under a display server, for example:
    xvfb-run -s '-screen 0 720x1280x24' bench/window/measure_memory.py build

Each round runs, one after another: the bare loop (bench/tt_bare_loop), the game autoplaying
levels 1-5 and 1-LONG (default 60) with sound on, and the theme tour (bench/tt_theme_tour, one
level in each of the ten themes). Sound goes through SDL's disk driver into /dev/null, so the
music is decoded and mixed at the pace of a real device even where there is none.

Every figure is the peak resident memory that the program's own --frame-stats line reports.
The report gives medians and ranges over the rounds, as differences to the bare loop, and the
ratio of the long run's peak to the five levels' peak. With --trace the long run's resident
memory (now and peak, from /proc) is also printed at the end of every level, and the moments its
peak rises, to see where it grows.

The game's stdout and stderr are read while it runs: a game whose pipes fill up blocks.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PEAK = re.compile(r"peak_rss_mib=([\d.]+)")


def proc_status(pid):
    """Resident memory now and at its peak, MiB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        kib = lambda key: int(fields[key].split()[0]) / 1024
        return kib("VmRSS"), kib("VmHWM")
    except (OSError, KeyError, ValueError):
        return None


def peak_rises(pid, start, done, step=0.25):
    """Prints the time of every rise of the peak by `step` MiB or more: where the peak is made."""
    shown = 0.0
    while not done.wait(0.005):
        now = pid() and proc_status(pid())
        if now and now[1] >= shown + step:
            shown = now[1]
            print(f"  {time.monotonic() - start:7.2f} s  peak rises to {shown:7.1f} MiB "
                  f"(rss={now[0]:.1f})", flush=True)


def run(cmd, env, timeout, on_line=None, on_start=None):
    """Runs `cmd`, draining both pipes on their own threads; gives (exit code, stdout, stderr)."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=env, errors="replace")
    if on_start:
        on_start(proc.pid)
    out, err = [], []

    def drain(stream, sink, callback):
        for line in stream:
            sink.append(line)
            if callback:
                callback(proc.pid, line)

    threads = [threading.Thread(target=drain, args=(proc.stdout, out, on_line), daemon=True),
               threading.Thread(target=drain, args=(proc.stderr, err, None), daemon=True)]
    for t in threads:
        t.start()
    try:
        code = proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        code = proc.wait()
        err.append(f"[measure] killed after {timeout} s\n")
    for t in threads:
        t.join()
    return code, "".join(out), "".join(err)


def peak_of(text, what):
    found = PEAK.findall(text)
    if not found:
        sys.exit(f"no peak_rss_mib in the output of {what}:\n{text[-3000:]}")
    return float(found[-1])


def sound_env():
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "disk"
    env["SDL_DISKAUDIOFILE"] = "/dev/null"
    return env


def bare(build, seconds):
    code, out, err = run([os.path.join(build, "bench", "tt_bare_loop"), "--wait", str(seconds)],
                         sound_env(), seconds + 60)
    return peak_of(err, "the bare loop")


def autoplay(build, last, pace, trace):
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [os.path.join(build, "twintiles"), "--autoplay", f"1-{last}", "--frame-stats",
               "--prefs", os.path.join(tmp, "prefs.sqlite")]
        if pace is not None:
            cmd += ["--pace", str(pace)]
        start = time.monotonic()

        def level_done(pid, line):
            if trace and line.startswith("level="):
                now = proc_status(pid)
                if now:
                    print(f"  {time.monotonic() - start:7.1f} s  {line.split()[0]:<9} "
                          f"rss={now[0]:7.1f} peak={now[1]:7.1f} MiB", flush=True)

        done = threading.Event()
        if trace:
            threading.Thread(target=peak_rises, args=(lambda: proc_pid, start, done),
                             daemon=True).start()
        proc_pid = None

        def started(pid):
            nonlocal proc_pid
            proc_pid = pid

        code, out, err = run(cmd, sound_env(), 60 * last + 300, level_done, started)
        done.set()
        levels = sum(1 for line in out.splitlines() if line.startswith("level="))
        if code != 0 or levels < last:
            sys.exit(f"autoplay 1-{last} ended with {code} after {levels} levels:\n"
                     f"{out[-2000:]}\n{err[-3000:]}")
        return peak_of(err, f"autoplay 1-{last}")


def tour(build, pace):
    code, out, err = run([os.path.join(build, "bench", "tt_theme_tour"), str(pace)],
                         sound_env(), 900)
    themes = out.count("theme=")
    if code != 0 or themes < 10:
        sys.exit(f"theme tour ended with {code} after {themes} themes:\n{err[-3000:]}")
    return peak_of(out, "the theme tour")


def spread(values, digits=1):
    return (f"{statistics.median(values):7.{digits}f} "
            f"({min(values):.{digits}f}..{max(values):.{digits}f})")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build", help="build folder with twintiles and bench/")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--long", type=int, default=60, help="levels of the long run")
    ap.add_argument("--short", type=int, default=5, help="levels of the short run")
    ap.add_argument("--pace", type=float, help="seconds per pair for the autoplayer")
    ap.add_argument("--tour-pace", type=float, default=0.6)
    ap.add_argument("--skip", action="append", default=[], choices=["short", "long", "tour"])
    ap.add_argument("--trace", action="store_true", help="memory at the end of each long level")
    args = ap.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("no display: run under xvfb-run")

    seen = {"bare": [], "short": [], "long": [], "tour": []}
    for r in range(args.rounds):
        seen["bare"].append(bare(args.build, 3))
        if "short" not in args.skip:
            seen["short"].append(autoplay(args.build, args.short, args.pace, False))
        if "long" not in args.skip:
            seen["long"].append(autoplay(args.build, args.long, args.pace, args.trace))
        if "tour" not in args.skip:
            seen["tour"].append(tour(args.build, args.tour_pace))
        print(f"round {r + 1}: " + " ".join(f"{k}={v[-1]:.1f}" for k, v in seen.items() if v),
              flush=True)

    base = statistics.median(seen["bare"])
    print(f"peak RSS, MiB, median (range) of {args.rounds} rounds")
    print(f"  bare loop          {spread(seen['bare'])}")
    names = {"short": f"levels 1-{args.short}", "long": f"levels 1-{args.long}",
             "tour": "ten themes"}
    for key, name in names.items():
        if seen[key]:
            diffs = [v - b for v, b in zip(seen[key], seen["bare"])]
            print(f"  {name:<18} {spread(seen[key])}   bare + {spread(diffs)}")
    if seen["short"] and seen["long"]:
        ratios = [l / s for l, s in zip(seen["long"], seen["short"])]
        print(f"  levels 1-{args.long} / 1-{args.short}  {spread(ratios, 3)}")


if __name__ == "__main__":
    main()
