#!/usr/bin/python3
"""Pop-up latency of the launcher: from the third move of a shake to the
window "Form1" being mapped where it belongs.

  latency.py [--interval MS] [--shakes 20] [--mode hide|move|both]

Starts the launcher (a copy in a folder of its own, with a jostlebar.ini
asking for a 100 ms poll tick) in a Wine prefix and on an Xvfb display of the
benchmark's own, and waits until it has settled hidden. It first records the
launcher's poll ticks for a few seconds and takes their median gap as the
effective poll interval (--interval overrides it for the moves).

Each shake is made by the native helper xshake (bench/wine/xshake.cc, built
here with g++): it rests the pointer for 5 to 6 intervals (the random part
puts the third move at a random point between two ticks), makes the three moves
one interval apart and takes the time from the X server's confirmation of the
third move to the server's notification that the window is viewable with its
top-left corner at the pointer minus 50 px. Nothing is polled: the window is
followed through MapNotify/ConfigureNotify, so the timing error is well under
a millisecond. Meanwhile the X RECORD extension shows, in the server's own
order, the program's pointer queries (under Wine, each GetCursorPos of a tick
is one) between our moves. From that:
  - a shake is "even" when exactly one tick fell between the first and second
    move and one between the second and third; an uneven shake that was not
    recognised is made again and not counted ("uneven" column);
  - an even shake that was not recognised is a miss of the program and is
    reported ("missed" column), then made again;
  - the latency splits into the wait for the next tick after the third move
    (0 .. one interval, set by chance) and the time from that tick to the
    window being shown (the program's and Wine's own work).

Shakes alternate between two far-apart places. Two ways to start a shake:
  hide  the window is hidden first, by hide_window.exe (ShowWindow SW_HIDE
        from inside the prefix, the call the form itself uses), so every shake
        measures a pop-up from hidden;
  move  the window stays up and each shake moves it to the other place (the
        first shake of the series pops it up from hidden).
"""
import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no caches beside the sources (nor in tools/wine)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402
import programs  # noqa: E402  (tools/wine, on the path through winebench)
import xwin  # noqa: E402

# Two far-apart places: (rest, three moves). The window belongs at the third
# move minus 50 px; neither place lies under the window shown at the other.
PLACES = [
    ((300, 250), [(370, 254), (295, 248), (360, 252)]),
    ((650, 550), [(720, 554), (645, 548), (710, 552)]),
]
REST_INTERVALS = 5
# The rest is lengthened by a random part of an interval, so that the third
# move falls at a random point between two ticks, as a user's would.
JITTER = random.Random(20240601)
ATTEMPTS = 10
GOAL_MARGIN_MS = 20


def expected(place):
    x, y = PLACES[place][1][-1]
    return x - 50, y - 50


def window_state(bench, wid):
    """(mapped, left, top) of the launcher's window."""
    return xwin.placement(wid, wb.x_env(bench.display))


def hide(bench, hide_exe, wid):
    def hidden():
        return not window_state(bench, wid)[0]

    for _ in range(5):
        if hidden():
            return
        bench.run("latency", hide_exe, programs.LAUNCHER_WINDOW)
        try:
            xwin.wait_until(hidden, timeout=5, what="the launcher window to hide")
            return
        except AssertionError:
            pass
    raise SystemExit("could not hide the launcher window")


class Shake:
    """One run of xshake shake, read back."""

    def __init__(self, stdout):
        self.result = None
        self.moves = []
        self.shown = None
        self.order = []
        for line in stdout.splitlines():
            words = line.split()
            if not words:
                continue
            if words[0] == "result":
                self.result = words[1]
            elif words[0] == "moves":
                self.moves = [float(w) for w in words[1:]]
            elif words[0] == "shown":
                self.shown = float(words[1])
            elif words[0] == "order":
                self.order = [(kind, float(t)) for kind, _, t in (w.partition(":") for w in words[1:])]
        kinds = [kind for kind, _ in self.order]
        self.even = False
        self.tick = None
        if all(w in kinds for w in ("w0", "w1", "w2", "w3")):
            i0, i1, i2, i3 = (kinds.index(w) for w in ("w0", "w1", "w2", "w3"))

            def ticks(a, b):
                return sum(1 for k in kinds[a + 1:b] if k == "q")

            self.even = ticks(i0, i1) >= 1 and ticks(i1, i2) == 1 and ticks(i2, i3) == 1
            after = [t for kind, t in self.order[i3 + 1:] if kind == "q"]
            self.tick = after[0] if after else None

    @property
    def latency(self):
        return self.shown - self.moves[2]


def shake(bench, wid, place, interval):
    (rx, ry), moves = PLACES[place]
    left, top = expected(place)
    timeout = max(600, 5 * interval)
    argv = [wb.build_xshake(), "shake", str(wid), str(interval), str(timeout), str(rx), str(ry),
            f"{(REST_INTERVALS + JITTER.random()) * interval:.3f}"]
    for x, y in moves:
        argv += [str(x), str(y)]
    argv += [str(left), str(top)]
    out = subprocess.run(argv, env=wb.x_env(bench.display), capture_output=True, text=True, timeout=60)
    if out.returncode == 2:
        raise SystemExit(f"xshake failed: {out.stderr.strip()}")
    return Shake(out.stdout)


class Series:
    def __init__(self, mode):
        self.mode = mode
        self.shakes = []  # counted
        self.uneven = 0
        self.missed = 0
        self.early = 0
        self.odd = 0  # recognised although the record shows them uneven


def series(bench, wid, hide_exe, mode, interval, count):
    result = Series(mode)
    place = 0
    while len(result.shakes) < count:
        for _ in range(ATTEMPTS):
            if mode == "hide":
                hide(bench, hide_exe, wid)
            else:
                mapped, x, y = window_state(bench, wid)
                if mapped and (x, y) == expected(place):
                    place = 1 - place  # already there (a late pop-up): go to the other place
            s = shake(bench, wid, place, interval)
            if s.result == "ok":
                result.shakes.append(s)
                if not s.even:
                    result.odd += 1
                break
            if s.result == "early":
                result.early += 1
            elif s.even:
                result.missed += 1
            else:
                result.uneven += 1
        else:
            raise SystemExit(f"no shake recognised in {ATTEMPTS} attempts (mode {mode}, moves every {interval} ms)")
        place = 1 - place
    return result


def percentile(values, p):
    """Nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--interval", type=int, default=None,
                        help="ms between the moves (default: the launcher's measured poll interval)")
    parser.add_argument("--shakes", type=int, default=20, help="counted shakes per mode (default 20)")
    parser.add_argument("--filled", action="store_true", help="all 12 slots filled (programs, folders, documents)")
    parser.add_argument("--mode", choices=["hide", "move", "both"], default="both",
                        help="how each shake starts (default both, one series each)")
    args = parser.parse_args()

    wb.need(wb.LAUNCHER_EXE, "the launcher")
    hide_exe_built = os.path.join(wb.BENCH_EXES, "hide_window.exe")
    wb.need(hide_exe_built, "hide_window.exe")
    wb.build_xshake()
    modes = ["hide", "move"] if args.mode == "both" else [args.mode]

    results = []
    with wb.Bench("latency", ["latency"]) as bench:
        hide_exe = bench.folder("helper", hide_exe_built)
        launcher_copy = bench.folder("launcher", wb.LAUNCHER_EXE, wb.FILLED_INI_TEXT if args.filled else wb.INI_TEXT)
        launcher = bench.start("latency", launcher_copy)
        wid = wb.wait_launcher_ready(launcher, bench.display)

        measured = wb.poll_interval(bench.display, wid)
        if measured is None and not args.interval:
            raise SystemExit("the launcher made no poll ticks that could be seen; give --interval")
        interval = args.interval if args.interval else max(1, round(measured))
        print(f"launcher poll interval: {measured:.1f} ms, measured (median gap between its pointer queries; "
              f"jostlebar.ini asks for {wb.INI_POLL_MS} ms); moves every {interval} ms", flush=True)

        for mode in modes:
            results.append(series(bench, wid, hide_exe, mode, interval, args.shakes))
            if launcher.poll() is not None:
                raise SystemExit("the launcher ended during the measurement")

    goal = (measured or interval) + GOAL_MARGIN_MS
    labels = {"hide": "pop-up from hidden", "move": "moving the shown window"}
    print()
    print(f"Pop-up latency: third move (confirmed by the X server) to \"Form1\" viewable at pointer - 50 px "
          f"(X notification); moves every {interval} ms, poll interval {measured:.1f} ms:")
    print(f"  {'':24} {'shakes':>6} {'uneven':>6} {'missed':>6} {'median ms':>9} {'p95 ms':>7} {'min ms':>7} "
          f"{'max ms':>7} | {'move->tick':>10} {'tick->shown':>11} (medians, ms)")
    for r in results:
        values = [s.latency for s in r.shakes]
        waits = [s.tick - s.moves[2] for s in r.shakes if s.tick is not None and s.tick <= s.shown]
        works = [s.shown - s.tick for s in r.shakes if s.tick is not None and s.tick <= s.shown]
        wait = f"{statistics.median(waits):10.1f}" if waits else f"{'n/a':>10}"
        work = f"{statistics.median(works):11.1f}" if works else f"{'n/a':>11}"
        print(f"  {labels[r.mode]:24} {len(values):6d} {r.uneven:6d} {r.missed:6d} {statistics.median(values):9.1f} "
              f"{percentile(values, 95):7.1f} {min(values):7.1f} {max(values):7.1f} | {wait} {work}")
    for r in results:
        p95 = percentile([s.latency for s in r.shakes], 95)
        verdict = "met" if p95 <= goal else "NOT met"
        print(f"  goal ({labels[r.mode]}): p95 <= poll interval + {GOAL_MARGIN_MS} ms = {goal:.0f} ms: {verdict}")
        filled = ", 12 filled slots" if args.filled else ""
        wb.record(f"pop-up latency, {labels[r.mode]}{filled}", "p95 ms, poll interval ms", p95, measured or interval,
                  None, f"p95 <= interval + {GOAL_MARGIN_MS}", p95 <= goal,
                  f"median {statistics.median([s.latency for s in r.shakes]):.0f} ms, {len(r.shakes)} shakes")
    print("  p95 is nearest-rank. uneven: not recognised, and the ticks did not fall one between each two moves:")
    print("  made again, not counted. missed: not recognised although they did (a fault of the program).")
    odd = sum(r.odd for r in results)
    early = sum(r.early for r in results)
    if odd or early:
        print(f"  also: {odd} recognised shake(s) that the record shows uneven, {early} attempt(s) found the window "
              f"already in place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
