#!/usr/bin/env python3
"""Writes the shipped level scenes (assets/Scenes/Level_0N.scene.json) as tracks.

Each level is a list of straights and arcs. The script walks it into a dense polyline, keeps a
control point about every 10 units for the scene's spline path (a curve through its points, so
arcs of 35 units or more come out round), and places the track pieces by distance along the
polyline, each turned to the road's heading. Edit the tables below and run it again; the scene
files are what the game reads.

usage: scripts/level_tracks.py [--pieces]   (--pieces: place the runner, effector and breakable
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
]

# Track shapes: ("s", length) straight, ("r"/"l", degrees, radius) an arc to the right/left.
# Pieces: (kind, distance, side). Kinds: speed, slow, jump, fly, break.
LEVELS = [
    dict(
        shape=[("s", 40), ("r", 35, 70), ("s", 55), ("l", 50, 60), ("s", 60), ("r", 20, 80),
               ("s", 62)],
        pieces=[("break", 45, -2.5), ("break", 45, 2.5), ("speed", 85, 0), ("break", 125, 0),
                ("jump", 165, 0), ("slow", 210, -2.5), ("speed", 250, 2.5), ("break", 285, -2.0),
                ("break", 285, 2.0)],
    ),
    dict(
        shape=[("s", 35), ("l", 40, 55), ("s", 45), ("r", 70, 50), ("s", 40), ("l", 35, 60),
               ("s", 55), ("r", 25, 70), ("s", 50)],
        pieces=[("speed", 40, 0), ("break", 70, -2.5), ("break", 70, 2.5), ("jump", 110, 0),
                ("break", 150, 0), ("fly", 190, 0), ("slow", 250, 2.5), ("speed", 285, -2.5),
                ("break", 320, -2.0), ("break", 320, 2.0), ("jump", 350, 0), ("speed", 375, 0)],
    ),
    dict(
        shape=[("s", 30), ("r", 45, 45), ("s", 35), ("l", 90, 45), ("s", 40), ("r", 60, 40),
               ("s", 45), ("l", 40, 55), ("s", 40), ("r", 30, 60), ("s", 46)],
        pieces=[("speed", 35, -2.5), ("break", 60, 0), ("break", 80, -2.5), ("break", 80, 2.5),
                ("jump", 115, 0), ("slow", 150, 0), ("fly", 185, 0), ("break", 245, -2.0),
                ("break", 245, 2.0), ("speed", 275, 2.5), ("jump", 310, 0), ("slow", 345, -2.5),
                ("break", 375, 0), ("speed", 405, 0), ("break", 425, -2.5), ("break", 425, 2.5)],
    ),
    dict(
        shape=[("s", 28), ("l", 50, 40), ("s", 30), ("r", 100, 38), ("s", 32), ("l", 70, 38),
               ("s", 35), ("r", 45, 45), ("s", 38), ("l", 45, 45), ("s", 35), ("r", 30, 60),
               ("s", 40)],
        pieces=[("speed", 30, 0), ("break", 55, -2.5), ("break", 55, 2.5), ("jump", 90, 0),
                ("break", 120, 0), ("fly", 150, 0), ("speed", 205, -2.5), ("slow", 235, 2.5),
                ("break", 260, -2.5), ("break", 260, 0), ("break", 260, 2.5), ("jump", 295, 0),
                ("speed", 325, 2.5), ("fly", 355, 0), ("slow", 410, 0), ("jump", 440, 0),
                ("break", 465, -2.0), ("break", 465, 2.0), ("speed", 490, 0)],
    ),
]

TEMPLATES = {"speed": "SpeedUpEffector", "slow": "SlowDownEffector", "jump": "JumpEffector",
             "fly": "FlyEffector", "break": "BreakablePiece"}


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


def level(index, table, with_pieces):
    theme = THEMES[index]
    line = walk(table["shape"])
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

    pieces = {"id": ids(), "name": "Pieces", "children": []}
    if with_pieces:
        for kind, d, side in table["pieces"]:
            pos, rot = place(line, d, side)
            pieces["children"].append({"id": ids(), "template": TEMPLATES[kind], "position": pos,
                                       "rotation": rot})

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
        pieces,
    ]
    return {"objects": objects}, total, theme


def material(shader, colors, floats=None):
    fields = {"shader": shader, "colors": [{"name": k, "value": v} for k, v in colors]}
    if floats:
        fields["floats"] = [{"name": k, "value": v} for k, v in floats]
    return {"type": "Material", "fields": fields}


GRASS = {"Grass": "#7ACB6E", "Grass_02": "#8CCB5E", "Grass_03": "#5FC48F", "Grass_04": "#8FBF6A"}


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
        scene, total, _ = level(index, table, with_pieces)
        name = "Level_%02d" % (index + 1)
        write(os.path.join(SCENES, name + ".scene.json"), scene)
        print("%s: %.1f units, %.1f s at 7.5, %d pieces" % (name, total, total / 7.5,
                                                           len(table["pieces"])))


if __name__ == "__main__":
    main()
