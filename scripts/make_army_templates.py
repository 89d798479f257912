#!/usr/bin/env python3
"""Writes the army's progress templates: the upgrade pads of the home area
(content/templates/sets/UpgradePadsSet.json), the army's interface in every level's HUD
(content/templates/ArmyProgressUI.json: rank and weapon ladders, rank information, the rank
pop-up, the added-positions label) and level 1's flag gate (content/templates/FlagGate.json).
Run it after changing a layout; the files it writes are the level data the game reads."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "..", "content", "templates")

RANKS = ["RECRUIT", "PRIVATE", "PRIVATE 1ST", "CORPORAL", "SERGEANT", "STAFF SERGEANT", "MASTER SERGEANT",
         "SERGEANT MAJOR", "WARRANT OFFICER", "LIEUTENANT", "1ST LIEUTENANT", "CAPTAIN", "MAJOR",
         "LT COLONEL", "COLONEL", "GENERAL", "BOSS"]
WEAPON_TIERS = 4


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "Rect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                        "anchoredPosition": pos, "size": size}}


def stretched():
    """The whole screen: children anchored to a corner stay in that corner in every window shape."""
    return {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                        "size": [0, 0]}}


def image(color, **extra):
    fields = {"color": color, "raycastTarget": False}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def label(text, size, **extra):
    fields = {"text": text, "fontSize": size}
    fields.update(extra)
    return {"type": "Label", "fields": fields}


def node(name, components=None, children=None, id_=None, pos=None, active=True, rotation=None, scale=None):
    o = {"name": name}
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = pos
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(name, pos, scale, material, collider=False):
    comps = [{"type": "MeshFilter", "fields": {"shape": "Box"}},
             {"type": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]
    if collider:
        comps.append({"type": "Collider", "fields": {"shape": "Box"}})
    return node(name, comps, pos=pos, scale=scale)


def ref(id_, component=None):
    r = {"ref": id_}
    if component:
        r["component"] = component
    return r


# --- The upgrade pads -------------------------------------------------------------------------

def world_canvas(children, pos=(0, 3.2, 0), size=(2.6, 1.6)):
    return node("Canvas", [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}, rect([0, 0], list(size))],
                [node("Back", [rect([0, 0], list(size)), image([0.1, 0.1, 0.1, 0.75])])] + children,
                pos=list(pos), rotation=[55.83, 0, 0])


def pad_object(prefix, component, fields, canvas_children, material="materials/pay_pad.json", active=True, extra=None):
    """A pad: its trigger, the pad component, the token sound, the pad mesh, a world canvas with
    the gauge, and the money-sucker particles."""
    fields = dict(fields)
    fields.update({"moneySucker": ref(prefix + "Sucker", "ParticleEffect"),
                   "fillUpgradeImage": ref(prefix + "Gauge", "Image"),
                   "moneySpendingSound": ref(prefix, "SoundSource")})
    gauge = node("Gauge", [rect([0, -0.6], [2.6, 0.3]), image([0.3, 0.9, 0.3, 1], fillMethod="Horizontal", fillAmount=0)],
                 id_=prefix + "Gauge")
    o = node(prefix[0].upper() + prefix[1:], [
        {"type": "Collider", "fields": {"shape": "Box", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 3]}},
        {"type": "SoundSource", "fields": {"clipFile": "sounds/pay_tick.sound.json", "volume": 0.5}},
        {"type": component, "fields": fields},
    ], [
        node("Pad", [{"type": "MeshFilter", "fields": {"shape": "Box"}},
                     {"type": "MeshRenderer", "fields": {"sharedMaterials": [material], "castShadows": False}}],
             pos=[0, 0.03, 0], scale=[3, 0.05, 3]),
        world_canvas([gauge] + canvas_children),
        node("MoneySucker", [{"type": "ParticleEffect", "fields": {
            "loop": True, "playOnAwake": False, "emissionRate": 25, "startColor": [0.3, 0.9, 0.3, 1],
            "startSize": 0.2}}], id_=prefix + "Sucker", pos=[0, 1, 0]),
    ] + (extra or []), id_=prefix, active=active)
    return o


def caption(name, text, pos, size=(2.4, 0.6), id_=None, active=True, font=0.45):
    return node(name, [rect(list(pos), list(size)), label(text, font)], id_=id_, active=active)


def count_pad(pos):
    o = pad_object("countPad", "UnitsCountupgradeSystem", {
        "dollar": "templates/DollarToken.json",
        "textMoney": ref("countPrice"),
        "textMaxUpgradeForLvl": ref("countMax"),
    }, [
        caption("Title", "SQUAD +1", [0, 0.5]),
        caption("Price", "100", [0, -0.1], id_="countPrice"),
        caption("MaxForLevel", "MAX FOR LEVEL", [0, -0.1], id_="countMax", active=False, font=0.35),
    ])
    o["transform"] = {"position": pos}
    return o


def level_pad(pos):
    o = pad_object("levelPad", "UnitLvlUpgradeSystem", {
        "guns": ["templates/GunToken.json"],
        "priceText": ref("levelPrice", "Label"),
    }, [
        caption("Lvl", "LVL 1", [0, 0.5], id_="levelLvl"),
        caption("Price", "100", [0, -0.1], id_="levelPrice"),
    ], material="materials/attack_pad.json")
    o["transform"] = {"position": pos}
    # The unit level's label lives on the pad's canvas.
    canvas = o["children"][1]
    for c in canvas["children"]:
        if c.get("id") == "levelLvl":
            c["components"].append({"type": "UnitLvlTextShower"})
    return o


def vehicle_pad(i, pos, active):
    prefix = "vehiclePad%d" % i
    o = pad_object(prefix, "VehicleCountUpgradeSystem", {
        "dollar": "templates/DollarToken.json",
        "wheelImage": ref(prefix + "Wheel", "Image"),
        "vehiclePrice": ref(prefix + "Price"),
        "rankLvlUnlock": 6,
    }, [
        node("Wheel", [rect([-0.8, 0.25], [0.8, 0.8]), image([0.9, 0.9, 0.9, 1])], id_=prefix + "Wheel"),
        node("Price", [rect([0.45, 0.25], [1.6, 0.8])],
             [node("Text", [rect([0, 0], [1.6, 0.8]), label("100", 0.6)])], id_=prefix + "Price", active=False),
    ], active=active)
    o["name"] = "VehiclePad_%d" % i
    o["transform"] = {"position": pos}
    return o


def upgrade_pads_set():
    capacity = node("CapacityCanvas", [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}, rect([0, 0], [3, 0.8])], [
        node("Icon", [rect([-1.2, 0], [0.6, 0.6]), image([0.2, 0.5, 0.95, 1])], id_="capacityIcon"),
        node("Capacity", [rect([0.3, 0], [2.4, 0.6]), label("CAPACITY 5", 0.4),
                          {"type": "CapacityTextShower",
                           "fields": {"countImageIcon": ref("capacityIcon", "Image"), "textMaxObj": ref("capacityMax")}}]),
        caption("Max", "MAX", [1.6, 0], size=(0.8, 0.6), id_="capacityMax", active=False),
    ], pos=[0, 5, 1.5], rotation=[55.83, 0, 0])
    vehicles = node("VehiclePads", [{"type": "VehicleButtonsManager"}],
                    [vehicle_pad(i, [i * -4.5, 0, 0], i == 0) for i in range(3)], pos=[0, 0, -5])
    lock = node("VehicleLock", [{"type": "LockVehicleUpgradeImageEnabler", "fields": {"rankLvlUnlock": 6}}], [
        node("LockCanvas", [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}, rect([0, 0], [1.4, 0.8])], [
            node("Back", [rect([0, 0], [1.4, 0.8]), image([0.45, 0.45, 0.5, 1])]),
            caption("Text", "RANK 5", [0, 0], size=(1.4, 0.6), font=0.35),
        ], rotation=[55.83, 0, 0]),
    ], pos=[0, 4.6, -5])
    return node("UpgradePadsSet", None, [
        count_pad([0, 0, 0]),
        capacity,
        level_pad([-5, 0, 0]),
        vehicles,
        lock,
    ], pos=[0, 0, 0])


# --- The army's interface -------------------------------------------------------------------

def badge(name, text, color, size=(150, 150)):
    return node(name, [rect([0, 0], list(size)), image(color, sprite="button")],
                [node("Text", [rect([0, 0], list(size)), label(text, 34)])], active=False)


def army_progress_ui():
    rank_icons = [badge("Rank_%02d" % (i + 1), str(i + 1), [0.85, 0.65, 0.15, 1]) for i in range(len(RANKS))]
    weapon_icons = [badge("Weapon_%d" % (i + 1), "GUN %d" % (i + 1), [0.35, 0.35, 0.4, 1]) for i in range(WEAPON_TIERS)]
    info = [node("Info_%02d" % (i + 1), [rect([0, 0], [360, 60]), label(name, 30)], active=False)
            for i, name in enumerate(RANKS)]
    popup_panel = node("Panel", [rect([0, 0], [760, 620]), image([0.08, 0.08, 0.12, 0.92], raycastTarget=True)], [
        # A light turning behind the words, on real time: the pop-up stops the game.
        node("Light", [rect([0, 60], [560, 560]), image([1, 0.85, 0.35, 0.35], texture="ui/star.png"),
                       {"type": "LightEffectRotator", "fields": {"direction": 1, "speed": 90}}]),
        node("Title", [rect([0, 180], [700, 120]), label("NEW RANK!", 70)]),
        node("Body", [rect([0, 40], [700, 90]), label("MORE OF THE TOWN OPENS UP", 34)]),
        node("CloseButton", [rect([0, -170], [360, 140]), image([0.2, 0.7, 0.2, 1], sprite="button", raycastTarget=True),
                             {"type": "Button", "fields": {"onClick": [
                                 {"target": ref("rankPopUp", "PopUpRanksManager"), "op": "PopUpZirazNextRank"}]}}],
             [node("Text", [rect([0, 0], [360, 140]), label("GREAT!", 50)])]),
    ], id_="rankPopUpPanel")
    return {"root": node("ArmyProgress", [stretched()], [
        node("RankLadder", [rect([-110, -280], [150, 150], anchor=(1, 1)), {"type": "RankIconsManager"}], rank_icons,
             id_="rankLadder"),
        node("RankInfo", [rect([-230, -385], [420, 60], anchor=(1, 1)), {"type": "RankInfoShower"}], info),
        node("WeaponLadder", [rect([-110, -500], [150, 150], anchor=(1, 1)), {"type": "WeaponIconsController"}],
             weapon_icons),
        node("AddedUnits", [rect([0, 400], [400, 90]), label("", 60),
                            {"type": "AddedUnitsTextShow", "fields": {"text": ref("addedUnits", "Label")}}],
             id_="addedUnits"),
        node("RankPopUp", [stretched(),
                           {"type": "PopUpRanksManager", "fields": {"popUpUIImage": ref("rankPopUpPanel")}}],
             [popup_panel], id_="rankPopUp"),
    ])}


# --- Level 1's flag gate ----------------------------------------------------------------------

def flag_gate():
    """A fenced yard round the flag, 9 x 9, open only through a gate on its near (-Z) side, toward
    the home. Fences and gate are solid but stay out of the navigation mesh: level 1's mesh, and
    with it the army's routes to the outpost, is the same with the yard as without."""
    wall, h, half, gap = "materials/house_wall.json", 2.0, 4.5, 3.0
    side = (2 * half - gap) / 2
    fences = [
        box("FenceFar", [0, h / 2, half], [2 * half, h, 0.3], wall, True),
        box("FenceLeft", [-half, h / 2, 0], [0.3, h, 2 * half], wall, True),
        box("FenceRight", [half, h / 2, 0], [0.3, h, 2 * half], wall, True),
        box("FenceNearLeft", [-half + side / 2, h / 2, -half], [side, h, 0.3], wall, True),
        box("FenceNearRight", [half - side / 2, h / 2, -half], [side, h, 0.3], wall, True),
    ]
    gate = node("Gate", [
        {"type": "Collider", "fields": {"shape": "Box", "center": [gap / 2, h / 2, 0], "size": [gap, h, 0.3]}},
        {"type": "Collider", "fields": {"shape": "Box", "isTrigger": True, "center": [gap / 2, h / 2, 0],
                                        "size": [gap, h, 2.0]}},
        {"type": "GatesRotator", "fields": {"angle": 90}},
    ], [box("Door", [gap / 2, h / 2, 0], [gap, h * 0.9, 0.2], "materials/crate.json")], pos=[-gap / 2, 0, -half])
    return {"root": node("FlagGate", None, fences + [gate])}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write(os.path.join(TEMPLATES, "sets", "UpgradePadsSet.json"), {"root": upgrade_pads_set()})
    write(os.path.join(TEMPLATES, "ArmyProgressUI.json"), army_progress_ui())
    write(os.path.join(TEMPLATES, "FlagGate.json"), flag_gate())


if __name__ == "__main__":
    main()
