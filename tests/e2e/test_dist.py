"""The release archive as a user gets it: packed from this build by
tools/dist.py, unpacked into a folder, and the program started from there."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

from harness import EXE, ProgramTest
from repo_root import ROOT
from tools import dist
from tools.wine.xwin import wait_until
from tray import clear_stale_icons, tray_window


def coff_symbols(exe_bytes):
    """(PointerToSymbolTable, NumberOfSymbols) of a PE file's COFF header."""
    pe = struct.unpack_from("<I", exe_bytes, 0x3C)[0]
    assert exe_bytes[pe:pe + 4] == b"PE\0\0"
    return struct.unpack_from("<II", exe_bytes, pe + 4 + 8)


class Dist(ProgramTest):
    def setUp(self):
        out = tempfile.mkdtemp(prefix="jostlebar-dist-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "dist.py"), "--out", out,
                        "win64=" + os.path.dirname(EXE)], check=True, capture_output=True)
        self.version = dist.version()
        self.path = os.path.join(out, f"jostlebar-{self.version}-win64.zip")

    def test_the_archive_holds_the_stripped_program_its_help_and_the_read_me(self):
        help_names = sorted(os.listdir(os.path.join(ROOT, "app", "help")))
        self.assertIn("jb.htm", help_names)
        with zipfile.ZipFile(self.path) as archive:
            self.assertIsNone(archive.testzip())
            self.assertEqual(sorted(archive.namelist()), sorted(["jostlebar.exe", "README.txt", *help_names]))
            exe = archive.read("jostlebar.exe")
            readme = archive.read("README.txt")
            for name in help_names:
                with self.subTest(name=name):
                    self.assertEqual(archive.read(name), dist.read_bytes(os.path.join(ROOT, "app", "help", name)))
        built = dist.read_bytes(EXE)
        self.assertNotEqual(coff_symbols(built), (0, 0), "the build's own executable keeps its symbols")
        self.assertEqual(coff_symbols(exe), (0, 0))
        self.assertLess(len(exe), len(built))
        # The static C++ runtime can grow it unnoticed (iostream, wide printf).
        self.assertLessEqual(len(exe), 400 * 1024, "the stripped program fits in 400 KB")
        # Notepad of any Windows: a BOM, CRLF only, both languages, this version.
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"))
        self.assertEqual(readme.count(b"\n"), readme.count(b"\r\n"))
        self.assertEqual(readme.count(b"\r"), readme.count(b"\r\n"))
        text = readme[3:].decode("utf-8")
        self.assertIn(f"Jostlebar {self.version}", text)
        self.assertNotIn("@", text)
        self.assertIn("使い方", text)
        self.assertIn("notification area", text)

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
