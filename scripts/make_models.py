#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 files under content/models/ (MIT, like the rest
of the repository; see LICENSES.md).

Every model is built from boxes and prisms, one node per part, each node with its own mesh and a
plain-coloured material. Files are .gltf with the buffer embedded as a data URI, so each model is
one text file a modelling tool can open and replace.

Characters are jointed parts animated by node animation (no skin): Body (the torso, with Head,
ArmL and ArmR, and the Gun in the right hand) and LegL, LegR, the names the engine's clip files
use. Each has the clips Idle, Run, Shoot, Hit and Die. One file per fighter type and side:
gang bandit, enemy bandit, army soldier and base guard.

Buildings per kind (home, pub, garage, barracks, player base, enemy base, house) have walls, a
roof, a door and windows; props are a car, a tree, a fence and a crate.

glTF's axes: +Y up, +Z the model's front, -X its right (the loader mirrors X into the engine's
left-handed frame). Usage: scripts/make_models.py [OUT_DIR]
"""
import base64
import json
import math
import os
import struct
import sys


class Gltf:
    def __init__(self):
        self.nodes, self.meshes, self.materials, self.accessors, self.views = [], [], [], [], []
        self.animations = []
        self.blob = bytearray()
        self.material_index = {}

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.blob.extend(data)
        self.views.append(view)
        return len(self.views) - 1

    def _accessor(self, floats, kind, count, extra=None):
        view = self._view(struct.pack("<%df" % len(floats), *floats))
        a = {"bufferView": view, "componentType": 5126, "count": count, "type": kind}
        a.update(extra or {})
        self.accessors.append(a)
        return len(self.accessors) - 1

    def material(self, name, rgba):
        if name not in self.material_index:
            self.materials.append({"name": name, "pbrMetallicRoughness": {
                "baseColorFactor": list(rgba), "metallicFactor": 0.0, "roughnessFactor": 0.8}})
            self.material_index[name] = len(self.materials) - 1
        return self.material_index[name]

    def mesh(self, name, shapes, material):
        """shapes: list of (vertices, triangles) joined into one primitive."""
        verts, tris = [], []
        for v, t in shapes:
            base = len(verts)
            verts.extend(v)
            tris.extend(i + base for i in t)
        flat = [c for p in verts for c in p]
        lo = [min(p[i] for p in verts) for i in range(3)]
        hi = [max(p[i] for p in verts) for i in range(3)]
        pos = self._accessor(flat, "VEC3", len(verts), {"min": lo, "max": hi})
        view = self._view(struct.pack("<%dH" % len(tris), *tris), 34963)
        self.accessors.append({"bufferView": view, "componentType": 5123, "count": len(tris), "type": "SCALAR"})
        idx = len(self.accessors) - 1
        self.meshes.append({"name": name, "primitives": [
            {"attributes": {"POSITION": pos}, "indices": idx, "material": material, "mode": 4}]})
        return len(self.meshes) - 1

    def node(self, name, mesh=None, translation=None, children=None):
        n = {"name": name}
        if mesh is not None:
            n["mesh"] = mesh
        if translation:
            n["translation"] = list(translation)
        if children:
            n["children"] = children
        self.nodes.append(n)
        return len(self.nodes) - 1

    def animation(self, name, channels):
        """channels: list of (node, path, times, values) with values as tuples."""
        samplers, chans = [], []
        for node, path, times, values in channels:
            width = 4 if path == "rotation" else 3
            t = self._accessor(times, "SCALAR", len(times), {"min": [min(times)], "max": [max(times)]})
            v = self._accessor([c for val in values for c in val], "VEC4" if width == 4 else "VEC3", len(values))
            samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.animations.append({"name": name, "channels": chans, "samplers": samplers})

    def write(self, path, roots):
        doc = {
            "asset": {"version": "2.0", "generator": "scripts/make_models.py",
                      "copyright": "Turfline contributors, MIT licence"},
            "scene": 0, "scenes": [{"nodes": roots}], "nodes": self.nodes, "meshes": self.meshes,
            "materials": self.materials, "accessors": self.accessors, "bufferViews": self.views,
            "buffers": [{"byteLength": len(self.blob),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.blob)).decode()}],
        }
        if self.animations:
            doc["animations"] = self.animations
        with open(path, "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")


def box(cx, cy, cz, sx, sy, sz):
    x0, x1, y0, y1, z0, z1 = cx - sx / 2, cx + sx / 2, cy - sy / 2, cy + sy / 2, cz - sz / 2, cz + sz / 2
    v = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
    # Counter-clockwise seen from outside.
    t = [0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5]
    return v, t


def prism_roof(cx, y0, cz, sx, height, sz):
    """A gable roof along X: two slopes meeting in a ridge."""
    x0, x1, z0, z1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2
    v = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (x0, y0 + height, cz), (x1, y0 + height, cz)]
    t = [0, 4, 5, 0, 5, 1, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2, 0, 1, 2, 0, 2, 3]
    return v, t


def quat_x(deg):
    a = math.radians(deg) / 2
    return (math.sin(a), 0.0, 0.0, math.cos(a))


def quat_z(deg):
    a = math.radians(deg) / 2
    return (0.0, 0.0, math.sin(a), math.cos(a))


SKIN = (0.93, 0.76, 0.62, 1)
DARK = (0.12, 0.12, 0.14, 1)

FIGHTERS = {
    # name: (shirt, trousers, head wear, gun length)
    "fighter_gang": ((0.15, 0.35, 0.85, 1), (0.2, 0.22, 0.3, 1), (0.1, 0.2, 0.6, 1), 0.35),
    "fighter_enemy": ((0.85, 0.15, 0.15, 1), (0.25, 0.1, 0.1, 1), (0.12, 0.12, 0.12, 1), 0.35),
    "soldier_army": ((0.3, 0.42, 0.22, 1), (0.25, 0.3, 0.18, 1), (0.22, 0.3, 0.16, 1), 0.75),
    "soldier_guard": ((0.45, 0.4, 0.3, 1), (0.3, 0.27, 0.2, 1), (0.5, 0.1, 0.1, 1), 0.75),
}


def character(out, name, shirt, trousers, hat, gun):
    g = Gltf()
    m_shirt, m_legs = g.material(name + "_shirt", shirt), g.material(name + "_trousers", trousers)
    m_skin, m_hat, m_gun = g.material("skin", SKIN), g.material(name + "_hat", hat), g.material("gunmetal", DARK)
    head = g.node("Head", g.mesh("Head", [box(0, 0.22, 0, 0.34, 0.34, 0.34)], m_skin), (0, 0.42, 0),
                  [g.node("Hat", g.mesh("Hat", [box(0, 0.44, 0, 0.38, 0.1, 0.4)], m_hat))])
    # The right hand holds the gun; the model's right is -X.
    gun_node = g.node("Gun", g.mesh("Gun", [box(0, 0, gun / 2, 0.08, 0.12, gun), box(0, -0.1, 0.05, 0.06, 0.14, 0.08)], m_gun),
                      (0, -0.5, 0.08))
    arm_r = g.node("ArmR", g.mesh("ArmR", [box(0, -0.27, 0, 0.14, 0.55, 0.14)], m_shirt), (-0.32, 0.3, 0), [gun_node])
    arm_l = g.node("ArmL", g.mesh("ArmL", [box(0, -0.27, 0, 0.14, 0.55, 0.14)], m_shirt), (0.32, 0.3, 0))
    body = g.node("Body", g.mesh("Torso", [box(0, 0.05, 0, 0.5, 0.7, 0.28)], m_shirt), (0, 1.2, 0), [head, arm_l, arm_r])
    leg_l = g.node("LegL", g.mesh("LegL", [box(0, -0.4, 0, 0.18, 0.8, 0.2)], m_legs), (0.13, 0.85, 0))
    leg_r = g.node("LegR", g.mesh("LegR", [box(0, -0.4, 0, 0.18, 0.8, 0.2)], m_legs), (-0.13, 0.85, 0))
    rest = quat_x(0)
    g.animation("Idle", [(body, "translation", [0, 0.6, 1.2], [(0, 1.2, 0), (0, 1.17, 0), (0, 1.2, 0)]),
                         (arm_r, "rotation", [0, 1.2], [quat_x(-20), quat_x(-20)])])
    swing = [0, 0.15, 0.3, 0.45, 0.6]
    g.animation("Run", [(leg_l, "rotation", swing, [quat_x(35), rest, quat_x(-35), rest, quat_x(35)]),
                        (leg_r, "rotation", swing, [quat_x(-35), rest, quat_x(35), rest, quat_x(-35)]),
                        (arm_l, "rotation", swing, [quat_x(-30), rest, quat_x(30), rest, quat_x(-30)]),
                        (arm_r, "rotation", swing, [quat_x(-45), quat_x(-40), quat_x(-45), quat_x(-40), quat_x(-45)]),
                        (body, "translation", swing, [(0, 1.2, 0), (0, 1.26, 0), (0, 1.2, 0), (0, 1.26, 0), (0, 1.2, 0)])])
    g.animation("Shoot", [(arm_r, "rotation", [0, 0.08, 0.3], [quat_x(-90), quat_x(-105), quat_x(-90)]),
                          (arm_l, "rotation", [0, 0.3], [quat_x(-70), quat_x(-70)]),
                          (body, "rotation", [0, 0.08, 0.3], [rest, quat_x(-6), rest])])
    g.animation("Hit", [(body, "rotation", [0, 0.1, 0.35], [rest, quat_x(-18), rest]),
                        (head, "rotation", [0, 0.1, 0.35], [rest, quat_x(-12), rest])])
    g.animation("Die", [(body, "rotation", [0, 0.5, 1.0], [rest, quat_x(-50), quat_x(-88)]),
                        (body, "translation", [0, 0.5, 1.0], [(0, 1.2, 0), (0, 0.9, -0.3), (0, 0.3, -0.7)]),
                        (leg_l, "rotation", [0, 1.0], [rest, quat_x(-70)]),
                        (leg_r, "rotation", [0, 1.0], [rest, quat_x(-80)]),
                        (leg_l, "translation", [0, 1.0], [(0.13, 0.85, 0), (0.13, 0.2, -0.1)]),
                        (leg_r, "translation", [0, 1.0], [(-0.13, 0.85, 0), (-0.13, 0.2, -0.1)]),
                        (arm_l, "rotation", [0, 1.0], [rest, quat_z(60)]),
                        (arm_r, "rotation", [0, 1.0], [rest, quat_z(-60)])])
    g.write(os.path.join(out, name + ".gltf"), [body, leg_l, leg_r])


BUILDINGS = {
    # name: (width, depth, height, wall, roof, gable roof, storeys of windows)
    "home": (8, 7, 4, (0.93, 0.88, 0.75, 1), (0.6, 0.2, 0.15, 1), True, 1),
    "pub": (9, 7, 4.5, (0.55, 0.33, 0.2, 1), (0.25, 0.2, 0.18, 1), True, 1),
    "garage": (7, 8, 3.5, (0.6, 0.62, 0.65, 1), (0.3, 0.32, 0.35, 1), False, 0),
    "barracks": (10, 6, 3.5, (0.45, 0.5, 0.35, 1), (0.3, 0.35, 0.25, 1), True, 1),
    "base_player": (10, 10, 5, (0.3, 0.45, 0.85, 1), (0.2, 0.3, 0.6, 1), False, 1),
    "base_enemy": (10, 10, 5, (0.85, 0.25, 0.2, 1), (0.5, 0.15, 0.12, 1), False, 1),
    "house": (7, 6, 6.5, (0.9, 0.8, 0.55, 1), (0.35, 0.35, 0.4, 1), True, 2),
}


def building(out, name, w, d, h, wall, roof, gable, storeys):
    g = Gltf()
    m_wall, m_roof = g.material(name + "_wall", wall), g.material(name + "_roof", roof)
    m_door, m_glass = g.material("door", (0.35, 0.22, 0.12, 1)), g.material("window", (0.55, 0.75, 0.9, 1))
    walls = g.node("Walls", g.mesh("Walls", [box(0, h / 2, 0, w, h, d)], m_wall))
    if gable:
        roof_mesh = g.mesh("Roof", [prism_roof(0, h, 0, w + 0.6, h * 0.45, d + 0.6)], m_roof)
    else:
        roof_mesh = g.mesh("Roof", [box(0, h + 0.15, 0, w + 0.2, 0.3, d + 0.2),
                                    box(0, h + 0.5, d / 2, w + 0.2, 0.5, 0.2), box(0, h + 0.5, -d / 2, w + 0.2, 0.5, 0.2)], m_roof)
    roof_node = g.node("Roof", roof_mesh)
    door_w = 3.2 if name == "garage" else 1.2
    door_h = 2.8 if name == "garage" else 2.1
    door = g.node("Door", g.mesh("Door", [box(0, door_h / 2, d / 2 + 0.03, door_w, door_h, 0.08)], m_door))
    panes = []
    for storey in range(storeys):
        y = 2.2 + storey * 2.6 if storeys > 1 else h * 0.55
        for x in (-w * 0.32, w * 0.32):
            panes.append(box(x, y, d / 2 + 0.03, 1.1, 1.0, 0.08))
            panes.append(box(x, y, -d / 2 - 0.03, 1.1, 1.0, 0.08))
    roots = [walls, roof_node, door]
    if panes:
        roots.append(g.node("Windows", g.mesh("Windows", panes, m_glass)))
    g.write(os.path.join(out, "building_" + name + ".gltf"), roots)


def props(out):
    g = Gltf()
    paint, glass, tyre = g.material("car_paint", (0.85, 0.2, 0.15, 1)), g.material("glass", (0.5, 0.7, 0.85, 1)), g.material("tyre", DARK)
    body = g.node("Body", g.mesh("Body", [box(0, 0.6, 0, 1.8, 0.6, 4.0)], paint))
    cabin = g.node("Cabin", g.mesh("Cabin", [box(0, 1.15, -0.2, 1.6, 0.55, 2.0)], glass))
    wheels = [g.node("Wheel" + n, g.mesh("Wheel" + n, [box(0, 0, 0, 0.3, 0.7, 0.7)], tyre), (x, 0.35, z))
              for n, x, z in (("FL", 0.85, 1.3), ("FR", -0.85, 1.3), ("BL", 0.85, -1.3), ("BR", -0.85, -1.3))]
    g.write(os.path.join(out, "prop_car.gltf"), [body, cabin] + wheels)

    g = Gltf()
    bark, leaves = g.material("bark", (0.4, 0.27, 0.15, 1)), g.material("leaves", (0.25, 0.6, 0.25, 1))
    trunk = g.node("Trunk", g.mesh("Trunk", [box(0, 1.0, 0, 0.35, 2.0, 0.35)], bark))
    crown = g.node("Crown", g.mesh("Crown", [box(0, 2.6, 0, 2.0, 1.4, 2.0), box(0, 3.5, 0, 1.3, 0.9, 1.3)], leaves))
    g.write(os.path.join(out, "prop_tree.gltf"), [trunk, crown])

    g = Gltf()
    wood = g.material("fence_wood", (0.75, 0.65, 0.5, 1))
    posts = [box(x, 0.5, 0, 0.12, 1.0, 0.12) for x in (-1.5, -0.5, 0.5, 1.5)]
    rails = [box(0, y, 0, 3.2, 0.1, 0.06) for y in (0.35, 0.75)]
    g.write(os.path.join(out, "prop_fence.gltf"), [g.node("Fence", g.mesh("Fence", posts + rails, wood))])

    g = Gltf()
    crate, plank = g.material("crate", (0.7, 0.5, 0.28, 1)), g.material("crate_plank", (0.55, 0.38, 0.2, 1))
    core = g.node("Crate", g.mesh("Crate", [box(0, 0.5, 0, 1.0, 1.0, 1.0)], crate))
    bands = g.node("Planks", g.mesh("Planks", [box(0, 0.5, 0.51, 1.0, 0.15, 0.04), box(0, 0.5, -0.51, 1.0, 0.15, 0.04),
                                               box(0.51, 0.5, 0, 0.04, 0.15, 1.0), box(-0.51, 0.5, 0, 0.04, 0.15, 1.0)], plank))
    g.write(os.path.join(out, "prop_crate.gltf"), [core, bands])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "models")
    os.makedirs(out, exist_ok=True)
    for name, (shirt, trousers, hat, gun) in FIGHTERS.items():
        character(out, name, shirt, trousers, hat, gun)
    for name, spec in BUILDINGS.items():
        building(out, name, *spec)
    props(out)


if __name__ == "__main__":
    main()
