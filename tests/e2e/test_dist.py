"""The release archive as a user gets it: packed from this build by
tools/dist.py, unpacked into a folder, and the program and its tuning tools
started from there."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

from hand import five_shakes, office_work
from harness import EXE, ProgramTest, run
from repo_root import ROOT
from tools import dist
from tools.wine.xwin import wait_until
from tray import clear_stale_icons, tray_window


def coff_symbols(exe_bytes):
    """(PointerToSymbolTable, NumberOfSymbols) of a PE file's COFF header."""
    pe = struct.unpack_from("<I", exe_bytes, 0x3C)[0]
    assert exe_bytes[pe:pe + 4] == b"PE\0\0"
    return struct.unpack_from("<II", exe_bytes, pe + 4 + 8)


PROGRAMS = ("jostlebar.exe", "jostlebar-trace.exe", "shake-replay.exe")


class Dist(ProgramTest):
    def setUp(self):
        out = tempfile.mkdtemp(prefix="jostlebar-dist-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "dist.py"), "--out", out,
                        "win64=" + os.path.dirname(EXE)], check=True, capture_output=True)
        self.version = dist.version()
        self.path = os.path.join(out, f"jostlebar-{self.version}-win64.zip")

    def test_the_archive_holds_the_stripped_program_its_tools_its_help_and_the_read_me(self):
        help_names = sorted(os.listdir(os.path.join(ROOT, "app", "help")))
        self.assertIn("jb.htm", help_names)
        with zipfile.ZipFile(self.path) as archive:
            self.assertIsNone(archive.testzip())
            self.assertEqual(sorted(archive.namelist()), sorted([*PROGRAMS, "README.txt", *help_names]))
            programs = {name: archive.read(name) for name in PROGRAMS}
            readme = archive.read("README.txt")
            for name in help_names:
                with self.subTest(name=name):
                    self.assertEqual(archive.read(name), dist.read_bytes(os.path.join(ROOT, "app", "help", name)))
        for name, exe in programs.items():
            with self.subTest(name=name):
                built = dist.read_bytes(os.path.join(os.path.dirname(EXE), name))
                self.assertNotEqual(coff_symbols(built), (0, 0), "the build's own executable keeps its symbols")
                self.assertEqual(coff_symbols(exe), (0, 0))
                self.assertLess(len(exe), len(built))
        # The static C++ runtime can grow it unnoticed (iostream, wide printf).
        self.assertLessEqual(len(programs["jostlebar.exe"]), 400 * 1024, "the stripped program fits in 400 KB")
        # Notepad of any Windows: a BOM, CRLF only, both languages, this version.
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"))
        self.assertEqual(readme.count(b"\n"), readme.count(b"\r\n"))
        self.assertEqual(readme.count(b"\r"), readme.count(b"\r\n"))
        text = readme[3:].decode("utf-8")
        self.assertIn(f"Jostlebar {self.version}", text)
        self.assertNotIn("@", text)
        self.assertIn("使い方", text)
        self.assertIn("notification area", text)
        # The three tuning steps, in either language.
        for step in ("jostlebar-trace.exe --seconds 600 work.csv", "jostlebar-trace.exe --mark shakes.csv",
                     "shake-replay.exe --suggest work.csv shakes.csv --apply jostlebar.ini"):
            self.assertEqual(text.count(step), 2, step)

    def test_the_version_comes_from_the_version_header(self):
        with tempfile.TemporaryDirectory() as folder:
            header = os.path.join(folder, "version.h")
            with open(header, "w") as f:
                f.write("#define JOSTLEBAR_VERSION_MAJOR 12\n#define JOSTLEBAR_VERSION_MINOR 0\n"
                        "#define JOSTLEBAR_VERSION_PATCH 7\n#define JOSTLEBAR_VERSION_TEXT x\n")
            self.assertEqual(dist.version(header), "12.0.7")
        header = dist.read_bytes(os.path.join(ROOT, "app", "version.h")).decode()
        for part in self.version.split("."):
            self.assertIn(f" {part}\n", header)

    def test_the_unpacked_program_starts_and_shows_its_tray_icon(self):
        program = self.program()
        # The folder as the user unpacks it: the archive's files only.
        shutil.rmtree(program.folder)
        with zipfile.ZipFile(self.path) as archive:
            archive.extractall(program.folder)
        clear_stale_icons()
        program.start()
        wait_until(tray_window, timeout=30, what="the tray icon")
        program.wait_ready()
        self.assertEqual(program.visible_windows(), [])
        self.assertIsNone(program.main.poll(), "the program ended")

    def test_the_unpacked_tools_record_and_suggest_as_the_read_me_says(self):
        folder = os.path.join(os.path.dirname(self.path), "unpacked")
        with zipfile.ZipFile(self.path) as archive:
            archive.extractall(folder)
        # Step 1, shortened: a second of recording.
        recorded = run("wine", os.path.join(folder, "jostlebar-trace.exe"), "--seconds", "1", "recorded.csv",
                       cwd=folder)
        self.assertEqual(recorded.returncode, 0, recorded.stderr)
        with open(os.path.join(folder, "recorded.csv")) as f:
            self.assertEqual(f.readline(), "t_ms,x,y\n")
            self.assertGreater(len(f.readlines()), 50)
        # Step 3 over recordings made beforehand.
        office_work().write(os.path.join(folder, "work.csv"))
        five_shakes(3, 120, 100, marks=True).write(os.path.join(folder, "shakes.csv"))
        ini = os.path.join(folder, "jostlebar.ini")
        with open(ini, "wb") as f:
            f.write(b"[Jostlebar]\r\ns_time=100\r\nido_li=150\r\ny_kyo=20\r\n")
        result = run("wine", os.path.join(folder, "shake-replay.exe"), "--suggest", "work.csv", "shakes.csv",
                     "--apply", "jostlebar.ini", cwd=folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        suggested = next(line for line in result.stdout.splitlines() if line.startswith("suggested: "))
        self.assertIn(f"jostlebar.ini: written {suggested[len('suggested: '):]}", result.stdout)
        with open(ini, "rb") as f:
            written = f.read().decode("ascii")
        self.assertEqual(written, "[Jostlebar]\r\n" + "".join(f"{pair}\r\n" for pair in suggested.split()[1:]))
