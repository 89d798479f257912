#!/usr/bin/env python3
"""Writes content/scenes/Level08.json, "Turf Kings": a barracks level, the larger war of level 5.
Five barracks round the main street north of the home, three enemy squads coming down from the
northern edge, the garage (four soldiers) on the west and the arsenal (four soldiers and a tank)
on the east. The level is won by owning all five barracks and lost when the enemy owns them all.

The level is laid out here as data; run the script after changing it (`--check` only checks the
town against the places fighters go), the file it writes is the level data the game reads."""
import argparse
import os
import sys

from level_pieces import (barracks, barracks_root, cache, camera, enemy_base, gang, ground, guard, guard_post, home,
                          joystick, leader, outskirts, player_hq, rules, squad, sun, systems, ui, write)
from make_town import CROSS, HOME_LAWN, MAIN, YARD, building, forecourt, skyline
from town import container, crates, fence, lamp, parked_car, sandbags, street, strip, tree, watch_hut

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "Level08.json")

# The walkable ground and the streets on it.
GROUND = (-65, -45, 65, 95)
CROSS_A = (17, 23)
CROSS_B = (44, 50)
CROSS_C = (72, 78)

# The barracks, their squads (the squad a barracks' enemy bandits join) and the squads' corners.
K = {"K1": ((12, 0, -4), "s1"), "K2": ((-20, 0, 31), "s2"), "K3": ((20, 0, 31), "s1"),
     "K4": ((-24, 0, 60), "s2"), "K5": ((24, 0, 60), "s3")}
S = {"S1": ("s1", (52, 0, 86)), "S2": ("s2", (-52, 0, 86)), "S3": ("s3", (0, 0, 88))}
RESPAWN = 15

# The two guarded bases: the post stands in front of the house, whose payment point is 4.5 in
# front of it.
B1_POST, B1_HOUSE, B1_DOLLARS = (-46, 0, 29), (-46, 0, 38), 400
B2_POST, B2_HOUSE, B2_DOLLARS = (46, 0, 29), (46, 0, 38), 600


def town():
    x0, z0, x1, z1 = HOME_LAWN
    ground_strips = [strip("HomeLawn", x0, z0, x1, z1, "home_lawn", 0.004)] + outskirts(*GROUND)
    ground_strips += street("MainStreet", -5, 17, 5, 95, "ns", top=MAIN,
                            gaps=[CROSS_A, CROSS_B, CROSS_C])
    for name, (za, zb) in (("CrossStreetA", CROSS_A), ("CrossStreetB", CROSS_B), ("CrossStreetC", CROSS_C)):
        ground_strips += street(name, -65, za, 65, zb, "ew", gaps=[(-7, 7)], top=CROSS)
    ground_strips += [forecourt(k + "Court", p[0], p[2] + 2.5, 11, 13, "cobble") for k, (p, _) in K.items()]
    ground_strips += [strip("GarageYard", -57, 24, -35, 44, "pavement", YARD),
                      strip("ArsenalYard", 35, 24, 57, 44, "pavement", YARD)]
    houses = [
        # west and east of the lawn
        building("Hall", -52, 4, 9, 6, 10, "house_wall", roof="roof_brown", turn=270),
        building("Depot", -52, -18, 8, 4.5, 10, "wall_slate", roof="roof", turn=270),
        building("Chapel", 52, 2, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Motel", 52, -20, 10, 5, 7, "wall_yellow", turn=90),
        # between cross streets B and C, beyond the barracks of the north
        building("Tenement", -52, 62, 8, 9, 9, "brick", turn=270),
        building("Offices", 52, 62, 8, 12, 10, "wall_slate", turn=90),
        building("Kiosk", -8.5, 64, 4, 3, 4, "wall_yellow", roof="roof_brown", turn=90),
        building("Bakery", 8.5, 64, 4, 4, 5, "wall_pink", roof="roof_green", turn=270),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-40, -20, 0, 20, 40], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 14, 8, "house_wall", "roof_dark"),
                       ("FlatsN", 8, 10, 8, "wall_pink", "roof_dark"), ("HallN", 10, 7, 8, "brick", "roof_dark"),
                       ("StoresN", 12, 5, 8, "wall_yellow", "roof_green"), ("CornerN", 9, 4.5, 8, "wall_teal", "roof")],
                      [-50, -30, -10, 10, 30, 50], z=101)
    props = [
        tree("TreeLawnW", -30, 3), tree("TreeLawnE", 30, 2), tree("TreeW1", -60, 16), tree("TreeE1", 60, 16),
        tree("TreeN1", -38, 82), tree("TreeN2", 38, 82),
        lamp("LampA1", -58, 24.5), lamp("LampA2", 58, 15.5), lamp("LampC1", -46, 70.5), lamp("LampC2", 34, 79.5),
        parked_car("CarW", -60, -6, 0, "car_paint"), parked_car("CarE", 60, -8, 180, "car_paint_red"),
        parked_car("CarC", -24, 80, 90, "car_paint_red"),
        crates("CratesSW", -40, -26, turn=90), crates("CratesSE", 40, -28),
    ]
    garage = [
        # B1's yard: sandbags on its open south-west corner, containers behind the house
        sandbags("SandbagsW", -58, 30, 6, turn=90),
        container("ContainerBack", -52, 47.5, 90, "container_green"),
        crates("Crates", -38, 45),
        watch_hut("WatchHut", -59, 41, roof="gunmetal"),
    ]
    arsenal = [
        # B2's yard: a stacked container, fences and sandbags round the tank's lane
        container("ContainerE", 59, 36, 0, "container_orange", stacked=True),
        fence("FenceBack", 44, 46.5, 10),
        sandbags("SandbagsSE", 60, 22, 4, turn=90),
        crates("Crates", 37, 46),
    ]
    return {"name": "Town", "children": [{"name": "Streets", "children": ground_strips}] + houses + [
        {"name": "Props", "children": props}, {"name": "GarageYard", "children": garage},
        {"name": "ArsenalYard", "children": arsenal}]}


# Straight walks kept free of buildings and props, beyond the places read from the scene.
ROUTES = [
    [(0, 0), (0, 88)], [(0, 0), (-20, 31)], [(0, 0), (20, 31)], [(-20, 31), (-24, 60)], [(20, 31), (24, 60)],
    [(-24, 60), (-52, 86)], [(24, 60), (52, 86)], [(0, 88), (-24, 60)], [(0, 88), (24, 60)],
    [(0, 0), (-46, 29)], [(0, 0), (46, 29)], [(-46, 33.5), (-20, 31)], [(46, 33.5), (20, 31)], [(12, -4), (20, 31)],
]


def scene():
    k_objects = [barracks(name, pos, squad_id) for name, (pos, squad_id) in K.items()]
    b1_guards = [guard("Guard_Soldier", "Soldier1", [-3, 0, -2]), guard("Guard_Soldier", "Soldier2", [3, 0, -2]),
                 guard("Guard_Soldier", "Soldier3", [-2, 0, 3]), guard("Guard_Soldier", "Soldier4", [2, 0, 3])]
    # the tank stands at the yard's west gate, towards the town
    b2_guards = [guard("Guard_Tank", "Tank", [-4, 0, 0], turn=270),
                 guard("Guard_Soldier", "Soldier1", [-1, 0, -3]), guard("Guard_Soldier", "Soldier2", [3, 0, -2]),
                 guard("Guard_Soldier", "Soldier3", [-1, 0, 3]), guard("Guard_Soldier", "Soldier4", [3, 0, 3])]
    enemies = [guard_post("GuardPost_B1", B1_POST, 18, "b1Guards", b1_guards),
               guard_post("GuardPost_B2", B2_POST, 22, "b2Guards", b2_guards)]
    for name, (squad_id, pos) in S.items():
        enemies += squad(name, squad_id, pos, RESPAWN)
    bases = {"id": "bases", "name": "Bases",
             "children": [enemy_base("B1_Garage", "garage", B1_HOUSE, "b1Guards", B1_DOLLARS),
                          enemy_base("B2_Arsenal", "arsenal", B2_HOUSE, "b2Guards", B2_DOLLARS)]}
    return {"name": "Level08",
            "objects": [systems(), sun(), ground(*GROUND), joystick(), leader(), camera(), rules(), player_hq(False),
                        barracks_root(k_objects, win=True), {"id": "enemies", "name": "Enemies", "children": enemies},
                        bases, cache(), home(["garage", "arsenal"], vehicle_pads=2), gang(), ui()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the town, write nothing")
    args = parser.parse_args()
    return write(scene(), town(), ROUTES, None if args.check else OUT)


if __name__ == "__main__":
    sys.exit(main())
