#!/usr/bin/env python3
"""Writes content/scenes/Level04.json, "Uptown": the home in the south, the main street north to
the flag square, the rocket tutorial's yard round the home (walled until the weapon house is
bought and pub 0 has opened the launcher), the bank on the first cross street east of the main street (five soldiers in a
sandbagged yard with one opening), the motel on the second cross street in the west (four soldiers
and a barrel), two barracks and one squad of five coming down from the north-east.

Run it after changing it (`scripts/make_level04.py`, `--check` to only check the town against the
places fighters go); the file it writes is the level data the game reads."""
import argparse

from level_scene import (barracks, barrel, base_level_scene, check_town, enemy_base, guard, guard_post, squad,
                         squad_spawn, write_scene)
from make_town import CROSS, MAIN, YARD, building, forecourt, home_lawn, skyline
from town import container, crates, fence, lamp, parked_car, sandbags, shape, street, strip, transform, tree, watch_hut

LEVEL = 4

# The places (x, z): the bank's guard post and house, the motel's, the barracks, the squad, the flag.
BANK_POST, BANK_HOUSE = [22, 0, 36], [22, 0, 46]
MOTEL_POST, MOTEL_HOUSE = [-24, 0, 58], [-24, 0, 68]
K1, K2 = [10, 0, 12], [-40, 0, 40]
S1_START = [46, 0, 78]
FLAG = [0, 0, 84]

# The bank's yard: sandbag walls on its west, east and south sides, the south one open in the
# middle; the house closes it on the north. The guards stand inside, the leader shoots over the
# low walls from outside, and the army (and the leader, for the income) goes in by the opening.
BANK_YARD = (13, 30, 31, 43)  # x0, z0, x1, z1 of the walls' line
BANK_OPENING = 6

# The rocket tutorial's yard: a wall round the home that keeps the leader in with the starter
# cache, pub 0, the weapon house and the launcher until the tutorial ends. It stands out of the
# navigation mesh (the army still walks through) and is raised by the tutorial, not the level.
YARD_WALL = (-31, -31, 31, 2.5)  # x0, z0, x1, z1
YARD_WALL_HEIGHT, YARD_WALL_THICK = 1.2, 0.6


def bank_walls():
    x0, z0, x1, z1 = BANK_YARD
    mid = (x0 + x1) / 2
    side = (x1 - x0 - BANK_OPENING) / 2
    return [
        sandbags("WallW", x0, (z0 + z1) / 2, z1 - z0, turn=90),
        sandbags("WallE", x1, (z0 + z1) / 2, z1 - z0, turn=90),
        sandbags("WallSW", x0 + side / 2, z0, side),
        sandbags("WallSE", x1 - side / 2, z0, side),
        watch_hut("GuardHut", x1 + 3, z1 + 2, roof="gunmetal"),
    ]


def motel_dressing():
    x, _, z = MOTEL_HOUSE
    return [
        container("ContainerW", x - 9, z - 1, 0, "container_green"),
        fence("FenceBack", x, z + 5, 10),
        crates("Crates", x - 7, z - 8),
        parked_car("MotelCar", x + 7, z - 13.5, 90, "car_paint"),
    ]


def yard_wall():
    x0, z0, x1, z1 = YARD_WALL
    h, t, rail = YARD_WALL_HEIGHT, YARD_WALL_THICK, 0.3

    def side(name, x, z, length, turn):
        # A plain collider: it blocks the leader and leaves the navigation mesh alone.
        return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
                "components": [{"type": "Collider", "fields": {"shape": "Box", "center": [0, h / 2, 0],
                                                                  "size": [length + t, h, t]}}],
                "children": [shape("Base", "Box", [0, (h - rail) / 2, 0], [length + t, h - rail, t - 0.1], "house_wall"),
                             shape("Rail", "Box", [0, h - rail / 2, 0], [length + t, rail, t], "warning_red")]}
    return {"id": "yardWall", "name": "YardWall", "active": False,
            "children": [side("WallN", (x0 + x1) / 2, z1, x1 - x0, 0), side("WallS", (x0 + x1) / 2, z0, x1 - x0, 0),
                         side("WallW", x0, (z0 + z1) / 2, z1 - z0, 90), side("WallE", x1, (z0 + z1) / 2, z1 - z0, 90)]}


def rocket_tutorial_ui():
    """The rocket tutorial's hand, on a canvas of its own drawn over the level UI."""
    rect = {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 700],
                                       "size": [110, 110], "pivot": [0.5, 1.1]}}
    image = {"type": "Image", "enabled": False,
             "fields": {"sprite": "circle", "color": [1, 0.93, 0.8, 0.95], "raycastTarget": False}}
    pads = "homeArea/upgradePads/"
    hand = {"type": "TutorialRocketLauncher",
            "fields": {"buyRocketObj": {"ref": "homeArea/rocketSet/rocketZone/zone"},
                       "buyWeaponHouseObj": {"ref": "homeArea/weaponHouseSet/weaponZone/zone"},
                       "buyPubObj": {"ref": "homeArea/pubZone0/zone"},
                       "image": {"ref": "rocketHand", "component": "Image"},
                       "wall": {"ref": "yardWall"},
                       "colliders": [{"ref": pads + "countPad", "component": "Collider"},
                                     {"ref": pads + "levelPad", "component": "Collider"}]}}
    return {"name": "TutorialUI", "components": [{"type": "Canvas", "fields": {"sortOrder": 1}}, {"type": "Rect"}],
            "children": [{"id": "rocketHand", "name": "RocketHand", "components": [rect, image, hand]}]}


def town():
    ground = [home_lawn(),
              strip("OutskirtsN", -90, 95, 90, 115, "ground", 0.0), strip("OutskirtsS", -90, -65, 90, -45, "ground", 0.0),
              strip("OutskirtsW", -90, -45, -70, 95, "ground", 0.0), strip("OutskirtsE", 70, -45, 90, 95, "ground", 0.0)]
    ground += street("MainStreet", -5, 17, 5, 90, "ns", top=MAIN, gaps=[(23, 31), (51, 59), (74, 90)])
    ground += street("CrossStreetA", -66, 24, 66, 30, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -66, 52, 66, 58, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += [strip("FlagSquare", -10, 74, 10, 92, "pavement", YARD),
               strip("BankYard", 12, 31, 32, 50, "pavement", YARD + 0.002),
               strip("MotelYard", -34, 60, -14, 74, "pavement", YARD + 0.002),
               forecourt("K1Court", K1[0], K1[2] + 2.5, 11, 13, "cobble"),
               forecourt("K2Court", K2[0], K2[2] + 2.5, 11, 13, "cobble")]
    houses = [
        # between the cross streets, west of the main street
        building("Tenement", -18, 42, 9, 10, 8, "brick"),
        building("Florist", -56, 42, 7, 4, 6, "wall_pink", roof="roof_green", turn=270),
        # east of the bank
        building("Offices", 54, 40, 10, 14, 9, "wall_slate", turn=90),
        building("Cafe", 60, 20, 6, 4, 6, "wall_yellow", roof="roof_brown", turn=90),
        # north of cross street B
        building("Hotel", 20, 72, 10, 12, 8, "house_wall", roof="roof_dark"),
        building("Gallery", -52, 72, 8, 6, 8, "wall_teal", roof="roof"),
        building("Flats", 60, 60, 8, 10, 6, "wall_pink", turn=90),
        # west and east of the lawn
        building("Depot", -50, 4, 10, 5, 12, "wall_slate", roof="roof", turn=270),
        building("Chapel", 50, 0, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Shed", -50, -22, 7, 3.5, 6, "wall_teal", turn=270),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-44, -22, 0, 22, 44], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 16, 8, "house_wall", "roof_dark"),
                       ("FlatsN", 8, 10, 8, "wall_pink", "roof_dark"), ("HallN", 10, 7, 8, "brick", "roof_dark"),
                       ("BankN", 12, 12, 8, "wall_slate", "roof_dark")], [-48, -26, 26, 42, 60], z=100)
    props = [
        tree("TreeA1", -20, 21), tree("TreeA2", 36, 21), tree("TreeA3", -56, 32), tree("TreeSq1", -8, 90),
        tree("TreeSq2", 8, 90), tree("TreeB1", 36, 62), tree("TreeW1", -58, 16),
        lamp("LampA1", -30, 21.5), lamp("LampA2", 54, 32.5), lamp("LampB1", -6, 62), lamp("LampB2", 6, 48),
        parked_car("CarA1", -46, 21.5, 90, "car_paint_red"), parked_car("CarB1", 50, 49.5, 270, "car_paint"),
        parked_car("CarMain", -6.5, 38, 0, "car_paint"), crates("CratesE", 58, 8, turn=90),
    ]
    return [{"name": "Streets", "children": ground}] + houses + [{"name": "Props", "children": props}]


# Straight walks the level needs kept free, beyond the places read from the scene.
ROUTES = [[(0, 0), (0, 80)], [(0, 27), (22, 27)], [(22, 27), (22, 40)], [(0, 55), (-24, 55)],
          [(-24, 55), (-24, 63)], [(10, 12), (-40, 40)],
          [(46, 78), (46, 55)], [(46, 55), (-40, 55)], [(-40, 55), (-40, 40)], [(46, 55), (30, 27)], [(30, 27), (10, 12)]]


def scene():
    bank_guards = [guard("Guard_Soldier", "Soldier%d" % (i + 1), p)
                   for i, p in enumerate([[-3, 0, -2], [3, 0, -2], [0, 0, 0], [-3, 0, 3], [3, 0, 3]])]
    motel_guards = [guard("Guard_Soldier", "Soldier%d" % (i + 1), p)
                    for i, p in enumerate([[-3, 0, -1], [3, 0, -1], [-2, 0, 3], [2, 0, 3]])]
    enemies = [guard_post("GuardPost_B1", BANK_POST, 22, "b1Guards", bank_guards),
               guard_post("GuardPost_B2", MOTEL_POST, 20, "b2Guards", motel_guards),
               squad("S1", "s1", S1_START, "s1Respawn", 15, bandits=5),
               squad_spawn("SquadSpawn_S1", "s1Respawn", S1_START)]
    bases = [enemy_base("B1_Bank", "bank", BANK_HOUSE, "b1Guards", 300),
             enemy_base("B2_Motel", "motel", MOTEL_HOUSE, "b2Guards", 200)]
    barracks_list = [barracks("K1", K1, "s1"), barracks("K2", K2, "s1")]
    dressing = {"name": "BaseDressing", "children": [{"name": "Bank", "children": bank_walls()},
                                                      {"name": "Motel", "children": motel_dressing()}]}
    extras = [dressing, barrel("B2_Barrel", "motel", MOTEL_HOUSE), yard_wall(), rocket_tutorial_ui()]
    return base_level_scene("Level04", (0, 0, 25), 140, town(), barracks_list, enemies, bases, extras, FLAG)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the town, write nothing")
    args = parser.parse_args()
    s = scene()
    check_town(LEVEL, s, ROUTES)
    if not args.check:
        write_scene(LEVEL, s)


if __name__ == "__main__":
    main()
