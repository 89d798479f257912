#!/usr/bin/env python3
"""Writes the leader's aura and the fighters' animation-set wiring:
  - materials for the aura circle, the buff star and the two toggle pads;
  - content/templates/zones/AuraToggleZone.json (a trigger pad; `isOn` is set where it is placed);
  - in Leader.json the AuraHolder with its first child Aura (hidden, its "Aura" trigger off);
  - in the army templates an AuraBuff with its hidden StarBuff, and on the fighters an
    AnimatorOverrider with the AnimationTypeSetter that picks their set (on the army units one per
    weapon model, so the set follows the weapon first shown).
Editing the templates in place is idempotent. Run from anywhere after changing a layout."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
TEMPLATES = os.path.join(CONTENT, "templates")
AURA_RADIUS = 4.0

# Fighter template: (set per weapon model or for the whole fighter, animation speed).
UNIT_WEAPON_SETS = {"Weapon_0": "pistol", "Weapon_1": "rifle", "Weapon_2": "heavy"}
FIGHTER_SETS = {
    "EnemyBandit": ("pistol", 1.15),
    "EnemyBandit_Placed": ("pistol", 1.15),
    "EnemyScout": ("pistol", 1.15),
    "PlayerBandit_Head": ("pistol", 1.0),
    "PlayerBandit_OnBase": ("pistol", 1.0),
    "Guard_Soldier": ("rifle", 1.0),
    "Guard_MG": ("heavy", 1.0),
}


def material(name, color, emission):
    return {"name": name, "shader": "Lit", "color": color,
            "floats": {"_Metallic": 0, "_Glossiness": 0.2}, "colors": {"_EmissionColor": emission}}


def disc(name, y, diameter, mat, components=()):
    return {"name": name, "transform": {"position": [0, y, 0], "scale": [diameter, 0.02, diameter]},
            "components": [{"type": "MeshFilter", "fields": {"shape": "Cylinder"}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": [mat], "castShadows": False}}]
            + list(components)}


def toggle_zone():
    return {"root": {"name": "AuraToggleZone",
                     "components": [{"type": "Collider", "fields": {"shape": "Box", "isTrigger": True,
                                                                   "center": [0, 1, 0], "size": [3, 2, 3]}},
                                    {"type": "AuraToggle"}],
                     "children": [disc("Pad", 0.03, 3, "materials/aura_off.json")]}}


def aura_holder():
    aura = {"name": "Aura", "tag": "Aura", "layer": "Default", "active": False,
            "components": [{"type": "Collider", "enabled": False,
                            "fields": {"shape": "Sphere", "isTrigger": True, "center": [0, 1, 0], "radius": AURA_RADIUS}}],
            "children": [disc("Circle", 0.06, 2 * AURA_RADIUS, "materials/aura_circle.json", [{"type": "BuffCircleAnimator"}])]}
    return {"name": "AuraHolder", "components": [{"type": "AuraBuffDisabler"}], "children": [aura]}


def star():
    return {"name": "StarBuff", "active": False, "transform": {"position": [0, 2.6, 0], "scale": [0.35, 0.35, 0.35]},
            "components": [{"type": "MeshFilter", "fields": {"shape": "Sphere"}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": ["materials/star_buff.json"], "castShadows": False}}]}


def find_format(text):
    doc = json.loads(text)
    for indent in (1, 2):
        for tail in ("\n", ""):
            if json.dumps(doc, indent=indent, ensure_ascii=False) + tail == text:
                return indent, tail
    return 1, "\n"


def edit(name, change):
    path = os.path.join(TEMPLATES, name + ".json")
    with open(path) as f:
        text = f.read()
    indent, tail = find_format(text)
    doc = json.loads(text)
    change(doc["root"])
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + tail)


def put_component(obj, component, before=None):
    comps = obj.setdefault("components", [])
    comps[:] = [c for c in comps if c["type"] != component["type"]]
    at = next((i for i, c in enumerate(comps) if c["type"] == before), len(comps))
    comps.insert(at, component)


def put_child(obj, child, first=False):
    kids = obj.setdefault("children", [])
    kids[:] = [c for c in kids if c["name"] != child["name"]]
    kids.insert(0 if first else len(kids), child)


def find(obj, name):
    if obj.get("name") == name:
        return obj
    for c in obj.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def setter(root, set_name, speed):
    return {"type": "AnimationTypeSetter",
            "fields": {"_animatorOverrider": {"ref": root.setdefault("id", "fighter"), "component": "AnimatorOverrider"},
                       "_animatorOverrideController": "animation/%s.clips.json" % set_name, "animSpeedControl": speed}}


def army_unit(root):
    put_component(root, {"type": "AnimatorOverrider"})
    put_component(root, {"type": "AuraBuff", "fields": {"starBuff": {"ref": "starBuff"}}})
    s = star()
    s["id"] = "starBuff"
    put_child(root, s)
    for weapon, set_name in UNIT_WEAPON_SETS.items():
        put_component(find(root, weapon), setter(root, set_name, 1.0))


def army_vehicle(root):
    s = star()
    s["id"] = "starBuff"
    s["transform"]["position"] = [0, 3.4, 0]
    put_child(root, s)
    put_component(root, {"type": "AuraBuff", "fields": {"starBuff": {"ref": "starBuff"}}})


def fighter(set_name, speed):
    def change(root):
        put_component(root, {"type": "AnimatorOverrider"})
        put_component(root, setter(root, set_name, speed))
    return change


def main():
    mats = {
        "aura_circle": material("Aura circle", [0.35, 0.85, 1, 0.6], [0.2, 0.5, 0.7, 1]),
        "aura_on": material("Aura on pad", [0.3, 0.8, 1, 1], [0.15, 0.4, 0.55, 1]),
        "aura_off": material("Aura off pad", [0.45, 0.45, 0.5, 1], [0.05, 0.05, 0.06, 1]),
        "star_buff": material("Buff star", [1, 0.85, 0.2, 1], [0.8, 0.6, 0.1, 1]),
    }
    for name, doc in mats.items():
        with open(os.path.join(CONTENT, "materials", name + ".json"), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
    with open(os.path.join(TEMPLATES, "zones", "AuraToggleZone.json"), "w") as f:
        json.dump(toggle_zone(), f, indent=1)
        f.write("\n")
    edit("Leader", lambda root: put_child(root, aura_holder()))
    for tier in range(4):
        edit("ArmyUnit_T%d" % tier, army_unit)
    edit("ArmyVehicle", army_vehicle)
    for name, (set_name, speed) in FIGHTER_SETS.items():
        edit(name, fighter(set_name, speed))


if __name__ == "__main__":
    main()
