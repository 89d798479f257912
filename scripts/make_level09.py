#!/usr/bin/env python3
"""Writes content/scenes/Level09.json, "The Fortress": a base level. The headquarters are to be
rebuilt with the depot's money; three outer posts (three soldiers each) stand west, east and
north-east of the main street, and the fortress at its north end holds four soldiers, two machine
gunners and two tanks, with its barrel, a mine field west of its house and the flag behind it. Four barracks and two squads make
the gang and the threat; they do not decide the level.

The level is laid out here as data; run the script after changing it (`--check` only checks the
town against the places fighters go), the file it writes is the level data the game reads."""
import argparse
import os
import sys

from level_pieces import (barracks, barracks_root, barrel, cache, camera, depot, enemy_base, flag, gang, ground, guard,
                          guard_post, home, hq_set, joystick, leader, outskirts, player_hq, rules, squad, sun, systems,
                          ui, write)
from make_town import CROSS, HOME_LAWN, MAIN, YARD, building, forecourt, skyline
from town import container, crates, fence, gap_to_segment, lamp, parked_car, sandbags, street, strip, tree, watch_hut

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "Level09.json")

GROUND = (-65, -45, 65, 115)
CROSS_A = (17, 23)
CROSS_B = (48, 54)
CROSS_C = (76, 82)

K = {"K1": ((12, 0, -4), "s1"), "K2": ((-18, 0, 34), "s2"), "K3": ((18, 0, 62), "s1"), "K4": ((-30, 0, 66), "s2")}
S = {"S1": ("s1", (52, 0, 104)), "S2": ("s2", (-52, 0, 104))}
RESPAWN = 20

# The bases: each post stands in front of its house, whose payment point is 4.5 in front of it.
DEPOT = (-16, 0, -8)
B1_POST, B1_HOUSE = (-42, 0, 28), (-42, 0, 37)
B2_POST, B2_HOUSE = (42, 0, 28), (42, 0, 37)
B3_POST, B3_HOUSE = (44, 0, 62), (44, 0, 71)
B4_POST, B4_HOUSE = (0, 0, 90), (0, 0, 100)
B4_PAY = (B4_HOUSE[0], B4_HOUSE[2] - 4.5)
FLAG = (22, 0, 104)
# The fortress's mine field: the yard west of its house, between the guards and the west wall,
# where a leader who flanks the guards walks. The way in from the main street, the payment point,
# the barrel and the flag's side stay clear.
MINES = [(-11, 0, 96), (-13, 0, 102.5), (-8, 0, 106)]
MINE_CLEARANCE = 6


def town():
    x0, z0, x1, z1 = HOME_LAWN
    ground_strips = [strip("HomeLawn", x0, z0, x1, z1, "home_lawn", 0.004)] + outskirts(*GROUND)
    ground_strips += street("MainStreet", -5, 17, 5, 84, "ns", top=MAIN, gaps=[CROSS_A, CROSS_B, CROSS_C])
    for name, (za, zb) in (("CrossStreetA", CROSS_A), ("CrossStreetB", CROSS_B), ("CrossStreetC", CROSS_C)):
        ground_strips += street(name, -65, za, 65, zb, "ew", gaps=[(-7, 7)], top=CROSS)
    ground_strips += [forecourt(k + "Court", p[0], p[2] + 2.5, 11, 13, "cobble") for k, (p, _) in K.items()]
    ground_strips += [strip("WestPostYard", -52, 23, -32, 42, "pavement", YARD),
                      strip("EastPostYard", 32, 23, 52, 42, "pavement", YARD),
                      strip("NorthEastPostYard", 34, 57, 54, 76, "pavement", YARD),
                      strip("FortressYard", -16, 84, 28, 110, "pavement", YARD),
                      strip("DepotYard", -20, -12, -12, -3, "pavement", YARD)]
    houses = [
        building("Hall", -54, 4, 9, 6, 10, "house_wall", roof="roof_brown", turn=270),
        building("Garage", -54, -18, 8, 4.5, 10, "wall_slate", roof="roof", turn=270),
        building("Chapel", 54, 2, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Motel", 54, -20, 10, 5, 7, "wall_yellow", turn=90),
        building("Tenement", -56, 40, 8, 9, 9, "brick", turn=270),
        building("Offices", -58, 84, 8, 12, 10, "wall_slate", turn=270),
        building("Laundry", 56, 90, 6, 4, 8, "wall_pink", roof="roof_green", turn=90),
        building("Kiosk", -10, 64, 4, 3, 4, "wall_yellow", roof="roof_brown", turn=90),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-40, -20, 0, 20, 40], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 14, 8, "house_wall", "roof_dark"),
                       ("FlatsN", 8, 10, 8, "wall_pink", "roof_dark"), ("HallN", 10, 7, 8, "brick", "roof_dark"),
                       ("StoresN", 12, 5, 8, "wall_yellow", "roof_green"), ("CornerN", 9, 4.5, 8, "wall_teal", "roof")],
                      [-50, -30, -10, 10, 30, 50], z=121)
    props = [
        tree("TreeLawnW", -30, 3), tree("TreeLawnE", 30, 2), tree("TreeW1", -60, 16), tree("TreeE1", 60, 16),
        tree("TreeN1", -60, 96), tree("TreeN2", 58, 56),
        lamp("LampA1", -58, 24.5), lamp("LampA2", 58, 15.5), lamp("LampB1", -48, 55.5), lamp("LampC1", 58, 75),
        parked_car("CarW", -60, -6, 0, "car_paint"), parked_car("CarE", 60, -8, 180, "car_paint_red"),
        crates("CratesSW", -40, -26, turn=90), crates("CratesSE", 40, -28),
    ]
    posts = [
        sandbags("WestSandbags", -54, 30, 6, turn=90), container("WestContainer", -46, 45.5, 90, "container_green"),
        sandbags("EastSandbags", 54, 30, 6, turn=90), container("EastContainer", 46, 45.5, 90, "container_orange"),
        watch_hut("NorthEastHut", 56, 72, roof="gunmetal"), crates("NorthEastCrates", 56, 60),
    ]
    # The fortress: a wall of containers and fences round its yard, open to the south (the main
    # street) where the guards stand, and to the east, where the flag is.
    fortress = [
        container("WallW1", -18, 92, 0, "container_green", stacked=True),
        container("WallW2", -18, 100, 0, "container_orange", stacked=True),
        fence("WallN", -4, 110.5, 20),
        container("WallNE", 14, 110.5, 90, "container_green"),
        sandbags("SandbagsSW", -14, 80, 4, turn=90),
        watch_hut("TowerSW", -17, 85),
        watch_hut("TowerNW", -17, 107),
    ]
    return {"name": "Town", "children": [{"name": "Streets", "children": ground_strips}] + houses + [
        {"name": "Props", "children": props}, {"name": "Posts", "children": posts},
        {"name": "FortressWalls", "children": fortress}]}


ROUTES = [
    [(0, 0), (0, 84)], [(0, 0), (-42, 28)], [(0, 0), (42, 28)], [(0, 50), (44, 62)], [(0, 84), B4_PAY],
    [B4_PAY, (FLAG[0], FLAG[2])], [(0, 84), (FLAG[0], FLAG[2])], [(0, 0), (-18, 34)], [(0, 50), (18, 62)],
    [(-18, 34), (-30, 66)], [(-30, 66), (-52, 104)], [(18, 62), (52, 104)], [(-16, -12.5), (0, 0)],
    [(-42, 32.5), (0, 20)], [(42, 32.5), (0, 20)], [(44, 66.5), (0, 50)],
]


def mine_field():
    """The mines, each at least MINE_CLEARANCE from every route (a mine goes off under the leader
    only, so only the leader's ways count)."""
    for p in MINES:
        for a, b in ROUTES:
            gap = gap_to_segment(("route", p[0], p[2], 0, 0, 0), a, b)
            if gap < MINE_CLEARANCE:
                raise SystemExit("Level09: the mine at %s lies %.1f from the route %s-%s" % (p, gap, a, b))
    return {"name": "MineField",
            "children": [{"template": "templates/Mine.json", "name": "Mine%d" % i, "transform": {"position": list(p)}}
                         for i, p in enumerate(MINES)]}


def soldiers(n, spots):
    return [guard("Guard_Soldier", "Soldier%d" % (i + 1), spots[i]) for i in range(n)]


def scene():
    k_objects = [barracks(name, pos, squad_id) for name, (pos, squad_id) in K.items()]
    three = [[-3, 0, -1], [3, 0, -1], [0, 0, 3]]
    b4_guards = ([guard("Guard_Tank", "TankW", [-6, 0, -1]), guard("Guard_Tank", "TankE", [6, 0, -1]),
                  guard("Guard_MG", "GunnerW", [-3, 0, 3]), guard("Guard_MG", "GunnerE", [3, 0, 3])]
                 + soldiers(4, [[-2, 0, -3], [2, 0, -3], [-5, 0, 4], [5, 0, 4]]))
    enemies = [guard_post("GuardPost_B1", B1_POST, 18, "b1Guards", soldiers(3, three)),
               guard_post("GuardPost_B2", B2_POST, 18, "b2Guards", soldiers(3, three)),
               guard_post("GuardPost_B3", B3_POST, 18, "b3Guards", soldiers(3, three)),
               guard_post("GuardPost_B4", B4_POST, 24, "b4Guards", b4_guards)]
    for name, (squad_id, pos) in S.items():
        enemies += squad(name, squad_id, pos, RESPAWN)
    bases = {"id": "bases", "name": "Bases", "components": [{"type": "WinConditionController"}],
             "children": [depot("B0_Depot", DEPOT),
                          enemy_base("B1_WestPost", "westPost", B1_HOUSE, "b1Guards", 200),
                          enemy_base("B2_EastPost", "eastPost", B2_HOUSE, "b2Guards", 250),
                          enemy_base("B3_NorthEastPost", "northEastPost", B3_HOUSE, "b3Guards", 300),
                          enemy_base("B4_Fortress", "fortress", B4_HOUSE, "b4Guards", 400)]}
    # the fortress's barrel stands east of its payment point, its trigger over it
    fortress_barrel = barrel("B4_Barrel", "fortress", (B4_PAY[0] + 11, 0, B4_PAY[1]))
    return {"name": "Level09",
            "objects": [systems(), sun(), ground(*GROUND), joystick(), leader(), camera(), rules(), player_hq(True),
                        hq_set(), barracks_root(k_objects), {"id": "enemies", "name": "Enemies", "children": enemies},
                        bases, fortress_barrel, mine_field(), flag(FLAG), cache(),
                        home(["westPost", "eastPost", "northEastPost", "fortress"], vehicle_pads=3), gang(), ui()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the town, write nothing")
    args = parser.parse_args()
    return write(scene(), town(), ROUTES, None if args.check else OUT)


if __name__ == "__main__":
    sys.exit(main())
