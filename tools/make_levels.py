#!/usr/bin/env python3
"""Builds the level set: reusable level pieces, their materials and skies, and the levels.

    tools/make_levels.py           writes content/levels/parts/*.json, content/levels/materials/*.json,
                                   content/levels/level_NN.json and the level list of the game scene
    tools/make_levels.py --check   writes nothing; exits 1 when the committed files differ from
                                   what the tables give (the test suite runs this)
    tools/make_levels.py --thresholds-from FILE
                                   sets the star thresholds of every level measured in FILE (the
                                   line `pratfall balance --json` prints) by the rule in
                                   `balance_thresholds`, keeps them in tools/level_thresholds.json,
                                   then writes the files as above

Edit the tables below, never the generated JSON. Standard library only.

Conventions: metres, degrees; y up, z forward, x right. Every level runs along +z: the character
spawns facing +z near the top, the level camera looks at it from behind (-z) and above, so a push
on the torso as the player sees it sends the dummy forward into the course. The level root sits at
the origin, so positions in a level are world positions (movers' targets are world positions).

The level order is the game's level index (saved progress refers to it): add new levels at the end.
"""

import json
import math
import os
import sys

import make_ragdoll  # the shared JSON layout and the --check/--root command line

ROOT_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL_DIR = os.path.join("content", "levels")
PART_DIR = os.path.join(LEVEL_DIR, "parts")
MATERIAL_DIR = os.path.join(LEVEL_DIR, "materials")
GAME_SCENE = os.path.join("content", "scenes", "game.json")
# The star thresholds each level ships with, by level name: [minimum to win, two stars, three
# stars]. Written by --thresholds-from; a level missing here keeps the thresholds its table gives.
THRESHOLDS_FILE = os.path.join("tools", "level_thresholds.json")

# Component types that the game code does not register yet are left out of the generated files
# (a level root then falls back to the base level component), so the content stays loadable
# while the gameplay code lands. Empty once every type exists.
PENDING_TYPES = set()

# --- Materials ----------------------------------------------------------------------------------

SURFACES = {
    # name: (colour, shader)
    "grass": ([0.42, 0.70, 0.34, 1], "Lit"),
    "grass_dark": ([0.30, 0.55, 0.28, 1], "Lit"),
    "stone": ([0.72, 0.72, 0.70, 1], "Lit"),
    "stone_dark": ([0.50, 0.50, 0.52, 1], "Lit"),
    "sand": ([0.93, 0.80, 0.55, 1], "Lit"),
    "sandstone": ([0.86, 0.58, 0.36, 1], "Lit"),
    "basalt": ([0.22, 0.20, 0.22, 1], "Lit"),
    "ash": ([0.38, 0.33, 0.33, 1], "Lit"),
    "candy_pink": ([0.98, 0.62, 0.78, 1], "Lit"),
    "candy_mint": ([0.55, 0.92, 0.78, 1], "Lit"),
    "candy_lemon": ([1.0, 0.93, 0.50, 1], "Lit"),
    "metal": ([0.58, 0.62, 0.68, 1], "Lit"),
    "metal_dark": ([0.32, 0.34, 0.40, 1], "Lit"),
    "rust": ([0.62, 0.34, 0.22, 1], "Lit"),
    "wood": ([0.66, 0.46, 0.28, 1], "Lit"),
    "wood_dark": ([0.45, 0.30, 0.18, 1], "Lit"),
    "concrete": ([0.66, 0.66, 0.62, 1], "Lit"),
    "hazard": ([0.98, 0.78, 0.10, 1], "Lit"),
    "snow": ([0.95, 0.97, 1.0, 1], "Lit"),
    "ice": ([0.70, 0.86, 0.96, 1], "Lit"),
    "crystal": ([0.52, 0.46, 0.90, 1], "Lit"),
    "night_stone": ([0.30, 0.34, 0.50, 1], "Lit"),
    "toy_red": ([0.92, 0.26, 0.24, 1], "Lit"),
    "toy_blue": ([0.22, 0.46, 0.92, 1], "Lit"),
    "toy_green": ([0.30, 0.78, 0.36, 1], "Lit"),
    "toy_yellow": ([1.0, 0.82, 0.18, 1], "Lit"),
    "gold": ([1.0, 0.80, 0.22, 1], "Lit"),
    "finish": ([0.25, 0.85, 0.40, 1], "Lit"),
    "finish_flag": ([1.0, 1.0, 1.0, 1], "Unlit"),
    "lava": ([1.0, 0.42, 0.08, 1], "Unlit"),
    "water": ([0.16, 0.48, 0.85, 0.70], "Transparent"),
    "glass": ([0.70, 0.90, 1.0, 0.35], "Transparent"),
    "wind": ([0.85, 0.95, 1.0, 0.18], "Transparent"),
    "barrel": ([0.86, 0.16, 0.12, 1], "Lit"),
    "barrel_band": ([0.98, 0.86, 0.20, 1], "Lit"),
    "trampoline": ([0.20, 0.62, 0.95, 1], "Lit"),
    "cart": ([0.90, 0.30, 0.20, 1], "Lit"),
    "tyre": ([0.12, 0.12, 0.14, 1], "Lit"),
    "rope": ([0.80, 0.68, 0.46, 1], "Unlit"),
}

SKIES = {
    # name: (top, horizon, ground)
    "sky_meadow": ([0.26, 0.52, 0.92, 1], [0.78, 0.88, 0.98, 1], [0.34, 0.56, 0.28, 1]),
    "sky_desert": ([0.40, 0.62, 0.90, 1], [0.98, 0.84, 0.62, 1], [0.60, 0.46, 0.30, 1]),
    "sky_volcano": ([0.16, 0.04, 0.05, 1], [0.70, 0.22, 0.10, 1], [0.10, 0.06, 0.06, 1]),
    "sky_candy": ([0.62, 0.56, 0.96, 1], [1.0, 0.78, 0.88, 1], [0.80, 0.60, 0.72, 1]),
    "sky_dusk": ([0.18, 0.14, 0.40, 1], [0.92, 0.50, 0.42, 1], [0.20, 0.16, 0.22, 1]),
    "sky_harbour": ([0.34, 0.60, 0.86, 1], [0.86, 0.92, 0.96, 1], [0.20, 0.36, 0.50, 1]),
    "sky_night": ([0.02, 0.03, 0.10, 1], [0.14, 0.20, 0.42, 1], [0.04, 0.05, 0.10, 1]),
    "sky_sunset": ([0.30, 0.30, 0.62, 1], [1.0, 0.58, 0.30, 1], [0.34, 0.22, 0.20, 1]),
    "sky_hills": ([0.30, 0.60, 0.95, 1], [0.86, 0.94, 1.0, 1], [0.36, 0.50, 0.30, 1]),
    "sky_gold": ([0.90, 0.62, 0.20, 1], [1.0, 0.92, 0.60, 1], [0.60, 0.44, 0.20, 1]),
    "sky_factory": ([0.40, 0.42, 0.46, 1], [0.70, 0.70, 0.68, 1], [0.30, 0.30, 0.30, 1]),
    "sky_arctic": ([0.56, 0.72, 0.92, 1], [0.94, 0.97, 1.0, 1], [0.80, 0.86, 0.92, 1]),
    "sky_toy": ([0.40, 0.80, 0.96, 1], [0.90, 0.98, 1.0, 1], [0.70, 0.80, 0.70, 1]),
    "sky_canyon": ([0.36, 0.56, 0.86, 1], [0.96, 0.70, 0.48, 1], [0.50, 0.30, 0.20, 1]),
    "sky_storm": ([0.08, 0.08, 0.14, 1], [0.36, 0.30, 0.44, 1], [0.10, 0.08, 0.12, 1]),
    "sky_grand": ([0.20, 0.42, 0.86, 1], [0.98, 0.86, 0.76, 1], [0.34, 0.40, 0.34, 1]),
}


def num(x):
    x = round(float(x), 4)
    return int(x) if x == int(x) else x


def vec(v):
    return [num(c) for c in v]


def mat(name):
    return {"asset": "levels/materials/" + name}


def material_json(name):
    if name == "slick":
        # Ramps: bodies slide and tumble down them instead of sticking.
        return {"type": "PhysicMaterial", "dynamicFriction": 0.25, "staticFriction": 0.25, "bounciness": 0,
                "frictionCombine": "Minimum", "bounceCombine": "Average"}
    if name == "rolling":
        # Vehicles: their box stands in for wheels that roll, so it neither scrapes nor grips;
        # the vehicle's own drag is its rolling resistance.
        return {"type": "PhysicMaterial", "dynamicFriction": 0, "staticFriction": 0, "bounciness": 0,
                "frictionCombine": "Minimum", "bounceCombine": "Average"}
    if name in SKIES:
        top, horizon, ground = SKIES[name]
        return {"type": "Material", "m_name": name, "m_color": vec(top), "m_shader": "Skybox",
                "m_skyHorizonColor": vec(horizon), "m_skyGroundColor": vec(ground)}
    colour, shader = SURFACES[name]
    return {"type": "Material", "m_name": name, "m_color": vec(colour), "m_shader": shader}


# --- Object helpers -----------------------------------------------------------------------------


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = vec(pos)
    if rot is not None:
        t["rotation"] = vec(rot)
    if scale is not None:
        t["scale"] = vec(scale)
    return t


def keep(components):
    return [c for c in components if c["type"] not in PENDING_TYPES]


def obj(name, pos=None, rot=None, scale=None, components=(), children=(), layer=None, tag=None,
        active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    comps = keep(list(components))
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def inst(template, name, pos=None, rot=None, scale=None, overrides=None, tag=None, children=()):
    o = {"template": "levels/parts/" + template, "name": name}
    if tag is not None:
        o["tag"] = tag
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = list(children)
    return o


def visual(mesh, material, cast_shadows=True):
    renderer = {"type": "MeshRenderer", "m_materials": [mat(material)]}
    if not cast_shadows:
        renderer["m_castShadows"] = False
    return [{"type": "MeshFilter", "m_mesh": {"asset": "builtin/" + mesh}}, renderer]


def box_collider(size=None, center=None, trigger=False):
    c = {"type": "BoxCollider"}
    if size is not None:
        c["m_size"] = vec(size)
    if center is not None:
        c["m_center"] = vec(center)
    if trigger:
        c["m_isTrigger"] = True
    return c


def recolour(material, paths=("",)):
    """Overrides that give the MeshRenderer at each path `material`."""
    return {p: {"components": {"MeshRenderer": {"m_materials": [mat(material)]}}} for p in paths}


def look_rotation(eye, target):
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


# --- The pieces (content/levels/parts) ----------------------------------------------------------

STAIR_STEPS = 6
STAIR_RISE = 0.5
STAIR_RUN = 0.55
STAIR_WIDTH = 4.0
FINISH_SIZE = 4.0
GLASS_COLUMNS, GLASS_ROWS = 3, 2
GLASS_SIZE = (3.0, 2.4)


def part_block():
    """A solid box, one metre a side: floors, platforms, walls (scale it)."""
    return obj("Block", components=visual("cube", "stone") + [box_collider()])


def part_wall():
    """A box that vehicles crash into (tagged Obstacle)."""
    return obj("Wall", tag="Obstacle", components=visual("cube", "wood_dark") + [box_collider()])


def part_ramp():
    """A ramp in the unit cube, rising towards +z (turn it 180 degrees to run downhill). Only the
    looks: `Level.ramp` gives it a tilted box collider, far cheaper to collide with than a wedge hull."""
    return obj("Ramp", components=visual("wedge", "sandstone"))


def stair_steps():
    steps = []
    total = STAIR_STEPS * STAIR_RISE
    for i in range(STAIR_STEPS):
        top = -i * STAIR_RISE
        height = total - i * STAIR_RISE
        steps.append(inst("block", "Step_%d" % (i + 1),
                          pos=[0, top - height / 2, (i + 0.5) * STAIR_RUN],
                          scale=[STAIR_WIDTH, height, STAIR_RUN]))
    return steps


def part_stairs():
    """A flight of six solid steps going down along +z from its origin (the top front edge)."""
    return obj("Stairs", children=stair_steps())


def fail_zone(name, surface):
    return obj(name, layer="Ignore Raycast",
               components=[box_collider(trigger=True), {"type": "TriggerLevelFail"}],
               children=[obj("Surface", pos=[0, 0.45, 0], scale=[1, 0.1, 1],
                             components=visual("cube", surface, cast_shadows=False))])


def part_lava():
    """A fail zone with a glowing surface at its top; scale it to the pit."""
    return fail_zone("Lava", "lava")


def part_water():
    """A fail zone with a water surface at its top; scale it to the pool."""
    return fail_zone("Water", "water")


def part_finish_pad():
    """A 4 x 4 m landing pad with the finish zone above it and a flag at its far corner."""
    return obj("FinishPad", children=[
        obj("Pad", pos=[0, -0.1, 0], scale=[FINISH_SIZE, 0.2, FINISH_SIZE],
            components=visual("cube", "finish") + [box_collider()]),
        obj("Zone", pos=[0, 1.0, 0], scale=[FINISH_SIZE, 2.0, FINISH_SIZE], layer="Ignore Raycast",
            components=[box_collider(trigger=True), {"type": "TriggerLevelFinish"}]),
        obj("Pole", pos=[FINISH_SIZE / 2 - 0.2, 1.2, FINISH_SIZE / 2 - 0.2], scale=[0.08, 1.2, 0.08],
            components=visual("cylinder", "metal")),
        obj("Flag", pos=[FINISH_SIZE / 2 - 0.6, 2.1, FINISH_SIZE / 2 - 0.2], scale=[0.8, 0.5, 0.04],
            components=visual("cube", "finish_flag")),
    ])


def part_coin():
    """A coin worth 1: anything passing through collects it."""
    return obj("Coin", layer="Ignore Raycast",
               components=[{"type": "SphereCollider", "m_radius": 0.4, "m_isTrigger": True},
                           {"type": "Collectable", "m_coinValue": 1}],
               children=[obj("Disc", rot=[90, 0, 0], scale=[0.5, 0.04, 0.5],
                             components=visual("cylinder", "gold"))])


def part_trampoline():
    """A springy pad: bodies inside the zone above it are accelerated upwards."""
    return obj("Trampoline", children=[
        obj("Base", pos=[0, 0.15, 0], scale=[2.6, 0.3, 2.6], components=visual("cube", "metal_dark") + [box_collider()]),
        obj("Pad", pos=[0, 0.32, 0], scale=[2.3, 0.04, 2.3], components=visual("cube", "trampoline")),
        # The zone's forward axis points up; its box is 1 m deep along that axis.
        obj("Zone", pos=[0, 0.85, 0], rot=[-90, 0, 0], layer="Ignore Raycast",
            components=[box_collider(size=[2.4, 2.4, 1.0], trigger=True),
                        {"type": "TriggerAddForce", "m_forceScale": 55, "m_forceMode": "Acceleration",
                         "m_onEnter": False, "m_onStay": True, "m_onExit": False}]),
    ])


def part_booster():
    """A gust of wind along the piece's +z: every bone inside is pushed forward."""
    return obj("Booster", children=[
        obj("Zone", pos=[0, 1.25, 0], layer="Ignore Raycast",
            components=[box_collider(size=[3.6, 2.5, 4.0], trigger=True),
                        {"type": "TriggerAddForce", "m_forceScale": 30, "m_forceMode": "Acceleration",
                         "m_onEnter": False, "m_onStay": True, "m_onExit": False}]),
        obj("Air", pos=[0, 1.25, 0], scale=[3.6, 2.5, 4.0], components=visual("cube", "wind", cast_shadows=False)),
        obj("Vent", pos=[0, 0.05, -1.6], scale=[3.6, 0.1, 0.6], components=visual("cube", "metal_dark")),
    ])


def part_hammer():
    """A pendulum hammer between two posts, swinging across +z from 55 degrees."""
    return obj("Hammer", tag="Obstacle", children=[
        inst("block", "PostL", pos=[-2.6, 2.6, 0], scale=[0.35, 5.2, 0.35], overrides=recolour("metal_dark")),
        inst("block", "PostR", pos=[2.6, 2.6, 0], scale=[0.35, 5.2, 0.35], overrides=recolour("metal_dark")),
        obj("Beam", pos=[0, 5.3, 0], scale=[5.6, 0.3, 0.4], components=visual("cube", "metal_dark")),
        obj("Arm", pos=[0, 5.1, 0], rot=[0, 0, 55], tag="Obstacle",
            components=[{"type": "Rigidbody", "m_mass": 60, "m_drag": 0, "m_angularDrag": 0},
                        {"type": "HingeJoint", "m_axis": [0, 0, 1]}],
            children=[
                obj("Rod", pos=[0, -1.9, 0], scale=[0.12, 1.9, 0.12], components=visual("cylinder", "metal")),
                obj("Head", pos=[0, -4.2, 0], scale=[1.5, 0.9, 0.9], tag="Obstacle",
                    components=visual("cube", "rust") + [box_collider()]),
            ]),
    ])


def part_slider():
    """A block that slides to its target (a world position) and starts over."""
    return obj("Slider", tag="Obstacle",
               components=visual("cube", "hazard") + [
                   box_collider(),
                   {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                   {"type": "PropMovementScript", "TrahsHold": 0.15, "isMoving": True, "speed": 3}])


def part_spinner():
    """A sweeping bar turning about y on a post, 60 degrees a second."""
    return obj("Spinner", children=[
        inst("block", "Post", pos=[0, 0.6, 0], scale=[0.5, 1.2, 0.5], overrides=recolour("metal_dark")),
        obj("Arm", pos=[0, 0.9, 0], rot=[0, 5, 0], tag="Obstacle",
            components=visual("cube", "hazard") + [
                box_collider(),
                {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                {"type": "PropMovementScript", "TrahsHold": 0.15, "isRotating": True,
                 "targetRotation": [0, 355, 0], "speedRotation": 1}],
            # The bar is the arm's own box, so the arm keeps scale 1 for its rotation.
            ),
    ])


def glass_shards():
    shards = []
    w, h = GLASS_SIZE
    sw, sh = w / GLASS_COLUMNS, h / GLASS_ROWS
    for r in range(GLASS_ROWS):
        for c in range(GLASS_COLUMNS):
            shards.append(obj("Shard_%d" % (r * GLASS_COLUMNS + c + 1), layer="TransparentFX", active=False,
                              pos=[-w / 2 + (c + 0.5) * sw, (r + 0.5) * sh, 0], scale=[sw * 0.96, sh * 0.96, 0.06],
                              components=visual("cube", "glass", cast_shadows=False) +
                              [box_collider(), {"type": "Rigidbody", "m_mass": 0.5}]))
    return shards


def part_glass_pane(shatter=False):
    """A pane of glass in a frame; it breaks into six shards when anything passes through, or (with
    `shatter`) the pane itself bursts into one shard per triangle of its mesh."""
    w, h = GLASS_SIZE
    shards = [] if shatter else glass_shards()
    destructable = {"type": "Destructable",
                    "m_rigidbodies": [{"ref": s["name"], "component": "Rigidbody"} for s in shards],
                    "m_coverMesh": {"ref": "Cover"}, "m_useExplosionForce": True,
                    "m_explosForce": 10, "m_explosRadius": 3}
    if shatter:
        destructable["m_shatterCover"] = True
    return obj("GlassPane", layer="Ignore Raycast",
               components=[box_collider(size=[w, h, 0.6], center=[0, h / 2, 0], trigger=True), destructable],
               children=[
                   obj("Cover", pos=[0, h / 2, 0], scale=[w, h, 0.05], components=visual("cube", "glass", cast_shadows=False)),
                   inst("block", "FrameL", pos=[-w / 2 - 0.1, h / 2, 0], scale=[0.2, h, 0.2], overrides=recolour("wood")),
                   inst("block", "FrameR", pos=[w / 2 + 0.1, h / 2, 0], scale=[0.2, h, 0.2], overrides=recolour("wood")),
               ] + shards)


# The sweeper's loop across the course (local to the piece, metres): an oval 8 m across x and 2.4 m
# along z, travelled clockwise seen from above (+x on its near side, -x on its far side).
SWEEPER_LOOP = [[-4.0, 0, 0], [0, 0, -1.2], [4.0, 0, 0], [0, 0, 1.2]]


def part_sweeper():
    """A ram that runs round a closed spline across the course once play starts, kinematic at the
    physics step: it knocks aside what it meets at its own speed."""
    return obj("Sweeper", components=[{"type": "BezierSpline", "m_nodes": SWEEPER_LOOP, "m_loop": True}], children=[
        obj("Ram", pos=SWEEPER_LOOP[0], tag="Obstacle",
            components=visual("cube", "toy_blue") + [
                box_collider(),
                {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                {"type": "Spline3DMovement", "m_speed": 0, "m_defaultSpeed": 4, "m_setRotation": True},
                {"type": "SplineMovingObject", "m_timeUntilMaxSpeed": 1}]),
    ])


# The hanging crate: its rope from the hook to the crate's centre, metres, and the crate's mass.
CRATE_ROPE = 3.0
CRATE_MASS = 30.0
# Metres per second of impact at which the crate's rope is cut.
CRATE_CUT_SPEED = 2.5


def part_hanging_crate():
    """A crate hanging on a rope from a hook (the piece's origin): a bump swings it, a hard blow
    (CRATE_CUT_SPEED) cuts the rope and drops it."""
    crate = "Crate"
    return obj("HangingCrate", children=[
        obj("Hook", scale=[0.3, 0.3, 0.3], components=visual("cube", "metal_dark") + [
            {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
            {"type": "SpringJoint", "m_connectedBody": {"ref": crate, "component": "Rigidbody"},
             "m_autoConfigureConnectedAnchor": False}]),
        obj(crate, pos=[0, -CRATE_ROPE, 0], tag="Obstacle", components=visual("cube", "wood") + [
            box_collider(), {"type": "Rigidbody", "m_mass": CRATE_MASS},
            {"type": "RopeCutter", "m_rope": {"ref": "Rope", "component": "RopeController"}, "m_minImpactSpeed": CRATE_CUT_SPEED}]),
        obj("Rope", components=[
            {"type": "LineRenderer", "m_materials": [mat("rope")], "m_castShadows": False},
            {"type": "RopeController", "whatTheRopeIsConnectedTo": {"ref": "Hook"},
             "whatIsHangingFromTheRope": {"ref": crate}, "m_ropeLength": CRATE_ROPE, "m_minRopeLength": 1,
             "m_loadMass": CRATE_MASS}]),
    ])


def part_barrel():
    """An explosive barrel: it blows up at the first touch and flings the character."""
    # The root's forward axis points up: the blast sweep goes up from the barrel.
    return obj("Barrel", rot=[-90, 0, 0], tag="Obstacle",
               components=[box_collider(size=[0.8, 0.8, 1.2]),
                           {"type": "Explosive", "m_radius": 4, "m_forceScale": 14, "m_forceMode": "Impulse",
                            "m_upwardsModifier": 1, "m_extraUpwardsForce": 150, "m_debugShowRadius": False,
                            "m_AddScoreOnExplosion": 5000}],
               children=[obj("Body", rot=[90, 0, 0], scale=[0.8, 0.6, 0.8], components=visual("cylinder", "barrel")),
                         obj("Band", rot=[90, 0, 0], scale=[0.84, 0.05, 0.84], components=visual("cylinder", "barrel_band"))])


# The held character hangs with its feet this far below the hook, held at the centre of its chest.
HOOK_DROP = 1.85


def chest_below_hook():
    """How far below the hook the holding joint sits: at the centre of the chest of the default
    character (a joint levers the body it holds about its anchor, so it holds at the body)."""
    chest = {p["name"]: p for p in make_ragdoll.build_parts()}[make_ragdoll.CONNECT_ANCHOR]
    return HOOK_DROP - (chest["origin"][1] + chest["collider"][2][1])


# The harbour crane: the hook hangs from the tip of the jib, this high above the crane's foot,
# on a cable this long.
CRANE_PIVOT = 10.0
CRANE_CABLE = 5.5


def part_crane():
    """A harbour crane whose hook swings on a cable from the jib (a pendulum about x, held still
    until the attempt starts) and holds the character by a joint until the player lets go."""
    hold = {"type": "ConfigurableJoint", "m_anchor": [0, num(-CRANE_CABLE - chest_below_hook()), 0],
            "m_xMotion": "Locked", "m_yMotion": "Locked", "m_zMotion": "Locked"}
    return obj("Crane", components=[{"type": "GameplayStartSwitch",
                                     "m_release": [{"ref": "Swing", "component": "Rigidbody"}]}], children=[
        inst("block", "Mast", pos=[-3.0, CRANE_PIVOT / 2 + 0.25, 0], scale=[0.5, CRANE_PIVOT + 0.5, 0.5],
             overrides=recolour("hazard")),
        obj("Jib", pos=[-1.3, CRANE_PIVOT + 0.25, 0], scale=[4.0, 0.3, 0.3], components=visual("cube", "hazard")),
        # The swing's weight is spread along its cable (a box on NoCollision, so it only gives the
        # pendulum its mass and turning inertia and never touches the character): a weight that
        # sat all in the small hook, far from the pivot, would turn about it so easily that the
        # solver let the swing gain height with every pass.
        obj("Swing", pos=[0, CRANE_PIVOT, 0],
            components=[{"type": "Rigidbody", "m_mass": 80, "m_drag": 0, "m_angularDrag": 0, "m_isKinematic": True},
                        {"type": "HingeJoint", "m_axis": [1, 0, 0]}, hold],
            children=[
                obj("Cable", pos=[0, -CRANE_CABLE / 2, 0], scale=[0.03, CRANE_CABLE / 2, 0.03],
                    components=visual("cylinder", "metal_dark")),
                obj("Weight", pos=[0, -CRANE_CABLE / 2, 0], layer="NoCollision",
                    components=[box_collider(size=[0.2, CRANE_CABLE, 0.2])]),
                obj("Hook", pos=[0, -CRANE_CABLE, 0], scale=[0.3, 0.2, 0.3], components=visual("cube", "metal_dark")),
            ]),
    ])


# The toy crane: a trolley runs along a rail on two posts, its hook this high above the floor.
TOY_HOOK = 7.0
TOY_RAIL = (-1.5, 11.5)  # where the rail begins and ends along z, from the crane's origin
TOY_CLAW = 0.6  # the claw hangs this far below the trolley


def part_toy_crane():
    """A toy gantry: a trolley on a rail along +z carries the character on its hook. Its mover is
    switched on when the attempt starts; the level sets how far it runs (and back) and how fast."""
    rail_x, claw = -2.2, TOY_CLAW  # the rail beside the path
    top = TOY_HOOK + claw + 0.4
    length = TOY_RAIL[1] - TOY_RAIL[0]
    hold = {"type": "ConfigurableJoint", "m_anchor": [0, num(-claw - chest_below_hook()), 0],
            "m_xMotion": "Locked", "m_yMotion": "Locked", "m_zMotion": "Locked"}
    return obj("ToyCrane", components=[{"type": "GameplayStartSwitch",
                                        "m_enable": [{"ref": "Trolley", "component": "BasicTranslator"}]}],
               children=[
        inst("block", "PostBack", pos=[rail_x, top / 2, TOY_RAIL[0]], scale=[0.4, top, 0.4],
             overrides=recolour("toy_red")),
        inst("block", "PostFront", pos=[rail_x, top / 2, TOY_RAIL[1]], scale=[0.4, top, 0.4],
             overrides=recolour("toy_red")),
        obj("Rail", pos=[rail_x, top + 0.1, sum(TOY_RAIL) / 2], scale=[0.4, 0.2, length + 0.4],
            components=visual("cube", "toy_yellow")),
        obj("Trolley", pos=[0, TOY_HOOK + claw, 0],
            components=[{"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                        # It shuttles out and back: a mover that jumped back to its start would
                        # fling the character it still holds.
                        {"type": "BasicTranslator", "enabled": False, "m_targetPositions": [[0, 0, 0]],
                         "m_speed": 1, "m_localSpace": True, "m_relative": True},
                        hold],
            children=[
                obj("Arm", pos=[rail_x / 2, 0.3, 0], scale=[-rail_x, 0.2, 0.3], components=visual("cube", "toy_blue")),
                obj("Cable", pos=[0, -claw / 2, 0], scale=[0.03, claw / 2, 0.03],
                    components=visual("cylinder", "metal_dark")),
                obj("Claw", pos=[0, -claw, 0], scale=[0.5, 0.2, 0.5], components=visual("cube", "toy_blue")),
            ]),
    ])


# Where the character stands in the cart: its feet this far above the cart's origin (the top of
# the tub), the spawn point of a driven level.
CART_FLOOR = 0.55
# The cart's drive: full throttle reaches 25 / 2.5 = 10 m/s along +z. Steering is a drag in pixels
# per physics step: a steady drag of s pixels a step drifts the cart sideways at
# 0.75 / 2.5 x s = 0.3 s m/s, and a quick swipe moves it 0.75 x 0.02 / 2.5 = 6 mm per pixel.
CART_DRIVE = {"m_accelerationForward": 25, "m_accelerationHorizontal": 0.75, "m_drag": 2.5}


def cart_holds():
    """The seat and foot anchors, where the default character's hips and feet are when it spawns.
    A joint holds at its anchor: one at the cart's origin, a metre and a half below the hips, levers
    the light bodies about so far from their centres that the solver lets them swing away."""
    origins = {p["name"]: p["origin"] for p in make_ragdoll.build_parts()}
    seat = origins[make_ragdoll.VEHICLE_SEAT_ANCHOR]
    feet = [origins["Foot_L"], origins["Foot_R"]]
    return ([seat[0], CART_FLOOR + seat[1], seat[2]],
            [[f[0], CART_FLOOR + f[1], f[2]] for f in feet])


def part_cart():
    """A soapbox cart on runners: the character stands in it, held at the hips and feet."""
    seat, (foot_l, foot_r) = cart_holds()
    return obj("Cart", layer="Vehicle",
               components=[
                   {"type": "Rigidbody", "m_mass": 140, "m_constraints": "FreezeRotation", "m_angularDrag": 0.5},
                   dict(box_collider(size=[1.5, 0.5, 2.2], center=[0, 0.3, 0]),
                        m_material={"asset": "levels/materials/rolling"}),
                   {"type": "PlayerVehicleInput"},
                   dict({"type": "VehicleMovement"}, **CART_DRIVE,
                        **{"m_extraGravity": 5, "m_leaningScale": 5, "m_meshes": [{"ref": "Body"}],
                           "m_maxLeaningAngles": [8]}),
                   # The seat holds the hips; the two others hold the feet (one of each kind, so
                   # the level can name each by its type).
                   {"type": "ConfigurableJoint", "m_anchor": vec(seat),
                    "m_xMotion": "Locked", "m_yMotion": "Locked", "m_zMotion": "Locked"},
                   {"type": "FixedJoint", "m_anchor": vec(foot_l)},
                   {"type": "HingeJoint", "m_anchor": vec(foot_r), "m_useLimits": True,
                    "m_limits": {"min": 0, "max": 0}},
               ],
               children=[
                   obj("Body", layer="Vehicle", children=[
                       obj("Tub", layer="Vehicle", pos=[0, 0.35, 0], scale=[1.5, 0.5, 2.2], components=visual("cube", "cart")),
                       obj("Nose", layer="Vehicle", pos=[0, 0.45, 1.25], rot=[0, 0, 0], scale=[1.3, 0.3, 0.4],
                           components=visual("wedge", "cart")),
                   ]),
                   obj("WheelFL", layer="Vehicle", pos=[-0.8, 0.1, 0.7], rot=[0, 0, 90], scale=[0.45, 0.08, 0.45], components=visual("cylinder", "tyre")),
                   obj("WheelFR", layer="Vehicle", pos=[0.8, 0.1, 0.7], rot=[0, 0, 90], scale=[0.45, 0.08, 0.45], components=visual("cylinder", "tyre")),
                   obj("WheelBL", layer="Vehicle", pos=[-0.8, 0.1, -0.7], rot=[0, 0, 90], scale=[0.45, 0.08, 0.45], components=visual("cylinder", "tyre")),
                   obj("WheelBR", layer="Vehicle", pos=[0.8, 0.1, -0.7], rot=[0, 0, 90], scale=[0.45, 0.08, 0.45], components=visual("cylinder", "tyre")),
               ])


def part_push_trigger():
    """Where a vehicle entering throws the character out (the lip of a jump)."""
    return obj("PushTrigger", layer="Ignore Raycast",
               components=[box_collider(trigger=True), {"type": "TriggerPushCharacter"}])


def part_game_camera():
    """The level camera: follows the character (or the vehicle) and orbits on a drag."""
    return obj("GameCamera", tag="MainCamera",
               components=[{"type": "Camera", "m_fieldOfView": 60, "m_clearFlags": "Skybox"},
                           {"type": "CameraScreenShake"},
                           {"type": "GameCamera", "m_smoothTime": 0.3, "m_rotationSpeed": 5,
                            "m_lerpRotationDurationOnTargetChange": 0.3, "m_keepTargetInSight": True,
                            # A driven cart that steers more than a metre off its line is followed.
                            "m_lockedXSlack": 1.0}])


PARTS = {
    "block": part_block, "wall": part_wall, "ramp": part_ramp, "stairs": part_stairs, "lava": part_lava,
    "water": part_water, "finish_pad": part_finish_pad, "coin": part_coin, "trampoline": part_trampoline,
    "booster": part_booster, "hammer": part_hammer, "slider": part_slider, "spinner": part_spinner,
    "glass_pane": part_glass_pane, "shatter_pane": lambda: part_glass_pane(shatter=True), "sweeper": part_sweeper,
    "hanging_crate": part_hanging_crate,
    "barrel": part_barrel, "crane": part_crane, "toy_crane": part_toy_crane,
    "cart": part_cart,
    "push_trigger": part_push_trigger, "game_camera": part_game_camera,
}

# --- Level building -----------------------------------------------------------------------------


# The themes' ambient colours are written as hues; this much of them lights the shadows, so that
# ambient plus sun stays below white on the lightest surfaces.
AMBIENT_SHARE = 0.5


def dim(colour):
    return [c * AMBIENT_SHARE for c in colour[:3]] + [1]


# Where the level camera starts, from the character's feet (it looks at the hips): behind and above,
# so the course ahead shows in the upper half of the view. Over stairs it sits steeper than their
# 42-degree slope, or the steps above the dummy would hide it; on slides and drops it can look
# further ahead. The camera lifts itself over a ledge that hides the dummy (`m_keepTargetInSight`).
VIEW_AHEAD = (0, 6.0, -6.0)
VIEW_STAIRS = (0, 7.0, -5.2)
# Walking levels by number whose camera does not start at VIEW_AHEAD.
LEVEL_VIEWS = {
    1: VIEW_STAIRS, 3: VIEW_STAIRS, 8: VIEW_STAIRS, 11: VIEW_STAIRS, 15: VIEW_STAIRS, 16: VIEW_STAIRS,
    # The 4 m drop onto the trampolines: a weak push lands the dummy close to the ledge's foot.
    4: VIEW_STAIRS,
}


class Level:
    """One level template under construction."""

    def __init__(self, number, title, theme, input_type="Default", level_type="Normal"):
        self.number = number
        self.title = title
        self.theme = theme
        self.input_type = input_type
        self.level_type = level_type
        self.children = []
        self.counts = {}
        self.settings = {}
        self.joints = {}
        self.nav_settings = None

    def name(self):
        return "Level_%02d" % self.number

    def unique(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return "%s_%d" % (base, self.counts[base])

    def add(self, o):
        self.children.append(o)
        return o

    # Geometry -------------------------------------------------------------------------------

    def block(self, centre, size, material, base="Block", rot=None):
        return self.add(inst("block", self.unique(base), pos=centre, rot=rot, scale=size, overrides=recolour(material)))

    def platform(self, top_centre, size, material):
        """A block whose top face is centred on `top_centre`."""
        x, y, z = top_centre
        return self.block([x, y - size[1] / 2, z], size, material, base="Platform")

    def wall(self, centre, size, material="wood_dark"):
        return self.add(inst("wall", self.unique("Wall"), pos=centre, scale=size, overrides=recolour(material)))

    def stairs(self, top_front, material, width_scale=1.0, rise_scale=1.0, run_scale=1.0, yaw=0):
        """A flight down along +z (turned by `yaw`) from `top_front`; returns the bottom front point."""
        paths = ["Step_%d" % (i + 1) for i in range(STAIR_STEPS)]
        self.add(inst("stairs", self.unique("Stairs"), pos=top_front, rot=[0, yaw, 0] if yaw else None,
                      scale=[width_scale, rise_scale, run_scale], overrides=recolour(material, paths)))
        drop = STAIR_STEPS * STAIR_RISE * rise_scale
        run = STAIR_STEPS * STAIR_RUN * run_scale
        s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        return [top_front[0] + s * run, top_front[1] - drop, top_front[2] + c * run]

    def ramp(self, top_front, width, drop, length, material):
        """A slope down along +z from `top_front` (its high edge); returns the low end point."""
        x, y, z = top_front
        name = self.unique("Ramp")
        self.add(inst("ramp", name, pos=[x, y - drop / 2, z + length / 2], rot=[0, 180, 0],
                      scale=[width, drop, length], overrides=recolour(material)))
        # A box whose top face is the slope; its ends lean into the ledge above and the ground below.
        slope = math.atan2(drop, length)
        depth = 1.0
        centre = [x, y - drop / 2 - math.cos(slope) * depth / 2, z + length / 2 - math.sin(slope) * depth / 2]
        collider = box_collider()
        collider["m_material"] = {"asset": "levels/materials/slick"}
        self.add(obj(name + "Collider", pos=centre, rot=[math.degrees(slope), 0, 0],
                     scale=[width, depth, math.hypot(drop, length)], components=[collider]))
        return [x, y - drop, z + length]

    def lava(self, centre, size, kind="lava"):
        return self.add(inst(kind, self.unique("Lava" if kind == "lava" else "Water"), pos=centre, scale=size))

    def finish(self, top_centre, size=1.0):
        """The 4 x 4 m finish pad (times `size` across) with its top at `top_centre`."""
        scale = [size, 1, size] if size != 1.0 else None
        return self.add(inst("finish_pad", self.unique("Finish"), pos=top_centre, scale=scale))

    def coins(self, start, step, count):
        for i in range(count):
            self.add(inst("coin", self.unique("Coin"), pos=[start[k] + step[k] * i for k in range(3)]))

    def trampoline(self, base_centre):
        return self.add(inst("trampoline", self.unique("Trampoline"), pos=base_centre))

    def booster(self, base_centre, yaw=0, strength=None):
        o = inst("booster", self.unique("Booster"), pos=base_centre, rot=[0, yaw, 0] if yaw else None)
        if strength is not None:
            o["overrides"] = {"Zone": {"components": {"TriggerAddForce": {"m_forceScale": strength}}}}
        return self.add(o)

    def hammer(self, base_centre, start_angle=55):
        o = inst("hammer", self.unique("Hammer"), pos=base_centre)
        if start_angle != 55:
            o["overrides"] = {"Arm": {"transform": {"rotation": [0, 0, start_angle]}}}
        return self.add(o)

    def slider(self, centre, size, travel, speed=3):
        target = [centre[k] + travel[k] for k in range(3)]
        return self.add(inst("slider", self.unique("Slider"), pos=centre, scale=size, overrides={
            "": {"components": {"PropMovementScript": {"targetPosition": vec(target), "speed": num(speed)}}}}))

    def spinner(self, base_centre, length=5.0):
        return self.add(inst("spinner", self.unique("Spinner"), pos=base_centre, overrides={
            "Arm": {"transform": {"scale": [length, 0.35, 0.35]}}}))

    def glass(self, base_centre, yaw=0, shatter=False):
        """A pane standing on `base_centre`; a `shatter` pane bursts into shards of its own shape."""
        return self.add(inst("shatter_pane" if shatter else "glass_pane", self.unique("Glass"), pos=base_centre,
                             rot=[0, yaw, 0] if yaw else None))

    def sweeper(self, centre, speed=4, size=(1.4, 1.4, 2.4), yaw=0):
        """The sweeper's ram running round its loop about `centre` (the ram's centre height) at
        `speed` m/s once play starts; `size` is the ram's, its length along its travel."""
        return self.add(inst("sweeper", self.unique("Sweeper"), pos=centre, rot=[0, yaw, 0] if yaw else None,
                             overrides={"Ram": {"transform": {"scale": vec(size)},
                                                "components": {"Spline3DMovement": {"m_defaultSpeed": num(speed)}}}}))

    def hanging_crate(self, hook):
        """A crate hanging CRATE_ROPE metres below `hook` on a rope that a hard blow cuts."""
        return self.add(inst("hanging_crate", self.unique("HangingCrate"), pos=hook))

    def gantry(self, centre_top, width, material="metal_dark"):
        """Two posts and a beam across x whose top middle is at `centre_top`, for hanging crates."""
        x, y, z = centre_top
        for side in (-1, 1):
            self.block([x + side * width / 2, y / 2, z], [0.3, y, 0.3], material, base="Post")
        self.block([x, y - 0.15, z], [width + 0.3, 0.3, 0.3], material, base="Beam")

    def barrel(self, base_centre):
        return self.add(inst("barrel", self.unique("Barrel"), pos=[base_centre[0], base_centre[1] + 0.6, base_centre[2]]))

    def barrels(self, centres):
        for c in centres:
            self.barrel(c)

    def enemy(self, feet, yaw=180):
        """An enemy standing with its feet at `feet`, facing -z (towards the ledge) unless `yaw`
        says otherwise. Levels with enemies need a navigation mesh (navmesh())."""
        o = {"template": "characters/enemy", "name": self.unique("Enemy"), "transform": {"position": vec(feet)}}
        if yaw:
            o["transform"]["rotation"] = [0, num(yaw), 0]
        return self.add(o)

    def enemies(self, feet_list):
        for feet in feet_list:
            self.enemy(feet)

    def navmesh(self, **settings):
        """The level walks on a navigation mesh baked from its static colliders
        (content/levels/navmesh/level_NN.json, see navmesh_file); `settings` override NAV_SETTINGS."""
        self.nav_settings = dict(NAV_SETTINGS, **settings)
        self.settings["m_navMeshData"] = {"asset": "levels/navmesh/level_%02d" % self.number}

    def push_trigger(self, centre, size):
        return self.add(inst("push_trigger", self.unique("PushTrigger"), pos=centre, scale=size))

    def ledge(self, height, back, material, width=5.0, depth=3.0, mark="hazard"):
        """The start of a push level: a ledge whose top is at `height` and whose front edge runs
        along z = 0, a stripe of `mark` along that edge, and the dummy standing `back` metres behind it.
        Standing back is what makes the push's power matter: a weak push only topples the dummy
        onto the ledge, a strong one carries it over the edge and into the course."""
        self.platform([0, height, -depth / 2], [width, height, depth], material)
        self.add(obj(self.unique("EdgeMark"), pos=[0, height + 0.005, -0.2], scale=[width, 0.01, 0.4],
                     components=visual("cube", mark, cast_shadows=False)))
        self.spawn([0, height, -back])

    # The character, its camera and the holding joints -----------------------------------------
    # The camera starts at `camera_offset` from the feet, looking at the hips, and keeps that
    # offset from them as it follows.

    def spawn(self, feet, camera_offset=None, yaw=0, pitch=0):
        if camera_offset is None:
            camera_offset = LEVEL_VIEWS.get(self.number, VIEW_AHEAD)
        self.spawn_point = feet
        self.add(obj("PlayerSpawn", tag="PlayerSpawn", pos=feet, rot=[pitch, yaw, 0] if yaw or pitch else None))
        eye = [feet[k] + camera_offset[k] for k in range(3)]
        target = [feet[0], feet[1] + 1.0, feet[2]]
        self.add(inst("game_camera", "GameCamera", pos=eye, rot=look_rotation(eye, target)))

    def crane(self, base, swing=0.0):
        """The harbour crane with its foot at `base`; its hook starts `swing` degrees back from
        straight down (a pendulum, let go when the attempt starts). The character hangs under the
        hook, along the cable."""
        x, y, z = base
        o = inst("crane", "Crane", pos=base)
        if swing:
            o["overrides"] = {"Swing": {"transform": {"rotation": [num(swing), 0, 0]}}}
        self.add(o)
        self.joints["m_playerJoint"] = {"ref": "Crane/Swing", "component": "ConfigurableJoint"}
        # A turn about x by +swing takes down (0, -1, 0) to (0, -cos, -sin): back along -z. The
        # camera looks from the side, where a swing reads.
        down, back = math.cos(math.radians(swing)), math.sin(math.radians(swing))
        reach = CRANE_CABLE + HOOK_DROP
        self.spawn([x, y + CRANE_PIVOT - reach * down, z - reach * back], camera_offset=(6.0, 2.0, -7.0),
                   pitch=swing)

    def toy_crane(self, start, travel, speed):
        """The toy crane with its hook over `start` (on the floor below it) when the attempt
        starts; then the hook runs `travel` metres along +z at `speed` metres a second, and back."""
        self.add(inst("toy_crane", "ToyCrane", pos=start, overrides={"Trolley": {"components": {
            "BasicTranslator": {"m_targetPositions": [[0, 0, num(travel)], [0, 0, 0]], "m_speed": num(speed)}}}}))
        x, y, z = start
        self.joints["m_playerJoint"] = {"ref": "ToyCrane/Trolley", "component": "ConfigurableJoint"}
        self.spawn([x, y + TOY_HOOK - HOOK_DROP, z], camera_offset=(0, 3.0, -9.0))

    def cart(self, position, camera_offset=(0, 3.4, -7.5)):
        """The vehicle at `position` (its runners on the ground) with the character standing in it."""
        self.add(inst("cart", "Cart", pos=position))
        self.joints["m_playerJoint"] = {"ref": "Cart", "component": "ConfigurableJoint"}
        self.joints["m_jointLegL"] = {"ref": "Cart", "component": "FixedJoint"}
        self.joints["m_jointLegR"] = {"ref": "Cart", "component": "HingeJoint"}
        self.spawn([position[0], position[1] + CART_FLOOR, position[2]], camera_offset=camera_offset)

    def try_skin(self, skin_index):
        """The skin offered for good after a win of this level (its index in the skin catalogue,
        tools/make_skins.py); the keep-skin offer shows it while the player does not own it."""
        self.settings["m_trySkinIndex"] = skin_index

    def stars(self, minimum, two, three):
        self.settings["m_winConditionMinScore"] = minimum
        self.settings["m_minScore2Stars"] = two
        self.settings["m_minScore3Stars"] = three

    def build(self):
        t = THEMES[self.theme]
        root_type = "LevelManager" if "LevelManager" not in PENDING_TYPES else "ScenePrefabBase"
        manager = {"type": root_type}
        if root_type == "LevelManager":
            manager.update({"m_type": self.level_type, "m_inputType": self.input_type})
            manager.update(self.settings)
            manager.update(self.joints)
        manager.update({
            "m_overrideRenderSettings": True,
            "m_skyBoxMaterial": mat(t["sky"]),
            "m_ambientMode": "Trilight",
            "m_ambientSkyColor": vec(dim(t["ambient"][0])),
            "m_ambientEquatorColor": vec(dim(t["ambient"][1])),
            "m_ambientGroundColor": vec(dim(t["ambient"][2])),
            "m_ambientIntensity": num(t.get("ambient_intensity", 1.0)),
            "m_enableFog": t.get("fog") is not None,
            "m_fogColor": vec(t["fog"] if t.get("fog") is not None else [1, 1, 1, 1]),
            "m_directionalLightIntensity": num(t["sun"][1]),
            "m_directionalLightColor": vec(t["sun"][0]),
        })
        return {"name": self.name(), "components": [manager], "children": self.children}


THEMES = {
    "meadow": {"sky": "sky_meadow", "ambient": ([0.62, 0.72, 0.90, 1], [0.52, 0.56, 0.54, 1], [0.30, 0.34, 0.26, 1]),
               "sun": ([1.0, 0.97, 0.90, 1], 1.0)},
    "desert": {"sky": "sky_desert", "ambient": ([0.70, 0.74, 0.86, 1], [0.70, 0.58, 0.44, 1], [0.44, 0.32, 0.22, 1]),
               "sun": ([1.0, 0.90, 0.74, 1], 1.1), "fog": [0.96, 0.84, 0.66, 1]},
    "volcano": {"sky": "sky_volcano", "ambient": ([0.34, 0.16, 0.14, 1], [0.40, 0.20, 0.14, 1], [0.20, 0.08, 0.06, 1]),
                "sun": ([1.0, 0.58, 0.40, 1], 0.9), "fog": [0.44, 0.14, 0.08, 1]},
    "candy": {"sky": "sky_candy", "ambient": ([0.80, 0.72, 0.96, 1], [0.90, 0.70, 0.80, 1], [0.56, 0.44, 0.52, 1]),
              "sun": ([1.0, 0.92, 0.96, 1], 1.0)},
    "forge": {"sky": "sky_dusk", "ambient": ([0.38, 0.32, 0.56, 1], [0.56, 0.38, 0.36, 1], [0.20, 0.16, 0.18, 1]),
              "sun": ([1.0, 0.66, 0.48, 1], 0.9), "fog": [0.50, 0.34, 0.42, 1]},
    "harbour": {"sky": "sky_harbour", "ambient": ([0.60, 0.72, 0.88, 1], [0.60, 0.66, 0.70, 1], [0.24, 0.32, 0.40, 1]),
                "sun": ([1.0, 0.98, 0.94, 1], 1.0)},
    "night": {"sky": "sky_night", "ambient": ([0.22, 0.26, 0.50, 1], [0.24, 0.26, 0.40, 1], [0.08, 0.08, 0.14, 1]),
              "ambient_intensity": 1.3, "sun": ([0.66, 0.74, 1.0, 1], 0.7), "fog": [0.10, 0.14, 0.30, 1]},
    "sunset": {"sky": "sky_sunset", "ambient": ([0.52, 0.48, 0.70, 1], [0.86, 0.56, 0.40, 1], [0.30, 0.22, 0.20, 1]),
               "sun": ([1.0, 0.70, 0.44, 1], 1.0)},
    "hills": {"sky": "sky_hills", "ambient": ([0.62, 0.74, 0.92, 1], [0.56, 0.62, 0.54, 1], [0.28, 0.36, 0.24, 1]),
              "sun": ([1.0, 0.98, 0.92, 1], 1.05)},
    "gold": {"sky": "sky_gold", "ambient": ([0.90, 0.76, 0.50, 1], [0.80, 0.66, 0.40, 1], [0.44, 0.32, 0.16, 1]),
             "sun": ([1.0, 0.90, 0.64, 1], 1.1), "fog": [1.0, 0.88, 0.60, 1]},
    "factory": {"sky": "sky_factory", "ambient": ([0.56, 0.58, 0.62, 1], [0.50, 0.50, 0.50, 1], [0.30, 0.30, 0.30, 1]),
                "sun": ([0.94, 0.96, 1.0, 1], 0.85), "fog": [0.62, 0.62, 0.62, 1]},
    "arctic": {"sky": "sky_arctic", "ambient": ([0.74, 0.82, 0.96, 1], [0.80, 0.86, 0.92, 1], [0.60, 0.66, 0.74, 1]),
               "sun": ([0.92, 0.96, 1.0, 1], 1.0), "fog": [0.90, 0.94, 1.0, 1]},
    "toy": {"sky": "sky_toy", "ambient": ([0.70, 0.84, 0.96, 1], [0.70, 0.76, 0.70, 1], [0.40, 0.46, 0.36, 1]),
            "sun": ([1.0, 1.0, 0.96, 1], 1.05)},
    "canyon": {"sky": "sky_canyon", "ambient": ([0.62, 0.68, 0.86, 1], [0.74, 0.52, 0.38, 1], [0.36, 0.22, 0.14, 1]),
               "sun": ([1.0, 0.86, 0.66, 1], 1.1), "fog": [0.92, 0.70, 0.52, 1]},
    "storm": {"sky": "sky_storm", "ambient": ([0.28, 0.26, 0.40, 1], [0.30, 0.26, 0.34, 1], [0.10, 0.08, 0.12, 1]),
              "ambient_intensity": 1.3, "sun": ([0.80, 0.76, 1.0, 1], 0.75), "fog": [0.20, 0.18, 0.28, 1]},
    "grand": {"sky": "sky_grand", "ambient": ([0.60, 0.70, 0.90, 1], [0.70, 0.64, 0.58, 1], [0.30, 0.32, 0.28, 1]),
              "sun": ([1.0, 0.94, 0.86, 1], 1.0)},
}


# --- The levels ---------------------------------------------------------------------------------



def level_01():
    """Stairs and coins: one long fall down two flights onto the meadow."""
    lv = Level(1, "First Steps", "meadow")
    lv.ledge(5.0, 0.7, "stone")
    bottom = lv.stairs([0, 5.0, 0], "stone")
    bottom = lv.stairs(bottom, "stone_dark")
    lv.platform([0, bottom[1], bottom[2] + 10], [30, 1, 20], "grass")
    lv.platform([0, bottom[1], -2], [30, 1, 14], "grass")  # ground under the top platform
    lv.coins([0, 4.6, 1.0], [0, -0.55, 0.9], 5)
    lv.coins([0, 2.2, 5.2], [0, -0.55, 0.9], 4)
    return lv


def level_02():
    """A sandstone slide that ends in a glass pane and a row of crates."""
    lv = Level(2, "Slippery Slope", "desert")
    lv.ledge(6.0, 1.6, "sandstone")
    low = lv.ramp([0, 6.0, 0], 4.5, 4.0, 9.0, "sand")
    lv.platform([0, low[1], low[2] + 9], [24, 1, 18], "sand")
    lv.platform([0, low[1], -3], [24, 1, 10], "sand")
    lv.glass([0, low[1], low[2] + 2.5])
    for i, x in enumerate([-1.2, 0.0, 1.2]):
        lv.block([x, low[1] + 0.5, low[2] + 6.5], [1, 1, 1], "wood")
    lv.block([-0.6, low[1] + 1.5, low[2] + 6.5], [1, 1, 1], "wood_dark")
    lv.coins([0, 5.4, 2.0], [0, -0.9, 2.0], 4)
    return lv


def level_03():
    """Down the basalt steps onto the finish pad, with a lava moat right behind it for pushes too hard."""
    lv = Level(3, "Hot Feet", "volcano")
    lv.ledge(4.0, 1.0, "basalt", mark="stone")  # a yellow edge would read as lava here
    bottom = lv.stairs([0, 4.0, 0], "basalt")
    # The 4 x 4 m pad just past the bottom step, and nothing but lava behind its far edge.
    lv.platform([0, bottom[1], bottom[2] + 1.6], [8, 1, 3.2], "ash")
    lv.finish([0, bottom[1] + 0.01, bottom[2] + 1.6])
    moat = bottom[2] + 3.2
    lv.lava([0, bottom[1] - 1.5, moat + 2.0], [12, 3, 4])
    lv.platform([0, bottom[1], moat + 4.0 + 4.0], [12, 1, 8], "ash")
    lv.platform([0, bottom[1], -3], [12, 1, 8], "ash")
    lv.try_skin(4)  # Top Hat: a new player meets the offer within the first levels
    return lv


def level_04():
    """Trampolines in a row out from the ledge, and a tall wall behind the last: a push that only
    drops the dummy lands on the floor before the first pad; a good one bounces from pad to pad
    and splats against the wall."""
    lv = Level(4, "Bounce House", "candy")
    lv.ledge(4.0, 1.6, "candy_pink")
    lv.platform([0, 0, 9], [14, 1, 26], "candy_mint")
    for z, x in [(3.6, 0), (6.8, 0), (10.0, 0.4)]:
        lv.trampoline([x, 0, z])
    lv.block([0, 2.0, 12.8], [6, 4, 1], "candy_lemon")
    lv.coins([0, 3.5, 3.6], [0, 0, 3.2], 3)
    return lv


def level_05():
    """A metal ramp under two swinging hammers."""
    lv = Level(5, "Hammer Time", "forge")
    lv.ledge(5.0, 1.6, "metal_dark", width=6)
    low = lv.ramp([0, 5.0, 0], 5.0, 4.5, 12.0, "metal")
    lv.platform([0, low[1], low[2] + 8], [20, 1, 16], "rust")
    lv.platform([0, low[1], -3], [20, 1, 10], "rust")
    lv.hammer([0, 5.0 - 4.5 * 4.0 / 12.0 - 0.3, 4.0], start_angle=55)
    lv.hammer([0, 0.5, low[2] + 2.0], start_angle=-50)
    lv.coins([0, 3.3, 6.0], [0, -0.8, 2.2], 3)
    return lv


def level_06():
    """Hanging from a harbour crane that swings out over the water: let go as it swings forward to
    fly across to the pier and its barrels; too early drops onto the quay, too late into the sea."""
    lv = Level(6, "Let Go", "harbour", input_type="ClickToEject")
    deep = 4.0
    lv.lava([0, -1.5, 10], [60, 3, 70], kind="water")
    quay, edge = 3.0, 2.0
    lv.platform([0, quay, edge - 4.0], [8, quay + deep, 8], "wood")
    lv.block([0, quay + 0.1, edge - 0.2], [8, 0.2, 0.4], "hazard")
    pier, start = 1.0, 8.5
    lv.platform([0, pier, start + 7.0], [10, pier + deep, 14], "concrete")
    lv.block([1.5, pier + 0.5, start + 5.0], [1, 1, 1], "wood")
    lv.block([-1.8, pier + 0.5, start + 7.5], [1, 1, 1], "wood")
    lv.barrels([[-0.6, pier, start + 2.5], [0.8, pier, start + 3.2], [-1.2, pier, start + 4.2],
                [0.4, pier, start + 4.8]])
    lv.crane([0, quay, edge], swing=45)
    lv.coins([0, 6.5, edge + 1.5], [0, -0.6, 1.6], 3)
    lv.stars(16000, 26000, 50000)
    lv.try_skin(8)  # Party
    return lv


def level_07():
    """A crystal slope at night with three panes of glass to crash through."""
    lv = Level(7, "Glass Gallery", "night")
    lv.ledge(6.0, 1.6, "night_stone")
    low = lv.ramp([0, 6.0, 0], 4.5, 5.0, 14.0, "crystal")
    lv.platform([0, low[1], low[2] + 8], [20, 1, 16], "night_stone")
    lv.platform([0, low[1], -3], [20, 1, 10], "night_stone")
    for k, z in enumerate([3.5, 8.0, 12.5]):
        y = 6.0 - 5.0 * z / 14.0
        lv.block([0, y - 1.0, z], [4.4, 2.0, 0.4], "night_stone")  # a sill the pane stands on
        lv.glass([0, y, z])
    lv.glass([0, low[1], low[2] + 3.0])
    lv.coins([0, 5.6, 1.5], [0, -1.6, 4.5], 3)
    return lv


def level_08():
    """Quarry steps down to a ring of explosive barrels."""
    lv = Level(8, "Kaboom", "sunset")
    lv.ledge(4.8, 1.3, "sandstone")
    bottom = lv.stairs([0, 4.8, 0], "sandstone", rise_scale=1.0)
    bottom = lv.stairs(bottom, "sand", rise_scale=1.0)
    lv.platform([0, bottom[1], bottom[2] + 10], [24, 1, 20], "sand")
    lv.platform([0, bottom[1], -3], [24, 1, 14], "sand")
    z = bottom[2]
    lv.barrels([[0, bottom[1], z + 1.6], [-1.3, bottom[1], z + 2.4], [1.3, bottom[1], z + 2.4],
                [0, bottom[1], z + 4.5]])
    lv.coins([0, bottom[1] + 3.5, z + 2.5], [0, 0, 1.2], 3)
    return lv


def level_09():
    """A soapbox cart along an embankment through a lake: round the hay bales, then take the lip on
    the right into the glass and the barrels; the wall on the left only throws the dummy onto the
    meadow. Off the embankment the cart sinks."""
    lv = Level(9, "Soapbox", "hills", input_type="DriveVehicle")
    track, half, end, deep = 4.0, 4.5, 27.0, 4.0
    lv.lava([0, -1.5, 20], [70, 3, 80], kind="water")
    lv.platform([0, track, (end - 3.0) / 2], [2 * half, track + deep, end + 3.0], "concrete")
    lv.wall([0, track + 0.5, 17.0], [1.2, 1.0, 1.0], "wood")  # hay bales in the middle of the track
    # The end: a wall on the left, the lip of a jump on the right, the meadow 3 m below.
    gap = 0.5
    lv.wall([(gap - half) / 2, track + 0.6, end - 0.2], [half + gap, 1.2, 0.4])
    lip = [(gap + half) / 2, track, end - 0.4]
    lv.push_trigger([lip[0], track + 1.0, lip[2]], [half - gap, 2.0, 0.8])
    lv.block([lip[0], track + 0.02, lip[2]], [half - gap, 0.04, 0.8], "hazard")
    meadow = 1.0
    lv.platform([0, meadow, end + 10], [20, meadow + deep, 20], "grass")
    # What the jump flies into: two panes on a plinth, then a field of barrels on the meadow. The
    # dummy keeps drifting the way the cart was steered, so the targets reach out to the right.
    target = lip[0] + 1.5
    lv.block([target, meadow + 0.75, end + 4.0], [6.4, 1.5, 0.6], "stone")
    for dx in (-1.6, 1.6):
        lv.glass([target + dx, meadow + 1.5, end + 4.0])
    lv.barrels([[target + dx, meadow, end + dz] for dx, dz in
                [(-2.4, 7.5), (-0.8, 7.5), (0.8, 7.5), (2.4, 7.5), (-1.6, 9.0), (0, 9.0), (1.6, 9.0),
                 (-0.8, 10.5), (0.8, 10.5)]])
    lv.coins([2.4, track + 1.0, 9.0], [0, 0, 3.0], 5)  # the line to the lip
    lv.cart([0, track, 0])
    lv.stars(20000, 45000, 65000)
    lv.try_skin(12)  # Neon Arrow
    return lv


def level_10():
    """Bonus: a golden slide strewn with coins."""
    lv = Level(10, "Gold Rush", "gold", level_type="Bonus")
    lv.ledge(8.0, 1.6, "gold", width=6, mark="wood_dark")  # yellow would vanish on gold
    low = lv.ramp([0, 8.0, 0], 6.0, 7.0, 16.0, "sand")
    lv.platform([0, low[1], low[2] + 8], [20, 1, 16], "sand")
    lv.platform([0, low[1], -3], [20, 1, 10], "sand")
    for row in range(5):
        z = 2.0 + row * 3.0
        y = 8.0 - 7.0 * z / 16.0 + 0.6
        lv.coins([-1.6, y, z], [1.6, 0, 0], 3)
    lv.coins([0, low[1] + 0.8, low[2] + 2], [0, 0, 1.5], 4)
    return lv


def level_11():
    """Factory floor: stairs with sliding pushers and a sweeping bar at the bottom."""
    lv = Level(11, "Conveyor Chaos", "factory")
    lv.ledge(5.0, 1.3, "metal_dark", width=6)
    bottom = lv.stairs([0, 5.0, 0], "metal", width_scale=1.5)
    bottom = lv.stairs(bottom, "concrete", width_scale=1.5)
    lv.platform([0, bottom[1], bottom[2] + 10], [24, 1, 20], "concrete")
    lv.platform([0, bottom[1], -3], [24, 1, 14], "concrete")
    lv.slider([-3.0, 3.6, 2.2], [1.0, 0.8, 0.8], [6.0, 0, 0], speed=3)
    lv.slider([3.0, 1.2, 6.5], [1.0, 0.8, 0.8], [-6.0, 0, 0], speed=4)
    lv.spinner([0, bottom[1], bottom[2] + 3.5], length=6.0)
    lv.coins([0, bottom[1] + 0.8, bottom[2] + 6], [0, 0, 1.2], 3)
    return lv


def level_12():
    """A jump from the snow ledge through a gust onto the finish pad; too much speed ends in the pool
    right behind it, too little on the ice before it."""
    lv = Level(12, "Wind Tunnel", "arctic")
    lv.ledge(5.0, 1.3, "snow")
    start, end = 3.0, 7.0  # the 4 x 4 m pad
    lv.platform([0, 0, start / 2 - 1], [8, 1, start + 2], "ice")
    lv.booster([0, 0, 1.8], strength=4)
    lv.finish([0, 0.01, (start + end) / 2])
    lv.platform([0, 0, (start + end) / 2], [8, 1, end - start], "snow")
    lv.lava([0, -1.5, end + 2.2], [10, 2.5, 4], kind="water")
    lv.platform([0, -3.0, end + 2.2], [10, 1, 4], "ice")  # the pool's floor
    lv.platform([0, 0, end + 8.4], [8, 1, 8], "snow")
    lv.coins([0, 3.5, 1.0], [0, -0.5, 1.2], 3)
    lv.try_skin(9)  # Ninja
    return lv


def level_13():
    """A toy crane carries the dummy from over the pad towards a trampoline that bounces it back
    onto the pad: let go over the pad for a short fall, over the trampoline for the big bounce; too
    late and it lands beyond, off the pad."""
    lv = Level(13, "Crane Game", "toy", input_type="ClickToEject")
    lv.platform([0, 0, 6], [16, 1, 24], "wood")
    lv.finish([0, 0.01, 1.0], size=1.6)
    # The trampoline's zone leans back towards the pad (its forward axis up and along -z).
    lv.add(inst("trampoline", lv.unique("Trampoline"), pos=[0, 0, 5.6], overrides={"Zone": {
        "transform": {"rotation": [-110, 0, 0]}, "components": {"TriggerAddForce": {"m_forceScale": 30}}}}))
    lv.block([-3, 1.0, 3.0], [1.5, 2, 1.5], "toy_red")
    lv.block([3, 0.75, 6.0], [1.5, 1.5, 1.5], "toy_yellow")
    lv.toy_crane([0, 0, -2.5], travel=9.0, speed=3.0)
    lv.coins([0, 4.0, 3.5], [0, 0, 1.5], 3)
    lv.stars(23000, 40000, 54000)
    return lv


def level_14():
    """A cart along the canyon rim; at the lip the dummy is launched across the chasm onto the far
    ledge, which lies to the left: aim left for its barrels. Past the lip, or off the rim, the cart
    drops into the river far below."""
    lv = Level(14, "Canyon Jump", "canyon", input_type="DriveVehicle")
    rim, half, lip, deep = 6.0, 3.5, 17.0, 6.0
    lv.lava([0, -3.0, 20], [70, 2, 80], kind="water")  # the river at the bottom of the chasm
    lv.platform([0, rim, (lip - 3.0) / 2], [2 * half, rim + deep, lip + 3.0], "sandstone")
    lip_half = 2.5
    lv.push_trigger([0, rim + 1.0, lip - 0.4], [2 * lip_half, 2.0, 0.8])
    lv.block([0, rim + 0.02, lip - 0.4], [2 * lip_half, 0.04, 0.8], "hazard")
    ledge = 3.0
    # The far ledge, from z = 21, reaches out to the left: a launch to the right misses it.
    lv.platform([-2.75, ledge, 32.0], [8.5, ledge + deep, 22], "sand")
    # The left of the ledge: a pane on a plinth in the flight, then a field of barrels.
    lv.block([-3.0, ledge + 0.5, 23.0], [3.2, 1.0, 0.6], "sandstone")
    lv.glass([-3.0, ledge + 1.0, 23.0])
    lv.barrels([[-3.6, ledge, 26.0], [-2.2, ledge, 26.8], [-4.2, ledge, 27.8], [-2.8, ledge, 28.8],
                [-3.8, ledge, 30.0], [-2.4, ledge, 31.0]])
    lv.coins([-1.6, rim + 1.0, 6.0], [-0.5, 0, 3.0], 4)  # the line to the left of the lip
    lv.coins([-2.8, rim + 0.5, 21.0], [-0.2, -0.8, 2.0], 3)  # over the chasm
    lv.cart([0, rim, 0])
    lv.stars(20000, 50000, 85000)
    return lv


def level_15():
    """Bonus: a stormy demolition yard of glass and barrels."""
    lv = Level(15, "Demolition", "storm", level_type="Bonus")
    lv.ledge(5.0, 1.3, "concrete", width=6)
    bottom = lv.stairs([0, 5.0, 0], "stone_dark", width_scale=1.5)
    bottom = lv.stairs(bottom, "concrete", width_scale=1.5)
    lv.platform([0, bottom[1], bottom[2] + 10], [24, 1, 20], "ash")
    lv.platform([0, bottom[1], -3], [24, 1, 14], "ash")
    z = bottom[2]
    lv.glass([0, bottom[1], z + 1.5])
    lv.barrels([[-1.0, bottom[1], z + 3.5], [1.0, bottom[1], z + 3.5], [0, bottom[1], z + 5.0]])
    lv.glass([0, bottom[1], z + 7.0])
    lv.glass([-3.2, bottom[1], z + 4.0], yaw=90)
    lv.glass([3.2, bottom[1], z + 4.0], yaw=90)
    lv.coins([0, bottom[1] + 2.0, z + 2.5], [0, 0, 1.5], 3)
    return lv


def level_16():
    """The grand tour: stairs, glass, a slider, barrels, a trampoline and a gust."""
    lv = Level(16, "Grand Tour", "grand")
    lv.ledge(7.0, 1.3, "stone", width=6)
    bottom = lv.stairs([0, 7.0, 0], "stone", width_scale=1.3)
    bottom = lv.stairs(bottom, "stone_dark", width_scale=1.3)
    lv.platform([0, bottom[1], bottom[2] + 9], [10, 1, 18], "grass")
    z = bottom[2]
    lv.glass([0, bottom[1], z + 1.0])
    lv.slider([-3.0, bottom[1] + 0.4, z + 6.2], [1.0, 0.8, 0.8], [6.0, 0, 0], speed=2.5)
    lv.barrels([[-2.6, bottom[1], z + 3.5], [2.6, bottom[1], z + 3.5]])
    lv.trampoline([0, bottom[1], z + 8.0])
    lv.booster([0, bottom[1], z + 11.5], strength=12)
    lv.platform([0, bottom[1], -3], [20, 1, 14], "grass_dark")
    lv.coins([0, 6.0, 1.5], [0, -0.6, 0.9], 5)
    lv.coins([0, bottom[1] + 1.2, z + 5.5], [0, 0, 1.0], 4)
    return lv


def level_17():
    """A grass ramp down from the ledge into a meadow where four rivals wait among crates: they
    walk up towards the dummy, and a good push bowls it down the slope into them."""
    lv = Level(17, "Welcome Committee", "hills")
    lv.ledge(4.0, 1.2, "stone")
    low = lv.ramp([0, 4.0, 0], 4.0, 4.0, 8.0, "wood")
    lv.platform([0, low[1], low[2] + 9], [20, 1, 18], "grass")
    lv.platform([0, low[1], -3], [20, 1, 10], "grass")
    # Crates the rivals' paths go round.
    lv.block([-2.2, low[1] + 0.6, low[2] + 3.0], [1.2, 1.2, 1.2], "wood")
    lv.block([2.4, low[1] + 0.6, low[2] + 4.5], [1.2, 1.2, 1.2], "wood_dark")
    lv.enemies([[-1.0, low[1], low[2] + 1.5], [1.2, low[1], low[2] + 2.5], [0, low[1], low[2] + 5.0],
                [-2.6, low[1], low[2] + 6.5]])
    lv.coins([0, 3.6, 2.0], [0, -0.9, 2.0], 3)
    lv.stars(20000, 40000, 60000)
    lv.navmesh()
    return lv


def level_18():
    """A plank bridge slopes down across a dry gorge to the far plateau: rivals come up it towards
    the dummy, and the push sends it sliding down the planks into them; off the side it drops into
    the gorge."""
    lv = Level(18, "Bridge Brawl", "canyon")
    top, low = 4.0, 2.0
    lv.ledge(top, 1.3, "sandstone", width=6)
    lv.ramp([0, top, 0], 2.6, top - low, 12.0, "wood")  # the bridge, z 0 to 12
    for z, y in ((0.3, top), (11.7, low)):
        for x in (-1.45, 1.45):
            lv.block([x, y + 0.5, z], [0.25, 1.0, 0.25], "wood_dark", base="Post")
    lv.platform([0, low, 19.0], [14, low + 2.0, 14], "sandstone")  # the far plateau, z 12 to 26
    lv.platform([0, -2.0, 6.0], [20, 1, 40], "sand")  # the gorge's floor
    lv.block([-3.0, low + 0.6, 16.0], [1.2, 1.2, 1.2], "wood")
    lv.enemies([[0, 3.0, 6.0], [-0.5, low, 13.5], [0.8, low, 15.5], [-1.5, low, 18.0], [1.8, low, 19.0]])
    lv.coins([0, top + 0.2, 2.5], [0, -0.35, 2.0], 4)
    lv.stars(20000, 40000, 60000)
    lv.navmesh()
    return lv


def level_19():
    """Factory stairs down into a walled yard: the rivals wait in it, and once the push has tumbled
    the dummy down the steps they come for it round the walls."""
    lv = Level(19, "Pest Control", "factory")
    lv.ledge(3.0, 1.0, "concrete")
    bottom = lv.stairs([0, 3.0, 0], "metal")
    y, z = bottom[1], bottom[2]
    lv.platform([0, y, z + 9], [18, 1, 18], "concrete")
    lv.platform([0, y, -3], [18, 1, 10], "concrete")
    # Two walls with their gaps at opposite ends: paths from the back of the yard zigzag round them.
    lv.wall([-2.0, y + 0.75, z + 5.0], [10, 1.5, 0.4], "rust")
    lv.wall([2.0, y + 0.75, z + 9.0], [10, 1.5, 0.4], "rust")
    lv.barrel([-5.5, y, z + 7.0])
    lv.enemies([[1.5, y, z + 2.0], [-1.5, y, z + 2.5], [5.0, y, z + 7.0], [-4.5, y, z + 11.0],
                [0.5, y, z + 12.5], [4.0, y, z + 14.0]])
    lv.coins([0, 2.4, 1.0], [0, -0.55, 0.9], 4)
    # The steps are 0.5 m: the mesh climbs them so the rivals head for the stairs, though a
    # walker's capsule stops at the first step.
    lv.stars(20000, 40000, 60000)
    lv.navmesh(agentMaxClimb=0.55)
    return lv


def level_20():
    """A slide down into a yard that a ram sweeps round and round, then panes of glass that burst
    into shards: the push decides when the dummy reaches the ram's path as much as how far it goes."""
    lv = Level(20, "Rush Hour", "sunset")
    lv.ledge(5.0, 1.6, "sandstone", width=6)
    low = lv.ramp([0, 5.0, 0], 5.0, 4.5, 12.0, "sand")
    lv.platform([0, low[1], low[2] + 9], [20, 1, 18], "sand")
    lv.platform([0, low[1], -3], [20, 1, 10], "sand")
    z = 6.0
    y = 5.0 - 4.5 * z / 12.0
    lv.block([0, y - 1.0, z], [4.4, 2.0, 0.4], "sandstone")  # a sill the pane stands on
    lv.glass([0, y, z], shatter=True)
    lv.sweeper([0, low[1] + 0.7, low[2] + 2.6], speed=4)
    lv.glass([0, low[1], low[2] + 5.5], shatter=True)
    lv.glass([0, low[1], low[2] + 8.5], shatter=True)
    lv.coins([0, 4.4, 2.0], [0, -1.1, 3.0], 3)
    lv.stars(20000, 40000, 60000)
    return lv


def level_21():
    """A slide down to the quay where crates hang on ropes from a gantry: a soft landing only swings
    them, a hard blow cuts a rope and the crate comes down, and the next one waits further on."""
    lv = Level(21, "Cut Loose", "harbour")
    lv.ledge(6.0, 1.6, "wood_dark", width=6)
    low = lv.ramp([0, 6.0, 0], 5.0, 5.5, 10.0, "wood")
    lv.platform([0, low[1], low[2] + 9], [20, 1, 18], "concrete")
    lv.platform([0, low[1], -3], [20, 1, 10], "concrete")
    top = low[1] + 0.8 + CRATE_ROPE  # each crate hangs 0.3 m clear of the quay
    for z, xs in ((low[2] + 1.5, (0,)), (low[2] + 5.0, (-1.1, 1.1))):
        lv.gantry([0, top + 0.3, z], 5.0)
        for x in xs:
            lv.hanging_crate([x, top, z])
    lv.coins([0, 5.2, 2.0], [0, -1.6, 3.0], 3)
    lv.stars(20000, 40000, 60000)
    return lv


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19, level_20, level_21]


# --- Star thresholds from the balance grid --------------------------------------------------------

# Share of a push level's grid that may lose, inclusive bounds (pratfall balance checks the same
# share over all push levels).
LOSING_SHARE = (0.25, 0.65)
# Two stars from this quantile of the grid's winning scores, three stars from this one.
TWO_STARS_QUANTILE = 0.5
THREE_STARS_QUANTILE = 0.8
# The weakest push of the grid: it never earns three stars.
WEAKEST_POWER = 0.1


def quantile(sorted_scores, q):
    """The nearest-rank quantile of a sorted, non-empty list."""
    rank = max(1, math.ceil(q * len(sorted_scores)))
    return sorted_scores[rank - 1]


def at_or_below(score, floor):
    """`score` rounded down to a round number, but above `floor` (None: no floor)."""
    for step in (1000, 500, 100, 10):
        rounded = score // step * step
        if floor is None or rounded > floor:
            return rounded
    return score


def push_minimum(reachable, attempts):
    """The minimum score of a push level: where the grid's scores jump the most.

    `reachable` are the sorted scores of the pushes that can win. The minimum goes into the widest
    gap (as a ratio) between two neighbouring scores such that LOSING_SHARE of the grid loses, so
    the pushes that fell short sit below it and those that made it into the course above. Where
    the pad already decides that share (enough pushes end off it or in the pool), every push that
    reached it wins."""
    unreachable = attempts - len(reachable)
    fewest = math.ceil(LOSING_SHARE[0] * attempts) - unreachable
    most = math.floor(LOSING_SHARE[1] * attempts) - unreachable
    if fewest <= 0:
        return at_or_below(reachable[0], None)
    best = None
    for below in range(fewest, min(most, len(reachable) - 1) + 1):
        ratio = reachable[below] / max(1, reachable[below - 1])
        if best is None or ratio > best[0]:
            best = (ratio, below)
    if best is None:
        return None
    below = best[1]
    return at_or_below(reachable[below], reachable[below - 1])


def least_effort(kind, attempt):
    """Whether a grid attempt is the least the player can do: a push at the weakest power, or a
    drive without steering. Every moment of a release is a choice, so none is."""
    if kind == "Default":
        return abs(attempt.get("power", 1.0) - WEAKEST_POWER) < 1e-6
    if kind == "DriveVehicle":
        return abs(attempt.get("steer", 1.0)) < 1e-6
    return False


def balance_thresholds(level):
    """[minimum, two stars, three stars] for one level of balance's report, or (None, reason).

    Only the attempts whose end left the result to the score (`score_decides`: at rest on the
    finish pad, or anywhere in a level without one) can win; their scores are what the thresholds
    are set from. The rule:

    - The minimum sits where the grid's scores jump the most while 25 % to 65 % of the grid loses
      (push_minimum), or, where the goal already makes that many lose, at the lowest score that
      reached it. This holds for every input type: a driven or released level's five attempts
      lose two or three times.
    - Two and three stars sit at fixed quantiles of the winning scores (TWO_STARS_QUANTILE,
      THREE_STARS_QUANTILE; with fewer than four wins two stars sit half way from the minimum to
      three stars); three stars also need more than the least the player can do scores
      (a push at the weakest power, driving straight on), so that never earns them. Values are
      rounded down to a round number where that keeps them above the score below.
    """
    attempts = level.get("attempts") or []
    if not level.get("measurable", False) or not attempts:
        return None, "not measured"
    kind = level.get("input_type")
    reachable = sorted(a["score"] for a in attempts if a.get("score_decides"))
    if not reachable:
        return None, "no attempt can win at any score"
    minimum = push_minimum(reachable, len(attempts))
    if minimum is None:
        return None, "too few attempts can win"
    winning = [s for s in reachable if s >= minimum]
    weakest = [a["score"] for a in attempts
               if least_effort(kind, a) and a.get("score_decides") and a["score"] >= minimum]
    top_weak = max(weakest) if weakest else None
    if top_weak is not None and top_weak >= winning[-1]:
        least = "one at power %g" % WEAKEST_POWER if kind == "Default" else "driving straight on"
        return None, "the best attempt is %s: no threshold gives three stars to a better one only" % least
    three = quantile(winning, THREE_STARS_QUANTILE)
    if top_weak is not None and three <= top_weak:
        three = min(s for s in winning if s > top_weak)
    three = at_or_below(three, top_weak if top_weak is not None else minimum - 1)
    # With only a few wins (a driven or released level's grid) the median is one of the two ends:
    # two stars go half way between them instead.
    median = quantile(winning, TWO_STARS_QUANTILE) if len(winning) >= 4 else (minimum + three) // 2
    two = min(max(median, minimum), three)
    two = max(minimum, at_or_below(two, minimum - 1))
    return [minimum, two, three], None


def read_thresholds(root):
    path = os.path.join(root, THRESHOLDS_FILE)
    try:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    except FileNotFoundError:
        return {}
    if not isinstance(table, dict) or not all(
            isinstance(v, list) and len(v) == 3 and all(isinstance(n, int) for n in v) for v in table.values()):
        sys.exit("%s: expected {\"Level_NN\": [minimum, two stars, three stars], ...}" % THRESHOLDS_FILE)
    return table


def write_thresholds(root, table):
    text = "{\n" + ",\n".join('  "%s": [%d, %d, %d]' % (name, *table[name]) for name in sorted(table)) + "\n}\n"
    make_ragdoll.write_files(root, {THRESHOLDS_FILE: text})


def thresholds_from(root, report_path):
    """Sets the table's thresholds from balance's JSON line; returns the number of problems."""
    try:
        with open(report_path, encoding="utf-8") as f:
            report = json.loads(f.readline())
        levels = report["levels"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("%s: not a line of `pratfall balance --json` (%s)" % (report_path, e), file=sys.stderr)
        return 1
    table = read_thresholds(root)
    problems = 0
    for level in levels:
        name = level.get("name", "?")
        values, reason = balance_thresholds(level)
        if values is None:
            print("%s: thresholds kept (%s)" % (name, reason), file=sys.stderr)
            problems += reason != "not measured"
            continue
        table[name] = values
        print("%s: %d / %d / %d" % (name, *values))
    write_thresholds(root, table)
    return problems


# --- Output -------------------------------------------------------------------------------------


def dump(value):
    return make_ragdoll.dump(value, width=110)


def strip_pending(value):
    """Drops overrides of components whose types are pending, and empty overrides left behind."""
    if isinstance(value, dict):
        comps = value.get("components")
        if isinstance(comps, dict):
            for t in [t for t in comps if t.split("#")[0] in PENDING_TYPES]:
                del comps[t]
            if not comps:
                del value["components"]
        for key in list(value):
            strip_pending(value[key])
            if key == "overrides":
                for path in [p for p, change in value[key].items() if not change]:
                    del value[key][path]
                if not value[key]:
                    del value[key]
    elif isinstance(value, list):
        for v in value:
            strip_pending(v)
    return value


def used_materials(value, found):
    if isinstance(value, dict):
        asset = value.get("asset")
        if isinstance(asset, str) and asset.startswith("levels/materials/"):
            found.add(asset[len("levels/materials/"):])
        for v in value.values():
            used_materials(v, found)
    elif isinstance(value, list):
        for v in value:
            used_materials(v, found)


def level_list(levels):
    """The level loader's list in the game scene, as one object with the ScenePrefabManager."""
    return [{"asset": "levels/level_%02d" % lv.number} for lv in levels]


def game_scene_text(root, levels):
    """The game scene with its ScenePrefabManager's level list replaced; None when it has none."""
    path = os.path.join(root, GAME_SCENE)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    key = '"m_scenePrefabs"'
    start = text.find(key)
    if start < 0:
        return None
    open_at = text.index("[", start)
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "[":
            depth += 1
        elif text[i] == "]":
            depth -= 1
            if depth == 0:
                close_at = i
                break
    items = ", ".join(json.dumps(item) for item in level_list(levels))
    return text[:open_at] + "[" + items + "]" + text[close_at + 1:]


# The agent the levels' navigation meshes are built for: the enemy's walker (tools/make_enemy.py)
# with a little room to spare. Keys are NavMeshBuildSettings' fields.
NAV_SETTINGS = {"agentRadius": 0.4, "agentHeight": 1.8, "agentMaxClimb": 0.3, "agentMaxSlope": 40,
                "cellSize": 0.15, "cellHeight": 0.1}
NAV_DIR = os.path.join(LEVEL_DIR, "navmesh")


def navmesh_file(root, lv):
    """The navigation data file of a level with a navigation mesh: (relative path, text). The bake
    (`pratfall navmesh bake`) fills in the polygons; the file is kept as it is while its settings
    are the table's, and otherwise starts over with the settings alone (not baked, which the
    content check reports)."""
    relative = os.path.join(NAV_DIR, "level_%02d.json" % lv.number)
    settings = {k: num(v) for k, v in lv.nav_settings.items()}
    try:
        with open(os.path.join(root, relative), encoding="utf-8") as f:
            text = f.read()
        if json.loads(text).get("m_settings") == settings:
            return relative, text
    except (OSError, ValueError):
        pass
    return relative, dump({"type": "NavMeshData", "m_settings": settings})


def outputs(root):
    """Every generated file: relative path -> text."""
    files = {}
    found = set()
    for name, make in PARTS.items():
        template = strip_pending(make())
        used_materials(template, found)
        files[os.path.join(PART_DIR, name + ".json")] = dump(template)
    levels = [make() for make in LEVELS]
    thresholds = read_thresholds(root)
    for lv in levels:
        if lv.name() in thresholds:
            lv.stars(*thresholds[lv.name()])
        if "m_winConditionMinScore" not in lv.settings:
            sys.exit("%s has no star thresholds: give it lv.stars() or an entry in %s" % (lv.name(), THRESHOLDS_FILE))
    for lv in levels:
        template = strip_pending(lv.build())
        used_materials(template, found)
        files[os.path.join(LEVEL_DIR, "level_%02d.json" % lv.number)] = dump(template)
        if lv.nav_settings is not None:
            relative, text = navmesh_file(root, lv)
            files[relative] = text
    for name in sorted(found):
        files[os.path.join(MATERIAL_DIR, name + ".json")] = dump(material_json(name))
    scene = game_scene_text(root, levels)
    if scene is not None:
        files[GAME_SCENE] = scene
    return files


def main():
    args = make_ragdoll.generator_arguments(__doc__, lambda parser: parser.add_argument(
        "--thresholds-from", metavar="FILE", help="set the star thresholds from `pratfall balance --json`'s line in FILE"))
    problems = 0
    if args.thresholds_from:
        if args.check:
            sys.exit("--thresholds-from writes the thresholds; it cannot be used with --check")
        problems = thresholds_from(args.root, args.thresholds_from)
    files = outputs(args.root)
    if not args.check:
        make_ragdoll.write_files(args.root, files)
        return 1 if problems else 0
    stale = make_ragdoll.stale_files(args.root, files)
    for folder in (PART_DIR, MATERIAL_DIR, LEVEL_DIR):
        absolute = os.path.join(args.root, folder)
        if os.path.isdir(absolute):
            for f in sorted(os.listdir(absolute)):
                relative = os.path.join(folder, f)
                if f.endswith(".json") and relative not in files:
                    stale.append(relative)
    for relative in stale:
        print("out of date (run tools/make_levels.py): " + relative, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
