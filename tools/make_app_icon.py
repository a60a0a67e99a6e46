#!/usr/bin/env python3
"""Draws the game's desktop icon: the crash-test dummy of the HUD's body-part icons, in the colours of
its materials (content/materials/ragdoll/), tumbling head first past a coin over a strip of grass on
a rounded square of sky. One 8-bit RGBA PNG for each size of the desktop's icon theme, laid out as
the hicolor theme folders want them (48x48/apps/NAME.png, ...). Standard library only.

    tools/make_app_icon.py [OUTPUT_DIR] [--check]

OUTPUT_DIR defaults to packaging/icons beside this script's folder. --check writes nothing and exits
1 when a file there differs from what the script draws.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_body_part_icons import FIGURE_MID_Y, OUTLINE, figure_parts  # noqa: E402
from make_coin_png import png_bytes, supersampled_rows, write_or_check  # noqa: E402
from make_coin_png import shade as coin_shade  # noqa: E402

ICON_NAME = "org.pratfall.Pratfall"
# Each size and the supersamples per axis it is drawn with: fewer for the large ones, whose edges
# are wide in pixels already.
SIZES = ((48, 4), (64, 4), (128, 3), (256, 2))

# Picture space: x right, y up, both in [-1, 1].
BADGE_HALF = 0.94
BADGE_CORNER = 0.34
SKY_TOP = (120, 190, 245)
SKY_LOW = (44, 104, 196)
GRASS = (92, 168, 70)
GRASS_EDGE = (58, 118, 44)
GROUND_Y = -0.58
GRASS_EDGE_WIDTH = 0.05

# The figure (laid out in metres, feet at 0) turned about its middle and placed in the picture.
FIGURE_SCALE = 0.72   # picture units per metre
FIGURE_TURN = -135.0  # degrees, counter-clockwise: head down and to the right
FIGURE_AT = (-0.02, -0.04)
OUTLINE_WIDTH = 0.06  # picture units around the figure
SEAM_WIDTH = 0.022    # picture units inside each part along its edge
SEAM_SHADE = 0.6      # a seam is its part's colour this much as bright

COIN_AT = (0.5, 0.5)
COIN_RADIUS = 0.24

PARTS = figure_parts()
MATERIALS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "materials", "ragdoll")


def part_colours():
    """Each part's colour (0-255) and its seam's, from the part's material."""
    colours = []
    for name, _ in PARTS:
        with open(os.path.join(MATERIALS, name + ".json"), encoding="utf-8") as f:
            rgb = [255.0 * c for c in json.load(f)["m_color"][:3]]
        colours.append((tuple(rgb), tuple(c * SEAM_SHADE for c in rgb)))
    return colours


COLOURS = part_colours()


def part_boxes():
    """A box around each part in metres, found on a coarse grid and widened by a margin that
    covers the grid's step and the outline."""
    step = 0.01
    margin = 2 * step + OUTLINE_WIDTH / FIGURE_SCALE
    boxes = []
    for _, distance in PARTS:
        xs, ys = [], []
        for i in range(-100, 101):
            for j in range(-20, 200):
                x, y = i * step, j * step
                if distance(x, y) <= 0.0:
                    xs.append(x)
                    ys.append(y)
        boxes.append((min(xs) - margin, max(xs) + margin, min(ys) - margin, max(ys) + margin))
    return boxes


BOXES = part_boxes()
COS_TURN = math.cos(math.radians(-FIGURE_TURN))
SIN_TURN = math.sin(math.radians(-FIGURE_TURN))


def to_figure(nx, ny):
    """Picture point (y up) to the figure's metres."""
    px, py = (nx - FIGURE_AT[0]) / FIGURE_SCALE, (ny - FIGURE_AT[1]) / FIGURE_SCALE
    return px * COS_TURN - py * SIN_TURN, px * SIN_TURN + py * COS_TURN + FIGURE_MID_Y


def figure_sample(nx, ny):
    """(colour, True) where the figure or its outline covers the point, else (None, False)."""
    fx, fy = to_figure(nx, ny)
    top, top_d, nearest = None, 0.0, None
    for index, ((_, distance), (x0, x1, y0, y1)) in enumerate(zip(PARTS, BOXES)):
        if x0 <= fx <= x1 and y0 <= fy <= y1:
            d = distance(fx, fy)
            nearest = d if nearest is None else min(nearest, d)
            if d <= 0.0:
                top, top_d = index, d  # later parts are drawn over earlier ones
    if top is not None:
        face, seam = COLOURS[top]
        return (seam if top_d > -SEAM_WIDTH / FIGURE_SCALE else face), True
    if nearest is not None and nearest <= OUTLINE_WIDTH / FIGURE_SCALE:
        return OUTLINE, True
    return None, False


def badge_distance(nx, ny):
    qx = abs(nx) - (BADGE_HALF - BADGE_CORNER)
    qy = abs(ny) - (BADGE_HALF - BADGE_CORNER)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - BADGE_CORNER


def shade(nx, ny_down):
    ny = -ny_down
    if badge_distance(nx, ny) > 0.0:
        return (0.0, 0.0, 0.0), 0.0
    colour, covered = figure_sample(nx, ny)
    if covered:
        return colour, 1.0
    cx, cy = (nx - COIN_AT[0]) / COIN_RADIUS, (ny - COIN_AT[1]) / COIN_RADIUS
    if math.hypot(cx, cy) <= 1.0:
        return coin_shade(cx, -cy)[0], 1.0
    if ny < GROUND_Y:
        return (GRASS_EDGE if ny > GROUND_Y - GRASS_EDGE_WIDTH else GRASS), 1.0
    t = (1.0 - ny) / 2.0
    return tuple(SKY_TOP[i] + (SKY_LOW[i] - SKY_TOP[i]) * t for i in range(3)), 1.0


def icon_files():
    """(path inside the output folder, PNG bytes) for every size."""
    return [(os.path.join("%dx%d" % (size, size), "apps", ICON_NAME + ".png"),
             png_bytes(size, supersampled_rows(size, shade, samples))) for size, samples in SIZES]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the desktop icon as PNGs in hicolor folders.")
    parser.add_argument("output", nargs="?", default=os.path.join(here, "..", "packaging", "icons"))
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    files = [(os.path.join(args.output, relative), data) for relative, data in icon_files()]
    return write_or_check(files, args.check, "make_app_icon.py")


if __name__ == "__main__":
    sys.exit(main())
