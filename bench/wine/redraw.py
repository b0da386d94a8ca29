#!/usr/bin/python3
"""Cost of one redraw of 12 filled slots against the bare cost of the 12 shell
icon look-ups it makes, side by side in one process under Wine.

  redraw.py [--rounds 200]

Goal: redraw / look-ups at most 1.2.
"""
import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402

GOAL = 1.2


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    text = wb.run_reporting_exe("redraw", "redraw_bench.exe", "the redraw benchmark", args.rounds, *wb.FILLED_PATHS)
    result = dict(line.split() for line in text.splitlines() if line.strip())
    redraw = float(result["redraw_mean_ms"])
    lookups = float(result["lookups_mean_ms"])
    print(f"One redraw of 12 filled slots against its 12 shell icon look-ups, {result['rounds']} rounds each,"
          " alternating:")
    print(f"  redraw (icoview)       mean {redraw:8.3f} ms   median {float(result['redraw_median_ms']):8.3f} ms")
    print(f"  12 look-ups alone      mean {lookups:8.3f} ms   median {float(result['lookups_median_ms']):8.3f} ms")
    ratio = redraw / lookups
    print(f"  ratio redraw / look-ups {ratio:.2f}  (goal <= {GOAL}: {'met' if ratio <= GOAL else 'NOT met'})")
    wb.record("one redraw of 12 filled slots", "mean ms", redraw, lookups, ratio, f"<= {GOAL}", ratio <= GOAL,
              "against its 12 icon look-ups alone")


if __name__ == "__main__":
    main()
