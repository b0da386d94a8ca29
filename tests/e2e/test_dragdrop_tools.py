"""The tools that the drop and launch tests stand on: files dragged from an
X drag source reach a Windows window as WM_DROPFILES, and the recorder
records how it was started."""
import os
import shutil
import subprocess
import unittest

from dragdrop import drag_files
from harness import ENV, HELPERS, WORK, ProgramTest, run
from recorder import Recorder, read_json_lines, wine_path
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

TARGET = (100, 100, 300, 200)  # left, top, width, height; a child button covers the right half
TARGET_POINT = (180, 200)
CHILD_POINT = (330, 160)


class DropTarget:
    """drop_target.exe: a window at TARGET that logs every drop it gets."""

    def __init__(self, folder):
        self.log = os.path.join(folder, "drops.log")
        self.process = subprocess.Popen(["wine", os.path.join(HELPERS, "drop_target.exe"), wine_path(self.log),
                                         *map(str, TARGET)],
                                        env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self.shown, timeout=30, what="the drop target's window")

    def shown(self):
        ids = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)).stdout.split()
        return bool(ids)

    def wait_for_drops(self, count):
        return wait_until(lambda: (lambda d: d if len(d) >= count else None)(read_json_lines(self.log)),
                          timeout=15, what=f"{count} drop(s)")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=30)


class DragAndDrop(ProgramTest):
    def setUp(self):
        self.folder = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)

    def target(self):
        target = DropTarget(self.folder)
        self.addCleanup(target.stop)
        return target

    def make_file(self, *parts):
        path = os.path.join(self.folder, *parts)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("x\n")
        return path

    def test_single_files_and_folders_arrive_whole_as_z_paths(self):
        deep = ["長いフォルダ名 " + "あ" * 60, "b" * 100, "c" * 100]
        cases = [
            ("plain name", self.make_file("memo.txt")),
            ("blanks and Japanese", self.make_file("報告 書 (最終版).txt")),
            ("a folder", os.path.dirname(self.make_file("作業 フォルダ", "x.txt"))),
            ("longer than 260 characters", self.make_file(*deep, "最終 報告.txt")),
        ]
        self.assertGreater(len(wine_path(cases[-1][1])), 260)
        target = self.target()
        for i, (what, path) in enumerate(cases):
            with self.subTest(what):
                self.assertTrue(drag_files([path], *TARGET_POINT, ENV), "the target did not take the data")
                drop = target.wait_for_drops(i + 1)[i]
                self.assertEqual(drop["files"], [wine_path(path)])
                self.assertEqual(drop["point"], [TARGET_POINT[0] - TARGET[0], TARGET_POINT[1] - TARGET[1]])

    def test_several_files_arrive_in_one_drop_in_order(self):
        paths = [self.make_file("一つ目.txt"), self.make_file("two words.txt"), self.make_file("3.txt")]
        target = self.target()
        self.assertTrue(drag_files(paths, *TARGET_POINT, ENV))
        self.assertEqual(target.wait_for_drops(1)[0]["files"], [wine_path(p) for p in paths])

    def test_a_drop_on_a_child_control_reaches_the_window_that_accepts_files(self):
        target = self.target()
        path = self.make_file("memo.txt")
        self.assertTrue(drag_files([path], *CHILD_POINT, ENV))
        drop = target.wait_for_drops(1)[0]
        self.assertEqual(drop["files"], [wine_path(path)])
        self.assertEqual(drop["point"], [CHILD_POINT[0] - TARGET[0], CHILD_POINT[1] - TARGET[1]])

    def test_a_drop_beside_the_window_reaches_nothing(self):
        target = self.target()
        left, top, width, height = TARGET
        beside = (left + width + 40, top + height // 2)
        self.assertFalse(drag_files([self.make_file("memo.txt")], *beside, ENV, accept_timeout=1))
        self.assertEqual(read_json_lines(target.log), [])


class RecorderTool(ProgramTest):
    def setUp(self):
        self.folder = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.folder, ignore_errors=True)
        self.recorder = Recorder(os.path.join(self.folder, "道具 箱"))

    def start(self, cwd, *args):
        os.makedirs(cwd, exist_ok=True)
        result = subprocess.run(["wine", self.recorder.exe, *args], env=ENV, cwd=cwd, timeout=60,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0)

    def test_records_working_directory_and_each_argument(self):
        cwd = os.path.join(self.folder, "作業 フォルダ")
        args = ["a b", "C:\\データ\\報告 書.txt", "-x", "/s", 'say "hi"', "tab\there"]
        self.start(cwd, *args)
        record = self.recorder.wait_for_record()
        self.assertEqual(record.cwd, wine_path(cwd))
        self.assertEqual(record.args, args)
        self.assertIn("recorder.exe", record.command_line)

    def test_each_start_adds_one_record_and_clear_empties_the_log(self):
        cwd = os.path.join(self.folder, "here")
        for n in range(3):
            self.start(cwd, str(n))
        self.assertEqual([r.args for r in self.recorder.wait_for_records(3)], [["0"], ["1"], ["2"]])
        self.assertEqual(len(self.recorder.records()), 3)
        self.recorder.clear()
        self.assertEqual(self.recorder.records(), [])


if __name__ == "__main__":
    unittest.main()
