#!/usr/bin/env python3
"""Writes the weapon reforger's templates: content/templates/sets/ReforgerSet.json (its pay zone,
the machine with belt, press and path, the feed zone, the weapon stack and the upgrade zone),
content/templates/zones/ReforgeUpgradeZone.json (the upgrade's pay zone, the shared zone layout)
and content/templates/ReforgedGun_1.json / _2.json (the finished weapons on the stack).
Run it after changing the layout; the files it writes are the level data the game reads."""
import json
import os

from make_pay_zone_templates import box, holder, ref, trigger, zone, zone_instance

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
METAL, BELT, GOLD = "materials/gunmetal.json", "materials/asphalt.json", "materials/dollar.json"

# The path of the carried blank along the belt (local to the house): in, through the press, out.
PATH = [[-3, 0.9, 0], [-1.2, 0.9, 0], [0, 0.9, 0], [1.2, 0.9, 0], [3, 0.9, 0]]


def particles(id_, name, pos, color):
    return {"id": id_, "name": name, "transform": {"position": pos},
            "components": [{"type": "ParticleEffect",
                            "fields": {"loop": False, "playOnAwake": False, "emissionRate": 40, "duration": 0.3,
                                       "startColor": color, "startSize": 0.25}}]}


def gun_model(name, scale, material, active=True):
    o = box(name, [0, 0, 0], scale, material)
    if not active:
        o["active"] = False
    return o


def feed_zone():
    canvas = {
        "name": "Canvas", "transform": {"position": [0, 3.2, 0], "rotation": [55.83, 0, 0]},
        "components": [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                       {"type": "Rect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                   "anchoredPosition": [0, 0], "size": [2.6, 1.2]}}],
        "children": [
            {"id": "feedGlow", "name": "Glow",
             "components": [{"type": "Rect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                        "anchoredPosition": [0, 0], "size": [2.6, 1.2]}},
                            {"type": "Image", "fields": {"color": [0.95, 0.75, 0.2, 0], "raycastTarget": False}}]},
            {"id": "feedPrice", "name": "Price",
             "components": [{"type": "Rect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                        "anchoredPosition": [0, 0], "size": [2.4, 1]}},
                            {"type": "Label", "fields": {"text": "0", "fontSize": 0.6}}]},
        ],
    }
    fields = {
        "fillUpgradeImage": ref("feedGlow", "Image"),
        "gun": ["templates/ReforgedGun_1.json", "templates/ReforgedGun_2.json"],
        "dollar": "templates/GunToken.json",
        "moneySpendingSound": ref("feed", "SoundSource"),
        "storeGunsPoint": ref("storage"),
        "gunsConveer": ref("beltEnd"),
        "costOfOneWeapons": [10, 15],
        "_reforgeWeaponUpgradeController": ref("upgradeZone/zone", "ReforgeWeaponUpgradeController"),
        "priceText": ref("feedPrice", "Label"),
        "renderer": ref("belt", "MeshRenderer"),
        "pressHand": ref("press"),
        "_particleReforging": ref("sparks", "ParticleEffect"),
        "poofEffect": ref("poof", "ParticleEffect"),
        "weaponsParent": ref("carried"),
        "points": [ref("p%d" % i) for i in range(len(PATH))],
    }
    return {"id": "feed", "name": "FeedZone", "transform": {"position": [0, 0, -3]},
            "components": [trigger([3, 2, 3]),
                           {"type": "SoundSource", "fields": {"clipFile": "sounds/pay_tick.sound.json", "volume": 0.5}},
                           {"type": "ReforgeWeaponsController", "fields": fields}],
            "children": [box("Pad", [0, 0.03, 0], [3, 0.05, 3], "materials/pay_pad.json"), canvas]}


def machine():
    parts = [
        box("PostL", [0, 1.5, -0.9], [0.3, 3, 0.3], METAL),
        box("PostR", [0, 1.5, 0.9], [0.3, 3, 0.3], METAL),
        box("Beam", [0, 3.1, 0], [0.5, 0.3, 2.1], METAL),
        box("Press", [0, 2.2, 0], [1.1, 0.6, 1.1], METAL, id="press"),
        box("Belt", [0, 0.45, 0], [6.5, 0.3, 1.2], BELT, id="belt"),
        holder("Carried", PATH[0], [gun_model("Blank", [0.9, 0.25, 0.3], METAL),
                                    gun_model("Gun_1", [1.0, 0.3, 0.3], GOLD, active=False),
                                    gun_model("Gun_2", [1.2, 0.35, 0.35], GOLD, active=False)], "carried"),
        holder("BeltEnd", [3.3, 1.4, 0], [], "beltEnd"),
        particles("sparks", "Sparks", [0, 1.2, 0], [1, 0.8, 0.3, 1]),
        particles("poof", "Poof", PATH[4], [0.8, 0.8, 0.8, 1]),
    ]
    parts += [holder("P%d" % i, p, [], "p%d" % i) for i, p in enumerate(PATH)]
    parts.append(feed_zone())
    # The stack's pad stands beside the storage point: the point's children are the weapons alone.
    parts.append(box("StackPad", [5, 0.05, 0], [2, 0.1, 2], METAL))
    parts.append({"id": "storage", "name": "Storage", "transform": {"position": [5, 0.2, 0]},
                  "components": [trigger([2, 2, 2]),
                                 {"type": "ReforgedWeaponsChanger", "fields": {
                                     "_reforgeWeaponUpgradeController":
                                         ref("upgradeZone/zone", "ReforgeWeaponUpgradeController")}}]})
    return parts


def reforger_set():
    upgrade = zone_instance("ReforgeUpgradeZone", "ReforgeUpgradeZone", [9, 0, 0], "ReforgeWeaponUpgradeController",
                            [("rankLvlUnlock", 14), ("capacityPerUpgrade", 10)], "upgradeZone")
    return {"root": holder("ReforgerSet", [0, 0, 0], [
        zone_instance("ReforgerZone", "ReforgerZone", [0, 0, 0], "WeaponReforgerUnlockController",
                      [("reforgerHouse", ref("house"))]),
        holder("ReforgerHouse", [0, 0, 5], machine(), "house"),
        upgrade,
    ], components=[{"type": "ReforgeActivator", "fields": {"_baseUtilitesLvlsUnlocking": "settings/UtilLvls.json"}}])}


def gun(level, scale):
    return {"root": {"name": "ReforgedGun_%d" % level, "children": [box("Gun", [0, 0, 0], scale, GOLD)]}}


def main():
    files = {
        os.path.join(CONTENT, "templates", "sets", "ReforgerSet.json"): reforger_set(),
        os.path.join(CONTENT, "templates", "zones", "ReforgeUpgradeZone.json"):
            zone("ReforgeUpgradeZone", "ReforgeWeaponUpgradeController", "dollar", "templates/GunToken.json", False,
                 {}),
        os.path.join(CONTENT, "templates", "ReforgedGun_1.json"): gun(1, [1.0, 0.3, 0.3]),
        os.path.join(CONTENT, "templates", "ReforgedGun_2.json"): gun(2, [1.2, 0.35, 0.35]),
    }
    for path, data in files.items():
        with open(path, "w") as f:
            f.write(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
