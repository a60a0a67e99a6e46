#!/usr/bin/env python3
"""Builds the game's house advertisements: the cards the simulated ad windows take turns to show.

    tools/make_house_cards.py           writes content/ads/house_cards.json and
                                        content/ads/house_card_pictures/*.png
    tools/make_house_cards.py --check   writes nothing; exits 1 when the committed files differ
                                        from what the table gives (the test suite runs this)

Edit the table below, never the generated files. Standard library only.

Each card shows one of the game's skins, drawn as its shop icon is (tools/make_skins.py) but
larger, with the skin's name and one short line that must stay true of the skin.
"""

import os
import sys

import make_ragdoll  # the shared JSON layout and the --check/--root command line
import make_skins  # the skin table and its icon drawing

TABLE_FILE = os.path.join("content", "ads", "house_cards.json")
PICTURE_DIR = os.path.join("content", "ads", "house_card_pictures")
PICTURE_SIZE = 160

# skin file name (make_skins.SKINS), the card's line: "{score}" is the skin's score multiplier,
# "{rv}" the videos that unlock it, both read from the skin table so the line cannot go stale.
CARDS = [
    ("party", "New skin in the shop!"),
    ("golden", "Legendary skin: {score}x score!"),
    ("arrow_tiger", "A new arrow to aim with!"),
    ("top_hat", "Watch {rv} videos to wear it!"),
    ("chunky", "Heavy hitter: {score}x score!"),
    ("ninja", "Sneak into the shop!"),
]


def skin_named(file):
    for skin in make_skins.SKINS:
        if skin["file"] == file:
            return skin
    raise SystemExit("make_house_cards.py: no skin with the file name " + file)


def shapes_of(skin):
    return make_skins.arrow_shapes(skin) if skin.get("arrow") else make_skins.character_shapes(skin)


def outputs():
    """Every generated file: relative path -> text (str) or bytes."""
    files = {}
    cards = []
    for file, line in CARDS:
        skin = skin_named(file)
        picture = os.path.join(PICTURE_DIR, file + ".png")
        files[picture] = make_skins.icon_png(shapes_of(skin), size=PICTURE_SIZE)
        asset = os.path.relpath(picture, "content").replace(os.sep, "/")
        line = line.format(score=skin.get("score", 1), rv=skin.get("rv", 0))
        cards.append({"m_picture": {"asset": asset}, "m_name": skin["name"], "m_line": line})
    files[TABLE_FILE] = make_ragdoll.dump({"type": "AdHouseCardTable", "m_cards": cards})
    return files


def main():
    args = make_ragdoll.generator_arguments(__doc__)
    files = outputs()
    folder = os.path.join(args.root, PICTURE_DIR)
    listed = set()
    if os.path.isdir(folder):
        listed = {os.path.join(PICTURE_DIR, name) for name in os.listdir(folder)}
    if args.check:
        stale = make_ragdoll.stale_files(args.root, files) + sorted(listed - set(files))
        for relative in stale:
            print("out of date (run tools/make_house_cards.py): " + relative, file=sys.stderr)
        return 1 if stale else 0
    for relative in listed - set(files):
        os.remove(os.path.join(args.root, relative))
    make_ragdoll.write_files(args.root, files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
