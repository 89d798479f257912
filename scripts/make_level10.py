#!/usr/bin/env python3
"""Writes content/scenes/Level10.json, "Kingpin", the last level of the list: a base level. Four
bases of mixed guards: the nightclub (soldiers and a machine gunner) and the casino (soldiers and
a tank) either side of the main street, the bank (soldiers and a machine gunner) in the
north-west and the kingpin's mansion (soldiers and a tank) at the street's north end, the flag
beside it. Five barracks and three squads make the gang and the threat. After it the game goes on
with a level picked at random from level 5 on.

The level is laid out here as data; run the script after changing it (`--check` only checks the
town against the places fighters go), the file it writes is the level data the game reads."""
import argparse
import os
import sys

from level_pieces import (barracks, barracks_root, barrel, cache, camera, enemy_base, flag, gang, ground, guard,
                          guard_post, home, joystick, leader, outskirts, player_hq, rules, squad, sun, systems, ui,
                          write)
from make_town import CROSS, HOME_LAWN, MAIN, YARD, building, forecourt, skyline
from town import container, crates, fence, lamp, parked_car, sandbags, street, strip, tree, watch_hut

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "Level10.json")

GROUND = (-65, -45, 65, 118)
CROSS_A = (17, 23)
CROSS_B = (48, 54)
CROSS_C = (84, 90)

K = {"K1": ((12, 0, -4), "s1"), "K2": ((-18, 0, 32), "s2"), "K3": ((18, 0, 32), "s1"),
     "K4": ((22, 0, 64), "s3"), "K5": ((-16, 0, 64), "s2")}
S = {"S1": ("s1", (54, 0, 106)), "S2": ("s2", (-54, 0, 106)), "S3": ("s3", (54, 0, 76))}
RESPAWN = 20

# The bases: each post stands in front of its house, whose payment point is 4.5 in front of it.
B1_POST, B1_HOUSE = (-42, 0, 28), (-42, 0, 37)
B2_POST, B2_HOUSE = (42, 0, 28), (42, 0, 37)
B3_POST, B3_HOUSE = (-42, 0, 64), (-42, 0, 73)
B4_POST, B4_HOUSE = (0, 0, 96), (0, 0, 106)
B4_PAY = (B4_HOUSE[0], B4_HOUSE[2] - 4.5)
FLAG = (-22, 0, 106)


def town():
    x0, z0, x1, z1 = HOME_LAWN
    ground_strips = [strip("HomeLawn", x0, z0, x1, z1, "home_lawn", 0.004)] + outskirts(*GROUND)
    ground_strips += street("MainStreet", -5, 17, 5, 90, "ns", top=MAIN, gaps=[CROSS_A, CROSS_B, CROSS_C])
    for name, (za, zb) in (("CrossStreetA", CROSS_A), ("CrossStreetB", CROSS_B), ("CrossStreetC", CROSS_C)):
        ground_strips += street(name, -65, za, 65, zb, "ew", gaps=[(-7, 7)], top=CROSS)
    ground_strips += [forecourt(k + "Court", p[0], p[2] + 2.5, 11, 13, "cobble") for k, (p, _) in K.items()]
    ground_strips += [strip("NightclubYard", -52, 23, -32, 42, "pavement", YARD),
                      strip("CasinoYard", 32, 23, 52, 42, "pavement", YARD),
                      strip("BankYard", -52, 59, -32, 78, "pavement", YARD),
                      strip("MansionGrounds", -30, 91, 18, 116, "pavement", YARD)]
    houses = [
        building("Hall", -54, 4, 9, 6, 10, "house_wall", roof="roof_brown", turn=270),
        building("Garage", -54, -18, 8, 4.5, 10, "wall_slate", roof="roof", turn=270),
        building("Chapel", 54, 2, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Motel", 54, -20, 10, 5, 7, "wall_yellow", turn=90),
        building("Tenement", -58, 48, 7, 9, 8, "brick", turn=270),
        building("Offices", 56, 48, 7, 12, 8, "wall_slate", turn=90),
        building("Kiosk", 6, 70, 4, 3, 4, "wall_yellow", roof="roof_brown", turn=270),
        building("Flats", -58, 88, 7, 10, 8, "wall_pink", turn=270),
        building("Laundry", 30, 100, 6, 4, 8, "wall_teal", roof="roof_green", turn=90),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-40, -20, 0, 20, 40], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 14, 8, "house_wall", "roof_dark"),
                       ("FlatsN", 8, 10, 8, "wall_pink", "roof_dark"), ("HallN", 10, 7, 8, "brick", "roof_dark"),
                       ("StoresN", 12, 5, 8, "wall_yellow", "roof_green"), ("CornerN", 9, 4.5, 8, "wall_teal", "roof")],
                      [-50, -30, -10, 10, 30, 50], z=124)
    props = [
        tree("TreeLawnW", -30, 3), tree("TreeLawnE", 30, 2), tree("TreeW1", -60, 16), tree("TreeE1", 60, 16),
        tree("TreeMansion1", 14, 114), tree("TreeMansion2", -28, 114),
        lamp("LampA1", -58, 24.5), lamp("LampA2", 58, 15.5), lamp("LampB1", 36, 55.5), lamp("LampC1", -26, 91.5),
        parked_car("CarW", -60, -6, 0, "car_paint"), parked_car("CarE", 60, -8, 180, "car_paint_red"),
        parked_car("CarB", -30, 46.5, 90, "car_paint_red"),
        crates("CratesSW", -40, -26, turn=90), crates("CratesSE", 40, -28),
    ]
    yards = [
        sandbags("NightclubSandbags", -54, 30, 6, turn=90), container("NightclubContainer", -46, 45.5, 90, "container_green"),
        sandbags("CasinoSandbags", 54, 30, 6, turn=90), container("CasinoContainer", 46, 45.5, 90, "container_orange",
                                                                  stacked=True),
        watch_hut("BankHut", -55, 76, roof="gunmetal"), fence("BankFence", -47, 81.5, 8),
        # the mansion's grounds: a fence behind the house, huts at its corners
        fence("MansionFenceN", -6, 116.5, 24), watch_hut("MansionHutE", 16, 96), crates("MansionCrates", 16, 108),
    ]
    return {"name": "Town", "children": [{"name": "Streets", "children": ground_strips}] + houses + [
        {"name": "Props", "children": props}, {"name": "Yards", "children": yards}]}


ROUTES = [
    [(0, 0), (0, 90)], [(0, 0), (-42, 28)], [(0, 0), (42, 28)], [(0, 50), (-42, 64)], [(0, 90), B4_PAY],
    [B4_PAY, (FLAG[0], FLAG[2])], [(0, 90), (FLAG[0], FLAG[2])], [(0, 0), (-18, 32)], [(0, 0), (18, 32)],
    [(18, 32), (22, 64)], [(-18, 32), (-16, 64)], [(-16, 64), (-54, 106)], [(22, 64), (54, 106)],
    [(22, 64), (54, 76)], [(-42, 32.5), (0, 20)], [(42, 32.5), (0, 20)], [(-42, 68.5), (0, 50)],
]


def soldiers(n, spots, first=1):
    return [guard("Guard_Soldier", "Soldier%d" % (i + first), spots[i]) for i in range(n)]


def scene():
    k_objects = [barracks(name, pos, squad_id) for name, (pos, squad_id) in K.items()]
    three = [[-3, 0, -1], [3, 0, -1], [0, 0, 3]]
    b1_guards = soldiers(3, three) + [guard("Guard_MG", "Gunner", [0, 0, -3])]
    b2_guards = [guard("Guard_Tank", "Tank", [-4, 0, 0], turn=270)] + soldiers(3, three)
    b3_guards = soldiers(3, three) + [guard("Guard_MG", "Gunner", [0, 0, -3])]
    b4_guards = [guard("Guard_Tank", "Tank", [0, 0, -3])] + soldiers(4, [[-4, 0, -1], [4, 0, -1], [-2, 0, 3], [2, 0, 3]])
    enemies = [guard_post("GuardPost_B1", B1_POST, 18, "b1Guards", b1_guards),
               guard_post("GuardPost_B2", B2_POST, 20, "b2Guards", b2_guards),
               guard_post("GuardPost_B3", B3_POST, 18, "b3Guards", b3_guards),
               guard_post("GuardPost_B4", B4_POST, 22, "b4Guards", b4_guards)]
    for name, (squad_id, pos) in S.items():
        enemies += squad(name, squad_id, pos, RESPAWN)
    bases = {"id": "bases", "name": "Bases", "components": [{"type": "WinConditionController"}],
             "children": [enemy_base("B1_Nightclub", "nightclub", B1_HOUSE, "b1Guards", 300),
                          enemy_base("B2_Casino", "casino", B2_HOUSE, "b2Guards", 350),
                          enemy_base("B3_Bank", "bank", B3_HOUSE, "b3Guards", 400),
                          enemy_base("B4_Mansion", "mansion", B4_HOUSE, "b4Guards", 500)]}
    # the mansion's barrel stands east of its payment point, its trigger over it
    mansion_barrel = barrel("B4_Barrel", "mansion", (B4_PAY[0] + 11, 0, B4_PAY[1]))
    return {"name": "Level10",
            "objects": [systems(), sun(), ground(*GROUND), joystick(), leader(), camera(), rules(), player_hq(False),
                        barracks_root(k_objects), {"id": "enemies", "name": "Enemies", "children": enemies},
                        bases, mansion_barrel, flag(FLAG), cache(),
                        home(["nightclub", "casino", "bank", "mansion"], vehicle_pads=3), gang(), ui()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the town, write nothing")
    args = parser.parse_args()
    return write(scene(), town(), ROUTES, None if args.check else OUT)


if __name__ == "__main__":
    sys.exit(main())
