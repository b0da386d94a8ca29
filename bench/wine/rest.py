#!/usr/bin/python3
"""Wake-ups of the launcher at rest: hidden, the pointer still.

  rest.py [--seconds 15] [--periods 10,100,300]

For each poll period, runs the launcher (a copy of build/win64/jostlebar.exe
with a jostlebar.ini asking for that period) in a Wine prefix of its own on an
X display of its own, waits until it has settled hidden, the pointer has
been still long enough for the poll to rest and the rest's first check has
run, then counts for --seconds the
context switches (voluntary and involuntary) of all its threads, from
/proc/PID/task/*/status. Goal: at most 2 a second. The yardstick is a program
that only waits in its message loop, which wakes 0 times.
"""
import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402

GOAL = 2.0
# The poll rests once the pointer has been still 2 s; the first check of the
# pointer, 4 s later, connects the timer service's thread to the X server once
# (some 90 context switches). Measured from after that: the steady rest.
REST_AFTER_S = 9.0


def context_switches(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def measure(period, seconds):
    with wb.Bench(f"rest-{period}", ["launcher"]) as bench:
        copy = bench.folder("launcher", wb.LAUNCHER_EXE, wb.ini_text(period))
        wb.subprocess.run(["xdotool", "mousemove", "500", "400"], env=wb.x_env(bench.display), check=True)
        proc = bench.start("launcher", copy)
        pid = bench.windows_pid("launcher", proc, copy)
        wb.wait_launcher_ready(proc, bench.display)
        time.sleep(REST_AFTER_S)
        t0, before = time.monotonic(), context_switches(pid)
        time.sleep(seconds)
        after, elapsed = context_switches(pid), time.monotonic() - t0
        if proc.poll() is not None:
            raise SystemExit("the launcher ended during the measurement")
    return (after - before) / elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=15.0, help="length of each measured window (default 15)")
    parser.add_argument("--periods", default="10,100,300", help="poll periods in ms (default 10,100,300)")
    args = parser.parse_args()
    wb.need(wb.LAUNCHER_EXE, "the launcher")
    status = 0
    for period in (int(p) for p in args.periods.split(",")):
        rate = measure(period, args.seconds)
        met = rate <= GOAL
        status |= 0 if met else 1
        print(f"  {period:4d} ms poll: {rate:6.2f} wake-ups a second at rest (goal <= {GOAL:g}): "
              f"{'met' if met else 'NOT met'}", flush=True)
        wb.record(f"wake-ups at rest, {period} ms poll", "context switches/s", rate, 0.0, None, f"<= {GOAL:g}", met,
                  "hidden, pointer still; all threads; yardstick: a program waiting in its message loop")
    return status


if __name__ == "__main__":
    sys.exit(main())
