#!/usr/bin/python3
"""Packs the release archives: dist/jostlebar-<version>-<arch>.zip.

  tools/dist.py [--out DIR] ARCH=BUILD_DIR ...    e.g. win64=build/win64

Each archive holds the program and its two tuning tools from BUILD_DIR,
each stripped of its symbols (copies are stripped; the build's own files keep
them), the help from app/help/ and app/dist/README.txt with the version filled
in, as UTF-8 with a BOM and CRLF line ends so that Notepad on any Windows
shows it right.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STRIP = {"win64": "x86_64-w64-mingw32-strip", "win32": "i686-w64-mingw32-strip"}
EXE_NAME = "jostlebar.exe"
# The pointer recorder and the replay that suggests settings from its traces.
TOOL_NAMES = ("jostlebar-trace.exe", "shake-replay.exe")
README_NAME = "README.txt"


def version(header=os.path.join(ROOT, "app", "version.h")):
    """MAJOR.MINOR.PATCH from app/version.h, the one place of the release number."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    parts = []
    for part in ("MAJOR", "MINOR", "PATCH"):
        found = re.search(rf"^#define JOSTLEBAR_VERSION_{part} (\d+)\s*$", text, re.M)
        if not found:
            raise SystemExit(f"dist: no JOSTLEBAR_VERSION_{part} in {header}")
        parts.append(found.group(1))
    return ".".join(parts)


def help_files():
    folder = os.path.join(ROOT, "app", "help")
    return sorted(os.path.join(folder, name) for name in os.listdir(folder))


def readme_bytes(release):
    with open(os.path.join(ROOT, "app", "dist", README_NAME), encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", release).replace("\r\n", "\n").replace("\n", "\r\n")
    return b"\xef\xbb\xbf" + text.encode("utf-8")


def archive_time():
    """The time stamp of every entry: SOURCE_DATE_EPOCH, else the last commit's
    time, so that the same sources give the same archive."""
    stamp = os.environ.get("SOURCE_DATE_EPOCH")
    if not stamp:
        result = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True)
        stamp = result.stdout.strip() if result.returncode == 0 else ""
    seconds = int(stamp) if stamp else int(time.time())
    # Zip keeps local time without a zone and cannot go before 1980.
    return max(time.gmtime(seconds)[:6], (1980, 1, 1, 0, 0, 0))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def add(archive, name, data, when, executable=False):
    info = zipfile.ZipInfo(name, date_time=when)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = (0o100755 if executable else 0o100644) << 16
    archive.writestr(info, data)


def pack(arch, build_dir, out_dir):
    """Packs one archive; returns its path and {executable: (built, stripped)} sizes."""
    if arch not in STRIP:
        raise SystemExit(f"dist: unknown architecture {arch!r} (one of {', '.join(STRIP)})")
    for name in (EXE_NAME, *TOOL_NAMES):
        if not os.path.isfile(os.path.join(build_dir, name)):
            raise SystemExit(f"dist: {os.path.join(build_dir, name)} is missing; build the {arch} preset first")
    release = version()
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, f"jostlebar-{release}-{arch}.zip")
    when = archive_time()
    sizes = {}
    with tempfile.TemporaryDirectory() as scratch:
        partial = path + ".part"
        with zipfile.ZipFile(partial, "w") as archive:
            for name in (EXE_NAME, *TOOL_NAMES):
                built = os.path.join(build_dir, name)
                stripped = os.path.join(scratch, name)
                shutil.copyfile(built, stripped)
                subprocess.run([STRIP[arch], "--strip-all", stripped], check=True)
                add(archive, name, read_bytes(stripped), when, executable=True)
                sizes[name] = (os.path.getsize(built), os.path.getsize(stripped))
            for source in help_files():
                add(archive, os.path.basename(source), read_bytes(source), when)
            add(archive, README_NAME, readme_bytes(release), when)
        os.replace(partial, path)
        return path, sizes


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "dist"), help="folder for the archives (dist/)")
    parser.add_argument("builds", nargs="+", metavar="ARCH=BUILD_DIR")
    args = parser.parse_args(argv)
    for build in args.builds:
        arch, _, build_dir = build.partition("=")
        if not build_dir:
            parser.error(f"expected ARCH=BUILD_DIR, not {build!r}")
        path, sizes = pack(arch, build_dir, args.out)
        shown = os.path.relpath(path)
        before, after = sizes[EXE_NAME]
        tools = ", ".join(f"{name} {sizes[name][1]:,}" for name in TOOL_NAMES)
        print(f"{path if shown.startswith('..') else shown}: {EXE_NAME} {before:,} bytes, stripped {after:,} bytes "
              f"({tools} stripped); archive {os.path.getsize(path):,} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
