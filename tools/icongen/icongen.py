#!/usr/bin/env python3
"""Draws the game's application icon: a yellow excavator, arm raised over a heap of earth, on a
dark rounded square. Writes dist/icons/hicolor/<N>x<N>/apps/io.groundworks.Groundworks.png for
each size and the same shapes as scalable/apps/io.groundworks.Groundworks.svg; --check fails when
a committed file shows something other than what it would draw.

Plain Python (zlib + struct), so the picture is the same on every machine."""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The hicolor sizes desktops ask for most; each is drawn at its own size, not scaled.
SIZES = (48, 64, 128, 256)
NAME = "io.groundworks.Groundworks.png"

BACK = (28, 32, 42)
EARTH = (150, 98, 54)
YELLOW = (245, 190, 30)  # safety yellow, as the machines in the game
DARK = (40, 40, 44)
GLASS = (150, 215, 235)


def inside_polygon(x, y, pts):
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


# Shapes in a 0..1 square, y down; later ones are drawn over earlier ones.
def shapes():
    yield ("poly", EARTH, [(0.55, 0.86), (0.70, 0.70), (0.80, 0.68), (0.92, 0.86)])
    yield ("poly", DARK, [(0.10, 0.78), (0.56, 0.78), (0.60, 0.86), (0.06, 0.86)])  # tracks
    yield ("poly", YELLOW, [(0.12, 0.62), (0.50, 0.62), (0.50, 0.76), (0.12, 0.76)])  # body
    yield ("poly", YELLOW, [(0.16, 0.42), (0.34, 0.42), (0.34, 0.62), (0.16, 0.62)])  # cab
    yield ("poly", GLASS, [(0.19, 0.45), (0.31, 0.45), (0.31, 0.56), (0.19, 0.56)])
    yield ("line", YELLOW, ((0.40, 0.62), (0.60, 0.26)), 0.055)  # boom
    yield ("line", YELLOW, ((0.60, 0.26), (0.78, 0.50)), 0.045)  # arm
    yield ("poly", DARK, [(0.72, 0.50), (0.86, 0.50), (0.80, 0.62), (0.70, 0.58)])  # bucket


def colour_at(x, y):
    # The rounded square, with a soft edge.
    r = 0.16
    cx, cy = min(max(x, r), 1 - r), min(max(y, r), 1 - r)
    if math.hypot(x - cx, y - cy) > r:
        return None
    colour = BACK
    for shape in shapes():
        if shape[0] == "poly" and inside_polygon(x, y, shape[2]):
            colour = shape[1]
        elif shape[0] == "line" and segment_distance(x, y, *shape[2]) <= shape[3] / 2:
            colour = shape[1]
    return colour


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = samples * samples
            covered = acc[3] // 255
            if covered:
                row += bytes((acc[0] // covered, acc[1] // covered, acc[2] // covered, acc[3] // n))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pixels(data):
    """The header and the decompressed rows of a PNG: what it shows, whichever zlib packed it."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    header, idat, at = b"", b"", 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return header, zlib.decompress(idat)


def svg():
    """The same drawing as a scalable icon, for sizes the PNGs do not cover."""
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    def number(v):
        return ("%.2f" % (v * 256)).rstrip("0").rstrip(".")

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             f'  <rect width="256" height="256" rx="{number(0.16)}" fill="{hex_colour(BACK)}"/>']
    for shape in shapes():
        if shape[0] == "poly":
            points = " ".join(f"{number(x)},{number(y)}" for x, y in shape[2])
            lines.append(f'  <polygon points="{points}" fill="{hex_colour(shape[1])}"/>')
        else:
            (ax, ay), (bx, by) = shape[2]
            lines.append(f'  <line x1="{number(ax)}" y1="{number(ay)}" x2="{number(bx)}" y2="{number(by)}" '
                         f'stroke="{hex_colour(shape[1])}" stroke-width="{number(shape[3])}" stroke-linecap="round"/>')
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def outputs():
    """Each file the generator writes, with how two versions of it are compared."""
    for size in SIZES:
        yield (os.path.join(ROOT, "dist", "icons", "hicolor", f"{size}x{size}", "apps", NAME),
               png(size, render(size)), pixels)
    yield (os.path.join(ROOT, "dist", "icons", "hicolor", "scalable", "apps", NAME.replace(".png", ".svg")),
           svg(), lambda data: data)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data, shown in outputs():
        if check:
            try:
                with open(path, "rb") as f:
                    if shown(f.read()) != shown(data):
                        stale.append(path)
            except (OSError, ValueError, zlib.error):
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("out of date (run tools/icongen/icongen.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
