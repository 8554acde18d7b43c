#!/usr/bin/env python3
"""Writes the gate, collectible and obstacle templates (assets/Templates/), their materials
(assets/Resources/Materials/), animations (assets/Resources/PieceAnimation/) and the gates' preset
(assets/Resources/Programming/Assets/Data/DefaultGatePreset.asset.json).

Every piece stands on layer "Interactable", is touched by colliders on layer "Runner" tagged
"Runner", faces -Z (the camera behind the runner looks along +Z) and stands on y = 0. Each
template's root carries a "description" naming the fields a level is expected to override.
Edit the builders below and run it again; the files are what the game reads.

usage: scripts/piece_templates.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

RUNNER_LAYER_MASK = 1 << 8  # "Runner"
INK = "#1B2440"

GATE_WIDTH = 4.6
GATE_HEIGHT = 3.2
POST = 0.32


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        i = self.next
        self.next += 1
        return i


def ref(i):
    return {"ref": i}


def comp(ids, type_, fields=None, enabled=True):
    c = {"type": type_, "id": ids()}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(ids, name, position=(0, 0, 0), components=None, children=None, rotation=None,
        scale=None, layer=None, active=True):
    o = {"id": ids(), "name": name, "position": list(position)}
    if layer:
        o["layer"] = layer
    if rotation:
        o["rotation"] = list(rotation)
    if scale:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def mesh(ids, material, shape, size, roundness=None, shadow=False):
    f = {"m_Materials": [material], "m_Shape": shape, "m_Size": list(size)}
    if roundness is not None:
        f["m_Roundness"] = roundness
    if shadow:
        f["m_BlobShadow"] = True
    return comp(ids, "MeshRenderer", f)


BOX, ROUNDED, CYLINDER, SPHERE, CAPSULE, PLANE, QUAD, HEXAGON = 1, 2, 3, 4, 5, 6, 7, 8


def part(ids, name, position, material, shape, size, rotation=None, roundness=None,
         shadow=False, children=None, scale=None):
    return obj(ids, name, position, [mesh(ids, material, shape, size, roundness, shadow)],
               children=children, rotation=rotation, scale=scale)


def text(ids, name, position, size, value="", color="#FFFFFF", outline=0.9):
    label = comp(ids, "TextLabel", {"m_Text": value, "m_FontSize": size, "m_Bold": True,
                                    "m_Color": color, "m_OutlineColor": INK,
                                    "m_OutlineWidth": outline})
    return obj(ids, name, position, [label]), label["id"]


def trigger_box(ids, center, size):
    return comp(ids, "BoxCollider", {"m_IsTrigger": True, "m_Center": list(center),
                                     "m_Size": list(size)})


def piece_fields(collider_ids, feedback_id):
    return {"m_InteractionLayers": RUNNER_LAYER_MASK, "m_InteractionTags": ["Runner"],
            "m_SingleInteraction": True, "m_Colliders": [ref(c) for c in collider_ids],
            "m_InteractionFeedback": ref(feedback_id)}


def pop_curve():
    keys = [(0, 0), (0.35, 1), (1, 0)]
    return {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in keys]}


def pop(ids, name, target, amount=1.08, duration=0.2):
    """A feedback player whose play pops `target` up in size and back."""
    player = comp(ids, "FeedbackPlayer")
    scale = comp(ids, "VantorelFeedbackScale", {
        "AnimateScaleTarget": ref(target), "Mode": 0, "AnimateScaleDuration": duration,
        "RemapCurveZero": 1.0, "RemapCurveOne": amount, "AnimateX": True, "AnimateY": True,
        "AnimateZ": True, "AnimateScaleX": pop_curve(), "AnimateScaleY": pop_curve(),
        "AnimateScaleZ": pop_curve()})
    return obj(ids, name, components=[player, scale]), player["id"]


def hide(ids, name, targets):
    """A feedback player whose play switches `targets` off."""
    player = comp(ids, "FeedbackPlayer")
    change = comp(ids, "SetActiveFeedback", {"m_Targets": [ref(t) for t in targets],
                                             "m_OnPlay": 2})
    return obj(ids, name, components=[player, change]), player["id"]


def health_label(ids, position, size=11, prefix="", postfix=""):
    label, label_id = text(ids, "HealthLabel", position, size)
    label["components"].append(comp(ids, "InteractableHealthIndicator", {
        "m_TxtValue": ref(label_id), "m_PretFix": prefix, "m_PostFix": postfix}))
    return label


# ---- gates -------------------------------------------------------------------------------

def gate(ids, name, gate_type, value, position=(0, 0, 0), title="", related=None,
         lock_hits=None):
    """One default gate: two posts, a top bar with the title, a translucent panel coloured by
    the sign of the value, the value in large text. Returns (object, gate component id)."""
    w, h = GATE_WIDTH, GATE_HEIGHT
    visual_children = []
    post_x = w / 2 - POST / 2
    for side, x in (("PostLeft", -post_x), ("PostRight", post_x)):
        visual_children.append(part(ids, side, (x, h / 2, 0), "GatePost", ROUNDED,
                                    (POST, h, POST), roundness=0.08, shadow=True))
    top = part(ids, "TopBar", (0, h + 0.05, 0), "GateTop", ROUNDED, (w + 0.1, 0.8, 0.42),
               roundness=0.1)
    visual_children.append(top)
    panel = part(ids, "Panel", (0, (h - 0.3) / 2 + 0.05, 0.02), "GatePositiveGlass", QUAD,
                 (w - 2 * POST, h - 0.3, 0))
    panel_renderer = panel["components"][0]["id"]
    visual_children.append(panel)
    # A coloured strip under the top bar and on the ground line frame the panel.
    sill = part(ids, "Sill", (0, 0.06, 0), "GatePositive", BOX, (w - 2 * POST, 0.12, 0.3))
    lintel = part(ids, "Lintel", (0, h - 0.4, 0), "GatePositive", BOX, (w - 2 * POST, 0.1, 0.3))
    visual_children += [sill, lintel]
    frame_renderers = [panel_renderer, sill["components"][0]["id"],
                       lintel["components"][0]["id"]]
    visual = obj(ids, "Visual", children=visual_children)
    title_obj, title_id = text(ids, "Title", (0, h + 0.05, -0.24), 6.5, title, outline=0.6)
    value_obj, value_id = text(ids, "Value", (0, h * 0.45, -0.08), 14, "", outline=1.2)
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.1, 0.25)
    feedbacks = obj(ids, "Feedbacks", children=[touch])
    collider = trigger_box(ids, (0, h / 2, 0), (w, h, 0.6))
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({
        "m_GateType": gate_type, "m_Value": value, "m_IncreaseMultiplier": 0,
        "m_Preset": "DefaultGatePreset", "m_TypeText": ref(title_id),
        "m_ValueText": ref(value_id), "m_RendererFrames": [ref(r) for r in frame_renderers]})
    component = comp(ids, "GateDefault", fields)
    children = [visual, title_obj, value_obj, feedbacks]
    root = obj(ids, name, position, [component, collider], children, layer="Interactable")
    if related is not None:
        component["fields"]["m_RelatedGates"] = [ref(r) for r in related]
    if lock_hits is not None:
        lock, lock_id = gate_lock(ids, component["id"])
        root["children"].append(lock)
        component["fields"].update({"m_UseLockObstacle": True, "m_LockObstacle": ref(lock_id),
                                    "m_LockObstacleHitCount": lock_hits})
        bump, bump_id = pop(ids, "LockBump", lock["id"], 1.12, 0.2)
        feedbacks["children"].append(bump)
        component["fields"]["m_LockInteractFeedbacks"] = ref(bump_id)
    return root, component["id"]


def gate_lock(ids, gate_id, plates=5):
    """The lock before a locked gate: plates across the gate's opening (the first to fall on
    top) and a padlock over them. Returns (object, lock component id)."""
    w, h = GATE_WIDTH - 2 * POST, GATE_HEIGHT - 0.3
    step = h / plates
    plate_objs = []
    for k in range(plates):
        y = h - step * (k + 0.5) + 0.05
        plate_objs.append(part(ids, "Plate%d" % (k + 1), (0, y, 0), "LockPlate", ROUNDED,
                               (w - 0.1, step - 0.08, 0.18), roundness=0.05))
    padlock = obj(ids, "Padlock", (0, h / 2, -0.25), children=[
        part(ids, "Shackle", (0, 0.42, 0), "LockBody", CYLINDER, (0.6, 0.12, 0.6),
             rotation=(90, 0, 0)),
        part(ids, "Body", (0, 0, 0), "LockBody", ROUNDED, (0.85, 0.7, 0.3), roundness=0.1),
        part(ids, "Hole", (0, -0.02, -0.16), "GateTop", CYLINDER, (0.16, 0.04, 0.16),
             rotation=(90, 0, 0)),
    ])
    plates_root = obj(ids, "Plates", children=plate_objs)
    hit, hit_id = pop(ids, "Hit", padlock["id"], 1.15, 0.12)
    broke, broke_id = hide(ids, "Break", [padlock["id"]])
    touch, touch_id = pop(ids, "Touch", padlock["id"], 1.1, 0.2)
    feedbacks = obj(ids, "Feedbacks", children=[touch, hit, broke])
    collider = trigger_box(ids, (0, h / 2, 0), (GATE_WIDTH, GATE_HEIGHT, 0.5))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 2,
                                            "m_MaxHitCount": 3, "m_DamageFeedbacks": ref(hit_id),
                                            "m_BreakFeedbacks": ref(broke_id)})
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({"m_Plates": [ref(p["id"]) for p in plate_objs], "m_Gate": ref(gate_id)})
    lock = comp(ids, "ObstacleGateLock", fields)
    root = obj(ids, "Lock", (0, 0, -0.7), [lock, collider, module],
               [plates_root, padlock, feedbacks], layer="Interactable")
    return root, lock["id"]


def gate_template(name, gate_type, value, title, description):
    ids = Ids()
    root, _ = gate(ids, name, gate_type, value, title=title)
    root["description"] = description
    return root


def gate_pair():
    ids = Ids()
    left_id, right_id = 1000, 1001  # reserved for the two gate components, set below
    left, left_gate = gate(ids, "Left", 0, 5, (-2.6, 0, 0), "FIRE RATE", related=[right_id])
    right, right_gate = gate(ids, "Right", 1, 5, (2.6, 0, 0), "RANGE", related=[left_id])
    # Point each gate at the other's real component id.
    left["components"][0]["fields"]["m_RelatedGates"] = [ref(right_gate)]
    right["components"][0]["fields"]["m_RelatedGates"] = [ref(left_gate)]
    root = obj(ids, "GatePair", children=[left, right], layer="Interactable")
    root["description"] = (
        "A fire-rate gate (Left, x -2.6) and a range gate (Right, x +2.6) covering the road; "
        "passing one closes the other. A level overrides each gate's value through its part: "
        "\"parts\": {\"Left\": {\"overrides\": {\"GateDefault\": {\"m_Value\": 8}}}, "
        "\"Right\": {...}}; it may also swap a gate's m_GateType (0 fire rate, 1 range).")
    return root


def gate_locked():
    ids = Ids()
    root, _ = gate(ids, "GateFireRateLocked", 0, 10, title="FIRE RATE", lock_hits=3)
    root["description"] = (
        "A fire-rate gate shut by a lock of five plates; the lock takes m_LockObstacleHitCount "
        "hits (one plate each, at most five shown) and then opens the gate. A level overrides "
        "the root's GateDefault fields m_Value and m_LockObstacleHitCount (1 to 5).")
    return root


# ---- collectibles ------------------------------------------------------------------------

def coin():
    ids = Ids()
    face = part(ids, "Face", (0, 0, 0), "Coin", CYLINDER, (0.8, 0.12, 0.8), rotation=(90, 0, 0))
    rim_front = part(ids, "Emblem", (0, 0, -0.065), "CoinRim", CYLINDER, (0.5, 0.02, 0.5),
                     rotation=(90, 0, 0))
    rim_back = part(ids, "EmblemBack", (0, 0, 0.065), "CoinRim", CYLINDER, (0.5, 0.02, 0.5),
                    rotation=(90, 0, 0))
    spin = obj(ids, "Spin", (0, 0, 0), [comp(ids, "Animator", {"m_Controller": "CoinAnimation"})],
               children=[obj(ids, "Model", children=[face, rim_front, rim_back])])
    visual = obj(ids, "Visual", (0, 0.9, 0), children=[spin])
    shadow = part(ids, "Shadow", (0, 0.02, 0), "CoinShadow", CYLINDER, (0.55, 0.01, 0.55))
    grab, grab_id = hide(ids, "Collect", [visual["id"], shadow["id"]])
    collider = comp(ids, "SphereCollider", {"m_IsTrigger": True, "m_Center": [0, 0.9, 0],
                                            "m_Radius": 0.6})
    fields = piece_fields([collider["id"]], grab_id)
    fields.update({"m_isDynamicValue": False, "m_Money": 10, "m_MoneyUIEffectActive": True})
    root = obj(ids, "Coin", components=[comp(ids, "CollectibleMoney", fields), collider],
               children=[visual, shadow, obj(ids, "Feedbacks", children=[grab])],
               layer="Interactable")
    root["description"] = (
        "A gold coin, 0.8 across, spinning at waist height; the runner's touch pays m_Money "
        "(10) once. A level may override CollectibleMoney m_Money, or set m_isDynamicValue "
        "true to pay the \"Money\" upgrade's value for the current level.")
    return root


def soldier_figure(ids, name, position, scale, material="Soldier"):
    """A small soldier: body, head and helmet, one unit of the card's soldier size tall."""
    return obj(ids, name, position, scale=(scale, scale, scale), children=[
        part(ids, "Body", (0, 0.17, 0), material, CAPSULE, (0.17, 0.3, 0.17)),
        part(ids, "Head", (0, 0.38, 0), "RunnerSkin", SPHERE, (0.13, 0.13, 0.13)),
        part(ids, "Helmet", (0, 0.42, 0), material, SPHERE, (0.15, 0.1, 0.15)),
        part(ids, "Rifle", (0.07, 0.2, -0.07), "Gun", BOX, (0.04, 0.04, 0.2)),
    ])


def soldier():
    ids = Ids()
    body = comp(ids, "Rigidbody", {"m_Mass": 1, "m_Drag": 2, "m_UseGravity": False,
                                   "m_FreezeRotationX": True, "m_FreezeRotationY": True,
                                   "m_FreezeRotationZ": True})
    figure = soldier_figure(ids, "Model", (0, 0, 0), 1.0)
    figure["components"] = []
    root = obj(ids, "Soldier", components=[body], children=[figure])
    root["description"] = (
        "A soldier released by a soldier card (the card's pool clones it): the card sets its "
        "scale to 5, gives it a box and pushes it forward. Nothing to override.")
    return root


def soldier_card():
    ids = Ids()
    w, h = 3.0, 2.5
    card = part(ids, "Card", (0, 0, 0), "CardPanel", ROUNDED, (w, h, 0.16), roundness=0.18)
    border = part(ids, "Border", (0, 0, 0.02), "CardBorder", ROUNDED, (w + 0.16, h + 0.16, 0.12),
                  roundness=0.22)
    silhouettes = []
    for k in range(5):
        x = (k - 2) * 0.52
        s = soldier_figure(ids, "Silhouette%d" % (k + 1), (x, -0.05, -0.1), 1.5, "CardSilhouette")
        s["components"].append(comp(ids, "Image", {"m_Color": "#FFFFFF"}))
        silhouettes.append(s)
    bar_w = w - 0.5
    fill = part(ids, "Fill", (0, 0, -0.03), "CardFill", BOX, (bar_w, 0.26, 0.06))
    bar_image = comp(ids, "Image", {"m_FillMethod": 1, "m_FillAmount": 0})
    bar = obj(ids, "Bar", (0, -0.8, -0.1), children=[
        part(ids, "Back", (0, 0, 0), "CardSlot", ROUNDED, (bar_w + 0.12, 0.36, 0.06),
             roundness=0.1), fill])
    bar["components"] = [bar_image, comp(ids, "WorldFillBar", {
        "m_Image": ref(bar_image["id"]), "m_Bar": ref(fill["id"]), "m_Width": bar_w})]
    info, info_id = text(ids, "Info", (0, 0.78, -0.14), 8.5, "0/5", outline=0.8)
    icon, _ = text(ids, "Caption", (0, 1.65, -0.1), 5.5, "SOLDIERS", color="#FFC93C", outline=0.6)
    visual = obj(ids, "Visual", (0, 1.6, 0), children=[border, card] + silhouettes + [bar, info, icon])
    stand = part(ids, "Stand", (0, 0.2, 0.05), "GatePost", ROUNDED, (0.2, 0.4, 0.2), roundness=0.05)
    pool = obj(ids, "SoldierPool", components=[comp(ids, "Pooler", {"m_Pools": [
        {"m_ObjectTemplate": {"template": "Soldier"}, "m_PoolSize": 5}]})])
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.1, 0.2)
    full, full_id = pop(ids, "Full", visual["id"], 1.2, 0.3)
    collider = trigger_box(ids, (0, 1.6, 0), (w, h + 0.6, 0.5))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 0})
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({
        "m_MaxSoldier": 5, "m_ConveyorAnimDuration": 0.3, "m_PerSoldierSpawnDelay": 0.1,
        "m_SilhouetteList": [ref(s["id"]) for s in silhouettes],
        "m_FillList": [ref(bar_image["id"])], "m_InfoText": ref(info_id),
        "m_SoldierPooler": ref(pool["id"]), "m_FullFeedbacks": ref(full_id)})
    root = obj(ids, "SoldierCard", components=[comp(ids, "CollectibleSoldierCard", fields),
                                               collider, module],
               children=[visual, stand, pool, obj(ids, "Feedbacks", children=[touch, full])],
               layer="Interactable")
    root["description"] = (
        "A card of five soldiers, 3 wide: each bullet adds one (n/5 and the bar), the sixth hit "
        "or the runner's touch sends it to the side where it releases them. A level may "
        "override CollectibleSoldierCard m_MaxSoldier.")
    return root


# ---- obstacles ---------------------------------------------------------------------------

def health_bar(ids, position, width, fill_material, remap):
    """A bar over a piece whose fill follows the fill renderer's "_Percent"."""
    fill = part(ids, "Fill", (0, 0, -0.03), fill_material, BOX, (width, 0.18, 0.05))
    bar = obj(ids, "HealthBar", position, children=[
        part(ids, "Back", (0, 0, 0), "BarBack", ROUNDED, (width + 0.1, 0.28, 0.05),
             roundness=0.08), fill])
    bar["components"] = [comp(ids, "WorldFillBar", {
        "m_Renderer": ref(fill["components"][0]["id"]), "m_Property": "_Percent",
        "m_Remap": list(remap), "m_Bar": ref(fill["id"]), "m_Width": width})]
    return bar, fill["components"][0]["id"]


def enemy():
    ids = Ids()
    body = obj(ids, "Body", children=[
        part(ids, "LegLeft", (-0.16, 0.4, 0), "EnemyDark", CAPSULE, (0.22, 0.8, 0.22)),
        part(ids, "LegRight", (0.16, 0.4, 0), "EnemyDark", CAPSULE, (0.22, 0.8, 0.22)),
        part(ids, "Torso", (0, 1.15, 0), "Enemy", ROUNDED, (0.7, 0.8, 0.4), roundness=0.15,
             shadow=True),
        part(ids, "Head", (0, 1.8, 0), "RunnerSkin", SPHERE, (0.42, 0.42, 0.42)),
        part(ids, "Cap", (0, 1.95, 0), "Enemy", SPHERE, (0.46, 0.24, 0.46)),
        obj(ids, "ArmRight", (0.45, 1.35, 0), children=[
            part(ids, "Arm", (0, -0.25, 0), "Enemy", CAPSULE, (0.18, 0.6, 0.18)),
            part(ids, "Gun", (0, -0.45, -0.2), "Gun", BOX, (0.1, 0.14, 0.45))]),
        part(ids, "ArmLeft", (-0.45, 1.1, 0), "Enemy", CAPSULE, (0.18, 0.6, 0.18)),
    ])
    model = obj(ids, "Model", components=[comp(ids, "Animator",
                                               {"m_Controller": "EnemyAnimation"})],
                children=[body])
    bar, bar_renderer = health_bar(ids, (0, 2.55, 0), 1.1, "EnemyBar", (-2, 3))
    hit, hit_id = pop(ids, "Hit", model["id"], 1.06, 0.12)
    broke, broke_id = hide(ids, "Break", [bar["id"]])
    touch, touch_id = pop(ids, "Touch", model["id"], 1.1, 0.2)
    collider = trigger_box(ids, (0, 1.1, 0), (1.2, 2.2, 0.8))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 1,
                                            "m_MaxHealth": 8, "m_DamageFeedbacks": ref(hit_id),
                                            "m_BreakFeedbacks": ref(broke_id)})
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({"m_Type": 0, "m_BarRemap": [-2, 3], "m_Animator": ref(model["components"][0]["id"]),
                   "m_Renderer": ref(bar_renderer)})
    root = obj(ids, "ObstacleEnemy", components=[comp(ids, "ObstacleEnemy", fields), collider,
                                                 module],
               children=[model, bar, obj(ids, "Feedbacks", children=[touch, hit, broke])],
               layer="Interactable")
    root["description"] = (
        "An enemy, 2 tall, with a health bar over it (health 8); running into it knocks the "
        "runner back. A level overrides ObstacleEnemy m_Type (0 standing, 1 aiming: turned "
        "60 degrees) and may override ModuleDamageable m_MaxHealth.")
    return root


def hexagon():
    ids = Ids()
    block = part(ids, "Block", (0, 0.8, 0), "Hexagon", HEXAGON, (2.4, 1.6, 2.4), shadow=True)
    cap = part(ids, "Cap", (0, 1.63, 0), "HexagonTop", HEXAGON, (2.2, 0.06, 2.2))
    visual = obj(ids, "Visual", children=[block, cap])
    label = health_label(ids, (0, 0.85, -1.15), 13)
    hit, hit_id = pop(ids, "Hit", visual["id"], 1.05, 0.12)
    broke, broke_id = hide(ids, "Break", [visual["id"], label["id"]])
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.08, 0.2)
    collider = trigger_box(ids, (0, 0.8, 0), (2.3, 1.6, 2.0))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 1,
                                            "m_MaxHealth": 20, "m_DamageFeedbacks": ref(hit_id),
                                            "m_BreakFeedbacks": ref(broke_id)})
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({"m_HealthIndicator": ref(label["components"][1]["id"]),
                   "m_MeshRenderer": ref(block["components"][0]["id"])})
    root = obj(ids, "ObstacleHexagon", components=[comp(ids, "ObstacleHexagon", fields),
                                                   collider, module],
               children=[visual, label, obj(ids, "Feedbacks", children=[touch, hit, broke])],
               layer="Interactable")
    root["description"] = (
        "A hexagon block, 2.4 across, with its health on its face (20); knocks the runner back. "
        "A level may override ModuleDamageable m_MaxHealth.")
    return root


def speeder():
    ids = Ids()
    w = 3.2
    stripes = []
    for k in range(4):
        x = -w / 2 + 0.4 + k * 0.8
        stripes.append(part(ids, "Stripe%d" % (k + 1), (x, 0.75, -0.16), "SpeederStripe", BOX,
                            (0.34, 0.5, 0.04), rotation=(0, 0, 35)))
    visual = obj(ids, "Visual", children=[
        part(ids, "Beam", (0, 0.75, 0), "Speeder", ROUNDED, (w, 0.6, 0.3), roundness=0.08,
             shadow=True),
        part(ids, "FootLeft", (-w / 2 + 0.3, 0.22, 0), "SpeederDark", ROUNDED, (0.3, 0.45, 0.6),
             roundness=0.05),
        part(ids, "FootRight", (w / 2 - 0.3, 0.22, 0), "SpeederDark", ROUNDED, (0.3, 0.45, 0.6),
             roundness=0.05),
    ] + stripes)
    hit, hit_id = pop(ids, "Hit", visual["id"], 1.05, 0.12)
    broke, broke_id = hide(ids, "Break", [visual["id"]])
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.08, 0.2)
    collider = trigger_box(ids, (0, 0.6, 0), (w, 1.2, 0.6))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 1,
                                            "m_MaxHealth": 12, "m_DamageFeedbacks": ref(hit_id),
                                            "m_BreakFeedbacks": ref(broke_id)})
    movement = comp(ids, "ModuleMovement", {"m_UseModule": True, "m_StartType": 0,
                                            "m_ActionList": [{"m_Action": 1,
                                                              "m_VerticalSpeed": 1.6,
                                                              "m_MaxVerticalPos": 3.0}]})
    fields = piece_fields([collider["id"]], touch_id)
    root = obj(ids, "ObstacleSpeeder", components=[comp(ids, "ObstacleSpeeder", fields),
                                                   collider, module, movement],
               children=[visual, obj(ids, "Feedbacks", children=[touch, hit, broke])],
               layer="Interactable")
    root["description"] = (
        "A striped barrier, 3.2 wide, swinging across the road until touched or broken "
        "(health 12); knocks the runner back. The swing moves it in world x within +-3, so it "
        "belongs where the road runs along +z at x = 0 (a level's first straight); elsewhere a "
        "level overrides ModuleMovement m_UseModule false. A level may also override "
        "ModuleMovement m_ActionList (speed, reach) and ModuleDamageable m_MaxHealth.")
    return root


# ---- data --------------------------------------------------------------------------------

def material(color, shader="lit"):
    return {"type": "Material", "fields": {"shader": shader,
                                           "colors": [{"name": "_BaseColor", "value": color}]}}


MATERIALS = {
    "GateTop": material("#1F2B50"),
    "LockPlate": material("#AEB7C8"),
    "LockBody": material("#FFC93C"),
    "CoinRim": material("#E59A12"),
    "CoinShadow": material("#1B244055", "unlit"),
    "CardPanel": material("#1F2B50"),
    "CardBorder": material("#38B6FF"),
    "CardSilhouette": material("#38B6FF"),
    "CardFill": material("#4CD964", "unlit"),
    "CardSlot": material("#0E1A3A"),
    "Soldier": material("#1E7FD9"),
    "Enemy": material("#C93A40"),
    "EnemyDark": material("#3A2A3A"),
    "EnemyBar": material("#FF5A5F", "unlit"),
    "BarBack": material("#1B2440", "unlit"),
    "Hexagon": material("#9B6BFF"),
    "HexagonTop": material("#6C43D9"),
    "Speeder": material("#FF9F1C"),
    "SpeederDark": material("#1B2440"),
    "SpeederStripe": material("#1B2440"),
}


def linear_keys(points):
    keys = []
    for i, (t, v) in enumerate(points):
        slope_in = slope_out = 0.0
        if i > 0:
            slope_in = (v - points[i - 1][1]) / (t - points[i - 1][0])
        if i + 1 < len(points):
            slope_out = (points[i + 1][1] - v) / (points[i + 1][0] - t)
        keys.append({"time": t, "value": v, "inTangent": slope_in or slope_out,
                     "outTangent": slope_out or slope_in})
    return {"keys": keys}


def clip(length, loop, curves):
    return {"type": "AnimationClip", "fields": {
        "m_Length": length, "m_Loop": loop,
        "m_Curves": [{"m_Path": p, "m_Property": prop, "m_Curve": linear_keys(pts)}
                     for p, prop, pts in curves]}}


ANIMATIONS = {
    "CoinSpin": clip(1.6, True, [("Model", "rotation.y", [(0, 0), (1.6, 360)])]),
    "CoinAnimation": {"type": "AnimatorController", "fields": {
        "m_States": [{"m_Name": "Spin", "m_Clip": "CoinSpin"}]}},
    "EnemyStanding": clip(1.2, True, [("Body", "position.y", [(0, 0), (0.6, 0.04), (1.2, 0)]),
                                      ("Body/ArmRight", "rotation.x", [(0, 0), (1.2, 0)])]),
    "EnemyAiming": clip(1.0, True, [("Body/ArmRight", "rotation.x", [(0, -80), (1.0, -80)]),
                                    ("Body", "position.y", [(0, 0), (1.0, 0)])]),
    "EnemyDeath": clip(0.5, False, [("Body", "rotation.x", [(0, 0), (0.5, 85)]),
                                    ("Body", "position.y", [(0, 0), (0.5, 0.2)]),
                                    ("Body/ArmRight", "rotation.x", [(0, 0), (0.5, 0)])]),
    "EnemyAnimation": {"type": "AnimatorController", "fields": {
        "m_Parameters": [{"m_Name": "State", "m_Type": "int", "m_DefaultInt": 0}],
        "m_States": [{"m_Name": "Standing", "m_Clip": "EnemyStanding"},
                     {"m_Name": "Aiming", "m_Clip": "EnemyAiming"},
                     {"m_Name": "Death", "m_Clip": "EnemyDeath"}],
        "m_Transitions": [
            {"m_From": "*", "m_To": name, "m_Duration": 0.1 if name != "Death" else 0.05,
             "m_Conditions": [{"m_Parameter": "State", "m_Mode": "equals", "m_Threshold": i}]}
            for i, name in enumerate(["Standing", "Aiming", "Death"])]}},
}

PRESET = {"type": "DefaultGatePreset", "fields": {"m_TypeParameters": [
    {"m_GateType": 0, "m_Title": "FIRE RATE", "m_IndicatorMultiplier": 1,
     "m_CollectMultiplier": 0.1, "m_PositiveColor": "#2BD46A99", "m_NotrColor": "#AEB7C899",
     "m_NegativeColor": "#FF4A5599"},
    {"m_GateType": 1, "m_Title": "RANGE", "m_IndicatorMultiplier": 1,
     "m_CollectMultiplier": 0.5, "m_PositiveColor": "#2BD46A99", "m_NotrColor": "#AEB7C899",
     "m_NegativeColor": "#FF4A5599"},
]}}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    templates = {
        "GateFireRate": gate_template(
            "GateFireRate", 0, 10, "FIRE RATE",
            "A fire-rate gate, 4.6 wide and 3.2 high: bullets add to its value, passing it "
            "changes the gun's fire rate by a tenth of the value. A level overrides the root's "
            "GateDefault m_Value (and may set m_IncreaseMultiplier)."),
        "GateRange": gate_template(
            "GateRange", 1, 10, "RANGE",
            "A range gate, 4.6 wide and 3.2 high: bullets add to its value, passing it changes "
            "the gun's range by half the value. A level overrides the root's GateDefault "
            "m_Value."),
        "GatePair": gate_pair(),
        "GateFireRateLocked": gate_locked(),
        "Coin": coin(),
        "SoldierCard": soldier_card(),
        "Soldier": soldier(),
        "ObstacleEnemy": enemy(),
        "ObstacleHexagon": hexagon(),
        "ObstacleSpeeder": speeder(),
    }
    for name, root in templates.items():
        write(os.path.join(ASSETS, "Templates", name + ".template.json"), root)
    for name, m in MATERIALS.items():
        write(os.path.join(ASSETS, "Resources", "Materials", name + ".asset.json"), m)
    for name, a in ANIMATIONS.items():
        write(os.path.join(ASSETS, "Resources", "PieceAnimation", name + ".asset.json"), a)
    write(os.path.join(ASSETS, "Resources", "Programming", "Assets", "Data",
                       "DefaultGatePreset.asset.json"), PRESET)
    # The lists' sounds, haptics and shakes come from their own tool, which runs over these.
    import feedback_sounds
    feedback_sounds.main()


if __name__ == "__main__":
    main()
