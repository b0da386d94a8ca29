"""The program on a screen of 144 DPI, a screen at 150 %.

These tests run on a session of their own (session.py start --dpi 144), whose
prefix tells Wine the screen is 144 DPI. Wine scales no window by itself, so
what shows is the program drawing itself at the screen's DPI: every window at
one and a half times its designed size, its controls inside it, the slots'
icons 48 pixels wide, and a shake that travels as far in 96-DPI units as on
a screen at 100 %.
"""
import time
import unittest

from harness import crop, move_through, screenshot
from items_fixture import ItemsTest
from settings_steps import CLIENT as SETTINGS, TITLE as SETTINGS_TITLE, settings_window
from item_settings_steps import TITLE as ITEM_SETTINGS_TITLE, dialog_window
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine import programs
from tools.wine.xwin import wait_until
from tray import ITEM_MENU, choose, choose_from_tray, open_menu_at

DPI = 144
THRESHOLD = 150  # the default travel, in 96-DPI units
LAUNCHER = (249, 97)  # the panel's designed size
ITEM_SETTINGS = (406, 96)


def scaled(design):
    """As MulDiv(design, 144, 96) rounds."""
    return (design * DPI * 2 + 96) // (96 * 2)


def shake_moves(x, y, step):
    """A rest point and three alternating sideways moves of `step` screen
    pixels that end at (x, y)."""
    rest = (x - step, y)
    return rest, [(x, y + 2), (x - step, y - 2), (x, y)]


class Scaled(ItemsTest):
    def started(self):
        return self.start(lambda program, recorder: {1: r"C:\windows\system32\notepad.exe"})

    def pop_up_scaled(self, program, x=500, y=400):
        rest, moves = shake_moves(x, y, scaled(80))
        offset = scaled(50)
        return program.shake(rest, moves, lambda w: (w.left, w.top) == (x - offset, y - offset))

    def layout(self, program, title):
        result = program.helper("window_layout", title)
        self.assertEqual(result.returncode, 0, f"no {title} shows: {result.stderr}")
        lines = [line.split() for line in result.stdout.splitlines()]
        client = tuple(map(int, lines[0][1:3]))
        children = [(line[1], tuple(map(int, line[2:6]))) for line in lines[1:]]
        return client, children

    def assert_drawn_at_scale(self, program, title, design):
        client, children = self.layout(program, title)
        self.assertEqual(client, (scaled(design[0]), scaled(design[1])), f"{title}'s client area")
        self.assertTrue(children, f"{title} shows no controls")
        for name, (left, top, right, bottom) in children:
            self.assertTrue(0 <= left < right <= client[0] and 0 <= top < bottom <= client[1],
                            f"{name} at {(left, top, right, bottom)} is not inside {title}'s {client}")

    def test_the_launcher_is_one_and_a_half_times_its_design_with_a_48_pixel_icon(self):
        program = self.started()
        window = self.pop_up_scaled(program)
        self.assertEqual((window.width, window.height), (scaled(LAUNCHER[0]), scaled(LAUNCHER[1])))
        self.assert_drawn_at_scale(program, programs.LAUNCHER_WINDOW, LAUNCHER)
        # Slot 1 at its scaled place: the icon's pixels (those unlike the
        # button face at the slot's corner) span 48 pixels, not 32.
        left, top, size = window.left + scaled(19), window.top + scaled(2), scaled(38)
        pixels = crop(screenshot(), left, top, size, size)
        face = pixels[3 * size + 3]
        columns = {x for y in range(4, size - 4) for x in range(4, size - 4) if pixels[y * size + x] != face}
        self.assertTrue(columns, "slot 1 shows no icon")
        self.assertGreater(max(columns) - min(columns) + 1, 40, "the icon is not drawn 48 pixels wide")

    def test_a_shake_of_one_and_a_half_times_the_threshold_pops_up_and_just_under_does_not(self):
        program = self.started()
        # Three steps of 73 screen pixels travel 219: 146 units at 144 DPI,
        # under the threshold (at 100 % they would pop it up).
        for _ in range(3):
            rest, moves = shake_moves(500, 400, 73)
            move_through([rest] * 5 + moves, 100)
            time.sleep(0.5)
            self.assertFalse(program.launcher().mapped, "a shake of 146 units popped the launcher up")
        # Three steps of 77 travel 231 screen pixels, 154 units: over it.
        rest, moves = shake_moves(500, 400, 77)
        offset = scaled(50)
        program.shake(rest, moves, lambda w: (w.left, w.top) == (500 - offset, 400 - offset))

    def test_both_dialogs_are_one_and_a_half_times_their_design(self):
        program = self.started()
        choose_from_tray(program, "設定")
        wait_until(lambda: settings_window(program), timeout=15, what="the settings dialog")
        self.assert_drawn_at_scale(program, SETTINGS_TITLE, SETTINGS)
        program.helper("wm_close", SETTINGS_TITLE)
        wait_until(lambda: settings_window(program) is None, timeout=10, what="the settings dialog to close")
        window = self.pop_up_scaled(program)
        left, top, size = window.left + scaled(19), window.top + scaled(2), scaled(38)
        choose(program, open_menu_at(program, left + size // 2, top + size // 2), ITEM_MENU, "アイテム設定")
        wait_until(lambda: dialog_window(program), timeout=15, what="the item settings dialog")
        self.assert_drawn_at_scale(program, ITEM_SETTINGS_TITLE, ITEM_SETTINGS)


if __name__ == "__main__":
    unittest.main()
