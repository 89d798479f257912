#!/usr/bin/env python3
"""Writes content/scenes/Level06.json, "Docks": the home in the south, the docks north of it up to
the quay, beyond which lies the harbour's water. The pier (three soldiers and a machine gunner, a
barrel) in the west, the container yard (four soldiers and a tank) in the east, the harbour office
(five soldiers) on the quay, three barracks, one squad of five, loose guns lying about, cranes on
the quay, and the home showing two vehicle pads.

Run it after changing it (`scripts/make_level06.py`, `--check` to only check the town against the
places fighters go); the file it writes is the level data the game reads."""
import argparse
import json
import os

from level_scene import (barracks, barrel, base_level_scene, check_town, enemy_base, guard, guard_post, loose_gun,
                         squad, squad_spawn, two_vehicle_pads, write_scene)
from make_town import CROSS, MAIN, YARD, building, forecourt, home_lawn, skyline
from town import (container, crates, fence, lamp, mat, parked_car, sandbags, shape, street, strip, transform,
                  tree)

LEVEL = 6

PIER_POST, PIER_HOUSE = [-26, 0, 34], [-26, 0, 44]
PIER_MINES = [[-34.5, 0, 37.5], [-17.5, 0, 37.5], [-34.5, 0, 48.5]]
YARD_POST, YARD_HOUSE = [26, 0, 52], [26, 0, 62]
OFFICE_POST, OFFICE_HOUSE = [-18, 0, 74], [-18, 0, 84]
K1, K2, K3 = [10, 0, 12], [-46, 0, 62], [48, 0, 28]
S1_START = [48, 0, 84]
FLAG = [14, 0, 86]
QUAY = 95  # the quay's edge: the walkable ground ends here, the water lies beyond
LOOSE_GUNS = [[-8, 0, 38], [8, 0, 46], [-6, 0, 60], [36, 0, 40], [2, 0, 78]]

# The harbour's water beyond the quay: a sheet that waves in the wind (MeshWave), its middle WATER_Y
# below the quay, reaching from under the quay's edge WATER_REACH units out; the still water
# beyond lies lower, under the sheet's far end.
WATER_Y, WATER_REACH, WATER_STEP, WATER_HALF_WIDTH = -0.3, 36, 2.0, 80
WATER_MESH = "meshes/harbour_water.json"
HERE = os.path.dirname(os.path.abspath(__file__))


def water_mesh():
    """A flat grid of WATER_STEP squares in the sheet's own units (x across, z out to sea), from 1
    unit under the quay's edge; the wave's crests follow the grid's own coordinates."""
    columns, rows = int(2 * WATER_HALF_WIDTH / WATER_STEP) + 1, int(WATER_REACH / WATER_STEP) + 1
    vertices = [[round(-WATER_HALF_WIDTH + i * WATER_STEP, 3), 0, round(-1 + j * WATER_STEP, 3)]
                for j in range(rows) for i in range(columns)]
    triangles = []
    for j in range(rows - 1):
        for i in range(columns - 1):
            a, b, c, d = j * columns + i, (j + 1) * columns + i, j * columns + i + 1, (j + 1) * columns + i + 1
            triangles += [a, b, c, c, b, d]  # both facing up
    return {"name": "Harbour water", "vertices": vertices, "triangles": triangles}


def write_water_mesh():
    with open(os.path.join(HERE, "..", "content", WATER_MESH), "w") as f:
        f.write(json.dumps(water_mesh()) + "\n")


def harbour_water():
    return [{"name": "Water", "transform": transform([0, WATER_Y, QUAY]),
             "components": [{"type": "MeshFilter", "fields": {"sharedMesh": WATER_MESH}},
                            {"type": "MeshRenderer", "fields": {"sharedMaterials": [mat("water")], "castShadows": False}},
                            {"type": "MeshWave", "fields": {"scale": 0.2, "speed": 1.5, "noiseStrength": 0.5,
                                                            "windSpeed": 1.5}}]},
            strip("OpenWater", -110, QUAY + WATER_REACH - 6, 110, 160, "water", WATER_Y - 0.3),
            shape("QuayWall", "Box", [0, -0.5, QUAY - 0.05], [140, 1.0, 0.1], "pavement", shadows=False)]


def crane(name, x, z, turn=0):
    """A dockside crane: four legs over a portal, a cab and a jib reaching out over the water. It
    shrinks away while it hides the leader on the quay."""
    parts = [shape("Leg%d" % i, "Box", [lx, 4, lz], [0.6, 8, 0.6], "warning_red")
             for i, (lx, lz) in enumerate([(-2, -2), (2, -2), (-2, 2), (2, 2)])]
    parts += [shape("Portal", "Box", [0, 8.2, 0], [5, 0.6, 5], "warning_red"),
              shape("Cab", "Box", [0, 9.6, -0.5], [2.4, 2.2, 3], "wall_yellow"),
              shape("Jib", "Box", [0, 11, 7], [0.8, 0.8, 18], "warning_red"),
              shape("Counterweight", "Box", [0, 10.6, -4.5], [2, 1.6, 2], "gunmetal")]
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [{"type": "Collider", "fields": {"shape": "Box", "center": [0, 4, 0], "size": [4.6, 8, 4.6],
                                                           "navigation": "Obstacle"}},
                           {"type": "RayCastObjectScaler"}],
            "children": parts}


def pier_dressing():
    x, _, z = PIER_HOUSE
    return [sandbags("SandbagsW", x - 8, z - 9, 4, turn=90), crates("Crates", x + 7, z + 1),
            fence("FenceBack", x, z + 5, 10)]


def yard_dressing():
    x, _, z = YARD_HOUSE
    return [container("ContainerW", x - 9, z, 0, "container_orange", stacked=True),
            container("ContainerE", x + 9, z - 2, 0, "container_green"),
            container("ContainerBack", x + 2, z + 6, 90, "container_green", stacked=True),
            crates("Crates", x - 6, z - 13)]


def office_dressing():
    x, _, z = OFFICE_HOUSE
    return [sandbags("Sandbags", x + 7, z - 8, 3), fence("Fence", x - 8, z, 6, turn=90)]


def town():
    ground = [home_lawn(),
              strip("QuayEdge", -70, QUAY - 1.2, 70, QUAY, "pavement", MAIN + 0.004),
              strip("OutskirtsS", -90, -65, 90, -45, "ground", 0.0),
              strip("OutskirtsW", -90, -45, -70, QUAY, "ground", 0.0), strip("OutskirtsE", 70, -45, 90, QUAY, "ground", 0.0)]
    ground += street("MainStreet", -5, 17, 5, 80, "ns", top=MAIN, gaps=[(23, 31), (47, 55), (78, 95)])
    ground += street("CrossStreetA", -66, 24, 66, 30, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -66, 48, 66, 54, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += [strip("Quay", -70, 78, 70, QUAY - 1.2, "pavement", YARD),
               strip("PierYard", -36, 36, -16, 50, "cobble", YARD + 0.002),
               strip("ContainerYard", 14, 55, 40, 70, "cobble", YARD + 0.002),
               forecourt("K1Court", K1[0], K1[2] + 2.5, 11, 13, "cobble"),
               forecourt("K2Court", K2[0], K2[2] + 2.5, 11, 13, "cobble"),
               forecourt("K3Court", K3[0], K3[2] + 2.5, 11, 13, "cobble")]
    houses = [
        building("FishMarket", 14, 38, 8, 5, 6, "wall_teal", roof="roof_green"),
        building("Customs", 61, 58, 8, 7, 8, "brick", turn=90),
        building("Sheds", -56, 40, 7, 4, 8, "wall_slate", roof="roof_brown", turn=270),
        building("Depot", -50, 4, 10, 5, 12, "wall_slate", roof="roof", turn=270),
        building("Chapel", 50, 0, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Shed", -50, -22, 7, 3.5, 6, "wall_teal", turn=270),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-44, -22, 0, 22, 44], z=-52)
    props = [
        crane("CraneW", -40, 91.5), crane("CraneMid", 30, 91.5), crane("CraneE", 62, 91.5),
        container("StackQuayW", -60, 84, 90, "container_green", stacked=True),
        container("StackQuayE", 62, 74, 0, "container_orange"),
        tree("TreeA1", -20, 21), tree("TreeA2", -38, 32), tree("TreeW1", -58, 16),
        lamp("LampA1", -30, 21.5), lamp("LampA2", 20, 32.5), lamp("LampB1", -12, 56.5), lamp("LampQ1", 4, 93),
        parked_car("CarA1", -46, 21.5, 90, "car_paint_red"), parked_car("CarB1", 56, 45.5, 270, "car_paint"),
        crates("CratesQ", -4, 92), crates("CratesE", 58, 8, turn=90),
    ]
    return ([{"name": "Streets", "children": ground}, {"name": "Harbour", "children": harbour_water()}] + houses
            + [{"name": "Props", "children": props}])


ROUTES = [[(0, 0), (0, 80)], [(0, 27), (-26, 27)], [(-26, 27), (-26, 39)], [(0, 51), (26, 51)],
          [(26, 51), (26, 57)], [(0, 80), (-18, 80)], [(0, 82), (14, 86)], [(48, 84), (48, 30)],
          [(48, 30), (10, 12)], [(48, 84), (-46, 84)], [(-46, 84), (-46, 62)], [(10, 12), (-46, 62)]]


def scene():
    pier_guards = [guard("Guard_Soldier", "Soldier1", [-3, 0, -1]), guard("Guard_Soldier", "Soldier2", [3, 0, -1]),
                   guard("Guard_Soldier", "Soldier3", [0, 0, 3]), guard("Guard_MG", "Gunner", [0, 0, -3])]
    yard_guards = [guard("Guard_Tank", "Tank", [-4, 0, 0], turn=270),
                   guard("Guard_Soldier", "Soldier1", [-1, 0, -2]), guard("Guard_Soldier", "Soldier2", [3, 0, -2]),
                   guard("Guard_Soldier", "Soldier3", [-1, 0, 3]), guard("Guard_Soldier", "Soldier4", [3, 0, 3])]
    office_guards = [guard("Guard_Soldier", "Soldier%d" % (i + 1), p)
                     for i, p in enumerate([[-3, 0, -2], [3, 0, -2], [0, 0, 0], [-3, 0, 3], [3, 0, 3]])]
    enemies = [guard_post("GuardPost_B1", PIER_POST, 20, "b1Guards", pier_guards),
               guard_post("GuardPost_B2", YARD_POST, 24, "b2Guards", yard_guards),
               guard_post("GuardPost_B3", OFFICE_POST, 20, "b3Guards", office_guards),
               squad("S1", "s1", S1_START, "s1Respawn", 15, bandits=5),
               squad_spawn("SquadSpawn_S1", "s1Respawn", S1_START)]
    bases = [enemy_base("B1_Pier", "pier", PIER_HOUSE, "b1Guards", 250),
             enemy_base("B2_Containers", "containers", YARD_HOUSE, "b2Guards", 250),
             enemy_base("B3_HarbourOffice", "office", OFFICE_HOUSE, "b3Guards", 300)]
    barracks_list = [barracks("K1", K1, "s1"), barracks("K2", K2, "s1"), barracks("K3", K3, "s1")]
    dressing = {"name": "BaseDressing", "children": [{"name": "Pier", "children": pier_dressing()},
                                                      {"name": "ContainerYard", "children": yard_dressing()},
                                                      {"name": "HarbourOffice", "children": office_dressing()}]}
    guns = {"name": "LooseGuns", "children": [loose_gun("LooseGun%d" % (i + 1), p) for i, p in enumerate(LOOSE_GUNS)]}
    # Mines at the pier yard's edges: a leader who steps on a blinking one has half a second to run.
    mines = {"name": "MineField",
             "children": [{"template": "templates/Mine.json", "name": "Mine%d" % i, "transform": {"position": p}}
                          for i, p in enumerate(PIER_MINES)]}
    extras = [dressing, barrel("B1_Barrel", "pier", PIER_HOUSE), guns, mines]
    # two vehicle pads: the first shows as bought, the second takes payment
    home = two_vehicle_pads()
    return base_level_scene("Level06", (0, 0, 25), 140, town(), barracks_list, enemies, bases, extras, FLAG,
                            home_overrides=home)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the town, write nothing")
    args = parser.parse_args()
    s = scene()
    check_town(LEVEL, s, ROUTES)
    if not args.check:
        write_water_mesh()
        write_scene(LEVEL, s)


if __name__ == "__main__":
    main()
