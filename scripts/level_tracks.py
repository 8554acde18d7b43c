#!/usr/bin/env python3
"""Writes the shipped level scenes (assets/Scenes/Level_0N.scene.json) as tracks.

Each level is a list of straights and arcs. The script walks it into a dense polyline, keeps a
control point about every 10 units for the scene's spline path (a curve through its points, so
arcs of 35 units or more come out round), and places the track pieces by distance along the
polyline, each turned to the road's heading. Edit the tables below and run it again; the scene
files are what the game reads.

usage: scripts/level_tracks.py [--pieces]   (--pieces: place the runner and the track-piece
                                              templates; without it, a plain runner stand-in)
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "Scenes")

ROAD_WIDTH = 10.5
RAIL_WIDTH = 0.35
RAIL_HEIGHT = 0.55

# Looks per level: sky top and bottom (the bottom is also the fog), grass, light.
THEMES = [
    dict(sky="LevelSky", grass="Grass", top="#3C97E8", bottom="#CDEBFF", ambient="#B4BCD4",
         light="#FFF4D6", intensity=0.6, rotation=[50, -30, 0], fog=(70.0, 190.0)),
    dict(sky="LevelSky_02", grass="Grass_02", top="#2F86D6", bottom="#FFE3C2", ambient="#C4B8B0",
         light="#FFE2B8", intensity=0.62, rotation=[42, -50, 0], fog=(65.0, 180.0)),
    dict(sky="LevelSky_03", grass="Grass_03", top="#1FA5C9", bottom="#D4F7F1", ambient="#A9C4C6",
         light="#F2FFF9", intensity=0.58, rotation=[55, 20, 0], fog=(60.0, 175.0)),
    dict(sky="LevelSky_04", grass="Grass_04", top="#5A4FCF", bottom="#FFC9D6", ambient="#BBAFCB",
         light="#FFD9C7", intensity=0.6, rotation=[38, -65, 0], fog=(55.0, 165.0)),
    dict(sky="LevelSky_05", grass="Grass_05", top="#E8734A", bottom="#FFE9B8", ambient="#C9B9A4",
         light="#FFE6C2", intensity=0.6, rotation=[45, 35, 0], fog=(55.0, 165.0)),
]

# Track shapes: ("s", length) straight, ("r"/"l", degrees, radius) an arc to the right/left.
# A wiggle (see below) leaves the road where it began, on the world Z axis: a swinging
# speeder moves along world X, so it only crosses the road where the road runs along Z.
#
# Pieces: (kind, distance, side, *values). Kinds:
#   speed, slow, jump, fly, break    effectors and a breakable crate
#   fr / rg (value)                  a single fire-rate / range gate (about 4.6 wide)
#   pair (fire rate, range)          two related gates covering the road at -2.6 and +2.6
#   lock (value, hits)               a fire-rate gate behind a lock of that many hits
#   coins (count)                    a row of coins along the road, 2 apart
#   card                             a soldier card
#   enemy (type, health)             type 0 standing, 1 aiming
#   hex (health), speeder (health)   a hexagon block; a barrier swinging across the road
#   screw (screws, offset)           a screwed block of 1 to 4 screws, its value the gun's
#                                    damage plus the offset; it rides a conveyor at world X -6.35
#                                    along Z, so it stands where the road runs along Z at X = 0
#   special (version, offset)        a special gate ("", "V2" or "V3"), value damage + offset
#   evolve                           an evolve block (seven layers; breaking them raises the year)
#   reward                           the reward area (its pad of parking spots on the left)
#   grinder                          the grinder from its start trigger (its bouncer 9 before,
#                                    its end 16 after), on a straight
# Authored gate values drop by the gun's damage when play starts (1 without upgrades).


def wiggle(degrees, radius, a, b, first="r"):
    """Out to one side and back onto the line it left, heading as before."""
    other = "l" if first == "r" else "r"
    return [(first, degrees, radius), ("s", a), (other, degrees, radius), ("s", b),
            (other, degrees, radius), ("s", a), (first, degrees, radius)]


LEVELS = [
    # 1: a first run. Mostly positive gates, weak obstacles, a lock of two hits.
    dict(
        shape=[("s", 50)] + wiggle(18, 55, 10, 20) + [("s", 55)] + wiggle(16, 60, 10, 15, "l")
        + [("s", 45)],
        pieces=[("coins", 22, 0, 5), ("fr", 45, -2.9, 7), ("break", 45, 2.9),
                ("speed", 55, 0), ("coins", 66, 2.6, 4), ("pair", 100, 0, 6, -3),
                ("enemy", 122, 2.0, 0, 4), ("coins", 126, -2.6, 5), ("jump", 145, 0),
                ("card", 165, -2.6), ("rg", 165, 2.9, 6), ("speeder", 185, 0, 6),
                ("lock", 205, 0, 8, 2), ("coins", 222, -2.6, 4), ("hex", 240, 2.2, 6),
                ("pair", 262, 0, -2, 6), ("enemy", 285, -1.8, 1, 4), ("coins", 290, 1.8, 5),
                ("fr", 312, 2.9, 5), ("break", 312, -2.9), ("speed", 328, 0),
                ("coins", 338, 0, 4)],
    ),
    # 2: negative gates appear beside the good ones; the lock takes three hits.
    dict(
        shape=[("s", 40)] + wiggle(22, 50, 10, 18, "l") + [("s", 50)] + wiggle(20, 50, 10, 16)
        + [("s", 40), ("r", 25, 70), ("s", 30)],
        pieces=[("coins", 20, -2.6, 5), ("fr", 40, 2.9, 6), ("fr", 40, -2.9, -4), ("speed", 58, 0),
                ("coins", 70, -2.6, 5), ("pair", 90, 0, -4, 6), ("enemy", 110, 0, 0, 6),
                ("coins", 113, 2.6, 4), ("jump", 130, 0), ("lock", 150, -2.6, 9, 3),
                ("card", 150, 2.6), ("speeder", 175, 0, 8), ("rg", 195, 0, -5),
                ("coins", 207, -3.0, 4), ("fly", 225, 0), ("break", 252, -2.5),
                ("pair", 272, 0, 7, -4), ("enemy", 292, 2.2, 1, 6),
                ("hex", 292, -2.2, 8), ("coins", 300, 0, 5), ("fr", 318, -2.9, 6),
                ("rg", 318, 2.9, 3), ("speeder", 335, 0, 8), ("speed", 352, 0),
                ("coins", 362, -2.6, 5), ("pair", 385, 0, -5, -3),
                ("screw", 26, 0.6, 2, 0), ("special", 120, 0, "V2", 0),
                ("screw", 163, -1.6, 4, 1), ("screw", 163, 1.6, 3, 1), ("special", 282, 0, "", 2),
                ("screw", 326, 0.6, 1, 2),
                ("special", 374, 0, "V3", 2)],
    ),
    # 3: as many negative gates as positive ones, a lock of four hits, more enemies.
    dict(
        shape=[("s", 40)] + wiggle(26, 45, 10, 18) + [("s", 45)] + wiggle(24, 45, 8, 15, "l")
        + [("s", 35), ("l", 35, 55), ("s", 52)],
        pieces=[("coins", 20, 2.6, 5), ("pair", 38, 0, -5, 5), ("speed", 55, -2.5),
                ("enemy", 68, 0, 0, 8), ("coins", 72, -2.6, 5), ("fr", 90, 2.9, -6),
                ("rg", 90, -2.9, 4), ("jump", 108, 0), ("break", 122, -2.5),
                ("break", 122, 2.5), ("coins", 130, 0, 4), ("lock", 145, 2.6, 10, 4),
                ("card", 145, -2.6), ("speeder", 170, 0, 10), ("coins", 178, 2.8, 5),
                ("pair", 196, 0, 6, -6), ("enemy", 215, -2.2, 1, 8), ("enemy", 215, 2.2, 0, 8),
                ("slow", 232, 0), ("coins", 242, 0, 5), ("evolve", 244, -2.7), ("fr", 262, 2.9, -5), ("rg", 262, -2.9, 7),
                ("fly", 280, 0), ("hex", 305, 0, 12), ("coins", 310, -2.8, 4),
                ("speeder", 328, 0, 10), ("speed", 345, 2.5), ("pair", 362, 0, -6, -4),
                ("coins", 378, 2.6, 5), ("enemy", 395, 0, 1, 10), ("reward", 388, 0),
                ("grinder", 412, 0)],
    ),
    # 4: negative gates outnumber positive ones; locks of four and five hits.
    dict(
        shape=[("s", 35)] + wiggle(30, 40, 8, 16, "l") + [("s", 45)] + wiggle(28, 40, 8, 14)
        + [("s", 35), ("r", 45, 45), ("s", 20), ("l", 30, 50), ("s", 30)],
        pieces=[("coins", 18, -2.6, 5), ("pair", 34, 0, -6, 5), ("speed", 50, 0),
                ("enemy", 62, 2.0, 1, 10), ("enemy", 62, -2.0, 0, 10), ("coins", 70, 0, 5),
                ("fr", 88, -2.9, -7), ("rg", 88, 2.9, -4), ("jump", 104, 0),
                ("lock", 120, 0, 11, 4), ("card", 136, 2.6), ("coins", 136, -2.6, 4),
                ("speeder", 165, 0, 12), ("hex", 185, 2.2, 14), ("coins", 188, -2.6, 5),
                ("pair", 205, 0, 7, -7), ("fly", 222, 0), ("break", 248, -2.5),
                ("break", 248, 0), ("break", 248, 2.5), ("fr", 266, 0, -6), ("coins", 278, 2.8, 5),
                ("enemy", 292, 0, 1, 12), ("slow", 300, -2.5), ("speeder", 320, 0, 12),
                ("lock", 340, -2.9, 10, 5), ("rg", 340, 2.9, 5), ("coins", 356, 0, 5),
                ("pair", 376, 0, -7, -5), ("hex", 396, -2.2, 16), ("speed", 396, 2.5),
                ("coins", 410, 2.6, 5), ("enemy", 428, 0, 0, 12)],
    ),
    # 5: the hardest: most gates start negative, locks of five hits, tough blocks.
    dict(
        shape=[("s", 35)] + wiggle(32, 40, 8, 14) + [("s", 45)] + wiggle(30, 40, 8, 14, "l")
        + [("s", 40), ("l", 45, 42), ("s", 20), ("r", 40, 45), ("s", 35)],
        pieces=[("coins", 16, 0, 5), ("pair", 32, 0, -7, 4), ("speeder", 20, 0, 14),
                ("speed", 48, 0), ("enemy", 60, -2.0, 1, 12), ("enemy", 60, 2.0, 1, 12),
                ("coins", 66, 0, 5), ("fr", 84, 2.9, -8), ("rg", 84, -2.9, -5),
                ("jump", 100, 0), ("lock", 116, 2.6, 12, 5), ("card", 116, -2.6),
                ("coins", 132, -2.6, 5), ("hex", 145, 0, 16), ("speeder", 172, 0, 14),
                ("coins", 182, 2.8, 5), ("pair", 200, 0, -6, -6), ("fly", 218, 0),
                ("break", 244, -2.5), ("break", 244, 2.5), ("fr", 262, -2.9, 8),
                ("rg", 262, 2.9, -6), ("enemy", 280, 0, 1, 14), ("coins", 284, -2.8, 5),
                ("slow", 298, 2.5), ("speeder", 328, 0, 14), ("lock", 345, 0, 12, 5),
                ("coins", 360, 2.6, 5), ("pair", 380, 0, -8, 6), ("hex", 400, 2.2, 18),
                ("hex", 400, -2.2, 18), ("speed", 416, 0), ("coins", 426, 0, 5),
                ("fr", 444, -2.9, -6), ("rg", 444, 2.9, 6), ("enemy", 458, 0, 0, 14)],
    ),
]

TEMPLATES = {"speed": "SpeedUpEffector", "slow": "SlowDownEffector", "jump": "JumpEffector",
             "fly": "FlyEffector", "break": "BreakablePiece", "fr": "GateFireRate",
             "rg": "GateRange", "pair": "GatePair", "lock": "GateFireRateLocked", "coins": "Coin",
             "card": "SoldierCard", "enemy": "ObstacleEnemy", "hex": "ObstacleHexagon",
             "speeder": "ObstacleSpeeder", "screw": "ScrewedBlock", "special": "SpecialGate",
             "evolve": "EvolveBlock", "grinder": "Grinder", "reward": "RewardArea"}
COIN_SPACING = 2.0

# Every level ends the same way: the road turns back onto +z (the record's flag and the
# ending's lookups measure along world z), a finish line, then the ending run straight on.
# A level may name its ending preset ("ending"); otherwise the first level gets the short one,
# the next two the standard one and the rest the long one.
PRESETS = os.path.join(ROOT, "assets", "Resources", "Programming", "Assets", "Data")
FINISH_RUN_IN = 6.0       # straight road before the finish line
ENDING_GAP = 2.0          # finish line to the ending run's start
ENDING_RUN_OUT = 14.0     # road past the last platform's centre


def ending_preset_name(index, table):
    if "ending" in table:
        return table["ending"]
    return "EndingPresetShort" if index == 0 else "EndingPreset" if index < 3 else "EndingPresetLong"


def ending_length(preset_name):
    with open(os.path.join(PRESETS, preset_name + ".asset.json")) as f:
        fields = json.load(f)["fields"]
    return fields["ObjectRowCount"] * fields["DistanceBetweenPlatforms"]


def with_ending(shape, preset_name):
    """The level's shape, turned back onto +z, with the run-in and the ending straight; and the
    distance of the finish line."""
    heading = math.degrees(walk(shape)[-1][2])
    out = list(shape)
    if abs(heading) > 0.01:
        out.append(("l" if heading > 0 else "r", abs(heading), 50))
    out.append(("s", FINISH_RUN_IN))
    finish = walk(out)[-1][3]
    out.append(("s", ENDING_GAP + ending_length(preset_name) + ENDING_RUN_OUT))
    return out, finish


def piece_instances(ids, line, piece):
    """The scene objects of one table entry (a coin row is several)."""
    kind, d, side = piece[0], piece[1], piece[2]
    values = piece[3:]
    out = []

    def instance(at, overrides=None, parts=None):
        pos, rot = place(line, at, side)
        name = TEMPLATES[kind]
        if kind == "screw":
            name += str(values[0])
        elif kind == "special":
            name += values[0]
        o = {"id": ids(), "template": name, "position": pos, "rotation": rot}
        if overrides:
            o["overrides"] = overrides
        if parts:
            o["parts"] = parts
        out.append(o)

    if kind in ("fr", "rg"):
        instance(d, {"GateDefault": {"m_Value": values[0]}})
    elif kind == "pair":
        instance(d, parts={"Left": {"overrides": {"GateDefault": {"m_Value": values[0]}}},
                           "Right": {"overrides": {"GateDefault": {"m_Value": values[1]}}}})
    elif kind == "lock":
        instance(d, {"GateDefault": {"m_Value": values[0], "m_LockObstacleHitCount": values[1]}})
    elif kind == "coins":
        for i in range(values[0]):
            instance(d + i * COIN_SPACING)
    elif kind == "enemy":
        instance(d, {"ObstacleEnemy": {"m_Type": values[0]},
                     "ModuleDamageable": {"m_MaxHealth": values[1]}})
    elif kind in ("hex", "speeder"):
        instance(d, {"ModuleDamageable": {"m_MaxHealth": values[0]}})
    elif kind == "screw":
        instance(d, {"BulletCollectible": {"m_AddValue": values[1]}})
    elif kind == "special":
        instance(d, {"SpecialGate" + values[0]: {"m_AddValue": values[1]}})
    else:
        instance(d)
    return out


def check_speeders(name, line, pieces):
    """A speeder swings along world X, a screwed block rides its conveyor along world Z: each
    must stand where the road runs along Z at X = 0 (a block for its 13 units of ride too)."""
    reach = {"speeder": (-8, 0, 8), "screw": (0, 13)}
    for piece in pieces:
        if piece[0] not in reach:
            continue
        for d in (piece[1] + r for r in reach[piece[0]]):
            x, _, h = at(line, d)
            if abs(x) > 0.3 or abs(math.degrees(h)) > 0.5:
                sys.exit("%s: the %s at %g is off the Z axis (x %.2f, heading %.1f)"
                         % (name, piece[0], piece[1], x, math.degrees(h)))


def walk(shape, step=0.25):
    """Dense polyline of the track: [(x, z, heading_radians, distance)]."""
    x = z = heading = dist = 0.0
    out = [(x, z, heading, dist)]
    for part in shape:
        if part[0] == "s":
            n = max(1, int(round(part[1] / step)))
            ds = part[1] / n
            turn = 0.0
        else:
            sign = 1.0 if part[0] == "r" else -1.0
            angle = math.radians(part[1])
            length = part[2] * angle
            n = max(1, int(round(length / step)))
            ds = length / n
            turn = sign * angle / n
        for _ in range(n):
            mid = heading + turn * 0.5
            x += math.sin(mid) * ds
            z += math.cos(mid) * ds
            heading += turn
            dist += ds
            out.append((x, z, heading, dist))
    return out


def control_points(line, spacing=10.0):
    total = line[-1][3]
    n = max(2, int(round(total / spacing)))
    points = []
    for i in range(n + 1):
        x, z, _ = at(line, total * i / n)
        points.append([round(x, 3), 0, round(z, 3)])
    return points


def at(line, d):
    d = max(0.0, min(d, line[-1][3]))
    lo, hi = 0, len(line) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if line[mid][3] <= d:
            lo = mid
        else:
            hi = mid
    a, b = line[lo], line[hi]
    t = 0.0 if b[3] == a[3] else (d - a[3]) / (b[3] - a[3])
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def place(line, d, side, y=0.0):
    x, z, h = at(line, d)
    rx, rz = math.cos(h), -math.sin(h)
    return [round(x + rx * side, 3), y, round(z + rz * side, 3)], [0, round(math.degrees(h), 3), 0]


class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def renderer(material, shape, size, roundness=None, shadow=False):
    fields = {"m_Materials": [material], "m_Shape": shape, "m_Size": size}
    if roundness is not None:
        fields["m_Roundness"] = roundness
    if shadow:
        fields["m_BlobShadow"] = True
    return {"type": "MeshRenderer", "fields": fields}


def box(ids, name, position, size, material, rotation=None, roundness=None):
    o = {"id": ids(), "name": name, "position": position,
         "components": [renderer(material, 2 if roundness else 1, size, roundness)]}
    if rotation:
        o["rotation"] = rotation
    return o


def stand_in_runner():
    """The runner's look until the runner template is merged: body, head and gun."""
    return [
        {"id": 201, "name": "Body", "position": [0, 0.95, 0],
         "components": [renderer("RunnerBody", 5, [0.8, 1.5, 0.8], shadow=True)]},
        {"id": 202, "name": "Head", "position": [0, 1.95, 0],
         "components": [renderer("RunnerSkin", 4, [0.62, 0.62, 0.62])]},
        {"id": 203, "name": "Gun", "position": [0.32, 1.15, 0.45],
         "components": [renderer("Gun", 2, [0.22, 0.26, 0.8], 0.06)]},
    ]


def camera(cid, name, priority, follow_offset, look_offset, fov=60.0):
    return {"id": cid, "name": name, "components": [{"type": "VirtualCamera", "fields": {
        "m_Priority": priority, "m_Follow": {"ref": 4}, "m_LookAt": {"ref": 4},
        "m_FollowOffset": follow_offset, "m_LookAtOffset": look_offset, "m_FieldOfView": fov,
        "m_BlendTime": 0.6}}]}


def level(index, table, with_pieces, line, finish_at=None):
    theme = THEMES[index]
    total = line[-1][3]
    points = control_points(line)
    ids = Ids(1000)
    half = ROAD_WIDTH * 0.5

    xs = [p[0] for p in line]
    zs = [p[1] for p in line]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = max(max(xs) - min(xs), max(zs) - min(zs)) + 260

    runner = {"id": 4, "name": "Runner"}
    follower = {"m_Path": {"ref": 71}, "m_Speed": 0, "m_Fraction": 0.0}
    if with_pieces:
        runner.update({"template": "Runner", "overrides": {
            "PathFollower": follower,
            "Runner": {"m_VCamStart": {"ref": 61}, "m_VCamShooter": {"ref": 62},
                       "m_VCamGrinder": {"ref": 63}, "m_VCamFinish": {"ref": 64}}}})
    else:
        runner.update({"tag": "Runner", "layer": "Runner", "children": stand_in_runner(),
                       "components": [{"type": "PathFollower", "fields": follower}]})

    # Behind the start the road runs on a little, so the start camera sees road under it.
    apron = {"id": ids(), "name": "StartApron", "layer": "Ground", "children": [
        box(ids, "Slab", [0, -0.2, -15], [ROAD_WIDTH, 0.4, 30], "Road"),
        box(ids, "RailLeft", [-half - RAIL_WIDTH / 2, (RAIL_HEIGHT - 0.4) / 2, -15],
            [RAIL_WIDTH, RAIL_HEIGHT + 0.4, 30], "Rail"),
        box(ids, "RailRight", [half + RAIL_WIDTH / 2, (RAIL_HEIGHT - 0.4) / 2, -15],
            [RAIL_WIDTH, RAIL_HEIGHT + 0.4, 30], "Rail"),
    ] + [box(ids, "Dash", [0, 0.01, -z - 1.5], [0.3, 0.02, 3], "RoadLine") for z in (3, 9, 15, 21, 27)]
        + [box(ids, "StartLine", [0, 0.015, 1.2], [ROAD_WIDTH, 0.02, 0.6], "RoadLine")]}

    # The end of the road: a checkered band and an arch over it.
    end_pos, end_rot = place(line, total, 0)
    finish = {"id": ids(), "name": "RoadEnd", "position": end_pos, "rotation": end_rot,
              "children": []}
    cells = 10
    for row in range(2):
        for c in range(cells):
            w = ROAD_WIDTH / cells
            mat = "FinishDark" if (row + c) % 2 else "RoadLine"
            finish["children"].append(box(ids, "Check", [-half + w * (c + 0.5), 0.015, -1.5 + row * 0.9],
                                          [w, 0.02, 0.9], mat))
    for sx in (-1, 1):
        finish["children"].append(box(ids, "ArchPost", [sx * (half + 0.6), 2.6, -1.0],
                                      [0.6, 5.2, 0.6], "GatePost", roundness=0.15))
    finish["children"].append(box(ids, "ArchTop", [0, 5.4, -1.0], [ROAD_WIDTH + 2.0, 0.9, 0.7],
                                  "RunnerBody", roundness=0.2))
    finish["children"].append({"id": ids(), "name": "Plaza", "layer": "Ground",
                               "components": [renderer("Road", 1, [ROAD_WIDTH + 8, 0.4, 24])],
                               "position": [0, -0.21, 11.5]})

    ending = {"id": ids(), "name": "Ending", "children": []}
    if with_pieces and finish_at is not None:
        pos, rot = place(line, finish_at, 0)
        ending["children"].append({"id": ids(), "template": "FinishLine", "position": pos,
                                   "rotation": rot})
        pos, rot = place(line, finish_at + ENDING_GAP, 0)
        ending["children"].append({"id": ids(), "template": "EndingRun", "position": pos,
                                   "rotation": rot, "overrides": {"RunnerEndingGenerator": {
                                       "GeneratorPreset": ending_preset_name(index, table)}}})

    pieces = {"id": ids(), "name": "Pieces", "children": []}
    if with_pieces:
        for piece in table["pieces"]:
            pieces["children"].extend(piece_instances(ids, line, piece))

    fog_start, fog_end = theme["fog"]
    objects = [
        {"id": 1, "name": "LevelManager", "components": [
            {"type": "LevelManager", "fields": {
                "m_Light_1": {"ref": 2}, "m_VerticalFog": {"ref": 3}, "m_Runner": {"ref": 4},
                "m_PoolObjectsContainer": {"ref": 5}}},
            {"type": "LevelEndWatcher"}]},
        {"id": 2, "name": "Directional Light", "rotation": theme["rotation"], "components": [
            {"type": "Light", "fields": {"m_Color": theme["light"],
                                         "m_Intensity": theme["intensity"]}}]},
        # A low haze over the grass; the debug panel switches and moves it.
        {"id": 3, "name": "VerticalFog", "position": [round(cx, 2), -0.015, round(cz, 2)],
         "components": [{"type": "MeshRenderer", "fields": {
             "m_Materials": ["VerticalFog"], "m_Shape": 6, "m_Size": [span, 0, span]}}]},
        runner,
        {"id": 5, "name": "PoolObjects"},
        {"id": 6, "name": "Cameras", "children": [
            camera(61, "StartCamera", 1, [0, 4.2, -7.5], [0, 1.6, 4.0], 55.0),
            camera(62, "ShooterCamera", 0, [0, 8.0, -11.0], [0, 0.0, 9.0]),
            camera(63, "GrinderCamera", 0, [7.5, 10.0, -7.5], [0, 0.5, 4.0]),
            camera(64, "FinishCamera", 0, [0, 12.0, -15.0], [0, 0.0, 10.0]),
        ]},
        {"id": 7, "name": "Track", "layer": "Ground", "components": [
            {"type": "SplinePath", "id": 71, "fields": {"m_Closed": False, "m_Points": points}},
            {"type": "Road", "id": 72, "fields": {
                "m_Path": {"ref": 71}, "m_Width": ROAD_WIDTH, "m_Thickness": 0.4,
                "m_RailHeight": RAIL_HEIGHT, "m_RailWidth": RAIL_WIDTH, "m_Step": 1.0,
                "m_RoadMaterial": "Road", "m_RailMaterial": "Rail", "m_Seed": 17 + index,
                "m_Stripes": [
                    {"m_Offset": 0, "m_Width": 0.3, "m_Length": 3, "m_Gap": 3,
                     "m_Material": "RoadLine"},
                    {"m_Offset": -half + 0.45, "m_Width": 0.18, "m_Gap": 0,
                     "m_Material": "RoadLine"},
                    {"m_Offset": half - 0.45, "m_Width": 0.18, "m_Gap": 0,
                     "m_Material": "RoadLine"},
                    {"m_Offset": -half - RAIL_WIDTH / 2, "m_Width": RAIL_WIDTH + 0.02,
                     "m_Length": 2, "m_Gap": 2, "m_Height": RAIL_HEIGHT + 0.01,
                     "m_Material": "Kerb"},
                    {"m_Offset": half + RAIL_WIDTH / 2, "m_Width": RAIL_WIDTH + 0.02,
                     "m_Length": 2, "m_Gap": 2, "m_Height": RAIL_HEIGHT + 0.01,
                     "m_Material": "Kerb"},
                ],
                "m_Props": [
                    {"m_Template": {"template": "RoadsideTree"}, "m_Spacing": 9, "m_Side": 9.5,
                     "m_Jitter": 3.5, "m_ScaleMin": 0.85, "m_ScaleMax": 1.25},
                    {"m_Template": {"template": "RoadsideTree"}, "m_Spacing": 14, "m_Side": 17,
                     "m_Jitter": 6, "m_Start": 5, "m_ScaleMin": 1.0, "m_ScaleMax": 1.5},
                    {"m_Template": {"template": "RoadsidePost"}, "m_Spacing": 12, "m_Side": 6.4,
                     "m_Start": 6},
                    {"m_Template": {"template": "RoadsideBush"}, "m_Spacing": 7, "m_Side": 7.6,
                     "m_Jitter": 1.5, "m_Start": 3, "m_ScaleMin": 0.7, "m_ScaleMax": 1.2},
                ]}}]},
        apron,
        finish,
        {"id": 204, "name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "m_AmbientColor": theme["ambient"], "m_Fog": True, "m_FogColor": theme["bottom"],
            "m_FogStart": fog_start, "m_FogEnd": fog_end, "m_Sky": theme["sky"]}}]},
        {"id": 205, "name": "Grass", "layer": "Ground",
         "position": [round(cx, 2), -0.03, round(cz, 2)],
         "components": [renderer(theme["grass"], 6, [span, 0, span])]},
        ending,
        pieces,
    ]
    return {"objects": objects}, total, theme


def material(shader, colors, floats=None):
    fields = {"shader": shader, "colors": [{"name": k, "value": v} for k, v in colors]}
    if floats:
        fields["floats"] = [{"name": k, "value": v} for k, v in floats]
    return {"type": "Material", "fields": fields}


GRASS = {"Grass": "#7ACB6E", "Grass_02": "#8CCB5E", "Grass_03": "#5FC48F", "Grass_04": "#8FBF6A",
         "Grass_05": "#A4C46A"}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    with_pieces = "--pieces" in sys.argv
    mats = os.path.join(ROOT, "assets", "Resources", "Materials")
    for theme in THEMES:
        write(os.path.join(mats, theme["sky"] + ".asset.json"), material(
            "sky", [("_TopColor", theme["top"]), ("_BottomColor", theme["bottom"])],
            [("_Intensity", 1.0), ("_Saturation", 1.0)]))
        write(os.path.join(mats, theme["grass"] + ".asset.json"),
              material("lit", [("_BaseColor", GRASS[theme["grass"]])]))
    write(os.path.join(mats, "Kerb.asset.json"), material("lit", [("_BaseColor", "#FF5A5F")]))
    write(os.path.join(mats, "FinishDark.asset.json"), material("lit", [("_BaseColor", "#1B2440")]))
    write(os.path.join(mats, "PostTop.asset.json"), material("lit", [("_BaseColor", "#FFC93C")]))
    write(os.path.join(mats, "Bush.asset.json"), material("lit", [("_BaseColor", "#2F9E5A")]))
    # The haze: its colour and density under the names the debug panel sets.
    write(os.path.join(mats, "VerticalFog.asset.json"), material(
        "unlit", [("_BaseColor", "#FFFFFF26"), ("Color_58E0201D", "#FFFFFF26")],
        [("Vector1_BF525535", 0.05)]))

    for index, table in enumerate(LEVELS):
        name = "Level_%02d" % (index + 1)
        shape, finish = with_ending(table["shape"], ending_preset_name(index, table))
        line = walk(shape)
        check_speeders(name, line, table["pieces"])
        scene, total, _ = level(index, table, with_pieces, line, finish)
        write(os.path.join(SCENES, name + ".scene.json"), scene)
        count = len(scene["objects"][-1]["children"])
        print("%s: %.1f units to the finish line (%.1f s at 7.5), %.1f in all, %d pieces"
              % (name, finish, finish / 7.5, total, count))


if __name__ == "__main__":
    main()
