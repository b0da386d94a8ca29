"""What the soak test knows of the launcher's items and pages, the pointer
moves of a user at random places, and the count of the program's GUI
objects."""
import time
from dataclasses import dataclass

from harness import crop, move_pointer, move_through, screenshot, slot_rect
import repo_root  # noqa: F401  (tools.* importable)
from tools.wine import programs

SLOTS = range(1, 13)
PAGES = range(1, 7)
# An empty slot shows at most 9 colours, a document's or a folder's icon over 100.
ICON_COLOURS = 40
# Wine's types of GDI objects (NTGDI_OBJ_* >> 16).
GDI_KINDS = {1: "DCs", 4: "regions", 5: "surfaces", 8: "palettes", 9: "bitmaps", 10: "fonts", 16: "brushes",
             48: "pens", 65: "memory DCs", 80: "extended pens"}


@dataclass
class Item:
    path: str
    work_dir: str
    kind: str  # "recorder" (shows no icon), "marker", "dropped", "beyond" (on no page)

    @property
    def shows_icon(self):
        return self.kind in ("marker", "dropped")


class Pages:
    """Which item each slot shows at each scroll position, and which slots
    show an icon there; `position` is the scroll position the launcher
    should be at."""

    def __init__(self, items):
        self.items = items
        self.position = 1

    def index(self, slot, position=None):
        return ((position or self.position) - 1) * 6 + slot - 1

    def item(self, slot):
        return self.items.get(self.index(slot))

    def pattern(self, position=None):
        """Whether each slot shows an icon."""
        return tuple(bool(item and item.shows_icon)
                     for item in (self.items.get(self.index(slot, position)) for slot in SLOTS))

    def seen_apart(self, position, step):
        """Whether a step from `position` shows a page that looks different."""
        return position + step in PAGES and self.pattern(position) != self.pattern(position + step)

    def distinct_steps(self):
        return [step for step in (-1, 1) if self.seen_apart(self.position, step)]

    def slots_showing(self, wanted, position=None):
        return [slot for slot in SLOTS
                if wanted(self.index(slot, position), self.items.get(self.index(slot, position)))]

    def route_to(self, wanted):
        """The steps to the nearest page with a slot that `wanted(index, item)`
        accepts, every step to a page that looks different; None when there
        is no such page."""
        for target in sorted(PAGES, key=lambda p: abs(p - self.position)):
            if not self.slots_showing(wanted, target):
                continue
            step = 1 if target > self.position else -1
            route = [step] * abs(target - self.position)
            if all(self.seen_apart(p, step) for p in range(self.position, target, step)):
                return route
        return None


def drawn(pattern):
    """A pattern as two rows of "x" (an icon) and "." (none)."""
    marks = "".join("x" if icon else "." for icon in pattern)
    return f"{marks[:6]}/{marks[6:]}"


def shown_pattern(window):
    shot = screenshot()
    return tuple(len(set(crop(shot, *slot_rect(window, slot)))) > ICON_COLOURS for slot in SLOTS)


def shown_page(program, expected, timeout):
    """`expected` (a pattern) once the launcher shows it, else the pattern it
    shows after `timeout` s."""
    deadline = time.monotonic() + timeout
    while True:
        seen = shown_pattern(program.launcher())
        if seen == expected or time.monotonic() > deadline:
            return seen


def shake_at(program, rng, attempts=10):
    """Shakes the pointer sideways at a random place, right or left first;
    the launcher once it shows there. Places where the launcher and its item
    menu stay clear of the screen's edges and of the drag source."""
    x0, y0 = rng.randint(220, 570), rng.randint(140, 590)
    reach, way = rng.randint(60, 90), rng.choice((1, -1))
    moves = [(x0 + way * reach, y0 + rng.randint(-4, 4)), (x0 - way * 5, y0 + rng.randint(-4, 4)),
             (x0 + way * (reach - 10), y0 + rng.randint(-4, 4))]
    x, y = moves[-1]
    return program.shake((x0, y0), moves, lambda w: (w.left, w.top) == (x - 50, y - 50), attempts=attempts)


def glide(rng):
    """A glide across the screen that cannot pass for a shake: every step goes
    25 px or more up or down, more than a shake may wander."""
    steps = rng.randint(4, 10)
    rise = rng.randint(25, 45) * rng.choice((1, -1))
    run = rng.randint(-40, 40)
    span = steps * abs(rise)
    y0 = rng.randint(20, 740 - span) if rise > 0 else rng.randint(20 + span, 740)
    x0 = rng.randint(20, 1000)
    points = [(min(max(x0 + i * run, 5), 1018), y0 + i * rise) for i in range(steps + 1)]
    move_pointer(*points[0])
    time.sleep(0.3)  # at rest first, so that no earlier move counts with the first step
    move_through(points, rng.randint(10, 40))


def gui_objects(program):
    """The program's windows and its GDI objects by kind, as gui_objects.exe
    counts them: {"windows": 50, "bitmaps": 72, ...}. A reading that failed
    (one in hundreds did, under load) is made again."""
    for _ in range(3):
        result = program.helper("gui_objects", programs.LAUNCHER_WINDOW)
        if result.returncode == 0:
            break
    else:
        raise AssertionError(f"the program's GUI objects could not be counted: {result.stderr.strip()}")
    counts = {}
    for line in result.stdout.splitlines():
        words = line.split()
        kind = "windows" if words[0] == "windows" else GDI_KINDS.get(int(words[1]), f"GDI type {words[1]}")
        counts[kind] = int(words[-1])
    return counts
