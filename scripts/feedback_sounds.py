#!/usr/bin/env python3
"""Adds the game's sound, haptic and camera-shake feedback items to the feedback lists of the
templates and scenes (assets/Templates/, assets/Scenes/UIScene.scene.json), and the music
loop to the UI scene. Each list is named by the field that points at its player (a piece's
interaction, damage or break feedback, a button's click feedback, the gun's shoot feedback)
or by the path of the object holding it. Run it after scripts/piece_templates.py and
scripts/sound_bank.py; it is safe to run again (a list that already sounds is left alone).

usage: scripts/feedback_sounds.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

# Haptic types of VantorelFeedbackHaptics.
WARNING, SUCCESS, FAIL, LIGHT, MEDIUM, HEAVY, SELECTION = range(7)
# Play methods of VantorelFeedbackSound.
EVENT, CACHED, ON_DEMAND, POOL = range(4)


def sound(clip, volume=(0.9, 1.0), pitch=(0.95, 1.05), method=EVENT, pool=10):
    fields = {"Sfx": clip, "PlayMethod": method, "MinVolume": volume[0],
              "MaxVolume": volume[1], "MinPitch": pitch[0], "MaxPitch": pitch[1],
              "SfxAudioMixerGroup": "SfxGroup"}
    if method == POOL:
        fields["PoolSize"] = pool
    return {"type": "VantorelFeedbackSound", "fields": fields}


def haptic(kind):
    return {"type": "VantorelFeedbackHaptics", "fields": {"HapticType": kind}}


def shake(intensity, seconds):
    # No camera named: the camera live at the knock shakes.
    return {"type": "VantorelFeedbackVCameraShaker",
            "fields": {"m_Intensity": intensity, "m_Timer": seconds}}


KNOCK = [sound("SfxKnock"), haptic(HEAVY), shake(6.0, 0.35)]
BREAK = [sound("SfxBreakCrunch", pitch=(0.9, 1.1)), haptic(MEDIUM)]
CLICK = [sound("SfxUiClick", volume=(0.8, 0.9)), haptic(SELECTION)]
GATE = [sound("SfxGateWhoosh"), haptic(LIGHT)]

# Per template: (component type, field naming the player) → items.
TEMPLATES = {
    "GateFireRate": {("GateDefault", "m_InteractionFeedback"): GATE},
    "GateRange": {("GateDefault", "m_InteractionFeedback"): GATE},
    "GatePair": {("GateDefault", "m_InteractionFeedback"): GATE},
    "GateFireRateLocked": {("GateDefault", "m_InteractionFeedback"): GATE,
                           ("ObstacleGateLock", "m_InteractionFeedback"): KNOCK,
                           ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "Coin": {("CollectibleMoney", "m_InteractionFeedback"):
             [sound("SfxCoin", pitch=(0.97, 1.06)), haptic(LIGHT)]},
    "SoldierCard": {("CollectibleSoldierCard", "m_InteractionFeedback"):
                    [sound("SfxScrewPop"), haptic(LIGHT)],
                    ("CollectibleSoldierCard", "m_FullFeedbacks"):
                    [sound("SfxScrewPop", pitch=(1.3, 1.4)), haptic(SUCCESS)]},
    "ObstacleEnemy": {("ObstacleEnemy", "m_InteractionFeedback"): KNOCK,
                      ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "ObstacleHexagon": {("ObstacleHexagon", "m_InteractionFeedback"): KNOCK,
                        ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "ObstacleSpeeder": {("ObstacleSpeeder", "m_InteractionFeedback"): KNOCK,
                        ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "BreakablePiece": {("BreakablePiece", "m_InteractionFeedback"): KNOCK,
                       ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "ButtonBox": {("CoreButton", "m_ClickFeedback"): CLICK},
    "ButtonCircle": {("CoreButton", "m_ClickFeedback"): CLICK},
    "UpgradeButton": {("CoreButton", "m_ClickFeedback"): CLICK},
    # Every bullet that hits something: the impact's own on-enable list.
    "BulletImpact": {("FeedbackPlayer", None): [sound("SfxHitThud", volume=(0.35, 0.5),
                                                      pitch=(0.85, 1.15))]},
    # Screwed blocks: freed and riding off, then paid in at the reward area.
    **{"ScrewedBlock%d" % n: {("BulletCollectible", "m_InteractionFeedback"): GATE,
                              ("BulletCollectible", "m_TakeRewardFeedback"):
                              [sound("SfxCoin", volume=(0.6, 0.7), pitch=(1.1, 1.2))]}
       for n in range(1, 5)},
    # Special gates: a screw popped by a bullet, the pass with and without a reward.
    **{name: {(name, "m_DamageFeedbacks"): [sound("SfxScrewPop", volume=(0.6, 0.75)),
                                            haptic(LIGHT)],
              (name, "m_InteractionFeedbacks"): [sound("SfxGateWhoosh"), haptic(SUCCESS)],
              (name, "m_NoRewardFeedbacks"): [sound("SfxHitThud"), haptic(WARNING)]}
       for name in ("SpecialGate", "SpecialGateV2", "SpecialGateV3")},
    "RewardArea": {("TakeRewardSimulation", "rewardFeedback"):
                   [sound("SfxCoin", pitch=(1.15, 1.25)), haptic(LIGHT)]},
    "FinishLine": {("FinishController", "m_InteractionFeedback"):
                   [sound("SfxGateWhoosh", pitch=(0.8, 0.85)), haptic(SUCCESS)]},
    "EndingObstacle": {("ObstacleHexagon", "m_InteractionFeedback"): KNOCK,
                       ("ModuleDamageable", "m_BreakFeedbacks"): BREAK},
    "Runner": {("RunnerShooterController", "m_ChangeWeaponFeedbacks"):
               [sound("SfxScrewPop", pitch=(0.8, 0.85)), haptic(MEDIUM)],
               ("RunnerShooterController", "m_ShootFeedbacks"):
               [sound("SfxShot", volume=(0.3, 0.4), pitch=(0.92, 1.08), method=POOL, pool=4)]},
}

# Screens of the UI scene: (screen root name, holder object path) → items.
UI_SCENE = {
    ("CompletedScreen", "ShowFeedback"): [sound("SfxLevelComplete"), haptic(SUCCESS)],
    ("FailedScreen", "ShowFeedback"): [sound("SfxLevelFail"), haptic(FAIL)],
}


def all_objects(o):
    yield o
    for c in o.get("children", []):
        yield from all_objects(c)


def max_id(tree):
    best = 0
    for o in tree:
        for x in all_objects(o):
            best = max(best, x.get("id", 0))
            for c in x.get("components", []):
                best = max(best, c.get("id", 0))
    return best


def holder_of(roots, player_id):
    for r in roots:
        for o in all_objects(r):
            for c in o.get("components", []):
                if c.get("id") == player_id and c["type"] == "FeedbackPlayer":
                    return o, c
    return None, None


def add_items(holder, player, items, next_id):
    """Puts the items at the end of the player's list (before the next player on the object);
    returns the next free id. A list that already plays a sound is left as it is."""
    comps = holder["components"]
    start = comps.index(player)
    end = start + 1
    while end < len(comps) and comps[end]["type"] != "FeedbackPlayer":
        end += 1
    if any(c["type"] == "VantorelFeedbackSound" for c in comps[start:end]):
        return next_id
    new = []
    for item in items:
        c = {"type": item["type"], "id": next_id, "fields": dict(item["fields"])}
        next_id += 1
        new.append(c)
    comps[end:end] = new
    return next_id


def patch_template(name, table):
    path = os.path.join(ASSETS, "Templates", name + ".template.json")
    with open(path) as f:
        root = json.load(f)
    next_id = max_id([root]) + 1
    for (ctype, field), items in table.items():
        found = 0
        for o in all_objects(root):
            for c in o.get("components", []):
                if c["type"] != ctype:
                    continue
                if field is None:
                    holder, player = o, c
                else:
                    ref = c.get("fields", {}).get(field)
                    if not isinstance(ref, dict) or "ref" not in ref:
                        continue
                    holder, player = holder_of([root], ref["ref"])
                if holder is None:
                    continue
                next_id = add_items(holder, player, items, next_id)
                found += 1
        if not found:
            raise SystemExit("%s: no %s.%s list" % (name, ctype, field))
    write(path, root)


def patch_shoot_list(root):
    """The gun had no shoot list: give the runner's GunFeedbacks a "Shoot" player."""
    controller = next(c for o in all_objects(root) for c in o.get("components", [])
                      if c["type"] == "RunnerShooterController")
    if "m_ShootFeedbacks" in controller.get("fields", {}):
        return
    gun_feedbacks = next(o for o in all_objects(root) if o["name"] == "GunFeedbacks")
    next_id = max_id([root]) + 1
    holder = {"id": next_id, "name": "Shoot", "position": [0, 0, 0],
              "components": [{"type": "FeedbackPlayer", "id": next_id + 1}]}
    gun_feedbacks.setdefault("children", []).append(holder)
    controller.setdefault("fields", {})["m_ShootFeedbacks"] = {"ref": next_id + 1}


def patch_ui_scene():
    path = os.path.join(ASSETS, "Scenes", "UIScene.scene.json")
    with open(path) as f:
        scene = json.load(f)
    roots = scene["objects"]
    next_id = max_id(roots) + 1
    for (screen, holder_name), items in UI_SCENE.items():
        root = next(o for o in roots if o.get("name") == screen)
        holder = next(o for o in root.get("children", []) if o.get("name") == holder_name)
        player = next(c for c in holder["components"] if c["type"] == "FeedbackPlayer")
        next_id = add_items(holder, player, items, next_id)
    if not any(o.get("name") == "Music" for o in roots):
        roots.append({"id": next_id, "name": "Music", "position": [0, 0, 0], "components": [
            {"type": "GameMusic", "id": next_id + 1,
             "fields": {"m_Music": "MusicLoop", "m_Volume": 0.35, "m_Group": "SfxGroup"}}]})
    write(path, scene)


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    runner_path = os.path.join(ASSETS, "Templates", "Runner.template.json")
    with open(runner_path) as f:
        runner = json.load(f)
    patch_shoot_list(runner)
    write(runner_path, runner)
    for name, table in TEMPLATES.items():
        patch_template(name, table)
    patch_ui_scene()


if __name__ == "__main__":
    main()
