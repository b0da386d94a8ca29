#!/usr/bin/python3
"""A private X display and Wine prefix for running the program and its tests.

  session.py start STATE --prefix DIR [--managed]   start Xvfb, make the prefix
  session.py stop STATE                             end Xvfb and the prefix's wineserver
  session.py run STATE -- PROGRAM ARGS...           run a Windows program inside
  session.py prefix DIR [--managed]                 only make the prefix

STATE is a small JSON file that remembers the display and the processes.
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

REG_TEMPLATE = """Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="{managed}"
"Decorated"="{managed}"

[HKEY_CURRENT_USER\\Software\\Wine\\DllOverrides]
"winemenubuilder.exe"=""
"mscoree"=""
"mshtml"=""

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS PGothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐ明朝"="IPAPMincho"
"ＭＳ 明朝"="IPAMincho"
"""


def wine_env(prefix, display=None):
    env = dict(os.environ)
    env["WINEPREFIX"] = os.path.abspath(prefix)
    env["WINEDEBUG"] = env.get("JOSTLEBAR_WINEDEBUG", "-all")
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    env["WINEARCH"] = "win64"
    # As on a Japanese system: code page 932, Japanese names.
    env["LANG"] = env["LC_ALL"] = "ja_JP.UTF-8"
    if display:
        env["DISPLAY"] = display
    return env


def make_prefix(prefix, managed):
    marker = os.path.join(prefix, ".jostlebar-ready")
    if os.path.exists(marker):
        return
    os.makedirs(prefix, exist_ok=True)
    env = wine_env(prefix)
    env.pop("DISPLAY", None)  # no windows needed; keeps wineboot quiet
    subprocess.run(["wine", "wineboot", "-i"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    reg = REG_TEMPLATE.format(managed="Y" if managed else "N")
    with tempfile.NamedTemporaryFile("wb", suffix=".reg", delete=False) as f:
        f.write(b"\xff\xfe" + reg.replace("\n", "\r\n").encode("utf-16-le"))
        reg_path = f.name
    try:
        subprocess.run(["wine", "regedit", "/S", "Z:" + reg_path.replace("/", "\\")],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(reg_path)
    subprocess.run(["wineserver", "-w"], env=env, check=False)
    with open(marker, "w") as f:
        f.write("ok\n")


def load_state(path):
    with open(path) as f:
        return json.load(f)


def process_alive(pid, name):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return name.encode() in f.read()
    except OSError:
        return False


def start(state_path, prefix, managed):
    if os.path.exists(state_path):
        stop(state_path)
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
    display = ":" + number.decode().strip()
    state = {"display": display, "xvfb_pid": xvfb.pid, "prefix": os.path.abspath(prefix)}
    with open(state_path, "w") as f:
        json.dump(state, f)
    make_prefix(prefix, managed)
    print(f"display {display}, prefix {state['prefix']}")


def stop(state_path):
    try:
        state = load_state(state_path)
    except (OSError, ValueError):
        return
    subprocess.run(["wineserver", "-k"], env=wine_env(state["prefix"]), check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = state.get("xvfb_pid")
    if pid and process_alive(pid, "Xvfb"):
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            if not process_alive(pid, "Xvfb"):
                break
            time.sleep(0.05)
    os.unlink(state_path)


def run(state_path, argv):
    state = load_state(state_path)
    env = wine_env(state["prefix"], state["display"])
    os.execvpe("wine", ["wine"] + argv, env)


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    command = argv[0]
    managed = "--managed" in argv
    if command == "start" and "--prefix" in argv:
        start(argv[1], argv[argv.index("--prefix") + 1], managed)
    elif command == "stop":
        stop(argv[1])
    elif command == "prefix":
        make_prefix(argv[1], managed)
    elif command == "run" and "--" in argv:
        run(argv[1], argv[argv.index("--") + 1:])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
