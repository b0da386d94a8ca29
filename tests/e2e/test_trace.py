"""jostlebar-trace, the pointer recorder for tuning the shake settings, run
under Wine while xdotool moves the pointer."""
import os
import shutil
import statistics
import subprocess
import time

from harness import ENV, EXE, WORK, ProgramTest, move_pointer
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

TRACE = os.path.join(os.path.dirname(EXE), "jostlebar-trace.exe")
HEADER = "t_ms,x,y"


def read_trace(path):
    """The header line and the samples as (t_ms, x, y)."""
    with open(path, newline="") as f:
        lines = f.read().split("\n")
    assert lines[-1] == "", "the last line is cut off"
    return lines[0], [tuple(map(int, line.split(","))) for line in lines[1:-1]]


def samples_in(path):
    try:
        return len(read_trace(path)[1])
    except (OSError, IndexError, ValueError, AssertionError):
        return 0


class Trace(ProgramTest):
    def setUp(self):
        self.folder = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.csv = os.path.join(self.folder, "trace.csv")

    def start(self, *args):
        proc = subprocess.Popen(["wine", TRACE, *args, "Z:" + self.csv.replace("/", "\\")], env=ENV,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (proc.poll() is None and proc.kill(), proc.wait(timeout=30)))
        return proc

    def test_one_second_at_the_default_period_records_where_the_pointer_was(self):
        move_pointer(100, 200)
        proc = self.start("--seconds", "1")
        # Wine takes a while to start the program: move once it records.
        wait_until(lambda: samples_in(self.csv) > 0, timeout=30, what="the first samples")
        move_pointer(300, 400)
        self.assertEqual(proc.wait(timeout=30), 0)
        header, samples = read_trace(self.csv)
        self.assertEqual(header, HEADER)
        times = [t for t, _, _ in samples]
        self.assertLess(times[0], 20)
        self.assertLess(times[-1], 1000)
        self.assertTrue(all(a < b for a, b in zip(times, times[1:])), "t_ms goes up, line by line")
        self.assertGreaterEqual(len(samples), 70, "about one sample every 10 ms")
        self.assertLessEqual(len(samples), 101)
        self.assertLessEqual(abs(statistics.median(b - a for a, b in zip(times, times[1:])) - 10), 1)
        # The positions as set: first the old one, then the new one to the end.
        points = [(x, y) for _, x, y in samples]
        changes = [p for i, p in enumerate(points) if i == 0 or p != points[i - 1]]
        self.assertEqual(changes, [(100, 200), (300, 400)])

    def test_the_period_option_sets_the_spacing(self):
        self.start("--period", "50", "--seconds", "1").wait(timeout=30)
        _, samples = read_trace(self.csv)
        times = [t for t, _, _ in samples]
        self.assertTrue(16 <= len(samples) <= 21, times)
        self.assertLessEqual(abs(statistics.median(b - a for a, b in zip(times, times[1:])) - 50), 2)

    def test_a_killed_run_keeps_what_it_recorded_in_whole_lines(self):
        proc = self.start()
        wait_until(lambda: samples_in(self.csv) >= 30, timeout=30, what="samples written while it runs")
        proc.kill()
        proc.wait(timeout=30)
        time.sleep(0.3)
        header, samples = read_trace(self.csv)
        self.assertEqual(header, HEADER)
        self.assertGreaterEqual(len(samples), 30)

    def test_bad_arguments_end_with_a_message(self):
        unwritable = "Z:" + os.path.join(self.folder, "no-such-folder", "t.csv").replace("/", "\\")
        for args, code in ((["--period", "0", "t.csv"], 2), (["--period", "1001", "t.csv"], 2),
                           (["--period", "ten", "t.csv"], 2), (["--seconds", "1"], 2), (["--seconds"], 2),
                           ([], 2), (["a.csv", "b.csv"], 2), (["--speed", "3", "t.csv"], 2),
                           (["--seconds", "1", unwritable], 1)):
            with self.subTest(args=args):
                result = subprocess.run(["wine", TRACE, *args], env=ENV, cwd=self.folder, capture_output=True,
                                        text=True, timeout=30)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn("jostlebar-trace: ", result.stderr)
        self.assertEqual(os.listdir(self.folder), [])
