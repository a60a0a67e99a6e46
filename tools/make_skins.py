#!/usr/bin/env python3
"""Builds the skin catalogue from one table: the skin templates, their materials and icons, and
the skin table itself.

    tools/make_skins.py           writes content/skins/skin_table.json,
                                  content/characters/skin_*.json, content/materials/skins/**
                                  and content/sprites/skins/*.png (the icons)
    tools/make_skins.py --check   writes nothing; exits 1 when the committed files differ from
                                  what the table gives (the test suite runs this)

Edit the tables below, never the generated files. Standard library only.

Every skin template is an instance of the character (characters/ragdoll) or of the aiming arrow
(characters/arrow) with overrides: colours replace the materials of named parts (a replacement
keeps the part's material name, which impact scoring looks for), proportions scale the
instance's root, and hats and glasses are children of a bone drawn with built-in meshes. The
root gets CharacterSkinObject or ArrowSkinObject. A skin's position in SKINS is its skin index:
append new skins at the end.
"""

import math
import os
import sys

import make_coin_png  # the supersampled PNG writer of the icons
import make_ragdoll  # the character, the shared JSON layout and the --check/--root command line

TABLE_FILE = os.path.join("content", "skins", "skin_table.json")
MATERIAL_DIR = os.path.join("content", "materials", "skins")
ICON_DIR = os.path.join("content", "sprites", "skins")
ICON_SIZE = 64
HEAD = "Pelvis/Abdomen/Chest/Head"
LAYER = "PlayerRagdoll"
ARROW_LAYER = "Ignore Raycast"


# --- Colours ------------------------------------------------------------------------------------

RED = [0.86, 0.12, 0.14, 1]
RED_LIGHT = [0.95, 0.32, 0.30, 1]
LEMON = [1.0, 0.93, 0.22, 1]
LEMON_LIGHT = [1.0, 0.97, 0.55, 1]
WHITE = [0.95, 0.95, 0.95, 1]
CAP_RED = [0.90, 0.16, 0.16, 1]
HAT_BLACK = [0.08, 0.08, 0.09, 1]
BAND_RED = [0.75, 0.10, 0.12, 1]
PINK = [0.98, 0.45, 0.72, 1]
PINK_LIGHT = [1.0, 0.68, 0.85, 1]
GLASS_BLACK = [0.03, 0.03, 0.04, 1]
GOLD = [0.95, 0.72, 0.18, 1]
GOLD_LIGHT = [1.0, 0.84, 0.38, 1]
JEWEL_RED = [0.85, 0.05, 0.20, 1]
PARTY_BLUE = [0.20, 0.55, 0.98, 1]
PARTY_PINK = [1.0, 0.35, 0.65, 1]
NINJA_BLACK = [0.11, 0.11, 0.13, 1]
NINJA_GREY = [0.20, 0.20, 0.23, 1]
NEON_GREEN = [0.25, 1.0, 0.35, 1]
ARROW_GOLD = [1.0, 0.78, 0.20, 1]
TIGER_ORANGE = [1.0, 0.55, 0.08, 1]
PEDESTAL = [0.55, 0.60, 0.72, 1]

BODY = ["torso", "upper_arm_l", "upper_arm_r", "upper_leg_l", "upper_leg_r"]
BODY_LIGHT = ["head", "lower_arm_l", "lower_arm_r", "lower_leg_l", "lower_leg_r"]


def body_colours(main, light, **extra):
    """Part material name -> colour for a recoloured body."""
    colours = {name: main for name in BODY}
    colours.update({name: light for name in BODY_LIGHT})
    colours.update(extra)
    return colours


# --- Attached shapes ----------------------------------------------------------------------------
#
# (name, mesh, position, rotation (Euler), scale, colour) in the head bone's space: the head's
# origin is the neck, its top is at y 0.32, it faces +z. Built-in cylinders and capsules are 1 wide
# and 2 tall, spheres and cubes 1 across.

TOP_HAT = [
    ("Brim", "cylinder", [0, 0.305, 0], [0, 0, 0], [0.34, 0.008, 0.34], HAT_BLACK),
    ("Crown", "cylinder", [0, 0.42, 0], [0, 0, 0], [0.22, 0.11, 0.22], HAT_BLACK),
    ("Band", "cylinder", [0, 0.335, 0], [0, 0, 0], [0.226, 0.022, 0.226], BAND_RED),
]
SUNNY_CAP = [
    ("Cap", "sphere", [0, 0.285, 0], [0, 0, 0], [0.25, 0.13, 0.25], CAP_RED),
    ("Visor", "cylinder", [0, 0.29, 0.115], [-8, 0, 0], [0.19, 0.006, 0.15], CAP_RED),
]
SUNGLASSES = [
    ("Lens_L", "cube", [-0.045, 0.205, 0.123], [0, 0, 0], [0.065, 0.045, 0.012], GLASS_BLACK),
    ("Lens_R", "cube", [0.045, 0.205, 0.123], [0, 0, 0], [0.065, 0.045, 0.012], GLASS_BLACK),
    ("Bridge", "cube", [0, 0.213, 0.123], [0, 0, 0], [0.03, 0.01, 0.01], GLASS_BLACK),
]
CROWN = [
    ("Ring", "cylinder", [0, 0.31, 0], [0, 0, 0], [0.21, 0.035, 0.21], GOLD),
    ("Point_F", "cube", [0, 0.355, 0.085], [0, 0, 45], [0.045, 0.045, 0.02], GOLD),
    ("Point_B", "cube", [0, 0.355, -0.085], [0, 0, 45], [0.045, 0.045, 0.02], GOLD),
    ("Point_L", "cube", [-0.085, 0.355, 0], [45, 0, 0], [0.02, 0.045, 0.045], GOLD),
    ("Point_R", "cube", [0.085, 0.355, 0], [45, 0, 0], [0.02, 0.045, 0.045], GOLD),
    ("Jewel", "sphere", [0, 0.31, 0.105], [0, 0, 0], [0.03, 0.03, 0.03], JEWEL_RED),
]
PARTY_HAT = [
    ("Tier_1", "cylinder", [0, 0.335, 0], [0, 0, 0], [0.19, 0.03, 0.19], PARTY_BLUE),
    ("Tier_2", "cylinder", [0, 0.395, 0], [0, 0, 0], [0.145, 0.03, 0.145], PARTY_PINK),
    ("Tier_3", "cylinder", [0, 0.455, 0], [0, 0, 0], [0.10, 0.03, 0.10], PARTY_BLUE),
    ("Tier_4", "cylinder", [0, 0.515, 0], [0, 0, 0], [0.055, 0.03, 0.055], PARTY_PINK),
    ("Pompom", "sphere", [0, 0.56, 0], [0, 0, 0], [0.06, 0.06, 0.06], WHITE),
]
HEADBAND = [
    ("Band", "cylinder", [0, 0.235, 0], [0, 0, 0], [0.242, 0.022, 0.242], BAND_RED),
    ("Tail_L", "cube", [-0.03, 0.21, -0.15], [25, 15, 0], [0.02, 0.035, 0.09], BAND_RED),
    ("Tail_R", "cube", [0.03, 0.20, -0.15], [35, -15, 0], [0.02, 0.035, 0.09], BAND_RED),
]

# --- The catalogue ------------------------------------------------------------------------------
#
# Character skins (category 0) and arrow skins (category 1), in skin-index order. `file` names
# the template (content/characters/skin_<file>.json) and its materials' folder. Routes: `flags`
# with `cost` (BuyWithCoins), `rv` (WatchRV); `levels` is the level requirement for random unlocks.
# Looks: `colours` (part material name -> colour), `proportions` (width and height factors built
# into the ragdoll's geometry), `hat` (shapes on the head).
# Arrow looks: `colour` of every piece, `unlit`, `head_scale` (the head grows forward from where
# it meets the shaft).

SKINS = [
    {"name": "Classic", "file": "classic", "page": 0, "rarity": "common"},
    {"name": "Crimson", "file": "crimson", "page": 0, "flags": ["BuyWithCoins"], "cost": 500,
     "rarity": "common", "colours": body_colours(RED, RED_LIGHT)},
    {"name": "Beanpole", "file": "beanpole", "page": 0, "flags": ["BuyWithCoins"], "cost": 1000,
     "rarity": "rare", "proportions": (0.85, 1.15)},
    {"name": "Sunny", "file": "sunny", "page": 0, "rarity": "rare",
     "colours": body_colours(LEMON, LEMON_LIGHT, pelvis=WHITE), "hat": SUNNY_CAP},
    {"name": "Top Hat", "file": "top_hat", "page": 0, "flags": ["WatchRV"], "rv": 3, "rarity": "rare",
     "hat": TOP_HAT},
    {"name": "Chunky", "file": "chunky", "page": 1, "rarity": "rare", "score": 1.1,
     "proportions": (1.25, 0.85)},
    {"name": "Influencer", "file": "influencer", "page": 1, "flags": ["SpecialPopup1"], "rarity": "epic",
     "colours": body_colours(PINK, PINK_LIGHT), "hat": SUNGLASSES},
    {"name": "Golden", "file": "golden", "page": 1, "flags": ["SpecialPopup2"], "rarity": "legendary",
     "score": 1.5, "colours": body_colours(GOLD, GOLD_LIGHT, pelvis=GOLD), "hat": CROWN},
    {"name": "Party", "file": "party", "page": 1, "flags": ["BuyWithCoins"], "cost": 2500, "levels": 5,
     "rarity": "epic", "score": 1.2, "hat": PARTY_HAT},
    {"name": "Ninja", "file": "ninja", "page": 1, "flags": ["BuyWithCoins", "WatchRV"], "cost": 1500,
     "rv": 5, "rarity": "epic",
     "colours": body_colours(NINJA_BLACK, NINJA_GREY, pelvis=NINJA_BLACK, marker=WHITE), "hat": HEADBAND},
    {"name": "Arrow", "file": "arrow", "arrow": True, "page": 0, "rarity": "common"},
    {"name": "Red Arrow", "file": "arrow_red", "arrow": True, "page": 0, "flags": ["BuyWithCoins"],
     "cost": 300, "rarity": "common", "colour": RED},
    {"name": "Neon Arrow", "file": "arrow_neon", "arrow": True, "page": 0, "flags": ["WatchRV"], "rv": 2,
     "rarity": "rare", "colour": NEON_GREEN, "unlit": True},
    {"name": "Gold Arrow", "file": "arrow_gold", "arrow": True, "page": 0, "flags": ["BuyWithCoins"],
     "cost": 1000, "levels": 3, "rarity": "epic", "colour": ARROW_GOLD, "head_scale": 1.25},
    {"name": "Tiger Arrow", "file": "arrow_tiger", "arrow": True, "page": 0, "rarity": "rare",
     "colour": TIGER_ORANGE},
]

# Where the arrow's head meets its shaft (z, metres): a scaled head grows forward from here.
ARROW_HEAD_BASE = 0.9
ARROW_PIECES = ["Shaft", "Head/Upper", "Head/Lower", "Head/Cross/Upper", "Head/Cross/Lower"]
ARROW_BASE_COLOUR = [0.95, 0.95, 0.95, 1]

num = make_ragdoll.num
vec = make_ragdoll.vec
dump = make_ragdoll.dump

# --- Templates ----------------------------------------------------------------------------------


def material_path(skin, name):
    return "materials/skins/" + skin["file"] + "/" + name


def ragdoll_materials():
    """The character's part material names in renderer order (material i draws part i)."""
    root, _ = make_ragdoll.build_character()
    renderer = next(c for c in root["components"] if c["type"] == "SkinnedMeshRenderer")
    return [ref["asset"].rsplit("/", 1)[1] for ref in renderer["m_materials"]]


def shape_object(shape, material, layer):
    name, mesh, position, rotation, scale, _ = shape
    return {"name": name, "layer": layer,
            "transform": {"position": vec(position), "rotation": vec(rotation), "scale": vec(scale)},
            "components": [
                {"type": "MeshFilter", "m_mesh": {"asset": "builtin/" + mesh}},
                {"type": "MeshRenderer", "m_materials": [{"asset": material}]},
            ]}


def scaled_parts(sx, sy):
    """The character's parts with widths (x and z) times `sx` and heights times `sy`, built into
    the geometry: joint positions, colliders (and so the drawn shapes) and the arm's lean. Masses,
    joints and muscles stay as they are, so every skin pushes and tumbles alike."""
    parts = make_ragdoll.build_parts()
    for p in parts:
        o = p["origin"]
        p["origin"] = [o[0] * sx, o[1] * sy, o[2] * sx]
        t = math.radians(p["tilt"])
        # A leaning bone keeps pointing from its joint to the next, whose offset is scaled too.
        p["tilt"] = math.degrees(math.atan2(sx * math.sin(t), sy * math.cos(t)))
        along = math.hypot(sx * math.sin(t), sy * math.cos(t))  # length factor along the bone
        collider = p["collider"]
        if collider[0] == "box":
            _, size, centre = collider
            p["collider"] = ("box", [size[0] * sx, size[1] * along, size[2] * sx],
                             [centre[0] * sx, centre[1] * along, centre[2] * sx])
        else:
            _, radius, height, direction, centre = collider
            if direction == 1:
                p["collider"] = ("capsule", radius * sx, height * along, 1,
                                 [centre[0] * sx, centre[1] * along, centre[2] * sx])
            else:  # across the body: its length is a width, its girth both
                p["collider"] = ("capsule", radius * math.sqrt(sx * sy), height * sx, direction,
                                 [centre[0] * sx, centre[1] * sy, centre[2] * sx])
    return parts


def scaled_shape(position, scale, sx, sy):
    """A shape on a bone placed for other proportions: its place scaled, its size by the width."""
    return [position[0] * sx, position[1] * sy, position[2] * sx], [v * sx for v in scale]


def scaled_decorations(sx, sy):
    decorations = []
    for bone, mesh, position, rotation, scale, material in make_ragdoll.DECORATIONS:
        position, scale = scaled_shape(position, scale, sx, sy)
        decorations.append((bone, mesh, position, rotation, scale, material))
    return decorations


def skin_material_refs(skin, materials, assets):
    """The renderer's material list for the skin, adding the recoloured parts' materials to `assets`."""
    colours = skin.get("colours", {})
    refs = []
    for name in materials:
        if name in colours:
            path = material_path(skin, name)
            assets[path] = {"type": "Material", "m_name": name, "m_color": vec(colours[name]), "m_shader": "Lit"}
            refs.append({"asset": path})
        else:
            refs.append({"asset": "materials/ragdoll/" + name})
    return refs


def hat_object(skin, assets, sx=1.0, sy=1.0):
    children = []
    for shape in skin["hat"]:
        name, mesh, position, rotation, scale, colour = shape
        position, scale = scaled_shape(position, scale, sx, sy)
        path = material_path(skin, "hat_" + name.lower())
        assets[path] = {"type": "Material", "m_name": "hat_" + name.lower(), "m_color": vec(colour),
                        "m_shader": "Lit"}
        children.append(shape_object((name, mesh, position, rotation, scale, colour), path, LAYER))
    return {"name": "Hat", "layer": LAYER, "children": children}


def skin_object_name(skin):
    return "Skin_" + skin["name"].replace(" ", "")


def character_template(skin, materials):
    """The template and its materials (content path -> material asset). A skin of the ragdoll's own
    proportions is an instance of it with overrides; one of other proportions is the whole
    character built again from the scaled parts table."""
    assets = {}
    if "proportions" in skin:
        sx, sy = skin["proportions"]
        root, _ = make_ragdoll.build_character(scaled_parts(sx, sy), scaled_decorations(sx, sy))
        root["name"] = skin_object_name(skin)
        root["components"].append({"type": "CharacterSkinObject"})
        renderer = next(c for c in root["components"] if c["type"] == "SkinnedMeshRenderer")
        renderer["m_materials"] = skin_material_refs(skin, materials, assets)
        if "hat" in skin:
            head = root
            for step in HEAD.split("/"):
                head = next(c for c in head["children"] if c["name"] == step)
            head.setdefault("children", []).append(hat_object(skin, assets, sx, sy))
        return root, assets
    template = {"template": "characters/ragdoll", "name": skin_object_name(skin),
                "components": [{"type": "CharacterSkinObject"}]}
    overrides = {}
    if skin.get("colours"):
        overrides[""] = {"components": {"SkinnedMeshRenderer": {"m_materials": skin_material_refs(skin, materials, assets)}}}
    if "hat" in skin:
        overrides[HEAD] = {"children": [hat_object(skin, assets)]}
    if overrides:
        template["overrides"] = overrides
    return template, assets


def arrow_template(skin):
    template = {"template": "characters/arrow", "name": skin_object_name(skin),
                "components": [{"type": "ArrowSkinObject"}]}
    overrides = {}
    assets = {}
    if "colour" in skin:
        path = material_path(skin, "arrow")
        assets[path] = {"type": "Material", "m_name": "arrow", "m_color": vec(skin["colour"]),
                        "m_shader": "Unlit" if skin.get("unlit") else "Lit"}
        for piece in ARROW_PIECES:
            overrides[piece] = {"components": {"MeshRenderer": {"m_materials": [{"asset": path}]}}}
    if "head_scale" in skin:
        s = skin["head_scale"]
        head = overrides.setdefault("Head", {})
        head["transform"] = {"position": vec([0, 0, ARROW_HEAD_BASE * (1 - s)]), "scale": vec([s, s, s])}
    if overrides:
        template["overrides"] = overrides
    return template, assets


def template_path(skin):
    return "characters/skin_" + skin["file"]


def table_record(index, skin):
    record = {"m_category": 1 if skin.get("arrow") else 0, "m_subCategory": skin["page"],
              "m_flags": skin.get("flags", []), "m_object": {"asset": template_path(skin)},
              "m_icon": {"asset": "sprites/skins/" + skin["file"] + ".png"}, "m_name": skin["name"],
              "m_rarity": skin["rarity"]}
    if "cost" in skin:
        record["m_costCoins"] = skin["cost"]
    if "levels" in skin:
        record["m_requiredCompletedLevelCount"] = skin["levels"]
    if "rv" in skin:
        record["m_rvWatchCount"] = skin["rv"]
    record["m_scoreMultiplier"] = num(skin.get("score", 1))
    return record


# --- Icons --------------------------------------------------------------------------------------
#
# A 64 x 64 picture on a round tile: the character's bust from the front (its colours,
# proportions and hat), or the arrow pointing up and to the right. Shapes in tile units: x right,
# y up, -1 to 1.

TILE = (0.40, 0.52, 0.72)
TILE_EDGE = (0.22, 0.30, 0.48)


def rgb(colour):
    return tuple(colour[:3])


def part_colour(skin, name):
    colours = skin.get("colours", {})
    return rgb(colours.get(name, make_ragdoll.MATERIAL_COLOURS[name]))


def box(cx, cy, w, h, colour):
    return ("box", cx, cy, w / 2, h / 2, colour)


def disc(cx, cy, r, colour, ry=None):
    return ("disc", cx, cy, r, ry if ry is not None else r, colour)


def character_shapes(skin):
    sx, sy = skin.get("proportions", (1.0, 1.0))
    # A bust: the chest (1.4 m up, scaled with the skin) at the tile's centre, 1 m = 1.2 tile units
    # (less for a tall skin, so that its hat fits); the legs run off the tile.
    k = 1.2 / max(1.0, sy)

    def at(x, y):
        return x * k * sx, (y - 1.4) * k * sy

    def part(x, y, w, h, colour):
        cx, cy = at(x, y)
        return box(cx, cy, w * k * sx, h * k * sy, colour)

    shapes = [
        part(-0.10, 0.46, 0.13, 0.85, part_colour(skin, "upper_leg_l")),
        part(0.10, 0.46, 0.13, 0.85, part_colour(skin, "upper_leg_r")),
        part(-0.10, 0.04, 0.15, 0.08, part_colour(skin, "foot_l")),
        part(0.10, 0.04, 0.15, 0.08, part_colour(skin, "foot_r")),
        part(-0.25, 1.22, 0.10, 0.52, part_colour(skin, "upper_arm_l")),
        part(0.25, 1.22, 0.10, 0.52, part_colour(skin, "upper_arm_r")),
        part(0, 1.30, 0.38, 0.42, part_colour(skin, "torso")),
        part(0, 0.98, 0.32, 0.20, part_colour(skin, "pelvis")),
    ]
    hx, hy = at(0, 1.69)
    shapes.append(disc(hx, hy, 0.125 * k * sx, part_colour(skin, "head"), 0.16 * k * sy))
    eye = rgb(skin.get("colours", {}).get("marker", make_ragdoll.MARK_BLACK))
    for side in (-1, 1):
        ex, ey = at(0.045 * side, 1.725)
        shapes.append(disc(ex, ey, 0.022 * k * sx, eye))
    for shape in skin.get("hat", []):
        _, mesh, position, _, scale, colour = shape
        cx, cy = at(position[0], 1.52 + position[1])
        if position[2] < -0.05:
            continue  # behind the head
        height = scale[1] * (2 if mesh == "cylinder" else 1)
        if mesh == "sphere":
            shapes.append(disc(cx, cy, scale[0] / 2 * k * sx, rgb(colour), scale[1] / 2 * k * sy))
        else:
            shapes.append(box(cx, cy, scale[0] * k * sx, max(height, 0.012) * k * sy, rgb(colour)))
    return shapes


def arrow_shapes(skin):
    colour = rgb(skin.get("colour", ARROW_BASE_COLOUR))
    s = skin.get("head_scale", 1.0)
    return [("arrow", colour, s)]


def inside_arrow(x, y, head_scale):
    # Rotated so the arrow points up and to the right.
    c = math.cos(math.radians(-45))
    s = math.sin(math.radians(-45))
    u = x * c - y * s  # along the arrow
    v = x * s + y * c
    if -0.75 <= u <= 0.2 and abs(v) <= 0.07:
        return True
    length = 0.45 * head_scale
    tip = 0.2 + length
    if 0.2 <= u <= tip:
        return abs(v) <= 0.26 * head_scale * (tip - u) / length
    return False


def shade(shapes, x, y):
    r = math.hypot(x, y)
    if r > 1.0:
        return None
    colour = TILE_EDGE if r > 0.9 else TILE
    for shape in shapes:
        kind = shape[0]
        if kind == "box":
            _, cx, cy, hw, hh, c = shape
            if abs(x - cx) <= hw and abs(y - cy) <= hh:
                colour = c
        elif kind == "disc":
            _, cx, cy, rx, ry, c = shape
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                colour = c
        elif kind == "arrow":
            _, c, head_scale = shape
            if inside_arrow(x, y, head_scale):
                colour = c
    return colour


def icon_png(shapes, size=ICON_SIZE):
    def sample(nx, ny):
        colour = shade(shapes, nx, -ny)  # shapes are laid out with y up
        if colour is None:
            return (0, 0, 0), 0.0
        return tuple(c * 255 for c in colour), 1.0

    return make_coin_png.png_bytes(size, make_coin_png.supersampled_rows(size, sample))


# --- Output -------------------------------------------------------------------------------------


def outputs():
    """Every generated file: relative path -> text (str) or bytes."""
    materials = ragdoll_materials()
    files = {}
    records = []
    for index, skin in enumerate(SKINS):
        if skin.get("arrow"):
            template, assets = arrow_template(skin)
            shapes = arrow_shapes(skin)
        else:
            template, assets = character_template(skin, materials)
            shapes = character_shapes(skin)
        files[os.path.join("content", template_path(skin) + ".json")] = dump(template)
        for path, material in assets.items():
            files[os.path.join("content", path + ".json")] = dump(material)
        files[os.path.join(ICON_DIR, skin["file"] + ".png")] = icon_png(shapes)
        records.append(table_record(index, skin))
    files[TABLE_FILE] = dump({"type": "SkinTable", "m_dataArray": records})
    # The stand the shop's preview shows a character on (the game scene's preview stage).
    files[os.path.join(MATERIAL_DIR, "pedestal.json")] = dump(
        {"type": "Material", "m_name": "pedestal", "m_color": vec(PEDESTAL), "m_shader": "Lit"})
    return files


def generated_folders_listing(root):
    """Every file now under the folders that only this tool writes, and the skin templates."""
    found = set()
    for folder in (MATERIAL_DIR, ICON_DIR):
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                found.add(os.path.relpath(os.path.join(base, name), root))
    characters = os.path.join(root, "content", "characters")
    if os.path.isdir(characters):
        found |= {os.path.join("content", "characters", f) for f in os.listdir(characters) if f.startswith("skin_")}
    return found


def main():
    args = make_ragdoll.generator_arguments(__doc__)
    files = outputs()
    listed = generated_folders_listing(args.root)
    if args.check:
        stale = make_ragdoll.stale_files(args.root, files) + sorted(listed - set(files))
        for relative in stale:
            print("out of date (run tools/make_skins.py): " + relative, file=sys.stderr)
        return 1 if stale else 0
    for relative in sorted(listed - set(files)):
        os.remove(os.path.join(args.root, relative))
    make_ragdoll.write_files(args.root, files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
