#!/usr/bin/python3
"""Pop-up latency from rest: the launcher hidden and its poll stopped, then a
shake made with SendInput; from the third move to the window "Form1" mapped
where it belongs.

  rest_latency.py [--periods 10,100,300] [--shakes 20]

For each poll period, starts the launcher as latency.py does (a copy with a
jostlebar.ini asking for that period, in a prefix and on an X display of the
benchmark's own) and then, for each shake:
  - hides the window (hide_window.exe) and starts send_moves.exe (the
    end-to-end tests' helper) with --wait: it puts the pointer at the shake's
    rest place with SendInput (the launcher wakes, sees it there and rests
    again) and waits to be told to make the three moves;
  - waits until the poll has stopped: the native helper xshake (`watch`)
    follows the program's pointer queries at the X server (one per tick) and
    reports rest once none came for several intervals, at least 1 s;
  - after a random part of an interval, tells the helper to go: three moves
    with SendInput one interval apart. Wine passes each on to the X server as
    a warp, which xshake records in the server's order; the first move wakes
    the program through raw input;
  - xshake times the third warp to the server's notification that the window
    is viewable at the third move minus 50 px, as in latency.py.

Within 100 ms of a move made with SendInput, Wine answers GetCursorPos from
its own server without asking X, so the ticks around the shake cannot be seen.
The poll comes back on the beat it had before it rested, so they are
predicted from the last ticks before the rest; "beat off" is how far from
that beat the ticks seen after the shake lie (the first tick after the wake
re-arms the period, which then runs from that tick). From the predicted ticks:
  - a shake is "even" when one tick falls between the first and second move
    and one between the second and third, each at least MARGIN_MS from a move;
    an uneven shake that was not recognised is made again and not counted;
  - an even shake that was not recognised is a miss and is reported with how
    long before the second move the first tick after the wake was due (that
    tick must sample the pointer before the second move), then made again;
  - the latency splits into the wait for the tick after the third move and the
    time from that tick to the window being shown.
A pop-up anywhere else than at the third move is reported as misplaced.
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
import latency  # noqa: E402  (the places, hiding the window, reading xshake's answer)

SEND_MOVES_EXE = os.path.join(wb.BUILD, "e2e-helpers", "send_moves.exe")
MARGIN_MS = 2.0
JITTER = random.Random(20240602)
# Pre-rest ticks the beat is taken from.
BEAT_TICKS = 10
# At a 10 ms poll most attempts are not counted (uneven or missed): a series
# gives up only after this many in a row.
ATTEMPTS_IN_ROW = 20


def quiet_ms(period):
    return max(1000, 4 * period)


class Beat:
    """The poll's beat, from the ticks before the rest: ticks at ref + k * period."""

    def __init__(self, ticks, period):
        self.period = period
        last = ticks[-1]
        # Each earlier tick, carried forward to the last one's place: their
        # median is steadier than one tick.
        self.ref = statistics.median(t + round((last - t) / period) * period for t in ticks[-BEAT_TICKS:])

    def next_after(self, t):
        return self.ref + (math.floor((t - self.ref) / self.period) + 1) * self.period

    def off(self, t):
        """How far a tick at t lies from the beat (ms, signed)."""
        k = round((t - self.ref) / self.period)
        return t - (self.ref + k * self.period)


class RestShake:
    """One shake from rest, read from xshake's answer."""

    def __init__(self, stdout, period, left, top):
        s = latency.Shake(stdout)
        self.result, self.moves, self.shown = s.result, s.moves, s.shown
        self.placed_elsewhere = False
        for line in stdout.splitlines():
            words = line.split()
            if words[:1] == ["state"]:
                mapped, x, y = (int(w) for w in words[1:4])
                self.placed_elsewhere = bool(mapped) and (x, y) != (left, top)
        ticks = sorted(t for kind, t in s.order if kind == "q")
        self.before = [t for t in ticks if self.moves and t < self.moves[0]]
        self.after = [t for t in ticks if self.moves and t > self.moves[2]]
        self.beat = Beat(self.before, period) if self.before else None
        self.even = False
        self.tick = None
        if self.beat and self.result in ("ok", "timeout"):
            m1, m2, m3 = self.moves
            t1 = self.beat.next_after(m1)
            t2, t3 = t1 + period, t1 + 2 * period
            self.even = (m1 + MARGIN_MS <= t1 <= m2 - MARGIN_MS and m2 + MARGIN_MS <= t2 <= m3 - MARGIN_MS
                         and t3 >= m3 + MARGIN_MS)
            self.tick = self.beat.next_after(m3)

    @property
    def latency(self):
        return self.shown - self.moves[2]

    def timeline(self):
        """The moves and the predicted ticks, in ms from the first move."""
        if not self.beat:
            return "no ticks before the rest"
        m1 = self.moves[0]
        t1 = self.beat.next_after(m1)
        ticks = [t1 + k * self.beat.period - m1 for k in range(3)]
        return (f"moves at {', '.join(f'{m - m1:.1f}' for m in self.moves)}; ticks due at "
                f"{', '.join(f'{t:.1f}' for t in ticks)}; beat off after {median_or_none(self.beat_offs()) or 0:.1f}")

    def beat_offs(self):
        """Offsets from the old beat of the ticks seen after the shake."""
        return [self.beat.off(t) for t in self.after] if self.beat else []


def watch_and_shake(bench, moves_exe, wid, place, period):
    rest, moves = latency.PLACES[place]
    left, top = latency.expected(place)
    # The helper puts the pointer at the rest place first (the launcher then
    # wakes, sees it there and rests again) and makes the moves when told.
    mover = bench.start("latency", moves_exe, "--wait", period, *(f"{x},{y}" for x, y in [rest, *moves]), talk=True)
    argv = [wb.build_xshake(), "watch", str(wid), str(quiet_ms(period)), "60000", str(max(600, 5 * period)),
            str(3 * period + 150), str(left), str(top)]
    watcher = None
    try:
        if mover.stdout.readline().split() != ["ready"]:
            raise SystemExit(f"send_moves.exe did not start (exit code {mover.wait(timeout=30)})")
        watcher = subprocess.Popen(argv, env=wb.x_env(bench.display), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        if watcher.stdout.readline().split() != ["ready"]:
            raise SystemExit(f"xshake watch failed: {watcher.stderr.read().strip()}")
        line = watcher.stdout.readline().split()
        if line[:1] != ["resting"]:
            more = watcher.communicate(timeout=30)[0]
            raise SystemExit(f"the launcher's poll never stopped: {' '.join(line)} {more.strip()}")
        # The first move falls at a random point of the beat.
        time.sleep(JITTER.random() * period / 1000)
        mover.communicate("go\n", timeout=30)
        out, err = watcher.communicate(timeout=60)
    finally:
        for proc in (mover, watcher):
            if proc and proc.poll() is None:
                proc.kill()
                proc.wait()
    if watcher.returncode == 2:
        raise SystemExit(f"xshake watch failed: {err.strip()}")
    if mover.returncode != 0:
        raise SystemExit(f"send_moves.exe failed (exit code {mover.returncode})")
    return RestShake(out, period, left, top)


class Series:
    def __init__(self, period, measured):
        self.period = period
        self.measured = measured
        self.shakes = []  # counted
        self.uneven = 0
        self.missed = []  # of each: how long before the second move the first tick was due (ms)
        self.misplaced = 0
        self.other = 0  # moves not seen, or the window there before the third move
        self.given_up = False

    @property
    def goal(self):
        return self.measured + latency.GOAL_MARGIN_MS

    def p95(self):
        return latency.percentile([s.latency for s in self.shakes], 95) if self.shakes else None

    def met(self):
        return bool(self.shakes) and self.p95() <= self.goal and not self.missed and not self.misplaced

    def take(self, s):
        """Counts one attempt; the words that describe it."""
        if s.result == "ok":
            self.shakes.append(s)
            return f"ok, {s.latency:.1f} ms"
        if s.placed_elsewhere:
            self.misplaced += 1
            return "misplaced"
        if s.result != "timeout" or s.beat is None:
            self.other += 1
            return s.result
        if s.even:
            self.missed.append(s.moves[1] - s.beat.next_after(s.moves[0]))
            return f"missed, the first tick due {self.missed[-1]:.1f} ms before the second move"
        self.uneven += 1
        return "uneven"


def series(bench, hide_exe, moves_exe, wid, period, measured, count, verbose):
    """Shakes until `count` are counted, or until ATTEMPTS_IN_ROW in a row were not."""
    result = Series(period, measured)
    place = 0
    failed_in_row = 0
    while len(result.shakes) < count:
        if failed_in_row == ATTEMPTS_IN_ROW:
            result.given_up = True
            break
        latency.hide(bench, hide_exe, wid)
        s = watch_and_shake(bench, moves_exe, wid, place, period)
        words = result.take(s)
        if verbose:
            print(f"  {words} ({s.timeline()})", flush=True)
        if s.result == "ok":
            failed_in_row = 0
            place = 1 - place
        else:
            failed_in_row += 1
    return result


def measure(period, count, verbose):
    with wb.Bench(f"restlat-{period}", ["latency"]) as bench:
        hide_exe = bench.folder("helper", os.path.join(wb.BENCH_EXES, "hide_window.exe"))
        moves_exe = bench.folder("moves", SEND_MOVES_EXE)
        launcher = bench.start("latency", bench.folder("launcher", wb.LAUNCHER_EXE, wb.ini_text(period)))
        wid = wb.wait_launcher_ready(launcher, bench.display)
        measured = wb.poll_interval(bench.display, wid) or period
        result = series(bench, hide_exe, moves_exe, wid, period, measured, count, verbose)
        if launcher.poll() is not None:
            raise SystemExit("the launcher ended during the measurement")
    return result


def median_or_none(values):
    return statistics.median(values) if values else None


def cell(value, width):
    return f"{value:{width}.1f}" if value is not None else f"{'n/a':>{width}}"


def listed(values):
    return ", ".join(f"{v:.0f}" for v in sorted(values))


def report(results):
    print()
    print("Pop-up latency from rest: third move (a SendInput move, as the X server saw it) to \"Form1\" viewable at "
          "pointer - 50 px (X notification); the poll stopped before each shake:")
    print(f"  {'poll':>7} {'shakes':>6} {'uneven':>6} {'missed':>6} {'misplaced':>9} {'median ms':>9} {'p95 ms':>7} "
          f"{'max ms':>7} | {'move->tick':>10} {'tick->shown':>11} {'beat off':>8} (medians, ms)")
    for r in results:
        values = [s.latency for s in r.shakes]
        offs = [abs(o) for s in r.shakes for o in s.beat_offs()]
        print(f"  {r.period:4d} ms {len(values):6d} {r.uneven:6d} {len(r.missed):6d} {r.misplaced:9d} "
              f"{cell(median_or_none(values), 9)} {cell(r.p95(), 7)} {cell(max(values) if values else None, 7)} | "
              f"{cell(median_or_none([s.tick - s.moves[2] for s in r.shakes]), 10)} "
              f"{cell(median_or_none([s.shown - s.tick for s in r.shakes]), 11)} {cell(median_or_none(offs), 8)}")
    for r in results:
        print(f"  goal ({r.period} ms poll): p95 <= poll interval + {latency.GOAL_MARGIN_MS} ms = {r.goal:.0f} ms, "
              f"no even shake missed: {'met' if r.met() else 'NOT met'}")
        if r.given_up:
            print(f"    gave up after {ATTEMPTS_IN_ROW} attempts in a row that were not recognised")
        if r.missed:
            print(f"    missed: the first tick after the wake was due before the second move by {listed(r.missed)} ms")
    print(f"  The ticks are predicted from the beat before the rest; beat off: how far the ticks seen after the "
          f"shake lie from it.\n  uneven: not recognised, a predicted tick within {MARGIN_MS:g} ms of a move or not "
          f"one between each two moves: made again, not counted.\n  missed: not recognised although even.")
    other = sum(r.other for r in results)
    if other:
        print(f"  also: {other} attempt(s) without three moves seen or with the window already in place")


def record(r):
    values = [s.latency for s in r.shakes]
    detail = f"{len(values)} shakes, {len(r.missed)} missed, {r.misplaced} misplaced"
    if values:
        detail = f"median {statistics.median(values):.0f} ms, " + detail
    if r.given_up:
        detail += f", then {ATTEMPTS_IN_ROW} in a row not recognised"
    if r.missed:
        detail += f"; the misses' first tick after the wake was due {listed(r.missed)} ms before the second move"
    wb.record(f"pop-up latency from rest, {r.period} ms poll", "p95 ms, poll interval ms", r.p95(), r.measured,
              None, f"p95 <= interval + {latency.GOAL_MARGIN_MS}, no miss", r.met(), detail)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--periods", default="100", help="poll periods in ms (default 100)")
    parser.add_argument("--shakes", type=int, default=20, help="counted shakes per period (default 20)")
    parser.add_argument("--verbose", action="store_true", help="print each attempt")
    args = parser.parse_args()
    wb.need(wb.LAUNCHER_EXE, "the launcher")
    wb.need(os.path.join(wb.BENCH_EXES, "hide_window.exe"), "hide_window.exe")
    wb.need(SEND_MOVES_EXE, "send_moves.exe")
    wb.build_xshake()

    results = []
    for period in (int(p) for p in args.periods.split(",")):
        print(f"{period} ms poll ...", flush=True)
        results.append(measure(period, args.shakes, args.verbose))
    report(results)
    for r in results:
        record(r)
    return 0 if all(r.met() for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
