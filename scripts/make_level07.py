#!/usr/bin/env python3
"""Writes content/scenes/Level07.json, "Downtown": the home in the south, the high-rise blocks
north of it, the club on the first cross street (four soldiers), the casino on the second (four
soldiers, a machine gunner and a barrel), the tower at the north end (four soldiers and a tank),
three barracks and two squads coming down from the two northern corners.

Run it after changing it (`scripts/make_level07.py`, `--check` to only check the town against the
places fighters go); the file it writes is the level data the game reads."""
import argparse

from level_scene import (barracks, barrel, base_level_scene, check_town, enemy_base, guard, guard_post, squad,
                         squad_spawn, two_vehicle_pads, write_scene)
from make_town import CROSS, MAIN, YARD, building, forecourt, home_lawn, skyline
from town import container, crates, fence, lamp, parked_car, sandbags, street, strip, tree, watch_hut

LEVEL = 7

CLUB_POST, CLUB_HOUSE = [20, 0, 34], [20, 0, 44]
CASINO_POST, CASINO_HOUSE = [-24, 0, 54], [-24, 0, 64]
TOWER_POST, TOWER_HOUSE = [24, 0, 74], [24, 0, 84]
K1, K2, K3 = [10, 0, 12], [-44, 0, 30], [48, 0, 54]
S1_START, S2_START = [-50, 0, 86], [54, 0, 88]
FLAG = [0, 0, 88]


def club_dressing():
    x, _, z = CLUB_HOUSE
    return [fence("Rope", x - 6, z - 6, 5, turn=90), parked_car("Limo", x + 8, z - 10, 0, "car_paint"),
            lamp("Sign", x - 5, z + 1)]


def casino_dressing():
    x, _, z = CASINO_HOUSE
    return [sandbags("SandbagsW", x - 8, z - 8, 4, turn=90), sandbags("SandbagsN", x - 5, z - 3, 3),
            crates("Crates", x - 7, z + 1)]


def tower_dressing():
    x, _, z = TOWER_HOUSE
    return [container("ContainerE", x + 9, z - 2, 0, "container_orange"), watch_hut("Hut", x - 8, z - 1),
            fence("FenceBack", x, z + 5, 10)]


def town():
    ground = [home_lawn(),
              strip("OutskirtsN", -90, 95, 90, 115, "ground", 0.0), strip("OutskirtsS", -90, -65, 90, -45, "ground", 0.0),
              strip("OutskirtsW", -90, -45, -70, 95, "ground", 0.0), strip("OutskirtsE", 70, -45, 90, 95, "ground", 0.0)]
    ground += street("MainStreet", -5, 17, 5, 92, "ns", top=MAIN, gaps=[(23, 31), (45, 53), (67, 75), (80, 94)])
    ground += street("CrossStreetA", -66, 24, 66, 30, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -66, 46, 66, 52, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetC", -66, 68, 66, 74, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += [strip("Plaza", -10, 80, 10, 94, "pavement", YARD),
               strip("ClubFront", 12, 36, 28, 48, "pavement", YARD + 0.002),
               strip("CasinoFront", -34, 56, -14, 68, "pavement", YARD + 0.002),
               strip("TowerYard", 14, 76, 36, 90, "cobble", YARD + 0.002),
               forecourt("K1Court", K1[0], K1[2] + 2.5, 11, 13, "cobble"),
               forecourt("K2Court", K2[0], K2[2] + 2.5, 11, 13, "cobble"),
               forecourt("K3Court", K3[0], K3[2] + 2.5, 11, 13, "cobble")]
    houses = [
        # the high-rise blocks between the cross streets
        building("BankTower", -18, 38, 9, 20, 8, "wall_slate", roof="roof_dark"),
        building("Apartments", 58, 38, 8, 16, 8, "wall_pink", turn=90),
        building("Hotel", -62, 58, 8, 18, 10, "house_wall", roof="roof_dark", turn=270),
        building("Offices", 10, 60, 8, 14, 8, "wall_slate"),
        building("Theatre", -22, 84, 12, 9, 8, "brick", roof="roof_brown"),
        building("Tower2", 63, 74, 8, 22, 8, "wall_slate", roof="roof_dark", turn=90),
        # west and east of the lawn
        building("Depot", -50, 4, 10, 5, 12, "wall_slate", roof="roof", turn=270),
        building("Chapel", 50, 0, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Shed", -50, -22, 7, 3.5, 6, "wall_teal", turn=270),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-44, -22, 0, 22, 44], z=-52)
    houses += skyline([("SkyA", 14, 24, 8, "wall_slate", "roof_dark"), ("SkyB", 8, 30, 8, "house_wall", "roof_dark"),
                       ("SkyC", 10, 18, 8, "wall_pink", "roof_dark"), ("SkyD", 10, 26, 8, "brick", "roof_dark"),
                       ("SkyE", 12, 20, 8, "wall_slate", "roof_dark"), ("SkyF", 10, 16, 8, "wall_teal", "roof_dark")],
                      [-56, -34, -12, 12, 34, 56], z=100)
    props = [
        tree("TreeA1", -16, 33), tree("TreeA2", 32, 21), tree("TreeW1", -58, 16), tree("TreePlaza1", -8, 92),
        tree("TreePlaza2", 8, 92),
        lamp("LampA1", -30, 33), lamp("LampA2", 56, 32.5), lamp("LampB1", -8, 54.5), lamp("LampC1", 8, 76.5),
        parked_car("CarA1", -56, 21.5, 90, "car_paint_red"), parked_car("CarB1", 60, 44.5, 270, "car_paint"),
        parked_car("CarC1", -40, 76.5, 90, "car_paint"), crates("CratesE", 58, 8, turn=90),
    ]
    return [{"name": "Streets", "children": ground}] + houses + [{"name": "Props", "children": props}]


ROUTES = [[(0, 0), (0, 88)], [(0, 27), (20, 27)], [(20, 27), (20, 39)], [(0, 49), (-24, 49)],
          [(-24, 49), (-24, 59)], [(0, 71), (24, 71)], [(24, 71), (24, 79)],
          [(-50, 86), (-50, 71)], [(-50, 71), (-44, 30)], [(-44, 30), (10, 12)],
          [(54, 88), (54, 71)], [(54, 71), (48, 54)], [(48, 54), (10, 12)]]


def scene():
    club_guards = [guard("Guard_Soldier", "Soldier%d" % (i + 1), p)
                   for i, p in enumerate([[-3, 0, -1], [3, 0, -1], [-2, 0, 3], [2, 0, 3]])]
    casino_guards = [guard("Guard_Soldier", "Soldier1", [-3, 0, -1]), guard("Guard_Soldier", "Soldier2", [3, 0, -1]),
                     guard("Guard_Soldier", "Soldier3", [-2, 0, 3]), guard("Guard_Soldier", "Soldier4", [2, 0, 3]),
                     guard("Guard_MG", "Gunner", [0, 0, -3])]
    tower_guards = [guard("Guard_Tank", "Tank", [-4, 0, 0], turn=270),
                    guard("Guard_Soldier", "Soldier1", [-1, 0, -2]), guard("Guard_Soldier", "Soldier2", [3, 0, -2]),
                    guard("Guard_Soldier", "Soldier3", [-1, 0, 3]), guard("Guard_Soldier", "Soldier4", [3, 0, 3])]
    enemies = [guard_post("GuardPost_B1", CLUB_POST, 20, "b1Guards", club_guards),
               guard_post("GuardPost_B2", CASINO_POST, 20, "b2Guards", casino_guards),
               guard_post("GuardPost_B3", TOWER_POST, 24, "b3Guards", tower_guards),
               squad("S1", "s1", S1_START, "s1Respawn", 15),
               squad_spawn("SquadSpawn_S1", "s1Respawn", S1_START),
               squad("S2", "s2", S2_START, "s2Respawn", 15),
               squad_spawn("SquadSpawn_S2", "s2Respawn", S2_START)]
    bases = [enemy_base("B1_Club", "club", CLUB_HOUSE, "b1Guards", 250),
             enemy_base("B2_Casino", "casino", CASINO_HOUSE, "b2Guards", 300),
             enemy_base("B3_Tower", "tower", TOWER_HOUSE, "b3Guards", 350)]
    barracks_list = [barracks("K1", K1, "s1"), barracks("K2", K2, "s1"), barracks("K3", K3, "s2")]
    dressing = {"name": "BaseDressing", "children": [{"name": "Club", "children": club_dressing()},
                                                      {"name": "Casino", "children": casino_dressing()},
                                                      {"name": "Tower", "children": tower_dressing()}]}
    extras = [dressing, barrel("B2_Barrel", "casino", CASINO_HOUSE)]
    # two vehicle pads, as in level 6
    home = two_vehicle_pads()
    return base_level_scene("Level07", (0, 0, 25), 140, town(), barracks_list, enemies, bases, extras, FLAG,
                            home_overrides=home)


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
