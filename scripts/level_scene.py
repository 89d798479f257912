"""The parts every base level's scene is made of, for the level scripts (make_level04.py and on):
the scene's fixed objects (systems, sun, ground, joystick, leader, camera, rules, home, gang, HUD)
and the gameplay pieces placed from templates (guard posts, bases, barracks, squads, barrels,
loose guns), written the way content/scenes expects them.

A level script lays out its places, builds the scene with `base_level_scene` and writes it with
`write_scene`; the town around the places is laid out with the pieces of town.py and make_town.py
and checked against the scene with `check_town` before anything is written."""
import copy
import json
import os
import sys

import make_town
from curved_world import with_curved_world
from town import dumps, grid_mesh, mat, override, ref, transform

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")


def hidden(path):
    return {"object": path, "active": False}


# ---------------------------------------------------------------------------------------------
# Gameplay pieces

def guard(template, name, position, turn=180, hit_points=None):
    g = {"template": "templates/%s.json" % template, "name": name, "transform": transform(position, [0, turn, 0])}
    if hit_points is not None:
        g["overrides"] = [override("healthPoints", hit_points, "EnemyHealth")]
    return g


def guard_post(name, position, zone, guards_id, guards):
    """A guard post under `Enemies`: its protect zone (`zone` across) and the guards group, which
    holds the guards and nothing else."""
    return {"name": name, "transform": transform(position),
            "children": [{"template": "templates/ProtectZone.json", "name": "ProtectZone",
                          "transform": transform(scale=[zone, 1, zone])},
                         {"id": guards_id, "name": "Guards", "children": guards}]}


def enemy_base(name, obj_id, position, guards_id, dollars):
    """A base whose house stands at `position`; its payment point is 4.5 in front (-z)."""
    return {"template": "templates/EnemyBase.json", "name": name, "id": obj_id, "transform": transform(position),
            "overrides": [override("enemyParent", ref(guards_id), "ConquerBaseContoller"),
                          override("numberOfDollars", dollars, "ConquerBaseContoller")]}


def barracks(name, position, squad_id, turn=0):
    return {"template": "templates/Barracks.json", "name": name, "transform": transform(position, [0, turn, 0]),
            "overrides": [override("_playerManager", ref("gang", "PlayerManager"), "BanditSpawnController"),
                          override("enemyManager", ref(squad_id, "EnemyManager"), "BanditSpawnController")]}


def barrel(name, base_id, house):
    """The barrel a conquered base releases: 11 east of the base's payment point, turned to face
    west, so that its trigger covers the point and the leader collecting the income sets it rolling."""
    position = [house[0] + 11, 0, house[2] - 5]
    return {"template": "templates/BarrelSet.json", "name": name, "transform": transform(position, [0, 90, 0]),
            "overrides": [override("_conquerBaseContoller", ref(base_id, "ConquerBaseContoller"),
                                   "BarrelSystemActivator")]}


def loose_gun(name, position):
    return {"template": "templates/LooseGun.json", "name": name, "transform": transform(position)}


# The squad template's formation points beyond the three it fills, in order.
_SPARE_POINTS = ["FP3", "FP4", "FP5"]


def squad(name, obj_id, position, spawn_id, respawn, bandits=3):
    """An enemy squad starting (and respawning) at `position`. Three bandits use the squad template
    as it is; four or five are the template's parts written out with the extra bandits on its spare
    formation points (an instance cannot add children)."""
    fields = [override("walkPoint", position, "EnemySquadController"),
              override("playersParent", ref("gangArea"), "EnemySquadController"),
              override("buildingsParent", ref("barracks"), "EnemySquadController"),
              override("destinationPoint", ref(spawn_id), "EnemyManager"),
              override("respawnTime", respawn, "EnemyManager")]
    if bandits == 3:
        return {"template": "templates/EnemySquad.json", "name": name, "id": obj_id, "transform": transform(position),
                "overrides": fields}
    with open(os.path.join(CONTENT, "templates", "EnemySquad.json")) as f:
        root = copy.deepcopy(json.load(f)["root"])
    root["name"], root["id"], root["transform"] = name, obj_id, transform(position)
    for comp in root["components"]:
        for o in fields:
            if o["component"] == comp["type"]:
                comp.setdefault("fields", {})[o["field"]] = o["value"]

    # ids inside the squad are the level file's own: prefix them with the squad's
    def rename(node):
        if "id" in node and node is not root:
            node["id"] = obj_id + "_" + node["id"]
        for c in node.get("components", []):
            point = c.get("fields", {}).get("banditOnThisPoint")
            if point:
                point["ref"] = obj_id + "_" + point["ref"]
        for child in node.get("children", []):
            rename(child)

    rename(root)
    formation = root["children"][0]
    spare = {p["name"]: p for p in formation["children"]}
    for i in range(3, bandits):
        point = spare[_SPARE_POINTS[i - 3]]
        bandit_id = "%s_bandit%d" % (obj_id, i + 1)
        point["components"][0]["fields"] = {"isBusyPoint": True, "banditOnThisPoint": ref(bandit_id)}
        offset = point["transform"]["position"]
        root["children"].insert(1 + i, {"template": "templates/EnemyBandit_Placed.json", "id": bandit_id,
                                        "name": "Bandit%d" % (i + 1), "transform": transform(offset),
                                        "overrides": [override("offset", offset, "EnemyAI")]})
    return root


def two_vehicle_pads():
    """Overrides of the home area that show its second vehicle pad: the pads group makes the last
    pad shown the payable one and shows the first as bought."""
    return [{"object": "UpgradePadsSet/VehiclePads/VehiclePad_1", "active": True}]


def squad_spawn(name, spawn_id, position):
    return {"name": name, "transform": transform(position), "children": [{"id": spawn_id, "name": "RespawnPoint"}]}


# ---------------------------------------------------------------------------------------------
# The scene

def _joystick():
    def rect(anchor, pos, size):
        return {"type": "Rect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                           "size": size}}
    return {"name": "HUD Joystick",
            "components": [{"type": "Canvas"}, rect([0.5, 0.5], [0, 0], [1080, 1920])],
            "children": [{"id": "joystick", "name": "Joystick",
                          "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 550], "size": [0, 1100]}},
                                         {"type": "Joystick",
                                          "fields": {"deadZone": 0.1, "background": ref("stickBackground"),
                                                     "handle": ref("stickHandle")}}],
                          "children": [{"id": "stickBackground", "name": "Background",
                                        "components": [rect([0.5, 0.5], [0, 0], [300, 300]),
                                                       {"type": "Image", "enabled": False,
                                                        "fields": {"sprite": "circle", "color": [1, 1, 1, 0.35]}}],
                                        "children": [{"id": "stickHandle", "name": "Handle",
                                                      "components": [rect([0.5, 0.5], [0, 0], [120, 120]),
                                                                     {"type": "Image", "enabled": False,
                                                                      "fields": {"sprite": "knob", "color": [1, 1, 1, 0.8]}}]}]}]}]}


def base_level_scene(name, ground_centre, ground_size, town, barracks_list, enemies, bases, extras, flag_at,
                     home_overrides=(), cache_at=(-6, 0, -3)):
    """A base level: the home at the origin (leader and gang start there, the player's base at
    (-9, 0, -7)), `bases` in attack order under the `Bases` root with `WinConditionController`,
    `enemies` (guard posts and squads) under `Enemies`, the barracks under `Barracks`, the flag at
    `flag_at`. `extras` are further root objects (base dressing, barrels, loose guns)."""
    systems = {"name": "Systems", "components": [{"type": t} for t in
                                                 ("MonoDI", "SceneProgression", "AnalyticsHandler", "MoneySystem",
                                                  "WaitSystem")]}
    sun = {"name": "Sun", "transform": transform(rotation=[50, 30, 0]),
           "components": [{"type": "Light", "fields": {"shadows": "Soft"}}]}
    ground = {"name": "Ground", "transform": transform(list(ground_centre), scale=[ground_size / 10, 1, ground_size / 10]),
              "components": [{"type": "MeshFilter",
                              "fields": {"sharedMesh": grid_mesh(ground_size, ground_size)}},
                             {"type": "MeshRenderer",
                              "fields": {"sharedMaterials": [mat("ground")], "castShadows": False}},
                             {"type": "NavSurface"}]}
    leader = {"id": "leader", "template": "templates/Leader.json", "name": "Leader",
              "transform": transform([0, 0, 0]),
              "overrides": [override("variableJoystick", ref("joystick"), "CharacterMovement")]}
    camera = {"template": "templates/MainCamera.json", "name": "MainCamera",
              "transform": transform([0, 25, -15], [55.83, 0, 0]),
              "overrides": [override("currentTarget", ref("leader"), "CameraFollowing"),
                            override("variableJoystick", ref("joystick"), "CameraRotator")]}
    rules = {"name": "LevelRules",
             "components": [{"type": "MoneyManager", "fields": {"isGameDevMod": False, "currentMoneyAmount": 0}},
                            {"type": "GunMoneySystem", "fields": {"isGameDevMod": False, "currentMoneyAmount": 0}},
                            {"type": "ResurrectionController",
                             "fields": {"playerChar": ref("leader"), "_layerMask": ["Default"]}}]}
    hq = {"template": "templates/PlayerBase.json", "name": "PlayerHQ", "transform": transform([-9, 0, -7])}
    barracks_root = {"id": "barracks", "name": "Barracks", "children": barracks_list}
    enemies_root = {"id": "enemies", "name": "Enemies", "children": enemies}
    bases_root = {"id": "bases", "name": "Bases", "components": [{"type": "WinConditionController"}],
                  "children": bases}
    flag = {"template": "templates/FlagPole.json", "id": "flagPole", "name": "FlagPole",
            "transform": transform(list(flag_at))}
    cache = {"template": "templates/StarterCache.json", "name": "StarterCache", "transform": transform(list(cache_at))}
    attack_order = [ref(b["id"], "ConquerBaseContoller") for b in bases if b["template"] == "templates/EnemyBase.json"]
    home = {"id": "homeArea", "template": "templates/HomeArea.json", "name": "HomeArea",
            "overrides": [override("enemyBases", attack_order, "AttackRootController")] + list(home_overrides)}
    gang = {"id": "gangArea", "name": "GangArea",
            "children": [{"id": "gang", "template": "templates/Gang.json", "name": "Gang",
                          "transform": transform([0, 0, 0]),
                          "overrides": [override("enemiesParent", ref("enemies"), "PlayerManager"),
                                        override("variableJoystick", ref("joystick"), "PlayerMovement", "Formation"),
                                        override("leader", ref("leader"), "LeaderTether", "Formation")]}]}
    ui = {"template": "templates/LevelUI.json", "name": "UI"}
    return {"name": name,
            "objects": [{"name": "Town", "children": town}, systems, sun, ground, _joystick(), leader, camera, rules,
                        hq, barracks_root, enemies_root, bases_root] + list(extras) +
                       [flag, cache, home, gang, ui]}


def check_town(level, scene, routes, kept=()):
    """The town checks of make_town.py (no piece within reach of a place fighters go to, nor near
    the listed walks) for this scene; exits naming every problem."""
    make_town.ROUTES[level] = routes
    make_town.KEPT[level] = set(kept)
    town = scene["objects"][0]
    problems = make_town.check(level, scene, town)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        sys.exit(1)


def write_scene(level, scene):
    path = os.path.join(CONTENT, "scenes", "Level%02d.json" % level)
    with open(path, "w") as f:
        f.write(dumps(with_curved_world(level, scene)) + "\n")
