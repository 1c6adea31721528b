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
  tornado: floats, rivals; barrel roll: the high gate);
- obstacles on the line are at least 45 units apart, 75 after a speed pad on the line, and
  never inside a ramp's take-off or landing stretch;
- each map gets ramps, speed pads and rings; rivals from Map3, sharks from Map8, the high gate
  from Map7; each skill is taught by a tutorial trigger on the first map played after it
  unlocks, just before the place where it pays off.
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
    for kind in ("Jump", "Roll", "Spin", "Boost"):
        p["Tutorial" + kind] = obj("Tutorial" + kind,
                                   components=[box_collider((14, 8, 0.6), center=(0, 3, 0), trigger=True),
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


class Level:
    def __init__(self, index, attempt=0):
        self.index = index
        self.rng = random.Random(1000 * (attempt + 1) + index)
        self.difficulty = index / 19.0
        self.length = int(660 + 12.5 * index)
        self.end_ramp_z = self.length - 21
        self.children = []
        self.count = {}
        self.line_blocks = []      # (z0, z1) stretches of the line no obstacle may enter
        self.line_obstacles = []   # z of the obstacles on the line
        self.ramps = []            # (lane x, z)
        self.rivals = []           # (lane x, start z, meet z)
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
        return o

    # line bookkeeping ---------------------------------------------------------------------
    def line_free(self, z, gap=45):
        if any(a <= z <= b for a, b in self.line_blocks):
            return False
        return all(abs(z - o) >= gap for o in self.line_obstacles)

    def block_line(self, z0, z1):
        self.line_blocks.append((z0, z1))

    # content ------------------------------------------------------------------------------
    def diamonds_row(self, x, z, n, step=3.0, y=1.2):
        for i in range(n):
            self.place("Diamond", x, z + i * step, y=y)
        self.gems += n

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


def arrival_times(level):
    """The time at which a rider on the line reaches each z, with the speed pads on the line."""
    pads = sorted(z for (x, z) in level.pads if x == LINE)

    def time_at(z):
        t, pos = 0.0, 0.0
        dt = 0.01
        boost_left = 0.0
        pending = list(pads)
        while pos < z:
            if pending and pos >= pending[0]:
                pending.pop(0)
                boost_left = 2.0
            if boost_left > 0:
                u = 1 - boost_left / 2
                speed = 60 - 40 * (1 - (1 - u) ** 2)
                boost_left -= dt
            else:
                speed = CRUISE
            pos += speed * dt
            t += dt
        return t
    return time_at


OBSTACLE_KINDS_LINE = ("Bar", "Buoy", "Barrel", "Log")


def lay_out(index):
    """The layout of a map: the first of a few seeded drafts that meets the map's count of
    obstacles on the line, which rises with the index (or the fullest draft)."""
    target = 3 + round(index * 0.45)
    best = None
    for attempt in range(60):
        lv = draft(index, attempt)
        if best is None or len(lv.line_obstacles) > len(best.line_obstacles):
            best = lv
        if len(lv.line_obstacles) >= target and has_its_cast(lv):
            return lv
    return best


def has_its_cast(lv):
    """Rivals on every map from the fourth, sharks from the ninth."""
    names = {c.get("prefab", "").rsplit("/", 1)[-1] for c in lv.children}
    return (lv.index < 3 or any(n.startswith("Rival") for n in names)) and (lv.index < 8 or "Shark" in names)


def draft(index, attempt):
    lv = Level(index, attempt)
    rng = lv.rng
    d = lv.difficulty
    lv.pads = []
    events = []  # (z, kind)
    z = 50.0
    gap_min, gap_max = 62 - 22 * d, 80 - 30 * d
    end = lv.end_ramp_z - 45
    # Fixed beats: the lesson of the map, one ramp and one speed pad early, rings.
    lesson = {FIRST_MAP["Jump"]: "Jump", FIRST_MAP["Spin"]: "Spin", FIRST_MAP["Roll"]: "Roll",
              FIRST_MAP["Boost"]: "Boost"}.get(index)
    pool = ["ramp", "speed", "rings", "obstacle", "obstacle", "diamonds"] + ["obstacle"] * (index // 5)
    if index >= 1:
        pool += ["obstacle", "wall"]
    if index >= 3:
        pool += ["rival"] + (["rival"] if index >= 10 else [])
    if index >= 8:
        pool += ["shark", "sharks"]
    if lv.owns("Roll"):
        pool += ["gate"]
    if lv.owns("Boost"):
        pool += ["double_ramp"]
    script = []
    if lesson:
        script.append("lesson_" + lesson)
    script += ["ramp", "speed", "rings"] + (["rival"] if index >= 3 else []) + (["sharks"] if index >= 8 else [])
    while z < end:
        kind = script.pop(0) if script else rng.choice(pool)
        events.append((z, kind))
        z += rng.uniform(gap_min, gap_max) + (40 if kind in ("double_ramp", "lesson_Boost", "rival") else 0)
    must = {"ramp", "speed", "rings"}
    for z, kind in events:
        build_event(lv, z, kind)
    assert must <= {k for _, k in events}
    place_rivals(lv)
    decorate(lv)
    return lv


def free_lanes(rng, n):
    lanes = list(LANES)
    rng.shuffle(lanes)
    return lanes[:n]


def build_event(lv, z, kind):
    rng = lv.rng
    d = lv.difficulty
    if kind == "lesson_Jump":
        # Jump over a bar across the whole track: the first thing the player learns.
        lv.place("TutorialJump", 0, z + 2)
        lv.line_obstacle("BarWide", z + 14)
        lv.diamonds_row(LINE, z + 20, 4)
    elif kind == "lesson_Spin":
        # A wall of barrels across the track, knocked away by the tornado.
        lv.place("TutorialSpin", 0, z + 2)
        for x in (-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5):
            lv.place("Barrel", x if x != 0.0 else LINE, z + 10)
        lv.line_obstacles.append(z + 10)
        lv.diamonds_row(LINE, z + 18, 4)
    elif kind == "lesson_Roll":
        # A gate too tall to jump: the barrel roll passes under it.
        lv.place("TutorialRoll", 0, z + 2)
        lv.line_obstacle("BarHigh", z + 12, x=0)
        lv.diamonds_row(LINE, z + 20, 5)
    elif kind == "lesson_Boost":
        # Stop on the ramp, boost in the air; the boosted landing meets a second ramp fast and
        # throws the jet ski high through rings and diamonds a normal jump never reaches.
        boosted_double_ramp(lv, z, tutorial=True)
    elif kind == "double_ramp":
        boosted_double_ramp(lv, z, tutorial=False)
    elif kind == "ramp":
        x = LINE if rng.random() < 0.6 else rng.choice((LANES[0], LANES[2]))
        if x != LINE or lv.line_free(z, 20):
            lv.ramp(x, z, rings=rng.random() < 0.5)
            if x != LINE and rng.random() < 0.5 + 0.4 * d and lv.line_free(z + 5):
                lv.line_obstacle(rng.choice(OBSTACLE_KINDS_LINE[1:]), z + 5)
    elif kind == "speed":
        x = LINE if rng.random() < 0.6 else rng.choice((LANES[0], LANES[2]))
        if x == LINE and not lv.line_free(z, 20):
            x = LANES[0]
        lv.pads.append((x, z))
        lv.speed_pad(x, z)
    elif kind == "rings":
        x = rng.choice(LANES)
        lv.rings(x, z, 3 + int(2 * d))
    elif kind == "diamonds":
        x = rng.choice(LANES)
        lv.diamonds_row(x, z, 6 + int(4 * d), step=3)
    elif kind == "obstacle":
        # One obstacle on the line, another in a side lane as difficulty grows; a free lane
        # with diamonds shows the way round.
        if lv.line_free(z):
            lv.line_obstacle(rng.choice(OBSTACLE_KINDS_LINE), z)
        open_lanes = [x for x in LANES if x != LINE]
        rng.shuffle(open_lanes)
        if rng.random() < 0.3 + 0.6 * d:
            lv.side_obstacle(rng.choice(("Buoy", "Barrel")), open_lanes[0], z + rng.uniform(-4, 4))
        lv.diamonds_row(open_lanes[-1], z - 6, 4)
    elif kind == "wall":
        # Across the whole track: a trick is needed whatever the lane.
        if lv.line_free(z):
            if rng.random() < 0.5:
                lv.line_obstacle("BarWide", z, x=0)
            else:
                for x in (-3.5, 0.5, 4.5):
                    lv.place("Log", x, z)
                lv.line_obstacles.append(z)
            lv.diamonds_row(LINE, z + 8, 3)
    elif kind == "gate":
        if lv.line_free(z):
            lv.line_obstacle("BarHigh", z, x=0)
            lv.diamonds_row(LINE, z + 10, 4)
    elif kind == "shark":
        if lv.line_free(z):
            lv.line_obstacle("Shark", z)
        lv.side_obstacle("Shark", rng.choice((LANES[0], LANES[2])), z + rng.uniform(10, 20))
    elif kind == "sharks":
        # A shark pack across two lanes; the third lane is free.
        free = rng.choice((LANES[0], LANES[2]))
        for x in LANES:
            if x == free:
                lv.diamonds_row(x, z - 4, 5)
            elif x == LINE:
                if lv.line_free(z):
                    lv.line_obstacle("Shark", z)
            else:
                lv.side_obstacle("Shark", x, z + 6)
    elif kind == "rival":
        lv.rival_slots = getattr(lv, "rival_slots", []) + [z]


def boosted_double_ramp(lv, z, tutorial):
    # The boosted flight off the second ramp lands some 90 units on: keep it off the ending.
    if not lv.line_free(z, 20) or z + LANDING_DZ + 14 + 110 > lv.end_ramp_z:
        lv.rings(LINE, z)
        return
    lv.ramp(LINE, z)
    if tutorial:
        lv.place("TutorialBoost", 0, z + 2.5)
    z2 = z + LANDING_DZ + 14
    lv.place("Ramp", LINE, z2)
    lv.ramps.append((LINE, z2))
    # A normal take-off of the second ramp collects the low diamonds; the boosted one flies
    # high through the rings.
    for dz, h in FLIGHT[2:-3:6]:
        lv.place("Diamond", LINE, z2 + dz, y=h + 1.0)
        lv.gems += 1
    boosted = flight(50.0)
    for dz, h in boosted[6:-6:8]:
        if h > 5:
            lv.place("Ring", LINE, z2 + dz * 0.8, y=h + 0.9)
    lv.block_line(z - 8, z2 + 130)


def place_rivals(lv):
    """Rivals are placed so that a rider on the line meets them at the chosen z; a rival's lane
    holds no ramp between its start and the meeting point."""
    time_at = arrival_times(lv)
    rng = lv.rng
    for z in getattr(lv, "rival_slots", []):
        # On the line once the tornado is owned (it is from the first map with rivals on).
        lanes = [LINE] if lv.owns("Spin") and lv.line_free(z, 50) else []
        lanes += [LANES[0], LANES[2]]
        for x in lanes:
            start = z - 15 * time_at(z)
            if start < 30:
                continue
            if any(rx == x and start - 10 <= rz <= z + 40 for rx, rz in lv.ramps):
                continue
            colour = rng.choice(("Green", "Purple", "Orange"))
            lv.place("Rival" + colour, x, start)
            lv.rivals.append((x, start, z))
            if x == LINE:
                lv.line_obstacles.append(z)
            other = [l for l in LANES if l != x]
            lv.diamonds_row(rng.choice(other), z - 10, 5)
            break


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
    water = {"prefab": "Prefabs/Track/Water", "name": "Water",
             "transform": {"position": [0, -0.5, r(water_len / 2 - 30)]},
             "overrides": [
                 {"path": "", "component": "BoxCollider", "field": "size", "value": [60, 1, water_len]}]}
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
            kinds = {}
            for c in lv.children:
                p = c.get("prefab", "").rsplit("/", 1)[-1]
                kinds[p] = kinds.get(p, 0) + 1
            keep = ("Ramp", "SpeedPad", "Ring", "Diamond", "Bar", "BarWide", "BarHigh", "Buoy", "Barrel", "Log",
                    "Shark", "RivalGreen", "RivalPurple", "RivalOrange", "TutorialJump", "TutorialSpin",
                    "TutorialRoll", "TutorialBoost")
            print("Map%-2d %4d units, line obstacles %2d, gems %3d: %s" % (
                i, lv.length, len(lv.line_obstacles), lv.gems,
                " ".join("%s=%d" % (k, kinds[k]) for k in keep if k in kinds)))


if __name__ == "__main__":
    main()
