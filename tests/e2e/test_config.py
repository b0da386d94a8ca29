"""The configuration file beside the program, as a user meets it."""
import os
import stat
import time
import unittest

from harness import ProgramTest, xdotool
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

PREPARED = (
    "; kept by hand\r\n"
    "[Other]\r\n"
    "colour=blue\r\n"
    "\r\n"
    "[jostlebar]\r\n"
    "app7=C:\\Tools\\editor.exe\r\n"
    "EX_DIR7=C:\\Tools\\\r\n"
    "scol=9\r\n"
    "ido_li=5\r\n"
    "y_kyo=100\r\n"
    "s_time=0x32\r\n"
    "App51=never read\r\n"
    "\r\n"
    "[Tail]\r\n"
    "x=1\r\n"
)


def expected_keys(items, s_time, ido_li, y_kyo, scol):
    keys = []
    for k in range(51):
        path, work = items.get(k, ("", ""))
        keys += [f"App{k}={path}", f"ex_dir{k}={work}"]
    return keys + [f"s_time={s_time}", f"ido_li={ido_li}", f"y_kyo={y_kyo}", f"scol={scol}"]


class ConfigFile(ProgramTest):
    def close_and_wait(self, program):
        self.assertEqual(program.close_request().returncode, 0)
        self.assertEqual(program.main.wait(timeout=30), 0)

    def test_first_close_creates_the_file_with_all_keys_in_order(self):
        program = self.program()
        program.start()
        program.wait_ready()
        self.close_and_wait(program)
        with open(program.ini, "rb") as f:
            data = f.read()
        lines = data.decode("ascii").split("\r\n")
        self.assertEqual(lines[0], "[Jostlebar]")
        self.assertEqual(lines[1:-1], expected_keys({}, 100, 150, 20, 1))
        self.assertEqual(lines[-1], "")

    def test_close_writes_clamped_values_and_keeps_foreign_content(self):
        program = self.program(PREPARED)
        program.start()
        program.wait_ready()
        self.close_and_wait(program)
        with open(program.ini, "rb") as f:
            text = f.read().decode("cp932")
        lines = text.split("\r\n")
        # Foreign content stays where it was, byte for byte.
        self.assertEqual(lines[:5], ["; kept by hand", "[Other]", "colour=blue", "", "[jostlebar]"])
        self.assertEqual(lines[-3:], ["[Tail]", "x=1", ""])
        self.assertIn("App51=never read", lines)
        # Existing keys changed in place, with their own spelling.
        section = lines[5:lines.index("[Tail]")]
        self.assertEqual(section[:7], ["app7=C:\\Tools\\editor.exe", "EX_DIR7=C:\\Tools\\", "scol=6", "ido_li=20",
                                       "y_kyo=50", "s_time=50", "App51=never read"])
        # Missing keys were appended at the end of the section, in order.
        appended = [line for line in section[7:] if line]
        expected = [k for k in expected_keys({7: ("C:\\Tools\\editor.exe", "C:\\Tools\\")}, 50, 20, 50, 6)
                    if not k.startswith(("App7=", "ex_dir7=", "s_time", "ido_li", "y_kyo", "scol"))]
        self.assertEqual(appended, expected)

    def test_read_only_file_shows_the_error_and_the_program_runs_on(self):
        program = self.program(PREPARED)
        os.chmod(program.ini, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.addCleanup(os.chmod, program.ini, stat.S_IRUSR | stat.S_IWUSR)
        with open(program.ini, "rb") as f:
            before = f.read()
        program.start()
        program.wait_ready()
        self.assertEqual(program.close_request().returncode, 0)

        def message():
            result = program.helper("dialog_text", "Jostlebar")
            return result.stdout if result.returncode == 0 else None

        text = wait_until(message, timeout=20, what="the error box")
        ini_path = "Z:" + program.ini.replace("/", "\\")
        self.assertIn(f"{ini_path} に書き込めません。", text)
        self.assertIn("OK", text)
        xdotool("key", "Return")
        wait_until(lambda: program.helper("dialog_text", "Jostlebar").returncode != 0, timeout=20,
                   what="the error box to close")
        time.sleep(0.5)
        self.assertIsNone(program.main.poll(), "the program ended")
        with open(program.ini, "rb") as f:
            self.assertEqual(f.read(), before)
        leftovers = [name for name in os.listdir(program.folder) if name.lower().endswith(".tmp")]
        self.assertEqual(leftovers, [])


if __name__ == "__main__":
    unittest.main()
