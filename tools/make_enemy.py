#!/usr/bin/env python3
"""Builds the enemy from the player character's parts table: a rival dummy that walks.

    tools/make_enemy.py           writes content/characters/enemy.json and
                                  content/materials/enemy/*.json
    tools/make_enemy.py --check   writes nothing; exits 1 when the committed files differ from
                                  what the tables give (the test suite runs this)

Edit the tables below (or the dummy's in make_ragdoll.py), never the generated JSON. Standard
library only.

The enemy is a walker and a ragdoll. The walker is the root: a frictionless capsule standing on
its feet at the object's origin, rotation frozen, on the "Walker" layer (it meets the ground and
other walkers, never a ragdoll), driven by EnemyInput and CharacterMovement, turned by
CharacterTransform. The ragdoll ("Body") is the dummy's own build on the "EnemyRagdoll" layer: its
controller pins it to the walker, so it is carried along, and every body carries an
EnemyBodyPart instead of the dummy's scoring parts. At death the ragdoll goes limp and grey.
"""

import copy
import os
import sys

import make_ragdoll

CHARACTER_FILE = os.path.join("content", "characters", "enemy.json")
MATERIAL_DIR = os.path.join("content", "materials", "enemy")
LAYER = "EnemyRagdoll"
WALKER_LAYER = "Walker"

# The rival's colours: a plum suit, a darker belt and boots.
PLUM = [0.56, 0.20, 0.62, 1]
PLUM_LIGHT = [0.70, 0.36, 0.76, 1]
PLUM_DARK = [0.26, 0.08, 0.30, 1]
BOOT = [0.12, 0.10, 0.12, 1]
COLOURS = {
    "pelvis": PLUM_DARK,
    "abdomen": BOOT,
    "torso": PLUM,
    "head": PLUM_LIGHT,
    "upper_arm_l": PLUM, "upper_arm_r": PLUM,
    "lower_arm_l": PLUM_LIGHT, "lower_arm_r": PLUM_LIGHT,
    "hand_l": PLUM_DARK, "hand_r": PLUM_DARK,
    "upper_leg_l": PLUM, "upper_leg_r": PLUM,
    "lower_leg_l": PLUM_LIGHT, "lower_leg_r": PLUM_LIGHT,
    "foot_l": BOOT, "foot_r": BOOT,
    "marker": make_ragdoll.MARK_BLACK,
    "marker_dot": [1.0, 0.84, 0.20, 1],
    "joint_ring": BOOT,
}

# The walker: size, mass and pace (a brisk walk, well below the player's push).
WALKER_RADIUS = 0.4  # wide enough that two ragdolls side by side do not tangle their arms
WALKER_HEIGHT = 1.8
WALKER_MASS = 60
WALK_SPEED = 2.2  # m/s: the acceleration is chosen so that the drag holds it there
WALK_DRAG = 5
FOOTSTEP_DISTANCE = 0.9
RANGE_START_MOVING = 14


def ragdoll_body():
    """The dummy's tree as the enemy's ragdoll, and its material names."""
    root, materials = make_ragdoll.build_character()
    root = copy.deepcopy(root)

    def convert(obj):
        obj["layer"] = LAYER
        components = []
        for c in obj.get("components", []):
            if c["type"] in ("BodyPart", "GroundChecker", "Player"):
                continue
            components.append(c)
        if any(c["type"] == "Rigidbody" for c in components):
            components.append({"type": "EnemyBodyPart"})
        obj["components"] = components
        for child in obj.get("children", []):
            convert(child)

    convert(root)
    root["name"] = "Body"

    # References are paths from the template's root, which is now the walker above.
    def rebase(value):
        if isinstance(value, dict):
            if "ref" in value:
                value["ref"] = "Body" + ("/" + value["ref"] if value["ref"] else "")
            for v in value.values():
                rebase(v)
        elif isinstance(value, list):
            for v in value:
                rebase(v)

    rebase(root)
    for c in root["components"]:
        if c["type"] == "SkinnedMeshRenderer":
            c["m_materials"] = [{"asset": m["asset"].replace("materials/ragdoll/", "materials/enemy/")}
                                for m in c["m_materials"]]
    return root, materials


def build_enemy():
    body, materials = ragdoll_body()
    walker = {
        "name": "Enemy",
        "layer": WALKER_LAYER,
        "components": [
            {"type": "Rigidbody", "m_mass": WALKER_MASS, "m_constraints": "FreezeRotation",
             "m_collisionDetection": "Discrete"},
            {"type": "CapsuleCollider", "m_center": [0, WALKER_HEIGHT / 2, 0], "m_radius": WALKER_RADIUS,
             "m_height": WALKER_HEIGHT, "m_material": {"asset": "levels/materials/rolling"}},
            {"type": "CharacterTransform", "m_rotationSmoothTime": 0.15},
            {"type": "EnemyInput", "m_rangeStartMoving": RANGE_START_MOVING},
            {"type": "CharacterMovement", "m_acceleration": make_ragdoll.num(WALK_SPEED * WALK_DRAG),
             "m_drag": WALK_DRAG, "m_maxSpeed": WALK_SPEED, "m_footstepDistance": FOOTSTEP_DISTANCE},
            {"type": "Enemy", "m_renderers": [{"ref": "Body", "component": "SkinnedMeshRenderer"}],
             "m_deathShake": {"duration": 0.25, "amount": 0.12}},
        ],
        "children": [body],
    }
    return walker, materials


def outputs():
    walker, materials = build_enemy()
    files = {CHARACTER_FILE: make_ragdoll.dump(walker)}
    for name in materials:
        files[os.path.join(MATERIAL_DIR, name + ".json")] = make_ragdoll.dump(
            {"type": "Material", "m_name": name, "m_color": make_ragdoll.vec(COLOURS[name]), "m_shader": "Lit"})
    return files


def main():
    args = make_ragdoll.generator_arguments(__doc__)
    return make_ragdoll.write_or_check(args, outputs(), "tools/make_enemy.py")


if __name__ == "__main__":
    sys.exit(main())
