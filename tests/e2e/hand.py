"""Synthetic pointer traces as jostlebar-trace writes them: a sample every
10 ms, the pointer gliding evenly between the places it is sent to, a mark
as "+t_ms,x,y" (the same hand as tests/tools/hand.h)."""

PERIOD_MS = 10


class Hand:
    def __init__(self, x=500, y=400):
        self.t, self.x, self.y = 0, x, y
        self.lines = ["t_ms,x,y", f"0,{x},{y}"]

    def glide(self, x, y, ms):
        fx, fy = self.x, self.y
        for s in range(PERIOD_MS, ms + 1, PERIOD_MS):
            self.t += PERIOD_MS
            # Truncated toward zero, as the C++ hand divides.
            self.lines.append(f"{self.t},{fx + int((x - fx) * s / ms)},{fy + int((y - fy) * s / ms)}")
        self.x, self.y = x, y
        return self

    def rest(self, ms):
        return self.glide(self.x, self.y, ms)

    def shake(self, strokes, width, ms, wander=0):
        """Sideways strokes of `width` px, first to the right, each taking
        `ms`; every other stroke ends `wander` px lower."""
        home_x, home_y = self.x, self.y
        for i in range(1, strokes + 1):
            self.glide(home_x + (width if i % 2 else 0), home_y + (wander if i % 2 else 0), ms)
        return self

    def hunt(self, overshoots, ms, drift=0):
        """Homing in on where the pointer is with shrinking corrections."""
        target_x, target_y = self.x, self.y
        side, down = 1, 0
        for overshoot in overshoots:
            down += drift
            self.glide(target_x + side * overshoot, target_y + down, ms)
            side = -side
        return self.glide(target_x, target_y + down, ms)

    def mark(self):
        self.lines.append(f"+{self.t},{self.x},{self.y}")
        return self

    def write(self, path):
        with open(path, "w", newline="") as f:
            f.write("\n".join(self.lines) + "\n")
        return path


def office_work(seconds=60, seed=7):
    """Glides to targets, each ended by a jittery hunt that drifts down, and pauses."""
    hand = Hand(300, 300)

    def draw(limit):
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % 2**32
        return (seed >> 16) % limit

    while hand.t < seconds * 1000:
        hand.glide(100 + draw(800), 100 + draw(550), 250 + 10 * draw(40))
        hand.hunt([35 + draw(20), 22 + draw(10), 12 + draw(6), 5], 50 + 10 * draw(4), 8)
        hand.rest(600 + 10 * draw(150))
    return hand


def five_shakes(strokes, width, ms, wander=0, marks=False):
    """Five deliberate shakes, each after moving elsewhere and resting; a mark
    after each when `marks`."""
    hand = Hand(400, 300)
    for i in range(5):
        hand.glide(300 + 80 * i, 250 + 40 * i, 300).rest(1000).shake(strokes, width, ms, wander).rest(300)
        if marks:
            hand.mark()
        hand.rest(700)
    return hand
