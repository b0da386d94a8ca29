#!/usr/bin/python3
"""Prints the rows the benchmarks recorded (one JSON object a line) as one
Markdown table, with the machine they ran on.

  table.py RESULTS.jsonl
"""
import json
import os
import platform
import subprocess
import sys


def number(value):
    if value is None:
        return "—"
    if isinstance(value, bool):
        return str(value)
    return f"{value:,.2f}" if abs(value) < 100 else f"{value:,.0f}"


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            model = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "")
    except OSError:
        pass
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip() or "wine ?"
    with open("/proc/meminfo") as f:
        memory_kb = int(f.readline().split()[1])
    load = os.getloadavg()
    return (f"{model or platform.processor()}, {os.cpu_count()} cores, {memory_kb / 1024 / 1024:.1f} GiB; "
            f"{platform.system()} {platform.release()}; {wine}; load average at the end "
            f"{load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    rows = []
    if os.path.exists(argv[1]):
        with open(argv[1], encoding="utf-8") as f:
            rows = [json.loads(line) for line in f if line.strip()]
    print(f"Measured on: {machine()}")
    print()
    print("| benchmark | measure | ours | yardstick | ratio | goal | met | detail |")
    print("|---|---|---:|---:|---:|---|---|---|")
    for r in rows:
        print(f"| {r['benchmark']} | {r['measure']} | {number(r['ours'])} | {number(r['yardstick'])} | "
              f"{number(r['ratio'])} | {r['goal']} | {'yes' if r['met'] else '**no**'} | {r.get('detail', '')} |")
    missed = sum(1 for r in rows if not r["met"])
    print()
    print(f"{len(rows)} rows, {missed} goal(s) missed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
