"""The tuning kit under Wine: jostlebar-trace --mark takes key presses in its
console while xdotool shakes the pointer, shake-replay.exe suggests what the
native build suggests, and --apply leaves the launcher's file alone while the
launcher runs."""
import os
import shutil
import signal
import stat
import subprocess
import unittest

from hand import Hand, five_shakes, office_work
from harness import ENV, EXE, WORK, ProgramTest, move_pointer, move_through, run, xdotool
from repo_root import ROOT
from test_trace import read_trace, samples_in
from tools.wine.xwin import wait_until

BUILD = os.path.dirname(EXE)
TRACE = os.path.join(BUILD, "jostlebar-trace.exe")
SHAKE_REPLAY = os.path.join(BUILD, "shake-replay.exe")
NATIVE_SHAKE_REPLAY = os.environ.get("JOSTLEBAR_NATIVE_SHAKE_REPLAY",
                                     os.path.join(ROOT, "build", "native", "shake-replay"))
PREPARED_INI = "; mine\r\n[Jostlebar]\r\nApp0=C:\\Tools\\a.exe\r\ns_time=100\r\nido_li=150\r\ny_kyo=20\r\n[Tail]\r\nx=1\r\n"


def with_settings(ini, line):
    """`ini` with the three settings of a "suggested: s_time=… ido_li=… y_kyo=…" line."""
    for pair in line.split()[1:]:
        key = pair.split("=")[0]
        start = ini.index(f"\r\n{key}=") + 2
        ini = ini[:start] + pair + ini[ini.index("\r\n", start):]
    return ini


def suggested_line(output):
    return next(line for line in output.splitlines() if line.startswith("suggested: "))


def last_position(path):
    """Where the newest sample of a trace being written puts the pointer."""
    try:
        return read_trace(path)[1][-1][1:]
    except (OSError, IndexError, ValueError, AssertionError):
        return None


class Tuning(ProgramTest):
    def setUp(self):
        # Beside a launcher's folder, which the launcher's own tests empty.
        self.folder = os.path.join(WORK, self.id().split(".")[-1] + "-traces")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)

    def shake_replay(self, *args):
        return run("wine", SHAKE_REPLAY, *args, cwd=self.folder, timeout=120)

    def test_marks_from_key_presses_in_the_console_place_each_shake(self):
        csv = os.path.join(self.folder, "shakes.csv")
        move_pointer(200, 300)
        # A console window of its own, as a user starts it, to type into.
        proc = subprocess.Popen(["wineconsole", TRACE, "--mark", "Z:" + csv.replace("/", "\\")], env=ENV,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(lambda: (proc.poll() is None and os.killpg(proc.pid, signal.SIGKILL), proc.wait(timeout=30)))
        wait_until(lambda: samples_in(csv) > 0, timeout=60, what="the first samples")
        console = wait_until(lambda: xdotool("search", "--onlyvisible", "--name", "jostlebar-trace").split(),
                             timeout=30, what="the recorder's console window")[0]
        xdotool("windowfocus", console)
        shakes = []
        for i in range(3):
            x, y = 300 + 150 * i, 500
            move_pointer(x, y)
            wait_until(lambda: last_position(csv) == (x, y), what="the pointer at rest")
            move_through([(x + 90, y), (x, y), (x + 90, y)], 60)
            wait_until(lambda: last_position(csv) == (x + 90, y), what="the last move recorded")
            xdotool("key", "Shift_L")  # a modifier alone marks nothing
            xdotool("key", "Return")
            shakes.append((x, y))
            wait_until(lambda: len(self.marks(csv)) == i + 1, what=f"mark {i + 1}")
        xdotool("key", "ctrl+c")
        wait_until(lambda: proc.poll() is not None, timeout=30, what="Ctrl+C to end the recorder")

        header, samples = read_trace(csv)  # a reader that knows nothing of marks
        self.assertEqual(header, "t_ms,x,y")
        self.assertTrue(all(a[0] <= b[0] for a, b in zip(samples, samples[1:])), "t_ms never goes back")
        marks = self.marks(csv)
        self.assertEqual([(x, y) for _, x, y in marks], [(x + 90, y) for x, y in shakes])
        first_time_at = {}
        for t, x, y in samples:
            first_time_at.setdefault((x, y), t)
        for i, ((t, _, _), (x, y)) in enumerate(zip(marks, shakes)):
            self.assertLessEqual(first_time_at[(x + 90, y)], t, "the mark follows its shake")
            if i + 1 < len(shakes):
                self.assertGreaterEqual(first_time_at[shakes[i + 1]], t, "and comes before the next")

        office_work(20).write(os.path.join(self.folder, "work.csv"))
        result = self.shake_replay("--suggest", "work.csv", "shakes.csv", "--shakes", "3")
        self.assertIn(result.returncode, (0, 1), result.stderr)
        self.assertTrue(result.stdout.startswith("shakes.csv: 3 shakes, one before each mark, at "), result.stdout)
        if os.path.exists(NATIVE_SHAKE_REPLAY):
            native = subprocess.run([NATIVE_SHAKE_REPLAY, "--suggest", "work.csv", "shakes.csv", "--shakes", "3"],
                                    cwd=self.folder, capture_output=True, text=True)
            self.assertEqual(result.stdout.replace("\r\n", "\n"), native.stdout)

    def test_lines_on_an_input_that_is_no_console_mark_too(self):
        csv = os.path.join(self.folder, "piped.csv")
        move_pointer(100, 100)
        proc = subprocess.Popen(["wine", TRACE, "--mark", "Z:" + csv.replace("/", "\\")], env=ENV,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (proc.poll() is None and proc.kill(), proc.wait(timeout=30)))
        wait_until(lambda: samples_in(csv) > 0, timeout=60, what="the first samples")
        for i, (x, y, line) in enumerate(((200, 210, b"\n"), (300, 310, b"shake two\n"))):
            move_pointer(x, y)
            wait_until(lambda: last_position(csv) == (x, y), what="the pointer moved")
            proc.stdin.write(line)
            proc.stdin.flush()
            wait_until(lambda: len(self.marks(csv)) == i + 1, what=f"mark {i + 1}")
        proc.stdin.close()
        self.assertEqual([(x, y) for _, x, y in self.marks(csv)], [(200, 210), (300, 310)])

    @staticmethod
    def marks(path):
        with open(path, newline="") as f:
            return [tuple(map(int, line[1:].split(","))) for line in f.read().split("\n") if line.startswith("+")]

    @unittest.skipUnless(os.path.exists(NATIVE_SHAKE_REPLAY), "the native preset is not built")
    def test_the_windows_build_answers_as_the_native_build_does(self):
        office_work().write(os.path.join(self.folder, "work.csv"))
        five_shakes(3, 220, 250, 6).write(os.path.join(self.folder, "slow.csv"))
        five_shakes(4, 45, 50, 2, marks=True).write(os.path.join(self.folder, "fast.csv"))
        weak = Hand()
        for width in (90, 6):
            weak.rest(1000).shake(3, width, 100).rest(300).mark()
        weak.write(os.path.join(self.folder, "weak.csv"))
        with open(os.path.join(self.folder, "broken.csv"), "w") as f:
            f.write("t_ms,x,y\n0,1,1\n10,2\n")
        for args in (["work.csv", "slow.csv"], ["work.csv", "fast.csv"], ["work.csv", "slow.csv", "--shakes", "4"],
                     ["work.csv", "weak.csv"], ["broken.csv", "slow.csv"],
                     ["work.csv", "fast.csv", "--intervals", "30-70", "--tolerances", "5,10"]):
            with self.subTest(args=args):
                native = subprocess.run([NATIVE_SHAKE_REPLAY, "--suggest", *args], cwd=self.folder,
                                        capture_output=True, text=True, timeout=120)
                windows = self.shake_replay("--suggest", *args)
                self.assertEqual(windows.returncode, native.returncode, windows.stderr)
                self.assertEqual(windows.stdout.replace("\r\n", "\n"), native.stdout)
                self.assertEqual(windows.stderr.replace("\r\n", "\n"), native.stderr)
                self.assertIn(native.returncode, (0, 1) if args[0] == "work.csv" else (2,))

    def test_apply_waits_until_the_launcher_has_ended_and_the_launcher_then_uses_the_settings(self):
        office_work().write(os.path.join(self.folder, "work.csv"))
        five_shakes(3, 220, 250, 6, marks=True).write(os.path.join(self.folder, "shakes.csv"))
        program = self.program(PREPARED_INI)
        program.start()
        program.wait_ready()
        ini = "Z:" + program.ini.replace("/", "\\")
        refused = self.shake_replay("--suggest", "work.csv", "shakes.csv", "--apply", ini)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("the launcher is running; quit it first", refused.stderr)
        self.assertEqual(self.read(program.ini), PREPARED_INI.encode())

        # Quit: the launcher writes the whole file, all its keys.
        self.assertEqual(program.close_request().returncode, 0)
        self.assertEqual(program.main.wait(timeout=30), 0)
        saved = self.read(program.ini).decode("cp932")
        applied = self.shake_replay("--suggest", "work.csv", "shakes.csv", "--apply", ini)
        self.assertEqual(applied.returncode, 0, applied.stderr)
        line = suggested_line(applied.stdout)
        self.assertIn(f"{ini}: written {line[len('suggested: '):]}", applied.stdout)
        self.assertEqual(self.read(program.ini).decode("cp932"), with_settings(saved, line))
        self.assertEqual([n for n in os.listdir(program.folder) if n.lower().endswith(".tmp")], [])

        # Started again, the launcher reads them, and writes them back as read.
        program.processes.clear()
        program.launcher_id = None
        program.start()
        program.wait_ready()
        self.assertEqual(program.close_request().returncode, 0)
        self.assertEqual(program.main.wait(timeout=30), 0)
        self.assertEqual(self.read(program.ini).decode("cp932"), with_settings(saved, line))

    def test_apply_to_a_read_only_file_reports_it_and_leaves_the_file_whole(self):
        office_work().write(os.path.join(self.folder, "work.csv"))
        five_shakes(3, 120, 100, marks=True).write(os.path.join(self.folder, "shakes.csv"))
        path = os.path.join(self.folder, "jostlebar.ini")
        with open(path, "w", newline="") as f:
            f.write(PREPARED_INI)
        os.chmod(path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.addCleanup(os.chmod, path, stat.S_IRUSR | stat.S_IWUSR)
        result = self.shake_replay("--suggest", "work.csv", "shakes.csv", "--apply", "jostlebar.ini")
        self.assertEqual(result.returncode, 1)
        self.assertIn("shake-replay: jostlebar.ini is read-only; it was left as it was.", result.stderr)
        self.assertEqual(self.read(path), PREPARED_INI.encode())
        self.assertEqual(sorted(os.listdir(self.folder)), ["jostlebar.ini", "shakes.csv", "work.csv"])

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()
