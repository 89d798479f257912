"""The parts every level scene is made of, for the scripts that write whole levels
(scripts/make_level08.py, make_level09.py, make_level10.py): the systems, the sun and the ground,
the HUD joystick, the leader and its camera, the level rules, the home area and the gang, and the
territory pieces (barracks, squads, guard posts, bases, the depot, barrels, the flag).

Each function returns a scene object as the level data reads it; the level scripts put them in
order, lay out their town around them and write the file with `write`. A layout is checked with
`check_town` before it is written: no building or prop within reach of a place fighters go to,
nor near the straight walks the level lists."""
import os
import sys

from curved_world import with_curved_world
from town import dumps, footprints, gap_to_point, gap_to_segment, grid_mesh, mat, override, ref, strip, transform

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")


def hide(obj):
    return {"object": obj, "active": False}


def show(obj):
    return {"object": obj, "active": True}


# ---------------------------------------------------------------------------------------------
# What every level holds

def systems():
    return {"name": "Systems", "components": [{"type": t} for t in
                                              ("MonoDI", "SceneProgression", "AnalyticsHandler", "MoneySystem",
                                               "WaitSystem")]}


def sun():
    return {"name": "Sun", "transform": transform(rotation=[50, 30, 0]),
            "components": [{"type": "Light", "fields": {"shadows": "Soft"}}]}


def ground(x0, z0, x1, z1):
    """The walkable ground: a ground grid (10 x 10 units at scale 1) over the rectangle, with the
    navigation surface the level's mesh is built on."""
    return {"name": "Ground",
            "transform": transform([(x0 + x1) / 2, 0, (z0 + z1) / 2], scale=[(x1 - x0) / 10, 1, (z1 - z0) / 10]),
            "components": [{"type": "MeshFilter", "fields": {"sharedMesh": grid_mesh(x1 - x0, z1 - z0)}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": [mat("ground")], "castShadows": False}},
                           {"type": "NavSurface"}]}


def outskirts(x0, z0, x1, z1, reach=35):
    """Ground beyond the walkable rectangle (no navigation surface), so that the houses along its
    edges stand on something and the camera at an edge still looks at ground."""
    return [strip("OutskirtsN", x0 - reach, z1, x1 + reach, z1 + reach, "ground", 0.0),
            strip("OutskirtsS", x0 - reach, z0 - reach, x1 + reach, z0, "ground", 0.0),
            strip("OutskirtsW", x0 - reach, z0, x0, z1, "ground", 0.0),
            strip("OutskirtsE", x1, z0, x1 + reach, z1, "ground", 0.0)]


def _rect(anchor, pos, size):
    return {"type": "Rect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "size": size}}


def joystick():
    return {"name": "HUD Joystick",
            "components": [{"type": "Canvas"}, _rect([0.5, 0.5], [0, 0], [1080, 1920])],
            "children": [{"id": "joystick", "name": "Joystick",
                          "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 550], "size": [0, 1100]}},
                                         {"type": "Joystick",
                                          "fields": {"deadZone": 0.1, "background": ref("stickBackground"),
                                                     "handle": ref("stickHandle")}}],
                          "children": [{"id": "stickBackground", "name": "Background",
                                        "components": [_rect([0.5, 0.5], [0, 0], [300, 300]),
                                                       {"type": "Image", "enabled": False,
                                                        "fields": {"sprite": "circle", "color": [1, 1, 1, 0.35]}}],
                                        "children": [{"id": "stickHandle", "name": "Handle",
                                                      "components": [_rect([0.5, 0.5], [0, 0], [120, 120]),
                                                                     {"type": "Image", "enabled": False,
                                                                      "fields": {"sprite": "knob", "color": [1, 1, 1, 0.8]}}]}]}]}]}


def leader(position=(0, 0, 0)):
    return {"id": "leader", "template": "templates/Leader.json", "name": "Leader", "transform": transform(list(position)),
            "overrides": [override("variableJoystick", ref("joystick"), "CharacterMovement")]}


def camera():
    return {"template": "templates/MainCamera.json", "name": "MainCamera",
            "transform": transform([0, 25, -15], [55.83, 0, 0]),
            "overrides": [override("currentTarget", ref("leader"), "CameraFollowing"),
                          override("variableJoystick", ref("joystick"), "CameraRotator")]}


def rules():
    return {"name": "LevelRules",
            "components": [{"type": "MoneyManager", "fields": {"isGameDevMod": False, "currentMoneyAmount": 0}},
                           {"type": "GunMoneySystem", "fields": {"isGameDevMod": False, "currentMoneyAmount": 0}},
                           {"type": "ResurrectionController",
                            "fields": {"playerChar": ref("leader"), "_layerMask": ["Default"]}}]}


def player_hq(with_hq_zone):
    """The player's headquarters building; in a level with the headquarters' rebuild its colour
    follows the HQ set's zone (`hq_set`)."""
    hq = {"template": "templates/PlayerBase.json", "name": "PlayerHQ", "transform": transform([-9, 0, -7])}
    if with_hq_zone:
        hq["overrides"] = [override("buyHouseButton", ref("hqSet/hqZone/zone"), "PlayerBaseMatController")]
    return hq


def hq_set():
    """The headquarters' rebuild: its pay zone keeps the army from spawning until it is bought."""
    return {"id": "hqSet", "template": "templates/sets/HQSet.json", "name": "HQSet", "transform": transform([-2, 0, -13]),
            "overrides": [override("_unitSpawnController", ref("homeArea", "UnitSpawnController"), "BaseUnlockController",
                                   "HQZone/Zone")]}


def cache(position=(-6, 0, -3)):
    return {"template": "templates/StarterCache.json", "name": "StarterCache", "transform": transform(list(position))}


def home(bases, vehicle_pads=1):
    """The home area with the guarded bases in attack order and the first `vehicle_pads` vehicle
    pads shown (the last shown one sells)."""
    overrides = [override("enemyBases", [ref(b, "ConquerBaseContoller") for b in bases], "AttackRootController")]
    for i in range(1, vehicle_pads):
        overrides.append(show("UpgradePadsSet/VehiclePads/VehiclePad_%d" % i))
    return {"id": "homeArea", "template": "templates/HomeArea.json", "name": "HomeArea", "overrides": overrides}


def gang():
    return {"id": "gangArea", "name": "GangArea",
            "children": [{"id": "gang", "template": "templates/Gang.json", "name": "Gang",
                          "transform": transform([0, 0, 0]),
                          "overrides": [override("enemiesParent", ref("enemies"), "PlayerManager"),
                                        override("variableJoystick", ref("joystick"), "PlayerMovement", "Formation"),
                                        override("leader", ref("leader"), "LeaderTether", "Formation")]}]}


def ui():
    return {"template": "templates/LevelUI.json", "name": "UI"}


# ---------------------------------------------------------------------------------------------
# Territory

def barracks(name, position, squad_id):
    return {"template": "templates/Barracks.json", "name": name, "transform": transform(list(position)),
            "overrides": [override("_playerManager", ref("gang", "PlayerManager"), "BanditSpawnController"),
                          override("enemyManager", ref(squad_id, "EnemyManager"), "BanditSpawnController")]}


def barracks_root(children, win=False):
    """The Barracks root; in a barracks level it carries the win and lose condition."""
    root = {"id": "barracks", "name": "Barracks", "children": children}
    if win:
        root["components"] = [{"type": "WinConditionsController"}]
    return root


def squad(name, obj_id, position, respawn):
    """An enemy squad and its respawn marker (two objects for the Enemies root)."""
    spawn_id = obj_id + "Respawn"
    s = {"template": "templates/EnemySquad.json", "name": name, "id": obj_id, "transform": transform(list(position)),
         "overrides": [override("walkPoint", list(position), "EnemySquadController"),
                       override("playersParent", ref("gangArea"), "EnemySquadController"),
                       override("buildingsParent", ref("barracks"), "EnemySquadController"),
                       override("destinationPoint", ref(spawn_id), "EnemyManager"),
                       override("respawnTime", respawn, "EnemyManager")]}
    marker = {"name": "SquadSpawn_" + name, "transform": transform(list(position)),
              "children": [{"id": spawn_id, "name": "RespawnPoint"}]}
    return [s, marker]


def guard(template, name, position, turn=180, hit_points=None):
    g = {"template": "templates/%s.json" % template, "name": name, "transform": transform(list(position), [0, turn, 0])}
    if hit_points is not None:
        g["overrides"] = [override("healthPoints", hit_points, "EnemyHealth")]
    return g


def guard_post(name, position, zone, guards_id, guards):
    """A guard post: its protect zone (`zone` across) and the guard group, which holds the guards
    and nothing else."""
    return {"name": name, "transform": transform(list(position)),
            "children": [{"template": "templates/ProtectZone.json", "name": "ProtectZone",
                          "transform": transform(scale=[zone, 1, zone])},
                         {"id": guards_id, "name": "Guards", "children": guards}]}


def enemy_base(name, obj_id, position, guards_id, dollars):
    return {"template": "templates/EnemyBase.json", "name": name, "id": obj_id, "transform": transform(list(position)),
            "overrides": [override("enemyParent", ref(guards_id), "ConquerBaseContoller"),
                          override("numberOfDollars", dollars, "ConquerBaseContoller")]}


def depot(name, position, dollars=150):
    d = {"template": "templates/Depot.json", "name": name, "transform": transform(list(position))}
    if dollars != 150:
        d["overrides"] = [override("numberOfDollars", dollars, "ConquerBaseContoller")]
    return d


def barrel(name, base_id, position, turn=90):
    """The barrel a conquered base releases. Its trigger lies 11 units along the set's local -z:
    place the set so that the trigger covers the base's payment point."""
    return {"template": "templates/BarrelSet.json", "name": name, "transform": transform(list(position), [0, turn, 0]),
            "overrides": [override("_conquerBaseContoller", ref(base_id, "ConquerBaseContoller"),
                                   "BarrelSystemActivator")]}


def flag(position):
    return {"template": "templates/FlagPole.json", "id": "flagPole", "name": "FlagPole",
            "transform": transform(list(position))}


# ---------------------------------------------------------------------------------------------
# Checking a town against the places of the level

def check_town(scene, town, routes, margin=1.0):
    """Problems of a town layout: a building or prop within reach of a place the level sends
    fighters to, or within 3 + `margin` of one of the straight `routes` ((x, z) pairs)."""
    sys.path.insert(0, HERE)
    from make_town import places  # the same reach per kind of place as the other towns
    problems = []
    found = places(scene)
    for piece in footprints(town):
        for name, x, z, room in found:
            gap = gap_to_point(piece, x, z)
            if gap < room:
                problems.append("%s stands %.1f from %s (%.1f, %.1f), which needs %.1f" % (piece[0], gap, name, x, z, room))
        for a, b in routes:
            gap = gap_to_segment(piece, a, b)
            if gap < 3.0 + margin:
                problems.append("%s stands %.1f from the route %s-%s" % (piece[0], gap, a, b))
    return problems


def write(scene, town, routes, path):
    """Checks the town and writes the scene (the town first) to `path` (none: only checks); a
    layout with problems is refused, naming each, and nothing is written."""
    problems = check_town(scene, town, routes)
    for p in problems:
        print("%s: %s" % (scene["name"], p), file=sys.stderr)
    if problems or path is None:
        return 1 if problems else 0
    scene = dict(scene)
    scene["objects"] = [town] + scene["objects"]
    scene = with_curved_world(int(scene["name"][len("Level"):]), scene)
    with open(path, "w") as f:
        f.write(dumps(scene) + "\n")
    return 0
