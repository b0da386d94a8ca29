"""The item settings dialog, opened from the item menu and used as a user would."""
import os
import unittest

from harness import xdotool
from item_settings_steps import (BROWSE_FILE, CANCEL, DELETE, EDIT1, REGISTER, TITLE, click, closed_and_launcher_back,
                                 open_for)
from items_fixture import ItemsTest, ini_values, read_ini
from recorder import wine_path
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until


class ItemSettings(ItemsTest):
    def test_the_dialog_shows_the_item_of_the_slots_current_row(self):
        def items(program, recorder):
            return {8: (recorder.windows_path, "C:\\作業\\"), 2: "C:\\first row"}
        program = self.start(items)
        window = self.pop_up(program)
        # One wheel notch down: row 2 (items 6 to 17) is on top.
        xdotool("mousemove", window.left + 12, window.top + 85, "click", 5)
        open_for(program, window, 3)
        texts = self.dialog_texts(program, TITLE)
        self.assertIn(self.recorder.windows_path, texts)
        self.assertIn("C:\\作業\\", texts)
        self.assertNotIn("C:\\first row", texts)

    def test_register_stores_the_typed_path_and_saves(self):
        program = self.start(lambda program, recorder: {})
        window = self.pop_up(program)
        dialog = open_for(program, window, 4)
        click(dialog, EDIT1)
        xdotool("type", "--delay", 20, '"C:\\Tools\\new tool.exe"')
        wait_until(lambda: '"C:\\Tools\\new tool.exe"' in self.dialog_texts(program, TITLE), timeout=10,
                   what="the typed path")
        click(dialog, REGISTER)
        closed_and_launcher_back(program)
        values = ini_values(program)
        # The quotes that "Copy as path" adds are dropped.
        self.assertEqual(values["App3"], "C:\\Tools\\new tool.exe")
        self.assertEqual(values["ex_dir3"], "")

    def test_delete_empties_without_saving_and_cancel_changes_nothing(self):
        program = self.start(lambda program, recorder: {0: recorder.windows_path, 1: recorder.windows_path})
        before = read_ini(program)
        window = self.pop_up(program)
        dialog = open_for(program, window, 2)
        click(dialog, CANCEL)
        closed_and_launcher_back(program)
        dialog = open_for(program, window, 1)
        click(dialog, DELETE)
        closed_and_launcher_back(program)
        self.assertEqual(read_ini(program), before, "削除 saves nothing by itself")
        self.assertEqual(program.close_request().returncode, 0)
        self.assertEqual(program.main.wait(timeout=30), 0)
        values = ini_values(program)
        self.assertEqual((values["App0"], values["App1"]), ("", self.recorder.windows_path))

    def test_browsing_a_file_fills_the_path_and_an_empty_working_directory(self):
        program = self.start(lambda program, recorder: {})
        window = self.pop_up(program)
        dialog = open_for(program, window, 6)
        click(dialog, BROWSE_FILE)

        def file_dialog():
            result = program.helper("dialog_text", "開く")
            return result.returncode == 0
        wait_until(file_dialog, timeout=20, what="the file-open dialog")
        xdotool("type", "--delay", 20, self.recorder.windows_path)
        xdotool("key", "Return")
        expected = [self.recorder.windows_path, wine_path(os.path.dirname(self.recorder.exe)) + "\\"]
        wait_until(lambda: all(text in self.dialog_texts(program, TITLE) for text in expected), timeout=20,
                   what="both fields filled")


if __name__ == "__main__":
    unittest.main()
