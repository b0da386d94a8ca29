"""Files dragged from another program and dropped on the launcher window."""
import os
import shutil
import unittest

from dragdrop import drag_files
from harness import ENV, SESSION
from items_fixture import ItemsTest, ini_values, read_ini, slot_centre
from recorder import wine_path
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

# A program with icons of its own, as Wine installs it in every prefix.
NOTEPAD = os.path.join(SESSION["prefix"], "drive_c", "windows", "notepad.exe")


def distinct(pixels):
    return len(set(pixels))


class Drop(ItemsTest):
    def make_file(self, program, name, text="x\n"):
        path = os.path.join(program.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def drop(self, paths, point):
        self.assertTrue(drag_files(paths, *point, ENV), "the launcher window did not take the drop")

    def test_a_program_or_folder_dropped_on_a_free_slot_becomes_its_item(self):
        program = self.start(lambda program, recorder: {})
        tool = os.path.join(program.folder, "道具", "メモ 帳.exe")
        os.makedirs(os.path.dirname(tool))
        shutil.copy2(NOTEPAD, tool)
        folder = os.path.join(program.folder, "書類", "2024 年度")
        os.makedirs(folder)
        window = self.pop_up(program)
        empty = self.slot_pixels(window, 12)
        for slot, path, work_dir in ((3, tool, os.path.dirname(tool)), (9, folder, os.path.dirname(folder))):
            with self.subTest(path=path):
                self.drop([path], slot_centre(window, slot))
                index = slot - 1

                def saved():
                    return ini_values(program).get(f"App{index}") == wine_path(path)
                wait_until(saved, timeout=15, what="the dropped item in jostlebar.ini")
                self.assertEqual(ini_values(program)[f"ex_dir{index}"], wine_path(work_dir) + "\\")
                self.assertTrue(program.launcher().mapped, "the launcher must stay open after a drop")
                wait_until(lambda: distinct(self.slot_pixels(window, slot)) > distinct(empty) + 4, timeout=10,
                           what=f"an icon in slot {slot}")

    def test_a_document_dropped_on_an_item_reaches_it_as_one_argument(self):
        program = self.start(lambda program, recorder: {0: recorder.windows_path})
        document = self.make_file(program, "報告 書 (最終版) -x.txt")
        before = ini_values(program)
        window = self.pop_up(program)
        self.drop([document], slot_centre(window, 1))
        record = self.recorder.wait_for_record()
        self.assertEqual(record.args, [wine_path(document)])
        self.assertEqual(record.cwd, wine_path(program.folder))
        wait_until(lambda: not program.launcher().mapped, timeout=10, what="the launcher to hide")
        self.assertEqual(ini_values(program)["App0"], before["App0"])

    def test_two_files_at_once_are_refused(self):
        program = self.start(lambda program, recorder: {})
        files = [self.make_file(program, "一.txt"), self.make_file(program, "二.txt")]
        before = read_ini(program)
        window = self.pop_up(program)
        self.drop(files, slot_centre(window, 2))
        self.assertEqual(sorted(self.dialog(program, "Jostlebar")), sorted(["ファイルは１つだけドロップして下さい。", "OK"]))
        self.press(program, "OK", "Jostlebar")
        self.assertEqual(read_ini(program), before)

    def test_a_drop_beside_the_slots_saves_the_items_unchanged(self):
        program = self.start(lambda program, recorder: {5: recorder.windows_path})
        document = self.make_file(program, "memo.txt")
        window = self.pop_up(program)
        spots = {"the scroll bar": (window.left + 10, window.top + 40),
                 "the status line": (window.left + 150, window.top + 86)}
        for what, point in spots.items():
            with self.subTest(what):
                os.unlink(program.ini)  # a save brings it back
                self.drop([document], point)
                wait_until(lambda: os.path.exists(program.ini), timeout=15, what="the save after the drop")
                values = ini_values(program)
                self.assertEqual(values["App5"], self.recorder.windows_path)
                self.assertEqual([k for k, v in values.items() if k.startswith("App") and v], ["App5"])
                self.assertEqual(self.recorder.records(), [])
                self.assertTrue(program.launcher().mapped)


if __name__ == "__main__":
    unittest.main()
