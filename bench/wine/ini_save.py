#!/usr/bin/python3
"""One save of the configuration by the program against the same keys
written one by one with WritePrivateProfileStringW, side by side under Wine.

  ini_save.py [--rounds 200]
"""
import argparse
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402


SPEEDUP_GOAL = 10


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    text = wb.run_reporting_exe("ini-save", "ini_save_bench.exe", "the save benchmark", args.rounds)
    print(text, end="")
    # Each case: its title line, then the two median times and the ratio.
    cases = re.findall(r"^(\S.*?) \(.*?\n.*?median +([\d.]+) ms.*?\n.*?median +([\d.]+) ms.*?\n.*?median ([\d.]+),",
                       text, re.M)
    for title, ours, theirs, ratio in cases:
        speedup = float(ratio)
        wb.record(f"one save ({title})", "median ms", float(ours), float(theirs), 1 / speedup,
                  f"<= {1 / SPEEDUP_GOAL:.2f}", speedup >= SPEEDUP_GOAL,
                  f"{speedup:.1f} times faster than a WritePrivateProfileStringW per key")


if __name__ == "__main__":
    main()
