#!/usr/bin/env python3
"""Writes the site props, assets/models/props/*.glb: cones, fences, cabins, trees, rocks, hills and
the rest of what dresses a mission's site, one model each, in the same glTF form as the machines.

    python3 tools/modelgen/props.py          rewrite the props
    python3 tools/modelgen/props.py --check  exit 1 when a committed prop is out of date

A prop is one mesh in its own frame (origin on the ground at its foot, z its length); the site
files (tools/sitegen) place, turn and scale copies of it. Only the window draws them: they are
never in the scene, its physics or a headless run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import generated  # noqa: E402
import glb  # noqa: E402
import parts  # noqa: E402
from parts import Mesh, box, coarse_segments, cylinder, polygon_radius, prism, round_error  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "models", "props")

# name: (base colour, metallic, roughness)
MATERIALS = {
    "orange": ((0.95, 0.40, 0.05), 0.0, 0.5),
    "white": ((0.92, 0.92, 0.90), 0.0, 0.5),
    "cabin": ((0.88, 0.88, 0.84), 0.0, 0.55),
    "blue": ((0.15, 0.32, 0.62), 0.0, 0.5),
    "glass": ((0.10, 0.15, 0.20), 0.0, 0.05),
    "steel": ((0.62, 0.64, 0.67), 1.0, 0.4),
    "galv": ((0.70, 0.72, 0.74), 0.6, 0.5),
    "dark": ((0.17, 0.17, 0.19), 0.0, 0.7),
    "yellow": ((0.95, 0.70, 0.03), 0.0, 0.45),
    "lamp": ((1.0, 0.93, 0.65), 0.0, 0.3),
    "bark": ((0.36, 0.25, 0.15), 0.0, 0.95),
    "leaf": ((0.18, 0.42, 0.17), 0.0, 0.9),
    "leaf_dark": ((0.12, 0.32, 0.14), 0.0, 0.9),
    "rock": ((0.50, 0.48, 0.45), 0.0, 0.9),
    "hill": ((0.30, 0.45, 0.24), 0.0, 1.0),
    "far_hill": ((0.42, 0.52, 0.46), 0.0, 1.0),
    "earth": ((0.42, 0.30, 0.19), 0.0, 1.0),
    "gravel": ((0.40, 0.37, 0.33), 0.0, 1.0),
    "snow": ((0.94, 0.96, 1.0), 0.0, 0.7),
    "wood": ((0.62, 0.46, 0.28), 0.0, 0.9),
    "concrete": ((0.70, 0.70, 0.68), 0.0, 0.85),
    "paving": ((0.46, 0.46, 0.44), 0.0, 0.95),
    "red": ((0.80, 0.13, 0.08), 0.0, 0.45),
    "gold": ((1.0, 0.78, 0.15), 1.0, 0.2),
    "green_gate": ((0.2, 0.9, 0.35), 0.0, 0.4),
    # White, so that the window tints each load the colour of the soil it holds.
    "soil": ((1.0, 1.0, 1.0), 0.0, 1.0),
    "water": ((0.13, 0.33, 0.48), 0.0, 0.12),
    "container_red": ((0.62, 0.16, 0.10), 0.3, 0.6),
    "container_blue": ((0.12, 0.30, 0.55), 0.3, 0.6),
    "container_green": ((0.16, 0.42, 0.30), 0.3, 0.6),
}


def cone(mesh, material, base_y, top_y, r0, r1, segments=12, centre=(0.0, 0.0)):
    """A frustum (or cone when r1 is 0) standing on y = base_y."""
    cx, cz = centre
    if parts.COARSE:
        fine, segments = segments, coarse_segments(segments, 5)
        mesh.strays(round_error(max(r0, r1), fine, segments))
        r0, r1 = polygon_radius(r0, fine, segments), polygon_radius(r1, fine, segments)
    ring = lambda y, r: [(cx + r * math.cos(2 * math.pi * (i + 0.5) / segments), y,  # noqa: E731
                          cz + r * math.sin(2 * math.pi * (i + 0.5) / segments)) for i in range(segments)]
    lo, hi = ring(base_y, r0), ring(top_y, max(r1, 1e-4))
    mid = (cx, (base_y + top_y) / 2, cz)
    for i in range(segments):
        j = (i + 1) % segments
        if r1 > 0:
            mesh.face(material, [lo[i], lo[j], hi[j], hi[i]], mid)
        else:
            mesh.face(material, [lo[i], lo[j], (cx, top_y, cz)], mid)
    mesh.face(material, lo, mid)
    if r1 > 0:
        mesh.face(material, hi, mid)


def dome(mesh, material, radius, height, segments=16, rings=4, squash=(1.0, 1.0), wobble=0.0, seed=1):
    """A low rounded mound on the ground: hills, heaps, snow banks. `wobble` roughens its outline."""
    sx, sz = squash
    if parts.COARSE:
        # A wobbled outline keeps its corners, which follow their count.
        fine, segments = segments, segments if wobble else coarse_segments(segments, 6)
        # Fewer rings lower the mound between them by the sagitta of the coarser step.
        coarse_rings = max(2, (rings + 1) // 2)
        mesh.strays(round_error(radius * max(sx, sz), fine, segments) +
                    max(radius, height) * (1 - math.cos(math.pi / (4 * coarse_rings))))
        radius, rings = polygon_radius(radius, fine, segments), coarse_rings

    def r_at(i):
        return 1.0 + wobble * math.sin(i * 2.3 + seed) * math.cos(i * 0.9 + seed * 1.7)

    levels = []
    for k in range(rings + 1):
        t = k / rings
        a = t * math.pi / 2
        rr, y = math.cos(a), math.sin(a) * height
        levels.append([(radius * rr * r_at(i) * sx * math.cos(2 * math.pi * i / segments), y,
                        radius * rr * r_at(i) * sz * math.sin(2 * math.pi * i / segments)) for i in range(segments)])
    below = (0.0, -height, 0.0)
    for k in range(rings):
        for i in range(segments):
            j = (i + 1) % segments
            if k + 1 == rings:
                mesh.face(material, [levels[k][i], levels[k][j], (0.0, height, 0.0)], below)
            else:
                mesh.face(material, [levels[k][i], levels[k][j], levels[k + 1][j], levels[k + 1][i]], below)


def traffic_cone():
    m = Mesh()
    box(m, "orange", (0, 0.02, 0), (0.42, 0.04, 0.42), bevel=0.01)
    cone(m, "orange", 0.04, 0.30, 0.16, 0.10)
    cone(m, "white", 0.30, 0.42, 0.10, 0.075)
    cone(m, "orange", 0.42, 0.72, 0.075, 0.02)
    return m


def fence():
    """A 3.5 m site fence panel on two feet, x across."""
    m = Mesh()
    for x in (-1.75, 1.75):
        box(m, "concrete", (x, 0.08, 0), (0.25, 0.16, 0.6), bevel=0.02)
        cylinder(m, "galv", (x, 1.05, 0), 0.03, 1.9, "y", segments=6, bevel=0.0)
    for y in (0.15, 1.0, 1.95):
        cylinder(m, "galv", (0, y, 0), 0.025, 3.5, "x", segments=6, bevel=0.0)
    for i in range(15):
        x = -1.6 + i * 3.2 / 14
        # A wire's ends lie inside the top and bottom rails: only its four sides are sent.
        w = 0.0075
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            ux, uz = dz, dx  # along the side
            m.quad("galv", [(x + dx * w - ux * w, 0.15, dz * w - uz * w), (x + dx * w + ux * w, 0.15, dz * w + uz * w),
                            (x + dx * w + ux * w, 1.95, dz * w + uz * w), (x + dx * w - ux * w, 1.95, dz * w - uz * w)],
                   (dx, 0.0, dz))
    return m


def site_cabin():
    """A 6 x 2.5 m portable office, z its length."""
    m = Mesh()
    box(m, "dark", (0, 0.15, 0), (2.5, 0.3, 6.0), bevel=0.03)
    box(m, "cabin", (0, 1.45, 0), (2.4, 2.3, 5.9), bevel=0.05)
    box(m, "blue", (0, 2.66, 0), (2.5, 0.14, 6.0), bevel=0.03)
    box(m, "blue", (0, 0.36, 0), (2.45, 0.12, 5.95), bevel=0.02)
    for z in (-1.8, 0.6, 1.9):
        box(m, "glass", (1.21, 1.65, z), (0.04, 0.8, 1.0), bevel=0.01)
        box(m, "glass", (-1.21, 1.65, z), (0.04, 0.8, 1.0), bevel=0.01)
    box(m, "blue", (1.21, 1.25, -0.6), (0.05, 1.9, 0.85), bevel=0.01)
    box(m, "steel", (1.45, 0.2, -0.6), (0.5, 0.08, 1.0), bevel=0.01)
    return m


def tree():
    m = Mesh()
    cylinder(m, "bark", (0, 1.0, 0), 0.18, 2.0, "y", segments=7, bevel=0.0)
    cone(m, "leaf_dark", 1.2, 3.4, 1.6, 0.0, segments=9)
    cone(m, "leaf", 2.4, 4.6, 1.25, 0.0, segments=9)
    cone(m, "leaf", 3.5, 5.6, 0.85, 0.0, segments=9)
    return m


def round_tree():
    m = Mesh()
    cylinder(m, "bark", (0, 1.1, 0), 0.2, 2.2, "y", segments=7, bevel=0.0)
    mound = Mesh()
    dome(mound, "leaf", 1.7, 1.5, segments=10, rings=3, wobble=0.12, seed=3)
    m.merge(mound, lambda p: (p[0], p[1] + 2.4, p[2]))
    under = Mesh()
    dome(under, "leaf_dark", 1.7, 0.7, segments=10, rings=2, wobble=0.12, seed=3)
    m.merge(under, lambda p: (p[0], 2.45 - p[1], p[2]), mirrors=True)
    return m


def rock():
    m = Mesh()
    dome(m, "rock", 1.0, 0.75, segments=7, rings=2, squash=(1.0, 0.8), wobble=0.22, seed=5)
    return m


def hill():
    """A broad hill for the horizon, 1 unit wide and 1 high, scaled by the site file."""
    m = Mesh()
    dome(m, "hill", 0.5, 1.0, segments=14, rings=4, squash=(1.0, 0.7), wobble=0.1, seed=2)
    return m


def far_hill():
    m = Mesh()
    dome(m, "far_hill", 0.5, 1.0, segments=12, rings=3, squash=(1.0, 0.6), wobble=0.15, seed=4)
    return m


def heap(material):
    def make():
        m = Mesh()
        dome(m, material, 0.5, 1.0, segments=12, rings=3, wobble=0.08, seed=7)
        return m
    return make


def load_heap():
    """The earth a bucket or a bed holds: a lumpy mound over a 1 x 1 m footprint, 1 m high at its
    crown, falling to nothing at a rounded-square edge, so that scaled it fills a bed's corners
    as loose earth does. The window scales it by how much is held and slides it out on a tip."""
    m = Mesh()
    n = 10

    def height(i, k):
        x, z = i / n - 0.5, k / n - 0.5
        d = (abs(2 * x) ** 3 + abs(2 * z) ** 3) ** (1 / 3)
        if d >= 1.0:
            return 0.0
        crown = (1.0 - d * d) ** 0.7
        lumps = 0.07 * math.sin(i * 2.1 + 0.7) * math.cos(k * 1.7 + 0.3) + 0.04 * math.sin(i * 0.9 + k * 2.6)
        return max(0.0, min(1.0, crown + lumps * crown))

    grid = [[(i / n - 0.5, height(i, k), k / n - 0.5) for k in range(n + 1)] for i in range(n + 1)]
    below = (0.0, -1.0, 0.0)
    for i in range(n):
        for k in range(n):
            a, b, c, d = grid[i][k], grid[i + 1][k], grid[i + 1][k + 1], grid[i][k + 1]
            # Split each cell along its lower diagonal, so that lumps keep their ridges.
            if a[1] + c[1] <= b[1] + d[1]:
                m.face("soil", [a, b, c], below)
                m.face("soil", [a, c, d], below)
            else:
                m.face("soil", [a, b, d], below)
                m.face("soil", [b, c, d], below)
    return m


def ground_strip(material):
    """A 1 x 1 m patch 4 cm thick, scaled into a road or a yard."""
    def make():
        m = Mesh()
        box(m, material, (0, 0.02, 0), (1.0, 0.04, 1.0), bevel=0.0)
        return m
    return make


def site_gate():
    """The quarry gate: two posts and a sign beam 10 m apart, x across."""
    m = Mesh()
    for x in (-5.4, 5.4):
        box(m, "concrete", (x, 0.2, 0), (0.8, 0.4, 0.8), bevel=0.04)
        box(m, "yellow", (x, 2.6, 0), (0.35, 4.8, 0.35), bevel=0.03)
        for k in range(5):
            box(m, "dark", (x, 0.9 + k * 0.9, 0), (0.37, 0.3, 0.37), bevel=0.01)
    box(m, "yellow", (0, 5.1, 0), (11.2, 0.45, 0.4), bevel=0.04)
    box(m, "white", (0, 5.9, 0), (4.0, 1.1, 0.12), bevel=0.02)
    box(m, "blue", (0, 5.9, -0.07), (3.6, 0.8, 0.04), bevel=0.01)
    return m


def light_tower():
    m = Mesh()
    box(m, "yellow", (0, 0.55, 0), (1.3, 0.9, 2.4), bevel=0.06)
    for z in (-0.8, 0.8):
        cylinder(m, "dark", (0, 0.3, z), 0.3, 1.4, "x", segments=10)
    cylinder(m, "galv", (0, 3.6, 0), 0.07, 5.4, "y", segments=6, bevel=0.0)
    box(m, "dark", (0, 6.35, 0), (1.6, 0.1, 0.12), bevel=0.01)
    for x in (-0.55, 0.0, 0.55):
        box(m, "dark", (x, 6.55, 0.02), (0.42, 0.32, 0.14), bevel=0.02)
        box(m, "lamp", (x, 6.55, 0.1), (0.34, 0.24, 0.03), bevel=0.0)
    return m


def pallet_rack():
    """A two-level pallet rack 2.7 m wide, 1.1 m deep, x across; pallets on its beams."""
    m = Mesh()
    for x in (-1.35, 1.35):
        for z in (-0.5, 0.5):
            box(m, "blue", (x, 1.6, z), (0.09, 3.2, 0.09), bevel=0.01)
        for y in (0.4, 1.4, 2.4):
            box(m, "blue", (x, y, 0), (0.05, 0.05, 1.0), bevel=0.0)
    for y in (1.5, 3.0):
        for z in (-0.5, 0.5):
            box(m, "orange", (0, y, z), (2.8, 0.12, 0.07), bevel=0.01)
        for x in (-0.7, 0.7):
            box(m, "wood", (x, y + 0.13, 0), (1.1, 0.14, 1.0), bevel=0.01)
            box(m, "white", (x, y + 0.55, 0), (1.0, 0.7, 0.9), bevel=0.03)
    return m


def crate_stack():
    m = Mesh()
    for x, z, n in ((0, 0, 2), (1.15, 0.1, 1)):
        box(m, "wood", (x, 0.07, z), (1.1, 0.14, 1.0), bevel=0.01)
        for k in range(n):
            box(m, "wood", (x, 0.55 + k * 0.82, z), (1.0, 0.78, 0.9), bevel=0.03)
    return m


def jersey_barrier():
    m = Mesh()
    prism(m, "concrete", [(0.0, -0.3), (0.0, 0.3), (0.25, 0.28), (0.8, 0.12), (0.8, -0.12), (0.25, -0.28)],
          -1.0, 1.0)
    box(m, "red", (0, 0.6, 0.13), (1.9, 0.12, 0.02), bevel=0.0)
    box(m, "red", (0, 0.6, -0.13), (1.9, 0.12, 0.02), bevel=0.0)
    return m


def marker_post():
    """A snow pole: red and white bands on a thin post."""
    m = Mesh()
    for k in range(6):
        # The bands stand end to end: the ends they share are inside the post.
        cylinder(m, "red" if k % 2 == 0 else "white", (0, 0.2 + k * 0.3, 0), 0.04, 0.3, "y", segments=6, bevel=0.0,
                 low_end=k == 0, high_end=k == 5)
    return m


def building(material, floors):
    """A town block 8 m wide and 9 m deep, `floors` storeys of 3 m: windows on every side, a door
    in the middle of each long side, a plinth, a parapet round the roof and a plant box on it."""
    width, depth, storey = 8.0, 9.0, 3.0
    height = floors * storey + 0.4

    def make():
        m = Mesh()
        box(m, material, (0, height / 2, 0), (width, height, depth), bevel=0.06)
        box(m, "paving", (0, 0.3, 0), (width + 0.16, 0.6, depth + 0.16), bevel=0.0)
        # The parapet: four low walls round the flat roof.
        for sx in (-1, 1):
            box(m, material, (sx * (width / 2 - 0.12), height + 0.3, 0), (0.24, 0.6, depth), bevel=0.0)
        for sz in (-1, 1):
            box(m, material, (0, height + 0.3, sz * (depth / 2 - 0.12)), (width - 0.48, 0.6, 0.24), bevel=0.0)
        box(m, "galv", (-1.2, height + 0.6, 1.0), (2.2, 1.2, 1.6), bevel=0.05)
        # Windows: three to a storey on each side, set a little proud so they catch the light.
        for f in range(floors):
            y = f * storey + 1.7
            for i in (-1, 0, 1):
                for sz in (-1, 1):  # the 8 m sides
                    box(m, "glass", (i * 2.5, y, sz * (depth / 2 + 0.03)), (1.5, 1.5, 0.08), bevel=0.0)
                for sx in (-1, 1):  # the 9 m sides, a door in the middle of the ground floor
                    if f == 0 and i == 0:
                        box(m, "dark", (sx * (width / 2 + 0.03), 1.2, 0), (0.08, 2.4, 1.4), bevel=0.0)
                    else:
                        box(m, "glass", (sx * (width / 2 + 0.03), y, i * 2.8), (0.08, 1.5, 1.6), bevel=0.0)
        return m
    return make


def container(material):
    """A 20-foot shipping container, 6.1 m long (z), 2.44 wide, 2.6 high: ribbed sides, a frame of
    corner posts and rails, and its doors at the far end with their locking bars."""
    def make():
        m = Mesh()
        length, width, height = 6.1, 2.44, 2.6
        box(m, material, (0, height / 2, 0), (width - 0.06, height - 0.1, length - 0.1), bevel=0.0)
        for sx in (-1, 1):
            for sz in (-1, 1):
                box(m, "dark", (sx * (width / 2 - 0.08), height / 2, sz * (length / 2 - 0.08)),
                    (0.16, height, 0.16), bevel=0.0)
            for y in (0.08, height - 0.08):
                box(m, "dark", (sx * (width / 2 - 0.06), y, 0), (0.12, 0.16, length), bevel=0.0)
            # The corrugation: upright ribs down each long side.
            for k in range(14):
                z = -length / 2 + 0.45 + k * (length - 0.9) / 13
                box(m, material, (sx * (width / 2 - 0.01), height / 2, z), (0.06, height - 0.3, 0.14), bevel=0.0)
        for x in (-0.75, -0.35, 0.35, 0.75):
            box(m, "steel", (x, height / 2, length / 2 - 0.02), (0.05, height - 0.3, 0.06), bevel=0.0)
        box(m, "dark", (0, height / 2, length / 2 - 0.03), (0.04, height - 0.2, 0.04), bevel=0.0)
        return m
    return make


def bridge_span():
    """A road bridge being built: a deck 24 m long (z) and 7 m wide, 4.5 m up on two piers with
    their caps, kerbs and railings along it; the near end stops short of its approach."""
    m = Mesh()
    for z in (-7.0, 7.0):
        for x in (-2.2, 2.2):
            cylinder(m, "concrete", (x, 2.0, z), 0.6, 4.0, "y", segments=10, bevel=0.0)
        box(m, "concrete", (0, 4.0, z), (6.6, 0.6, 1.4), bevel=0.05)
    box(m, "concrete", (0, 4.7, 0), (7.0, 0.8, 24.0), bevel=0.06)
    for x in (-3.3, 3.3):
        box(m, "paving", (x, 5.25, 0), (0.4, 0.3, 24.0), bevel=0.0)
        box(m, "galv", (x, 6.0, 0), (0.08, 0.08, 24.0), bevel=0.0)
        for k in range(9):
            box(m, "galv", (x, 5.7, -12.0 + k * 3.0), (0.08, 0.8, 0.08), bevel=0.0)
    return m


# The town's blocks by height: the site files name them by colour and storeys.
BUILDING_FLOORS = (2, 4, 5)


def coin_rim():
    """The coin's spinning glint, 1.3 m across, face on z, centre at its origin."""
    m = Mesh()
    cylinder(m, "gold", (0, 0, 0), 0.65, 0.12, "z", segments=18, bevel=0.03)
    return m


def gate_ring():
    """A checkpoint's ring: an arch of 14 segments, 10 m across, x across."""
    m = Mesh()
    n = 14
    for i in range(n + 1):
        a = math.pi * i / n
        x, y = 5.0 * math.cos(a), 5.0 * math.sin(a)
        box(m, "green_gate", (x, y, 0), (0.35, 0.35, 0.35), bevel=0.05)
    return m


def puff():
    """A soft ball of dust or smoke, 1 m across, centred on its origin."""
    m = Mesh()
    top, bottom = Mesh(), Mesh()
    dome(top, "white", 0.5, 0.5, segments=10, rings=3)
    dome(bottom, "white", 0.5, 0.5, segments=10, rings=3)
    m.merge(top)
    m.merge(bottom, lambda p: (p[0], -p[1], p[2]), mirrors=True)
    return m


PROPS = {
    "cone": traffic_cone, "fence": fence, "cabin": site_cabin, "tree": tree, "round_tree": round_tree,
    "rock": rock, "hill": hill, "far_hill": far_hill, "earth_heap": heap("earth"), "gravel_heap": heap("gravel"),
    "snow_bank": heap("snow"), "road": ground_strip("gravel"), "yard": ground_strip("paving"),
    "dirt": ground_strip("earth"), "snow_strip": ground_strip("snow"), "gate": site_gate,
    "light_tower": light_tower, "rack": pallet_rack, "crates": crate_stack, "barrier": jersey_barrier,
    "snow_pole": marker_post,
    "coin_rim": coin_rim, "gate_ring": gate_ring, "puff": puff, "load_heap": load_heap,
    "water": ground_strip("water"), "bridge_span": bridge_span,
    "container_red": container("container_red"), "container_blue": container("container_blue"),
    "container_green": container("container_green"),
}
for _floors in BUILDING_FLOORS:
    PROPS["building_%d" % _floors] = building("concrete", _floors)
    PROPS["building_blue_%d" % _floors] = building("blue", _floors)

# The scene's own coin faces stand still; the window draws its spinning coin in their place. This
# model dresses the coins with only the coin's pin, so that the faces it replaces are not drawn.
COIN_STAND_IN = os.path.join(ROOT, "assets", "models", "coin.glb")
# The scene's earth piles are spheres that jump between poses, and its dust is a sphere shown for
# a while; the window draws a load_heap for each pile instead (app/window/HeapViews) and its own
# dust puffs. This model dresses them with nothing, so that their spheres are not drawn.
PILES_STAND_IN = os.path.join(ROOT, "assets", "models", "earth_piles.glb")
PILES = ["MudOBJ", "MudOBJ1", "BucketMud", "BucketMud1", "OutsideMudOBj", "OutsideMudOBj1",
         "DumpDust17", "DumpDust21", "TruckEmptyDust", "TruckEmptyDust18"]
# The scene's effects are solid spheres shown for a while (a pick-up's glow, a crash's smoke and
# flames); the window draws a flying coin and puffs in their place (app/window/SiteDressing). This
# model dresses them with nothing, so that their spheres are not drawn.
EFFECTS_STAND_IN = os.path.join(ROOT, "assets", "models", "effects.glb")
EFFECTS = ["PickupGlow0", "PickupGlow1", "PickupGlow2", "CrashSmoke", "CrashFlames"]


# Props drawn off the ground or seen from below (effects, loads in a tipping bed, the bridge's
# span): they keep the faces under them.
OFF_THE_GROUND = {"coin_rim", "gate_ring", "puff", "load_heap", "bridge_span"}


def off_the_ground_only(mesh):
    """Leaves out the faces that lie on the ground and face it: a prop stands on them, so no one
    sees them, and the rasteriser would still set each one up. The sun's map draws both sides,
    so the shadow keeps its shape."""
    for material, tris in mesh.groups.items():
        keep = [i for i, (a, b, c, n) in enumerate(tris) if not (n[1] < -0.99 and max(a[1], b[1], c[1]) < 0.005)]
        if material in mesh.uv:
            mesh.uv[material] = [mesh.uv[material][i] for i in keep]
        mesh.groups[material] = [tris[i] for i in keep]
    return mesh


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    ok = True
    wanted = set()
    for name, make in sorted(PROPS.items()):
        near = make()
        with parts.coarse():
            far = make()
        if name not in OFF_THE_GROUND:
            near, far = off_the_ground_only(near), off_the_ground_only(far)
        far = far if sum(map(len, far.groups.values())) < sum(map(len, near.groups.values())) else None
        data = glb.build([(name, {"object": ""}, near, far)], MATERIALS,
                         {"dresses": ["SiteProp:" + name], "replaces": []})
        path = os.path.join(OUT, name + ".glb")
        wanted.add(path)
        ok = generated.settle(path, data, ROOT, "python3 tools/modelgen/props.py", check) and ok
    pin = Mesh()  # the pin the spinning coin turns on, hidden inside it
    box(pin, "gold", (0, 1.5, 0), (0.06, 0.06, 0.06), bevel=0.0)
    stand_in = glb.build([("Coin", {"object": ""}, pin)], MATERIALS,
                         {"dresses": ["Coin%d" % i for i in range(4)], "replaces": ["CoinFace"]})
    ok = generated.settle(COIN_STAND_IN, stand_in, ROOT, "python3 tools/modelgen/props.py", check) and ok
    piles = glb.build([("Piles", {"object": ""}, Mesh())], MATERIALS, {"dresses": PILES, "replaces": [""]})
    ok = generated.settle(PILES_STAND_IN, piles, ROOT, "python3 tools/modelgen/props.py", check) and ok
    effects = glb.build([("Effects", {"object": ""}, Mesh())], MATERIALS, {"dresses": EFFECTS, "replaces": [""]})
    ok = generated.settle(EFFECTS_STAND_IN, effects, ROOT, "python3 tools/modelgen/props.py", check) and ok
    return 0 if generated.prune(OUT, wanted, ROOT, check, ".glb") and ok else 1


if __name__ == "__main__":
    sys.exit(main())
