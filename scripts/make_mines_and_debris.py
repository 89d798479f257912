#!/usr/bin/env python3
"""Writes the mine (content/templates/Mine.json), its blast (templates/effects/MineBlast.json), and
adds to the vehicle templates (Guard_Tank.json, ArmyVehicle.json) the debris pieces that fly off
when the vehicle dies, and to the machine gunner (Guard_MG.json) the gun that stays behind.
Adding is idempotent: pieces already there are replaced. Run it after changing the layout."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "..", "content", "templates")


def shape(name, shape_name, pos, scale, material, id_=None):
    o = {"name": name, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshFilter", "fields": {"shape": shape_name}},
                        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["materials/%s.json" % material]}}]}
    if id_:
        o["id"] = id_
    return o


def mine():
    return {"root": {
        "name": "Mine", "tag": "Untagged",
        "components": [
            {"type": "Collider", "fields": {"shape": "Sphere", "isTrigger": True, "radius": 1.0, "center": [0, 0.3, 0]}},
            {"type": "SoundSource", "fields": {"clipFile": "sounds/explosion.sound.json"}},
            {"type": "Mina", "fields": {"_particleSystem": "templates/effects/MineBlast.json",
                                        "_audioSource": {"ref": "mine", "component": "SoundSource"},
                                        "_meshRenderer": {"ref": "light", "component": "MeshRenderer"},
                                        "color": [1, 0.1, 0.05, 1]}},
        ],
        "id": "mine",
        "children": [
            shape("Body", "Cylinder", [0, 0.08, 0], [0.9, 0.08, 0.9], "gunmetal"),
            shape("Light", "Sphere", [0, 0.2, 0], [0.25, 0.12, 0.25], "warning_red", "light"),
        ]}}


def blast():
    return {"root": {
        "name": "MineBlast",
        "components": [{"type": "ParticleEffect", "fields": {
            "playOnAwake": True, "loop": False, "duration": 0.8, "emissionRate": 60,
            "startColor": [1, 0.5, 0.1, 1], "startSize": 1.6}}],
        "children": [{"name": "Ring", "transform": {"position": [0, 0.05, 0], "rotation": [90, 0, 0],
                                                      "scale": [2.5, 2.5, 0.05]},
                      "components": [{"type": "MeshFilter", "fields": {"shape": "Cylinder"}},
                                     {"type": "MeshRenderer", "fields": {"sharedMaterials": ["materials/warning_red.json"],
                                                                         "castShadows": False}},
                                     {"type": "ExplosionCircleRotator", "fields": {"speed": 90}}]}]}}


DEBRIS = [("Debris_Hatch", [0, 1.7, -0.3], [0.6, 0.12, 0.6]), ("Debris_PlateL", [-0.9, 1.0, 0.8], [0.5, 0.3, 0.9]),
          ("Debris_PlateR", [0.9, 1.0, -0.8], [0.5, 0.3, 0.9]), ("Debris_Wheel", [1.1, 0.4, 1.3], [0.5, 0.5, 0.5])]


def debris(health_field, root_id):
    pieces = []
    for name, pos, scale in DEBRIS:
        pieces.append({
            "name": name, "transform": {"position": pos},
            "components": [
                {"type": "Body", "fields": {"mass": 1, "isKinematic": True}},
                {"type": "Collider", "fields": {"shape": "Box", "isTrigger": True, "size": scale}},
                {"type": "ObjectExplosioner", "fields": {health_field: {"ref": root_id, "component": health_field[1].upper() + health_field[2:]}}},
            ],
            "children": [shape("Piece", "Box", [0, 0, 0], scale, "gunmetal")]})
    return pieces


def add_debris(file, health_field):
    path = os.path.join(TEMPLATES, file)
    with open(path) as f:
        doc = json.load(f)
    root = doc["root"]
    root.setdefault("id", "vehicle")
    root["children"] = [c for c in root.get("children", []) if not c.get("name", "").startswith("Debris_")]
    root["children"] += debris(health_field, root["id"])
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def add_gun_keeper():
    path = os.path.join(TEMPLATES, "Guard_MG.json")
    with open(path) as f:
        doc = json.load(f)
    root = doc["root"]
    root.setdefault("id", "gunner")
    for c in root["children"]:
        if c.get("name") == "MachineGun":
            c["components"] = [x for x in c.get("components", []) if x.get("type") != "MaximPulemetStatusManager"]
            c["components"].append({"type": "MaximPulemetStatusManager",
                                    "fields": {"_enemyHealth": {"ref": root["id"], "component": "EnemyHealth"}}})
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def main():
    for path, doc in ((os.path.join(TEMPLATES, "Mine.json"), mine()),
                      (os.path.join(TEMPLATES, "effects", "MineBlast.json"), blast())):
        with open(path, "w") as f:
            f.write(json.dumps(doc, indent=1) + "\n")
    add_debris("Guard_Tank.json", "_enemyHealth")
    add_debris("ArmyVehicle.json", "_playerHealth")
    add_gun_keeper()


if __name__ == "__main__":
    main()
