"""Where a Wine program's private memory lies: Private_Dirty of each mapping of
/proc/PID/smaps, summed by kind of mapping, so that the start-up benchmark can
show what of the launcher's memory is its own and what any Wine program with
windows holds.

How a mapping is told apart (first rule that fits):

- our image: the executable's image, from its base to base + SizeOfImage (both
  read from the file's PE header). Wine maps a section from the file when the
  section lies on a page boundary in the file, and otherwise reads it into
  anonymous memory, so the range is taken whole, named or not.
- Wine's modules: the same for every other PE module mapped from a file (the
  .dll, .drv, .exe of Wine, whose sections may also have been read into
  anonymous memory), and the Unix libraries of Wine (a path under .../wine/).
- other libraries: the other shared objects (libc, X11, FreeType, fontconfig).
  For both kinds of shared object, the anonymous mapping right after a
  library's last mapping is its zero-filled data (.bss) and counts with it.
- fonts: font files and fontconfig's caches.
- thread stacks: "[stack]" (the first Linux thread's stack, used by Wine's
  loader) and every Windows thread's stack. Wine reserves each one as one
  mapping: no-access page and guard page (two pages, no access) under the
  stack, then the stack, then the thread's Unix-side stack, all in one
  read-write mapping; so a read-write anonymous mapping right after a
  two-page no-access one is a thread stack. An ended thread's stack stays
  until the next thread ends.
- heap: "[heap]" is the Unix side's malloc (X11, fontconfig, FreeType, Wine's
  Unix libraries); a Windows heap starts with its signature 0xffeeffee at
  offset 0x10 (on 64-bit Windows), read from /proc/PID/mem. A heap's later
  growth carries no signature and counts as other anonymous memory.
- other files: the rest of what is mapped from a file (Wine's code page
  tables, shared memory for window pictures).
- other anonymous: the rest (Windows allocations and their heaps' growth,
  thread blocks, the system's shared data page).
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tools", "wine"))
import procs  # noqa: E402

KINDS = ("our image", "Wine's modules", "other libraries", "fonts", "thread stacks", "heap (Unix side)",
         "heap (Windows side)", "other files", "other anonymous")

PAGE = os.sysconf("SC_PAGE_SIZE")
PE_SUFFIXES = (".dll", ".drv", ".exe", ".sys", ".acm", ".cpl", ".ocx", ".ax", ".tlb")
SHARED_OBJECT = re.compile(r"\.so(\.[0-9.]+)?$")
FONT_SUFFIXES = (".ttf", ".ttc", ".otf", ".pfb", ".pfa", ".pcf", ".pcf.gz", ".fon", ".fnt")
WINDOWS_HEAP_SIGNATURE = 0xFFEEFFEE


def pe_image(path):
    """(preferred base, size of image) from a PE file's header, or None."""
    try:
        with open(path, "rb") as f:
            head = f.read(4096)
    except OSError:
        return None
    if len(head) < 0x40 or head[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    optional = pe + 24
    if pe + 4 > len(head) or head[pe:pe + 4] != b"PE\0\0" or optional + 64 > len(head):
        return None
    magic = struct.unpack_from("<H", head, optional)[0]
    if magic == 0x20B:  # PE32+
        base = struct.unpack_from("<Q", head, optional + 24)[0]
    elif magic == 0x10B:  # PE32
        base = struct.unpack_from("<I", head, optional + 28)[0]
    else:
        return None
    return base, struct.unpack_from("<I", head, optional + 56)[0]


def module_ranges(maps, exe):
    """[(start, end, kind)] of the PE images in the process: our executable
    and every other PE module mapped with its header from a file."""
    ranges = []
    exe_real = os.path.realpath(exe)
    for m in maps:
        if m.anonymous or m.offset != 0 or not m.path.lower().endswith(PE_SUFFIXES):
            continue
        image = pe_image(m.path)
        if image:
            ours = os.path.realpath(m.path) == exe_real
            ranges.append((m.start, m.start + image[1], "our image" if ours else "Wine's modules"))
    if not any(kind == "our image" for _, _, kind in ranges):
        image = pe_image(exe)  # the header itself was read, not mapped: its preferred base
        if image:
            ranges.append((image[0], image[0] + image[1], "our image"))
    return ranges


def file_kind(path):
    lower = path.lower()
    if lower.endswith(FONT_SUFFIXES) or "/fonts/" in lower or ("/fontconfig/" in lower and ".cache-" in lower):
        return "fonts"
    if SHARED_OBJECT.search(path):
        return "Wine's modules" if "/wine/" in path else "other libraries"
    return "other files"


def windows_heap(pid, m):
    head = procs.read_memory(pid, m.start, 0x18)
    return head is not None and len(head) == 0x18 and struct.unpack_from("<I", head, 0x10)[0] == WINDOWS_HEAP_SIGNATURE


def classify(pid, exe):
    """[(kind, mapping)] for every mapping of process `pid` running `exe`."""
    maps = procs.mappings(pid)
    ranges = module_ranges(maps, exe)
    kinds = []
    previous = None
    for m in maps:
        image = next((kind for start, end, kind in ranges if start <= m.start < end), None)
        if image:
            kind = image
        elif not m.anonymous and not m.path.startswith("["):
            kind = file_kind(m.path)
        elif m.path == "[stack]":
            kind = "thread stacks"
        elif m.path == "[heap]":
            kind = "heap (Unix side)"
        elif m.path:
            kind = "other anonymous"  # [vdso], [vvar] and the like
        elif (previous and previous[1].end == m.start and previous[0] in ("Wine's modules", "other libraries")
              and not previous[1].anonymous and "w" in m.perms):
            kind = previous[0]  # the library's .bss
        elif (previous and previous[1].anonymous and previous[1].end == m.start
              and previous[1].end - previous[1].start == 2 * PAGE and previous[1].perms.startswith("---")
              and m.perms.startswith("rw")):
            kind = "thread stacks"
        elif m.perms.startswith("rw") and m.kb("Private_Dirty") and windows_heap(pid, m):
            kind = "heap (Windows side)"
        else:
            kind = "other anonymous"
        kinds.append((kind, m))
        previous = (kind, m)
    return kinds


def private_by_kind(pid, exe):
    """{kind: Private_Dirty kB} over KINDS, and "total"."""
    sums = dict.fromkeys(KINDS, 0)
    for kind, m in classify(pid, exe):
        sums[kind] += m.kb("Private_Dirty")
    sums["total"] = sum(sums[k] for k in KINDS)
    return sums


def print_table(columns):
    """Prints {label: private_by_kind(...)} as one table in KiB."""
    first = max(len(k) for k in KINDS) + 2
    widths = {label: max(len(label), 8) + 2 for label in columns}
    print("  " + " " * first + "".join(f"{label:>{widths[label]}}" for label in columns))
    for kind in KINDS + ("total",):
        print(f"  {kind:{first}}" + "".join(f"{columns[label][kind]:>{widths[label]},}" for label in columns))


if __name__ == "__main__":
    if len(sys.argv) < 3 or len(sys.argv) % 2 == 0:
        print("usage: memory_map.py PID EXE [PID EXE ...]", file=sys.stderr)
        sys.exit(2)
    pairs = list(zip(sys.argv[1::2], sys.argv[2::2]))
    print_table({f"{os.path.basename(exe)} {pid}": private_by_kind(int(pid), exe) for pid, exe in pairs})
