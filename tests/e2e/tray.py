"""The tray icon as Wine shows it without a tray manager: in its own window
"Wine System Tray" at the top left, whose clicks reach the program. Its menu
is an X window of the program with no name, opened at the pointer."""
from harness import describe, run, xdotool
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine.xwin import wait_until

TRAY_WINDOW = "Wine System Tray"
# The entries of the tray menu in their order; "-" is a separator.
TRAY_MENU = ["表示を無効にする", "設定", "-", "バージョン", "ヘルプ", "-", "終了"]
# The item menu of a right click on a slot.
ITEM_MENU = ["アイテム設定", "アイテム削除", "-", "設定", "-", "最小化", "終了"]
# Wine's menu layout: a 3-pixel frame, separators 9 pixels high, commands
# sharing the rest.
MENU_FRAME = 3
SEPARATOR_HEIGHT = 9


def tray_window():
    """The tray window while it shows an icon, else None."""
    for window_id in run("xdotool", "search", "--name", TRAY_WINDOW).stdout.split():
        window = describe(int(window_id))
        if window is not None and window.mapped:
            return window
    return None


def clear_stale_icons():
    """Clears the icons of programs that were killed (earlier tests end theirs
    that way): a click on such an icon finds its window gone, and the tray
    drops it. Call it while no program of the test runs."""
    for _ in range(30):
        window = tray_window()
        if window is None:
            return
        xdotool("mousemove", window.left + 12, window.top + window.height - 12, "click", 1)
        try:
            wait_until(lambda: tray_window() != window, timeout=1, what="a stale icon to go")
        except AssertionError:
            pass
    raise AssertionError("the tray keeps icons of programs that are gone")


def icon_point():
    """The middle of the first (our only) icon."""
    window = wait_until(tray_window, timeout=20, what="the tray icon")
    return window.left + 12, window.top + window.height - 12


def menu_of(program):
    """The program's open pop-up menu, or None."""
    for window in program.visible_windows():
        if window.name == "":
            return window
    return None


def open_menu_at(program, x, y):
    """Right-clicks at a point; the menu once it is open there."""
    for _ in range(5):
        xdotool("mousemove", x, y, "click", 3)
        try:
            return wait_until(lambda: (lambda m: m if m and (m.left, m.top) == (x, y) else None)(menu_of(program)),
                              timeout=5, what="the menu")
        except AssertionError:
            if menu_of(program) is not None:
                dismiss(program)
            continue  # a press that came while another callback ran is dropped
    raise AssertionError(f"no menu opened at {x}, {y}; tray: {tray_window()}; "
                         f"the program's windows: {program.visible_windows()}")


def open_menu(program):
    return open_menu_at(program, *icon_point())


def command_point(menu, entries, caption):
    """The middle of the command `caption` in the open `menu` window."""
    separators = entries.count("-")
    height = (menu.height - 2 * MENU_FRAME - separators * SEPARATOR_HEIGHT) / (len(entries) - separators)
    top = menu.top + MENU_FRAME
    for entry in entries:
        size = SEPARATOR_HEIGHT if entry == "-" else height
        if entry == caption:
            return menu.left + menu.width // 2, round(top + size / 2)
        top += size
    raise ValueError(caption)


def choose(program, menu, entries, caption):
    """Clicks the command `caption` of the open menu, as a user would (the
    menu's owner is hidden, so it does not have the keyboard)."""
    xdotool("mousemove", *command_point(menu, entries, caption), "click", 1)
    wait_until(lambda: menu_of(program) is None, timeout=10, what="the menu to close")


def dismiss(program):
    """Closes the open menu with a click beside it."""
    xdotool("mousemove", 700, 700, "click", 1)
    wait_until(lambda: menu_of(program) is None, timeout=10, what="the menu to close")


def choose_from_tray(program, caption):
    choose(program, open_menu(program), TRAY_MENU, caption)
