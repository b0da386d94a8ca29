"""recorder.exe, the program the launcher is made to start in the tests.

Each start of recorder.exe appends one record to recorder.log beside it: the
working directory it was started in and its arguments as the system splits
its command line. A test puts a copy in a folder of its own, has the launcher
start it (as an item, or with a dropped file as its parameter) and reads what
it recorded:

    recorder = Recorder(os.path.join(program.folder, "tools"))
    ... an item whose path is recorder.windows_path ...
    record = recorder.wait_for_record()
    self.assertEqual(record.args, [wine_path(document)])
    self.assertEqual(record.cwd, wine_path(program.folder))
"""
import json
import os
import shutil
from dataclasses import dataclass

from harness import HELPERS
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until


def wine_path(unix_path):
    """The path under which Wine's programs see a Unix path (drive Z:)."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def read_json_lines(path):
    """The whole records of a log that our helpers append to, oldest first."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    # Each record is one append; a line still being written has no newline
    # yet and is left for the next look.
    return [json.loads(line.decode("utf-8")) for line in data.split(b"\n")[:-1]]


@dataclass
class Record:
    cwd: str
    args: list
    command_line: str


class Recorder:
    def __init__(self, folder, name="recorder.exe"):
        os.makedirs(folder, exist_ok=True)
        self.exe = os.path.join(folder, name)
        shutil.copy2(os.path.join(HELPERS, "recorder.exe"), self.exe)
        self.log = os.path.join(folder, "recorder.log")
        self.clear()

    @property
    def windows_path(self):
        return wine_path(self.exe)

    def clear(self):
        if os.path.exists(self.log):
            os.unlink(self.log)

    def records(self):
        """Every whole record so far, oldest first."""
        return [Record(**fields) for fields in read_json_lines(self.log)]

    def wait_for_records(self, count, timeout=15.0):
        """The first `count` records, once there are that many."""
        return wait_until(lambda: (lambda r: r[:count] if len(r) >= count else None)(self.records()),
                          timeout=timeout, what=f"{count} record(s) in {self.log}")

    def wait_for_record(self, timeout=15.0):
        return self.wait_for_records(1, timeout)[0]
