"""The item menu of a right click on a slot, and the tray menu on a right
click beside the slots."""
import os
import unittest

from items_fixture import ItemsTest, ini_values, slot_centre
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until
from tray import ITEM_MENU, TRAY_MENU, choose, menu_of, open_menu_at



class ItemMenu(ItemsTest):
    def test_delete_item_empties_the_slot_and_saves_even_a_free_one(self):
        program = self.start(lambda program, recorder: {1: recorder.windows_path, 7: recorder.windows_path})
        window = self.pop_up(program)
        for slot in (2, 3):  # an item, then a free slot
            with self.subTest(slot=slot):
                os.unlink(program.ini)  # the save brings it back
                choose(program, open_menu_at(program, *slot_centre(window, slot)), ITEM_MENU, "アイテム削除")
                wait_until(lambda: os.path.exists(program.ini), timeout=10, what="the save")
                values = ini_values(program)
                self.assertEqual(values["App1"], "")
                self.assertEqual(values["App7"], self.recorder.windows_path)
                self.assertTrue(program.launcher().mapped, "deleting keeps the launcher up")

    def test_minimise_hides_the_launcher(self):
        program = self.start(lambda program, recorder: {})
        window = self.pop_up(program)
        choose(program, open_menu_at(program, *slot_centre(window, 5)), ITEM_MENU, "最小化")
        wait_until(lambda: not program.launcher().mapped, timeout=10, what="the launcher to hide")

    def test_a_right_click_beside_the_slots_opens_the_tray_menu(self):
        program = self.start(lambda program, recorder: {})
        spots = {"background": lambda w: (w.left + 12, w.top + 85),
                 "status line": lambda w: (w.left + 150, w.top + 86)}
        for what, spot in spots.items():
            with self.subTest(what):
                window = self.pop_up(program)
                menu = open_menu_at(program, *spot(window))
                # The fourth entry is "バージョン" there, "設定" in the item menu.
                choose(program, menu, TRAY_MENU, "バージョン")
                lines = self.dialog(program, "Jostlebar")
                self.assertTrue(any(line.startswith("Jostlebar バージョン ") for line in lines), lines)
                self.press(program, "OK", "Jostlebar")
                self.assertIsNone(menu_of(program))


if __name__ == "__main__":
    unittest.main()
