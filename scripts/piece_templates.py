#!/usr/bin/env python3
"""Writes the gate, collectible, obstacle, screwed-block and special-gate templates
(assets/Templates/), the back screws on the runner's gun (in Runner.template.json), their materials
(assets/Resources/Materials/), animations (assets/Resources/PieceAnimation/), the gates' preset
(assets/Resources/Programming/Assets/Data/DefaultGatePreset.asset.json), and the finish line,
the ending run's pieces and its presets (EndingPreset*.asset.json beside it).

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


def text(ids, name, position, size, value="", color="#FFFFFF", outline=0.9, box=None):
    """World text; with a box (width, height in world units, centred on the position) the text
    shrinks, down to a third of its size, to stay inside it whatever its length."""
    label = comp(ids, "TextLabel", {"m_Text": value, "m_FontSize": size, "m_Bold": True,
                                    "m_Color": color, "m_OutlineColor": INK,
                                    "m_OutlineWidth": outline})
    components = [label]
    if box is not None:
        label["fields"].update({"m_AutoSize": True, "m_MaxSize": size,
                                "m_MinSize": round(size / 3, 2)})
        # Without a rectangle above it the anchored position is the local position itself.
        components.append(comp(ids, "UiRect", {
            "m_SizeDelta": list(box), "m_Pivot": [0.5, 0.5],
            "m_AnchoredPosition": [position[0], position[1]]}))
    return obj(ids, name, position, components), label["id"]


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
    # The value fits the panel at every length "G3" writes, "+5" to "-1.23E+03"; the margin
    # leaves room for the glyphs' outline.
    value_obj, value_id = text(ids, "Value", (0, h * 0.45, -0.08), 14, "", outline=1.2,
                               box=(w - 2 * POST - 0.6, h - 0.8))
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.1, 0.25)
    feedbacks = obj(ids, "Feedbacks", children=[touch])
    # Up to the top of the top bar: a runner whose body meets the frame anywhere is passing it
    # (a flying one is either that low or clearly above).
    reach = h + 0.05 + 0.4
    collider = trigger_box(ids, (0, reach / 2, 0), (w, reach, 0.6))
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


# ---- evolve block and weapon slider ------------------------------------------------------

EVOLVE_LAYERS = 7
EVOLVE_DEPTH = 1.17        # one layer's depth; the block's screw seat steps by it
EVOLVE_SIZE = 2.6
EVOLVE_Y = 1.5
EVOLVE_COLORS = ["#FF5A5F", "#FF9F1C", "#FFD23F", "#4CD964", "#38B6FF", "#5A6BFF", "#B05CFF"]


def evolve_screw():
    """The long screw: its axis is the root's +y, turned to point at the camera (-z)."""
    ids = Ids()
    stuck = part(ids, "StuckBullet", (0, 0.95, 0), "EvolveStuck", CAPSULE, (0.22, 0.4, 0.22))
    stuck["active"] = False
    head = part(ids, "Head", (0, 0.72, 0), "EvolveScrewHead", CYLINDER, (0.62, 0.18, 0.62),
                children=[stuck])
    slot = part(ids, "Slot", (0, 0.82, 0), "EvolveScrewSlot", BOX, (0.46, 0.04, 0.1))
    shaft = part(ids, "Shaft", (0, 0.05, 0), "EvolveScrewShaft", CYLINDER, (0.22, 1.2, 0.22))
    thread = [part(ids, "Thread%d" % k, (0, -0.4 + 0.25 * k, 0), "EvolveScrewThread", CYLINDER,
                   (0.3, 0.05, 0.3)) for k in range(4)]
    body = obj(ids, "Body", children=[head, slot, shaft] + thread)
    segments = []
    for k in range(1, EVOLVE_LAYERS):
        seg = part(ids, "Segment%d" % k, (0, -0.55 - EVOLVE_DEPTH * (k - 0.5), 0),
                   "EvolveScrewShaft",
                   CYLINDER, (0.22, EVOLVE_DEPTH, 0.22))
        seg["active"] = False
        segments.append(seg)
    pop_player = comp(ids, "FeedbackPlayer")
    root = obj(ids, "EvolveScrew", rotation=(-90, 0, 0), components=[
        comp(ids, "Rigidbody", {"m_Mass": 0.5, "m_IsKinematic": True}),
        comp(ids, "AutoRotation", {"m_Speed": [0, 900, 0]}, enabled=False),
        pop_player,
        comp(ids, "VantorelFeedbackScale", {
            "AnimateScaleTarget": ref(body["id"]), "Mode": 0, "AnimateScaleDuration": 0.25,
            "RemapCurveZero": 1.0, "RemapCurveOne": 1.25, "AnimateX": True, "AnimateY": True,
            "AnimateZ": True, "AnimateScaleX": pop_curve(), "AnimateScaleY": pop_curve(),
            "AnimateScaleZ": pop_curve()}),
    ], children=[body] + segments)
    root["description"] = (
        "The evolve block's long screw, pooled by the block: Body (child 0) turns and rises on "
        "each hit and shows StuckBullet in the bullet's colour; Segment1..6 show as the hit "
        "pierces more layers. Its axis is the root's +y, turned to face the camera.")
    return root


def evolve_block():
    ids = Ids()
    layers, fractures = [], []
    for i in range(EVOLVE_LAYERS):
        z = EVOLVE_DEPTH * i
        color_mat = "EvolveLayer%d" % i
        slab = part(ids, "Slab", (0, 0, 0), color_mat, ROUNDED,
                    (EVOLVE_SIZE, EVOLVE_SIZE, EVOLVE_DEPTH - 0.07), roundness=0.12,
                    shadow=(i == 0))
        rim = part(ids, "Rim", (0, 0, -(EVOLVE_DEPTH - 0.07) / 2 - 0.01), "EvolveRim", BOX,
                   (EVOLVE_SIZE - 0.5, EVOLVE_SIZE - 0.5, 0.02))
        layer = obj(ids, "Layer%d" % i, (0, EVOLVE_Y, z),
                    [comp(ids, "EvolveCollectibleLayer")], children=[slab, rim])
        layers.append(layer)
        pieces = []
        cell = EVOLVE_SIZE / 4
        for r in range(3):
            for c in range(4):
                px = -EVOLVE_SIZE / 2 + cell * (c + 0.5)
                py = -EVOLVE_SIZE / 2 + (EVOLVE_SIZE / 3) * (r + 0.5)
                piece = part(ids, "Piece%d" % (r * 4 + c), (px, py, 0), color_mat, BOX,
                             (cell * 0.92, EVOLVE_SIZE / 3 * 0.92, EVOLVE_DEPTH - 0.1),
                             rotation=(0, 0, (r * 4 + c) * 17 % 30 - 15))
                piece["components"].append(comp(ids, "Rigidbody", {
                    "m_Mass": 1.0, "m_Drag": 2.5, "m_UseGravity": False}))
                pieces.append(piece)
        fracture = obj(ids, "Fracture%d" % i, (0, EVOLVE_Y, z), children=pieces, active=False)
        fractures.append(fracture)
    screw_parent = obj(ids, "ScrewParent", (0.08079458, EVOLVE_Y, -2.002435))
    first_screw = {"id": ids(), "template": "EvolveScrew", "name": "EvolveScrew",
                   "position": [-0.08079458, 0.003220201, 2.002435]}
    screw_parent["children"] = [first_screw]
    label, label_id = text(ids, "Text", (0, 0, 0), 14, "0")
    holder = obj(ids, "Holder", children=[label])
    badge = part(ids, "Badge", (0, 0, 0.15), "EvolveBadge", ROUNDED, (2.0, 1.0, 0.1),
                 roundness=0.3)
    display = obj(ids, "HealthDisplay", (0, EVOLVE_Y + EVOLVE_SIZE / 2 + 0.8, -0.7),
                  children=[badge, holder])
    layers_holder = obj(ids, "Layers", children=layers)
    hit, hit_id = pop(ids, "Hit", layers_holder["id"], 1.04, 0.1)
    touch, touch_id = pop(ids, "Touch", layers_holder["id"], 1.06, 0.2)
    manager = obj(ids, "FractureManager", components=[comp(ids, "FracturesUIManager")])
    length = EVOLVE_DEPTH * EVOLVE_LAYERS
    collider = trigger_box(ids, (0, EVOLVE_Y, length / 2 - EVOLVE_DEPTH / 2),
                           (EVOLVE_SIZE, EVOLVE_SIZE, length))
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({
        "m_Preset": "ValueColors",
        "m_Layers": [ref(l["id"]) for l in layers],
        "m_FractureLayers": [ref(f["id"]) for f in fractures],
        "m_HealthText": ref(label_id),
        "m_DamageFeedbacks": ref(hit_id),
        "targetParent": ref(screw_parent["id"]),
        "m_FractureManager": ref(manager["components"][0]["id"]),
        "currentScrew": ref(first_screw["id"]),
        "m_Healths": [1, 1, 1, 2, 2, 3, 4],
        "m_EvolveReward": [1, 1, 1, 1, 1.5, 1.5, 2],
    })
    pooler = comp(ids, "Pooler", {"m_Pools": [{"m_ObjectTemplate": {"template": "EvolveScrew"},
                                               "m_PoolSize": EVOLVE_LAYERS}]})
    fields["m_ScrewPooler"] = ref(pooler["id"])
    root = obj(ids, "EvolveBlock", components=[comp(ids, "EvolveCollectible", fields), collider,
                                               pooler],
               children=[layers_holder] + fractures + [screw_parent, display, manager,
                                                       obj(ids, "Feedbacks",
                                                           children=[touch, hit])],
               layer="Interactable")
    root["description"] = (
        "An evolve block: seven coloured layers, 2.6 across, one behind the other, pierced by a "
        "long screw, its remaining health above it. Bullets wear the front layer down; a broken "
        "layer shatters into twelve fragments that fly to the weapon slider and raises the "
        "gun's year by its reward 1.45 s later. A level may override EvolveCollectible "
        "m_Healths and m_EvolveReward (seven values each).")
    return root


def icon_image(ids, name, size, color, shape=2, children=None, rotation=None):
    rect = comp(ids, "UiRect", {"m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                                "m_Pivot": [0.5, 0.5], "m_SizeDelta": list(size[2:]),
                                "m_AnchoredPosition": list(size[:2])})
    image = comp(ids, "Image", {"m_Color": color, "m_Shape": shape, "m_CornerRadius": 8})
    o = obj(ids, name, components=[rect, image], children=children, rotation=rotation)
    return o, image["id"]


def weapon_icons(ids):
    """One child per weapon form, named after the form's icon, drawn like the runner's gun."""
    pistol = obj(ids, "Pistol", children=[
        icon_image(ids, "Slide", (4, 10, 70, 26), "#2A2F45", 1)[0],
        icon_image(ids, "Barrel", (44, 10, 16, 14), "#1B2440", 0)[0],
        icon_image(ids, "Grip", (-18, -18, 22, 40), "#1B2440", 1, rotation=(0, 0, -12))[0]])
    rifle = obj(ids, "Rifle", children=[
        icon_image(ids, "Body", (0, 6, 78, 20), "#5E7A3A", 1)[0],
        icon_image(ids, "Barrel", (50, 8, 30, 8), "#2A2F45", 0)[0],
        icon_image(ids, "Stock", (-44, 0, 26, 24), "#3F5526", 1)[0],
        icon_image(ids, "Scope", (2, 22, 34, 10), "#1B2440", 1)[0],
        icon_image(ids, "Magazine", (4, -14, 12, 22), "#2A2F45", 0)[0]])
    blaster = obj(ids, "Blaster", children=[
        icon_image(ids, "Body", (-6, 4, 60, 36), "#6C43D9", 1)[0],
        icon_image(ids, "Core", (32, 4, 30, 30), "#38F0FF", 2)[0],
        icon_image(ids, "Fin", (-10, 28, 30, 10), "#38F0FF", 1)[0],
        icon_image(ids, "Grip", (-20, -24, 20, 30), "#1B2440", 1)[0]])
    for form in (pistol, rifle, blaster):
        form["components"] = [comp(ids, "UiRect", {"m_SizeDelta": [100, 100]})]
    rifle["active"] = False
    blaster["active"] = False
    return [pistol, rifle, blaster]


def ui_text(ids, name, at, size, value, font=40, color="#FFFFFF"):
    rect = comp(ids, "UiRect", {"m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                                "m_Pivot": [0.5, 0.5], "m_SizeDelta": list(size),
                                "m_AnchoredPosition": list(at)})
    label = comp(ids, "TextLabel", {"m_Text": value, "m_FontSize": font, "m_Alignment": 4,
                                    "m_Bold": True, "m_Color": color, "m_OutlineColor": INK,
                                    "m_OutlineWidth": 0.2})
    return obj(ids, name, components=[rect, label]), label["id"]


def weapon_slider():
    ids = Ids()
    root = {"id": ids(), "name": "WeaponSlider"}
    back, _ = icon_image(ids, "Back", (0, 0, 420, 44), "#1B2440CC", 1)
    fill_rect = comp(ids, "UiRect", {"m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                                     "m_Pivot": [0.5, 0.5], "m_SizeDelta": [404, 30],
                                     "m_AnchoredPosition": [0, 0]})
    fill_image = comp(ids, "Image", {"m_Color": "#FFD23F", "m_Shape": 1, "m_CornerRadius": 12,
                                     "m_FillMethod": 1, "m_FillAmount": 0})
    fill = obj(ids, "Fill", components=[fill_rect, fill_image])
    current, current_id = icon_image(ids, "CurrentIcon", (-270, 0, 120, 120), "#FFFFFF", 2,
                                     children=weapon_icons(ids))
    nxt, next_id = icon_image(ids, "NextIcon", (270, 0, 120, 120), "#FFFFFFAA", 2,
                              children=weapon_icons(ids))
    current_text, current_text_id = ui_text(ids, "CurrentYear", (-270, -82), (140, 50), "1")
    next_text, next_text_id = ui_text(ids, "NextYear", (270, -82), (140, 50), "5")
    title, _ = ui_text(ids, "Title", (0, 48), (300, 40), "YEAR", 30, "#FFD23F")
    evolve_player = comp(ids, "FeedbackPlayer")
    evolve_pop = comp(ids, "VantorelFeedbackScale", {
        "AnimateScaleTarget": ref(root["id"]), "Mode": 0, "AnimateScaleDuration": 0.3,
        "RemapCurveZero": 1.0, "RemapCurveOne": 1.2, "AnimateX": True, "AnimateY": True,
        "AnimateZ": False, "AnimateScaleX": pop_curve(), "AnimateScaleY": pop_curve(),
        "AnimateScaleZ": pop_curve()})
    evolve = obj(ids, "EvolveFeedback", components=[evolve_player, evolve_pop])
    rect = comp(ids, "UiRect", {"m_AnchorMin": [0.5, 1], "m_AnchorMax": [0.5, 1],
                                "m_Pivot": [0.5, 0.5], "m_SizeDelta": [680, 140],
                                "m_AnchoredPosition": [0, -330]})
    slider = comp(ids, "WeaponSlider", {
        "m_LerpSpeed": 5, "m_CurrentImage": ref(current_id), "m_NextImage": ref(next_id),
        "m_CurrentText": ref(current_text_id), "m_NextText": ref(next_text_id),
        "m_Slider": ref(fill_image["id"]), "m_EvolveFeedbacks": ref(evolve_player["id"])})
    root.update({"position": [0, 0, 0], "components": [rect, slider],
                 "children": [back, fill, current, nxt, current_text, next_text, title,
                              evolve]})
    root["description"] = (
        "The game screen's weapon bar, top centre: the current and next weapon forms' icons "
        "(children named after the forms' m_Icon) with their trigger years, and the bar filling "
        "with the year between them.")
    return root


# ---- grinder ----------------------------------------------------------------------------

GRINDER_LENGTH = 16.0      # from the start trigger to the end trigger, along +z
GRINDER_SLOTS = 8
GRINDER_WIDTH = 10.0


def bounce_bullet():
    ids = Ids()
    body = part(ids, "Body", (0, 0, 0), "BounceBullet", SPHERE, (0.55, 0.55, 0.55))
    label, label_id = text(ids, "Value", (0, 0.62, -0.1), 7, "1")
    bounce, bounce_id = pop(ids, "Bounce", body["id"], 1.35, 0.25)
    reward, reward_id = pop(ids, "TakeReward", body["id"], 1.6, 0.3)
    root = obj(ids, "BounceBullet", components=[
        comp(ids, "Rigidbody", {"m_Mass": 0.2, "m_IsKinematic": True, "m_UseGravity": False}),
        comp(ids, "BoxCollider", {"m_IsTrigger": True, "m_Size": [0.5, 0.5, 0.5]}),
        comp(ids, "BounceBullet", {"m_MeshRenderer": ref(body["components"][0]["id"]),
                                   "m_ValueText": ref(label_id), "m_Preset": "ValueColors",
                                   "m_BounceFeedbacks": ref(bounce_id),
                                   "m_TakeRewardFeedback": ref(reward_id)}),
    ], children=[body, label, obj(ids, "Feedbacks", children=[bounce, reward])])
    root["description"] = (
        "A grinder's bounce bullet: a ball in its value's colour with the value over it, "
        "pooled by the grinder's bouncer.")
    return root


def grinder():
    ids = Ids()
    area = comp(ids, "GrinderArea", {"m_GrindValue": 2})
    # The slots ride over the road inside the grinder; the runner takes them on to the end.
    slots = []
    for k in range(GRINDER_SLOTS):
        row, col = divmod(k, 4)
        slots.append(obj(ids, "Slot%d" % k, (-2.25 + 1.5 * col, 3.2 + 0.9 * row, 0)))
    slot_holder = obj(ids, "Slots", (0, 0, 7.0), children=slots)

    # The bouncer: a funnel before the entry that turns shots into bounce bullets.
    bouncer_visual = obj(ids, "Visual", children=[
        part(ids, "Hopper", (0, 1.6, 0), "GrinderBouncer", ROUNDED, (3.6, 2.2, 0.6),
             roundness=0.15, shadow=True),
        part(ids, "Mouth", (0, 1.6, -0.32), "GrinderMouth", ROUNDED, (2.6, 1.4, 0.06),
             roundness=0.3),
        part(ids, "ArrowUp", (0, 2.95, -0.1), "GrinderStripe", BOX, (0.5, 0.5, 0.1),
             rotation=(0, 0, 45)),
    ])
    bouncer_touch, bouncer_touch_id = pop(ids, "Touch", bouncer_visual["id"], 1.05, 0.15)
    bouncer_box = trigger_box(ids, (0, 1.6, 0), (3.6, 2.2, 0.6))
    bouncer_pool = comp(ids, "Pooler", {"m_Pools": [{"m_ObjectTemplate":
                                                      {"template": "BounceBullet"},
                                                      "m_PoolSize": GRINDER_SLOTS}]})
    bouncer_fields = piece_fields([bouncer_box["id"]], bouncer_touch_id)
    bouncer_fields.update({"m_BounceBulletPool": ref(bouncer_pool["id"]),
                           "m_BulletTargets": [ref(sl["id"]) for sl in slots],
                           "m_GrinderArea": ref(area["id"])})
    bouncer = obj(ids, "Bouncer", (0, 0, -9.0), [comp(ids, "GrinderBulletBouncer",
                                                      bouncer_fields), bouncer_box,
                                                 bouncer_pool],
                  children=[bouncer_visual, obj(ids, "Feedbacks", children=[bouncer_touch])],
                  layer="Interactable")

    def protector(name, x):
        visual = obj(ids, "Visual", children=[
            part(ids, "Shield", (0, 1.4, 0), "GrinderProtector", ROUNDED, (2.6, 2.4, 0.4),
                 roundness=0.12, shadow=True),
            part(ids, "Stripe", (0, 1.4, -0.21), "GrinderStripe", BOX, (2.2, 0.3, 0.02),
                 rotation=(0, 0, 30))])
        touch, touch_id = pop(ids, "Touch", visual["id"], 1.05, 0.15)
        box = trigger_box(ids, (0, 1.4, 0), (2.6, 2.4, 0.4))
        fields = piece_fields([box["id"]], touch_id)
        fields["m_GrinderArea"] = ref(area["id"])
        return obj(ids, name, (x, 0, -9.0), [comp(ids, "GrinderBulletProtector", fields), box],
                   children=[visual, obj(ids, "Feedbacks", children=[touch])],
                   layer="Interactable")

    start_trigger = comp(ids, "GrinderStartTrigger", {"m_Targets": ref(slot_holder["id"]),
                                                      "m_GrinderArea": ref(area["id"])})
    start = obj(ids, "StartTrigger", (0, 0, 0), [
        trigger_box(ids, (0, 1.5, 0), (GRINDER_WIDTH, 3.0, 0.6)), start_trigger])
    end_trigger = comp(ids, "GrinderEndTrigger", {"m_Targets": ref(slot_holder["id"]),
                                                  "m_GrinderArea": ref(area["id"])})
    end = obj(ids, "EndTrigger", (0, 0, GRINDER_LENGTH), [
        trigger_box(ids, (0, 1.5, 0), (GRINDER_WIDTH, 3.0, 0.6)), end_trigger])
    bullet_end = obj(ids, "BulletEnd", (0, 0, GRINDER_LENGTH - 2.0), [
        trigger_box(ids, (0, 4.0, 0), (GRINDER_WIDTH, 4.0, 0.6)),
        comp(ids, "GrinderBulletEnd", {"m_GrinderArea": ref(area["id"])})])
    bullet_end["tag"] = "GrinderBulletEnd"

    # The grinder itself: side walls, and toothed rollers spinning over the runner's way.
    frame = [part(ids, "WallLeft", (-4.9, 2.0, GRINDER_LENGTH / 2), "GrinderWall", ROUNDED,
                  (0.5, 4.0, GRINDER_LENGTH), roundness=0.1, shadow=True),
             part(ids, "WallRight", (4.9, 2.0, GRINDER_LENGTH / 2), "GrinderWall", ROUNDED,
                  (0.5, 4.0, GRINDER_LENGTH), roundness=0.1, shadow=True),
             part(ids, "Entry", (0, 5.6, 0), "GrinderStripe", BOX, (GRINDER_WIDTH, 0.5, 0.5)),
             part(ids, "Exit", (0, 5.6, GRINDER_LENGTH), "GrinderStripe", BOX,
                  (GRINDER_WIDTH, 0.5, 0.5))]
    for k in range(4):
        z = 2.5 + k * (GRINDER_LENGTH - 5.0) / 3
        teeth = [part(ids, "Tooth%d" % t, (-4.0 + t * 1.0, 0, 0), "GrinderTooth", BOX,
                      (0.25, 1.25, 0.25), rotation=(t * 45, 0, 0)) for t in range(9)]
        roller = obj(ids, "Roller%d" % k, (0, 6.4, z), [comp(ids, "AutoRotation", {
            "m_Speed": [240 if k % 2 == 0 else -240, 0, 0]})],
            children=[part(ids, "Drum", (0, 0, 0), "GrinderRoller", CYLINDER,
                           (0.8, GRINDER_WIDTH - 1.6, 0.8), rotation=(0, 0, 90))] + teeth)
        frame.append(roller)
    sign, _ = text(ids, "Sign", (0, 5.6, -0.3), 9, "GRINDER", "#FFD23F")
    root = obj(ids, "Grinder", components=[area], children=[
        bouncer, protector("ProtectorLeft", -3.3), protector("ProtectorRight", 3.3), slot_holder,
        start, end, bullet_end, obj(ids, "Frame", children=frame + [sign])])
    root["description"] = (
        "The grinder, 10 wide and 16 long from its start trigger (at the root) to its end "
        "trigger, with its bouncer and two protectors 9 before it. Shots at the bouncer park "
        "bounce bullets on eight slots that ride with the runner through the grinder; inside, "
        "the gun is silent and the runner slows; at the end every bullet value rises by "
        "GrinderArea m_GrindValue (2), which a level may override.")
    return root


# ---- screws ------------------------------------------------------------------------------

def self_hide(ids, delay):
    """A feedback player that switches its own object off after `delay` seconds (loose parts
    that fell off the road)."""
    player = comp(ids, "FeedbackPlayer")
    change = comp(ids, "SetActiveFeedback", {"m_Targets": [], "m_OnPlay": 2,
                                             "m_InitialDelay": delay})
    return [player, change], change


def screw(ids, name, position, spin_sign=1):
    """A screw facing the runner: slotted hexagon head in front, threaded shaft behind. A
    kinematic body that the piece lets fall once it is out; it spins while it backs out.
    Its first child (the head) takes the bullet's colour."""
    head = part(ids, "Head", (0, 0, 0), "ScrewHead", HEXAGON, (0.52, 0.18, 0.52),
                rotation=(90, 0, 0), children=[
                    part(ids, "Slot", (0, 0.095, 0), "ScrewSlot", BOX, (0.38, 0.02, 0.09)),
                    part(ids, "SlotCross", (0, 0.095, 0), "ScrewSlot", BOX, (0.09, 0.02, 0.38)),
                ])
    shaft = [part(ids, "Shaft", (0, 0, 0.3), "ScrewShaft", CYLINDER, (0.16, 0.5, 0.16),
                  rotation=(90, 0, 0))]
    for k in range(3):
        shaft.append(part(ids, "Thread%d" % (k + 1), (0, 0, 0.16 + 0.13 * k), "ScrewShaft",
                          CYLINDER, (0.22, 0.04, 0.22), rotation=(90, 0, 0)))
    hide_parts, hide_item = self_hide(ids, 1.2)
    o = obj(ids, name, position, [
        comp(ids, "Rigidbody", {"m_Mass": 0.3, "m_IsKinematic": True}),
        comp(ids, "SphereCollider", {"m_Radius": 0.12}),
        comp(ids, "AutoRotation", {"m_Speed": [0, 0, 720 * spin_sign]}, enabled=False),
    ] + hide_parts, children=[head] + shaft)
    hide_item["fields"]["m_Targets"] = [ref(o["id"])]
    return o


def hinged_body(ids, joints):
    """A falling body held still by `joints` hinges to the world (no swing: limits 0)."""
    hinges = [comp(ids, "HingeJoint", {"m_Anchor": [0, 0, 0], "m_Axis": [1, 0, 0],
                                       "m_UseLimits": True, "m_MinAngle": 0, "m_MaxAngle": 0})
              for _ in range(joints)]
    body = [comp(ids, "Rigidbody", {"m_Mass": 1}), comp(ids, "BoxCollider", {"m_Size": [0.08, 0.08, 0.08]})]
    return body + hinges, [h["id"] for h in hinges]


BLOCK_TOP = 1.5
LAYER_STEP = 0.45


def screwed_block(count):
    """A value block with a stack of screwed layers and the bullet marker on top."""
    ids = Ids()
    name = "ScrewedBlock%d" % count
    body = part(ids, "Body", (0, 0.8, 0), "ScrewBlock", ROUNDED, (1.7, 1.4, 1.3), roundness=0.12,
                shadow=True)
    body_renderer = body["components"][0]["id"]
    value, value_id = text(ids, "Value", (0, 0.82, -0.68), 15, "", outline=1.2)
    layers, joints, screws, pieces, intact, fractures = [], [None] * 8, [None] * 8, [], [], []
    for k in range(1, 5):
        y = BLOCK_TOP + LAYER_STEP * (k - 1) + 0.2
        piece_comps, hinge_ids = hinged_body(ids, 2)
        drop = comp(ids, "FeedbackPlayer")
        plate = part(ids, "Intact", (0, 0, 0), "ScrewPlate", ROUNDED, (1.5, 0.38, 1.1),
                     roundness=0.06)
        piece_comp = comp(ids, "CollectiblePiece")
        piece = obj(ids, "Piece", (0, 0, 0), piece_comps + [piece_comp, drop], children=[plate])
        frags = []
        for i, x in enumerate((-0.56, -0.19, 0.19, 0.56)):
            hide_parts, hide_item = self_hide(ids, 1.2)
            f = obj(ids, "Fragment%d" % (i + 1), (x, 0, 0), [
                comp(ids, "Rigidbody", {"m_Mass": 1}),
                comp(ids, "BoxCollider", {"m_Size": [0.3, 0.32, 0.95]})] + hide_parts,
                children=[part(ids, "Look", (0, 0, 0), "ScrewPlate", BOX, (0.34, 0.36, 1.05),
                               rotation=(0, 0, 8 * (i - 1.5)))])
            hide_item["fields"]["m_Targets"] = [ref(f["id"])]
            frags.append(f)
        broken = obj(ids, "Fractures", children=frags, active=False)
        layer_screws = []
        for s, x in ((0, -0.5), (1, 0.5)):
            index = 8 - 2 * k + s
            sc = screw(ids, "Screw%d" % index, (x, 0, -0.66), 1 if s == 0 else -1)
            screws[index] = sc["id"]
            joints[index] = hinge_ids[s]
            layer_screws.append(sc)
        layer = obj(ids, "Layer%d" % k, (0, y, 0), children=[piece, broken] + layer_screws,
                    active=False)
        layers.append(layer)
        pieces.append(piece_comp["id"])
        intact.append(plate["id"])
        fractures.append(broken["id"])
    marker = obj(ids, "Marker", (0, BLOCK_TOP + 0.3, 0), children=[
        part(ids, "Casing", (0, 0, 0), "Brass", CYLINDER, (0.36, 0.42, 0.36), shadow=True),
        part(ids, "Rim", (0, -0.2, 0), "BulletTip", CYLINDER, (0.4, 0.06, 0.4)),
        part(ids, "Tip", (0, 0.3, 0), "BulletTip", CAPSULE, (0.34, 0.5, 0.34)),
    ])
    holder = obj(ids, "BulletHolder", children=[marker])
    spawns = [obj(ids, "Spawn%d" % k, (0, BLOCK_TOP + LAYER_STEP * k + 0.3, 0)) for k in range(5)]
    cargo = obj(ids, "Cargo", children=[body, value] + layers + [holder] + spawns)
    rocket = obj(ids, "Rocket", children=[
        cargo,
        part(ids, "Pad", (0, 0.06, 0), "ScrewPad", ROUNDED, (2.1, 0.12, 1.7), roundness=0.05),
        part(ids, "Arrow", (-0.75, 0.13, -0.6), "ScrewSlot", BOX, (0.4, 0.02, 0.1)),
    ])
    touch, touch_id = pop(ids, "Touch", cargo["id"], 1.1, 0.2)
    simulation, simulation_id = pop(ids, "Simulation", cargo["id"], 1.15, 0.25)
    take, take_id = pop(ids, "TakeReward", cargo["id"], 1.2, 0.25)
    feedbacks = obj(ids, "Feedbacks", children=[touch, simulation, take])
    collider = trigger_box(ids, (0, 1.7, 0), (2.0, 3.4, 1.4))
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({
        "m_Preset": "ValueColors", "m_ValueText": ref(value_id), "m_Rocket": ref(rocket["id"]),
        "m_MeshRenderer": ref(body_renderer), "m_SimulationFeedback": ref(simulation_id),
        "m_TakeRewardFeedback": ref(take_id), "m_BulletParent": ref(marker["id"]),
        "m_BulletHolder": ref(holder["id"]), "m_Obstacles": [ref(l["id"]) for l in layers],
        "m_BulletSpawnPoints": [ref(p["id"]) for p in spawns],
        "m_PieceJoints": [ref(j) for j in joints], "m_Pieces": [ref(p) for p in pieces],
        "m_Platform": [ref(p) for p in intact], "m_Fractures": [ref(f) for f in fractures],
        "m_Screws": [ref(sc) for sc in screws], "m_Value": 1, "m_AddValue": 0,
        "m_ObstacleHitCount": count})
    body_comp = comp(ids, "Rigidbody", {"m_Mass": 1, "m_Drag": 3, "m_UseGravity": False,
                                        "m_FreezeRotationX": True, "m_FreezeRotationY": True,
                                        "m_FreezeRotationZ": True})
    root = obj(ids, name, components=[comp(ids, "BulletCollectible", fields), collider, body_comp],
               children=[rocket, feedbacks], layer="Interactable")
    root["tag"] = "BulletCollectible"
    root["description"] = (
        "A value block held down by %d screw%s in a stack of plates, a bullet marker on top. "
        "Each bullet pops one screw (a plate breaks once both of its screws are out); after "
        "the last one every bullet adds its value. Touched free with a positive value, it "
        "rides the conveyor at world x -6.35 forward, so it belongs where the road runs along "
        "+z at x = 0. Its value starts at the gun's damage plus m_AddValue; a level may "
        "override BulletCollectible m_AddValue." % (count, "" if count == 1 else "s"))
    return root


def reward_bullet(ids, y):
    return obj(ids, "RewardBullet", (0, y, 0), children=[
        part(ids, "Casing", (0, 0, 0), "Brass", CYLINDER, (0.5, 0.6, 0.5)),
        part(ids, "Tip", (0, 0.45, 0), "BulletTip", CAPSULE, (0.48, 0.7, 0.48)),
        part(ids, "Rim", (0, -0.28, 0), "BulletTip", CYLINDER, (0.56, 0.08, 0.56)),
    ])


SPECIAL_VERSIONS = {
    # class, version, pieces [(multiply, value)], joints per piece, screws per piece
    "SpecialGate": ("SpecialGate", 0, [(False, 5), (True, 2)], 2, 1),
    "SpecialGateV2": ("SpecialGateV2", 1, [(False, 4), (True, 2)], 2, 2),
    "SpecialGateV3": ("SpecialGateV3", 2, [(False, 3), (True, 2), (False, 6)], 1, 1),
}


def special_gate(name):
    """A gate with reward plates hung under its top bar by screwed hinges; its reward bullet
    stands on top with the gate's value."""
    cls, version, plates, joints_per_piece, screws_per_piece = SPECIAL_VERSIONS[name]
    ids = Ids()
    w, h = GATE_WIDTH, GATE_HEIGHT
    gate_ref = ids()  # the gate component's id, used by its pieces
    visual_children = []
    post_x = w / 2 - POST / 2
    for side, x in (("PostLeft", -post_x), ("PostRight", post_x)):
        visual_children.append(part(ids, side, (x, h / 2, 0), "SpecialFrame", ROUNDED,
                                    (POST, h, POST), roundness=0.08, shadow=True))
    visual_children.append(part(ids, "TopBar", (0, h + 0.05, 0), "GateTop", ROUNDED,
                                (w + 0.1, 0.8, 0.42), roundness=0.1))
    visual_children.append(part(ids, "Sill", (0, 0.06, 0), "SpecialFrame", BOX,
                                (w - 2 * POST, 0.12, 0.3)))
    visual = obj(ids, "Visual", children=visual_children)
    value, value_id = text(ids, "Value", (0, h + 0.12, -0.24), 13, "", outline=1.1)
    n = len(plates)
    span = w - 2 * POST - 0.2
    plate_w = span / n - 0.12
    pieces, joints, screws, rewards, children = [], [], [], [], []
    for i, (multiply, amount) in enumerate(plates):
        x = -span / 2 + span / n * (i + 0.5)
        body, hinge_ids = hinged_body(ids, joints_per_piece)
        label, label_id = text(ids, "Label", (0, 0, -0.1), 12 if n == 2 else 9, "", outline=0.9)
        reward, reward_label_id = text(ids, "RewardText%d" % (i + 1), (x, h + 1.6, -0.3), 12, "",
                                       color="#FFC93C", outline=1.0)
        reward["scale"] = [0, 0, 0]
        player = comp(ids, "FeedbackPlayer")
        grow = comp(ids, "VantorelFeedbackScale", {
            "AnimateScaleTarget": ref(reward["id"]), "Mode": 0, "AnimateScaleDuration": 0.9,
            "RemapCurveZero": 0.0, "RemapCurveOne": 1.3, "AnimateX": True, "AnimateY": True,
            "AnimateZ": True, "AnimateScaleX": pop_curve(), "AnimateScaleY": pop_curve(),
            "AnimateScaleZ": pop_curve()})
        reward["components"] += [player, grow]
        piece_comp = comp(ids, "SpecialGatePiece", {
            "m_ValueText": ref(label_id), "m_WhichVersion": version,
            ["m_SpecialGate", "m_SpecialGateV2", "m_SpecialGateV3"][version]: ref(gate_ref),
            "m_RewardText": ref(reward_label_id), "m_Multiply": multiply, "m_Value": amount})
        hide_parts, hide_item = self_hide(ids, 1.0)
        material = "SpecialTimes" if multiply else "SpecialPlus"
        piece = obj(ids, "Piece%d" % (i + 1), (x, h - 0.95, 0),
                    body + [piece_comp] + hide_parts, children=[
                        part(ids, "Plate", (0, 0, 0), material, ROUNDED, (plate_w, 1.2, 0.16),
                             roundness=0.1),
                        part(ids, "Hanger", (0, 0.72, 0), "ScrewPad", BOX,
                             (plate_w * 0.7, 0.26, 0.1)),
                        label])
        hide_item["fields"]["m_Targets"] = [ref(piece["id"])]
        children.append(piece)
        rewards.append(reward)
        pieces.append(piece_comp["id"])
        joints += hinge_ids
        for k in range(screws_per_piece):
            sx = x if screws_per_piece == 1 else x + (k - 0.5) * plate_w * 0.55
            sc = screw(ids, "Screw%d" % (len(screws) + 1), (sx, h - 0.23, -0.32),
                       1 if k == 0 else -1)
            screws.append(sc)
    bullet = reward_bullet(ids, h + 0.9)
    finish, finish_id = pop(ids, "Finish", bullet["id"], 1.3, 0.25)
    interaction, interaction_id = pop(ids, "Interaction", visual["id"], 1.1, 0.25)
    no_reward, no_reward_id = pop(ids, "NoReward", visual["id"], 0.9, 0.25)
    damage, damage_id = pop(ids, "Damage", visual["id"], 1.04, 0.1)
    feedbacks = obj(ids, "Feedbacks", children=[finish, interaction, no_reward, damage])
    collider = trigger_box(ids, (0, h / 2, 0), (w, h, 0.6))
    fields = piece_fields([collider["id"]], interaction_id)
    fields.update({
        "m_ValueText": ref(value_id), "m_Pieces": [ref(p) for p in pieces],
        "m_PieceJoints": [ref(j) for j in joints], "m_Screws": [ref(sc["id"]) for sc in screws],
        "m_Preset": "ValueColors", "m_FinishFeedbacks": ref(finish_id),
        "m_NoRewardFeedbacks": ref(no_reward_id), "m_InteractionFeedbacks": ref(interaction_id),
        "m_DamageFeedbacks": ref(damage_id), "m_RewardBullet": ref(bullet["id"]),
        "m_AddValue": 0, "m_Value": 1})
    component = {"type": cls, "id": gate_ref, "fields": fields}
    root = obj(ids, name, components=[component, collider],
               children=[visual, value, bullet] + children + screws + rewards + [feedbacks],
               layer="Interactable")
    per = "two joints" if joints_per_piece == 2 and screws_per_piece == 1 else "one joint"
    root["description"] = (
        "A special gate, 4.6 wide: %d reward plates (%s) hang under its top bar, each screw "
        "holding %s; each bullet shoots a screw out, a plate left on no joint drops and adds to "
        "or multiplies the gate's value (the gun's damage plus m_AddValue at play start). "
        "Passing it, or the last plate dropping, flies the reward bullet into the gun and "
        "appends the value to its bullet values. A level may override the root's %s "
        "m_AddValue and each PieceN's SpecialGatePiece m_Value and m_Multiply."
        % (n, ", ".join(("x%g" if m else "+%g") % v for m, v in plates), per, cls))
    return root


BACK_SLOT = 0.8066  # one slot per shot: the gun's back-screw step
BACK_SCALE = 0.42   # the row of back screws, shrunk to sit over the runner's shoulders


def back_screw(ids, slot):
    """One value cursor on the gun's back: a screw lying along the gun with its value over it."""
    head = part(ids, "Head", (0, 0, 0), "ScrewHead", HEXAGON, (0.62, 0.2, 0.62),
                rotation=(90, 0, 0), children=[
                    part(ids, "Slot", (0, 0.105, 0), "ScrewSlot", BOX, (0.44, 0.02, 0.09)),
                    part(ids, "SlotCross", (0, 0.105, 0), "ScrewSlot", BOX, (0.09, 0.02, 0.44))])
    shaft = part(ids, "Shaft", (0, 0, 0.45), "ScrewShaft", CYLINDER, (0.24, 0.7, 0.24),
                 rotation=(90, 0, 0))
    label, label_id = text(ids, "Value", (0, 0.62, -0.05), 9, "1", outline=0.9)
    model = obj(ids, "Model", children=[head, shaft, label])
    cursor = comp(ids, "BackScrews", {"m_Preset": "ValueColors", "m_ValueText": ref(label_id),
                                      "target": ref(slot_id(slot)), "targetInt": slot,
                                      "m_MeshRenderer": ref(head["components"][0]["id"]),
                                      "m_Value": 1})
    return obj(ids, "BackScrew%d" % slot, slot_position(slot), [cursor], children=[model])


def slot_id(slot):
    return 158 + slot  # ids kept free in the runner template


def slot_position(slot):
    return (1.5 * BACK_SLOT - BACK_SLOT * slot, 0, 0)


def runner_back_screws(path):
    """Puts the four back screws and their five slots on the gun of the runner template: a
    shrunk row over the runner's shoulders, slot 0 on the gun's side, the entry beyond slot 3."""
    with open(path) as f:
        runner = json.load(f)

    def find(o, name):
        if o["name"] == name:
            return o
        for c in o.get("children", []):
            found = find(c, name)
            if found:
                return found
        return None

    gun = find(runner, "Gun")
    ids = Ids()
    ids.next = 6000
    holder = find(runner, "BackBullets")
    holder["children"] = [back_screw(ids, slot) for slot in range(4)]
    slot_objects = []
    for slot in range(5):
        s = obj(ids, "Slot%d" % slot, slot_position(slot))
        s["id"] = slot_id(slot)
        slot_objects.append(s)
    gun["children"] = [c for c in gun["children"]
                       if c["name"] not in ("Screws", "Slots", "BackBullets", "Back")]
    back = obj(ids, "Back", (-0.37, 0.6, -1.1), children=[holder, obj(ids, "Slots",
                                                                        children=slot_objects)],
               scale=(BACK_SCALE, BACK_SCALE, BACK_SCALE))
    gun["children"].insert(1, back)
    controller = [c for c in runner["components"] if c["type"] == "RunnerShooterController"][0]
    controller["fields"]["m_ScrewsHolder"] = ref(holder["id"])
    controller["fields"]["m_Targets"] = [ref(slot_id(s)) for s in range(5)]
    with open(path, "w") as f:
        json.dump(runner, f, indent=2)

# ---- finish line and ending run --------------------------------------------------------------
# The finish line and the platforms sit on "Ignore Raycast": bullets pass them, the runner's
# collider still meets their triggers.

ENDING_ROAD = 10.5     # the road's width; platforms and the finish line span it
ENDING_STEP = 10.0     # distance between platforms (and two row depths)
ENDING_HEX = 3.2       # an ending obstacle's width and the spacing of a row
# A hexagon prism is as deep as it is wide; squashed along z, a row leaves the runner room to
# change lanes before the next one.
ENDING_HEX_DEPTH = 0.75 * 0.866 * (ENDING_HEX - 0.1)


def finish_line():
    ids = Ids()
    cells, half = 12, ENDING_ROAD / 2
    w = ENDING_ROAD / cells
    checks = []
    for row in range(2):
        for c in range(cells):
            mat = "FinishDark" if (row + c) % 2 else "RoadLine"
            checks.append(part(ids, "Check", (-half + w * (c + 0.5), 0.02, -0.45 + row * 0.9),
                               mat, BOX, (w, 0.03, 0.9)))
    posts = [part(ids, "Post", (sx * (half + 0.7), 2.4, 0), "GatePost", ROUNDED, (0.5, 4.8, 0.5),
                  roundness=0.12, shadow=True) for sx in (-1, 1)]
    banner = part(ids, "Banner", (0, 4.9, 0), "FinishBanner", ROUNDED, (ENDING_ROAD + 1.9, 1.2, 0.35),
                  roundness=0.18)
    visual = obj(ids, "Visual", children=checks + posts + [banner])
    title, _ = text(ids, "Title", (0, 4.9, -0.2), 9, "FINISH", outline=0.8)
    touch, touch_id = pop(ids, "Touch", banner["id"], 1.12, 0.3)
    collider = trigger_box(ids, (0, 1.0, 0), (ENDING_ROAD, 2.0, 0.6))
    root = obj(ids, "FinishLine", components=[
        comp(ids, "FinishController", piece_fields([collider["id"]], touch_id)), collider],
        children=[visual, title, obj(ids, "Feedbacks", children=[touch])],
        layer="Ignore Raycast")
    root["description"] = (
        "The finish line across the road: a checkered band under an arch with \"FINISH\". The "
        "runner crossing it raises \"OnFinish\" (the shooting run ends, obstacles now complete "
        "the level). A level places it where its road ends; nothing to override.")
    return root


def ending_prop():
    ids = Ids()
    podium = part(ids, "Podium", (0, 0.45, 0), "PropGold", ROUNDED, (3.0, 0.9, 2.4),
                  roundness=0.2, shadow=True)
    stem = part(ids, "Stem", (0, 1.4, 0), "PropGold", CYLINDER, (0.35, 1.0, 0.35))
    cup = part(ids, "Cup", (0, 2.35, 0), "PropGold", CYLINDER, (1.3, 1.0, 1.3))
    rim = part(ids, "Rim", (0, 2.85, 0), "PropGoldDeep", CYLINDER, (1.45, 0.12, 1.45))
    handles = [part(ids, "Handle", (sx * 0.8, 2.4, 0), "PropGoldDeep", CYLINDER,
                    (0.55, 0.12, 0.55), rotation=(0, 0, 90)) for sx in (-1, 1)]
    star = part(ids, "Star", (0, 3.45, 0), "PropStar", SPHERE, (0.55, 0.55, 0.55))
    visual = obj(ids, "Visual", children=[podium, stem, cup, rim] + handles + [star])
    # The ending camera: behind and above the prop, looking down at it along the run.
    vcam = comp(ids, "VirtualCamera", {"m_Priority": 0, "m_FieldOfView": 55.0,
                                       "m_BlendTime": 0.8})
    camera = obj(ids, "EndingCamera", (0, 7.5, -12.5), [vcam], rotation=(24, 0, 0))
    show, show_id = pop(ids, "Show", visual["id"], 1.25, 0.5)
    root = obj(ids, "EndingProp", components=[comp(ids, "EndingObject", {
        "m_Vcam": ref(vcam["id"]), "m_ShowFeedbacks": ref(show_id),
        "m_SpawnContainer": ref(visual["id"])})],
        children=[visual, camera, obj(ids, "Feedbacks", children=[show])])
    root["description"] = (
        "The trophy on the last ending platform, with its camera. Reaching that platform "
        "turns the view to it, stops the runner and completes the level 1.5 s later. Cloned by "
        "the last EndingPlatform; nothing to override.")
    return root


def ending_platform():
    ids = Ids()
    depth = ENDING_STEP - 0.2
    surface = part(ids, "Surface", (0, 0.05, 0), "EndingPlatform", ROUNDED,
                   (ENDING_ROAD - 0.5, 0.1, depth), roundness=0.04)
    edge = part(ids, "Edge", (0, 0.105, -depth / 2 + 0.12), "RoadLine", BOX,
                (ENDING_ROAD - 0.5, 0.02, 0.24))
    label, label_id = text(ids, "Multiplier", (0, 0.13, 0.3), 34, "X1", outline=2.2)
    label["rotation"] = [90, 0, 0]
    container = obj(ids, "PropPoint", (0, 0.1, 0.6))
    # The trigger starts past the row standing on the near edge: a platform counts once the
    # runner is through.
    collider = trigger_box(ids, (0, 1.0, 0.9), (ENDING_ROAD, 2.0, ENDING_STEP - 1.8))
    fields = piece_fields([collider["id"]], None)
    del fields["m_InteractionFeedback"]
    fields.update({
        "GraphicsRenderer": ref(surface["components"][0]["id"]), "MultiplyText": ref(label_id),
        "SelectionColorGradient": {"keys": [{"time": 0, "color": "#FFFFFF"},
                                            {"time": 0.35, "color": "#FFF2B0"},
                                            {"time": 1, "color": "#FFC93C"}]},
        "m_RefEndingObject": {"template": "EndingProp"},
        "m_EndingObjectContainer": ref(container["id"])})
    root = obj(ids, "EndingPlatform", components=[
        comp(ids, "EndingGroundController", fields), collider],
        children=[surface, edge, label, container], layer="Ignore Raycast")
    root["description"] = (
        "One platform of the ending run, %g long and the road's width, with its multiplier "
        "painted on it (\"X3\"). The generator sets its number, colour and whether it is the "
        "last (which carries the EndingProp); reaching it lights it gold and may raise the "
        "record. Nothing to override." % ENDING_STEP)
    return root


def high_score_marker(ids=None, generator=None):
    """The record's flag beside the road; left of the road, its flag over the rail."""
    ids = ids or Ids()
    pole = part(ids, "Pole", (0, 2.0, 0), "GatePost", CYLINDER, (0.16, 4.0, 0.16), shadow=True)
    flag = part(ids, "Flag", (0.85, 3.45, 0), "HighScoreFlag", BOX, (1.5, 0.9, 0.05))
    best, _ = text(ids, "Best", (0, 5.0, 0), 7, "BEST", color="#FFC93C", outline=0.7)
    best["components"].append(comp(ids, "LookCamera"))
    distance, distance_id = text(ids, "Distance", (0, 4.3, 0), 8, "", outline=0.8)
    distance["components"].append(comp(ids, "LookCamera"))
    line = part(ids, "Line", (4.6, 0.12, 0), "HighScoreFlag", BOX, (ENDING_ROAD - 0.6, 0.03, 0.3))
    container = obj(ids, "Container", children=[pole, flag, best, distance, line])
    fields = {"m_Container": ref(container["id"]), "HighScoreText": ref(distance_id)}
    if generator is not None:
        fields["m_RunnerEndingGenerator"] = ref(generator)
    return obj(ids, "HighScore", (-ENDING_ROAD / 2 - 0.9, 0, 0),
               [comp(ids, "HighScoreController", fields)], children=[container])


def high_score_template():
    root = high_score_marker()
    root["position"] = [0, 0, 0]
    root["name"] = "HighScoreMarker"
    root["description"] = (
        "The record's flag: a pole and a flag with \"BEST\" and the distance (\"40.0M\") "
        "turned to the camera, a line across the road. Hidden while there is no record. Its "
        "HighScoreController finds the platforms through m_RunnerEndingGenerator; the "
        "EndingRun template carries one wired to its generator.")
    return root


def ending_obstacle():
    ids = Ids()
    block = part(ids, "Block", (0, 0.9, 0), "EndingObstacleNear", HEXAGON,
                 (ENDING_HEX - 0.1, 1.8, ENDING_HEX - 0.1), shadow=True)
    cap = part(ids, "Cap", (0, 1.83, 0), "HexagonTop", HEXAGON,
               (ENDING_HEX - 0.3, 0.06, ENDING_HEX - 0.3))
    visual = obj(ids, "Visual", children=[block, cap], scale=(1, 1, 0.75))
    label = health_label(ids, (0, 0.95, -ENDING_HEX_DEPTH / 2 - 0.08), 8)
    hit, hit_id = pop(ids, "Hit", visual["id"], 1.04, 0.1)
    broke, broke_id = hide(ids, "Break", [visual["id"], label["id"]])
    touch, touch_id = pop(ids, "Touch", visual["id"], 1.08, 0.2)
    collider = trigger_box(ids, (0, 0.9, 0), (ENDING_HEX - 0.1, 1.8, ENDING_HEX_DEPTH))
    module = comp(ids, "ModuleDamageable", {"m_UseModule": True, "m_HealhType": 1,
                                            "m_MaxHealth": 100, "m_DamageFeedbacks": ref(hit_id),
                                            "m_BreakFeedbacks": ref(broke_id)})
    fields = piece_fields([collider["id"]], touch_id)
    fields.update({"m_HealthIndicator": ref(label["components"][1]["id"]),
                   "m_MeshRenderer": ref(block["components"][0]["id"])})
    root = obj(ids, "EndingObstacle", components=[comp(ids, "ObstacleHexagon", fields),
                                                  collider, module],
               children=[visual, label, obj(ids, "Feedbacks", children=[touch, hit, broke])],
               layer="Interactable")
    root["description"] = (
        "A hexagon block of the ending run, %g wide (three side by side close the road), its "
        "health on its face. The generator sets its health and its material by the row's "
        "third; touching it after the finish line completes the level." % ENDING_HEX)
    return root


def ending_run():
    ids = Ids()
    root_comp = comp(ids, "RunnerEndingGenerator", {
        "GeneratorPreset": "EndingPreset",
        "ObstacleMaterials": ["EndingObstacleNear", "EndingObstacleMiddle", "EndingObstacleFar"]})
    platforms = obj(ids, "Platforms")
    obstacles = obj(ids, "Obstacles")
    root_comp["fields"]["PlatformHolder"] = ref(platforms["id"])
    root_comp["fields"]["ObstacleHolder"] = ref(obstacles["id"])
    marker = high_score_marker(ids, root_comp["id"])
    root = obj(ids, "EndingRun", components=[root_comp], children=[platforms, obstacles, marker])
    root["description"] = (
        "The ending run past the finish line, built along +z from the root when the level "
        "wakes: platforms X1, X2, ... every %g, rows of obstacles on their near edges, and the "
        "record's flag. A level places it just past its finish line on a straight road and "
        "overrides RunnerEndingGenerator GeneratorPreset (EndingPresetShort, EndingPreset, "
        "EndingPresetLong)." % ENDING_STEP)
    return root


def ending_row(per_row, spacing, frequency):
    return {"ObjectTemplate": {"template": "EndingObstacle"}, "ObjectPerRow": per_row,
            "DistanceBetweenObjects": spacing, "PositionOffset": [0, 0, 0],
            "Frequency": frequency, "RowDistance": ENDING_STEP / 2}


def ending_preset(rows, kinds):
    """kinds: (per row, spacing, frequency); two of 3.2 leave a lane on the right (+3.2) or the
    left (-3.2), three close the road."""
    return {"type": "GeneratorPreset", "fields": {
        "EndingObjects": [ending_row(*k) for k in kinds],
        "HighScoreObject": {"template": "HighScoreMarker"},
        "PlatformObject": {"template": "EndingPlatform"},
        "ColorGradient": {"keys": [{"time": 0, "color": "#38B6FF"},
                                   {"time": 0.5, "color": "#9B6BFF"},
                                   {"time": 1, "color": "#FF5A5F"}]},
        "EndingStartingPoint": [0, 0, 0], "ObjectRowCount": rows,
        "DistanceBetweenPlatforms": ENDING_STEP, "m_StartHealth": 100, "m_AddHealthPerRow": 100,
        "m_ApplyRandomHealthInARow": False, "m_MinHealthRange": 0, "m_MaxHealthRange": 0}}


WALL, LANE_LEFT, LANE_RIGHT = (3, ENDING_HEX), (2, -ENDING_HEX), (2, ENDING_HEX)
ENDING_PRESETS = {
    # A first level's: lanes to steer through, one wall half-way.
    "EndingPresetShort": ending_preset(8, [WALL + (4,), LANE_LEFT + (2,), LANE_RIGHT + (0,)]),
    "EndingPreset": ending_preset(10, [WALL + (3,), LANE_LEFT + (2,), LANE_RIGHT + (0,)]),
    "EndingPresetLong": ending_preset(12, [WALL + (2,), LANE_LEFT + (3,), LANE_RIGHT + (0,)]),
}
def ending_materials():
    return {
        "FinishBanner": material("#1E7FD9"),
        "EndingPlatform": material("#38B6FF"),
        "EndingObstacleNear": material("#4CD964"),
        "EndingObstacleMiddle": material("#FF9F1C"),
        "EndingObstacleFar": material("#FF5A5F"),
        "PropGold": material("#FFC93C"),
        "PropGoldDeep": material("#E59A12"),
        "PropStar": material("#FFF2B0", "unlit"),
        "HighScoreFlag": material("#FF5A5F"),
    }


def ending_templates():
    return {"FinishLine": finish_line(), "EndingPlatform": ending_platform(),
            "EndingProp": ending_prop(), "EndingObstacle": ending_obstacle(),
            "HighScoreMarker": high_score_template(), "EndingRun": ending_run()}


# ---- reward area --------------------------------------------------------------------------

REWARD_SPOTS = 6


def reward_area():
    ids = Ids()
    spots = []
    for k in range(REWARD_SPOTS):
        row, col = divmod(k, 2)
        spot = obj(ids, "Spot%d" % k, (-6.0 + 1.3 * col, 0.35, -2.0 - 2.2 * row), children=[
            part(ids, "Mark", (0, -0.3, 0), "RewardSpot", CYLINDER, (1.1, 0.04, 1.1))])
        spots.append(spot)
    pad = part(ids, "Pad", (-5.35, 0.02, -6.4), "RewardPad", ROUNDED, (3.4, 0.08, 8.4),
               roundness=0.04)
    area_box = trigger_box(ids, (-5.35, 1.0, -6.4), (3.4, 2.0, 8.4))
    area = obj(ids, "SimulationArea", components=[
        comp(ids, "SimulationArea", {"m_Targets": [ref(sp["id"]) for sp in spots]}), area_box],
        children=[pad] + spots)
    arch = obj(ids, "Arch", children=[
        part(ids, "PostLeft", (-4.8, 1.8, 0), "RewardArch", ROUNDED, (0.35, 3.6, 0.35),
             roundness=0.08, shadow=True),
        part(ids, "PostRight", (4.8, 1.8, 0), "RewardArch", ROUNDED, (0.35, 3.6, 0.35),
             roundness=0.08, shadow=True),
        part(ids, "Beam", (0, 3.75, 0), "RewardBeam", ROUNDED, (9.95, 0.7, 0.4),
             roundness=0.1)])
    title, _ = text(ids, "Title", (0, 3.75, -0.25), 9, "REWARD", "#FFD23F")
    arch["children"].append(title)
    touch, touch_id = pop(ids, "Touch", arch["id"], 1.05, 0.2)
    text_pop = comp(ids, "FeedbackPlayer")
    pop_feedback = obj(ids, "TextPop", components=[text_pop])
    box = trigger_box(ids, (0, 1.5, 0), (9.6, 3.0, 0.6))
    fields = piece_fields([box["id"]], touch_id)
    fields.update({"m_Preset": "ValueColors", "simArea": ref(area["components"][0]["id"]),
                   "rewardFeedback": ref(text_pop["id"])})
    root = obj(ids, "RewardArea", components=[comp(ids, "TakeRewardSimulation", fields), box],
               children=[arch, area, obj(ids, "Feedbacks", children=[touch, pop_feedback])],
               layer="Interactable")
    area["layer"] = "Default"
    root["description"] = (
        "The reward area: an arch across the road (its root) whose runner contact pays the "
        "blocks parked on the pad to its left (six spots, up to 10 before it, where the side "
        "conveyor ends) into the gun's bullet values. Nothing to override.")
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
    "ScrewBlock": material("#FFFFFF"),
    "ScrewPlate": material("#5B6478"),
    "ScrewPad": material("#1F2B50"),
    "ScrewHead": material("#F2F4F8"),
    "ScrewShaft": material("#7C879C"),
    "ScrewSlot": material("#1B2440"),
    "Brass": material("#FFC93C"),
    "BulletTip": material("#E59A12"),
    "SpecialFrame": material("#9B6BFF"),
    "SpecialPlus": material("#2BA84A"),
    "SpecialTimes": material("#6C43D9"),
}
MATERIALS.update({"EvolveLayer%d" % i: material(c) for i, c in enumerate(EVOLVE_COLORS)})
MATERIALS.update({
    "EvolveRim": material("#FFFFFF40"), "EvolveBadge": material("#1B2440"),
    "EvolveStuck": material("#FFD23F"), "EvolveScrewHead": material("#C9D1E0"),
    "EvolveScrewSlot": material("#2A2F45"), "EvolveScrewShaft": material("#AEB7C8"),
    "EvolveScrewThread": material("#8C96AB"),
})
MATERIALS.update({
    "BounceBullet": material("#FFD23F"), "GrinderBouncer": material("#2A2F45"),
    "GrinderMouth": material("#38F0FF", "unlit"), "GrinderStripe": material("#FFC93C"),
    "GrinderProtector": material("#5C6784"), "GrinderWall": material("#3A4262"),
    "GrinderRoller": material("#8C96AB"), "GrinderTooth": material("#C9D1E0"),
    "RewardSpot": material("#FFD23F"), "RewardPad": material("#2A2F45"),
    "RewardArch": material("#FFC93C"), "RewardBeam": material("#1F2B50"),
})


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
    templates.update({"EvolveScrew": evolve_screw(), "EvolveBlock": evolve_block(),
                      "WeaponSlider": weapon_slider()})
    templates.update({"BounceBullet": bounce_bullet(), "Grinder": grinder(),
                      "RewardArea": reward_area()})
    for count in range(1, 5):
        templates["ScrewedBlock%d" % count] = screwed_block(count)
    for name in SPECIAL_VERSIONS:
        templates[name] = special_gate(name)
    templates.update(ending_templates())
    for name, root in templates.items():
        write(os.path.join(ASSETS, "Templates", name + ".template.json"), root)
    for name, m in {**MATERIALS, **ending_materials()}.items():
        write(os.path.join(ASSETS, "Resources", "Materials", name + ".asset.json"), m)
    for name, a in ANIMATIONS.items():
        write(os.path.join(ASSETS, "Resources", "PieceAnimation", name + ".asset.json"), a)
    write(os.path.join(ASSETS, "Resources", "Programming", "Assets", "Data",
                       "DefaultGatePreset.asset.json"), PRESET)
    runner_back_screws(os.path.join(ASSETS, "Templates", "Runner.template.json"))
    for name, preset in ENDING_PRESETS.items():
        write(os.path.join(ASSETS, "Resources", "Programming", "Assets", "Data",
                           name + ".asset.json"), preset)
    # The lists' sounds, haptics and shakes come from their own tool, which runs over these.
    import feedback_sounds
    feedback_sounds.main()


if __name__ == "__main__":
    main()
