#!/usr/bin/env python3
"""Lays out the town of levels 1, 2 and 5 and writes it into their scene files as one root object
named "Town", the first object of the scene (an existing "Town" is replaced). Every other object
of the file, and the file's own formatting, stays as it is: the level's gameplay (bases, barracks,
the flag, the home area) is hand-written there, and the town is laid out around it here.

    scripts/make_town.py            # levels 1, 2 and 5
    scripts/make_town.py 2          # level 2 only
    scripts/make_town.py --check    # only check the layouts against the scenes, write nothing

Before writing, each layout is checked against the scene: no building or prop may stand within
reach of a place the level sends fighters to (bases and their pay points, barracks, the flag, guard
posts, squads, the home area's zones and sets) nor on the routes between them listed below. A
layout that breaks the rule is refused, naming the piece and the place."""
import argparse
import json
import os
import sys

from town import (building as house, container, crates, dumps, fence, footprints, gap_to_point, gap_to_segment,
                  lamp, parked_car, sandbags, street, strip, tree, watch_hut)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# The home: the lawn the home area's pads, pubs and sets stand on. Every level has the same one.
HOME_LAWN = (-34, -32, 34, 17)

# Where the faces of the ground strips lie: main streets and cross streets overlap at crossings,
# yards and forecourts lie over both (their pavements 0.004 lower, their dashes 0.004 higher).
LAWN, MAIN, CROSS, YARD = 0.004, 0.010, 0.012, 0.018


def building(*args, **kwargs):
    """A house of the towns: windows as bands, so that a town of thirty houses stays cheap to draw."""
    return house(*args, bands=True, **kwargs)


def home_lawn():
    x0, z0, x1, z1 = HOME_LAWN
    return strip("HomeLawn", x0, z0, x1, z1, "home_lawn", LAWN)


def forecourt(name, x, z, w, d, material="pavement"):
    """A paved square under a barracks, so that it stands apart from the lawn and the street."""
    return strip(name, x - w / 2, z - d / 2, x + w / 2, z + d / 2, material, YARD)


def outskirts(edge=60, reach=95):
    """Ground beyond the walkable square, so that the buildings along its edges stand on something."""
    return [strip("OutskirtsN", -reach, edge, reach, reach, "ground", 0.0),
            strip("OutskirtsS", -reach, -reach, reach, -edge, "ground", 0.0),
            strip("OutskirtsW", -reach, -edge, -edge, edge, "ground", 0.0),
            strip("OutskirtsE", edge, -edge, reach, edge, "ground", 0.0)]


def skyline(names_walls, places, z):
    """A row of buildings beyond the north or south edge of the walkable ground, at x = `places`,
    facing the level: the town going on."""
    return [building(name, x, z, w, h, d, wall, roof=roof, turn=180 if z < 0 else 0)
            for x, (name, w, h, d, wall, roof) in zip(places, names_walls)]


# ---------------------------------------------------------------------------------------------
# Level 1 "First Job": the home in the south, the main street north to the outpost, which stands
# in its sandbagged yard between the two cross streets. The flag's fenced yard is on the lawn
# west of the start.

def level01():
    ground = [home_lawn()] + outskirts()
    ground += street("MainStreet", -5, 17, 5, 60, "ns", top=MAIN, gaps=[(22, 28), (50, 58)])
    ground += street("CrossStreetA", -60, 21, 60, 27, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -60, 51, 60, 57, "ew", gaps=[(-7, 7)], top=CROSS)
    ground.append(strip("OutpostYard", -16, 29, 16, 50, "pavement", YARD))
    houses = [
        # between the cross streets, west of the main street
        building("Tenement", -22, 38, 10, 9, 8, "brick"),
        building("Garage", -38, 36, 9, 4.5, 7, "wall_teal", roof="roof"),
        building("CornerShop", -52, 38, 6, 3.5, 6, "wall_yellow", roof="roof_green"),
        # east of the main street, beyond the barrel's lane
        building("Bakery", 22, 33, 7, 4, 5, "wall_yellow", roof="roof_brown"),
        building("Offices", 34, 42, 10, 12, 8, "wall_slate"),
        building("Laundry", 48, 34, 7, 4, 6, "wall_pink", roof="roof_green"),
        # west and east of the lawn
        building("Depot", -48, 6, 10, 5, 12, "wall_slate", roof="roof", turn=270),
        building("Chapel", 48, 2, 9, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Shed", -48, -18, 7, 3.5, 6, "wall_teal", turn=270),
        building("Motel", 48, -20, 10, 5, 7, "wall_yellow", turn=90),
    ]
    houses += skyline([("Warehouse", 14, 6, 8, "wall_slate", "roof"), ("Hall", 10, 7, 8, "brick", "roof_dark"),
                       ("Flats", 8, 10, 8, "wall_pink", "roof_dark"), ("Workshop", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("Tower", 8, 14, 8, "house_wall", "roof_dark"), ("Stores", 12, 5, 8, "wall_yellow", "roof_green")],
                      [-50, -30, -10, 10, 30, 50], z=64)
    props = [
        parked_car("CarA1", -18, 28.5, 90, "car_paint"),
        parked_car("CarA2", 30, 19.5, 270, "car_paint_red"),
        parked_car("CarB1", 26, 49.5, 90, "car_paint_red"),
        parked_car("CarB2", -32, 58.5, 270, "car_paint"),
        tree("TreeA1", -16, 19), tree("TreeA2", 18, 19), tree("TreeA3", -40, 29), tree("TreeA4", 42, 29),
        tree("TreeB1", -12, 59), tree("TreeB2", 12, 59), tree("TreeLawnW", -30, 14), tree("TreeLawnE", 30, 15),
        lamp("LampA1", -42, 19.5), lamp("LampA2", 36, 28.5), lamp("LampB1", -46, 49.5), lamp("LampB2", 46, 58.5),
        crates("Crates1", 28, 37), crates("Crates2", -30, 46, turn=90),
    ]
    outpost = [
        # the outpost's yard: sandbag walls down its sides (the barrel's lane stays open on the
        # east), a watch hut at the back corner and a fence behind the house. They stand back from
        # the yard's middle, where the guards, the leader and the army fight.
        sandbags("SandbagsW1", -15, 32, 6, turn=90),
        sandbags("SandbagsW2", -15, 42, 6, turn=90),
        sandbags("SandbagsE", 15, 44, 6, turn=90),
        sandbags("SandbagsSW", -17, 28.5, 3),
        sandbags("SandbagsSE", 17, 28.5, 3),
        watch_hut("WatchHut", -17.5, 46.5, roof="gunmetal"),  # red from above would read as a base
        fence("FenceBack", 3, 50.5, 12),
    ]
    return [{"name": "Streets", "children": ground}] + houses + [
        {"name": "Props", "children": props}, {"name": "OutpostYard", "children": outpost}]


# ---------------------------------------------------------------------------------------------
# Level 2 "Turf War": the main street runs north from the home to the motel square, where the
# flag stands; the garage (B1) on the west end of cross street B, the warehouse (B2) on its east
# end, the two barracks on forecourts: K1 in the home, K2 beside cross street A. The five houses
# along the street are where the level has always had them (the gang's walks go round them).

def level02():
    ground = [home_lawn()] + outskirts()
    ground += street("MainStreet", -5, 17, 5, 40, "ns", top=MAIN, gaps=[(17, 24)])
    ground += street("CrossStreetA", -60, 17, 60, 23, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -60, 36, 60, 41, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += [strip("MotelSquare", -9, 42, 9, 60, "pavement", YARD),
               strip("GarageYard", -33, 25, -15, 35, "pavement", YARD),
               strip("WarehouseYard", 15, 43, 33, 56, "pavement", YARD),
               forecourt("K1Court", 12, -1.5, 11, 13, "cobble"),
               forecourt("K2Court", 34, 16.5, 11, 13, "cobble")]
    houses = [
        # the houses along the street
        building("Garage", -13, 12, 5, 4, 4, "wall_teal", roof="roof", turn=90),
        building("Shop", 13, 10, 5, 3.5, 4, "wall_yellow", roof="roof_green"),
        building("Warehouse", -10, 34, 5, 6, 4, "wall_slate"),
        building("Bar", 16, 30, 5, 4.5, 4, "brick", roof="roof_brown", turn=90),
        building("Motel", 0, 46, 5, 7, 4, "wall_pink"),
        # the west side, beyond the garage
        building("Tenement", -46, 30, 9, 9, 8, "brick", turn=270),
        building("Hall", -46, 6, 10, 6, 9, "house_wall", roof="roof_brown", turn=270),
        building("Depot", -46, -14, 8, 4.5, 10, "wall_slate", roof="roof", turn=270),
        building("Flats", -36, 52, 8, 10, 6, "wall_yellow"),
        building("CornerShop", -22, 54, 7, 4, 5, "wall_teal", roof="roof_green"),
        # between the motel square and the warehouse yard
        building("Kiosk", 13, 54, 5, 3, 4, "wall_yellow", roof="roof_brown"),
        # the east side, beyond the squad's walks
        building("Offices", 55, 30, 8, 12, 10, "wall_slate", turn=90),
        building("Laundry", 54, 8, 7, 4, 8, "wall_pink", roof="roof_green", turn=90),
        building("Chapel", 36, -34, 10, 7, 8, "house_wall", roof="roof_brown", turn=180),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-40, -20, 0, 20, 40], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 14, 8, "house_wall", "roof_dark"),
                       ("FlatsN", 8, 10, 8, "wall_pink", "roof_dark"), ("HallN", 10, 7, 8, "brick", "roof_dark"),
                       ("StoresN", 12, 5, 8, "wall_yellow", "roof_green")], [-45, -25, 20, 38, 54], z=66)
    props = [
        tree("TreeA1", -40, 25), tree("TreeA2", -52, 15), tree("TreeA3", 51, 25), tree("TreeSq1", 7, 58),
        tree("TreeSq2", -7, 58), tree("TreeW1", -40, 44), tree("TreeE1", 52, -20),
        lamp("LampA1", -54, 24.5), lamp("LampA2", 51, 15.5), lamp("LampB1", -54, 42.5), lamp("LampB2", 50, 42.5),
        parked_car("CarA1", -42, 15.5, 90, "car_paint"), parked_car("CarA2", 52, 24.5, 270, "car_paint_red"),
        parked_car("CarS1", 30, -44, 0, "car_paint_red"), crates("CratesW", -40, -2, turn=90),
    ]
    garage_yard = [
        # B1's yard: a sandbag wall on its open west side and containers behind the house
        sandbags("SandbagsW", -37, 30, 6, turn=90),
        container("ContainerBack", -26, 39.5, 90, "container_green"),
        crates("Crates", -36, 37),
    ]
    warehouse_yard = [
        # B2's yard: a stacked container behind the house, sandbags on its west side (its east
        # side is where squad S1 comes down from its corner)
        container("ContainerBack", 19.5, 58.5, 90, "container_orange", stacked=True),
        sandbags("Sandbags", 16, 52, 4, turn=90),
    ]
    return [{"name": "Streets", "children": ground}] + houses + [
        {"name": "Props", "children": props}, {"name": "GarageYard", "children": garage_yard},
        {"name": "WarehouseYard", "children": warehouse_yard}]


# ---------------------------------------------------------------------------------------------
# Level 5 "Block Party": four barracks on cobbled forecourts round a crossing north of the home,
# the pawn shop (B1) in its container yard in the east, the squads coming down from the two
# northern corners. The three houses by the street are where the level has always had them.

def level05():
    ground = [home_lawn()] + outskirts()
    ground += street("MainStreet", -5, 17, 5, 60, "ns", top=MAIN, gaps=[(17, 24), (36, 42)])
    ground += street("CrossStreetA", -60, 17, 60, 23, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += street("CrossStreetB", -60, 37, 60, 42, "ew", gaps=[(-7, 7)], top=CROSS)
    ground += [forecourt("K1Court", 12, -1.5, 11, 13, "cobble"),
               forecourt("K2Court", -22, 16.5, 11, 13, "cobble"),
               forecourt("K3Court", 24, 34.5, 11, 13, "cobble"),
               forecourt("K4Court", -10, 46.5, 11, 13, "cobble"),
               strip("PawnShopYard", 27, -2, 45, 16, "pavement", YARD),
               strip("DepotYard", -20, -12, -12, -3, "pavement", YARD)]
    houses = [
        # the houses by the street
        building("Corner", -4, 14, 5, 4.5, 4, "wall_yellow", roof="roof_brown", turn=90),
        building("Laundry", 8, 24, 5, 4, 4, "wall_pink", roof="roof_green"),
        building("Diner", -16, 30, 5, 3.5, 4, "wall_teal", roof="roof", turn=90),
        # the west side
        building("Tenement", -48, 28, 8, 9, 9, "brick", turn=270),
        building("Hall", -48, 6, 8, 6, 10, "house_wall", roof="roof_brown", turn=270),
        building("Garage", -48, -16, 8, 4.5, 9, "wall_slate", roof="roof", turn=270),
        # the north, between the squads' corners (squad S2's walk to K4 passes west of it)
        building("Flats", 16, 57, 8, 10, 5, "wall_yellow"),
        # the east, beyond the pawn shop
        building("Offices", 54, 28, 8, 12, 10, "wall_slate", turn=90),
        building("Chapel", 54, -18, 8, 7, 9, "house_wall", roof="roof_brown", turn=90),
        building("Motel", 32, -36, 10, 5, 7, "wall_pink", turn=180),
    ]
    houses += skyline([("StoresS", 12, 5, 8, "wall_yellow", "roof_green"), ("FlatsS", 8, 10, 8, "wall_pink", "roof_dark"),
                       ("HallS", 10, 7, 8, "brick", "roof_dark"), ("WorkshopS", 9, 4.5, 8, "wall_teal", "roof_brown"),
                       ("TowerS", 8, 14, 8, "house_wall", "roof_dark")], [-40, -20, 0, 20, 40], z=-52)
    houses += skyline([("WarehouseN", 14, 6, 8, "wall_slate", "roof"), ("TowerN", 8, 14, 8, "house_wall", "roof_dark"),
                       ("HallN", 10, 7, 8, "brick", "roof_dark"), ("StoresN", 12, 5, 8, "wall_yellow", "roof_green")],
                      [-50, -4, 34, 52], z=68)
    props = [
        tree("TreeA1", -54, 15), tree("TreeA2", 50, 15), tree("TreeN1", -4, 57), tree("TreeN2", 6, 58),
        tree("TreeW1", -40, -4), tree("TreeE1", 50, -30),
        lamp("LampA1", -54, 24.5), lamp("LampA2", 48, 24.5), lamp("LampB1", -54, 43.5),
        parked_car("CarA1", -42, 15.5, 90, "car_paint"), parked_car("CarS1", 20, -44, 0, "car_paint_red"),
        crates("CratesW", -40, -24, turn=90),
    ]
    pawn_shop = [
        # B1's yard: containers on its east side, sandbags behind the shop
        container("ContainerE", 52, 4, 0, "container_green", stacked=True),
        container("ContainerNE", 47, 15, 90, "container_orange"),
        sandbags("SandbagsBack", 40, 18, 6),
    ]
    return [{"name": "Streets", "children": ground}] + houses + [
        {"name": "Props", "children": props}, {"name": "PawnShopYard", "children": pawn_shop}]


# The houses a level has always had, where its walks and fights were made: they stay where they
# are, with their footprints, and are not held to the rules below.
KEPT = {2: {"Garage", "Shop", "Warehouse", "Bar", "Motel"}, 5: {"Corner", "Laundry", "Diner"}}

# Straight walks the level needs kept free (x, z pairs), beyond the places read from the scene.
ROUTES = {
    1: [[(0, 0), (0, 45)], [(-10, 4), (0, 25)], [(0, 36.5), (11, 36.5)], [(-9, -12), (-10, 10)]],
    2: [[(0, 0), (0, 40)], [(0, 5), (-24, 26.5)], [(-24, 31), (0, 58)], [(0, 20), (24, 45.5)],
        [(12, -4), (34, 14)], [(34, 14), (40, 52)]],
    5: [[(0, 0), (-22, 14)], [(0, 0), (24, 32)], [(-22, 14), (-10, 44)], [(24, 32), (-10, 44)],
        [(-10, 44), (-46, 56)], [(24, 32), (46, 56)], [(12, -4), (36, 4.5)], [(-16, -12.5), (0, 0)]],
}

LAYOUTS = {1: level01, 2: level02, 5: level05}


# ---------------------------------------------------------------------------------------------
# The places fighters go, read from the scene (and the home area template it instances): each is
# a point and how much room it needs around it.

ROOM = {
    "templates/Barracks.json": 10.5,  # the circle, the stand ring and the house behind it
    "templates/EnemyBase.json": 6.0,  # the house (its pay point in front is a place of its own)
    "templates/Depot.json": 6.0,
    "templates/FlagPole.json": 5.0,
    "templates/FlagGate.json": 8.0,
    "templates/EnemySquad.json": 7.0,
    "templates/BarrelSet.json": 4.0,
    "templates/Pub.json": 7.0,
}
SKIPPED = {"Systems", "Sun", "Ground", "HUD Joystick", "MainCamera", "LevelRules", "UI", "Town"}


def places(scene):
    found = []

    def visit(node, ox, oz, depth, prefix):
        t = node.get("transform", {})
        px, _, pz = t.get("position", [0, 0, 0])
        x, z = ox + px, oz + pz
        name = prefix + node.get("name", "")
        template = node.get("template", "")
        room = ROOM.get(template, 7.0 if template.startswith("templates/sets/") else 3.5)
        if template == "templates/ProtectZone.json":
            room = t.get("scale", [16])[0] / 2 + 1
        found.append((name, x, z, room))
        if template in ("templates/EnemyBase.json", "templates/Depot.json"):
            found.append((name + "/PayPoint", x, z - 4.5, 4.0))
        if template == "templates/HomeArea.json":
            with open(os.path.join(CONTENT, template)) as f:
                home = json.load(f)["root"]
            for child in home.get("children", []):
                visit(child, x, z, 1, name + "/")
        elif depth < 2:
            for child in node.get("children", []):
                visit(child, x, z, depth + 1, name + "/")

    for obj in scene["objects"]:
        if obj.get("name") not in SKIPPED:
            visit(obj, 0, 0, 0, "")
    return found


def check(level, scene, town, margin=1.0):
    problems = []
    pieces = footprints(town)
    for piece in pieces:
        if piece[0].split("/")[1] in KEPT.get(level, ()):
            continue
        for name, x, z, room in places(scene):
            gap = gap_to_point(piece, x, z)
            if gap < room:
                problems.append("level %d: %s stands %.1f from %s (%.1f, %.1f), which needs %.1f" %
                                (level, piece[0], gap, name, x, z, room))
        for a, b in ROUTES[level]:
            gap = gap_to_segment(piece, a, b)
            if gap < 3.0 + margin:
                problems.append("level %d: %s stands %.1f from the route %s-%s" % (level, piece[0], gap, a, b))
    return problems


# ---------------------------------------------------------------------------------------------
# Writing the scene: the "Town" object goes first in the object list; everything else keeps its
# text exactly.

def object_spans(text):
    """The objects of the scene's object list: (start, end) of each in the text."""
    decoder = json.JSONDecoder()
    at = text.index("[", text.index('"objects"'))
    spans = []
    i = at + 1
    while True:
        while text[i] in " \t\r\n,":
            i += 1
        if text[i] == "]":
            return at, spans
        _, end = decoder.raw_decode(text, i)
        spans.append((i, end))
        i = end


def with_town(text, town):
    at, spans = object_spans(text)
    objects = json.loads(text)["objects"]
    for (start, end), obj in zip(spans, objects):
        if obj.get("name") == "Town":
            index = spans.index((start, end))
            if index + 1 < len(spans):
                text = text[:start] + text[spans[index + 1][0]:]
            else:
                text = text[:spans[index - 1][1]] + text[end:]
            break
    at, spans = object_spans(text)
    first = spans[0][0]
    indent = text[at + 1:first]  # the line break and the indentation before an object
    level = len(indent.lstrip("\r\n")) // 2
    body = dumps(town, level=level).lstrip(" ")
    return text[:first] + body + "," + indent + text[first:]


def town_object(level):
    return {"name": "Town", "children": LAYOUTS[level]()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="*", type=int, default=sorted(LAYOUTS))
    parser.add_argument("--check", action="store_true", help="check the layouts, write nothing")
    args = parser.parse_args()
    failed = False
    for level in args.levels:
        if level not in LAYOUTS:
            parser.error("no town is laid out for level %d (only %s)" % (level, sorted(LAYOUTS)))
        path = os.path.join(CONTENT, "scenes", "Level%02d.json" % level)
        with open(path) as f:
            text = f.read()
        scene = json.loads(text)
        town = town_object(level)
        problems = check(level, scene, town)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            failed = True
            continue
        if args.check:
            continue
        new_text = with_town(text, town)
        new_scene = json.loads(new_text)
        others = [o for o in scene["objects"] if o.get("name") != "Town"]
        assert new_scene["objects"][0] == town and new_scene["objects"][1:] == others, path
        with open(path, "w") as f:
            f.write(new_text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
