#!/usr/bin/env python3
"""Draws the star sprites of the rating sheet: a filled five-pointed star and its outline, white on
a transparent background (the UI tints them), as 8-bit RGBA PNGs. Standard library only.

    tools/make_star_png.py           writes content/sprites/star_filled.png and star_outline.png
    tools/make_star_png.py --check   writes nothing; exits 1 when the committed files differ from
                                     what this script draws (the test suite runs this)
"""

import math
import os
import sys

import make_coin_png  # the supersampled PNG writer
import make_ragdoll  # the --check/--root command line and the file comparison

SIZE = 128
FILLED = os.path.join("content", "sprites", "star_filled.png")
OUTLINE = os.path.join("content", "sprites", "star_outline.png")
OUTER = 0.96  # tip radius, in [-1, 1] picture units
INNER = OUTER * 0.42  # radius of the notches between the tips
STROKE = 0.13  # outline width
WHITE = (255, 255, 255)


def star_points():
    """The ten corners, tips and notches in turn, the first tip pointing up."""
    points = []
    for i in range(10):
        r = OUTER if i % 2 == 0 else INNER
        a = math.pi / 2 + i * math.pi / 5
        points.append((r * math.cos(a), r * math.sin(a) - 0.06))  # a little low: the tips weigh up
    return points


POINTS = star_points()


def inside(x, y):
    """Even-odd test against the star's outline."""
    result = False
    j = len(POINTS) - 1
    for i, (xi, yi) in enumerate(POINTS):
        xj, yj = POINTS[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def edge_distance(x, y):
    best = float("inf")
    for i, (ax, ay) in enumerate(POINTS):
        bx, by = POINTS[(i + 1) % len(POINTS)]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def filled(nx, ny):
    return WHITE, 1.0 if inside(nx, -ny) else 0.0


def outline(nx, ny):
    return WHITE, 1.0 if inside(nx, -ny) and edge_distance(nx, -ny) <= STROKE else 0.0


def outputs():
    return {
        FILLED: make_coin_png.png_bytes(SIZE, make_coin_png.supersampled_rows(SIZE, filled)),
        OUTLINE: make_coin_png.png_bytes(SIZE, make_coin_png.supersampled_rows(SIZE, outline)),
    }


def main():
    args = make_ragdoll.generator_arguments(__doc__)
    files = outputs()
    if args.check:
        stale = make_ragdoll.stale_files(args.root, files)
        for relative in stale:
            print("out of date (run tools/make_star_png.py): " + relative, file=sys.stderr)
        return 1 if stale else 0
    make_ragdoll.write_files(args.root, files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
