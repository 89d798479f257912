"""Pieces of the town that the level scripts lay out: ground strips, buildings and street props,
all low-poly boxes, cylinders and spheres with flat colours from content/materials.

Positions are in level units (x east, z north, y up). Every piece that stands on the ground carries
one box collider that is a navigation obstacle, so fighters walk round it; strips lying on the
ground (streets, pavements, marks) carry none and cast no shadow."""
import json
import math
import os
import re


HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")


def mat(name):
    return "materials/%s.json" % name


# ---------------------------------------------------------------------------------------------
# Ground grids: what lies flat on the ground is drawn as a grid of squares no wider than GRID_CELL
# rather than as one slab, so that the curved world bends it as smoothly as the ground under it
# (the bend moves vertices; a slab has only its corners). A grid is 10 x 10 units at scale 1, like
# the plane primitive, with 2^k squares along each side.

GRID_CELL, GRID_MOST = 2.0, 64


def ref(obj_id, component=None):
    """A reference to the object with id `obj_id`, or to one of its components."""
    r = {"ref": obj_id}
    if component:
        r["component"] = component
    return r


def override(field, value, component, obj=""):
    """A level's change of one field of a component on a template instance's object."""
    return {"object": obj, "component": component, "field": field, "value": value}


def grid_squares(length):
    n = 1
    while length / n > GRID_CELL and n < GRID_MOST:
        n *= 2
    return n


def grid_mesh(width, depth):
    """The path of the grid mesh for a piece `width` x `depth` units; the file is written the first
    time a size of grid is asked for."""
    nx, nz = grid_squares(width), grid_squares(depth)
    path = "meshes/grid/%dx%d.json" % (nx, nz)
    full = os.path.join(CONTENT, path)
    if not os.path.exists(full):
        vertices = [[round(-5 + 10 * i / nx, 5), 0, round(-5 + 10 * j / nz, 5)] for j in range(nz + 1) for i in range(nx + 1)]
        triangles = []
        for j in range(nz):
            for i in range(nx):
                a, c = j * (nx + 1) + i, j * (nx + 1) + i + 1
                b, d = a + nx + 1, c + nx + 1
                triangles += [a, b, c, c, b, d]  # facing up
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(json.dumps({"name": "Grid %dx%d" % (nx, nz), "vertices": vertices, "triangles": triangles},
                               separators=(",", ":")) + "\n")
    return path


def transform(position=None, rotation=None, scale=None):
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    return t


def shape(name, shape_name, position, scale, material, shadows=True, rotation=None):
    renderer = {"sharedMaterials": [mat(material)]}
    if not shadows:
        renderer["castShadows"] = False
    return {"name": name, "transform": transform(position, rotation, scale),
            "components": [{"type": "MeshFilter", "fields": {"shape": shape_name}},
                           {"type": "MeshRenderer", "fields": renderer}]}


def obstacle(size, height=None):
    """A box collider standing on the ground that carves the navigation mesh."""
    h = size[1] if height is None else height
    return {"type": "Collider", "fields": {"shape": "Box", "center": [0, h / 2, 0], "size": [size[0], h, size[2]],
                                           "navigation": "Obstacle"}}


def flat(name, x0, z0, x1, z1, material, y=0.01, thick=0.02):
    """A strip lying on the ground (streets, pavements, marks), its face `thick` / 2 above `y`: no
    collider. Small marks are thin slabs, larger pieces ground grids."""
    w, d = x1 - x0, z1 - z0
    if max(w, d) <= GRID_CELL * 2:
        return shape(name, "Box", [(x0 + x1) / 2, y, (z0 + z1) / 2], [w, thick, d], material, shadows=False)
    return {"name": name, "transform": transform([(x0 + x1) / 2, round(y + thick / 2, 4), (z0 + z1) / 2],
                                                 scale=[w / 10, 1, d / 10]),
            "components": [{"type": "MeshFilter", "fields": {"sharedMesh": grid_mesh(w, d)}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": [mat(material)], "castShadows": False}}]}


def strip(name, x0, z0, x1, z1, material, top):
    """A thin strip whose upper face lies `top` above the ground. Strips that overlap need tops of
    their own (0.002 apart is enough), all below the game's own ground marks (capture circles,
    pay pads and guard zones lie at 0.0225 and more)."""
    return flat(name, x0, z0, x1, z1, material, y=round(top - 0.002, 4), thick=0.004)


# ---------------------------------------------------------------------------------------------
# Buildings: a body, a roof slab of another colour, a door and a row of windows on the street side
# (local -z faces the street unless the building is turned).

def building(name, x, z, w, h, d, wall, roof="roof_dark", turn=0, bands=False, shrink=True):
    """`bands`: each floor's windows as one glass band instead of a row of panes (a third of the
    pieces to draw, for towns with many houses). `shrink`: the house shrinks away while it stands
    between the camera and the leader (its collider stays), so the streets never hide the leader."""
    parts = [
        shape("Body", "Box", [0, h / 2, 0], [w, h, d], wall),
        shape("Roof", "Box", [0, h + 0.15, 0], [w + 0.4, 0.3, d + 0.4], roof),
        shape("Door", "Box", [0, 0.9, -d / 2 - 0.02], [1.1, 1.8, 0.06], "roof_dark", shadows=False),
    ]
    floors = max(1, int((h - 1.0) // 2.6))
    columns = max(1, int(w // 2.2))
    for f in range(floors):
        y = 2.4 + f * 2.6
        if y + 0.6 > h:
            break
        if bands:
            parts.append(shape("Windows%d" % f, "Box", [0, y, -d / 2 - 0.02], [w - 1.2, 0.9, 0.06], "glass",
                               shadows=False))
            continue
        for c in range(columns):
            cx = -w / 2 + (c + 0.5) * w / columns
            if f == 0 and abs(cx) < 1.0:
                continue  # the door
            parts.append(shape("Window%d_%d" % (f, c), "Box", [cx, y, -d / 2 - 0.02], [0.9, 1.0, 0.06], "glass",
                               shadows=False))
    components = [obstacle([w, h, d])]
    if shrink:
        components.append({"type": "RayCastObjectScaler"})
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": components, "children": parts}


# ---------------------------------------------------------------------------------------------
# Props

def parked_car(name, x, z, turn, paint):
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [obstacle([1.8, 1.4, 4.0])],
            "children": [shape("Chassis", "Box", [0, 0.55, 0], [1.8, 0.7, 4.0], paint),
                         shape("Cabin", "Box", [0, 1.15, -0.2], [1.6, 0.6, 2.0], "glass"),
                         shape("WheelFL", "Cylinder", [-0.9, 0.3, 1.3], [0.6, 0.15, 0.6], "roof_dark",
                               rotation=[0, 0, 90]),
                         shape("WheelFR", "Cylinder", [0.9, 0.3, 1.3], [0.6, 0.15, 0.6], "roof_dark",
                               rotation=[0, 0, 90]),
                         shape("WheelBL", "Cylinder", [-0.9, 0.3, -1.3], [0.6, 0.15, 0.6], "roof_dark",
                               rotation=[0, 0, 90]),
                         shape("WheelBR", "Cylinder", [0.9, 0.3, -1.3], [0.6, 0.15, 0.6], "roof_dark",
                               rotation=[0, 0, 90])]}


def tree(name, x, z):
    """A tree; like a house, it shrinks away while it hides the leader."""
    return {"name": name, "transform": transform([x, 0, z]),
            "components": [obstacle([0.8, 2.0, 0.8]), {"type": "RayCastObjectScaler"}],
            "children": [shape("Trunk", "Cylinder", [0, 1.0, 0], [0.35, 1.0, 0.35], "tree_trunk"),
                         shape("Crown", "Sphere", [0, 2.7, 0], [2.2, 2.2, 2.2], "tree_leaves")]}


def crates(name, x, z, turn=0):
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [obstacle([2.4, 1.2, 1.2])],
            "children": [shape("CrateA", "Box", [-0.6, 0.6, 0], [1.2, 1.2, 1.2], "crate"),
                         shape("CrateB", "Box", [0.6, 0.5, 0], [1.0, 1.0, 1.0], "crate"),
                         shape("CrateTop", "Box", [-0.5, 1.6, 0], [0.8, 0.8, 0.8], "crate")]}


def sandbags(name, x, z, length, turn=0):
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [obstacle([length, 0.9, 1.0])],
            "children": [shape("Bags", "Box", [0, 0.45, 0], [length, 0.9, 1.0], "sandbag")]}


def container(name, x, z, turn, paint, stacked=False):
    h = 5.2 if stacked else 2.6
    parts = [shape("Box", "Box", [0, 1.3, 0], [2.5, 2.6, 6.0], paint)]
    if stacked:
        other = "container_orange" if paint == "container_green" else "container_green"
        parts.append(shape("Upper", "Box", [0, 3.9, 0.2], [2.5, 2.6, 6.0], other))
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [obstacle([2.5, h, 6.0])], "children": parts}


def fence(name, x, z, length, turn=0):
    return {"name": name, "transform": transform([x, 0, z], [0, turn, 0]),
            "components": [obstacle([length, 1.6, 0.3])],
            "children": [shape("Panel", "Box", [0, 0.8, 0], [length, 1.6, 0.12], "gunmetal")]}


def barrier_post(name, x, z):
    """The checkpoint's boom: a striped post with its arm raised, so the street stays open."""
    return {"name": name, "transform": transform([x, 0, z]),
            "components": [obstacle([0.8, 1.2, 0.8])],
            "children": [shape("Post", "Box", [0, 0.6, 0], [0.6, 1.2, 0.6], "warning_red"),
                         shape("Arm", "Box", [0, 3.0, 0], [0.25, 4.0, 0.25], "barrier_stripe")]}


def lamp(name, x, z):
    return {"name": name, "transform": transform([x, 0, z]),
            "components": [obstacle([0.5, 4.0, 0.5])],
            "children": [shape("Pole", "Cylinder", [0, 2.0, 0], [0.18, 2.0, 0.18], "gunmetal"),
                         shape("Light", "Box", [0, 4.1, 0], [0.6, 0.25, 0.6], "lane_mark")]}


def watch_hut(name, x, z, roof="warning_red"):
    return {"name": name, "transform": transform([x, 0, z]),
            "components": [obstacle([2.4, 2.6, 2.4])],
            "children": [shape("Hut", "Box", [0, 1.2, 0], [2.4, 2.4, 2.4], "sandbag"),
                         shape("Roof", "Box", [0, 2.55, 0], [2.8, 0.3, 2.8], roof),
                         shape("Slot", "Box", [0, 1.6, -1.22], [1.8, 0.4, 0.06], "roof_dark", shadows=False)]}


# ---------------------------------------------------------------------------------------------
# Scene text

def dumps(value, indent=2, level=0):
    """JSON text the way the scenes are read: indented, with short lists of numbers and names on
    one line. `level` indents the whole text by that many steps (for an object placed in a list)."""
    text = json.dumps(value, indent=indent)
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    if level:
        pad = " " * (indent * level)
        text = "\n".join(pad + line if line else line for line in text.split("\n"))
    return text


# ---------------------------------------------------------------------------------------------
# Streets: asphalt with a pavement strip on each long side and dashes down the middle. A street
# runs along x ("ew") or along z ("ns"); `gaps` are stretches along it left without dashes
# (crossings, squares).

def street(name, x0, z0, x1, z1, along, top=0.010, pavement=2.0, dash=3.0, every=10.0, gaps=()):
    """Asphalt whose face lies at `top`, a pavement strip on each long side 0.004 lower and dashes
    down the middle 0.004 higher. A street runs along x ("ew") or along z ("ns"); `gaps` are
    stretches along it left without dashes (crossings, squares, guard posts)."""
    parts = [strip(name, x0, z0, x1, z1, "asphalt", top)]
    low, high = top - 0.004, top + 0.004
    if along == "ns":
        parts += [strip(name + "PavementW", x0 - pavement, z0, x0, z1, "pavement", low),
                  strip(name + "PavementE", x1, z0, x1 + pavement, z1, "pavement", low)]
        lo, hi, mid = z0, z1, (x0 + x1) / 2
    else:
        parts += [strip(name + "PavementS", x0, z0 - pavement, x1, z0, "pavement", low),
                  strip(name + "PavementN", x0, z1, x1, z1 + pavement, "pavement", low)]
        lo, hi, mid = x0, x1, (z0 + z1) / 2
    at, i = lo + 2.0, 0
    while at + dash <= hi - 2.0:
        if not any(g0 - 1 < at + dash and at < g1 + 1 for g0, g1 in gaps):
            if along == "ns":
                parts.append(strip("%sMark%d" % (name, i), mid - 0.15, at, mid + 0.15, at + dash, "lane_mark", high))
            else:
                parts.append(strip("%sMark%d" % (name, i), at, mid - 0.15, at + dash, mid + 0.15, "lane_mark", high))
            i += 1
        at += every
    return parts


# ---------------------------------------------------------------------------------------------
# Footprints: where the pieces of a laid-out tree stand on the ground, for checking a layout
# against the places fighters must reach.

def footprints(node, origin=(0.0, 0.0), yaw=0.0, path=""):
    """(path, centre x, centre z, half width, half depth, yaw in degrees) of every box collider
    that carves the navigation mesh, in level coordinates. Pieces turn only about the vertical."""
    t = node.get("transform", {})
    px, _, pz = t.get("position", [0, 0, 0])
    turn = t.get("rotation", [0, 0, 0])[1]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, z = origin[0] + px * c + pz * s, origin[1] - px * s + pz * c
    here = yaw + turn
    path = path + "/" + node.get("name", "") if path else node.get("name", "")
    out = []
    for comp in node.get("components", []):
        f = comp.get("fields", {})
        if comp.get("type") == "Collider" and f.get("navigation") == "Obstacle":
            out.append((path, x, z, f["size"][0] / 2, f["size"][2] / 2, here))
    for child in node.get("children", []):
        out += footprints(child, (x, z), here, path)
    return out


def gap_to_point(footprint, x, z):
    """How far the point (x, z) is from the edge of a footprint (0 inside)."""
    _, cx, cz, hx, hz, yaw = footprint
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    dx, dz = x - cx, z - cz
    lx, lz = dx * c - dz * s, dx * s + dz * c
    return math.hypot(max(abs(lx) - hx, 0.0), max(abs(lz) - hz, 0.0))


def gap_to_segment(footprint, a, b, step=0.5):
    """How close the straight walk from a to b comes to a footprint."""
    n = max(1, int(math.dist(a, b) / step))
    return min(gap_to_point(footprint, a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1))
