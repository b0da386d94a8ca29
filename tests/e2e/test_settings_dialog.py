"""The settings dialog, opened from the tray menu and used as a user would."""
import unittest

from harness import xdotool
from items_fixture import SHAKE, ItemsTest, ini_values, read_ini
import repo_root  # noqa: F401  (tools.* importable)
from settings_steps import CHANGE, TITLE, client_point, close_with_close_box, press_change
from settings_steps import settings_window as dialog_window
from tools.wine.xwin import wait_until
from tray import choose_from_tray


def centred(screen, size):
    """Where a window of `size` starts when centred, halves to the even neighbour."""
    return round((screen - size) / 2)  # Python rounds halves to even


class SettingsDialog(ItemsTest):
    def open(self, program):
        choose_from_tray(program, "設定")
        return wait_until(lambda: dialog_window(program), timeout=15, what="the settings dialog")

    def texts(self, program):
        return self.dialog_texts(program, TITLE)

    def test_opens_centred_and_a_slider_move_is_in_force_before_it_is_saved(self):
        program = self.start(lambda program, recorder: {})
        before = read_ini(program)
        window = self.open(program)
        self.assertEqual((window.left, window.top), (centred(1024, window.width), centred(768, window.height)))
        self.assertIn("100ms", self.texts(program))
        # The poll interval's slider to its slow end: by keyboard, then by mouse.
        xdotool("mousemove", *client_point(window, 200, 16), "click", 1)
        xdotool("key", "End")
        wait_until(lambda: "300ms" in self.texts(program), timeout=10, what="the label to follow the slider")
        # No shake shows the launcher while the dialog is up.
        with self.assertRaises(AssertionError):
            program.shake((400, 300), SHAKE, lambda w: True, interval_ms=300, attempts=2)
        # The close box: hidden, nothing saved, the new period in force.
        close_with_close_box(program)
        self.assertEqual(read_ini(program), before)
        # Moves 300 ms apart make a shake only at a 300 ms poll.
        x, y = SHAKE[-1]
        program.shake((400, 300), SHAKE, lambda w: (w.left, w.top) == (x - 50, y - 50), interval_ms=300)

    def test_change_saves_the_three_values_and_hides_the_dialog(self):
        program = self.start(lambda program, recorder: {})
        window = self.open(program)
        for slider_y, key, label in ((16, "Home", "10ms"), (56, "End", "500dpi"), (104, "Home", "5dpi")):
            xdotool("mousemove", *client_point(window, 200, slider_y), "click", 1)
            xdotool("key", key)
            wait_until(lambda: label in self.texts(program), timeout=10, what=f"the label {label}")
        press_change(program)
        values = ini_values(program)
        self.assertEqual((values["s_time"], values["ido_li"], values["y_kyo"]), ("10", "500", "5"))

    def test_a_box_up_over_the_dialog_keeps_its_buttons_from_working_until_it_closes(self):
        program = self.start(lambda program, recorder: {})
        before = read_ini(program)
        window = self.open(program)
        choose_from_tray(program, "バージョン")
        self.dialog(program, "Jostlebar")
        box = wait_until(lambda: program.visible_window("Jostlebar"), timeout=10, what="the version box")
        x, y = client_point(window, *CHANGE)
        self.assertFalse(box.left <= x < box.left + box.width and box.top <= y < box.top + box.height,
                         "the box covers 変更")
        xdotool("mousemove", x, y, "click", 1)
        self.assert_stays(lambda: dialog_window(program) is not None, 1.5, "変更 worked under the box")
        self.assertEqual(read_ini(program), before)
        self.press(program, "OK", "Jostlebar")
        press_change(program)
        self.assertNotEqual(read_ini(program), before)


if __name__ == "__main__":
    unittest.main()
