"""Clicking a slot opens its item, as a user sees it."""
import os
import time
import unittest

from harness import crop, move_pointer, run, screenshot, slot_rect
from items_fixture import ItemsTest, ini_values, read_ini
from recorder import wine_path
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until


def windows_dir(path):
    return wine_path(path) + "\\"


class Launch(ItemsTest):
    def test_an_item_opens_in_its_working_directory_or_else_in_the_program_folder(self):
        def items(program, recorder):
            work = os.path.join(program.folder, "作業")
            os.makedirs(work)
            return {0: (recorder.windows_path, windows_dir(work)), 7: recorder.windows_path}
        program = self.start(items)
        for slot, cwd in ((1, os.path.join(program.folder, "作業")), (8, program.folder)):
            with self.subTest(slot=slot):
                self.recorder.clear()
                window = self.pop_up(program)
                self.click_slot(window, slot)
                record = self.recorder.wait_for_record()
                self.assertEqual(record.cwd, wine_path(cwd))
                self.assertEqual(record.args, [])
                wait_until(lambda: not program.launcher().mapped, timeout=10, what="the launcher to hide")

    def test_a_click_on_a_free_slot_does_nothing(self):
        program = self.start(lambda program, recorder: {0: recorder.windows_path})
        before = read_ini(program)
        window = self.pop_up(program)
        self.click_slot(window, 2)
        self.assert_stays(lambda: program.launcher().mapped, 1.0, "a click on a free slot hid the launcher")
        self.assertEqual(program.helper("dialog_text", "警告").returncode, 1, "a box showed")
        self.assertEqual(self.recorder.records(), [])
        self.assertEqual(read_ini(program), before)

    def test_a_missing_path_is_reported_and_the_window_hides(self):
        gone = "C:\\nowhere\\gone.exe"
        program = self.start(lambda program, recorder: {0: gone})
        before = read_ini(program)
        window = self.pop_up(program)
        self.click_slot(window, 1)
        self.assertEqual(sorted(self.dialog(program)), sorted([gone + "というファイルもフォルダも存在しません。", "OK"]))
        self.assertFalse(program.launcher().mapped)
        self.press(program, "OK")
        self.assertEqual(read_ini(program), before)
        self.assertIsNone(program.main.poll())

    def test_a_missing_working_directory_is_offered_for_removal(self):
        gone = {}

        def items(program, recorder):
            gone["dir"] = windows_dir(os.path.join(program.folder, "消えた"))
            return {2: (recorder.windows_path, gone["dir"])}
        program = self.start(items)
        question = ["フォルダ" + gone["dir"] + "は存在しません。この設定を削除しますか？", "はい(&Y)", "いいえ(&N)"]
        for answer, launches in (("いいえ(&N)", 1), ("はい(&Y)", 2)):
            with self.subTest(answer=answer):
                window = self.pop_up(program)
                self.click_slot(window, 3)
                self.assertEqual(sorted(self.dialog(program)), sorted(question))
                self.press(program, answer)
                record = self.recorder.wait_for_records(launches)[-1]
                self.assertEqual(record.cwd, wine_path(program.folder))
                kept = ini_values(program).get("ex_dir2", "")
                self.assertEqual(kept, gone["dir"] if answer == "いいえ(&N)" else "")
        # Answered "yes": no question any more.
        window = self.pop_up(program)
        self.click_slot(window, 3)
        self.recorder.wait_for_records(3)
        self.assertEqual(program.helper("dialog_text", "警告").returncode, 1)

    def test_a_folder_item_opens_the_folder(self):
        def items(program, recorder):
            folder = os.path.join(program.folder, "書類入れ")
            os.makedirs(folder)
            return {0: wine_path(folder)}
        program = self.start(items)
        window = self.pop_up(program)
        self.click_slot(window, 1)

        def folder_window():
            return run("xdotool", "search", "--onlyvisible", "--name", "書類入れ").stdout.split()
        wait_until(folder_window, timeout=30, what="the shell's window of the folder")
        # The shell's window would stay for the tests after this one.
        self.assertEqual(program.helper("wm_close", "書類入れ", "any").returncode, 0)
        wait_until(lambda: not folder_window(), timeout=30, what="the folder's window to close")

    def test_a_program_a_folder_and_a_document_show_three_different_icons(self):
        def items(program, recorder):
            document = os.path.join(program.folder, "覚え書き.jbnote")  # a type no program opens
            with open(document, "w") as f:
                f.write("memo\n")
            return {0: "C:\\windows\\notepad.exe", 1: "C:\\windows", 2: wine_path(document)}
        program = self.start(items)
        window = self.pop_up(program)
        shot_path = os.path.join(program.folder, "launcher.png")
        move_pointer(5, 5)
        time.sleep(0.3)  # tooltips fade
        shot = screenshot(shot_path)
        empty = crop(shot, *slot_rect(window, 4))
        icons = [crop(shot, *slot_rect(window, slot)) for slot in (1, 2, 3)]
        for slot, pixels in zip((1, 2, 3), icons):
            self.assertGreater(len(set(pixels)), len(set(empty)) + 4, f"slot {slot} shows no icon")
        self.assertEqual(len(set(icons)), 3, "the three items must show three different icons")


if __name__ == "__main__":
    unittest.main()
