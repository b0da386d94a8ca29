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
