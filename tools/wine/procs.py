"""The Linux processes behind a Wine prefix, read from /proc: which of them is
the prefix's wineserver or a given Windows program, and how much memory each
holds."""
import os


def same_path(a, b):
    return os.path.realpath(a) == os.path.realpath(b)


def read_environ(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            raw = f.read()
    except OSError:
        return {}
    env = {}
    for item in raw.split(b"\0"):
        key, sep, value = item.partition(b"=")
        if sep:
            env[key.decode(errors="replace")] = value.decode(errors="replace")
    return env


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


def cmdline(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return [a.decode(errors="replace") for a in f.read().split(b"\0") if a]
    except OSError:
        return []


def all_pids():
    return [int(d) for d in os.listdir("/proc") if d.isdigit()]


def prefix_processes(prefix):
    """Every process whose environment names `prefix` as WINEPREFIX."""
    found = []
    for pid in all_pids():
        value = read_environ(pid).get("WINEPREFIX")
        if value and same_path(value, prefix):
            found.append(pid)
    return found


def find_wineserver(prefix):
    for pid in prefix_processes(prefix):
        if comm(pid) in ("wineserver", "wineserver64"):
            return pid
    return None


def find_windows_process(prefix, exe_name):
    """The process of a Windows program of that file name running in `prefix`."""
    exe_name = exe_name.lower()
    for pid in prefix_processes(prefix):
        args = cmdline(pid)
        if args and os.path.basename(args[0].replace("\\", "/")).lower() == exe_name:
            return pid
    return None


def memory_kb(pid):
    """The process's resident memory in kB: {"VmRSS": ..., "RssAnon": ...}.
    RssAnon is what the process allocated itself (heaps), without the files
    it maps (executables, DLLs, fonts)."""
    sizes = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon"):
                sizes[key] = int(value.split()[0])
    return sizes


def private_memory_kb(pid):
    """The process's memory from /proc/PID/smaps_rollup in kB:
    {"Private_Dirty": ..., "Private_Clean": ..., "Rss": ...}. Private_Dirty
    is what only it holds and no file could give back (Windows' "private
    bytes"); Private_Clean adds file pages only it has mapped."""
    sizes = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("Private_Dirty", "Private_Clean", "Rss"):
                sizes[key] = int(value.split()[0])
    return sizes


class Mapping:
    """One mapping of /proc/PID/smaps: its addresses, permissions, file offset,
    path (empty for anonymous memory) and sizes in kB ("Private_Dirty", ...)."""

    def __init__(self, start, end, perms, offset, path):
        self.start, self.end, self.perms, self.offset, self.path = start, end, perms, offset, path
        self.sizes = {}

    @property
    def anonymous(self):
        return not self.path

    def kb(self, field):
        return self.sizes.get(field, 0)


def mappings(pid):
    """Every mapping of the process, in address order, from /proc/PID/smaps."""
    found = []
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head, _, rest = line.partition(" ")
            if "-" in head and ":" not in head:
                words = rest.split(None, 4)
                start, end = (int(x, 16) for x in head.split("-"))
                path = words[4].strip() if len(words) > 4 else ""
                found.append(Mapping(start, end, words[0], int(words[1], 16), path))
            elif found:
                key, _, value = line.partition(":")
                words = value.split()
                if len(words) == 2 and words[1] == "kB":
                    found[-1].sizes[key] = int(words[0])
    return found


def read_memory(pid, address, size):
    """`size` bytes of the process's memory at `address`, or None when they
    cannot be read (no permission to trace it, or not mapped readable)."""
    try:
        with open(f"/proc/{pid}/mem", "rb") as f:
            f.seek(address)
            return f.read(size)
    except (OSError, ValueError, OverflowError):
        return None
