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
    print(wb.run_reporting_exe("ini-save", "ini_save_bench.exe", "the save benchmark", args.rounds), end="")


if __name__ == "__main__":
    main()
