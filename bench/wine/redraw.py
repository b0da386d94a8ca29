#!/usr/bin/python3
"""Cost of one redraw of 12 filled slots, unchanged since the last one and all
changed, against the bare cost of the 12 shell icon look-ups that a changed
redraw makes, side by side in one process under Wine.

  redraw.py [--rounds 200]

Goals: an unchanged redraw at most 0.25 times the look-ups (its icons are
kept), a changed one at most 1.2 times.
"""
import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402

UNCHANGED_GOAL = 0.25
CHANGED_GOAL = 1.2


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    text = wb.run_reporting_exe("redraw", "redraw_bench.exe", "the redraw benchmark", args.rounds, *wb.FILLED_PATHS)
    result = dict(line.split() for line in text.splitlines() if line.strip())
    lookups = float(result["lookups_mean_ms"])
    print(f"One redraw of 12 filled slots against its 12 shell icon look-ups, {result['rounds']} rounds each,"
          " the order turning:")
    rows = (("unchanged", "redraw", UNCHANGED_GOAL, "items unchanged: the kept icons"),
            ("changed", "changed", CHANGED_GOAL, "every item changed: 12 look-ups"))
    for name, key, goal, what in rows:
        mean = float(result[f"{key}_mean_ms"])
        print(f"  redraw, {name:9}       mean {mean:8.3f} ms   median {float(result[f'{key}_median_ms']):8.3f} ms")
    print(f"  12 look-ups alone      mean {lookups:8.3f} ms   median {float(result['lookups_median_ms']):8.3f} ms")
    for name, key, goal, what in rows:
        mean = float(result[f"{key}_mean_ms"])
        ratio = mean / lookups
        print(f"  ratio redraw ({name}) / look-ups {ratio:.2f}  (goal <= {goal}: {'met' if ratio <= goal else 'NOT met'})")
        wb.record(f"one redraw of 12 filled slots, {name}", "mean ms", mean, lookups, ratio, f"<= {goal}",
                  ratio <= goal, f"{what}; against 12 icon look-ups alone")

if __name__ == "__main__":
    main()
