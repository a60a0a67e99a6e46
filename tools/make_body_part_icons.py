#!/usr/bin/env python3
"""Draws the HUD's broken-body-part icons: the crash-test dummy's silhouette seen from behind (as
the level camera shows it, so its left side is on the picture's left), every part pale with dark
seams, the broken part in red, on a dark round badge; parts of one side carry an "L" or "R" in
the top corner of their side. One 8-bit RGBA PNG per body part, named after the part's material
("upper_arm_l.png", ...), as BodyPart reports it when it breaks. Standard library only.

    tools/make_body_part_icons.py [OUTPUT_DIR] [--size N] [--check]

OUTPUT_DIR defaults to content/sprites/body_parts beside this script's folder; N to 96 pixels.
--check writes nothing and exits 1 when a file there differs from what the script draws.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_coin_png import png_bytes, supersampled_rows, write_or_check  # noqa: E402

# Picture space: x right, y up, both in [-1, 1]. The figure is laid out in metres like the
# ragdoll (feet at 0, head at about 1.67) and mapped into the picture by FIGURE_SCALE.
FIGURE_SCALE = 1.08
FIGURE_MID_Y = 0.84

PALE = (226, 230, 238)
SEAM = (60, 64, 78)
BROKEN = (236, 58, 40)
BROKEN_SEAM = (120, 20, 12)
OUTLINE = (16, 16, 22)
BADGE = (22, 24, 34)
BADGE_ALPHA = 0.62
LETTER = (255, 255, 255)
GLOW = (255, 150, 60)
RIM_LIT = (255, 214, 90)
GLOW_WIDTH = 0.15  # metres of the figure around the broken part

OUTLINE_WIDTH = 0.06  # picture units around the whole figure
SEAM_WIDTH = 0.032    # picture units inside each part along its edge


def segment_distance(px, py, ax, ay, bx, by):
    abx, aby = bx - ax, by - ay
    t = ((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + abx * t), py - (ay + aby * t))


def capsule(a, b, r):
    return lambda x, y: segment_distance(x, y, a[0], a[1], b[0], b[1]) - r


def circle(c, r):
    return lambda x, y: math.hypot(x - c[0], y - c[1]) - r


def ellipse(c, rx, ry):
    # Not an exact distance, but close enough near the edge for edges a pixel or two wide.
    def d(x, y):
        k = math.hypot((x - c[0]) / rx, (y - c[1]) / ry)
        return (k - 1.0) * min(rx, ry)
    return d


def rounded_box(c, hx, hy, r):
    def d(x, y):
        qx = abs(x - c[0]) - (hx - r)
        qy = abs(y - c[1]) - (hy - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def limb_points(start, angle_deg, lengths):
    """Joint positions down a limb hanging `angle_deg` out from straight down (negative: to the
    picture's left)."""
    a = math.radians(angle_deg)
    dx, dy = math.sin(a), -math.cos(a)
    points = [start]
    for length in lengths:
        x, y = points[-1]
        points.append((x + dx * length, y + dy * length))
    return points


def figure_parts():
    """(name, distance function in metres) in drawing order, back to front."""
    parts = [
        ("pelvis", rounded_box((0.0, 0.97), 0.17, 0.085, 0.06)),
        ("abdomen", rounded_box((0.0, 1.135), 0.15, 0.085, 0.05)),
        ("torso", rounded_box((0.0, 1.35), 0.2, 0.14, 0.07)),
        ("head", circle((0.0, 1.585), 0.125)),
    ]
    for side, sign in (("l", -1.0), ("r", 1.0)):
        shoulder, elbow, wrist = limb_points((sign * 0.25, 1.43), sign * 28.0, (0.27, 0.25))
        hx, hy = limb_points(wrist, sign * 28.0, (0.06,))[1]
        parts += [
            ("upper_arm_" + side, capsule(shoulder, elbow, 0.072)),
            ("lower_arm_" + side, capsule(elbow, wrist, 0.064)),
            ("hand_" + side, circle((hx, hy), 0.085)),
        ]
        hip, knee, ankle = limb_points((sign * 0.1, 0.88), sign * 4.0, (0.38, 0.38))
        parts += [
            ("upper_leg_" + side, capsule(hip, knee, 0.088)),
            ("lower_leg_" + side, capsule(knee, ankle, 0.076)),
            ("foot_" + side, ellipse((ankle[0] + sign * 0.03, ankle[1] - 0.05), 0.115, 0.072)),
        ]
    return parts


PARTS = figure_parts()
PART_NAMES = [name for name, _ in PARTS]


def to_figure(nx, ny):
    """Picture point (y up) to the figure's metres."""
    return nx / FIGURE_SCALE, ny / FIGURE_SCALE + FIGURE_MID_Y


# Letter strokes in a box of about [-1, 1]^2, as segments and arcs (centre, radius, from, to in
# degrees, counter-clockwise from +x).
LETTERS = {
    "l": {"segments": [((-0.45, 0.8), (-0.45, -0.8)), ((-0.45, -0.8), (0.5, -0.8))], "arcs": []},
    "r": {
        "segments": [((-0.5, 0.8), (-0.5, -0.8)), ((-0.5, 0.8), (0.05, 0.8)), ((-0.5, -0.05), (0.05, -0.05)),
                     ((0.0, -0.05), (0.55, -0.8))],
        "arcs": [((0.05, 0.375), 0.425, -90.0, 90.0)],
    },
}
LETTER_SIZE = 0.17     # half the letter's height, picture units
LETTER_STROKE = 0.21   # half the stroke's width, letter units
LETTER_OUTLINE = 0.055  # picture units


def arc_distance(px, py, centre, radius, start, end):
    angle = math.degrees(math.atan2(py - centre[1], px - centre[0]))
    if start <= angle <= end:
        return abs(math.hypot(px - centre[0], py - centre[1]) - radius)
    ends = [(centre[0] + radius * math.cos(math.radians(a)), centre[1] + radius * math.sin(math.radians(a)))
            for a in (start, end)]
    return min(math.hypot(px - ex, py - ey) for ex, ey in ends)


def letter_distance(letter, centre, x, y):
    lx, ly = (x - centre[0]) / LETTER_SIZE, (y - centre[1]) / LETTER_SIZE
    strokes = LETTERS[letter]
    d = min([segment_distance(lx, ly, a[0], a[1], b[0], b[1]) for a, b in strokes["segments"]] +
            [arc_distance(lx, ly, *arc) for arc in strokes["arcs"]])
    return (d - LETTER_STROKE) * LETTER_SIZE


def side_of(name):
    if name.endswith("_l"):
        return "l"
    if name.endswith("_r"):
        return "r"
    return None


# What lies under each sample, the same for every icon: worked out once per sample.
_SAMPLES = {}


def classify(nx, ny):
    """(top part name or None, its distance, the distance to each part by name, letter distances
    by side) at a picture point, y up; distances in metres of the figure."""
    key = (nx, ny)
    found = _SAMPLES.get(key)
    if found is None:
        fx, fy = to_figure(nx, ny)
        top, top_d = None, 0.0
        distances = {}
        for name, distance in PARTS:
            d = distance(fx, fy)
            distances[name] = d
            if d <= 0.0:
                top, top_d = name, d
        letters = {side: letter_distance(side, LETTER_CENTRES[side], nx, ny) for side in LETTERS}
        found = (top, top_d, distances, letters)
        _SAMPLES[key] = found
    return found


LETTER_CENTRES = {"l": (-0.72, 0.7), "r": (0.72, 0.7)}


def shader(broken):
    side = side_of(broken)
    outline_width = OUTLINE_WIDTH / FIGURE_SCALE
    seam_width = SEAM_WIDTH / FIGURE_SCALE

    def shade(nx, ny_down):
        ny = -ny_down
        colour, alpha = BADGE, BADGE_ALPHA if math.hypot(nx, ny) <= 0.98 else 0.0
        top, d, distances, letters = classify(nx, ny)
        nearest = min(distances.values())
        # A glow around the broken part, so a hand or a foot catches the eye as well as the torso.
        glow = distances[broken]
        if top is None and glow <= GLOW_WIDTH:
            t = 1.0 - glow / GLOW_WIDTH
            colour = tuple(BADGE[i] + (GLOW[i] - BADGE[i]) * t for i in range(3))
            alpha = alpha + (1.0 - alpha) * t * 0.9
        if top is not None:
            hit = top == broken
            if d > -seam_width:
                colour = BROKEN_SEAM if hit else SEAM
            else:
                colour = BROKEN if hit else PALE
            alpha = 1.0
        elif nearest <= outline_width:
            # The broken part's own rim is lit: a ring that reads even around a small part.
            colour, alpha = (RIM_LIT if glow <= outline_width else OUTLINE), 1.0
        if side is not None:
            if letters[side] <= 0.0:
                colour, alpha = LETTER, 1.0
            elif letters[side] <= LETTER_OUTLINE:
                colour, alpha = OUTLINE, 1.0
        return colour, alpha

    return shade


def png(broken, size):
    return png_bytes(size, supersampled_rows(size, shader(broken)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the broken-body-part icons as PNGs.")
    parser.add_argument("output", nargs="?", default=os.path.join(here, "..", "content", "sprites", "body_parts"))
    parser.add_argument("--size", type=int, default=96)
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    if not 8 <= args.size <= 1024:
        parser.error("--size must be between 8 and 1024")
    files = [(os.path.join(args.output, name + ".png"), png(name, args.size)) for name in PART_NAMES]
    return write_or_check(files, args.check, "make_body_part_icons.py")


if __name__ == "__main__":
    sys.exit(main())
