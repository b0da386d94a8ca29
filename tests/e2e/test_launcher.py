"""The launcher window's slots, paging and hiding, as a user sees them."""
import os
import time
import unittest

import subprocess

from harness import ENV, ProgramTest, click_at, crop, describe, move_pointer, screenshot, slot_rect, xdotool
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

SHAKE = [(470, 304), (395, 298), (460, 302)]


def items_ini(folder, s_time=100):
    memo = "Z:" + os.path.join(folder, "memo.txt").replace("/", "\\")
    return ("[Jostlebar]\r\n"
            "App0=C:\\windows\\notepad.exe\r\n"
            "App1=C:\\windows\r\n"
            f"App2={memo}\r\n"
            "App3=C:\\nowhere\\gone.exe\r\n"
            "App6=C:\\windows\\regedit.exe\r\n"
            f"s_time={s_time}\r\n")


def colours(pixels):
    return len(set(pixels))


def similar(a, b):
    # The first redraw paints on white, later ones on the button face, so the
    # same icon can differ in its white pixels.
    return sum(p == q for p, q in zip(a, b)) >= 0.8 * len(a)


class Launcher(ProgramTest):
    def start(self, s_time=100):
        program = self.program()
        with open(os.path.join(program.folder, "memo.txt"), "w") as f:
            f.write("memo\n")
        with open(program.ini, "w", newline="") as f:
            f.write(items_ini(program.folder, s_time))
        program.start()
        program.wait_ready()
        return program

    def pop_up(self, program, interval_ms=100, rest=(400, 300), moves=SHAKE):
        x, y = moves[-1]
        window = program.shake(rest, moves, lambda w: (w.left, w.top) == (x - 50, y - 50), interval_ms=interval_ms)
        move_pointer(5, 5)  # out of the way of the screenshot and the tooltips
        time.sleep(0.3)
        return window

    def test_slots_show_icons_and_the_status_line_shows_the_clock(self):
        program = self.start()
        window = self.pop_up(program)
        shot = screenshot(os.path.join(program.folder, "launcher.png"))
        program_icon = crop(shot, *slot_rect(window, 1))
        missing = crop(shot, *slot_rect(window, 4))
        empty = crop(shot, *slot_rect(window, 5))
        self.assertGreater(colours(program_icon), colours(empty) + 4, "the program's slot shows no icon")
        self.assertEqual(missing, empty, "a missing path must look like an empty slot")
        # The status line: dark text on the panel's colour along the bottom.
        status = crop(shot, window.left + 60, window.top + 78, 184, 16)
        self.assertGreater(colours(status), 1, "the status line is empty")
        self.assertEqual(program.visible_windows(), [program.launcher()], "only the launcher window may show")

    def test_wheel_moves_one_row_per_notch_and_per_poll_tick(self):
        program = self.start(s_time=300)
        window = self.pop_up(program, interval_ms=300)
        before = screenshot()
        row2_first = crop(before, *slot_rect(window, 7))
        row1_first = crop(before, *slot_rect(window, 1))
        self.assertNotEqual(row2_first, row1_first)
        x, y = window.left + 12, window.top + 85
        for attempt in range(3):
            # Two notches 20 ms apart fall into one poll interval of 300 ms.
            xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", 20, 5)
            time.sleep(0.4)
            shot = screenshot()
            after = crop(shot, *slot_rect(window, 1))
            # Row 3 is empty: after two rows slot 1 would be blank.
            if similar(after, row2_first) and colours(after) > 4:
                self.assertNotEqual(after, row1_first)
                break
            # The two notches may straddle a tick; go back up and try again.
            xdotool("click", "--repeat", 3, "--delay", 400, 4)
            time.sleep(0.5)
        else:
            self.fail("the grid never moved by exactly one row")
        self.assertTrue(program.launcher().mapped)
        self.assertEqual(program.close_request().returncode, 0)
        self.assertEqual(program.main.wait(timeout=30), 0)
        with open(program.ini, encoding="cp932") as f:
            self.assertIn("scol=2\n", f.read())

    def test_click_on_background_or_clock_hides_and_next_shake_shows_again(self):
        program = self.start()
        for spot in ("background", "clock"):
            window = self.pop_up(program)
            if spot == "background":
                click_at(window.left + 12, window.top + 85)
            else:
                click_at(window.left + window.width - 40, window.top + 85)
            wait_until(lambda: not program.launcher().mapped, timeout=5, what=f"a click on the {spot} to hide it")
        window = self.pop_up(program, rest=(200, 500), moves=[(270, 502), (195, 499), (260, 501)])
        self.assertEqual((window.left, window.top), (210, 451))
        self.assertEqual(program.visible_windows(), [program.launcher()])

    def test_clicking_into_another_program_leaves_the_window_up(self):
        program = self.start()
        other = subprocess.Popen(["wine", "C:\\windows\\system32\\notepad.exe"], env=ENV,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (other.kill(), other.wait(timeout=30)))

        def notepad():
            # Notepad's window is titled "(無題) - メモ帳" on a Japanese system.
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "メモ帳"], env=ENV,
                                 capture_output=True, text=True).stdout.split()
            return describe(int(ids[0])) if ids else None

        editor = wait_until(notepad, timeout=30, what="another program's window")
        self.assertEqual(int(xdotool("getwindowpid", editor.id)), other.pid)
        window = self.pop_up(program, rest=(700, 600), moves=[(770, 604), (695, 598), (760, 602)])
        click_at(editor.left + editor.width // 2, editor.top + editor.height // 2)
        time.sleep(0.5)
        launcher = program.launcher()
        self.assertTrue(launcher.mapped, "switching to another program hid the launcher")
        self.assertEqual((launcher.left, launcher.top), (window.left, window.top))

if __name__ == "__main__":
    unittest.main()
