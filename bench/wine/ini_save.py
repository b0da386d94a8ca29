#!/usr/bin/python3
"""One save of the configuration by the program against the same 106 keys
written one by one with WritePrivateProfileStringW, side by side under Wine.

  ini_save.py [--rounds 200]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winebench as wb  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    exe = os.path.join(wb.BENCH_EXES, "ini_save_bench.exe")
    wb.need(exe, "the save benchmark")
    with wb.Bench("ini-save", ["ini"]) as bench:
        copy = bench.folder("ini", exe)
        out = os.path.join(os.path.dirname(copy), "result.txt")
        bench.run("ini", copy, "Z:" + out.replace("/", "\\"), args.rounds, timeout=3600)
        with open(out, encoding="utf-8") as f:
            print(f.read(), end="")


if __name__ == "__main__":
    main()
