#!/usr/bin/env python3
"""The curved world of every level: the ground and everything the town is built of bend down away
from the leader, so that the far streets fall away towards the screen's edges like the skin of a
small planet. The bend belongs to a material: each material the level's ground and town are drawn
with is a "CurvedWorld" material, and the scene's "CurvedWorld" object holds one feeder for each,
writing the bend's centre (the leader) and strength into it every frame: `RoundMesh` for the
ground, `RoundMeshV2` for the rest. A vertex drops by power * d^2 / 100, d being its distance
across the ground from the leader; what lies flat on the ground is drawn as a grid (town.py), so
that it bends as smoothly as the ground.

    scripts/curved_world.py            # every level: the object, the ground grid, the materials
    scripts/curved_world.py --check    # only says which files are not up to date (exit 1)

The level scripts call `with_curved_world` before they write a scene, so a regenerated level keeps
its object; levels 1, 2 and 5 keep theirs when their town is laid out again (make_town.py replaces
only the town)."""
import argparse
import json
import os
import re
import sys

from town import dumps, grid_mesh

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# The bend's strength in each town, tuned on window pictures (scripts/curved-world-screenshots.sh):
# enough that the cross streets arch and the far houses fall away at the top and the sides of the
# screen, little enough that the fights around the leader stand on flat ground (a fighter 10 units
# off stands on ground dropped by POWER; the fighters themselves are not bent). The small towns of
# levels 1, 2 and 5 bend most; the larger ones, whose streets and the docks' water run farther
# ahead, bend less, so that their far ends stay on a phone's tall screen.
POWER = {1: 0.15, 2: 0.15, 3: 0.13, 4: 0.13, 5: 0.15, 6: 0.12, 7: 0.12, 8: 0.13, 9: 0.12, 10: 0.12}
GROUND = "materials/ground.json"
SHADER = "CurvedWorld"


def drawn_materials(node):
    """Every material file the renderers of a scene object and its children draw with."""
    out = []
    for comp in node.get("components", []):
        if comp.get("type") == "MeshRenderer":
            out += comp.get("fields", {}).get("sharedMaterials", [])
    for child in node.get("children", []):
        out += drawn_materials(child)
    return out


def curved_materials(scene):
    """The materials of the level's ground and town, the ground's first."""
    found = []
    for obj in scene["objects"]:
        if obj.get("name") in ("Ground", "Town"):
            found += drawn_materials(obj)
    return [GROUND] + sorted(set(found) - {GROUND})


def curved_world(level, scene):
    centre = {"ref": "leader"}
    power = POWER[level]
    children = []
    for path in curved_materials(scene):
        name = os.path.splitext(os.path.basename(path))[0]
        if path == GROUND:
            feeder = {"type": "RoundMesh", "fields": {"Center": centre, "Material": path, "Power": power,
                                                      "Direction": [0, 0, 0]}}
        else:
            feeder = {"type": "RoundMeshV2", "fields": {"Center": centre, "Material": path, "Power": power,
                                                        "Offset": 0}}
        children.append({"name": name, "components": [feeder]})
    return {"name": "CurvedWorld", "children": children}


def with_curved_world(level, scene):
    """The scene with its "CurvedWorld" object (the last object) made afresh."""
    scene = dict(scene)
    objects = [o for o in scene["objects"] if o.get("name") != "CurvedWorld"]
    scene["objects"] = objects + [curved_world(level, {"objects": objects})]
    return scene


def ground_text(text, scene):
    """The scene text with a ground still drawn as the plane primitive drawn as a grid instead."""
    for obj in scene["objects"]:
        if obj.get("name") != "Ground":
            continue
        scale = obj.get("transform", {}).get("scale", [1, 1, 1])
        mesh = grid_mesh(10 * scale[0], 10 * scale[2])
        start = text.index('"name": "Ground"')
        plane = re.compile(r'"shape":\s*"Plane"')
        found = plane.search(text, start)
        end = text.index('"NavSurface"', start)
        if found and found.start() < end:
            text = text[:found.start()] + '"sharedMesh": "%s"' % mesh + text[found.end():]
    return text


def material_text(path, text):
    doc = json.loads(text)
    if doc.get("shader", "Lit") == SHADER:
        return text
    if "shader" not in doc:
        raise SystemExit("%s: no shader to turn into %s" % (path, SHADER))
    return re.sub(r'("shader":\s*)"[^"]*"', r'\1"%s"' % SHADER, text, count=1)


def main():
    import make_town  # the scene text helpers
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when something is out of date")
    args = parser.parse_args()
    stale = []
    materials = set()
    for level in sorted(POWER):
        path = os.path.join(CONTENT, "scenes", "Level%02d.json" % level)
        with open(path) as f:
            old_text = f.read()
        text = ground_text(old_text, json.loads(old_text))
        scene = json.loads(text)
        others = [o for o in scene["objects"] if o.get("name") != "CurvedWorld"]
        wanted = curved_world(level, {"objects": others})
        materials |= set(curved_materials(scene))
        if [o for o in scene["objects"] if o.get("name") == "CurvedWorld"] != [wanted]:
            # Replace the object in the text (as the last object), the rest of the file as it is.
            at, spans = make_town.object_spans(text)
            for (start, end), obj in zip(spans, scene["objects"]):
                if obj.get("name") == "CurvedWorld":
                    index = spans.index((start, end))
                    text = text[:spans[index - 1][1]] + text[end:]
                    break
            at, spans = make_town.object_spans(text)
            indent = text[at + 1:spans[0][0]]
            last_end = spans[-1][1]
            body = dumps(wanted, level=len(indent.lstrip("\r\n")) // 2).lstrip(" ")
            text = text[:last_end] + "," + indent + body + text[last_end:]
            assert json.loads(text)["objects"][-1] == wanted, path
        if text == old_text:
            continue
        stale.append(path)
        if not args.check:
            with open(path, "w") as f:
                f.write(text)
    for m in sorted(materials):
        path = os.path.join(CONTENT, m)
        with open(path) as f:
            text = f.read()
        new_text = material_text(path, text)
        if new_text != text:
            stale.append(path)
            if not args.check:
                with open(path, "w") as f:
                    f.write(new_text)
    for p in stale:
        print(("out of date: " if args.check else "written: ") + os.path.relpath(p, os.path.join(HERE, "..")))
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
