#!/usr/bin/env python3
"""Writes content/scenes/Level03.json, "Sniper's Nest": the home area in the south, a town of two
cross streets north of it, the checkpoint on the first cross street, the depot yard on the second,
three barracks, one enemy squad and the flag at the north end of the main street.

The town is laid out here as data (streets, buildings, props) so that sizes and gaps stay easy to
change; run the script after changing it, the file it writes is the level data the game reads.
Every prop that stands on the ground is a navigation obstacle: fighters walk round it."""
import os

from curved_world import with_curved_world
from town import (override, ref, barrier_post, building, container, crates, dumps, fence, flat, grid_mesh, lamp, mat, parked_car,
                  sandbags, transform, tree, watch_hut)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "Level03.json")


# ---------------------------------------------------------------------------------------------
# The streets: the main street runs north along x = 0; cross street A at z = 30, B at z = 62.

MAIN_X = (-4, 4)
CROSS_A = (26, 34)
CROSS_B = (58, 66)


def streets():
    parts = [
        flat("HomeLawn", -32, -30, 32, 16, "home_lawn", y=0.005),
        flat("MainStreet", MAIN_X[0], 16, MAIN_X[1], 92, "asphalt"),
        flat("CrossStreetA", -66, CROSS_A[0], 66, CROSS_A[1], "asphalt", y=0.012),
        flat("CrossStreetB", -66, CROSS_B[0], 66, CROSS_B[1], "asphalt", y=0.012),
        flat("PavementMainW", -6, 16, MAIN_X[0], 92, "pavement", y=0.008),
        flat("PavementMainE", MAIN_X[1], 16, 6, 92, "pavement", y=0.008),
        flat("PavementAS", -66, CROSS_A[0] - 2, 66, CROSS_A[0], "pavement", y=0.009),
        flat("PavementAN", -66, CROSS_A[1], 66, CROSS_A[1] + 2, "pavement", y=0.009),
        flat("PavementBS", -66, CROSS_B[0] - 2, 66, CROSS_B[0], "pavement", y=0.009),
        flat("PavementBN", -66, CROSS_B[1], 66, CROSS_B[1] + 2, "pavement", y=0.009),
        flat("FlagSquare", -8, 80, 8, 92, "pavement", y=0.014),
    ]
    # lane marks down the middle of each street
    for i, z in enumerate(range(18, 90, 8)):
        if CROSS_A[0] - 1 < z < CROSS_A[1] + 1 or CROSS_B[0] - 1 < z < CROSS_B[1] + 1 or z > 78:
            continue
        parts.append(flat("MarkMain%d" % i, -0.15, z, 0.15, z + 3, "lane_mark", y=0.02))
    for street, (z0, z1) in (("A", CROSS_A), ("B", CROSS_B)):
        zc = (z0 + z1) / 2
        for i, x in enumerate(range(-62, 62, 10)):
            if -6 < x < 6:
                continue
            parts.append(flat("Mark%s%d" % (street, i), x, zc - 0.15, x + 3, zc + 0.15, "lane_mark", y=0.02))
    return {"name": "Streets", "children": parts}


def town():
    houses = [
        # south of cross street A, beside the home
        building("Kiosk", -10, 20, 4, 3, 3.5, "wall_yellow"),
        building("Laundry", 30, 20, 7, 4, 5, "wall_pink"),
        # between the cross streets
        building("Tenement", -28, 44, 9, 9, 7, "brick"),
        building("Bakery", 12, 41, 6, 4, 5, "wall_yellow", roof="warning_red"),
        building("Offices", 28, 45, 10, 12, 8, "wall_slate"),
        building("Garage", -50, 40, 8, 4.5, 6, "wall_teal"),
        building("CornerShop", 46, 40, 6, 3.5, 5, "wall_teal", roof="roof"),
        # north of cross street B
        building("Warehouse", -22, 74, 12, 6, 8, "wall_slate", roof="roof"),
        building("Hall", -44, 76, 9, 7, 9, "brick", roof="roof_dark"),
        building("Flats", 10, 78, 6, 10, 6, "wall_pink"),
        building("Workshop", 52, 72, 7, 4, 6, "wall_yellow", turn=90),
    ]
    props = [
        # the main street
        parked_car("CarMain1", -5, 22, 0, "car_paint"),
        parked_car("CarMain2", 5, 48, 180, "car_paint_red"),
        parked_car("CarMain3", -5, 70, 0, "car_paint_red"),
        lamp("LampMain1", 5.5, 20), lamp("LampMain2", -5.5, 40), lamp("LampMain3", 5.5, 56),
        lamp("LampMain4", -5.5, 74),
        tree("TreeMain1", -5.5, 50), tree("TreeMain2", 5.5, 72), tree("TreeSquare1", -7, 88), tree("TreeSquare2", 7, 88),
        # cross street A
        parked_car("CarA1", 24, CROSS_A[1] + 1, 90, "car_paint"),
        parked_car("CarA2", -42, CROSS_A[0] - 1, 270, "car_paint_red"),
        tree("TreeA1", 36, CROSS_A[1] + 1), tree("TreeA2", -38, CROSS_A[0] - 1), tree("TreeA3", 56, CROSS_A[0] - 1),
        crates("CratesA1", 20, CROSS_A[0] - 2),
        # cross street B
        parked_car("CarB1", -32, CROSS_B[1] + 1, 90, "car_paint"),
        tree("TreeB1", -10, CROSS_B[0] - 1), tree("TreeB2", 44, CROSS_B[0] - 1), tree("TreeB3", -52, CROSS_B[1] + 1),
        lamp("LampB1", 12, CROSS_B[1] + 1), lamp("LampB2", -40, CROSS_B[0] - 1),
        crates("CratesB1", -12, CROSS_B[1] + 2),
    ]
    return {"name": "Town", "children": houses + props}


# ---------------------------------------------------------------------------------------------
# The two enemy bases: the checkpoint on cross street A (sandbags, a watch hut and a raised boom
# beside its house) and the depot yard on cross street B (containers, a fence and crates).

B1_POST = [-14, 0, 30]
B1_HOUSE = [-14, 0, 40]
MINES = [[-24, 0, 27.5], [-27, 0, 32.5], [-6.5, 0, 32.8]]
B2_POST = [24, 0, 62]
B2_HOUSE = [24, 0, 72]


def checkpoint_dressing():
    x, _, z = B1_POST
    return [
        sandbags("SandbagsW", x - 6, z - 2.5, 3, turn=0),
        sandbags("SandbagsE", x + 6, z - 2.5, 3, turn=0),
        sandbags("SandbagsN", x - 6, z + 3, 2.4, turn=90),
        watch_hut("WatchHut", x + 7, B1_HOUSE[2] - 1),
        barrier_post("BoomPost", x + 9, z - 3.6),
        fence("FenceW", x - 7, B1_HOUSE[2], 5, turn=90),
    ]


def depot_dressing():
    x, _, z = B2_POST
    return [
        container("ContainerW", x - 8, B2_HOUSE[2] - 1, 0, "container_green", stacked=True),
        container("ContainerE", x + 8, B2_HOUSE[2] - 1, 0, "container_orange"),
        container("ContainerBack", x + 8, B2_HOUSE[2] + 6, 90, "container_green"),
        fence("FenceBack", x - 3, B2_HOUSE[2] + 5, 9),
        crates("DepotCrates", x - 5, z + 4.5, 0),
        sandbags("DepotSandbags", x + 5, z - 3, 3),
    ]


def guard(template, name, position, turn=180, hit_points=None):
    g = {"template": "templates/%s.json" % template, "name": name, "transform": transform(position, [0, turn, 0])}
    if hit_points is not None:
        g["overrides"] = [override("healthPoints", hit_points, "EnemyHealth")]
    return g


def guard_post(name, position, zone, guards_id, guards):
    return {"name": name, "transform": transform(position),
            "children": [{"template": "templates/ProtectZone.json", "name": "ProtectZone",
                          "transform": transform(scale=[zone, 1, zone])},
                         {"id": guards_id, "name": "Guards", "children": guards}]}


def barracks(name, position, squad, turn=0):
    return {"template": "templates/Barracks.json", "name": name, "transform": transform(position, [0, turn, 0]),
            "overrides": [override("_playerManager", ref("gang", "PlayerManager"), "BanditSpawnController"),
                          override("enemyManager", ref(squad, "EnemyManager"), "BanditSpawnController")]}


def squad(name, obj_id, position, spawn_id, respawn):
    return {"template": "templates/EnemySquad.json", "name": name, "id": obj_id, "transform": transform(position),
            "overrides": [override("walkPoint", position, "EnemySquadController"),
                          override("playersParent", ref("gangArea"), "EnemySquadController"),
                          override("buildingsParent", ref("barracks"), "EnemySquadController"),
                          override("destinationPoint", ref(spawn_id), "EnemyManager"),
                          override("respawnTime", respawn, "EnemyManager")]}


def enemy_base(name, obj_id, position, guards_id, dollars):
    return {"template": "templates/EnemyBase.json", "name": name, "id": obj_id, "transform": transform(position),
            "overrides": [override("enemyParent", ref(guards_id), "ConquerBaseContoller"),
                          override("numberOfDollars", dollars, "ConquerBaseContoller")]}


def barrel(name, base_id, position):
    """The barrel a conquered base releases: it stands east of the base's payment point and its
    trigger, 11 units along the set's -z (turned to face west), covers that point."""
    return {"template": "templates/BarrelSet.json", "name": name, "transform": transform(position, [0, 90, 0]),
            "overrides": [override("_conquerBaseContoller", ref(base_id, "ConquerBaseContoller"),
                                   "BarrelSystemActivator")]}


# the depot yard's payment point is 4.5 in front of its house; the barrel rolls in along the yard's
# gate, south of the east container
B2_BARREL = [B2_HOUSE[0] + 11, 0, B2_HOUSE[2] - 5]

S1_START = [50, 0, 88]
# the depot's tank holds out longer than the template's, so that the yard is the hard fight
TANK_HIT_POINTS = 900


def scene():
    systems = {"name": "Systems", "components": [{"type": t} for t in
                                                 ("MonoDI", "SceneProgression", "AnalyticsHandler", "MoneySystem",
                                                  "WaitSystem")]}
    sun = {"name": "Sun", "transform": transform(rotation=[50, 30, 0]),
           "components": [{"type": "Light", "fields": {"shadows": "Soft"}}]}
    ground = {"name": "Ground", "transform": transform([0, 0, 35], scale=[15, 1, 15]),
              "components": [{"type": "MeshFilter", "fields": {"sharedMesh": grid_mesh(150, 150)}},
                             {"type": "MeshRenderer",
                              "fields": {"sharedMaterials": [mat("ground")], "castShadows": False}},
                             {"type": "NavSurface"}]}

    def rect(anchor, pos, size):
        return {"type": "Rect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                           "size": size}}

    joystick = {"name": "HUD Joystick",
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

    barracks_root = {"id": "barracks", "name": "Barracks",
                     "children": [barracks("K1", [10, 0, 12], "s1"),
                                  barracks("K2", [-40, 0, 48], "s1"),
                                  barracks("K3", [44, 0, 82], "s1")]}

    b1_guards = [guard("Guard_Soldier", "Soldier1", [-3, 0, -1]),
                 guard("Guard_Soldier", "Soldier2", [3, 0, -1]),
                 guard("Guard_Soldier", "Soldier3", [0, 0, 3])]
    # the tank stands at the west end of the yard's gate, where the main street comes in, and
    # outranges the leader: it is the fight of the level
    b2_guards = [guard("Guard_Tank", "Tank", [-4, 0, 0], turn=270, hit_points=TANK_HIT_POINTS),
                 guard("Guard_Soldier", "Soldier1", [-1, 0, -2]),
                 guard("Guard_Soldier", "Soldier2", [3, 0, -2]),
                 guard("Guard_Soldier", "Soldier3", [1, 0, 3])]
    enemies = {"id": "enemies", "name": "Enemies",
               "children": [guard_post("GuardPost_B1", B1_POST, 24, "b1Guards", b1_guards),
                            guard_post("GuardPost_B2", B2_POST, 30, "b2Guards", b2_guards),
                            squad("S1", "s1", S1_START, "s1Respawn", 15),
                            {"name": "SquadSpawn_S1", "transform": transform(S1_START),
                             "children": [{"id": "s1Respawn", "name": "RespawnPoint"}]}]}
    bases = {"id": "bases", "name": "Bases", "components": [{"type": "WinConditionController"}],
             "children": [enemy_base("B1_Checkpoint", "checkpoint", B1_HOUSE, "b1Guards", 200),
                          enemy_base("B2_DepotYard", "depotYard", B2_HOUSE, "b2Guards", 300)]}
    base_dressing = {"name": "BaseDressing",
                     "children": [{"name": "Checkpoint", "children": checkpoint_dressing()},
                                  {"name": "DepotYard", "children": depot_dressing()}]}
    depot_barrel = barrel("B2_Barrel", "depotYard", B2_BARREL)
    # A mine field on the checkpoint's approach, off the middle of the cross street: a leader who
    # steps on a blinking mine has half a second to get 4 units away.
    mines = {"name": "MineField",
             "children": [{"template": "templates/Mine.json", "name": "Mine%d" % i, "transform": transform(p)}
                          for i, p in enumerate(MINES)]}
    flag = {"template": "templates/FlagPole.json", "id": "flagPole", "name": "FlagPole",
            "transform": transform([0, 0, 86])}
    cache = {"template": "templates/StarterCache.json", "name": "StarterCache", "transform": transform([-6, 0, -3])}
    home = {"id": "homeArea", "template": "templates/HomeArea.json", "name": "HomeArea",
            "overrides": [override("enemyBases", [ref("checkpoint", "ConquerBaseContoller"),
                                                  ref("depotYard", "ConquerBaseContoller")], "AttackRootController")]}
    gang = {"id": "gangArea", "name": "GangArea",
            "children": [{"id": "gang", "template": "templates/Gang.json", "name": "Gang",
                          "transform": transform([0, 0, 0]),
                          "overrides": [override("enemiesParent", ref("enemies"), "PlayerManager"),
                                        override("variableJoystick", ref("joystick"), "PlayerMovement", "Formation"),
                                        override("leader", ref("leader"), "LeaderTether", "Formation")]}]}
    ui = {"template": "templates/LevelUI.json", "name": "UI"}
    # The chest's hand, on a canvas of its own drawn over the level UI.
    hand = {"id": "chestHand", "name": "ChestHand",
            "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                       "anchoredPosition": [540, 700], "size": [110, 110],
                                                       "pivot": [0.5, 1.1]}},
                           {"type": "Image", "enabled": False,
                            "fields": {"sprite": "circle", "color": [1, 0.93, 0.8, 0.95], "raycastTarget": False}},
                           {"type": "ChestLootTutorial",
                            "fields": {"chest": ref("homeArea/chest/chestModel"),
                                       "image": ref("chestHand", "Image")}}]}
    tutorial_ui = {"name": "TutorialUI", "components": [{"type": "Canvas", "fields": {"sortOrder": 1}}, {"type": "Rect"}],
                   "children": [hand]}
    return {"name": "Level03",
            "objects": [systems, sun, ground, joystick, leader, camera, rules, hq, streets(), town(), base_dressing,
                        barracks_root, enemies, bases, depot_barrel, mines, flag, cache, home, gang, tutorial_ui, ui]}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(dumps(with_curved_world(3, scene())) + "\n")
