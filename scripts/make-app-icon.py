#!/usr/bin/env python3
"""Draws the game's application icon, packaging/org.turfline.Turfline.png (256 x 256), and the same
picture at 64 x 64 as the window's icon, content/ui/window-icon.png.

A red flag on a pole planted in a green block of turf crossed by a road, drawn with the shapes and
the painter of make-ui-icons.py. Run it again after changing a shape: python3 scripts/make-app-icon.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("ui_icons", os.path.join(HERE, "make-ui-icons.py"))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)
icons.SIZE = 256
icons.OUT = os.path.join(HERE, "..", "packaging")


def within(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def app_icon(name="org.turfline.Turfline.png"):
    turf, turf_dark, road, lane = (70, 168, 72), (46, 120, 52), (70, 72, 80), (236, 220, 120)
    pole, cloth, cloth_shade = (214, 218, 226), (222, 52, 44), (170, 30, 30)
    block = icons.box(0, -0.08, 0.86, 0.78, 0.20)
    icons.render(name, [
        (block, turf_dark),
        (icons.box(0, -0.03, 0.80, 0.70, 0.16), turf),
        (within(icons.convex([(-0.90, -0.62), (0.90, -0.14), (0.90, 0.10), (-0.90, -0.38)]), block), road),
        (icons.convex([(-0.70, -0.52), (-0.40, -0.44), (-0.40, -0.40), (-0.70, -0.48)]), lane),
        (icons.convex([(-0.18, -0.32), (0.12, -0.24), (0.12, -0.20), (-0.18, -0.28)]), lane),
        (icons.convex([(0.40, -0.16), (0.70, -0.08), (0.70, -0.04), (0.40, -0.12)]), lane),
        (icons.box(0.10, 0.14, 0.045, 0.72, 0.03), pole),
        (icons.circle(0.10, 0.86, 0.07), pole),
        (icons.convex([(0.15, 0.38), (0.72, 0.60), (0.15, 0.80)]), cloth),
        (icons.convex([(0.15, 0.38), (0.72, 0.60), (0.15, 0.52)]), cloth_shade),
    ], outline=0.05)


if __name__ == "__main__":
    os.makedirs(icons.OUT, exist_ok=True)
    app_icon()
    icons.SIZE = 64
    icons.OUT = os.path.join(HERE, "..", "content", "ui")
    app_icon("window-icon.png")
