#!/usr/bin/env python3
"""Writes the warning sign of the main window as a 24-bit BMP file.

A 37 x 38 triangle standing on its point: a one-pixel black outline, yellow
inside, a red exclamation mark in the middle, white around it. The bottom-left
pixel is white, which is what makes the white undrawn when the sign is drawn
transparent.

Usage: make_aviso_bmp.py OUTPUT
"""
import struct
import sys

WIDTH, HEIGHT = 37, 38
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)
RED = (255, 0, 0)
WHITE = (255, 255, 255)


def edge_column(y):
    """Left column of the outline in row y (the right one mirrors it)."""
    if y == 1:
        return 0
    if y <= 19:
        return y // 2
    if y == 20:
        return 9
    return (y - 1) // 2


def red_columns(y):
    """Columns of the exclamation mark in row y (top row is 0)."""
    if y in (3, 23, 25, 29):
        return range(17, 20)
    if 4 <= y <= 22 or 26 <= y <= 28:
        return range(16, 21)
    return range(0)


def pixels():
    """Rows top to bottom, each a list of RGB tuples."""
    rows = [[BLACK] * WIDTH]
    for y in range(1, HEIGHT):
        left = edge_column(y)
        right = WIDTH - 1 - left
        row = []
        for x in range(WIDTH):
            if x in (left, right):
                row.append(BLACK)
            elif left < x < right:
                row.append(RED if x in red_columns(y) else YELLOW)
            else:
                row.append(WHITE)
        rows.append(row)
    return rows


def check(rows):
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    expected = {BLACK: 110, YELLOW: 508, RED: 122, WHITE: 666}
    if counts != expected:
        sys.exit(f"make_aviso_bmp: colour counts {counts}, expected {expected}")
    if rows[HEIGHT - 1][0] != WHITE:
        sys.exit("make_aviso_bmp: the bottom-left pixel must be white")


def bmp_bytes(rows):
    stride = (WIDTH * 3 + 3) // 4 * 4
    image_size = stride * HEIGHT
    body = bytearray()
    for row in reversed(rows):  # positive height: bottom row first
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0,
                              image_size, 3780, 3780, 0, 0)
    return file_header + info_header + bytes(body)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    rows = pixels()
    check(rows)
    data = bmp_bytes(rows)
    if len(data) != 4310:
        sys.exit(f"make_aviso_bmp: {len(data)} bytes, expected 4310")
    with open(sys.argv[1], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
