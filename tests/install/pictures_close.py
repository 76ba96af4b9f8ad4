#!/usr/bin/env python3
"""Exits 0 when two PNG screenshots show the same picture: the same size, and at most a few
bytes apart (software GL can settle a handful of horizon pixels either way between two runs of
one program). Plain Python (zlib + struct).

Usage: pictures_close.py A.png B.png"""
import struct
import sys
import zlib

# Two runs of the same build differ in at most a few dozen bytes; a missing model or texture
# changes tens of thousands.
MOST_BYTES_APART = 0.0005


def decode(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"{path}: only 8-bit RGB or RGBA screenshots are compared")
    bpp = 3 if colour == 2 else 4
    stride, raw = width * bpp, zlib.decompress(idat)
    rows, previous, at = bytearray(), bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up, corner = previous[x], previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows += line
        previous = line
    return (width, height, bpp), rows


def main():
    (size_a, a), (size_b, b) = decode(sys.argv[1]), decode(sys.argv[2])
    if size_a != size_b:
        print(f"sizes differ: {size_a} and {size_b}")
        return 1
    apart = sum(1 for x, y in zip(a, b) if x != y)
    if apart > MOST_BYTES_APART * len(a):
        print(f"{apart} of {len(a)} bytes differ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
