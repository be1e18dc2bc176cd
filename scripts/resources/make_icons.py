#!/usr/bin/env python3
"""Draws the program's icon: a pair of axes, a point, the radius to it and
the arc of its angle. Writes the 32 x 32, 16-colour "MAINICON" as an .ico
file and the same drawing as a 48 x 48 PNG for the desktop's icon theme;
with --sizes, the icon Windows' shell shows for the program file (Explorer,
Start, the installed-programs list): 16, 24, 32, 48 and 64 pixels as 32-bit
bitmaps with alpha, and 256 pixels PNG-compressed, as Windows reads them.
resources/conversor.svg is the same drawing by hand; keep them in step.

With --web, the page's icons for browsers that install it: 192 and 512
pixels, and a maskable 512 one (the drawing smaller, on a background
reaching every edge, for the platform to cut its own shape from).

Usage: make_icons.py ICO_OUTPUT PNG_OUTPUT | make_icons.py --sizes ICO_OUTPUT
       make_icons.py --web FOLDER
"""
import math
import struct
import sys
import zlib

# The 16 colours of the classic VGA palette; the icon uses only these.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREEN, NAVY, GRAY, RED, WHITE = 0, 2, 4, 8, 9, 15

# The drawing on a 48-unit square, as in conversor.svg.
ORIGIN = (14.0, 34.0)
POINT = (36.0, 12.0)
ARC_RADIUS = 16.0


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside_rounded_square(x, y, lo, hi, radius):
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return math.hypot(x - cx, y - cy) <= radius


def colour_at(x, y):
    """Palette index at a point of the 48-unit square, or None outside."""
    if not inside_rounded_square(x, y, 1.0, 47.0, 7.0):
        return None
    colour = GRAY
    if inside_rounded_square(x, y, 2.5, 45.5, 5.5):
        colour = WHITE
    ox, oy = ORIGIN
    # The arc of the angle, from the X axis up to the radius.
    angle = math.degrees(math.atan2(oy - y, x - ox))
    if 0.0 <= angle <= 45.0 and abs(math.hypot(x - ox, y - oy) - ARC_RADIUS) <= 1.6:
        colour = GREEN
    # The axes, with small arrowheads.
    if segment_distance(x, y, 6, oy, 42, oy) <= 1.3 or segment_distance(x, y, ox, 42, ox, 6) <= 1.3:
        colour = BLACK
    for a, b in (((42, oy), (38, oy - 3.5)), ((42, oy), (38, oy + 3.5)),
                 ((ox, 6), (ox - 3.5, 10)), ((ox, 6), (ox + 3.5, 10))):
        if segment_distance(x, y, *a, *b) <= 1.1:
            colour = BLACK
    # The radius and the point.
    if segment_distance(x, y, ox, oy, *POINT) <= 1.4:
        colour = NAVY
    if math.hypot(x - POINT[0], y - POINT[1]) <= 4.0:
        colour = RED
    return colour


def render(size, samples=4):
    """Per pixel, the list of palette indices (None for outside) of its samples."""
    scale = 48.0 / size
    pixels = []
    for row in range(size):
        line = []
        for col in range(size):
            line.append([colour_at((col + (i + 0.5) / samples) * scale,
                                   (row + (j + 0.5) / samples) * scale)
                         for j in range(samples) for i in range(samples)])
        pixels.append(line)
    return pixels


def ico_bytes(size=32):
    """One 4-bit image: the most frequent sample of each pixel, no blending."""
    rows = []
    for line in render(size):
        row = []
        for samples in line:
            best = max(set(samples), key=lambda c: (samples.count(c), c is not None))
            row.append(best)
        rows.append(row)
    xor = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):  # bottom row first
        for col in range(0, size, 2):
            hi = row[col] if row[col] is not None else 0
            lo = row[col + 1] if row[col + 1] is not None else 0
            xor.append(hi << 4 | lo)
        bits = bytearray(mask_stride)
        for col, colour in enumerate(row):
            if colour is None:
                bits[col // 8] |= 0x80 >> (col % 8)
        mask += bits
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def rgba_rows(size):
    """Rows of (r, g, b, a), each pixel the average of its samples (smooth
    edges). The largest size takes fewer samples per pixel: its pixels are
    small enough, and Python's time grows with their count."""
    rows = []
    for line in render(size, samples=4 if size <= 64 else 3):
        row = []
        for samples in line:
            r = g = b = a = 0
            for colour in samples:
                if colour is not None:
                    cr, cg, cb = PALETTE[colour]
                    r, g, b, a = r + cr, g + cg, b + cb, a + 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a),
                            round(255 * a / len(samples))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def maskable_colour_at(x, y):
    """The icon for a platform that cuts its own shape: a white background
    to every edge, the drawing shrunk about the centre into the circle a
    mask always keeps (four fifths of the side across), with room to spare
    for its strokes."""
    shrink = 0.75
    drawn = colour_at(24 + (x - 24) / shrink, 24 + (y - 24) / shrink)
    return WHITE if drawn in (None, GRAY) else drawn


def average(samples):
    """One pixel (r, g, b, a) from its samples' palette indices."""
    r = g = b = a = 0
    for colour in samples:
        if colour is not None:
            cr, cg, cb = PALETTE[colour]
            r, g, b, a = r + cr, g + cg, b + cb, a + 1
    if not a:
        return (0, 0, 0, 0)
    return (round(r / a), round(g / a), round(b / a), round(255 * a / len(samples)))


def rgba_rows_sparse(size, samples, colour=colour_at, block=4):
    """Rows of (r, g, b, a) as rgba_rows makes them, with `samples` x
    `samples` samples per pixel only where an edge passes, which is what
    makes the large sizes quick in Python. Blocks of `block` pixels whose
    corners agree, and that lie beside no block whose corners differ, are
    of one colour; within the others, so is a pixel whose corners agree.
    The drawing's strokes are many pixels wide at these sizes, so no edge
    hides between the corners looked at."""
    scale = 48.0 / size
    seen = {}

    def at(col, row):  # the colour at a pixel corner
        if (col, row) not in seen:
            seen[col, row] = colour(col * scale, row * scale)
        return seen[col, row]

    def uniform(left, top, step):
        return at(left, top) == at(left + step, top) == at(left, top + step) == at(left + step, top + step)

    blocks = (size + block - 1) // block
    mixed = {(bx, by) for by in range(blocks) for bx in range(blocks)
             if not uniform(bx * block, by * block, block)}
    near = {(bx + dx, by + dy) for bx, by in mixed for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
    rows = [[None] * size for _ in range(size)]
    for by in range(blocks):
        for bx in range(blocks):
            pixels = [(col, row) for row in range(by * block, min(size, (by + 1) * block))
                      for col in range(bx * block, min(size, (bx + 1) * block))]
            if (bx, by) not in near:
                pixel = average([at(bx * block, by * block)])
                for col, row in pixels:
                    rows[row][col] = pixel
                continue
            for col, row in pixels:
                if uniform(col, row, 1):
                    rows[row][col] = average([at(col, row)])
                else:
                    rows[row][col] = average([colour((col + (i + 0.5) / samples) * scale,
                                                     (row + (j + 0.5) / samples) * scale)
                                              for j in range(samples) for i in range(samples)])
    return rows


def png_bytes(size=48, rows=None):
    raw = bytearray()
    for row in rows or rgba_rows(size):
        raw.append(0)  # filter: none
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def bitmap_bytes(size):
    """A 32-bit image of an icon: the header (twice the height, for the
    mask), the pixels bottom row first as BGRA, then the 1-bit mask, which
    Windows still reads where it draws without alpha."""
    rows = rgba_rows(size)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for col, (r, g, b, a) in enumerate(row):
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[col // 8] |= 0x80 >> (col % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                       len(pixels) + len(mask), 0, 0, 0, 0)
    return info + bytes(pixels) + bytes(mask)


SHELL_SIZES = (16, 24, 32, 48, 64, 256)


def sized_ico_bytes():
    """Every size of SHELL_SIZES; 256 as a PNG (its size written as 0)."""
    images = [png_bytes(size) if size == 256 else bitmap_bytes(size)
              for size in SHELL_SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip(SHELL_SIZES, images):
        side = size if size < 256 else 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


WEB_ICONS = (
    ("conversor-192.png", 192, colour_at),
    ("conversor-512.png", 512, colour_at),
    ("conversor-maskable-512.png", 512, maskable_colour_at),
)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--web":
        for name, size, colour in WEB_ICONS:
            with open(f"{sys.argv[2]}/{name}", "wb") as out:
                out.write(png_bytes(size, rgba_rows_sparse(size, 3, colour)))
        return
    if len(sys.argv) == 3 and sys.argv[1] == "--sizes":
        with open(sys.argv[2], "wb") as out:
            out.write(sized_ico_bytes())
        return
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], "wb") as out:
        out.write(ico_bytes())
    with open(sys.argv[2], "wb") as out:
        out.write(png_bytes())


if __name__ == "__main__":
    main()
