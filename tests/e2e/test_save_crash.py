"""Saves of the configuration file cut off at random moments by a kill.

save_loop.exe saves two configurations, A and the much longer B, by turns
with the program's own save code; each round starts it afresh and kills it
after a random pause, then looks at what the file holds.
"""
import collections
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import time
import unittest

import harness

SAVE_LOOP = os.path.join(harness.HELPERS, "save_loop.exe")
ROUNDS = 40

# What the user kept in the file besides our keys; every save must keep it.
SEED = (
    "; 手で書いたメモ\r\n"
    "[Other]\r\n"
    "colour=blue\r\n"
    "\r\n"
    "[Jostlebar]\r\n"
    "App7=C:\\古いツール\\editor.exe\r\n"
    "App51=never read\r\n"
    "\r\n"
    "[Tail]\r\n"
    "x=1\r\n"
).encode("cp932")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


class SaveCrash(unittest.TestCase):
    def setUp(self):
        name = self.id().split(".")[-1]
        self.folder = os.path.join(harness.WORK, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.ini = os.path.join(self.folder, "jostlebar.ini")
        self.errors = os.path.join(harness.WORK, name + ".stderr")
        self.processes = []
        self.addCleanup(self.end_processes)
        with open(self.ini, "wb") as f:
            f.write(SEED)
        self.a, self.b = self.references()
        seed = random.randrange(1 << 30)
        self.rng = random.Random(seed)
        self.describe = f"random seed {seed}"

    def end_processes(self):
        for proc in self.processes:
            if proc.poll() is None:
                proc.kill()
            proc.wait(timeout=30)
            proc.stdout.close()

    def error_bytes(self):
        with open(self.errors, "rb") as f:
            return f.read()

    def error_text(self):
        return self.error_bytes().decode(errors="replace")

    def references(self):
        folder = os.path.join(self.folder, "reference")
        os.makedirs(folder)
        result = harness.run("wine", SAVE_LOOP, windows_path(self.ini), "--reference", windows_path(folder),
                             timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(folder, "a.ini"), "rb") as f:
            a = f.read()
        with open(os.path.join(folder, "b.ini"), "rb") as f:
            b = f.read()
        self.assertNotEqual(a, b)
        self.assertGreater(len(b), 4 * len(a), "B must be long enough that a part of it shows")
        for whole in (a, b):
            self.assertTrue(whole.startswith(SEED[:SEED.index(b"[Jostlebar]")]))
            self.assertIn(b"App51=never read\r\n", whole)
            self.assertTrue(whole.endswith(b"\r\n[Tail]\r\nx=1\r\n"))
        return a, b

    def start_loop(self):
        # Under load, a start right after a kill now and then loses its link
        # to the wineserver ("wine client error") before our code runs; that
        # start is Wine's failure, not the program's, and is made again.
        for _ in range(3):
            proc, line = self.start_loop_once()
            if line.strip() == b"ready":
                return proc
            if b"wine client error" not in self.error_bytes():
                break
            proc.kill()
            proc.wait(timeout=30)
        self.fail(f"save_loop did not get ready: {line!r}, {self.error_text()}")

    def start_loop_once(self):
        # Its output is never read to the end: Wine's own processes, started
        # with the first program in a prefix, may hold the pipe open.
        with open(self.errors, "wb") as errors:
            proc = subprocess.Popen(["wine", SAVE_LOOP, windows_path(self.ini)], env=harness.ENV,
                                    stdout=subprocess.PIPE, stderr=errors)
        self.processes.append(proc)
        ready, _, _ = select.select([proc.stdout], [], [], 60)
        return proc, proc.stdout.readline() if ready else b""

    def kill_once(self):
        """One round; what the file holds afterwards: "A", "B", None when it is gone, or its bytes."""
        proc = self.start_loop()
        time.sleep(self.rng.uniform(0, 0.3))
        if proc.poll() is not None:
            self.fail(f"save_loop ended by itself: {self.error_text()}")
        proc.send_signal(signal.SIGKILL)
        proc.wait(timeout=30)
        proc.stdout.close()
        # The folder must stand still: proof that the kill ended the writer.
        before = self.snapshot()
        time.sleep(0.1)
        self.assertEqual(self.snapshot(), before, "the folder still changes after the kill")
        data = before.get("jostlebar.ini")
        if data is None:
            return None
        return "A" if data == self.a else "B" if data == self.b else data

    def snapshot(self):
        files = {}
        for name in os.listdir(self.folder):
            path = os.path.join(self.folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    files[name] = f.read()
        return files

    def test_a_killed_save_leaves_the_whole_old_or_the_whole_new_file(self):
        seen = collections.Counter()
        for round_number in range(ROUNDS):
            outcome = self.kill_once()
            if outcome is None:
                # Gone: counted, and its test is the one below. The next round
                # starts from A again so that it can tell A and B apart.
                seen["gone"] += 1
                with open(self.ini, "wb") as f:
                    f.write(self.a)
                continue
            if outcome not in ("A", "B"):
                near = self.b if abs(len(outcome) - len(self.b)) < abs(len(outcome) - len(self.a)) else self.a
                self.fail(f"round {round_number} ({self.describe}): the file is neither save, {len(outcome)} "
                          f"bytes against {len(self.a)} and {len(self.b)}, first difference from the nearer one "
                          f"at byte {first_difference(outcome, near)}")
            seen[outcome] += 1

        # The kills fell while both saves were under way, not before the loop.
        self.assertGreater(seen["A"], 0, seen)
        self.assertGreater(seen["B"], 0, seen)
        names = os.listdir(self.folder)
        # Temporary files of killed saves (jb*.tmp); rf*.tmp would be the
        # system's ReplaceFileW's own, should it ever be used again.
        leftovers = collections.Counter(n[:2].lower() + "*.tmp" for n in names
                                        if n.lower().endswith(".tmp") and n[:2].lower() in ("jb", "rf"))
        self.assertEqual(sorted(n for n in names if not n.lower().endswith(".tmp")), ["jostlebar.ini", "reference"])
        self.assertEqual(len(names), 2 + sum(leftovers.values()), names)
        print(f"\n{ROUNDS} kills: A {seen['A']}, B {seen['B']}, file gone {seen['gone']}; "
              f"left behind: {dict(leftovers) or 'nothing'}", file=sys.stderr)

    def test_a_killed_save_never_leaves_the_file_gone(self):
        for round_number in range(ROUNDS):
            outcome = self.kill_once()
            self.assertIsNotNone(outcome, f"round {round_number} ({self.describe}): jostlebar.ini is gone")
            self.assertIn(outcome, ("A", "B"), f"round {round_number} ({self.describe})")


if __name__ == "__main__":
    unittest.main()
