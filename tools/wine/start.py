#!/usr/bin/python3
"""Starts the launcher under Wine: on $DISPLAY when there is one, otherwise on
a virtual display of its own. Usage: start.py BUILD_DIR"""
import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # no caches beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402


def end_as_interrupted(signum, frame):
    raise KeyboardInterrupt


def main():
    # Ended from outside (make interrupted, a terminal closed): clean up too.
    signal.signal(signal.SIGTERM, end_as_interrupted)
    signal.signal(signal.SIGHUP, end_as_interrupted)
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/win64")
    exe = os.path.join(build, "jostlebar.exe")
    display = os.environ.get("DISPLAY")
    state = os.path.join(build, "wine-run-session.json")
    if display:
        prefix = os.path.join(build, "wine-run-prefix")
        session.make_prefix(prefix, managed=True)
        env = session.wine_env(prefix, display)
    else:
        prefix = os.path.join(build, "wine-run-prefix-virtual")
        session.start(state, prefix, managed=False)
        display = session.load_state(state)["display"]
        env = session.wine_env(prefix, display)
        print(f"""No $DISPLAY: the launcher runs on the virtual display {display} (1024x768).
To look at it from another shell:
  DISPLAY={display} xdotool mousemove 400 300 sleep 0.1 mousemove 470 304 sleep 0.1 \\
      mousemove 395 298 sleep 0.1 mousemove 460 302      # shake the pointer
  xwd -root -display {display} | convert xwd:- screen.png  # take a screenshot
Press Ctrl+C here to end it.""")
    print(f"Starting {exe} (configuration: {os.path.join(build, 'jostlebar.ini')})")
    try:
        subprocess.run(["wine", exe], env=env, check=False)
    except KeyboardInterrupt:
        pass
    finally:
        if os.path.exists(state):
            session.stop(state)


if __name__ == "__main__":
    main()
