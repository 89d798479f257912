#!/usr/bin/env python3
"""Writes content/templates/zones/*.json: one pay zone template per member of the family, all
made from the one zone layout below (trigger, pad, world canvas with gauge, buy and lock markers
and price, money-sucker particles, token sound, purchase sound). Run it after changing the layout;
the files it writes are the level data the game reads."""
import json
import os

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
            {"id": "lock", "name": "Lock", "active": False,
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
                        {"type": "SoundSource", "fields": {"clipFile": "sounds/pickup.sound.json", "volume": 0.5}},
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for m in MEMBERS:
        with open(os.path.join(OUT, m[0] + ".json"), "w") as f:
            json.dump(zone(*m), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
