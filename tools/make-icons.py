#!/usr/bin/python3
"""Draws the program's icons and writes them as .ico files.

    tools/make-icons.py           write app/res/jostlebar.ico and app/res/tray.ico
    tools/make-icons.py --check   exit 1 when the files there differ from what
                                  this script draws now
    tools/make-icons.py --out DIR write into DIR instead

Both carry every size Windows asks for at 100 to 200 %: 16, 20, 24, 32, 40,
48, 64 and 256 pixels, stored as PNG (8-bit RGBA, the one kind Windows
reads), which Windows reads in an icon of any size since Vista: a tenth of
the bytes of a bitmap.
jostlebar.ico: the program's icon, with an alpha channel: a launcher panel
with two rows of three coloured tiles over a status strip.
tray.ico: the notification-area picture, at most 256 colours and a hard edge
in every size, the 32-pixel one a bitmap with a 256-colour palette and a
transparency mask: a white double arrow (the sideways shake) on a blue disc.

Python's standard library only, and the same bytes on every run, so that the
committed files can be checked against the script.
"""
import argparse
import os
import struct
import sys
import zlib

SAMPLES = 8  # per pixel and axis: edges come out smooth, not stepped


def samples(size):
    # Large pictures need fewer to be smooth, and are drawn in a few seconds.
    return SAMPLES if size <= 48 else max(2, SAMPLES * 32 // size)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# Shapes answer whether a point (in pixels, 0..size) lies inside them.
def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def render(size, layers):
    """layers: (shape, paint) from the bottom up; paint is an RGB triple or a
    function of (x, y) giving one. Returns rows of (r, g, b, coverage 0..1)."""
    rows = []
    n = samples(size)
    step = 1.0 / n
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(n):
                y = py + (sy + 0.5) * step
                for sx in range(n):
                    x = px + (sx + 0.5) * step
                    colour = None
                    for shape, paint in layers:
                        if shape(x, y):
                            colour = paint(x, y) if callable(paint) else paint
                    if colour is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if hits:
                row.append(tuple(round(acc[i] / hits) for i in range(3)) + (hits / n**2,))
            else:
                row.append((0, 0, 0, 0.0))
        rows.append(row)
    return rows


TILE_COLOURS = [hex_colour(c) for c in ("#e5484d", "#f5a524", "#f2d541", "#30a46c", "#3e9bf2", "#a371f7")]
PANEL_TOP = hex_colour("#4a6482")
PANEL_BOTTOM = hex_colour("#263648")
PANEL_RIM = hex_colour("#17212c")
STRIP = hex_colour("#c9d3de")

# Per size, laid out on whole pixels so the tiles stay sharp when small:
# margin, tile, gap, status strip height, panel corner radius.
MAIN_LAYOUTS = {
    16: (1, 4, 1, 2, 2.5),
    20: (1, 5, 1, 3, 3.0),
    24: (2, 5, 2, 3, 3.5),
    32: (3, 6, 2, 3, 4.0),
    40: (3, 9, 2, 4, 5.0),
    48: (4, 10, 3, 4, 6.0),
    64: (5, 14, 4, 5, 8.0),
    256: (20, 56, 16, 20, 32.0),
}
SIZES = sorted(MAIN_LAYOUTS)


def main_icon(size):
    margin, tile, gap, strip, radius = MAIN_LAYOUTS[size]
    width = 2 * margin + 3 * tile + 2 * gap
    height = 2 * margin + 2 * tile + 2 * gap + strip
    x0 = (size - width) // 2
    y0 = (size - height) // 2
    rim = 1.0 if size >= 32 else 0.0

    def panel(x, y):
        return mix(PANEL_TOP, PANEL_BOTTOM, (y - y0) / height)

    layers = [(rounded_rect(x0, y0, x0 + width, y0 + height, radius), PANEL_RIM)]
    layers.append((rounded_rect(x0 + rim, y0 + rim, x0 + width - rim, y0 + height - rim, radius - rim), panel))
    for i, colour in enumerate(TILE_COLOURS):
        tx = x0 + margin + (i % 3) * (tile + gap)
        ty = y0 + margin + (i // 3) * (tile + gap)
        layers.append((rounded_rect(tx, ty, tx + tile, ty + tile, max(0.8, tile / 6)), colour))
    sy = y0 + margin + 2 * (tile + gap)
    layers.append((rounded_rect(x0 + margin, sy, x0 + width - margin, sy + strip, strip / 3), STRIP))
    return render(size, layers)


DISC = hex_colour("#2f7fe0")
DISC_RIM = hex_colour("#174a8c")
ARROW = hex_colour("#ffffff")


def tray_picture(size=32):
    c = size / 2
    k = size / 32  # drawn for 32 pixels
    # A double arrow across the disc: shaft and two heads in one outline.
    reach, head, half_head, half_shaft = 11.5 * k, 7.0 * k, 6.5 * k, 2.0 * k
    left, right = c - reach, c + reach
    arrow = [
        (left, c),
        (left + head, c - half_head),
        (left + head, c - half_shaft),
        (right - head, c - half_shaft),
        (right - head, c - half_head),
        (right, c),
        (right - head, c + half_head),
        (right - head, c + half_shaft),
        (left + head, c + half_shaft),
        (left + head, c + half_head),
    ]
    rim, inner = (1.0, 2.5) if size <= 32 else (k, 2.5 * k)
    return render(size, [(disc(c, c, c - rim), DISC_RIM), (disc(c, c, c - inner), DISC), (polygon(arrow), ARROW)])


def and_mask(pixels, transparent):
    """The 1-bit mask that goes after every icon image: set = transparent."""
    out = bytearray()
    size = len(pixels)
    stride = ((size + 31) // 32) * 4
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if transparent(p):
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def bitmap_header(size, bits, image_bytes):
    # An icon's bitmap is twice as high as the picture: image, then mask.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, image_bytes, 0, 0, 0, 0)


def argb_image(pixels):
    """32 bits a pixel with alpha, bottom row first."""
    size = len(pixels)
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            alpha = round(a * 255)
            body += bytes((b, g, r, alpha)) if alpha else bytes(4)
    mask = and_mask(pixels, lambda p: p[3] < 0.5)
    return bitmap_header(size, 32, len(body) + len(mask)) + bytes(body) + mask, 0, 32


def palette_image(pixels):
    """8 bits a pixel through a 256-colour palette; the mask makes the edge.
    Index 0 is black, which transparent pixels must be so the screen shows
    through."""
    size = len(pixels)
    palette = [(0, 0, 0)]
    index = {(0, 0, 0): 0}
    for row in pixels:
        for r, g, b, a in row:
            if a >= 0.5 and (r, g, b) not in index:
                index[(r, g, b)] = len(palette)
                palette.append((r, g, b))
    if len(palette) > 256:
        sys.exit(f"make-icons: the tray picture needs {len(palette)} colours, more than 256")
    palette += [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    body = bytearray()
    stride = (size + 3) // 4 * 4
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, (r, g, b, a) in enumerate(row):
            line[x] = index[(r, g, b)] if a >= 0.5 else 0
        body += line
    mask = and_mask(pixels, lambda p: p[3] < 0.5)
    return bitmap_header(size, 8, len(body) + len(mask)) + table + bytes(body) + mask, 0, 8


def png_image(pixels, opaque_edge=False):
    """A PNG of 8-bit RGBA, as Windows reads a picture of an icon stored
    compressed. `opaque_edge`: alpha only 0 or 255, as the palette picture's
    mask has it."""
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            alpha = (255 if a >= 0.5 else 0) if opaque_edge else round(a * 255)
            raw += bytes((r, g, b, alpha)) if alpha else bytes(4)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    return data, 0, 32


def ico(images):
    """images: (size, (bitmap bytes, colour count field, bits a pixel))."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, (data, colours, bits) in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, (data, _, _) in images:
        out += data
    return bytes(out)


# The tray picture's own size, kept as a 256-colour bitmap.
TRAY_BITMAP_SIZE = 32


def tray_image(size):
    pixels = tray_picture(size)
    palette = palette_image(pixels)  # also stops a picture of more than 256 colours
    return palette if size == TRAY_BITMAP_SIZE else png_image(pixels, opaque_edge=True)


def build():
    return {
        "jostlebar.ico": ico([(s, png_image(main_icon(s))) for s in SIZES]),
        "tray.ico": ico([(s, tray_image(s)) for s in SIZES]),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "app", "res"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    files = build()
    if args.check:
        stale = []
        for name, data in files.items():
            path = os.path.join(args.out, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
        if stale:
            print("make-icons: out of date, run tools/make-icons.py: " + ", ".join(stale))
            return 1
        print("make-icons: icons up to date")
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        print(f"make-icons: wrote {os.path.join(os.path.relpath(args.out), name)} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
