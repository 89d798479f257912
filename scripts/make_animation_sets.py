#!/usr/bin/env python3
"""Writes the fighters' animation sets from the shared character clips.

Every set keeps all the clips the character graphs name and restyles the fighting ones:
  pistol: one-handed aim and a short, snappy recoil; the free arm hangs at the side.
  rifle:  the two-handed aim of the shared clips with a heavier shoulder kick.
  heavy:  a low, braced stance for the machine-gun and the heaviest weapon; a shorter, lower run
          stride and a slow, rattling recoil.
Made in this repository by this script; the clips are released with the game's own content.
Run from the repository root: python3 scripts/make_animation_sets.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ANIM = os.path.join(ROOT, "content", "animation")


def track(part, **keys):
    t = {"part": part}
    t.update(keys)
    return t


def pistol(clips):
    clips["Aim"] = {"length": 1.0, "tracks": [
        track("Body", position=[[0, [0, 1, 0]]], rotation=[[0, [0, 15, 0]]]),
        track("ArmR", rotation=[[0, [-90, 0, 0]]]),
        track("ArmL", rotation=[[0, [0, 0, -6]]])]}
    clips["Attack"] = {"length": 0.3, "tracks": [
        track("Body", position=[[0, [0, 1, 0]]], rotation=[[0, [0, 15, 0]]]),
        track("ArmR", rotation=[[0, [-90, 0, 0]], [0.05, [-120, 0, 0]], [0.3, [-90, 0, 0]]]),
        track("ArmL", rotation=[[0, [0, 0, -6]], [0.15, [0, 0, -10]], [0.3, [0, 0, -6]]])]}


def rifle(clips):
    clips["Attack"] = {"length": 0.4, "tracks": [
        track("ArmR", rotation=[[0, [-90, 0, 0]], [0.08, [-110, 0, 0]], [0.4, [-90, 0, 0]]]),
        track("ArmL", rotation=[[0, [-80, 0, 20]], [0.08, [-96, 0, 20]], [0.4, [-80, 0, 20]]]),
        track("Body", position=[[0, [0, 1, 0]], [0.08, [0, 1, -0.08]], [0.4, [0, 1, 0]]],
              rotation=[[0, [0, 0, 0]], [0.08, [-6, 0, 0]], [0.4, [0, 0, 0]]])]}


def heavy(clips):
    low = [0, [0, 0.9, 0]]
    clips["Idle"] = {"length": 2.0, "tracks": [
        track("Body", position=[low, [1.0, [0, 0.88, 0]], [2.0, [0, 0.9, 0]]], rotation=[[0, [8, 0, 0]]]),
        track("ArmL", rotation=[[0, [-30, 0, 10]]]),
        track("ArmR", rotation=[[0, [-30, 0, -10]]]),
        track("LegL", rotation=[[0, [-12, 0, 0]]]),
        track("LegR", rotation=[[0, [12, 0, 0]]])]}
    clips["Run"] = {"length": 0.7, "tracks": [
        track("Body", position=[low, [0.175, [0, 0.95, 0]], [0.35, low[1]], [0.525, [0, 0.95, 0]], [0.7, low[1]]],
              rotation=[[0, [14, 0, 0]]]),
        track("LegL", rotation=[[0, [-25, 0, 0]], [0.35, [25, 0, 0]], [0.7, [-25, 0, 0]]]),
        track("LegR", rotation=[[0, [25, 0, 0]], [0.35, [-25, 0, 0]], [0.7, [25, 0, 0]]]),
        track("ArmL", rotation=[[0, [-40, 0, 10]]]),
        track("ArmR", rotation=[[0, [-40, 0, -10]]])]}
    clips["Attack"] = {"length": 0.24, "tracks": [
        track("Body", position=[low, [0.06, [0, 0.9, -0.06]], [0.12, low[1]], [0.18, [0, 0.9, -0.06]], [0.24, low[1]]],
              rotation=[[0, [8, 0, 0]]]),
        track("ArmR", rotation=[[0, [-85, 0, 0]], [0.06, [-95, 0, 0]], [0.12, [-85, 0, 0]], [0.18, [-95, 0, 0]], [0.24, [-85, 0, 0]]]),
        track("ArmL", rotation=[[0, [-75, 0, 25]], [0.12, [-82, 0, 25]], [0.24, [-75, 0, 25]]]),
        track("LegL", rotation=[[0, [-12, 0, 0]]]),
        track("LegR", rotation=[[0, [12, 0, 0]]])]}


def main():
    with open(os.path.join(ANIM, "character.clips.json")) as f:
        base = json.load(f)
    for name, restyle in (("pistol", pistol), ("rifle", rifle), ("heavy", heavy)):
        doc = copy.deepcopy(base)
        restyle(doc["clips"])
        with open(os.path.join(ANIM, name + ".clips.json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
