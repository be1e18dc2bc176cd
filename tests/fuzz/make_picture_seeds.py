#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_pictures: small BMP files of every depth
the reader takes (written here) and small JPEG files of the kinds libjpeg
decodes differently (written by ImageMagick's convert), each behind the
option byte the target reads first (bit 0 JPEG, bit 1 transparent, bit 2
8-bit display, bit 3 stored form with a length in front).

Usage: make_picture_seeds.py OUTPUT_DIR
"""
import os
import struct
import subprocess
import sys
import tempfile

W, H = 12, 10


def colour(x, y):
    return (x * 21) & 255, (y * 25) & 255, ((x + y) * 11) & 255


def bmp(bits, top_down=False, colours_used=0):
    palette = []
    if bits <= 8:
        count = colours_used or (1 << bits)
        palette = [((i * 37) & 255, (i * 91) & 255, (i * 53) & 255) for i in range(count)]
    stride = (W * bits + 31) // 32 * 4
    rows = []
    for y in range(H):
        row = bytearray()
        if bits == 1:
            for bx in range((W + 7) // 8):
                byte = 0
                for i in range(8):
                    x = bx * 8 + i
                    byte = byte << 1 | ((x + y) & 1 if x < W else 0)
                row.append(byte)
        elif bits == 4:
            for x in range(0, W, 2):
                count = len(palette)
                row.append(((x + y) % count) << 4 | ((x + 1 + y) % count))
        elif bits == 8:
            row.extend((x * 3 + y) % len(palette) for x in range(W))
        else:
            for x in range(W):
                r, g, b = colour(x, y)
                row.extend((b, g, r) if bits == 24 else (b, g, r, 0))
        row.extend(b"\0" * (stride - len(row)))
        rows.append(bytes(row))
    if not top_down:
        rows.reverse()
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, W, -H if top_down else H, 1, bits, 0,
                       len(pixels), 2835, 2835, colours_used, 0)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + table + pixels


def jpeg(*options):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "seed.jpg")
        subprocess.run(["convert", "-size", "16x12", "gradient:red-blue", "-swirl", "90",
                        *options, "-strip", path], check=True)
        with open(path, "rb") as f:
            return f.read()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {
        "bmp24": (0, bmp(24)),
        "bmp32-transparent": (2, bmp(32)),
        "bmp8": (0, bmp(8, colours_used=40)),
        "bmp4-top-down": (0, bmp(4, top_down=True)),
        "bmp1-transparent": (2, bmp(1)),
        "bmp24-stored": (8, bmp(24)),
        "jpeg-baseline": (1, jpeg("-quality", "80")),
        "jpeg-baseline-8bit": (5, jpeg("-quality", "80")),
        "jpeg-progressive": (1, jpeg("-interlace", "Plane")),
        "jpeg-grey-transparent": (3, jpeg("-colorspace", "Gray")),
        "jpeg-444-restarts": (1, jpeg("-sampling-factor", "1x1", "-define",
                                      "jpeg:restart-interval=1")),
        "jpeg-stored-8bit": (13, jpeg("-quality", "50")),
    }
    for name, (option, data) in seeds.items():
        if option & 8:
            data = struct.pack("<I", len(data)) + data
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes([option]) + data)


if __name__ == "__main__":
    main()
