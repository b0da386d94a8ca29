"""The settings dialog as the tests find and press it."""
from harness import wait_until, xdotool

TITLE = "Jostlebar設定"
CLIENT = (410, 167)
CHANGE = (357, 148)  # the middle of "変更"


def settings_window(program):
    for window in program.visible_windows():
        if window.name == TITLE:
            return window
    return None


def client_point(window, x, y):
    """A point of the dialog's client area on the screen."""
    border = (window.width - CLIENT[0]) // 2
    caption = window.height - CLIENT[1] - border
    return window.left + border + x, window.top + caption + y


def press_change(program):
    """Clicks "変更" of the shown dialog and waits until it hides."""
    window = wait_until(lambda: settings_window(program), timeout=15, what="the settings dialog")
    xdotool("mousemove", *client_point(window, *CHANGE), "click", 1)
    wait_until(lambda: settings_window(program) is None, timeout=10, what="the dialog to hide after 変更")
