#!/usr/bin/env python3
"""Draws the coin icon: a gold disc with a darker rim and a soft highlight, on a transparent
background, as an 8-bit RGBA PNG. Standard library only (zlib + struct).

    tools/make_coin_png.py [OUTPUT] [--size N]

OUTPUT defaults to content/sprites/coin.png beside this script's folder; N to 64 pixels.
"""

import argparse
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # supersamples per axis, for smooth edges

GOLD = (246, 196, 48)
RIM = (196, 130, 20)
SHINE = (255, 240, 170)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(nx, ny):
    """Colour and coverage of one sample; nx, ny in [-1, 1] from the centre."""
    r = math.hypot(nx, ny)
    if r > 1.0:
        return (0.0, 0.0, 0.0), 0.0
    if r > 0.82:
        colour = RIM
    else:
        colour = GOLD
        # A highlight towards the top-left, fading out towards the rim.
        d = math.hypot(nx + 0.3, ny + 0.3)
        colour = mix(colour, SHINE, max(0.0, 1.0 - d / 0.55) * 0.8)
        # An inner ring engraved into the face.
        if 0.6 < r < 0.66:
            colour = mix(colour, RIM, 0.6)
    return colour, 1.0


def supersampled_rows(size, shade_sample, samples=SAMPLES):
    """Filtered RGBA scanlines of a size x size picture: `shade_sample(nx, ny)` gives the colour
    (0-255 per channel) and coverage (0-1) at a point, nx and ny in [-1, 1] from the centre, ny
    down from the top row; `samples` x `samples` samples a pixel."""
    rows = []
    for y in range(size):
        row = bytearray([0])  # filter type 0 (none) per scanline
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    nx = ((x + (sx + 0.5) / samples) / size) * 2.0 - 1.0
                    ny = ((y + (sy + 0.5) / samples) / size) * 2.0 - 1.0
                    colour, c = shade_sample(nx, ny)
                    for i in range(3):
                        acc[i] += colour[i] * c
                    cover += c
            n = samples * samples
            if cover > 0.0:
                rgb = [int(round(acc[i] / cover)) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [int(round(255 * cover / n))])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(size, rows):
    """An 8-bit RGBA PNG of a size x size picture from its filtered scanlines."""
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def write_or_check(files, check, tool):
    """Writes each (path, bytes) of `files`, making its folder; with `check` writes nothing and
    names each file that is missing or differs. Returns the exit code: 1 when any did."""
    stale = []
    for path, data in files:
        if check:
            try:
                with open(path, "rb") as existing:
                    if existing.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            with open(path, "wb") as out:
                out.write(data)
    for path in stale:
        print(tool + ": out of date: " + path, file=sys.stderr)
    return 1 if stale else 0


def png(size):
    return png_bytes(size, supersampled_rows(size, shade))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the coin icon as a PNG.")
    parser.add_argument("output", nargs="?", default=os.path.join(here, "..", "content", "sprites", "coin.png"))
    parser.add_argument("--size", type=int, default=64)
    args = parser.parse_args()
    if not 1 <= args.size <= 4096:
        parser.error("--size must be between 1 and 4096")
    with open(args.output, "wb") as out:
        out.write(png(args.size))


if __name__ == "__main__":
    main()
