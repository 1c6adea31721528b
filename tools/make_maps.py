#!/usr/bin/env python3
"""Generates the track pieces assets/Prefabs/Track/*.json and the twenty levels
assets/Maps/Map0.json ... Map19.json.

Every piece is built from the renderer's unit meshes (box, cylinder, sphere, cone, torus,
diamond, plane) in bright colours and carries the tag, collider and components the riding
reacts to. The levels are laid out from a fixed seed per map, so the output is reproducible:

    python3 tools/make_maps.py [--assets assets]

Layout rules (world units, the jet ski cruises at 20 units/s along +Z):
- three lanes at X = -3.5, 0.5 and 4.5; X = 0.5 is the line of the one-line variant, where
  every obstacle is passed by a trick the player owns on that map (jump: bars, floats, sharks;
  tornado: floats, rivals; barrel roll: the high gate; ramp boost: the gap after a double ramp);
- obstacles on the line are at least 45 units apart, 75 after a speed pad on the line, and
  never inside a ramp's take-off or landing stretch (the fields of bars that a fast flight
  clears aside);
- a level is a sequence of beats, each one of the patterns in PATTERNS: the first map of a
  pattern plays it early, and from level 10 on each band of three levels brings a new one
  (float slalom, ramp boost over a gap, rival packs, shark lines), played in every level of
  its band; later levels draw from every pattern they have met;
- level 1 opens with diamond lines to the left and right lanes and meets its first bar after
  some 8 s; levels 1-3 are short (some 20 s of riding); every level has something to ride for
  in its first and last 4 s;
- no line of the steering range runs clear of obstacles from start to end, so every level
  needs input; of the drafts that meet the rules, the one nearest to the curve's obstacle
  density (rows per 100 units, rising evenly) is kept;
- rivals are met before any lesson (a halt lets them ride on alone) and with no ramp in their
  way; sharks from Map8, the high gate from Map7; each skill is taught by a tutorial trigger on
  the first map played after it unlocks, just before the place where it pays off (the ramp
  boost's in the air over the first of two wide ramps).
"""

import argparse
import json
import math
import os
import random

CRUISE = 20.0
LANES = (-3.5, 0.5, 4.5)
LINE = 0.5
RAMP_SLOPE = 15.0
RAMP_LENGTH = 8.0
GRAVITY = 9.81

# The first map on which each skill can be used: the wins that unlock it, in unlock order
# (tornado after 3 wins, barrel roll after 4 more, ramp boost after 5 more; jump from the start).
UNLOCK_ORDER = (("Spin", 3), ("Roll", 4), ("Boost", 5))


def first_map_of_skills():
    first = {"Jump": 0}
    wins = 0
    for skill, amount in UNLOCK_ORDER:
        wins += amount
        first[skill] = wins  # after `wins` wins the player is on level wins + 1, i.e. Map<wins>
    return first


FIRST_MAP = first_map_of_skills()

# ---------------------------------------------------------------------------------------------
# Building blocks


def r(v):
    return round(v, 3)


def tr(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = [r(x) for x in pos]
    if rot is not None:
        t["rotation"] = [r(x) for x in rot]
    if scale is not None:
        t["scale"] = [r(x) for x in scale]
    return t


def mesh(name, kind, color, pos=None, rot=None, scale=None, opacity=None):
    material = {"color": color}
    if opacity is not None:
        material["opacity"] = opacity
    o = {"name": name, "components": [{"type": "MeshRenderer", "mesh": kind, "materials": [material]}]}
    t = tr(pos, rot, scale)
    if t:
        o["transform"] = t
    return o


def gem(name, crown, pavilion, scale):
    """The diamond mesh with its two faces coloured apart, so the cut shows at any size."""
    o = mesh(name, "Diamond", crown, scale=scale)
    o["components"][0]["materials"].append({"color": pavilion})
    return o


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": [r(x) for x in size]}
    if center is not None:
        c["center"] = [r(x) for x in center]
    if trigger:
        c["isTrigger"] = True
    return c


def obj(name, components=None, children=None, tag=None, pos=None, rot=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    t = tr(pos, rot, scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------------------------------------
# Track pieces (assets/Prefabs/Track)


def slope(name, tag, width, deck, stripe):
    """A ramp rising along +Z from the water to 2.07 units, its foot just below the surface."""
    return obj(name, tag=tag, pos=(0, 0.94, 0), rot=(-RAMP_SLOPE, 0, 0),
               components=[box_collider((width, 0.2, RAMP_LENGTH))],
               children=[mesh("Deck", "Box", deck, scale=(width, 0.2, RAMP_LENGTH))] +
               [mesh("Stripe%d" % i, "Box", stripe, pos=(0, 0.11, -3 + 2 * i), scale=(width * 0.9, 0.02, 0.5))
                for i in range(4)] +
               [mesh("RailL", "Box", stripe, pos=(-width / 2, 0.25, 0), scale=(0.2, 0.5, RAMP_LENGTH)),
                mesh("RailR", "Box", stripe, pos=(width / 2, 0.25, 0), scale=(0.2, 0.5, RAMP_LENGTH))])


def ramp_legs(width):
    return [mesh("Leg%d" % i, "Cylinder", "#8A5A2B", pos=(s * width / 2.3, 0.9, 3.2), scale=(0.3, 1.8, 0.3))
            for i, s in enumerate((-1, 1))]


def pieces():
    p = {}
    p["Ramp"] = obj("Ramp", children=[slope("Slope", "Ramp", 5, "#FF7A00", "#FFE600")] + ramp_legs(5))
    # Across the whole track: every lane takes off (the gaps that only a fast flight clears).
    p["RampWide"] = obj("RampWide", children=[slope("Slope", "Ramp", 12, "#FF7A00", "#FFE600")] + ramp_legs(12))
    p["EndingRamp"] = obj("EndingRamp", children=[
        slope("Slope", "Ending", 14, "#FF2E88", "#FFFFFF"),
        mesh("ArchL", "Cylinder", "#FFE600", pos=(-7.5, 3, 3.5), scale=(0.5, 6, 0.5)),
        mesh("ArchR", "Cylinder", "#FFE600", pos=(7.5, 3, 3.5), scale=(0.5, 6, 0.5)),
        mesh("Banner", "Box", "#00C2FF", pos=(0, 6.2, 3.5), scale=(15.5, 1, 0.3)),
        {"prefab": "Prefabs/Track/RotativeLight", "name": "LightL", "transform": tr((-7.5, 6.4, 3.2))},
        {"prefab": "Prefabs/Track/RotativeLight", "name": "LightR", "transform": tr((7.5, 6.4, 3.2)),
         "overrides": [{"path": "", "component": "RotativeLight", "field": "cycleDirection", "value": -1}]},
    ] + ramp_legs(14))
    # Warm on the blue lane: an orange deck in a yellow frame with white chevrons, seen from afar.
    p["SpeedPad"] = obj("SpeedPad", tag="Speed", pos=(0, 0.05, 0),
                        components=[box_collider((3, 1.2, 2), center=(0, 0.5, 0), trigger=True)],
                        children=[mesh("Frame", "Box", "#FFE600", scale=(3.6, 0.14, 3.2)),
                                  mesh("Pad", "Box", "#FF6A00", pos=(0, 0.03, 0), scale=(3.0, 0.14, 2.7))] +
                        [mesh("Arrow%d" % i, "Cone", "#FFFFFF", pos=(0, 0.12, -0.8 + 1.1 * i), rot=(90, 0, 0),
                              scale=(1.8, 0.8, 0.08)) for i in range(2)])
    p["SpeedStrip"] = obj("SpeedStrip", tag="Speed", pos=(0, 0.05, 0),
                          components=[box_collider((11, 1.2, 2), center=(0, 0.5, 0), trigger=True)],
                          children=[mesh("Frame", "Box", "#FFE600", scale=(11.6, 0.14, 3.2)),
                                    mesh("Pad", "Box", "#FF6A00", pos=(0, 0.03, 0), scale=(11, 0.14, 2.7))] +
                          [mesh("Arrow%d" % i, "Cone", "#FFFFFF", pos=(-4 + 4 * (i // 2), 0.12, -0.8 + 1.1 * (i % 2)),
                                rot=(90, 0, 0), scale=(1.8, 0.8, 0.08)) for i in range(6)])
    p["Ring"] = obj("Ring", tag="Rings", pos=(0, 1.3, 0),
                    components=[box_collider((2.6, 2.6, 0.6), trigger=True)],
                    children=[mesh("Torus", "Torus", "#FF3FD2", rot=(90, 0, 0), scale=(3.2, 3.2, 3.2)),
                              mesh("Glow", "Torus", "#FFE600", rot=(90, 0, 0), scale=(2.6, 2.6, 2.6), opacity=0.6)])
    p["DiamondGet"] = obj("DiamondGet", components=[{
        "type": "ParticleSystem",
        "main": {"duration": 0.4, "looping": False, "startLifetime": 0.4, "startSpeed": 4, "startSize": 0.25,
                 "startColor": "#FFB8EE", "playOnAwake": True, "maxParticles": 24, "stopAction": "Destroy"},
        "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
        "shape": {"enabled": True, "type": "Sphere", "radius": 0.3}}])
    p["Diamond"] = obj("Diamond", pos=(0, 1.2, 0),
                       components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.7},
                                   {"type": "PickableDiamond", "value": 1, "getVFX": "Prefabs/Track/DiamondGet"}],
                       children=[gem("Gem", "#FF5FD2", "#D4118F", scale=(1.1, 1.1, 1.1))])
    # Bars: the rider's trigger at chest height hits them, the hull passes beneath.
    for name, width in (("Bar", 4.5), ("BarWide", 13)):
        p[name] = obj(name, pos=(0, 1.4, 0),
                      components=[box_collider((width, 1.6, 0.5), trigger=True), {"type": "BarObstacle"}],
                      children=[mesh("Pole", "Cylinder", "#FF2B2B", rot=(0, 0, 90), scale=(0.35, width, 0.35))] +
                      [mesh("Band%d" % i, "Cylinder", "#FFFFFF", pos=(-width / 2 + (i + 0.5) * width / 5, 0, 0),
                            rot=(0, 0, 90), scale=(0.38, width / 10, 0.38)) for i in range(5)] +
                      [mesh("PostL", "Cylinder", "#FFE600", pos=(-width / 2, -0.7, 0), scale=(0.3, 2.8, 0.3)),
                       mesh("PostR", "Cylinder", "#FFE600", pos=(width / 2, -0.7, 0), scale=(0.3, 2.8, 0.3))])
    # The high gate: too tall to jump, passed by a barrel roll (the rider's collider is off).
    p["BarHigh"] = obj("BarHigh", pos=(0, 4.2, 0),
                       components=[box_collider((13, 7.2, 0.5), trigger=True), {"type": "BarObstacle"}],
                       children=[mesh("Pole%d" % i, "Cylinder", c, pos=(0, -2.8 + 1.4 * i, 0), rot=(0, 0, 90),
                                      scale=(0.35, 13, 0.35))
                                 for i, c in enumerate(("#FF2B2B", "#FFFFFF", "#FF2B2B", "#FFFFFF", "#FF2B2B"))] +
                       [mesh("PostL", "Cylinder", "#9B30FF", pos=(-6.5, -1.5, 0), scale=(0.4, 8.4, 0.4)),
                        mesh("PostR", "Cylinder", "#9B30FF", pos=(6.5, -1.5, 0), scale=(0.4, 8.4, 0.4))])
    # Floating obstacles: the rider's trigger hits them; a tornado knocks them away.
    p["Buoy"] = obj("Buoy", components=[box_collider((1.4, 2.2, 1.4), center=(0, 1.1, 0), trigger=True),
                                        {"type": "FloatObstacle"}],
                    children=[mesh("Float", "Sphere", "#FF3B30", pos=(0, 0.4, 0), scale=(1.3, 1.1, 1.3)),
                              mesh("Band", "Cylinder", "#FFFFFF", pos=(0, 0.5, 0), scale=(1.32, 0.25, 1.32)),
                              mesh("Mast", "Cylinder", "#FFE600", pos=(0, 1.4, 0), scale=(0.15, 1.4, 0.15)),
                              mesh("Top", "Cone", "#FF3B30", pos=(0, 2.2, 0), scale=(0.5, 0.5, 0.5))])
    p["Barrel"] = obj("Barrel", components=[box_collider((1.4, 2.0, 1.4), center=(0, 0.9, 0), trigger=True),
                                            {"type": "FloatObstacle"}],
                      children=[mesh("Body", "Cylinder", "#2BD957", pos=(0, 0.7, 0), scale=(1.2, 1.6, 1.2)),
                                mesh("HoopTop", "Cylinder", "#FFE600", pos=(0, 1.2, 0), scale=(1.25, 0.12, 1.25)),
                                mesh("HoopLow", "Cylinder", "#FFE600", pos=(0, 0.2, 0), scale=(1.25, 0.12, 1.25))])
    p["Log"] = obj("Log", components=[box_collider((4.5, 1.8, 1.0), center=(0, 0.7, 0), trigger=True),
                                      {"type": "FloatObstacle"}],
                   children=[mesh("Trunk", "Cylinder", "#A0522D", pos=(0, 0.3, 0), rot=(0, 0, 90),
                                  scale=(0.9, 4.5, 0.9)),
                             mesh("EndL", "Cylinder", "#F4C27A", pos=(-2.26, 0.3, 0), rot=(0, 0, 90),
                                  scale=(0.8, 0.02, 0.8)),
                             mesh("EndR", "Cylinder", "#F4C27A", pos=(2.26, 0.3, 0), rot=(0, 0, 90),
                                  scale=(0.8, 0.02, 0.8)),
                             mesh("Branch", "Cylinder", "#6B8E23", pos=(0.8, 0.9, 0), rot=(0, 0, -35),
                                  scale=(0.2, 1.0, 0.2))])
    # The shark: a fin cutting the water above a dark body just under the surface.
    p["Shark"] = obj("Shark", components=[box_collider((1.6, 2.0, 2.4), center=(0, 0.9, 0), trigger=True),
                                          {"type": "SharkObstacle"}],
                     children=[mesh("Body", "Sphere", "#334455", pos=(0, -0.35, 0), scale=(1.4, 0.5, 3.2)),
                               # Broadside to the camera behind the rider, swept back, pale tip.
                               mesh("Fin", "Cone", "#6E8296", pos=(0, 0.95, 0.2), rot=(0, 0, -12),
                                    scale=(1.5, 2.3, 0.35)),
                               mesh("FinTip", "Cone", "#FFFFFF", pos=(-0.17, 1.85, 0.2), rot=(0, 0, -12),
                                    scale=(0.38, 0.5, 0.37)),
                               mesh("Wake", "Torus", "#FFFFFF", pos=(0, 0.02, 0.2), scale=(3.0, 0.4, 2.2),
                                    opacity=0.8)])
    # Rival jet skis: driven down the track at 15 units/s; a floating obstacle on the same object.
    for colour, hull, rider in (("Green", "#22DD55", "#FFD400"), ("Purple", "#9B30FF", "#00E5FF"),
                                ("Orange", "#FF8C00", "#FF2E88")):
        p["Rival" + colour] = obj("Rival" + colour, pos=(0, 0.25, 0),
                                  components=[{"type": "Rigidbody", "mass": 1, "constraints": "FreezeRotation"},
                                              box_collider((1, 0.5, 2)), {"type": "EnemyJetSki"},
                                              {"type": "FloatObstacle"}],
                                  children=[mesh("Hull", "Box", hull, scale=(1, 0.45, 2)),
                                            mesh("Nose", "Cone", hull, pos=(0, 0, 1.2), rot=(90, 0, 0),
                                                 scale=(1, 0.5, 0.45)),
                                            mesh("Seat", "Box", "#222222", pos=(0, 0.3, -0.3), scale=(0.6, 0.2, 0.9)),
                                            mesh("Bars", "Cylinder", "#DDDDDD", pos=(0, 0.55, 0.45), rot=(0, 0, 90),
                                                 scale=(0.08, 0.8, 0.08)),
                                            mesh("Body", "Cylinder", rider, pos=(0, 0.9, -0.2), scale=(0.45, 0.7, 0.35)),
                                            mesh("Head", "Sphere", "#FFCC99", pos=(0, 1.45, -0.2), scale=(0.38, 0.38, 0.38)),
                                            mesh("Helmet", "Sphere", rider, pos=(0, 1.52, -0.22), scale=(0.42, 0.3, 0.42))])
    # The ramp boost is taught in the air: its volume starts above a rider on the water.
    for kind, center, height in (("Jump", 3, 8), ("Roll", 3, 8), ("Spin", 3, 8), ("Boost", 6.5, 6)):
        p["Tutorial" + kind] = obj("Tutorial" + kind,
                                   components=[box_collider((14, height, 0.6), center=(0, center, 0), trigger=True),
                                               {"type": "TriggerTutorial", "tutorialType": kind}])
    p["RotativeLight"] = obj("RotativeLight", components=[{"type": "RotativeLight", "cycleDuration": 1.2,
                                                           "cycleDirection": 1}],
                             children=[mesh("Hub", "Sphere", "#FFFFFF", scale=(0.5, 0.5, 0.5)),
                                       mesh("Beam", "Box", "#FFE600", scale=(2.4, 0.2, 0.2), opacity=0.8),
                                       mesh("LampA", "Sphere", "#FF2E88", pos=(1.2, 0, 0), scale=(0.45, 0.45, 0.45)),
                                       mesh("LampB", "Sphere", "#00E5FF", pos=(-1.2, 0, 0), scale=(0.45, 0.45, 0.45))])
    p["LightPost"] = obj("LightPost", children=[
        mesh("Post", "Cylinder", "#FFFFFF", pos=(0, 1.5, 0), scale=(0.25, 3, 0.25)),
        mesh("Foot", "Cylinder", "#C9C2B2", pos=(0, 0.1, 0), scale=(1.0, 0.4, 1.0)),
        {"prefab": "Prefabs/Track/RotativeLight", "name": "Light", "transform": tr((0, 3.2, 0))}])
    p["Palm"] = obj("Palm", children=[
        mesh("Trunk", "Cylinder", "#8B5A2B", pos=(0, 2.5, 0), rot=(0, 0, 8), scale=(0.45, 5, 0.45))] +
        [mesh("Leaf%d" % i, "Box", "#2ECC40", pos=(math.cos(a) * 1.2, 5.1, math.sin(a) * 1.2),
              rot=(0, -math.degrees(a), -25), scale=(2.6, 0.12, 0.7))
         for i, a in enumerate(k * math.pi / 3 for k in range(6))] +
        [mesh("Coconuts", "Sphere", "#6B4226", pos=(0.2, 4.8, 0), scale=(0.6, 0.5, 0.6))])
    p["Rock"] = obj("Rock", children=[mesh("Stone", "Sphere", "#9AA5B1", pos=(0, 0.4, 0), scale=(2.4, 1.6, 2)),
                                      mesh("Moss", "Sphere", "#7BC67B", pos=(0.3, 0.9, 0.2), scale=(1.2, 0.6, 1.0))])
    p["Hut"] = obj("Hut", children=[mesh("Walls", "Box", "#F4C27A", pos=(0, 1, 0), scale=(3, 2, 3)),
                                    mesh("Roof", "Cone", "#FF6F3C", pos=(0, 2.8, 0), scale=(4.4, 1.6, 4.4)),
                                    mesh("Door", "Box", "#8B5A2B", pos=(0, 0.7, -1.51), scale=(0.8, 1.4, 0.05))])
    p["Umbrella"] = obj("Umbrella", children=[mesh("Pole", "Cylinder", "#FFFFFF", pos=(0, 1.2, 0), scale=(0.1, 2.4, 0.1)),
                                              mesh("Shade", "Cone", "#FF2E88", pos=(0, 2.5, 0), scale=(3, 0.6, 3))])
    # The water's surface and the lane are drawn by the renderer's sea (the scene's lighting).
    p["Water"] = obj("Water", tag="Water", pos=(0, -0.5, 0), components=[box_collider((60, 1, 100))])
    p["Shore"] = obj("Shore", children=[mesh("Sand", "Box", "#FFE4A1", pos=(0, 0, 0), scale=(12, 0.6, 100)),
                                        mesh("Grass", "Box", "#5CD65C", pos=(2.5, 0.32, 0), scale=(7, 0.1, 100))])
    # The final zone: the deck chair the rider flies to (tag "CheckSuccess"), on a raft.
    p["FinalZone"] = obj("FinalZone", children=[
        obj("Transat", tag="CheckSuccess", pos=(0, 0.5, 0), components=[box_collider((3, 1, 3))],
            children=[mesh("Frame", "Box", "#FFFFFF", pos=(0, -0.3, 0), scale=(1.4, 0.15, 2.6)),
                      mesh("Seat", "Box", "#00C2FF", pos=(0, -0.15, -0.3), scale=(1.2, 0.1, 1.6)),
                      mesh("Back", "Box", "#00C2FF", pos=(0, 0.3, 0.75), rot=(-55, 0, 0), scale=(1.2, 0.1, 1.2)),
                      mesh("Stripe", "Box", "#FFFFFF", pos=(0, -0.09, -0.3), scale=(0.3, 0.02, 1.6))]),
        obj("Anchor", children=[obj("PosEnding", pos=(0, 0.3, 0))]),
        mesh("Raft", "Cylinder", "#C68642", pos=(0, -0.1, 0), scale=(7, 0.4, 7)),
        mesh("Rim", "Torus", "#FFE600", pos=(0, 0.1, 0), scale=(8.5, 2, 8.5)),
        {"prefab": "Prefabs/Track/Umbrella", "name": "Umbrella", "transform": tr((2, 0, 1))},
        {"prefab": "Prefabs/Track/LightPost", "name": "PostL", "transform": tr((-4.5, 0, 2.5))},
        {"prefab": "Prefabs/Track/LightPost", "name": "PostR", "transform": tr((4.5, 0, 2.5))},
        {"prefab": "Prefabs/Track/Palm", "name": "Palm", "transform": tr((-2.5, 0, 2.8))}])
    return p


# ---------------------------------------------------------------------------------------------
# Flight of a ramp jump, for the diamonds and rings set along it


def flight(speed=CRUISE):
    """Points (dz, height) of the jet ski's flight from the ramp's top edge until it meets the
    water; dz is measured from the ramp's centre. The ramp turns the forward speed into a
    climb of speed × tan(slope), capped at 20."""
    vy = min(speed * math.tan(math.radians(RAMP_SLOPE)), 20.0)
    top_dz = RAMP_LENGTH / 2 * math.cos(math.radians(RAMP_SLOPE))
    top_h = RAMP_LENGTH * math.sin(math.radians(RAMP_SLOPE)) + 0.25
    pts, t = [], 0.0
    while True:
        h = top_h + vy * t - GRAVITY / 2 * t * t
        if h < 0.25:
            return pts
        pts.append((top_dz + speed * t, h))
        t += 0.05


FLIGHT = flight()
LANDING_DZ = FLIGHT[-1][0]


# ---------------------------------------------------------------------------------------------
# Level layout


def level_length(index):
    """Levels 1-3 are short, about 20 s to the ending ramp, so a first session reaches its
    first wins quickly; from level 4 each level is 20 units longer than the one before."""
    return (440, 450, 460)[index] if index < 3 else 520 + 20 * (index - 3)


# The sideways room of the jet ski: its target stays within +-5, the rider's sphere is 0.35.
STEER_LIMIT = 5.0
RIDER_RADIUS = 0.35
# Widths (along X) of the obstacle pieces.
OBSTACLE_WIDTH = {"Bar": 4.5, "BarWide": 13, "BarHigh": 13, "Buoy": 1.4, "Barrel": 1.4, "Log": 4.5,
                  "Shark": 1.6, "RivalGreen": 1.0, "RivalPurple": 1.0, "RivalOrange": 1.0}
RIVAL_SPEED = 15.0
# Where rivals are met at the earliest: they start a quarter of the way there, past the spawn.
RIVAL_MEET_MIN = 150.0


class Level:
    def __init__(self, index, attempt=0):
        self.index = index
        self.rng = random.Random(1000 * (attempt + 1) + index)
        self.difficulty = index / 19.0
        self.length = level_length(index)
        self.end_ramp_z = self.length - 21
        self.children = []
        self.count = {}
        self.line_blocks = []      # (z0, z1) stretches of the line no obstacle may enter
        self.line_obstacles = []   # z of the obstacles on the line
        self.ramps = []            # (lane x, z)
        self.pads = []             # (x0, x1, z): speed pads and the boosts a ramp boost fires
        self.obstacles = []        # (piece, x, z)
        self.patterns = []         # (z, name) where each pattern starts
        self.gems = 0

    def owns(self, skill):
        return self.index >= FIRST_MAP[skill]

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return "%s%d" % (base, self.count[base])

    def place(self, prefab, x, z, y=None, name=None, overrides=None):
        o = {"prefab": "Prefabs/Track/" + prefab, "name": name or self.name(prefab)}
        pos = [r(x), 0, r(z)]
        piece = PIECES[prefab]
        base = piece.get("transform", {}).get("position", [0, 0, 0])
        pos[1] = r(base[1] if y is None else y)
        o["transform"] = {"position": pos}
        if overrides:
            o["overrides"] = overrides
        self.children.append(o)
        if prefab in OBSTACLE_WIDTH:
            self.obstacles.append((prefab, x, z))
        return o

    def snapshot(self):
        return {k: (list(v) if isinstance(v, list) else dict(v) if isinstance(v, dict) else v)
                for k, v in self.__dict__.items() if k != "rng"}

    def restore(self, state):
        self.__dict__.update(state)

    def mark(self, pattern, z):
        """An empty object named after the pattern that starts here; the map tool reads them."""
        self.patterns.append((z, pattern))
        self.children.append({"name": "Pattern:" + pattern, "transform": {"position": [0, 0, r(z)]}})

    # line bookkeeping ---------------------------------------------------------------------
    def line_free(self, z, gap=45):
        if any(a <= z <= b for a, b in self.line_blocks):
            return False
        return all(abs(z - o) >= gap for o in self.line_obstacles)

    def next_free(self, z, gap=45, also=()):
        """The first z' >= z (in steps of 1) where the line is free, and free at z' + each
        offset of `also`."""
        while not (self.line_free(z, gap) and all(self.line_free(z + dz) for dz in also)):
            z += 1
        return z

    def block_line(self, z0, z1):
        self.line_blocks.append((z0, z1))

    # content ------------------------------------------------------------------------------
    def diamonds_row(self, x, z, n, step=3.0, y=1.2):
        for i in range(n):
            self.place("Diamond", x, z + i * step, y=y)
        self.gems += n

    def diamonds_path(self, points, step=5.0):
        """Diamonds every `step` units along the broken line through `points` (x, z)."""
        for (x0, z0), (x1, z1) in zip(points, points[1:]):
            n = max(1, int(round((z1 - z0) / step)))
            for i in range(n):
                u = i / n
                self.place("Diamond", x0 + (x1 - x0) * u, z0 + (z1 - z0) * u, y=1.2)
                self.gems += 1

    def ramp(self, x, z, rings=False):
        self.place("Ramp", x, z)
        self.ramps.append((x, z))
        # Diamonds (or rings) along the flight, one unit above the hull: the rider's height.
        marks = [FLIGHT[k] for k in range(2, len(FLIGHT) - 3, 5)]
        for dz, h in marks:
            if rings and h > 2.4:
                self.place("Ring", x, z + dz, y=h + 0.9)
            else:
                self.place("Diamond", x, z + dz, y=h + 1.0)
                self.gems += 1
        if x == LINE:
            self.block_line(z - 8, z + LANDING_DZ + 12)

    def speed_pad(self, x, z):
        self.place("SpeedPad", x, z)
        self.pads.append((x - 1.5, x + 1.5, z))
        self.diamonds_row(x, z + 8, 6, step=5)
        if x == LINE:
            self.block_line(z, z + 75)

    def rings(self, x, z, n=3):
        for i in range(n):
            self.place("Ring", x, z + i * 8)

    def line_obstacle(self, prefab, z, x=LINE, y=None):
        self.place(prefab, x, z, y=y)
        self.line_obstacles.append(z)

    def side_obstacle(self, prefab, x, z, y=None):
        self.place(prefab, x, z, y=y)

    def clear_lines(self):
        """Stretches of X in the steering range that no obstacle of the level ever covers."""
        covered = sorted((x - OBSTACLE_WIDTH[p] / 2 - RIDER_RADIUS, x + OBSTACLE_WIDTH[p] / 2 + RIDER_RADIUS)
                         for p, x, _ in self.obstacles)
        clear, reach = [], -STEER_LIMIT
        for a, b in covered:
            if a > reach:
                clear.append((reach, min(a, STEER_LIMIT)))
            reach = max(reach, b)
        if reach < STEER_LIMIT:
            clear.append((reach, STEER_LIMIT))
        return [(a, b) for a, b in clear if b > a]


def speed_after_boost(t):
    """Forward speed t seconds after a boost: 60 easing (OutQuad) back to 20 over 2 s."""
    if t >= 2:
        return CRUISE
    u = t / 2
    return 60 - 40 * (1 - (1 - u) ** 2)


def arrival_times(level):
    """The time at which a rider on the line reaches each z, with the boosts on the line."""
    pads = sorted(z for (x0, x1, z) in level.pads if x0 <= LINE <= x1)

    def time_at(z):
        t, pos, dt = 0.0, 0.0, 0.01
        boost_at = None
        pending = list(pads)
        while pos < z:
            if pending and pos >= pending[0]:
                pending.pop(0)
                boost_at = t
            pos += (speed_after_boost(t - boost_at) if boost_at is not None else CRUISE) * dt
            t += dt
        return t
    return time_at


def fast_landing(lead):
    """Where (from the ramp's centre) a jet ski lands that was boosted `lead` units before
    the ramp's foot: the climb follows the speed at the lip, the flight the easing speed."""
    t, pos, dt = 0.0, -lead - RAMP_LENGTH / 2, 0.005
    top_dz = RAMP_LENGTH / 2 * math.cos(math.radians(RAMP_SLOPE))
    while pos < top_dz:
        pos += speed_after_boost(t) * dt
        t += dt
    vy = min(speed_after_boost(t) * math.tan(math.radians(RAMP_SLOPE)), 20.0)
    h = RAMP_LENGTH * math.sin(math.radians(RAMP_SLOPE)) + 0.25
    while h >= 0.25:
        pos += speed_after_boost(t) * dt
        h += vy * dt
        vy -= GRAVITY * dt
        t += dt
    return pos


# ---------------------------------------------------------------------------------------------
# Beats: each lays out one moment of a level from z on and returns where it ends.


def steering_lines(lv, z):
    """Diamond lines that lead to the left lane, across to the right one and back: the first
    thing level 1 asks is to steer."""
    left, right = LANES[0], LANES[2]
    lv.diamonds_path([(LINE, z), (left, z + 30), (left, z + 45), (right, z + 85), (right, z + 100), (LINE, z + 125),
                      (LINE, z + 126)])
    return z + 125


def opening(lv, z):
    """A short line of diamonds right at the start, towards a side lane."""
    side = lv.rng.choice((LANES[0], LANES[2]))
    lv.diamonds_path([(LINE, z), (side, z + 25), (side, z + 31)], step=4)
    return z + 31


def across(lv, z, piece, lesson, lesson_lead, reward_at, length):
    """`piece` across the whole track on the line (with its lesson's trigger `lesson_lead`
    units before it when `lesson` names one) and diamonds after it; the beat is `length` long."""
    z = lv.next_free(z)
    if lesson:
        lv.place(lesson, 0, z - lesson_lead)
    lv.line_obstacle(piece, z, x=0)
    lv.diamonds_row(LINE, z + reward_at, 4)
    return z + length


def bar_across(lv, z, lesson=False):
    """A bar across the whole track: a jump (or a roll) whatever the lane."""
    return across(lv, z, "BarWide", lesson and "TutorialJump", 12, 8, 17)


def floats_across(lv, z, piece, xs, diamonds, length):
    """Floating `piece`s side by side at the X of `xs`, one of them on the line, and diamonds
    after them; the beat is `length` long."""
    for x in xs:
        lv.place(piece, x, z)
    lv.line_obstacles.append(z)
    lv.diamonds_row(LINE, z + 8, diamonds)
    return z + length


def log_wall(lv, z):
    """Floating logs side by side across the track: jumped, or knocked away by the tornado."""
    return floats_across(lv, lv.next_free(z), "Log", LANES, 3, 14)


def lane_block(lv, z):
    """Two lanes blocked, the third free with diamonds that show the way."""
    rng = lv.rng
    free = rng.choice(LANES)
    if lv.clear_lines():
        # Block where the level is still open.
        free = min(LANES, key=lambda f: (sum(b - a for a, b in lv.clear_lines() if abs((a + b) / 2 - f) > 1.5),
                                         rng.random()))
    if free != LINE and not lv.line_free(z):
        free = LINE
    for x in LANES:
        if x == free:
            lv.diamonds_row(x, z - 8, 4)
        elif x == LINE:
            lv.line_obstacle(rng.choice(("Bar", "Log")), z)
        else:
            lv.side_obstacle(rng.choice(("Bar", "Log")), x, z + rng.uniform(-3, 3))
    return z + 4


def floats_pair(lv, z):
    """A float on the line and one in a side lane, a little apart."""
    rng = lv.rng
    if lv.line_free(z):
        lv.line_obstacle(rng.choice(("Buoy", "Barrel")), z)
    side = rng.choice((LANES[0], LANES[2]))
    lv.side_obstacle(rng.choice(("Buoy", "Barrel")), side, z + rng.uniform(6, 12))
    lv.diamonds_row(LANES[2] if side == LANES[0] else LANES[0], z - 6, 4)
    return z + 12


def ramp_beat(lv, z):
    rng = lv.rng
    x = LINE if rng.random() < 0.6 else rng.choice((LANES[0], LANES[2]))
    if x == LINE and not lv.line_free(z, 20):
        x = LANES[0]
    lv.ramp(x, z, rings=rng.random() < 0.5)
    if x != LINE and rng.random() < 0.3 + 0.5 * lv.difficulty and lv.line_free(z + 5):
        lv.line_obstacle(rng.choice(("Buoy", "Barrel", "Log")), z + 5)
    return z + LANDING_DZ


def pad_beat(lv, z):
    x = LINE if lv.rng.random() < 0.6 else lv.rng.choice((LANES[0], LANES[2]))
    if x == LINE and not lv.line_free(z, 20):
        x = LANES[0]
    lv.speed_pad(x, z)
    return z + 33


def rings_beat(lv, z):
    n = 3 + int(2 * lv.difficulty)
    lv.rings(lv.rng.choice(LANES), z, n)
    return z + 8 * (n - 1)


def rival_beat(lv, z):
    """A rival jet ski met at z: on the line once the tornado is owned, else in a side lane."""
    time_at = arrival_times(lv)
    rng = lv.rng
    z = max(z, RIVAL_MEET_MIN)
    x = LINE if lv.owns("Spin") and lv.line_free(z, 50) else rng.choice((LANES[0], LANES[2]))
    start = z - RIVAL_SPEED * time_at(z)
    if start < 30 or any(start - 10 <= rz <= z + 40 for _, rz in lv.ramps):
        return z
    lv.place("Rival" + rng.choice(("Green", "Purple", "Orange")), x, start)
    if x == LINE:
        lv.line_obstacles.append(z)
    lv.diamonds_row(rng.choice([l for l in LANES if l != x]), z - 10, 5)
    return z + 40


def bars_after_ramp(lv, z):
    """A ramp on the line and, just after the touch-down, a bar across the track."""
    z = lv.next_free(z, 20, also=(LANDING_DZ + 14,))
    lv.ramp(LINE, z)
    bar = z + LANDING_DZ + 14
    lv.line_obstacle("BarWide", bar, x=0)
    lv.diamonds_row(LINE, bar - 1, 3, step=1, y=4.5)
    return bar + 4


def gap_field(lv, z0, z1):
    """Bars across the track every 6 units from z0 to z1: only a long flight gets over."""
    z = z0
    while z <= z1:
        lv.place("BarWide", 0, z)
        z += 6
    lv.line_obstacles.append(z0)


def flight_marks(lv, z, lead, rings_above=5.0):
    """Rings and diamonds along the fast flight off the ramp at z."""
    far = fast_landing(lead)
    for k in range(1, 6):
        dz = far * k / 6
        lv.place("Ring" if k % 2 else "Diamond", 0.5, z + dz, y=rings_above + 3 * math.sin(math.pi * k / 6))
        lv.gems += 0 if k % 2 else 1
    return far


def pad_gap(lv, z):
    """A speed strip across the track before a wide ramp: the boosted flight clears a field of
    bars that a jump at cruising speed lands in."""
    z = lv.next_free(z, 20)
    ramp = z + 16
    lv.place("SpeedStrip", 0, z)
    lv.pads.append((-5.5, 5.5, z))
    lv.place("RampWide", 0, ramp)
    lv.ramps.append((0, ramp))
    far = flight_marks(lv, ramp, ramp - RAMP_LENGTH / 2 - z)
    gap_field(lv, ramp + LANDING_DZ + 10, ramp + far - 20)
    lv.block_line(z - 8, ramp + far + 60)
    return ramp + far


def boost_gap(lv, z, lesson=False):
    """Two wide ramps: a ramp boost in the first flight fires at the touch-down, the second
    ramp is met fast and its flight clears a field of bars; a plain take-off lands in it."""
    z = lv.next_free(z, 20)
    lv.place("RampWide", 0, z)
    lv.ramps.append((0, z))
    if lesson:
        lv.place("TutorialBoost", 0, z + 12)
    for dz, h in FLIGHT[2:-3:6]:
        lv.place("Diamond", LINE, z + dz, y=h + 1.0)
        lv.gems += 1
    z2 = z + LANDING_DZ + 14
    lv.place("RampWide", 0, z2)
    lv.ramps.append((0, z2))
    lead = z2 - RAMP_LENGTH / 2 - (z + LANDING_DZ)
    lv.pads.append((-5.5, 5.5, z + LANDING_DZ))
    far = flight_marks(lv, z2, lead)
    gap_field(lv, z2 + LANDING_DZ + 10, z2 + far - 20)
    lv.block_line(z - 8, z2 + far + 60)
    return z2 + far


def gate(lv, z, lesson=False):
    """The high gate: too tall to jump, passed in a barrel roll."""
    return across(lv, z, "BarHigh", lesson and "TutorialRoll", 10, 10, 22)


def spin_lesson(lv, z):
    """A wall of barrels across the track, knocked away by the tornado. The two in front of
    the line straddle it, so the tornado flings them out of the lane."""
    z = lv.next_free(z)
    lv.place("TutorialSpin", 0, z - 8)
    return floats_across(lv, z, "Barrel", (-4.5, -3.0, -1.5, LINE - 0.75, LINE + 0.75, 2.75, 4.25), 4, 18)


def sharks(lv, z):
    """A shark pack across two lanes; the third lane is free."""
    rng = lv.rng
    free = rng.choice((LANES[0], LANES[2]))
    for x in LANES:
        if x == free:
            lv.diamonds_row(x, z - 4, 5)
        elif x == LINE:
            if lv.line_free(z):
                lv.line_obstacle("Shark", z)
        else:
            lv.side_obstacle("Shark", x, z + 6)
    return z + 8


def slalom(lv, z):
    """Rows of floating logs 23 units apart, each leaving one lane free, the free lane moving from
    side to side: woven through by steering, or jumped on the line every other row."""
    rng = lv.rng
    z = lv.next_free(z, also=(46,))
    side = rng.choice((LANES[0], LANES[2]))
    other = LANES[0] if side == LANES[2] else LANES[2]
    for k, free in enumerate((side, LINE, other, LINE)):
        row = z + 23 * k
        for x in LANES:
            if x == free:
                lv.diamonds_row(x, row - 6, 3)
                continue
            if x == LINE:
                lv.line_obstacle("Log", row)
            else:
                lv.side_obstacle("Log", x, row)
    return z + 72


def rival_pack(lv, z):
    """Five rivals abreast in a V, their leader on the line: no way round, a tornado through."""
    time_at = arrival_times(lv)
    z = max(z, RIVAL_MEET_MIN)
    z = lv.next_free(z, 50)
    shift = z - RIVAL_SPEED * time_at(z)
    formation = ((LINE, 0), (LINE - 2.5, -3), (LINE + 2.5, -3), (LINE - 5, -6), (LINE + 5, -6))
    if shift - 6 < 30 or any(shift - 16 <= rz <= z + 40 for _, rz in lv.ramps):
        return z
    colours = ("Green", "Purple", "Orange")
    for i, (x, dz) in enumerate(formation):
        lv.place("Rival" + colours[i % 3], x, shift + dz)
    lv.line_obstacles.append(z)
    lv.diamonds_row(LINE, z + 10, 5)
    return z + 40


def shark_lines(lv, z):
    """Two diagonal lines of shark fins across the track, a chevron: each is jumped where
    the rider crosses it."""
    rng = lv.rng
    xs = [-STEER_LIMIT + i * 2 for i in range(6)]
    if rng.random() < 0.5:
        xs.reverse()
    rows = (xs, list(reversed(xs)))
    offsets = [50 * k + 4 * min(range(6), key=lambda i: abs(row[i] - LINE)) for k, row in enumerate(rows)]
    z = lv.next_free(z + offsets[0], also=(offsets[1] - offsets[0],)) - offsets[0]
    crossings = [z + o for o in offsets]
    for k, row in enumerate(rows):
        for i, x in enumerate(row):
            lv.place("Shark", x, z + 50 * k + 4 * i)
    lv.line_obstacles.extend(crossings)
    lv.diamonds_row(LINE, z + 28, 4)
    return z + 50 + 4 * 5


# The patterns, in the order the levels bring them: (first map, name, beat). A level plays the
# patterns of every band it has reached; the first level of a pattern plays it early.
PATTERNS = (
    (0, "Bar across", bar_across),
    (0, "Ramp", ramp_beat),
    (0, "Speed pad", pad_beat),
    (1, "Lane blocks", lane_block),
    (1, "Rings", rings_beat),
    (2, "Floats", floats_pair),
    (2, "Log wall", log_wall),
    (3, "Rival", rival_beat),
    (4, "Bars after ramps", bars_after_ramp),
    (5, "Boost pads before gaps", pad_gap),
    (7, "High gate", gate),
    (8, "Shark pack", sharks),
    (9, "Float slalom", slalom),
    (12, "Ramp boost over a gap", boost_gap),
    (15, "Rival packs", rival_pack),
    (18, "Shark lines", shark_lines),
)
BEAT = {name: beat for _, name, beat in PATTERNS}
# Beats a boost runs through faster: the next one starts further on.
FAST_EXITS = {"Speed pad", "Boost pads before gaps", "Ramp boost over a gap"}
# Beats with ramps, kept out of the way of the rivals (a rival would ride up a ramp).
RAMP_BEATS = {"Ramp", "Bars after ramps", "Boost pads before gaps", "Ramp boost over a gap"}
# The lesson of each map, before which a rival is met (a halt lets a rival ride on alone).
LESSONS = {FIRST_MAP["Jump"]: "Jump", FIRST_MAP["Spin"]: "Spin", FIRST_MAP["Roll"]: "Roll",
           FIRST_MAP["Boost"]: "Boost"}


# The patterns that a lesson lays out as it teaches.
LESSON_PATTERNS = {"Jump": "Bar across", "Roll": "High gate", "Boost": "Ramp boost over a gap"}


def lesson_beat(kind):
    return {"Jump": lambda lv, z: bar_across(lv, z, lesson=True), "Spin": spin_lesson,
            "Roll": lambda lv, z: gate(lv, z, lesson=True),
            "Boost": lambda lv, z: boost_gap(lv, z, lesson=True)}[kind]


def obstacle_rows(lv):
    """Obstacles less than 5 units apart along Z make one row (as the map tool counts them)."""
    rows, last = 0, None
    for z in sorted(z for _, _, z in lv.obstacles):
        if last is None or z - last >= 5:
            rows += 1
        last = z
    return rows


def target_density(index):
    """Obstacle rows per 100 units the curve asks of a map: rising evenly over the twenty."""
    return 0.9 + 1.1 * index / 19.0


def lay_out(index):
    """The layout of a map: of a few seeded drafts that need steering or a trick across the
    whole width, have their cast and enough obstacles on the line, the one nearest to the
    curve's density."""
    target = 2 + round(index * 0.45)
    best, best_miss = None, None
    for attempt in range(60):
        lv = draft(index, attempt)
        if lv.clear_lines() or not has_its_cast(lv) or len(lv.line_obstacles) < min(target, 7):
            continue
        miss = abs(100.0 * obstacle_rows(lv) / lv.length - target_density(index))
        if best is None or miss < best_miss:
            best, best_miss = lv, miss
    assert best is not None, "Map%d: no draft meets the level rules" % index
    return best


def has_its_cast(lv):
    """Rivals on every map from the fourth, sharks from the ninth, every pattern the map
    brings, a ramp, a speed pad and rings."""
    names = {c.get("prefab", "").rsplit("/", 1)[-1] for c in lv.children}
    brought = {name for first, name, _ in PATTERNS if first == lv.index or first >= 9 and first <= lv.index < first + 3}
    return ((lv.index < 3 or any(n.startswith("Rival") for n in names)) and (lv.index < 8 or "Shark" in names)
            and brought <= {p for _, p in lv.patterns} and {"Ramp", "SpeedPad", "Ring"} <= names)


def draft(index, attempt):
    lv = Level(index, attempt)
    rng = lv.rng
    d = lv.difficulty
    last = lv.end_ramp_z - 60
    known = [name for first, name, _ in PATTERNS if first <= index]
    # The patterns of the band this level is in (a band lasts three levels) open it.
    new = [name for first, name, _ in PATTERNS if first <= index < first + 3 and first >= 9 or first == index]
    lesson = LESSONS.get(index)
    # Early beats: a rival first (no ramp may stand in its way, no halt may come before it),
    # then the lesson, then what this level brings; the basics and a wall across the track
    # follow in any order, then draws from every known pattern.
    script = []
    if index >= 3:
        script += [rng.choice(("Floats", "Lane blocks")), "Rival packs" if "Rival packs" in known else "Rival"]
    if index >= 8:
        script.append("Shark lines" if "Shark lines" in known and rng.random() < 0.5 else "Shark pack")
    script += ["lesson"] if lesson else []
    script += [n for n in new if n not in script and not (lesson == "Boost" and n == "Ramp boost over a gap")]
    walls = [n for n in ("Bar across", "Log wall", "High gate") if n in known]
    basics = [n for n in ("Ramp", "Speed pad", "Rings", rng.choice(walls)) if n not in script]
    rng.shuffle(basics)
    script += basics
    weights = {name: 1.0 for name in known}
    for name in ("Bar across", "Log wall", "Lane blocks", "Floats", "High gate"):
        if name in weights:
            weights[name] = 1.5 + 1.5 * d
    gap_min, gap_max = 24 - 8 * d, 34 - 12 * d
    if index == 0:
        z = steering_lines(lv, 25)
        lv.mark("Steering lines", 25)
        z = max(z + 15, 165)  # the first bar comes after some 8 s of steering
    else:
        z = opening(lv, 25) + rng.uniform(gap_min, gap_max)
    while z < last:
        name = script.pop(0) if script else rng.choices(list(weights), list(weights.values()))[0]
        beat = lesson_beat(lesson) if name == "lesson" else BEAT[name]
        before = lv.snapshot()
        end = beat(lv, z)
        if end > last + 30 and name != "Rings":
            lv.restore(before)  # too long for what is left of the track
            name = "Rings" if z + 16 < last + 30 else None
            end = rings_beat(lv, z) if name else z
        if end > z:
            lv.mark(("Lesson " + lesson) if name == "lesson" else name, z)
            if name == "lesson" and lesson in LESSON_PATTERNS:
                lv.mark(LESSON_PATTERNS[lesson], z)
        z = max(end, z) + rng.uniform(gap_min, gap_max) + (20 if name in FAST_EXITS else 0)
    closing(lv)
    decorate(lv)
    return lv


def closing(lv):
    """Diamonds on the line into the ending ramp, so the last seconds are never empty."""
    lv.diamonds_row(LINE, lv.end_ramp_z - 50, 9, step=5)



def decorate(lv):
    rng = lv.rng
    n = int(lv.length / 100) + 2
    for side in (-1, 1):
        for k in range(n):
            zc = k * 100 + 50
            lv.children.append({"prefab": "Prefabs/Track/Shore", "name": "Shore%s%d" % ("L" if side < 0 else "R", k),
                                "transform": {"position": [side * 20, 0, zc]}})
        z = 10.0
        while z < lv.length + 20:
            kind = rng.choice(("Palm", "Palm", "Rock", "Hut", "Umbrella"))
            lv.place(kind, side * rng.uniform(17, 23), z, y=0.3)
            z += rng.uniform(14, 30)
    # Lights on the beaches now and then, well clear of the water so they never read as obstacles.
    z = 80.0
    while z < lv.end_ramp_z - 20:
        lv.place("LightPost", -15, z, y=0.3)
        lv.place("LightPost", 15, z + 40, y=0.3)
        z += 120


# The look of each band of four levels, a theme prefab (assets/Prefabs/Themes): sky, sun, fog,
# water and the decorations' colours change every four levels.
THEMES = ("Lagoon", "Sunset", "Night", "Glacier", "Emerald")


def theme_of(index):
    return "Prefabs/Themes/" + THEMES[index // 4 % len(THEMES)]


def map_document(lv):
    water_len = lv.length + 80
    # The water's body is 6 units deep below its surface: a barrel roll dives 1.5 units from
    # wherever the jet ski rides, and a hard landing has it a little under the surface already.
    water = {"prefab": "Prefabs/Track/Water", "name": "Water",
             "transform": {"position": [0, -0.5, r(water_len / 2 - 30)]},
             "overrides": [
                 {"path": "", "component": "BoxCollider", "field": "size", "value": [60, 6, water_len]},
                 {"path": "", "component": "BoxCollider", "field": "center", "value": [0, -2.5, 0]}]}
    children = [obj("SpawnPoint", pos=(0, 0.25, 0)), water]
    children += lv.children
    children.append({"prefab": "Prefabs/Track/EndingRamp", "name": "EndingRamp",
                     "transform": {"position": [0, 0, lv.end_ramp_z]}})
    children.append({"prefab": "Prefabs/Track/FinalZone", "name": "_FinalZone",
                     "transform": {"position": [0, 0, lv.length]}})
    children.append({"prefab": theme_of(lv.index), "name": "Theme"})
    return {"name": "Map%d" % lv.index, "components": [{"type": "Map"}], "children": children}


def dump(doc):
    """One object per line below the root, so that diffs of a level stay readable."""
    if "children" not in doc:
        return json.dumps(doc)
    head = {k: v for k, v in doc.items() if k != "children"}
    text = json.dumps(head)[:-1] + ', "children": [\n'
    text += ",\n".join("  " + json.dumps(c) for c in doc["children"])
    return text + "\n]}\n"


PIECES = pieces()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    parser.add_argument("--summary", action="store_true", help="print one line per map")
    args = parser.parse_args()
    prefab_dir = os.path.join(args.assets, "Prefabs", "Track")
    map_dir = os.path.join(args.assets, "Maps")
    os.makedirs(prefab_dir, exist_ok=True)
    os.makedirs(map_dir, exist_ok=True)
    for name, doc in PIECES.items():
        with open(os.path.join(prefab_dir, name + ".json"), "w") as f:
            f.write(dump(doc))
    for i in range(20):
        lv = lay_out(i)
        with open(os.path.join(map_dir, "Map%d.json" % i), "w") as f:
            f.write(dump(map_document(lv)))
        if args.summary:
            print("Map%-2d %4d units, %3d obstacles in %2d rows (%.2f per 100 units), line obstacles %2d, gems %3d: %s" % (
                i, lv.length, len(lv.obstacles), obstacle_rows(lv), 100.0 * obstacle_rows(lv) / lv.length,
                len(lv.line_obstacles), lv.gems, ", ".join(p for _, p in lv.patterns)))


if __name__ == "__main__":
    main()
