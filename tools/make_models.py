#!/usr/bin/env python3
"""Writes the game's low-poly models, effect prefabs, head skins and the rider's animator.

Everything is built from the renderer's code-generated meshes (box, cylinder, sphere, cone,
torus, diamond, plane) with flat colours, so the files are plain data and this script is
their source: edit here, run `python3 tools/make_models.py [--assets DIR]`, commit the output.

Outputs (below assets/):
  Prefabs/Player/Player.json   the jet ski body with its rider, ready to sit under Game
  Prefabs/Player/JetSki.json   hull, seat, handlebars, engine, spray points
  Prefabs/Player/Rider.json    the rider with named joints and the head-skin container
  Prefabs/Player/Skins/*.json  the eight head skins sold in the shop
  Prefabs/Fx/*.json            effect templates, sprays and speed lines
  Animators/Rider.json         the rider's animator controller
"""

import argparse
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(root, rel, document):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def part(name, mesh, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), children=None):
    """One visible piece: an object with a MeshRenderer of one colour."""
    o = {"name": name,
         "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
         "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [{"color": color}]}]}
    if children:
        o["children"] = children
    return o


def joint(name, position, children, rotation=(0, 0, 0)):
    """An invisible pivot that the animator turns; its children hang from it."""
    return {"name": name, "transform": {"position": list(position), "rotation": list(rotation)},
            "children": children}


# ---------------------------------------------------------------- jet ski

HULL = "#FF3D6E"      # hot pink
TRIM = "#FFFFFF"
SEAT = "#1E2A44"
ENGINE = "#FFC629"    # sunny yellow
METAL = "#9AA6B8"


def spray(name, position, rotation):
    return {"prefab": "Prefabs/Fx/Spray", "name": name,
            "transform": {"position": list(position), "rotation": list(rotation)}}


def jet_ski():
    return {
        "name": "JetSki",
        "tag": "JetSki",  # obstacles' solid contact
        "components": [{"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1.1, 0.6, 2.4]}],
        # The craft's meshes hang from one joint, so a trick can move what is seen without the
        # collider (the barrel roll's hop over its dive).
        "children": [joint("Craft", (0, 0, 0), [
            part("Hull", "Box", HULL, (0, 0.2, 0), (1.1, 0.4, 2.2)),
            part("Bow", "Cone", HULL, (0, 0.2, 1.45), (1.1, 0.7, 0.4), (90, 0, 0)),
            part("Stripe", "Box", TRIM, (0, 0.3, 0.2), (1.12, 0.06, 1.6)),
            part("Deck", "Box", ENGINE, (0, 0.45, 0.75), (0.8, 0.12, 0.7)),
            part("Seat", "Box", SEAT, (0, 0.55, -0.25), (0.55, 0.2, 1.1)),
            part("Engine", "Cylinder", ENGINE, (0, 0.3, -1.15), (0.5, 0.3, 0.5), (90, 0, 0)),
            part("Nozzle", "Cylinder", METAL, (0, 0.3, -1.35), (0.25, 0.15, 0.25), (90, 0, 0)),
            joint("Handlebars", (0, 0.75, 0.65), [
                part("Stem", "Cylinder", METAL, (0, -0.1, 0), (0.08, 0.3, 0.08), (-20, 0, 0)),
                part("Bar", "Cylinder", SEAT, (0, 0.05, 0), (0.06, 0.8, 0.06), (0, 0, 90)),
                part("GripL", "Cylinder", ENGINE, (-0.4, 0.05, 0), (0.09, 0.15, 0.09), (0, 0, 90)),
                part("GripR", "Cylinder", ENGINE, (0.4, 0.05, 0), (0.09, 0.15, 0.09), (0, 0, 90)),
            ])]),
            spray("Water1", (0.45, 0.05, -1.0), (0, 160, 0)),
            spray("Water2", (-0.45, 0.05, -1.0), (0, 200, 0)),
            {"prefab": "Prefabs/Fx/SpeedLines", "name": "Speed", "transform": {"position": [0, 0.8, 2.5]}},
        ],
    }


# ---------------------------------------------------------------- rider

SKIN = "#F2C29B"
SHIRT = "#2EC4F1"     # bright cyan life vest
VEST = "#FF8A00"
SHORTS = "#3446C9"


def limb(name, position, length, thickness, color, rotation, hand_color=None):
    """A joint with a cylinder hanging down from it (arm or leg) and a hand or foot at the end."""
    pieces = [part(name + "Bone", "Cylinder", color, (0, -length / 2, 0), (thickness, length, thickness))]
    if hand_color:
        pieces.append(part(name + "End", "Sphere", hand_color, (0, -length, 0), (thickness * 1.3,) * 3))
    return joint(name, position, pieces, rotation)


def rider():
    return {
        "name": "Rider",
        "tag": "Player",  # the trigger diamonds, obstacles and tutorial triggers react to
        "components": [
            {"type": "Character"},
            {"type": "Animator", "controller": "Animators/Rider"},
            {"type": "SphereCollider", "isTrigger": True, "center": [0, 1.25, -0.25], "radius": 0.35},
        ],
        # The player reset zeroes the rider's own transform, so the seat offset lives on Rig.
        "children": [joint("Rig", (0, 0.65, -0.25), [
            joint("Body", (0, 0.1, 0), [
                part("Torso", "Box", SHIRT, (0, 0.32, 0), (0.5, 0.6, 0.3)),
                part("Vest", "Box", VEST, (0, 0.3, 0), (0.54, 0.36, 0.34)),
                joint("Head", (0, 0.68, 0), [
                    part("Face", "Sphere", SKIN, (0, 0.18, 0), (0.36, 0.38, 0.36)),
                    part("Nose", "Sphere", SKIN, (0, 0.17, 0.18), (0.08, 0.08, 0.08)),
                    part("EyeL", "Sphere", SEAT, (-0.08, 0.23, 0.16), (0.05, 0.06, 0.04)),
                    part("EyeR", "Sphere", SEAT, (0.08, 0.23, 0.16), (0.05, 0.06, 0.04)),
                    {"name": "Skin", "transform": {"position": [0, 0.3, 0]}},
                ]),
                limb("ArmL", (-0.32, 0.55, 0), 0.5, 0.13, SHIRT, (-60, 0, 10), SKIN),
                limb("ArmR", (0.32, 0.55, 0), 0.5, 0.13, SHIRT, (-60, 0, -10), SKIN),
            ]),
            limb("LegL", (-0.14, 0.1, 0), 0.55, 0.17, SHORTS, (-80, 0, 15), SKIN),
            limb("LegR", (0.14, 0.1, 0), 0.55, 0.17, SHORTS, (-80, 0, -15), SKIN),
        ])],
    }


def player():
    rider_path = "JetSki/Rider"
    return {
        "name": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 1},
            {"type": "Player", "jetSkiTransform": "JetSki", "water1": "JetSki/Water1", "water2": "JetSki/Water2",
             "psSpeed": "JetSki/Speed", "_colForJetSki": "JetSki", "colForCharacter": rider_path,
             "_skinHeadContainer": rider_path + "/Rig/Body/Head/Skin"},
        ],
        "children": [
            {"prefab": "Prefabs/Player/JetSki", "name": "JetSki", "transform": {"position": [0, 0, 0.348]},
             "children": [{"prefab": "Prefabs/Player/Rider", "name": "Rider"}]},
        ],
    }


# ---------------------------------------------------------------- head skins

# (name, pieces), in the order of the shop's slots (the first is owned from the start; the
# prices live with the shop screen).
SKINS = [
    ("Cap", [part("Crown", "Sphere", "#FF3D6E", (0, 0, 0), (0.4, 0.22, 0.4)),
                part("Peak", "Box", "#FF3D6E", (0, -0.03, 0.2), (0.3, 0.03, 0.2))]),
    ("Bandana", [part("Band", "Cylinder", "#E53935", (0, -0.05, 0), (0.39, 0.1, 0.39)),
                      part("Knot", "Sphere", "#E53935", (0, -0.05, -0.2), (0.1, 0.1, 0.1))]),
    ("Helmet", [part("Shell", "Sphere", "#FFC629", (0, 0, 0), (0.44, 0.34, 0.44)),
                     part("Visor", "Box", "#1E2A44", (0, -0.08, 0.19), (0.32, 0.1, 0.06))]),
    ("Party", [part("Cone", "Cone", "#8E44FF", (0, 0.15, 0), (0.26, 0.4, 0.26)),
                    part("Pompom", "Sphere", "#FFFFFF", (0, 0.37, 0), (0.1, 0.1, 0.1))]),
    ("Viking", [part("Dome", "Sphere", "#9AA6B8", (0, 0, 0), (0.42, 0.28, 0.42)),
                     part("HornL", "Cone", "#FFF3D6", (-0.25, 0.1, 0), (0.1, 0.3, 0.1), (0, 0, 40)),
                     part("HornR", "Cone", "#FFF3D6", (0.25, 0.1, 0), (0.1, 0.3, 0.1), (0, 0, -40))]),
    ("TopHat", [part("Brim", "Cylinder", "#111111", (0, -0.02, 0), (0.46, 0.03, 0.46)),
                     part("Tube", "Cylinder", "#111111", (0, 0.15, 0), (0.3, 0.32, 0.3)),
                     part("Ribbon", "Cylinder", "#FF3D6E", (0, 0.03, 0), (0.31, 0.05, 0.31))]),
    ("SharkFin", [part("Fin", "Cone", "#5B7C99", (0, 0.12, -0.02), (0.08, 0.34, 0.3), (-15, 0, 0))]),
    ("Halo", [part("Ring", "Torus", "#FFE45C", (0, 0.25, 0), (0.6, 0.6, 0.6)),
                    part("Gem", "Diamond", "#2EC4F1", (0, 0.05, 0.2), (0.12, 0.12, 0.12))]),
]


def skin(name, pieces):
    return {"name": name, "children": pieces}


# ---------------------------------------------------------------- effects

def particles(name, main, emission, shape, color=None, size=None, children=None):
    ps = {"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape}
    if color:
        ps["colorOverLifetime"] = {"enabled": True, "start": color[0], "end": color[1]}
    if size:
        ps["sizeOverLifetime"] = {"enabled": True, "start": size[0], "end": size[1]}
    o = {"name": name, "components": [ps]}
    if children:
        o["children"] = children
    return o


def burst(duration, lifetime, speed, size, color, gravity, count, shape, fade, grow=(1, 0.2), space="World"):
    """A one-shot effect that removes itself once its particles are gone. In "Local" space its
    particles travel with the object it is spawned under."""
    return dict(
        main={"duration": duration, "looping": False, "startLifetime": lifetime, "startSpeed": speed,
              "startSize": size, "startColor": color, "gravityModifier": gravity,
              "simulationSpace": space, "stopAction": "Destroy"},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        shape=shape, color=fade, size=grow)


def effects():
    fx = {}
    fx["Splash"] = particles("Splash", **burst(
        0.5, [0.5, 0.9], [3, 6], [0.2, 0.45], {"min": "#FFFFFF", "max": "#9FE7FF"}, 1.2, 40,
        {"type": "Cone", "angle": 35, "radius": 0.3}, ("#FFFFFFFF", "#BFF2FF00")))
    # A missed finale: a soft splash where the rider meets the deck chair, no fireworks.
    fx["RoundHitYellow"] = particles("RoundHitYellow", **burst(
        0.4, [0.6, 1.0], [2, 4.5], [0.3, 0.6], {"min": "#FFFFFF", "max": "#A8E4FF"}, 0.9, 44,
        {"type": "Cone", "angle": 50, "radius": 0.8}, ("#FFFFFFE0", "#CFF3FF00"), (0.8, 1.4)))
    # A passed finale: a golden burst that flies with the rider (local space, under the player)
    # and a ring of sparks flashing out of it.
    fx["SparkleYellow"] = particles("SparkleYellow", **burst(
        0.8, [0.6, 1.1], [2.5, 5.5], [0.25, 0.5], {"min": "#FFF7B0", "max": "#FFC400"}, -0.2, 60,
        {"type": "Sphere", "radius": 0.5}, ("#FFFFFFFF", "#FFB00000"), (1.0, 0.3), space="Local"),
        children=[particles("Flash", **burst(
            0.2, 0.35, [9, 10], 0.35, "#FFFFFF", 0, 36, {"type": "Sphere", "radius": 0.2},
            ("#FFFFFFFF", "#FFE45C00"), (1.2, 0.2), space="Local"))])
    fx["NovaPink"] = particles("NovaPink", **burst(
        0.3, 0.45, [7, 8], 0.4, "#FF4FB8", 0, 48, {"type": "Sphere", "radius": 0.5}, ("#FF8AD8FF", "#FF1E9600"),
        (1.2, 0.3)))
    fx["Hit"] = particles("Hit", **burst(
        0.3, [0.3, 0.6], [4, 9], [0.15, 0.35], {"min": "#FFFFFF", "max": "#FF6A00"}, 0.6, 28,
        {"type": "Sphere", "radius": 0.3}, ("#FFF0C0FF", "#FF400000")))
    # The tornado turns with the jet ski for the trick's length; the skill removes it.
    fx["Tornado"] = particles(
        "Tornado",
        main={"duration": 1, "looping": True, "startLifetime": [0.4, 0.7], "startSpeed": [2, 4],
              "startSize": [0.2, 0.5], "startColor": {"min": "#E0F7FF", "max": "#7FD8FF"},
              "gravityModifier": -0.3, "simulationSpace": "Local"},
        emission={"rateOverTime": 90},
        shape={"type": "Cone", "angle": 25, "radius": 0.9},
        color=("#FFFFFFCC", "#7FD8FF00"), size=(0.6, 1.4),
        children=[part("Funnel", "Cone", "#BFF2FF80", (0, 0.9, 0), (1.8, 2.2, 1.8), (180, 0, 0))])
    # Rooster tail behind the engine while the jet ski is on the water.
    fx["Spray"] = particles(
        "Spray",
        main={"duration": 1, "looping": True, "startLifetime": [0.35, 0.6], "startSpeed": [3, 5],
              "startSize": [0.15, 0.35], "startColor": {"min": "#FFFFFF", "max": "#BFF2FF"},
              "gravityModifier": 1.5, "simulationSpace": "World", "playOnAwake": False},
        emission={"rateOverTime": 60},
        shape={"type": "Cone", "angle": 20, "radius": 0.1},
        color=("#FFFFFFFF", "#BFF2FF00"), size=(0.6, 1.2))
    # Streaks rushing past the rider during a speed boost.
    fx["SpeedLines"] = particles(
        "SpeedLines",
        main={"duration": 1, "looping": True, "startLifetime": 0.3, "startSpeed": [-30, -24],
              "startSize": [0.05, 0.1], "startColor": "#FFFFFF", "simulationSpace": "Local",
              "playOnAwake": False},
        emission={"rateOverTime": 80},
        shape={"type": "Box", "boxSize": [5, 3, 1]},
        color=("#FFFFFFDD", "#FFFFFF00"))
    return fx


# ---------------------------------------------------------------- rider animator

# Joint rest rotations (Euler degrees), matching rider() above.
REST = {"ArmL": (-60, 0, 10), "ArmR": (-60, 0, -10), "LegL": (-80, 0, 15), "LegR": (-80, 0, -15)}


def track(path, prop, keys):
    return {"path": "Rig/" + path, "property": prop, "keys": [{"time": t, "value": list(v)} for t, v in keys]}


def rot(path, keys):
    return track(path, "localRotation", keys)


def pos(path, keys):
    return track(path, "localPosition", keys)


def pose(name, tracks, length=None, loop=False):
    clip = {"loop": loop, "tracks": tracks}
    if length:
        clip["length"] = length
    return {"name": name, "clip": clip}


def hold(path, value, t=0.2):
    """Eases into a held rotation: from the rest pose to `value` over `t` seconds."""
    start = REST.get(path.split("/")[-1], (0, 0, 0))
    return rot(path, [(0, start), (t, value)])


def states():
    s = []
    # Riding: a gentle bob and a slow lean from side to side.
    s.append(pose("Ride", [
        pos("Body", [(0, (0, 0.1, 0)), (0.4, (0, 0.06, 0)), (0.8, (0, 0.1, 0))]),
        rot("Body", [(0, (10, 0, -4)), (0.8, (10, 0, 4)), (1.6, (10, 0, -4))]),
        rot("Body/Head", [(0, (-8, 0, 0)), (1.6, (-8, 0, 0))]),
        rot("Body/ArmL", [(0, REST["ArmL"])]), rot("Body/ArmR", [(0, REST["ArmR"])]),
        rot("LegL", [(0, REST["LegL"])]), rot("LegR", [(0, REST["LegR"])]),
    ], length=1.6, loop=True))
    # Four jumps, each held while the jump lasts.
    s.append(pose("Jump0", [  # tuck: knees to chest
        rot("Body", [(0, (10, 0, 0)), (0.2, (35, 0, 0))]), pos("Body", [(0, (0, 0.1, 0)), (0.2, (0, 0.35, 0))]),
        hold("LegL", (-130, 0, 10)), hold("LegR", (-130, 0, -10)),
        hold("Body/ArmL", (-100, 0, 20)), hold("Body/ArmR", (-100, 0, -20))]))
    s.append(pose("Jump1", [  # star: arms and legs spread
        pos("Body", [(0, (0, 0.1, 0)), (0.2, (0, 0.45, 0))]),
        hold("Body/ArmL", (0, 0, 120)), hold("Body/ArmR", (0, 0, -120)),
        hold("LegL", (0, 0, 40)), hold("LegR", (0, 0, -40))]))
    s.append(pose("Jump2", [  # superman: body flat forward, arms ahead
        rot("Body", [(0, (10, 0, 0)), (0.25, (80, 0, 0))]), pos("Body", [(0, (0, 0.1, 0)), (0.25, (0, 0.5, 0))]),
        hold("Body/ArmL", (-170, 0, 10)), hold("Body/ArmR", (-170, 0, -10)),
        hold("LegL", (-20, 0, 5)), hold("LegR", (-20, 0, -5))]))
    s.append(pose("Jump3", [  # one-hand wave: lean aside, free arm up
        rot("Body", [(0, (10, 0, 0)), (0.2, (10, 0, 25))]), pos("Body", [(0, (0, 0.1, 0)), (0.2, (0, 0.3, 0))]),
        hold("Body/ArmR", (-10, 0, -160)), hold("Body/ArmL", (-60, 0, 10)),
        hold("LegR", (-20, 0, -50)), hold("LegL", (-80, 0, 15))]))
    # Four air styles, played once each.
    # Four air styles, played once each. The camera sees them from behind and above while the
    # ramp holds the jet ski's nose up, so the rider stands up off the seat, straight up in the
    # world (up and forward on the pitched ski, leaning into it), and opens out sideways,
    # across the screen, where a move along the track would be seen edge on.
    up = (0, 0.9, 0.6)
    lift = pos("Body", [(0, (0, 0.1, 0)), (0.2, up), (0.6, up), (0.8, (0, 0.1, 0))])
    lean = 35
    s.append(pose("AirStyle0", [  # cartwheel: arms and legs spread, a full turn about the track
        lift, rot("Body", [(0, (lean, 0, 0)), (0.35, (lean, 0, 180)), (0.7, (lean, 0, 360))]),
        hold("Body/ArmL", (0, 0, 130)), hold("Body/ArmR", (0, 0, -130)),
        hold("LegL", (0, 0, 45)), hold("LegR", (0, 0, -45))], length=0.8))
    s.append(pose("AirStyle1", [  # side spin, arms out
        lift, rot("Body", [(0, (lean, 0, 0)), (0.35, (lean, 180, 0)), (0.7, (lean, 360, 0))]),
        hold("Body/ArmL", (0, 0, 90)), hold("Body/ArmR", (0, 0, -90)),
        hold("LegL", (-30, 0, 40)), hold("LegR", (-30, 0, -40))], length=0.8))
    s.append(pose("AirStyle2", [  # no-hander: standing up, leaning out, one arm and one leg flung aside
        lift, rot("Body", [(0, (10, 0, 0)), (0.2, (lean, 0, 30)), (0.6, (lean, 0, 30)), (0.8, (10, 0, 0))]),
        hold("Body/ArmL", (0, 0, 100)), hold("Body/ArmR", (0, 0, -170)),
        hold("LegL", (0, 0, 70)), hold("LegR", (-20, 0, -10))], length=0.8))
    s.append(pose("AirStyle3", [  # the can-can: legs kicked out sideways, arms up
        lift, rot("Body", [(0, (10, 0, 0)), (0.2, (lean, 0, 0)), (0.6, (lean, 0, 0)), (0.8, (10, 0, 0))]),
        hold("LegL", (0, 0, 80)), hold("LegR", (0, 0, -80)),
        hold("Body/ArmL", (0, 0, 160)), hold("Body/ArmR", (0, 0, -160)),
        rot("Body/Head", [(0, (0, 0, 0)), (0.4, (0, 0, 20)), (0.8, (0, 0, -20))])], length=0.8))
    # Crashes: thrown backwards by a bar, pitched forwards by a floating object.
    s.append(pose("HitBack", [
        rot("Body", [(0, (10, 0, 0)), (0.3, (-80, 0, 0))]),
        hold("Body/ArmL", (-170, 0, 40), 0.3), hold("Body/ArmR", (-170, 0, -40), 0.3),
        hold("LegL", (-150, 0, 20), 0.3), hold("LegR", (-150, 0, -20), 0.3)]))
    s.append(pose("HitForward", [
        rot("Body", [(0, (10, 0, 0)), (0.3, (100, 0, 0))]),
        hold("Body/ArmL", (-200, 0, 30), 0.3), hold("Body/ArmR", (-200, 0, -30), 0.3),
        hold("LegL", (20, 0, 10), 0.3), hold("LegR", (20, 0, -10), 0.3)]))
    # The final leap towards the deck chair, then the cheer once the challenge is passed.
    s.append(pose("FinalLeap", [
        rot("Body", [(0, (10, 0, 0)), (0.3, (-20, 0, 0)), (0.8, (-10, 0, 0)), (1.3, (-20, 0, 0))]),
        hold("Body/ArmL", (-40, 0, 100), 0.3), hold("Body/ArmR", (-40, 0, -100), 0.3),
        hold("LegL", (-40, 0, 20), 0.3), hold("LegR", (-40, 0, -20), 0.3)], length=1.3, loop=True))
    s.append(pose("Cheer", [
        rot("Body", [(0, (-20, 0, 0)), (0.2, (-25, 0, 0))]),
        hold("Body/ArmL", (0, 0, 170)), hold("Body/ArmR", (0, 0, -170)),
        hold("LegL", (-90, 0, 30)), hold("LegR", (-90, 0, -30))]))
    # Landing in the deck chair: sitting back, legs out.
    s.append(pose("Landed", [
        rot("Body", [(0, (-20, 0, 0)), (0.2, (-45, 0, 0))]), pos("Body", [(0, (0, 0.1, 0)), (0.2, (0, -0.1, 0))]),
        hold("LegL", (-90, 0, 5)), hold("LegR", (-90, 0, -5)),
        hold("Body/ArmL", (-120, 0, 60)), hold("Body/ArmR", (-120, 0, -60))]))
    # The win: standing in the chair, both arms pumping.
    s.append(pose("Victory", [
        rot("Body", [(0, (0, 0, 0))]), pos("Body", [(0, (0, 0.3, 0)), (0.3, (0, 0.45, 0)), (0.6, (0, 0.3, 0))]),
        rot("Body/ArmL", [(0, (0, 0, 150)), (0.3, (0, 0, 175)), (0.6, (0, 0, 150))]),
        rot("Body/ArmR", [(0, (0, 0, -150)), (0.3, (0, 0, -175)), (0.6, (0, 0, -150))]),
        rot("LegL", [(0, (0, 0, 5))]), rot("LegR", [(0, (0, 0, -5))]),
        rot("Body/Head", [(0, (-15, 0, 0)), (0.3, (-25, 0, 0)), (0.6, (-15, 0, 0))])], length=0.6, loop=True))
    return s


def cond(param, mode, threshold=None):
    c = {"param": param, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def transitions():
    t = []
    # "Any" transitions are tried first, in this order. "Win" comes before the landing so that
    # a win set in the same frame as "Land" ends in the victory pose; "Land" is only taken from
    # the leap (below), so a pending "Land" trigger never pulls the rider out of the victory.
    t.append({"from": "Any", "to": "Victory", "duration": 0.2, "conditions": [cond("Win", "If")]})
    t.append({"from": "Any", "to": "HitBack", "duration": 0.05, "conditions": [cond("Hit", "If")]})
    t.append({"from": "Any", "to": "HitForward", "duration": 0.05, "conditions": [cond("HitForward", "If")]})
    t.append({"from": "Any", "to": "FinalLeap", "duration": 0.15, "conditions": [cond("JumpEnd", "If")]})
    for k in range(4):
        t.append({"from": "Any", "to": f"AirStyle{k}", "duration": 0.1,
                  "conditions": [cond("AirStyle", "If"), cond("AirStyleValue", "Equals", k)]})
    for k in range(4):
        t.append({"from": "Any", "to": f"Jump{k}", "duration": 0.1,
                  "conditions": [cond("Jump", "If"), cond("JumpValue", "Equals", k)]})
    for k in range(4):
        t.append({"from": f"Jump{k}", "to": "Ride", "duration": 0.2, "conditions": [cond("Jump", "IfNot")]})
        t.append({"from": f"AirStyle{k}", "to": "Ride", "duration": 0.2, "hasExitTime": True, "exitTime": 1})
    t.append({"from": "FinalLeap", "to": "Cheer", "duration": 0.2, "conditions": [cond("CheckSuccess", "If")]})
    t.append({"from": "FinalLeap", "to": "Landed", "duration": 0.1, "conditions": [cond("Land", "If")]})
    t.append({"from": "Cheer", "to": "Landed", "duration": 0.1, "conditions": [cond("Land", "If")]})
    return t


def animator():
    return {
        "parameters": [
            {"name": "Hit", "type": "Trigger"},
            {"name": "HitForward", "type": "Trigger"},
            {"name": "Jump", "type": "Bool", "default": False},
            {"name": "JumpValue", "type": "Int", "default": 0},
            {"name": "AirStyle", "type": "Trigger"},
            {"name": "AirStyleValue", "type": "Int", "default": 0},
            {"name": "CheckSuccess", "type": "Bool", "default": False},
            {"name": "JumpEnd", "type": "Trigger"},
            {"name": "Land", "type": "Trigger"},
            {"name": "Win", "type": "Trigger"},
        ],
        "defaultState": "Ride",
        "states": states(),
        "transitions": transitions(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=ASSETS, help="the resource root to write below")
    root = parser.parse_args().assets
    write(root, "Prefabs/Player/JetSki.json", jet_ski())
    write(root, "Prefabs/Player/Rider.json", rider())
    write(root, "Prefabs/Player/Player.json", player())
    for name, pieces in SKINS:
        write(root, f"Prefabs/Player/Skins/{name}.json", skin(name, pieces))
    for name, doc in effects().items():
        write(root, f"Prefabs/Fx/{name}.json", doc)
    write(root, "Animators/Rider.json", animator())


if __name__ == "__main__":
    main()
