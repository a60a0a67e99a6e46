#!/usr/bin/env python3
"""Builds the player character from one table of body parts: a cheerful crash-test dummy.

    tools/make_ragdoll.py           writes content/characters/ragdoll.json and
                                    content/materials/ragdoll/*.json
    tools/make_ragdoll.py --check   writes nothing; exits 1 when the committed files differ from
                                    what the table gives (the test suite runs this)

Edit the tables below, never the generated JSON. Standard library only.

Conventions: metres, degrees, kilograms; y up, z forward (the dummy faces +z), x to the right
(x < 0 is the dummy's left side: suffix "_l"). Every bone's origin is its joint
with its parent (the pelvis, the root body, sits at its own centre). A bone's `tilt` turns it
about z, so an arm hanging at tilt 10 leans out at the hand. Limbs run down their bone's -y.
"""

import argparse
import json
import math
import os
import sys

ROOT_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHARACTER_FILE = os.path.join("content", "characters", "ragdoll.json")
MATERIAL_DIR = os.path.join("content", "materials", "ragdoll")
LAYER = "PlayerRagdoll"

# --- Colours ------------------------------------------------------------------------------------

DUMMY_YELLOW = [0.98, 0.80, 0.16, 1]
DUMMY_LIGHT = [1.0, 0.86, 0.30, 1]
SHORTS_BLUE = [0.16, 0.42, 0.90, 1]
BELT_BLACK = [0.14, 0.14, 0.16, 1]
GLOVE_GREY = [0.24, 0.24, 0.27, 1]
SHOE_BLACK = [0.10, 0.10, 0.12, 1]
MARK_BLACK = [0.04, 0.04, 0.05, 1]

# --- Body parts ---------------------------------------------------------------------------------
#
# name, parent, material (the body part's name for impact scoring), origin (world, standing),
# tilt, collider, mass, joint (None for the root), muscle strength, pin strength.
#
# Colliders: ("box", size, centre) or ("capsule", radius, height, direction, centre); direction
# 0 = x, 1 = y. The renderer draws each part with the same shape.
#
# Joints (configurable, linear axes locked, bone-local axes): (axis, secondary axis, low x, high
# x, y limit, z limit); a limit of 0 locks that angular axis. Angular x turns about `axis`, y
# about the secondary axis, z about the axis across both.

SPINE = ([1, 0, 0], [0, 1, 0], -20, 40, 25, 20)
NECK = ([1, 0, 0], [0, 1, 0], -45, 50, 60, 35)
ELBOW = ([1, 0, 0], [0, 1, 0], -140, 0, 0, 0)
WRIST = ([1, 0, 0], [0, 1, 0], -70, 70, 30, 25)
HIP = ([1, 0, 0], [0, 1, 0], -110, 30, 35, 45)
KNEE = ([1, 0, 0], [0, 1, 0], 0, 140, 0, 0)
ANKLE = ([1, 0, 0], [0, 1, 0], -20, 45, 15, 25)


def shoulder(side):
    # Angular x raises the arm sideways (outward positive, so the axis mirrors); y swings it
    # forward and back; z twists it.
    return ([0, 0, side], [1, 0, 0], -10, 120, 80, 60)


ARM_TILT = 10.0
UPPER_ARM = 0.28
LOWER_ARM = 0.25


def arm_points(side):
    """Shoulder, elbow and wrist of one arm; `side` is -1 (left) or +1 (right)."""
    shoulder_point = [0.225 * side, 1.47, 0.0]
    s = math.sin(math.radians(ARM_TILT))
    c = math.cos(math.radians(ARM_TILT))
    direction = [s * side, -c, 0.0]
    elbow = [shoulder_point[i] + UPPER_ARM * direction[i] for i in range(3)]
    wrist = [elbow[i] + LOWER_ARM * direction[i] for i in range(3)]
    return shoulder_point, elbow, wrist


def build_parts():
    parts = [
        {"name": "Pelvis", "parent": None, "material": "pelvis", "origin": [0, 0.98, 0], "tilt": 0,
         "collider": ("box", [0.30, 0.18, 0.20], [0, 0, 0]), "mass": 6.0, "joint": None,
         "muscle": 1.0, "pin": 1.0},
        {"name": "Abdomen", "parent": "Pelvis", "material": "abdomen", "origin": [0, 1.07, 0], "tilt": 0,
         "collider": ("capsule", 0.10, 0.30, 0, [0, 0.095, 0]), "mass": 5.0, "joint": SPINE,
         "muscle": 1.0, "pin": 1.0},
        {"name": "Chest", "parent": "Abdomen", "material": "torso", "origin": [0, 1.26, 0], "tilt": 0,
         "collider": ("box", [0.36, 0.26, 0.21], [0, 0.13, 0]), "mass": 7.0, "joint": SPINE,
         "muscle": 1.0, "pin": 1.0},
        {"name": "Head", "parent": "Chest", "material": "head", "origin": [0, 1.52, 0], "tilt": 0,
         "collider": ("capsule", 0.115, 0.30, 1, [0, 0.17, 0]), "mass": 3.0, "joint": NECK,
         "muscle": 0.6, "pin": 1.0},
    ]
    for suffix, side in (("L", -1), ("R", 1)):
        shoulder_point, elbow, wrist = arm_points(side)
        tilt = ARM_TILT * side
        low = suffix.lower()
        parts += [
            {"name": "UpperArm_" + suffix, "parent": "Chest", "material": "upper_arm_" + low,
             "origin": shoulder_point, "tilt": tilt,
             "collider": ("capsule", 0.055, UPPER_ARM + 0.03, 1, [0, -UPPER_ARM / 2, 0]), "mass": 2.0,
             "joint": shoulder(side), "muscle": 0.5, "pin": 0.6},
            {"name": "LowerArm_" + suffix, "parent": "UpperArm_" + suffix, "material": "lower_arm_" + low,
             "origin": elbow, "tilt": tilt,
             "collider": ("capsule", 0.05, LOWER_ARM + 0.02, 1, [0, -LOWER_ARM / 2, 0]), "mass": 1.5,
             "joint": ELBOW, "muscle": 0.4, "pin": 0.5},
            {"name": "Hand_" + suffix, "parent": "LowerArm_" + suffix, "material": "hand_" + low,
             "origin": wrist, "tilt": tilt,
             "collider": ("box", [0.04, 0.15, 0.09], [0, -0.075, 0]), "mass": 0.6,
             "joint": WRIST, "muscle": 0.2, "pin": 0.3},
        ]
    for suffix, side in (("L", -1), ("R", 1)):
        x = 0.10 * side
        low = suffix.lower()
        parts += [
            {"name": "UpperLeg_" + suffix, "parent": "Pelvis", "material": "upper_leg_" + low,
             "origin": [x, 0.91, 0], "tilt": 0,
             "collider": ("capsule", 0.075, 0.44, 1, [0, -0.205, 0]), "mass": 5.0, "joint": HIP,
             "muscle": 1.0, "pin": 1.0},
            {"name": "LowerLeg_" + suffix, "parent": "UpperLeg_" + suffix, "material": "lower_leg_" + low,
             "origin": [x, 0.50, 0], "tilt": 0,
             "collider": ("capsule", 0.06, 0.43, 1, [0, -0.205, 0]), "mass": 3.0, "joint": KNEE,
             "muscle": 1.0, "pin": 1.0},
            {"name": "Foot_" + suffix, "parent": "LowerLeg_" + suffix, "material": "foot_" + low,
             "origin": [x, 0.08, 0], "tilt": 0,
             "collider": ("box", [0.10, 0.08, 0.25], [0, -0.04, 0.05]), "mass": 1.0, "joint": ANKLE,
             "muscle": 0.6, "pin": 1.0},
        ]
    return parts


MATERIAL_COLOURS = {
    "pelvis": SHORTS_BLUE,
    "abdomen": BELT_BLACK,
    "torso": DUMMY_YELLOW,
    "head": DUMMY_LIGHT,
    "upper_arm_l": DUMMY_YELLOW, "upper_arm_r": DUMMY_YELLOW,
    "lower_arm_l": DUMMY_LIGHT, "lower_arm_r": DUMMY_LIGHT,
    "hand_l": GLOVE_GREY, "hand_r": GLOVE_GREY,
    "upper_leg_l": DUMMY_YELLOW, "upper_leg_r": DUMMY_YELLOW,
    "lower_leg_l": DUMMY_LIGHT, "lower_leg_r": DUMMY_LIGHT,
    "foot_l": SHOE_BLACK, "foot_r": SHOE_BLACK,
    "marker": MARK_BLACK,
    "marker_dot": DUMMY_YELLOW,
    "joint_ring": BELT_BLACK,
}

# Decorations: drawn parts without a body of their own, after the body parts (so material i is
# still body part i). bone, mesh, position, rotation (Euler), scale, material.
DECORATIONS = [
    ("Head", "cylinder", [0, 0.01, 0], [0, 0, 0], [0.10, 0.03, 0.10], "joint_ring"),  # neck
    ("Head", "sphere", [-0.045, 0.205, 0.098], [0, 0, 0], [0.045, 0.045, 0.045], "marker"),  # eyes
    ("Head", "sphere", [0.045, 0.205, 0.098], [0, 0, 0], [0.045, 0.045, 0.045], "marker"),
    ("Head", "cylinder", [-0.113, 0.17, 0], [0, 0, 90], [0.10, 0.006, 0.10], "marker"),  # head marks
    ("Head", "cylinder", [-0.118, 0.17, 0], [0, 0, 90], [0.045, 0.004, 0.045], "marker_dot"),
    ("Head", "cylinder", [0.113, 0.17, 0], [0, 0, 90], [0.10, 0.006, 0.10], "marker"),
    ("Head", "cylinder", [0.118, 0.17, 0], [0, 0, 90], [0.045, 0.004, 0.045], "marker_dot"),
    ("Head", "capsule", [0, 0.122, 0.11], [0, 0, 90], [0.014, 0.02, 0.014], "marker"),  # smile
    ("Head", "capsule", [-0.034, 0.131, 0.105], [0, 0, 60], [0.014, 0.02, 0.014], "marker"),
    ("Head", "capsule", [0.034, 0.131, 0.105], [0, 0, 120], [0.014, 0.02, 0.014], "marker"),
    ("Chest", "cylinder", [0, 0.15, 0.106], [90, 0, 0], [0.11, 0.006, 0.11], "marker"),  # chest mark
    ("Chest", "cylinder", [0, 0.15, 0.111], [90, 0, 0], [0.05, 0.004, 0.05], "marker_dot"),
    ("LowerArm_L", "sphere", [0, 0, 0], [0, 0, 0], [0.11, 0.11, 0.11], "joint_ring"),  # elbows
    ("LowerArm_R", "sphere", [0, 0, 0], [0, 0, 0], [0.11, 0.11, 0.11], "joint_ring"),
    ("LowerLeg_L", "sphere", [0, 0, 0], [0, 0, 0], [0.13, 0.13, 0.13], "joint_ring"),  # knees
    ("LowerLeg_R", "sphere", [0, 0, 0], [0, 0, 0], [0.13, 0.13, 0.13], "joint_ring"),
]

# Drive and pull strengths of the standing dummy (see ActiveRagdoll).
MUSCLE_SPRING = 120.0
MUSCLE_DAMPER = 6.0
PIN_SPRING = 400.0
PIN_DAMPER = 40.0
# Joint solver passes of every dummy body: 10 hold the joints about as tight (3.9 cm in the drop
# sandbox) as 16 did before the physics layer left out stop rows that cannot act.
SOLVER_ITERATIONS = 10
MAX_ANGULAR_VELOCITY = 20.0

CONNECT_ANCHOR = "Chest"  # what a level's holding joint grabs
VEHICLE_SEAT_ANCHOR = "Pelvis"  # what a vehicle's seat joint holds

# --- Geometry -----------------------------------------------------------------------------------


def rotate_z(v, degrees):
    """Turns v about z the engine's way: +90 takes +y to -x."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]]


def num(x):
    """A tidy number for the JSON: rounded, whole numbers without a point, no negative zero."""
    r = round(x, 5)
    if r == 0:
        return 0
    if r == int(r):
        return int(r)
    return r


def vec(v):
    return [num(x) for x in v]


# --- Building -----------------------------------------------------------------------------------


def path_of(parts_by_name, name):
    steps = []
    while name is not None:
        steps.append(name)
        name = parts_by_name[name]["parent"]
    return "/".join(reversed(steps))


def collider_component(collider):
    if collider[0] == "box":
        _, size, centre = collider
        return {"type": "BoxCollider", "m_center": vec(centre), "m_size": vec(size)}
    _, radius, height, direction, centre = collider
    return {"type": "CapsuleCollider", "m_center": vec(centre), "m_radius": num(radius),
            "m_height": num(height), "m_direction": direction}


def joint_component(joint, parent_path):
    axis, secondary, low_x, high_x, y_limit, z_limit = joint
    motion = "Limited" if high_x > low_x else "Locked"
    return {
        "type": "ConfigurableJoint",
        "m_connectedBody": {"ref": parent_path, "component": "Rigidbody"},
        "m_axis": vec(axis),
        "m_secondaryAxis": vec(secondary),
        "m_xMotion": "Locked", "m_yMotion": "Locked", "m_zMotion": "Locked",
        "m_angularXMotion": motion,
        "m_angularYMotion": "Limited" if y_limit > 0 else "Locked",
        "m_angularZMotion": "Limited" if z_limit > 0 else "Locked",
        "m_lowAngularXLimit": {"limit": num(low_x)},
        "m_highAngularXLimit": {"limit": num(high_x)},
        "m_angularYLimit": {"limit": num(y_limit)},
        "m_angularZLimit": {"limit": num(z_limit)},
    }


def render_part(bone_path, mesh, position, rotation, scale):
    return {"m_bone": {"ref": bone_path}, "m_mesh": {"asset": "builtin/" + mesh},
            "m_position": vec(position), "m_rotation": vec(rotation), "m_scale": vec(scale)}


def body_render_part(bone_path, collider):
    if collider[0] == "box":
        _, size, centre = collider
        return render_part(bone_path, "cube", centre, [0, 0, 0], size)
    _, radius, height, direction, centre = collider
    # The built-in capsule is 1 wide and 2 tall along y.
    scale = [2 * radius, height / 2, 2 * radius]
    rotation = [0, 0, 90] if direction == 0 else [0, 0, 0]
    return render_part(bone_path, "capsule", centre, rotation, scale)


def build_character(parts=None, decorations=None):
    """The character's root object and its material names. `parts` and `decorations` default to
    the tables above; the skin tool passes variants of them (other proportions)."""
    parts = build_parts() if parts is None else parts
    decorations = DECORATIONS if decorations is None else decorations
    by_name = {p["name"]: p for p in parts}
    objects = {}
    for p in parts:
        parent = by_name[p["parent"]] if p["parent"] else None
        if parent is None:
            local_position = p["origin"]
            local_tilt = p["tilt"]
        else:
            offset = [p["origin"][i] - parent["origin"][i] for i in range(3)]
            local_position = rotate_z(offset, -parent["tilt"])
            local_tilt = p["tilt"] - parent["tilt"]
        components = [
            {"type": "Rigidbody", "m_mass": num(p["mass"])},
            collider_component(p["collider"]),
        ]
        if p["joint"] is not None:
            components.append(joint_component(p["joint"], path_of(by_name, p["parent"])))
        # Impact scoring and ground contact: the part is known by its material's name.
        components.append({"type": "BodyPart", "m_materialName": p["material"]})
        components.append({"type": "GroundChecker"})
        obj = {"name": p["name"], "layer": LAYER,
               "transform": {"position": vec(local_position), "rotation": vec([0, 0, local_tilt])},
               "components": components, "children": []}
        objects[p["name"]] = obj
        if parent is not None:
            objects[parent["name"]]["children"].append(obj)
    for obj in objects.values():
        if not obj["children"]:
            del obj["children"]

    render_parts = [body_render_part(path_of(by_name, p["name"]), p["collider"]) for p in parts]
    materials = [p["material"] for p in parts]
    for bone, mesh, position, rotation, scale, material in decorations:
        render_parts.append(render_part(path_of(by_name, bone), mesh, position, rotation, scale))
        materials.append(material)

    muscles = [{"m_body": {"ref": path_of(by_name, p["name"]), "component": "Rigidbody"},
                "m_muscleStrength": num(p["muscle"]), "m_pinStrength": num(p["pin"])} for p in parts]

    root = {
        "name": "Ragdoll",
        "layer": LAYER,
        "components": [
            {"type": "Player",
             "m_ragdollRoot": {"ref": "Pelvis"},
             "m_renderer": {"ref": "", "component": "SkinnedMeshRenderer"},
             "m_connectAnchor": {"ref": path_of(by_name, CONNECT_ANCHOR), "component": "Rigidbody"},
             "m_connectVehicleAnchor": {"ref": path_of(by_name, VEHICLE_SEAT_ANCHOR), "component": "Rigidbody"}},
            {"type": "ActiveRagdoll",
             "m_muscleSpring": num(MUSCLE_SPRING), "m_muscleDamper": num(MUSCLE_DAMPER),
             "m_pinSpring": num(PIN_SPRING), "m_pinDamper": num(PIN_DAMPER),
             "m_solverIterations": SOLVER_ITERATIONS, "m_maxAngularVelocity": num(MAX_ANGULAR_VELOCITY),
             "m_muscles": muscles},
            {"type": "SkinnedMeshRenderer",
             "m_materials": [{"asset": "materials/ragdoll/" + m} for m in materials],
             "m_parts": render_parts},
        ],
        "children": [objects["Pelvis"]],
    }
    return root, sorted(set(materials))


def material_json(name):
    return {"type": "Material", "m_name": name, "m_color": vec(MATERIAL_COLOURS[name]), "m_shader": "Lit"}


def compact(value, indent=0, width=100):
    """JSON with every object or array that fits in `width` columns on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def dump(value, width=100):
    return compact(value, width=width) + "\n"


def outputs():
    """Every generated file: relative path -> text."""
    root, materials = build_character()
    files = {CHARACTER_FILE: dump(root)}
    for name in materials:
        files[os.path.join(MATERIAL_DIR, name + ".json")] = dump(material_json(name))
    return files


def stale_files(root, files):
    """The generated files (relative path -> text or bytes) that differ from those under `root`."""
    stale = []
    for relative, content in files.items():
        data = content.encode("utf-8") if isinstance(content, str) else content
        try:
            with open(os.path.join(root, relative), "rb") as f:
                if f.read() != data:
                    stale.append(relative)
        except OSError:
            stale.append(relative)
    return stale


def write_files(root, files):
    """Writes the generated files (relative path -> text or bytes) under `root`."""
    for relative, content in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content.encode("utf-8") if isinstance(content, str) else content)


def write_or_check(args, files, script):
    """Writes `files` under args.root, or with --check names each stale one (blaming `script`) and
    returns 1 when any is; the exit code of a generator's main."""
    if not args.check:
        write_files(args.root, files)
        return 0
    stale = stale_files(args.root, files)
    for relative in stale:
        print("out of date (run " + script + "): " + relative, file=sys.stderr)
    return 1 if stale else 0


def generator_arguments(doc, more=None):
    """The command line of a content generator: --check and --root, and what `more(parser)` adds."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--root", default=ROOT_DIR, help="the project folder (default: this script's)")
    if more is not None:
        more(parser)
    return parser.parse_args()


def main():
    args = generator_arguments(__doc__)
    files = outputs()
    if not args.check:
        write_files(args.root, files)
        return 0
    stale = stale_files(args.root, files)
    material_dir = os.path.join(args.root, MATERIAL_DIR)
    expected = {os.path.basename(p) for p in files if p.startswith(MATERIAL_DIR)}
    if os.path.isdir(material_dir):
        stale += [os.path.join(MATERIAL_DIR, f) for f in sorted(os.listdir(material_dir)) if f not in expected]
    for relative in stale:
        print("out of date (run tools/make_ragdoll.py): " + relative, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
