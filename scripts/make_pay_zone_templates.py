#!/usr/bin/env python3
"""Writes content/templates/zones/*.json: one pay zone template per member of the family, all
made from the one zone layout below (trigger, pad, world canvas with gauge, buy and lock markers
and price, money-sucker particles, token sound, purchase sound). Run it after changing the layout;
the files it writes are the level data the game reads."""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "templates", "zones")

COSTS = "settings/HouseCosts.json"

# name, component, token field, token template, particles, extra fields of the component
MEMBERS = [
    ("HQZone", "BaseUnlockController", "dollar", "templates/DollarToken.json", True, {}),
    ("WeaponHouseZone", "WeaponHouseUnlockController", "dollar", "templates/DollarToken.json", True,
     {"playerMat": "materials/player_base.json", "unBoughtMat": "materials/unbought_base.json"}),
    ("CarZone", "CarUnlockController", "dollar", "templates/DollarToken.json", True, {"rankLvlUnlock": 10}),
    ("BikeZone", "MotocycleUnlockController", "gun", "templates/GunToken.json", False, {"rankLvlUnlock": 8}),
    ("PubZone", "PubUnlockController", "dollar", "templates/DollarToken.json", True,
     {"_baseUtilitesLvlsUnlocking": "settings/UtilLvls.json", "_pubLvlsUnlocking": "settings/PubLvls.json"}),
    ("RingZone", "PubRingUnLockController", "dollar", "templates/DollarToken.json", True, {}),
    ("ReforgerZone", "WeaponReforgerUnlockController", "dollar", "templates/DollarToken.json", False, {}),
    ("RocketUnlockZone", "RocketLaunchUnlockController", "dollar", "templates/DollarToken.json", True, {}),
    ("SniperUnlockZone", "SniperModeUnlockController", "dollar", "templates/DollarToken.json", True, {}),
    ("TowerZone", "SniperUnitTowerUnlocker", "dollar", "templates/DollarToken.json", False, {"rankLvlUnlock": 11}),
    ("ReBuyZone", "MotoBikeReBuy", "gun", "templates/GunToken.json", False, {}),
]


def rect(pos, size):
    return {"type": "Rect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                        "anchoredPosition": pos, "size": size}}


def image(color, **extra):
    fields = {"color": color, "raycastTarget": False}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def label(text, size):
    return {"type": "Label", "fields": {"text": text, "fontSize": size}}


def canvas():
    return {
        "name": "Canvas",
        "transform": {"position": [0, 3.2, 0], "rotation": [55.83, 0, 0]},
        "components": [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}, rect([0, 0], [2.6, 1.6])],
        "children": [
            {"name": "Back", "components": [rect([0, 0], [2.6, 1.6]), image([0.1, 0.1, 0.1, 0.75])]},
            {"id": "gauge", "name": "Gauge",
             "components": [rect([0, -0.6], [2.6, 0.3]),
                            image([0.3, 0.9, 0.3, 1], fillMethod="Horizontal", fillAmount=0)]},
            {"id": "buy", "name": "Buy",
             "components": [rect([-0.8, 0.25], [0.8, 0.8]), image([0.2, 0.7, 0.2, 1])],
             "children": [{"name": "Text", "components": [rect([0, 0], [0.8, 0.8]), label("$", 0.6)]}]},
            # Shown as authored: an open gate hides it, a closed one leaves it shown.
            {"id": "lock", "name": "Lock",
             "components": [rect([-0.8, 0.25], [0.8, 0.8]), image([0.45, 0.45, 0.5, 1])],
             "children": [{"name": "Text", "components": [rect([0, 0], [0.8, 0.8]), label("X", 0.6)]}]},
            {"id": "price", "name": "Price", "components": [rect([0.45, 0.25], [1.6, 0.8]), label("0", 0.6)]},
        ],
    }


def zone(name, component, token_field, token, particles, extra):
    fields = {
        "fillUpgradeImage": {"ref": "gauge", "component": "Image"},
        "buyImage": {"ref": "buy", "component": "Image"},
        "lockIcon": {"ref": "lock", "component": "Image"},
        "requiredMoneyText": {"ref": "price", "component": "Label"},
        token_field: token,
        "audio": {"ref": "purchase", "component": "SoundSource"},
        "moneySpendingSound": {"ref": "zone", "component": "SoundSource"},
        "_housesCostManagerScriptableObject": COSTS,
    }
    if particles:
        fields["moneySucker"] = {"ref": "sucker", "component": "ParticleEffect"}
    fields.update(extra)
    children = [
        {"name": "Pad", "transform": {"position": [0, 0.03, 0], "scale": [3, 0.05, 3]},
         "components": [{"type": "MeshFilter", "fields": {"shape": "Box"}},
                        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["materials/pay_pad.json"],
                                                            "castShadows": False}}]},
        canvas(),
    ]
    if particles:
        children.append({"id": "sucker", "name": "MoneySucker", "transform": {"position": [0, 1, 0]},
                         "components": [{"type": "ParticleEffect",
                                         "fields": {"loop": True, "playOnAwake": False, "emissionRate": 25,
                                                    "startColor": [0.3, 0.9, 0.3, 1], "startSize": 0.2}}]})
    return {
        "root": {
            "name": name,
            "children": [
                {
                    "id": "zone",
                    "name": "Zone",
                    "components": [
                        {"type": "Collider", "fields": {"shape": "Box", "isTrigger": True, "center": [0, 1, 0],
                                                        "size": [3, 2, 3]}},
                        {"type": "SoundSource", "fields": {"clipFile": "sounds/pay_tick.sound.json", "volume": 0.5}},
                        {"type": component, "fields": fields},
                    ],
                    "children": children,
                },
                # Off the zone's object: the zone hides itself in the frame the purchase completes.
                {"id": "purchase", "name": "PurchaseSound",
                 "components": [{"type": "SoundSource", "fields": {"clipFile": "sounds/completion_jingle.sound.json"}}]},
            ],
        }
    }


def zone_files():
    return {os.path.join(OUT, m[0] + ".json"): {**zone(*m)} for m in MEMBERS}


# --- Facility sets: a zone with the objects it opens (content/templates/sets) -------------------
SETS = os.path.join(HERE, "..", "content", "templates", "sets")


def box(name, pos, scale, material, **extra):
    o = {"name": name, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshFilter", "fields": {"shape": "Box"}},
                        {"type": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]}
    o.update(extra)
    return o


def holder(name, pos, children, id_=None, active=True, components=None):
    o = {"name": name, "transform": {"position": pos}, "children": children}
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    return o


def trigger(size):
    return {"type": "Collider", "fields": {"shape": "Box", "isTrigger": True, "center": [0, 0.5, 0], "size": size}}


def pad(id_, name, pos):
    # The facility's buttons: a pad the leader steps on, its trigger enabled once bought.
    return holder(name, pos, [box("Pad", [0, 0.03, 0], [2.5, 0.05, 2.5], "materials/attack_pad.json")], id_,
                  components=[trigger([2.5, 1, 2.5])])


def zone_instance(templ, name, pos, component, fields, id_=None):
    o = {"template": "templates/zones/%s.json" % templ, "name": name, "transform": {"position": pos},
         "overrides": [{"object": "Zone", "component": component, "field": f, "value": v} for f, v in fields]}
    if id_:
        o["id"] = id_
    return o


def timer_instance(name, pos, timer_id, asset):
    return {"template": "templates/TimerCanvas.json", "id": "timer", "name": name, "transform": {"position": pos},
            "overrides": [{"object": "Label", "component": "Timer", "field": "id", "value": timer_id},
                          {"object": "Label", "component": "Timer", "field": "_timerScriptableObject", "value": asset},
                          {"object": "Gauge", "component": "TimeFillingImage", "field": "_timerScriptableObject",
                           "value": asset}]}


def ref(id_, component=None):
    r = {"ref": id_}
    if component:
        r["component"] = component
    return r


def timed_refs():
    return [("weaponButtons", ref("pad")), ("timerCanvas", ref("timer")), ("buttonsCollider", ref("pad", "Collider"))]


def sets():
    wall, roof = "materials/house_wall.json", "materials/roof.json"
    metal = "materials/gunmetal.json"
    return {
        "CarSet": holder("CarSet", [0, 0, 0], [
            zone_instance("CarZone", "CarZone", [0, 0, 0], "CarUnlockController",
                          [("carGarageParent", ref("garage")), ("canvasBenzin", ref("fuel"))] + timed_refs()),
            holder("GarageParent", [0, 0, 6], [box("Garage", [0, 1.5, 0], [6, 3, 5], wall),
                                               box("Car", [0, 0.6, -3.5], [1.8, 1.2, 3.5], metal)], "garage"),
            pad("pad", "CarLaunchPad", [4, 0, 2]),
            holder("FuelCanvas", [0, 3.5, 2.5], [], "fuel"),
            timer_instance("CarTimerCanvas", [0, 4.5, 6], 1, "settings/TimerCar.json"),
        ]),
        "RocketSet": holder("RocketSet", [0, 0, 0], [
            zone_instance("RocketUnlockZone", "RocketUnlockZone", [0, 0, 0], "RocketLaunchUnlockController",
                          [("rocketLauncherParent", ref("launcher")), ("rocketsObject", ref("rockets"))] + timed_refs()),
            holder("LauncherParent", [0, 0, 5], [box("Base", [0, 0.5, 0], [3, 1, 3], metal),
                                                 box("Tube", [0, 1.6, 0], [0.8, 0.8, 3], metal)], "launcher"),
            holder("RocketsObject", [0, 1.6, 6.6], [box("Rocket", [0, 0, 0], [0.4, 0.4, 1], "materials/bullet.json")],
                   "rockets"),
            pad("pad", "RocketPad", [4, 0, 2]),
            timer_instance("RocketTimerCanvas", [0, 4, 5], 2, "settings/TimerRocket.json"),
        ]),
        "SniperSet": holder("SniperSet", [0, 0, 0], [
            zone_instance("SniperUnlockZone", "SniperUnlockZone", [0, 0, 0], "SniperModeUnlockController",
                          [("sniperWholeHouse", ref("house"))] + timed_refs()),
            holder("SniperHouse", [0, 0, 5], [box("Tower", [0, 2.5, 0], [2.5, 5, 2.5], wall),
                                              box("Roof", [0, 5.2, 0], [3, 0.4, 3], roof)], "house"),
            pad("pad", "SniperPad", [4, 0, 2]),
            timer_instance("SniperTimerCanvas", [0, 7, 5], 3, "settings/TimerSniper.json"),
        ]),
        "BikeSet": holder("BikeSet", [0, 0, 0], [
            zone_instance("BikeZone", "BikeZone", [0, 0, 0], "MotocycleUnlockController",
                          [("bikeHouse", ref("house")), ("motoBike", ref("bike")), ("rebuyButton", ref("rebuy"))]),
            holder("BikeHouse", [0, 0, 5], [box("Shed", [0, 1.25, 0], [4, 2.5, 3], wall)], "house"),
            holder("Bike", [3, 0, 3], [box("Frame", [0, 0.5, 0], [0.4, 0.8, 1.8], metal)], "bike", active=False),
            dict(zone_instance("ReBuyZone", "ReBuyZone", [-4, 0, 2], "MotoBikeReBuy", [("bikeHouse", ref("bike"))]),
                 id="rebuy", active=False),
        ]),
        "ReforgerSet": holder("ReforgerSet", [0, 0, 0], [
            zone_instance("ReforgerZone", "ReforgerZone", [0, 0, 0], "WeaponReforgerUnlockController",
                          [("reforgerHouse", ref("house"))]),
            holder("ReforgerHouse", [0, 0, 5], [box("Press", [0, 1.5, 0], [4, 3, 3], metal)], "house"),
        ]),
        "TowerSet": holder("TowerSet", [0, 0, 0], [
            zone_instance("TowerZone", "TowerZone_0", [0, 0, 0], "SniperUnitTowerUnlocker",
                          [("sniperTower", ref("tower0")), ("sniperID", 0), ("rankLvlUnlock", 11)]),
            holder("Tower_0", [0, 0, 4], [box("Tower", [0, 3, 0], [2, 6, 2], wall)], "tower0"),
            zone_instance("TowerZone", "TowerZone_1", [8, 0, 0], "SniperUnitTowerUnlocker",
                          [("sniperTower", ref("tower1")), ("sniperID", 1), ("rankLvlUnlock", 12)]),
            holder("Tower_1", [8, 0, 4], [box("Tower", [0, 3, 0], [2, 6, 2], wall)], "tower1"),
        ]),
        "WeaponHouseSet": holder("WeaponHouseSet", [0, 0, 0], [
            zone_instance("WeaponHouseZone", "WeaponHouseZone", [0, 0, 0], "WeaponHouseUnlockController",
                          [("weaponBuilding", ref("building")), ("weaponButtons", ref("rack")),
                           ("buttonsCollider", ref("rack", "Collider"))], "weaponZone"),
            # The house look without its collider: the sets stay out of the navigation mesh.
            {"id": "building", "name": "WeaponHouse", "transform": {"position": [0, 0, 6]},
             "components": [{"type": "MeshFilter", "fields": {"sharedMesh": "meshes/house.json"}},
                            {"type": "MeshRenderer", "fields": {"sharedMaterials": [
                                wall, "materials/glass.json", roof]}}]},
            holder("WeaponRack", [4, 0, 3], [box("Rack", [0, 0.75, 0], [2, 1.5, 0.4], metal)], "rack",
                   components=[trigger([2, 1, 1])]),
        ]),
        "HQSet": holder("HQSet", [0, 0, 0], [
            zone_instance("HQZone", "HQZone", [0, 0, 0], "BaseUnlockController",
                          [("baseBuildings", [ref("hq")])], "hqZone"),
            holder("HQBuildings", [0, 0, 6], [box("HQ", [0, 2, 0], [7, 4, 5], wall),
                                              box("Roof", [0, 4.2, 0], [7.5, 0.4, 5.5], roof)], "hq"),
        ]),
    }


def set_files():
    return {os.path.join(SETS, name + ".json"): {"root": root} for name, root in sets().items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--overwrite", action="store_true",
                        help="write the files even where they differ from what this script makes")
    args = parser.parse_args()
    files = {path: json.dumps(data, indent=1) + "\n" for path, data in {**zone_files(), **set_files()}.items()}
    changed = []
    for path, text in files.items():
        try:
            with open(path) as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        changed.append(path)
    if changed and not args.overwrite:
        # Several of these templates were tuned by hand after they were first written (their look,
        # the bike's and the sniper's parts): overwriting them would undo that work.
        print("these templates differ from what this script makes; nothing written:", file=sys.stderr)
        for path in changed:
            print("  " + os.path.relpath(path, os.path.join(HERE, "..")), file=sys.stderr)
        print("run with --overwrite to replace them anyway", file=sys.stderr)
        sys.exit(1)
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SETS, exist_ok=True)
    for path in changed:
        with open(path, "w") as f:
            f.write(files[path])


if __name__ == "__main__":
    main()
