"""Dragging files onto a window of a Windows program under Wine, as a user
drags them from a file manager.

The source is drag_source.py, a GTK window that offers the files as
text/uri-list; xdotool presses the button on it, moves the pointer across to
the target and lets go. Wine's X11 driver is the drop target (XDND): it turns
the drop into WM_DROPFILES for the Windows window under the pointer when that
window accepts files, with Z:\\ paths, and without the MAX_PATH limit.

What the drag needs without a window manager:
- the source window is a pop-up (override-redirect), so it stands where it
  is asked to whether or not a window manager runs;
- GTK starts a drag only after the pointer has moved past its drag threshold
  with the button held, so the first moves are short steps on the source;
- GTK sends XdndPosition and waits for Wine's XdndStatus before it sends the
  next, and it drops only onto a target that has said it accepts; so the
  pointer keeps making small moves on the target until the source reports
  that the target accepts (the cursor a user sees turns to "copy"), and only
  then is the button let go.
"""
import itertools
import os
import queue
import subprocess
import threading
import time

import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import viewable, wait_until

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drag_source.py")
SOURCE_AT = (900, 650)  # out of the way of the launcher, which pops up near the pointer
STEP_S = 0.03


class DragSource:
    """drag_source.py as a process, with its lines read as they come."""

    def __init__(self, paths, left, top, env):
        env = dict(env, NO_AT_BRIDGE="1", GDK_BACKEND="x11")
        self.process = subprocess.Popen(["/usr/bin/python3", SOURCE, str(left), str(top), *map(str, paths)],
                                        env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.seen = []
        self.ended = False

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def _take(self, timeout):
        """Reads one more line into `seen` if one comes within `timeout`."""
        if self.ended:
            return False
        try:
            line = self.lines.get(timeout=max(0.0, timeout))
        except queue.Empty:
            return False
        if line is None:
            self.ended = True
            return False
        self.seen.append(line)
        return True

    def wait_for(self, word, timeout):
        """The first line starting with `word`; every line read is kept in `seen`."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.seen:
                if line.startswith(word):
                    return line
            if not self._take(deadline - time.monotonic()) and (self.ended or time.monotonic() >= deadline):
                raise AssertionError(f"drag source: no '{word}' within {timeout:.0f} s; it said {self.seen}")

    def read_for(self, seconds):
        deadline = time.monotonic() + seconds
        while self._take(deadline - time.monotonic()):
            pass

    def accepted(self):
        """Whether the target under the pointer last said it accepts the drop."""
        actions = [line for line in self.seen if line.startswith("action ")]
        return bool(actions) and actions[-1] != "action 0"

    def drain(self):
        """Takes the lines that are left once the process has ended."""
        while self._take(5):
            pass

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=10)
        self.reader.join(timeout=10)
        self.process.stdout.close()


def _xdotool(env, *args):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True, capture_output=True, timeout=30)


def _path(start, end, steps):
    (x0, y0), (x1, y1) = start, end
    return [(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)) for i in range(1, steps + 1)]


def drag_files(paths, target_x, target_y, display_env, source_at=SOURCE_AT, timeout=20, accept_timeout=10):
    """Drags `paths` (Unix paths) from a file source onto the screen point
    target_x, target_y and drops them there.

    Returns when the drag is over: the drop has been made (Wine has posted
    WM_DROPFILES by then) or refused. Returns True when it was made.
    """
    left, top = source_at
    source = DragSource(paths, left, top, display_env)
    try:
        window_id = source.wait_for("ready", timeout).split()[1]
        wait_until(lambda: viewable(window_id, display_env), timeout=timeout, what="the drag source window")
        grab = (left + 60, top + 30)
        _xdotool(display_env, "mousemove", *grab)
        time.sleep(STEP_S)
        _xdotool(display_env, "mousedown", 1)
        # Past GTK's drag threshold, still on the source.
        for point in _path(grab, (grab[0] - 20, grab[1] - 10), 4):
            _xdotool(display_env, "mousemove", *point)
            time.sleep(STEP_S)
        source.wait_for("begin", timeout)
        for point in _path((grab[0] - 20, grab[1] - 10), (target_x, target_y), 8):
            _xdotool(display_env, "mousemove", *point)
            time.sleep(STEP_S)
        # Small moves on the target until it has said it accepts; where
        # nothing accepts, the button is let go after `accept_timeout`.
        settle = time.monotonic() + accept_timeout
        for dx in itertools.cycle((1, 0)):
            _xdotool(display_env, "mousemove", target_x + dx, target_y)
            source.read_for(STEP_S)
            if (dx == 0 and source.accepted()) or time.monotonic() > settle:
                break
        _xdotool(display_env, "mouseup", 1)
        source.wait_for("end", timeout)
        source.process.wait(timeout=timeout)
        source.drain()
        return not any(line.startswith("failed") for line in source.seen)
    finally:
        source.close()
