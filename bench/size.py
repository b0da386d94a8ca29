#!/usr/bin/python3
"""Size of jostlebar.exe stripped of its symbols, as the release archives
hold it, for each Windows build there is (goal: at most 400 KB each).

  size.py
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench", "wine"))
import winebench as wb  # noqa: E402

GOAL_BYTES = 400 * 1024
BUILDS = {"win64": "x86_64-w64-mingw32-strip", "win32": "i686-w64-mingw32-strip"}


def main():
    print(f"jostlebar.exe as built and stripped (goal: at most {GOAL_BYTES:,} bytes stripped):")
    for preset, strip in BUILDS.items():
        exe = os.path.join(ROOT, "build", preset, "jostlebar.exe")
        if not os.path.exists(exe):
            print(f"  {preset}: not built ({exe}); skipped")
            continue
        with tempfile.TemporaryDirectory() as work:
            stripped = os.path.join(work, "jostlebar.exe")
            subprocess.run([strip, "-o", stripped, exe], check=True)
            size = os.path.getsize(stripped)
        verdict = "met" if size <= GOAL_BYTES else "NOT met"
        print(f"  {preset}: {os.path.getsize(exe):>10,} bytes as built, {size:>10,} bytes stripped ({verdict})")
        wb.record(f"executable size, {preset}", "stripped KiB", size / 1024, GOAL_BYTES / 1024, size / GOAL_BYTES,
                  "<= 1.00", size <= GOAL_BYTES, f"{size:,} bytes; the yardstick is the 400 KB goal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
