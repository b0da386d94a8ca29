#!/usr/bin/python3
"""Start to tray icon, and memory, of the launcher against the least a tray
program can be, side by side under Wine.

  startup.py [--rounds 10]

The yardstick, tray_baseline.exe, makes one hidden window and one tray icon
and nothing else. For memory a second one runs beside them:
controls_baseline.exe, what any program with the launcher's kind of windows
must load (the common controls, a tooltip, a track bar, an edit box, a label
and the launcher's four faces of its font, its manifest) and a tray icon.
Each program has a Wine prefix of its own (so its own wineserver and its own
"Wine System Tray" window) on one shared Xvfb display; the timed prefixes are
warmed up by one start each before anything is counted, and each prefix
keeps a quiet program running (idle_baseline.exe at a 1 s period) so that
its wineserver and services do not shut down between two starts.

Start to tray icon: the native helper (xshake mapped) watches the X server;
then `wine PROGRAM` is started, and the time runs to the notification that a
"Wine System Tray" window is mapped: Wine shows that window as soon as it has
an icon, and hides it when its last icon is taken out. The program is then
asked to close (close_window.exe), takes its icon out, and the next round
waits for the tray window to be hidden. Starts alternate between the two
programs, --rounds each; the medians are compared (goal: at most 1.5).

Memory: the three programs started once more and running at the same time
(their copies written out to disk first, so that none counts a file page not
yet written as its own); after the launcher has settled hidden and 3 more
seconds, each process's private memory: Private_Dirty of
/proc/PID/smaps_rollup, the pages that only it holds and that could not
simply be read back from a file: its heaps, stacks and written data (Windows
calls the same "private bytes"; under Wine it includes Wine's own
per-process share). Shown beside it: the unique set (Private_Dirty +
Private_Clean, which adds file pages only it has mapped, such as a font file)
and the resident size, and a table of where the private memory lies, by kind
of mapping (memory_map.py). Goal: private memory at most 1.15 times each
yardstick's.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import memory_map  # noqa: E402
import winebench as wb  # noqa: E402
import procs  # noqa: E402  (tools/wine, on the path through winebench)
import xwin  # noqa: E402

TRAY_WINDOW = "Wine System Tray"
START_GOAL = 1.5
MEMORY_GOAL = 1.15
TITLES = {"launcher": "Form1", "baseline": "JostlebarTrayBaseline"}
LABELS = {"launcher": "launcher (jostlebar.exe)", "baseline": "tray_baseline.exe",
          "controls": "controls_baseline.exe"}


def tray_shown(display):
    env = wb.x_env(display)
    ids = xwin.output(env, "xdotool", "search", "--name", TRAY_WINDOW).split()
    return any(xwin.placement(int(i), env)[0] for i in ids)


def memory_kb(pid):
    """(private, unique, resident) in KiB."""
    sizes = procs.private_memory_kb(pid)
    return sizes["Private_Dirty"], sizes["Private_Clean"] + sizes["Private_Dirty"], sizes["Rss"]


class Starter:
    def __init__(self, bench, exes, closer):
        self.bench = bench
        self.exes = exes
        self.closer = closer

    def start_timed(self, key):
        """Starts the program; (process, ms to its tray icon)."""
        watcher = subprocess.Popen([wb.build_xshake(), "mapped", TRAY_WINDOW, "60000"],
                                   env=wb.x_env(self.bench.display), stdout=subprocess.PIPE, text=True)
        try:
            if watcher.stdout.readline().strip() != "ready":
                raise SystemExit("xshake mapped did not start")
            t0 = time.monotonic() * 1e3
            proc = self.bench.start(key, self.exes[key])
            words = watcher.stdout.readline().split()
            watcher.wait(timeout=10)
        finally:
            if watcher.poll() is None:
                watcher.kill()
                watcher.wait()
        if not words or words[0] != "mapped":
            raise SystemExit(f"the {key} showed no tray icon within 60 s")
        return proc, float(words[1]) - t0

    def stop(self, key, proc):
        if self.bench.run(key, self.closer, TITLES[key]).returncode != 0:
            raise SystemExit(f"could not ask the {key} to close")
        proc.wait(timeout=30)
        try:
            xwin.wait_until(lambda: not tray_shown(self.bench.display), timeout=30,
                            what=f"the {key}'s tray icon to go")
        except AssertionError as e:
            raise SystemExit(str(e))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=10, help="timed starts of each program (default 10)")
    args = parser.parse_args()

    wb.need(wb.LAUNCHER_EXE, "the launcher")
    built = {name: os.path.join(wb.BENCH_EXES, name + ".exe")
             for name in ("tray_baseline", "controls_baseline", "close_window", "idle_baseline")}
    for name, path in built.items():
        wb.need(path, name + ".exe")
    wb.build_xshake()

    times = {"launcher": [], "baseline": []}
    with wb.Bench("startup", ["launcher", "baseline", "controls"]) as bench:
        exes = {"launcher": bench.folder("launcher", wb.LAUNCHER_EXE, wb.INI_TEXT),
                "baseline": bench.folder("baseline", built["tray_baseline"])}
        controls = bench.folder("controls", built["controls_baseline"])
        starter = Starter(bench, exes, bench.folder("closer", built["close_window"]))
        keep_alive = bench.folder("keep-alive", built["idle_baseline"])
        os.sync()
        for key in bench.prefixes:
            bench.start(key, keep_alive, 1000)
        for round_number in range(args.rounds + 1):
            for key in ("launcher", "baseline"):
                proc, ms = starter.start_timed(key)
                if round_number > 0:  # the first round warms the prefixes up
                    times[key].append(ms)
                if key == "launcher":
                    wb.wait_launcher_ready(proc, bench.display)
                starter.stop(key, proc)

        exes["controls"] = controls
        started = {key: bench.start(key, exe) for key, exe in exes.items()}
        pids = {key: bench.windows_pid(key, proc, exes[key]) for key, proc in started.items()}
        wb.wait_launcher_ready(started["launcher"], bench.display)
        time.sleep(3)
        memory = {key: memory_kb(pid) for key, pid in pids.items()}
        by_kind = {LABELS[key]: memory_map.private_by_kind(pid, exes[key]) for key, pid in pids.items()}

    median = {key: statistics.median(values) for key, values in times.items()}
    start_ratio = median["launcher"] / median["baseline"]
    print(f"Start to tray icon (wine PROGRAM started -> \"{TRAY_WINDOW}\" mapped), {args.rounds} starts each, "
          "alternating, warm prefixes:")
    for key, label in (("launcher", "launcher (jostlebar.exe)"), ("baseline", "tray_baseline.exe")):
        values = times[key]
        print(f"  {label:26} median {median[key]:7.1f} ms   min {min(values):7.1f} ms   max {max(values):7.1f} ms")
    print(f"  ratio launcher / baseline (medians) {start_ratio:.2f}  "
          f"(goal <= {START_GOAL}: {'met' if start_ratio <= START_GOAL else 'NOT met'})")
    wb.record("start to tray icon", "median ms", median["launcher"], median["baseline"], start_ratio,
              f"<= {START_GOAL}", start_ratio <= START_GOAL,
              f"{args.rounds} starts each; launcher {min(times['launcher']):.0f}-{max(times['launcher']):.0f} ms")

    print()
    print("Memory of each program running (settled, hidden), side by side:")
    for key, label in LABELS.items():
        private, unique, resident = memory[key]
        print(f"  {label:26} private {private / 1024:7.1f} MiB   unique {unique / 1024:7.1f} MiB   "
              f"resident {resident / 1024:7.1f} MiB")
    for key, against in (("baseline", "the minimal tray program"), ("controls", "the controls yardstick")):
        ratio = memory["launcher"][0] / memory[key][0]
        met = ratio <= MEMORY_GOAL
        print(f"  ratio of private memory, launcher / {LABELS[key]} {ratio:.2f}  "
              f"(goal <= {MEMORY_GOAL}: {'met' if met else 'NOT met'})")
        wb.record(f"memory, running hidden, against {against}", "private MiB", memory["launcher"][0] / 1024,
                  memory[key][0] / 1024, ratio, f"<= {MEMORY_GOAL}", met,
                  f"unique {memory['launcher'][1] / 1024:.1f} vs {memory[key][1] / 1024:.1f} MiB, "
                  f"resident {memory['launcher'][2] / 1024:.1f} vs {memory[key][2] / 1024:.1f} MiB")
    print()
    print("Where the private memory lies (bench/wine/memory_map.py; KiB of Private_Dirty):")
    memory_map.print_table(by_kind)
    return 0


if __name__ == "__main__":
    sys.exit(main())
