#!/usr/bin/env python3
"""Draws the HUD and pay-zone icons as PNG files under content/ui/.

Each icon is a stack of shapes given by signed distance functions (negative inside), painted in
order with a one-pixel soft edge, over a dark outline that keeps the icon readable on any ground.
Run it again after changing a shape: python3 scripts/make-ui-icons.py
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")


# Shapes work in icon units: (0, 0) is the centre, y points up, the icon spans -1..1.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def convex(points):
    """A convex polygon, corners counter-clockwise; the distance is exact enough for an edge ramp."""
    edges = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        nx, ny = by - ay, -(bx - ax)
        n = math.hypot(nx, ny)
        edges.append((ax, ay, nx / n, ny / n))
    return lambda x, y: max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)


def arc(cx, cy, r, half_width, start_deg, end_deg):
    """A band of half width `half_width` along a circle from `start_deg` to `end_deg` (counter-clockwise)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def render(name, layers, outline=0.07, outline_color=(20, 16, 10)):
    px = 2.0 / SIZE
    whole = union(*[shape for shape, _ in layers])
    rows = []
    for j in range(SIZE):
        row = bytearray([0])  # no filter
        y = 1.0 - (j + 0.5) * px
        for i in range(SIZE):
            x = -1.0 + (i + 0.5) * px
            # The outline first, then each layer over it.
            cover = min(max(0.5 - (whole(x, y) - outline) / px, 0.0), 1.0)
            r, g, b = outline_color
            a = cover
            for shape, color in layers:
                c = min(max(0.5 - shape(x, y) / px, 0.0), 1.0)
                if c > 0:
                    r, g, b = (r + (color[0] - r) * c, g + (color[1] - g) * c, b + (color[2] - b) * c)
            row += bytes([int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def dollar_sign(cx, cy, s, w):
    # An S of two arcs on a vertical bar.
    return union(arc(cx, cy + 0.26 * s, 0.26 * s, w, 25, 270),
                 arc(cx, cy - 0.26 * s, 0.26 * s, w, 205, 450),
                 box(cx, cy, w * 0.8, 0.72 * s))


def money():
    gold, rim, shade, light = (250, 196, 40), (196, 128, 20), (150, 92, 10), (255, 236, 140)
    render("money.png", [
        (circle(0, 0, 0.84), rim),
        (circle(0, 0.02, 0.70), gold),
        (arc(0, 0.02, 0.55, 0.035, 100, 170), light),
        (dollar_sign(0, 0.02, 0.9, 0.075), shade),
    ])


def gun():
    steel, dark, light, wood = (120, 128, 140), (62, 66, 76), (196, 204, 216), (150, 92, 52)
    slide = box(0.02, 0.30, 0.80, 0.17, 0.05)
    grip = convex([(-0.74, -0.72), (-0.30, -0.78), (-0.16, 0.16), (-0.62, 0.16)])
    guard = arc(0.02, 0.06, 0.20, 0.05, 180, 360)
    render("gun.png", [
        (grip, wood),
        (convex([(-0.66, -0.58), (-0.36, -0.62), (-0.26, 0.02), (-0.58, 0.02)]), (120, 70, 38)),
        (guard, dark),
        (box(0.0, 0.08, 0.04, 0.10), dark),
        (slide, steel),
        (box(0.02, 0.42, 0.74, 0.04, 0.03), light),
        (box(0.70, 0.30, 0.09, 0.12, 0.02), dark),
        (box(-0.70, 0.49, 0.06, 0.05), dark),
    ])


def lock():
    body, shade, metal, hole = (240, 176, 50), (190, 120, 30), (170, 176, 188), (40, 30, 20)
    render("lock.png", [
        (arc(0, 0.22, 0.38, 0.10, 0, 180), metal),
        (box(-0.38, 0.12, 0.10, 0.14), metal),
        (box(0.38, 0.12, 0.10, 0.14), metal),
        (box(0, -0.30, 0.66, 0.48, 0.12), body),
        (box(0, -0.66, 0.58, 0.08, 0.06), shade),
        (union(circle(0, -0.18, 0.13), convex([(-0.10, -0.56), (0.10, -0.56), (0.07, -0.22), (-0.07, -0.22)])), hole),
    ])


def star():
    """The burst on a map region just conquered: a five-pointed star, gold with a light core."""
    outer, inner = 0.92, 0.38
    def points(r_out, r_in):
        tips = [(r_out * math.cos(math.radians(90 + 72 * k)), r_out * math.sin(math.radians(90 + 72 * k))) for k in range(5)]
        notches = [(r_in * math.cos(math.radians(126 + 72 * k)), r_in * math.sin(math.radians(126 + 72 * k))) for k in range(5)]
        core = convex(notches)
        arms = [convex([notches[(k + 4) % 5], tips[k], notches[k]]) for k in range(5)]
        return union(core, *arms)
    render("star.png", [
        (points(outer, inner), (245, 190, 40)),
        (points(outer * 0.55, inner * 0.55), (255, 236, 150)),
    ])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    money()
    gun()
    lock()
    star()
