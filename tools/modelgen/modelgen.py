#!/usr/bin/env python3
"""Writes the machine models, assets/models/*.glb, from the parametric descriptions below.

    python3 tools/modelgen/modelgen.py          rewrite the models
    python3 tools/modelgen/modelgen.py --check  exit 1 when a committed model is out of date

Each model dresses scene objects of one name (the scene scene's machine roots): every node names
the object, relative to that root, whose frame it is drawn in, so the parts move on the pivots
the rigs already drive (boom, stick, bucket, bed, tailgate, lift arm, mast, carriage, wheels).
The box and cylinder renderers a model stands in for are listed as `replaces` and are not drawn
in the window. A strut node is a hydraulic cylinder laid between two points on two objects each
frame, so it extends and retracts with its joint. Headless runs never read these files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import generated  # noqa: E402
import glb  # noqa: E402
import parts  # noqa: E402
import math  # noqa: E402
import random  # noqa: E402

from parts import Mesh, add, belt, box, cross, cylinder, dot, frustum, normalize, prism, sub, tyre  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "models")

# name: (base colour, metallic, roughness[, extras]). LOOK.md's palette; "paint" takes the colour
# the scene gives the object named after its "@"; "track" shows the generated track pads, scrolled
# by the texture offset of the object named after its "@" (the window paints "track_pads").
MATERIALS = {
    "track": ((1.0, 1.0, 1.0), 0.0, 0.85, {"texture": "track_pads", "takes": "scroll"}),
    "yellow": ((0.95, 0.70, 0.03), 0.0, 0.45),
    "red": ((0.80, 0.13, 0.08), 0.0, 0.45),
    "orange": ((0.93, 0.45, 0.07), 0.0, 0.45),
    "green": ((0.16, 0.50, 0.18), 0.0, 0.45),
    "paint": ((0.5, 0.5, 0.5), 0.0, 0.45),
    "grey": ((0.46, 0.47, 0.49), 0.0, 0.6),
    "dark": ((0.17, 0.17, 0.19), 0.0, 0.7),
    "steel": ((0.66, 0.68, 0.71), 1.0, 0.35),
    "chrome": ((0.86, 0.88, 0.92), 1.0, 0.15),
    "rubber": ((0.06, 0.06, 0.07), 0.0, 0.95),
    "glass": ((0.10, 0.15, 0.20), 0.0, 0.05),
    "lamp": ((1.0, 0.93, 0.65), 0.0, 0.3),
    "beacon": ((1.0, 0.55, 0.0), 0.0, 0.3),
    "wood": ((0.62, 0.46, 0.28), 0.0, 0.9),
    "cargo": ((0.80, 0.74, 0.60), 0.0, 0.8),
    "cone": ((0.98, 0.35, 0.05), 0.0, 0.5),
    "blue_rack": ((0.12, 0.25, 0.6), 0.0, 0.5),
    "white": ((0.92, 0.92, 0.90), 0.0, 0.5),
    "leaves": ((0.16, 0.36, 0.14), 0.0, 0.9),
    "bark": ((0.33, 0.24, 0.16), 0.0, 0.9),
    "rock": ((0.48, 0.46, 0.43), 0.0, 0.85),
    "hill_near": ((0.30, 0.45, 0.24), 0.0, 1.0),
    "hill_far": ((0.36, 0.47, 0.42), 0.0, 1.0),
}


class Model:
    def __init__(self, name, dresses, replaces, landscape=False):
        self.name, self.dresses, self.replaces = name, dresses, replaces
        # Scenery far round the site: lit per vertex, never in the sun's map.
        self.landscape = landscape
        self.nodes = []  # (name, extras, mesh)
        self.coarse = []  # per node, its far version (see parts.COARSE) or None

    def part(self, path):
        mesh = Mesh()
        self.nodes.append((path or ".", {"object": path}, mesh))
        return mesh

    def strut(self, name, anchor, at, aim, toward):
        mesh = Mesh()
        mirror = lambda p: [-p[0], p[1], p[2]]  # noqa: E731 -- the file's axes, as its meshes
        self.nodes.append((name, {"object": anchor, "at": mirror(at), "aim": aim, "toward": mirror(toward)}, mesh))
        return mesh

    def ram(self, name, anchor, at, aim, toward, barrel, rod, radius):
        """A hydraulic cylinder: the barrel rides on one end, the polished rod on the other."""
        b = self.strut(name + "Barrel", anchor, at, aim, toward)
        cylinder(b, "yellow" if radius > 0.09 else "dark", (0, 0, barrel / 2), radius, barrel, "z", segments=10)
        cylinder(b, "steel", (0, 0, 0), radius * 1.25, radius * 2.2, "x", segments=8)
        r = self.strut(name + "Rod", aim, toward, anchor, at)
        cylinder(r, "chrome", (0, 0, rod / 2), radius * 0.55, rod, "z", segments=8, bevel=0.0)
        cylinder(r, "steel", (0, 0, 0), radius * 1.1, radius * 2.0, "x", segments=8)

    def write(self, check):
        extras = {"dresses": self.dresses, "replaces": self.replaces}
        if self.landscape:
            extras["landscape"] = True
        far = self.coarse or [None] * len(self.nodes)
        data = glb.build([(n, e, m, c) for (n, e, m), c in zip(self.nodes, far)], MATERIALS, extras)
        path = os.path.join(OUT, self.name + ".glb")
        return generated.settle(path, data, ROOT, "python3 tools/modelgen/modelgen.py", check)


def game_wheel(mesh, rim="steel", lugs=16):
    """A tyre in a scene wheel's own frame: the unit cylinder (radius 0.5, y from -1 to 1)."""
    tyre(mesh, 0.5, 1.9, axis="y", lugs=lugs, rim=rim)


def lamp(mesh, centre, size=(0.18, 0.14, 0.06)):
    box(mesh, "dark", add(centre, (0, 0, -0.03)), (size[0] + 0.04, size[1] + 0.04, 0.05), bevel=0.01)
    box(mesh, "lamp", centre, size, bevel=0.01)


def plates(mesh, material, points, x0, x1, thickness):
    """Thin plates along a polyline of (y, z) points, e.g. a bucket's curved back."""
    for (y0, z0), (y1, z1) in zip(points, points[1:]):
        dy, dz = y1 - y0, z1 - z0
        length = (dy * dy + dz * dz) ** 0.5
        ny, nz = -dz / length * thickness, dy / length * thickness
        prism(mesh, material, [(y0, z0), (y1, z1), (y1 + ny, z1 + nz), (y0 + ny, z0 + nz)], x0, x1)


def cab_glass(mesh, x0, x1, y0, y1, z0, z1, frame="dark"):
    """A cab: glass panes in a frame of posts, a roof and a floor."""
    t = 0.07
    box(mesh, "glass", ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0 - 0.04, y1 - y0 - 0.1, z1 - z0 - 0.04),
        bevel=0.02)
    for x in (x0 + t / 2, x1 - t / 2):
        for z in (z0 + t / 2, z1 - t / 2):
            box(mesh, frame, (x, (y0 + y1) / 2, z), (t, y1 - y0, t), bevel=0.015)
    box(mesh, frame, ((x0 + x1) / 2, y1 - 0.04, (z0 + z1) / 2), (x1 - x0 + 0.06, 0.1, z1 - z0 + 0.06), bevel=0.03)
    box(mesh, frame, ((x0 + x1) / 2, y0 + 0.05, (z0 + z1) / 2), (x1 - x0, 0.1, z1 - z0), bevel=0.02)


# --- excavator ----------------------------------------------------------------------------------

def excavator():
    m = Model("excavator", ["Excavator"], [
        "Undercarriage/Frame", "TrackLeft/TrackLeftBelt", "TrackRight/TrackRightBelt", "Cab/House", "Cab/Cabin",
        "Cab/Counterweight", "Cab/Boom/BoomBeam", "Cab/Boom/Arm/ArmBeam", "Cab/Boom/Arm/ExcavatorBucket/BucketShell"])
    under = m.part("Undercarriage")
    box(under, "dark", (0, 0.3, 0), (1.9, 0.55, 3.6), bevel=0.06)
    box(under, "dark", (0, 0.55, 0), (1.4, 0.2, 1.4), bevel=0.05)
    cylinder(under, "grey", (0, 0.68, 0), 0.75, 0.12, "y", segments=16)  # the slewing ring
    for side in ("TrackLeft", "TrackRight"):
        t = m.part(side)
        # Track frame, sprocket at the rear, idler at the front, rollers under, pads all round.
        box(t, "dark", (0, 0.02, 0), (0.45, 0.42, 3.9), bevel=0.05)
        cylinder(t, "grey", (0, 0.02, -2.0), 0.4, 0.42, "x", segments=12)
        cylinder(t, "grey", (0, 0.02, 2.0), 0.36, 0.4, "x", segments=12)
        for z in (-1.25, -0.45, 0.35, 1.15):
            cylinder(t, "grey", (0, -0.28, z), 0.14, 0.38, "x", segments=8)
        # The belt round a stadium of two straights and two half circles of radius 0.45: its pads
        # are a picture (four to a repeat, forty round the loop) that scrolls as the scene's belt
        # material does, so the track runs while the machine drives.
        belt(t, "track@%s/%sBelt" % (side, side), 3.9, 0.45, 0.8, 0.09, repeats=10)
    cab = m.part("Cab")
    # The house: engine hood at the rear right, the counterweight round the back, cab front left.
    prism(cab, "yellow", [(0.1, -2.0), (0.1, 1.4), (1.0, 1.4), (1.4, 1.0), (1.4, -1.8), (1.2, -2.0)], -1.45, 1.45)
    box(cab, "dark", (0, 0.05, -0.3), (2.6, 0.12, 3.1), bevel=0.03)
    prism(cab, "dark", [(0.35, -2.0), (1.45, -2.0), (1.45, -2.55), (1.3, -2.8), (0.5, -2.8), (0.35, -2.6)], -1.4, 1.4)
    box(cab, "yellow", (0.7, 1.5, -1.0), (1.3, 0.12, 1.6), bevel=0.04)  # engine hood
    for i in range(5):
        box(cab, "dark", (1.46, 1.0, -1.5 + i * 0.22), (0.03, 0.5, 0.1), bevel=0.0)  # grille slats
    cylinder(cab, "dark", (0.9, 1.85, -1.4), 0.07, 0.5, "y", segments=8)  # exhaust stack
    # The operator's cab, front left: frame, glass, roof, door handle, steps, mirror, beacon.
    prism(cab, "yellow", [(1.4, -0.1), (1.4, 1.25), (2.55, 1.05), (2.8, 0.9), (2.8, -0.1)], -1.5, -0.35)
    box(cab, "glass", (-0.92, 2.05, 1.17), (1.0, 1.15, 0.1), bevel=0.02, rot_x=-10, pivot=(-0.92, 2.05, 1.17))
    box(cab, "glass", (-1.51, 2.1, 0.55), (0.04, 1.0, 1.1), bevel=0.01)
    box(cab, "glass", (-0.34, 2.1, 0.55), (0.04, 1.0, 1.1), bevel=0.01)
    box(cab, "dark", (-0.92, 2.83, 0.4), (1.25, 0.07, 1.45), bevel=0.03)
    cylinder(cab, "beacon", (-0.6, 2.95, 0.0), 0.08, 0.16, "y", segments=8)
    box(cab, "dark", (-1.6, 2.3, 1.2), (0.05, 0.22, 0.14), bevel=0.01)  # mirror
    for y in (0.35, 0.75):
        box(cab, "steel", (-1.35, y, 1.45), (0.35, 0.04, 0.22), bevel=0.0)  # steps
    for x in (0.3, 1.3):
        box(cab, "steel", (x, 1.72, -0.6), (0.04, 0.4, 0.04), bevel=0.0)  # handrail posts
    box(cab, "steel", (0.8, 1.92, -0.6), (1.05, 0.04, 0.04), bevel=0.0)
    lamp(cab, (-0.92, 2.7, 1.28))
    # Boom foot brackets.
    for x in (0.15, 0.65):
        prism(cab, "yellow", [(1.0, 0.7), (1.6, 1.1), (1.6, 1.5), (1.0, 1.55)], x - 0.06, x + 0.06)
    cylinder(cab, "steel", (0.4, 1.5, 1.3), 0.1, 0.7, "x", segments=10)

    boom = m.part("Cab/Boom")
    prism(boom, "yellow", [(-0.32, -0.25), (0.18, 3.05), (0.82, 2.85), (0.32, -0.25)], -0.25, 0.25)
    prism(boom, "yellow", [(0.18, 2.75), (-0.27, 5.7), (0.27, 5.75), (0.82, 3.15)], -0.25, 0.25)
    cylinder(boom, "steel", (0, 0, 5.6), 0.09, 0.62, "x", segments=10)
    box(boom, "dark", (0, 0.75, 2.95), (0.2, 0.08, 0.5), bevel=0.01)  # cylinder bracket
    # Hydraulic hoses along the top.
    for x in (-0.08, 0.08):
        box(boom, "rubber", (x, 0.62, 1.5), (0.05, 0.05, 2.8), bevel=0.0, rot_x=-10, pivot=(x, 0.62, 1.5))

    arm = m.part("Cab/Boom/Arm")
    prism(arm, "yellow", [(-0.25, -0.35), (0.4, -0.55), (0.28, 3.45), (-0.18, 3.5)], -0.2, 0.2)
    cylinder(arm, "steel", (0, 0, 3.4), 0.08, 0.5, "x", segments=10)
    cylinder(arm, "steel", (0, 0.3, 3.0), 0.06, 0.45, "x", segments=8)

    bucket = m.part("Cab/Boom/Arm/ExcavatorBucket")
    back = [(0.22, 0.02), (0.22, 0.7), (0.05, 0.98), (-0.3, 1.04), (-0.58, 0.8), (-0.66, 0.42), (-0.66, 0.2)]
    plates(bucket, "grey", back, -0.58, 0.58, -0.05)
    for x in (-0.6, 0.56):
        prism(bucket, "grey", [(0.22, 0.02), (0.22, 0.7), (0.05, 0.98), (-0.3, 1.04), (-0.58, 0.8), (-0.66, 0.2)],
              x, x + 0.04)
    box(bucket, "steel", (0, -0.68, 0.18), (1.2, 0.06, 0.14), bevel=0.01)  # cutting edge
    for i in range(5):
        x = -0.48 + i * 0.24
        prism(bucket, "steel", [(-0.64, 0.22), (-0.72, 0.22), (-0.78, -0.04), (-0.7, 0.0)], x - 0.05, x + 0.05)
    for x in (-0.2, 0.2):
        prism(bucket, "grey", [(0.22, -0.05), (0.35, 0.05), (0.35, 0.35), (0.22, 0.45)], x - 0.05, x + 0.05)

    m.ram("BoomRam", "Cab", (0.4, 0.85, 1.55), "Cab/Boom", (0, -0.05, 2.4), 2.0, 1.9, 0.11)
    m.ram("ArmRam", "Cab/Boom", (0, 0.8, 2.95), "Cab/Boom/Arm", (0, 0.45, -0.5), 1.9, 1.7, 0.1)
    m.ram("BucketRam", "Cab/Boom/Arm", (0, 0.33, 0.2), "Cab/Boom/Arm/ExcavatorBucket", (0, 0.3, 0.2), 1.6, 1.4, 0.08)
    return m


# --- dump truck --------------------------------------------------------------------------------

def dump_truck():
    m = Model("dump_truck", ["Truck"], ["Chassis", "Cabin", "BedPivot/BedBox", "BedPivot/Tailgate/TailgatePlate",
                                        "rode/RodBarrel"] + ["Wheels/Wheel%d" % i for i in range(4)])
    body = m.part("")
    box(body, "dark", (0.7, 0.95, 0), (0.22, 0.35, 7.4), bevel=0.03)
    box(body, "dark", (-0.7, 0.95, 0), (0.22, 0.35, 7.4), bevel=0.03)
    for z in (-3.4, -1.6, 0.6, 2.6):
        box(body, "dark", (0, 0.95, z), (1.4, 0.2, 0.2), bevel=0.02)
    # Cab over the front axle: red, with a windscreen, side windows, a grille, lamps and a bumper.
    box(body, "red", (0, 1.75, 2.85), (2.4, 1.1, 1.75), bevel=0.08)
    prism(body, "red", [(2.3, 2.0), (2.3, 3.55), (3.05, 3.35), (3.15, 3.1), (3.15, 2.0)], -1.18, 1.18)
    box(body, "glass", (0, 2.7, 3.48), (2.1, 0.7, 0.06), bevel=0.01, rot_x=-14, pivot=(0, 2.7, 3.48))
    for x in (-1.2, 1.2):
        box(body, "glass", (x, 2.72, 2.7), (0.04, 0.65, 1.1), bevel=0.01)
        box(body, "dark", (x * 1.1, 2.6, 3.55), (0.06, 0.35, 0.2), bevel=0.01)  # mirrors
    box(body, "dark", (0, 1.6, 3.75), (1.8, 0.55, 0.06), bevel=0.01)  # grille
    for i in range(5):
        box(body, "steel", (0, 1.38 + i * 0.1, 3.79), (1.7, 0.03, 0.03), bevel=0.0)
    box(body, "steel", (0, 1.05, 3.85), (2.4, 0.25, 0.2), bevel=0.04)  # bumper
    for x in (-0.95, 0.95):
        lamp(body, (x, 1.45, 3.8))
    cylinder(body, "beacon", (0.6, 3.2, 2.6), 0.08, 0.15, "y", segments=8)
    cylinder(body, "steel", (1.0, 2.4, 1.95), 0.07, 1.4, "y", segments=8)  # exhaust
    for z in (2.6, -2.4, -3.6):  # mudguards
        for x in (-1.2, 1.2):
            box(body, "dark", (x, 1.32, z), (0.55, 0.06, 1.35), bevel=0.02)
    # The rear tandem's middle pair: six wheels, as a site tipper has.
    for x in (-1.2, 1.2):
        tyre(body, 0.6, 0.5, centre=(x, 0.6, -3.6), axis="x", lugs=16)
    bed = m.part("BedPivot")
    # The bed: grey, a floor sloping up at the front, sides with ribs, a canopy over the cab.
    box(bed, "grey", (0, 0.08, 2.5), (2.5, 0.16, 5.0), bevel=0.03)
    for x in (-1.22, 1.22):
        box(bed, "grey", (x, 0.68, 2.5), (0.07, 1.2, 5.0), bevel=0.02)
        for z in (0.6, 1.6, 2.6, 3.6):
            box(bed, "grey", (x * 1.03, 0.68, z), (0.06, 1.15, 0.1), bevel=0.01)
        box(bed, "grey", (x * 1.03, 1.3, 2.5), (0.12, 0.1, 5.0), bevel=0.02)
    box(bed, "grey", (0, 0.75, 4.95), (2.5, 1.35, 0.08), bevel=0.02)
    box(bed, "grey", (0, 1.45, 5.35), (2.5, 0.08, 0.8), bevel=0.02)  # canopy
    box(bed, "dark", (0, -0.06, 2.5), (1.5, 0.12, 4.6), bevel=0.02)  # subframe
    tail = m.part("BedPivot/Tailgate")
    box(tail, "grey", (0, 0, 0), (2.5, 1.2, 0.08), bevel=0.02)
    for x in (-0.8, 0, 0.8):
        box(tail, "grey", (x, 0, -0.06), (0.08, 1.1, 0.06), bevel=0.01)
    for i in range(4):
        game_wheel(m.part("Wheels/Wheel%d" % i))
    m.ram("BedRam", "", (0, 1.15, -0.2), "BedPivot", (0, -0.1, 2.3), 1.0, 1.2, 0.12)
    return m


# --- wheel loader ------------------------------------------------------------------------------

def wheel_loader():
    m = Model("wheel_loader", ["Wheel Loader"], ["Chassis", "Cabin", "LiftArm/ArmBeams", "LiftArm/LoaderBucket/BucketShell"]
              + ["Wheels/Wheel%d" % i for i in range(4)])
    body = m.part("")
    # Rear frame with the engine and a rounded counterweight; front frame; the joint between.
    box(body, "yellow", (0, 1.35, -1.6), (1.9, 1.1, 2.4), bevel=0.1)
    prism(body, "yellow", [(0.8, -2.8), (1.9, -2.6), (1.9, -1.0), (0.8, -1.0), (0.6, -2.5)], -0.95, 0.95)
    box(body, "dark", (0, 1.3, -2.86), (1.5, 0.6, 0.06), bevel=0.01)  # rear grille
    box(body, "yellow", (0, 1.05, 1.2), (1.3, 0.7, 2.0), bevel=0.08)
    cylinder(body, "dark", (0, 1.0, 0.1), 0.25, 0.6, "y", segments=10)  # articulation joint
    for x in (-0.95, 0.95):
        box(body, "yellow", (x * 1.15, 1.62, 1.4), (0.5, 0.06, 1.3), bevel=0.02)  # front mudguards
        box(body, "yellow", (x * 1.15, 1.62, -1.8), (0.5, 0.06, 1.3), bevel=0.02)
    cylinder(body, "dark", (0.5, 2.35, -2.0), 0.07, 0.6, "y", segments=8)
    cab_glass(body, -0.75, 0.75, 1.9, 3.3, -1.35, 0.15)
    box(body, "dark", (0, 1.85, -0.6), (1.6, 0.12, 1.7), bevel=0.03)
    cylinder(body, "beacon", (0.5, 3.42, -1.0), 0.08, 0.15, "y", segments=8)
    lamp(body, (-0.6, 3.15, 0.2))
    lamp(body, (0.6, 3.15, 0.2))
    arm = m.part("LiftArm")
    for x in (-0.8, 0.8):
        prism(arm, "yellow", [(-0.2, -0.25), (0.2, -0.25), (0.12, 2.7), (-0.18, 2.7)], x - 0.1, x + 0.1)
    box(arm, "yellow", (0, 0.0, 1.4), (1.5, 0.22, 0.3), bevel=0.04)  # cross tube
    box(arm, "yellow", (0, 0.35, 1.0), (0.22, 0.5, 0.9), bevel=0.04)  # Z-bar
    cylinder(arm, "steel", (0, 0, 2.6), 0.08, 2.0, "x", segments=10)
    bucket = m.part("LiftArm/LoaderBucket")
    back = [(0.2, -0.1), (0.2, 0.25), (0.05, 0.6), (-0.35, 0.8), (-0.7, 0.8), (-0.8, 0.6)]
    plates(bucket, "yellow", [(0.2, -0.15), (-0.75, -0.15), (-0.8, 0.9)][:2] + [(-0.8, 0.95)], -1.4, 1.4, 0.06)
    for x in (-1.42, 1.36):
        prism(bucket, "yellow", [(0.22, -0.15), (-0.8, -0.15), (-0.8, 0.95), (-0.2, 0.6)], x, x + 0.06)
    box(bucket, "steel", (0, -0.82, 0.95), (2.8, 0.05, 0.22), bevel=0.01)
    del back
    m.ram("LiftRam", "", (0.55, 1.3, 0.6), "LiftArm", (0.8, -0.15, 1.3), 1.0, 1.0, 0.1)
    m.ram("LiftRam2", "", (-0.55, 1.3, 0.6), "LiftArm", (-0.8, -0.15, 1.3), 1.0, 1.0, 0.1)
    for i in range(4):
        game_wheel(m.part("Wheels/Wheel%d" % i), lugs=14)
    return m


# --- forklift and its pallet ------------------------------------------------------------------

def forklift():
    m = Model("forklift", ["forklifter"], ["Chassis", "Cabin", "Counterweight", "Mast/MastRails",
                                           "Mast/Carriage/CarriagePlate", "Mast/Carriage/Forks/ForkLeft",
                                           "Mast/Carriage/Forks/ForkRight"] + ["Wheels/Wheel%d" % i for i in range(4)])
    body = m.part("")
    box(body, "orange", (0, 0.8, 0.1), (1.2, 0.8, 2.0), bevel=0.08)
    # The counterweight in the body colour, as real ones are, over a black bumper.
    prism(body, "orange", [(0.5, -0.9), (1.55, -0.9), (1.5, -1.35), (1.2, -1.55), (0.6, -1.5)], -0.62, 0.62)
    box(body, "dark", (0, 0.45, -1.5), (1.26, 0.16, 0.14), bevel=0.03)
    box(body, "dark", (0, 1.25, -0.3), (0.5, 0.15, 0.5), bevel=0.04)  # seat
    box(body, "dark", (0, 1.55, -0.55), (0.5, 0.5, 0.1), bevel=0.04)
    cylinder(body, "dark", (0, 1.6, 0.4), 0.18, 0.04, "y", segments=12)  # steering wheel
    # Overhead guard: four posts and a slatted roof.
    for x in (-0.55, 0.55):
        for z, y0 in ((0.7, 1.2), (-0.75, 1.2)):
            box(body, "dark", (x, 1.7, z), (0.07, 1.0, 0.07), bevel=0.01)
    for i in range(6):
        box(body, "dark", (0, 2.2, -0.75 + i * 0.29), (1.2, 0.06, 0.06), bevel=0.01)
    box(body, "dark", (-0.58, 2.2, 0), (0.06, 0.08, 1.55), bevel=0.01)
    box(body, "dark", (0.58, 2.2, 0), (0.06, 0.08, 1.55), bevel=0.01)
    cylinder(body, "beacon", (0, 2.3, -0.6), 0.06, 0.12, "y", segments=8)
    lamp(body, (-0.45, 2.1, 0.75))
    lamp(body, (0.45, 2.1, 0.75))
    mast = m.part("Mast")
    for x in (-0.42, 0.42):
        box(mast, "dark", (x, 1.2, 0), (0.1, 2.4, 0.14), bevel=0.01)  # outer stage
        box(mast, "dark", (x * 0.8, 1.35, 0.07), (0.08, 2.3, 0.1), bevel=0.01)  # inner stage
    for y in (0.1, 1.2, 2.35):
        box(mast, "dark", (0, y, 0), (0.95, 0.08, 0.1), bevel=0.01)
    cylinder(mast, "chrome", (0, 1.0, -0.05), 0.05, 1.9, "y", segments=8)
    carriage = m.part("Mast/Carriage")
    box(carriage, "dark", (0, 0.3, 0), (1.0, 0.5, 0.06), bevel=0.01)
    for x in (-0.45, -0.15, 0.15, 0.45):
        box(carriage, "dark", (x, 0.8, 0), (0.04, 0.6, 0.04), bevel=0.0)  # load backrest
    box(carriage, "dark", (0, 1.1, 0), (1.0, 0.04, 0.04), bevel=0.0)
    forks = m.part("Mast/Carriage/Forks")
    for x in (-0.3, 0.3):
        box(forks, "steel", (x, 0, 0), (0.12, 0.05, 1.1), bevel=0.01)
        box(forks, "steel", (x, 0.25, -0.52), (0.12, 0.5, 0.05), bevel=0.01)
    for i in range(4):
        game_wheel(m.part("Wheels/Wheel%d" % i), lugs=0, rim="orange")
    return m


def pallet(mesh, centre, load=True):
    """A 1.2 x 0.8 m pallet with a strapped load of boxes."""
    cx, cy, cz = centre
    for x in (-0.5, 0, 0.5):
        box(mesh, "wood", (cx + x, cy + 0.05, cz), (0.1, 0.1, 0.8), bevel=0.01)
    for z in (-0.35, -0.12, 0.12, 0.35):
        box(mesh, "wood", (cx, cy + 0.125, cz + z), (1.2, 0.025, 0.12), bevel=0.0)
    if load:
        box(mesh, "cargo", (cx, cy + 0.5, cz), (1.1, 0.7, 0.75), bevel=0.03)


# --- tractor and trailer ----------------------------------------------------------------------

def tractor_body(mesh, hood):
    box(mesh, "green", (0, 1.15, 0.9), (1.0, 0.8, 1.9), bevel=0.1)  # hood over the engine
    box(mesh, "dark", (0, 1.05, 1.88), (0.9, 0.6, 0.06), bevel=0.01)  # grille
    box(mesh, "dark", (0, 0.75, 0), (0.8, 0.4, 3.0), bevel=0.05)
    box(mesh, "green", (0, 1.0, -0.7), (1.3, 0.5, 1.2), bevel=0.06)
    for x in (-0.9, 0.9):
        prism(mesh, "green", [(1.2, -0.3), (1.35, -0.6), (1.35, -1.3), (1.2, -1.55), (1.05, -1.55), (1.05, -0.3)],
              x - 0.25, x + 0.25)  # rear mudguards
    cab_glass(mesh, -0.7, 0.7, 1.45, 2.9, -1.3, 0.05, frame="dark")
    box(mesh, "green", (0, 2.92, -0.62), (1.5, 0.08, 1.5), bevel=0.03)
    cylinder(mesh, "steel", (0.35, 2.1, 1.3), 0.05, 0.9, "y", segments=8)
    lamp(mesh, (-0.35, 1.2, 1.92))
    lamp(mesh, (0.35, 1.2, 1.92))
    box(mesh, "dark", (0, 0.7, -1.7), (0.3, 0.15, 0.4), bevel=0.02)  # hitch


def tractor():
    m = Model("tractor", ["Tractor"], ["Body", "Cabin", "Hood"] + ["Wheels/Wheel%d" % i for i in range(4)])
    tractor_body(m.part(""), hood=True)
    for i in range(4):
        game_wheel(m.part("Wheels/Wheel%d" % i), rim="yellow", lugs=12)
    return m


def tractor_trailer():
    m = Model("tractor_trailer", ["trailor"], ["Body", "Cabin", "Trailer/WagonBed", "Trailer/loadedmetrials/Load"]
              + ["Wheels/Wheel%d" % i for i in range(4)])
    tractor_body(m.part(""), hood=False)
    for i in range(4):
        game_wheel(m.part("Wheels/Wheel%d" % i), rim="yellow", lugs=12)
    wagon = m.part("Trailer")
    box(wagon, "red", (0, 1.0, 0), (2.2, 0.15, 4.0), bevel=0.03)
    for x in (-1.08, 1.08):
        box(wagon, "red", (x, 1.35, 0), (0.06, 0.6, 4.0), bevel=0.02)
    for z in (-1.98, 1.98):
        box(wagon, "red", (0, 1.35, z), (2.2, 0.6, 0.06), bevel=0.02)
    box(wagon, "dark", (0, 0.8, 2.9), (0.12, 0.12, 1.9), bevel=0.02)  # drawbar
    box(wagon, "dark", (0, 0.8, 0), (1.2, 0.15, 3.6), bevel=0.02)
    for z in (-1.1, 1.1):
        for x in (-0.95, 0.95):
            tyre(wagon, 0.45, 0.35, centre=(x, 0.45, z), axis="x", lugs=12)
    load = m.part("Trailer/loadedmetrials")
    prism(load, "paint@Trailer/loadedmetrials/Load", [(-0.3, -1.8), (-0.3, 1.8), (0.2, 1.5), (0.45, 0.5),
                                                       (0.45, -0.5), (0.2, -1.5)], -1.0, 1.0)
    return m


# --- flatbed truck and the traffic cars -------------------------------------------------------

def big_truck():
    m = Model("flatbed_truck", ["Big_Truck"], ["Chassis", "Cabin", "Flatbed/Deck"] + ["Wheels/Wheel%d" % i for i in range(6)])
    body = m.part("")
    for x in (-0.6, 0.6):
        box(body, "dark", (x, 1.05, 0), (0.22, 0.35, 11.8), bevel=0.03)
    box(body, "paint@Cabin", (0, 2.2, 5.1), (2.5, 2.2, 2.0), bevel=0.1)
    box(body, "paint@Cabin", (0, 3.45, 4.9), (2.4, 0.35, 1.6), bevel=0.1)  # roof spoiler
    box(body, "glass", (0, 2.75, 6.12), (2.2, 0.9, 0.05), bevel=0.01)
    for x in (-1.26, 1.26):
        box(body, "glass", (x, 2.75, 5.5), (0.04, 0.7, 0.8), bevel=0.01)
        cylinder(body, "chrome", (x * 0.85, 3.0, 4.0), 0.08, 1.9, "y", segments=8)  # stacks
    box(body, "dark", (0, 1.75, 6.13), (1.9, 0.8, 0.05), bevel=0.01)
    box(body, "chrome", (0, 1.05, 6.2), (2.5, 0.3, 0.2), bevel=0.04)
    for x in (-1.0, 1.0):
        lamp(body, (x, 1.5, 6.17))
    deck = m.part("Flatbed")
    box(deck, "grey", (0, 0, 0), (2.8, 0.25, 9.0), bevel=0.03)
    for z in (-4.0, -2.0, 0.0, 2.0, 4.0):
        box(deck, "dark", (0, -0.2, z), (2.4, 0.15, 0.15), bevel=0.01)
    for x in (-0.8, 0.8):  # ramps folded up at the rear
        box(deck, "grey", (x, 0.55, -4.55), (0.7, 1.0, 0.08), bevel=0.01, rot_x=-15, pivot=(x, 0.1, -4.5))
    for i in range(6):
        game_wheel(m.part("Wheels/Wheel%d" % i))
    return m


def traffic_car():
    m = Model("traffic_car", ["TrafficCar", "TrafficCarB", "Car"], ["Car_Body", "CarBody"] +
              ["Tire%d" % i for i in range(4)])
    body = m.part("")
    paint = "paint@Car_Body"
    box(body, paint, (0, 0.62, 0), (1.8, 0.55, 4.2), bevel=0.12)
    prism(body, paint, [(0.88, -1.6), (0.88, 1.0), (1.05, 1.0), (1.45, 0.45), (1.5, -1.0), (1.1, -1.7)], -0.82, 0.82)
    box(body, "glass", (0, 1.22, 0.74), (1.5, 0.05, 0.6), bevel=0.01, rot_x=-52, pivot=(0, 1.22, 0.74))
    box(body, "glass", (0, 1.25, -1.38), (1.45, 0.05, 0.5), bevel=0.01, rot_x=45, pivot=(0, 1.25, -1.38))
    for x in (-0.83, 0.83):
        box(body, "glass", (x, 1.2, -0.3), (0.03, 0.38, 1.7), bevel=0.01)
    box(body, "dark", (0, 0.45, 2.12), (1.7, 0.18, 0.08), bevel=0.02)
    box(body, "dark", (0, 0.45, -2.12), (1.7, 0.18, 0.08), bevel=0.02)
    for x in (-0.62, 0.62):
        lamp(body, (x, 0.72, 2.1), size=(0.3, 0.12, 0.04))
        box(body, "red", (x, 0.72, -2.11), (0.3, 0.12, 0.04), bevel=0.01)
    for i in range(4):
        tyre_mesh = m.part("Tire%d" % i)
        tyre(tyre_mesh, 0.5, 1.8, axis="y", lugs=0, rim="steel")
    return m


# --- site dressing: props on the scene's own markers, never in the physics --------------------

def traffic_cone(mesh, at):
    box(mesh, "dark", add(at, (0, 0.02, 0)), (0.38, 0.04, 0.38), bevel=0.01)
    frustum(mesh, "cone", add(at, (0, 0.04, 0)), 0.16, 0.03, 0.7)
    frustum(mesh, "white", add(at, (0, 0.3, 0)), 0.1, 0.085, 0.12)


def parking_bay():
    """Cones at the corners of every parking bay (5 x 9 m), so the bay reads from the cab."""
    m = Model("parking_bay", ["ParkingBay"], [])
    mesh = m.part("")
    for x in (-2.8, 2.8):
        for z in (-4.8, 0.0, 4.8):
            traffic_cone(mesh, (x, 0, z))
    return m


def checkpoint():
    """A cone at each foot of a checkpoint's gate and a chequered flag on top of its posts."""
    m = Model("checkpoint", ["Checkpoint"], [])
    mesh = m.part("")
    for x in (-5.3, 5.3):
        traffic_cone(mesh, (x, 0, -1.0))
        traffic_cone(mesh, (x, 0, 1.0))
        for i in range(4):
            box(mesh, "white" if i % 2 else "dark", (x * 0.86 + (0.15 if i < 2 else -0.15) * (1 if x > 0 else -1),
                                                    4.55 + (i % 2) * 0.0, 0.0 + (0.2 if i in (0, 3) else -0.2)),
                (0.3, 0.3, 0.04), bevel=0.0)
    return m


def forklift_bay():
    """A pallet rack beyond each forklift bay, past where its pallet is picked up or set down, with
    loaded pallets on its beams."""
    m = Model("forklift_bay", ["PickupBay", "DropOffBay"], [])
    mesh = m.part("")
    for x in (-2.2, 2.2):
        for z in (5.4, 6.6):
            box(mesh, "blue_rack", (x, 1.6, z), (0.1, 3.2, 0.1), bevel=0.01)
    for y in (0.2, 1.7, 3.1):
        for z in (5.4, 6.6):
            box(mesh, "yellow", (0, y, z), (4.5, 0.12, 0.08), bevel=0.01)
    pallet(mesh, (-1.0, 1.76, 6.0))
    pallet(mesh, (1.0, 1.76, 6.0))
    pallet(mesh, (1.0, 0.26, 6.0))
    return m


# Sectors the landscape is cut into round the ground's centre, each with bounds of its own, so
# the part of the ring behind the camera is culled; the game draws the sectors it sees of one
# material in one call (ModelFile merges a landscape's nodes by material).
HORIZON_SECTORS = 12


def horizon():
    """Round the 600 m ground: a belt of trees and rocks at its edge and two rings of hills
    beyond, so the world ends in a skyline rather than a line of grass. Each ring is cut into
    sectors, a node each; the belt's nodes come first, then the near hills', then the far ones',
    so they are drawn near to far and what a nearer one covers is never shaded."""
    m = Model("site_horizon", ["Terrain"], [], landscape=True)
    rng = random.Random(16)
    centre = (300.0, 10.0, 300.0)  # the terrain object's corner is its origin
    rings = {ring: [m.part("") for _ in range(HORIZON_SECTORS)] for ring in ("belt", "near", "far")}

    def sector(ring, a):
        return rings[ring][int(a / (2 * math.pi) * HORIZON_SECTORS) % HORIZON_SECTORS]

    for i in range(150):
        a = 2 * math.pi * (i + rng.random() * 0.6) / 150
        r = 282 + rng.random() * 14
        at = (centre[0] + r * math.cos(a), centre[1] - 0.2, centre[2] + r * math.sin(a))
        belt = sector("belt", a)
        if rng.random() < 0.8:
            h = 6 + rng.random() * 7
            # Foot and hills stand sunk in the ground: their bases are never seen, so not sent.
            cylinder(belt, "bark", add(at, (0, h * 0.15, 0)), 0.25, h * 0.3, "y", segments=5, bevel=0.0, low_end=False)
            frustum(belt, "leaves", add(at, (0, h * 0.25, 0)), h * 0.28, 0.0, h * 0.75, segments=6)
        else:
            s = 1.0 + rng.random() * 2.0
            frustum(belt, "rock", at, s, s * 0.4, s * 0.9, segments=5, bottom=False)
    for ring, material, radius, lo, hi, count in (("near", "hill_near", 430.0, 18.0, 45.0, 36),
                                                   ("far", "hill_far", 560.0, 40.0, 90.0, 28)):
        for i in range(count):
            a = 2 * math.pi * (i + rng.random() * 0.5) / count
            r = radius + rng.random() * 40
            h = lo + rng.random() * (hi - lo)
            at = (centre[0] + r * math.cos(a), centre[1] - 8.0, centre[2] + r * math.sin(a))
            frustum(sector(ring, a), material, at, h * 2.6 + 60, h * 0.6, h, segments=9, bottom=False)
    return m


def pallet_model():
    m = Model("pallet", ["Pallet", "pallet"], ["PalletShape"])
    pallet(m.part(""), (0, 0, 0))
    return m


def whiteboard():
    """The frame and legs of the whiteboard by the site office; the scene's own board mesh, with
    the paint on it, is drawn inside the frame."""
    m = Model("whiteboard", ["SiteBoard"], [])
    board = m.part("")
    half_w, half_h, ground = 2.0, 1.2, -2.0
    for x in (-half_w - 0.06, half_w + 0.06):
        box(board, "grey", (x, (ground + half_h + 0.1) / 2, 0), (0.09, half_h + 0.1 - ground, 0.09), bevel=0.02)
        box(board, "grey", (x, ground + 0.03, 0), (0.12, 0.06, 0.7), bevel=0.02)  # a foot
    for y in (-half_h - 0.03, half_h + 0.03):
        box(board, "grey", (0, y, 0), (2 * half_w + 0.12, 0.06, 0.07), bevel=0.015)
    for x in (-half_w - 0.03, half_w + 0.03):
        box(board, "grey", (x, 0, 0), (0.06, 2 * half_h, 0.07), bevel=0.015)
    return m


# --- the flatbed's cargo: a machine's own model, set still on the deck --------------------------

def euler_matrix(rot):
    """The game's Euler rotation (degrees; z, then x, then y) as rows of a 3 x 3 matrix."""
    x, y, z = (math.radians(a) for a in rot)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    return Frame(ry).then(Frame(rx)).then(Frame(rz)).rows


class Frame:
    """An affine frame: p -> rows * p + at."""

    def __init__(self, rows=((1, 0, 0), (0, 1, 0), (0, 0, 1)), at=(0, 0, 0)):
        self.rows, self.at = rows, tuple(at)

    @staticmethod
    def trs(pos, rot, scl):
        r = euler_matrix(rot)
        return Frame(tuple(tuple(r[i][j] * scl[j] for j in range(3)) for i in range(3)), pos)

    def __call__(self, p):
        return tuple(sum(self.rows[i][k] * p[k] for k in range(3)) + self.at[i] for i in range(3))

    def vector(self, v):
        return tuple(sum(self.rows[i][k] * v[k] for k in range(3)) for i in range(3))

    def then(self, inner):
        """This frame applied after `inner`."""
        rows = tuple(tuple(sum(self.rows[i][k] * inner.rows[k][j] for k in range(3)) for j in range(3))
                     for i in range(3))
        return Frame(rows, self(inner.at))

    def mirrors(self):
        columns = [tuple(self.rows[i][j] for i in range(3)) for j in range(3)]
        return dot(columns[0], cross(columns[1], columns[2])) < 0


def scene_object(name):
    """The first object of that name in the gameplay scene, with its children."""
    import json
    with open(SCENES[0]) as f:
        queue = list(json.load(f)["objects"])
    while queue:
        obj = queue.pop(0)
        if obj["name"] == name:
            return obj
        queue.extend(obj.get("children", []))
    raise KeyError("the scene has no " + name)


def child(obj, name):
    return next(c for c in obj.get("children", []) if c["name"] == name)


def rest_frames(root, pose):
    """Each path under a machine's root -> its frame in the root's, as the scene lays it out, with
    the joints in `pose` (path -> Euler degrees) turned as given."""
    frames = {"": Frame()}

    def walk(obj, prefix, parent):
        for c in obj.get("children", []):
            path = prefix + c["name"]
            rot = pose.get(path, c.get("rotation", (0, 0, 0)))
            frame = parent.then(Frame.trs(c.get("position", (0, 0, 0)), rot, c.get("scale", (1, 1, 1))))
            frames.setdefault(path, frame)
            walk(c, path + "/", frame)

    walk(root, "", Frame())
    return frames


def bake(nodes, frames, place):
    """A model's nodes as one mesh, each in its object's frame from `frames`, moved by `place`: the
    machine as it stands, each ram between the points it joins (as the window lays a strut)."""
    out = Mesh()
    unmirror = lambda p: (-p[0], p[1], p[2])  # noqa: E731 -- struts keep the file's axes
    for _, extras, mesh in nodes:
        frame = frames[extras["object"]]
        if "aim" in extras:
            start = frame(unmirror(extras["at"]))
            forward = normalize(sub(frames[extras["aim"]](unmirror(extras["toward"])), start))
            right = normalize(cross(normalize(frame.vector((0, 1, 0))), forward))
            frame = Frame(tuple(zip(right, cross(forward, right), forward)), start)
        whole = place.then(frame)
        # A still load takes nothing from the machine it was made for: no scroll, no paint.
        out.merge(mesh, whole, mirrors=whole.mirrors(), rename=lambda material: material.split("@")[0])
    return out


# Each load the flatbed carries (an object under its Flatbed, a box in the scene): the machine's
# model and scene root, which way it faces on the deck, and the pose its joints travel in (the
# excavator faces the tail, its boom low, the arm folded under and the bucket curled).
CARGO = [
    ("BigTruck_object_loader", wheel_loader, "Wheel Loader", 0.0, {}),
    ("BigTruck_object_truck", dump_truck, "Truck", 0.0, {}),
    ("BigTruck_Excavator", excavator, "Excavator", 180.0,
     {"Cab/Boom": (-14.0, 0.0, 0.0), "Cab/Boom/Arm": (98.0, 0.0, 0.0),
      "Cab/Boom/Arm/ExcavatorBucket": (70.0, 0.0, 0.0)}),
    ("BigTruck_Forklifter", forklift, "forklifter", 0.0, {}),
]
# How far ahead of the deck's centre a load may reach: short of the cab.
DECK_FRONT = 4.9


def cargo_models():
    """The flatbed's loads as models of their machines standing on its deck, each in place of the
    box the scene gives it."""
    deck = scene_object("Flatbed")
    plate = child(deck, "Deck")
    top = plate.get("position", (0, 0, 0))[1] + plate["scale"][1] / 2
    made = []
    for name, make, root, yaw, pose in CARGO:
        at = child(deck, name).get("position", (0, 0, 0))
        machine = make()
        turned = bake(machine.nodes, rest_frames(scene_object(root), pose),
                      Frame.trs((0, 0, 0), (0, yaw, 0), (1, 1, 1)))
        points = [p for tris in turned.groups.values() for t in tris for p in t[:3]]
        zs = [p[2] for p in points]
        # Its lowest point (wheels, tracks) on the deck, its length centred there unless that takes
        # it into the cab.
        dz = min(-(min(zs) + max(zs)) / 2, DECK_FRONT - at[2] - max(zs))
        dy = top - at[1] - min(p[1] for p in points)
        m = Model("cargo_" + machine.name, [name], [name + "Shape"])
        m.nodes.append((".", {"object": ""}, bake([(".", {"object": ""}, turned)], {"": Frame()}, Frame(at=(0, dy, dz)))))
        made.append(m)
    return made


MODELS = [excavator, dump_truck, wheel_loader, forklift, tractor, tractor_trailer, big_truck, traffic_car,
          parking_bay, checkpoint, forklift_bay, horizon, whiteboard]


SCENES = [os.path.join(ROOT, "assets", "scenes", name) for name in ("PlayroundView_2022.json", "MainMenuView.json")]


def scene_paths():
    """Object name -> every path under any object of that name, in the scenes models dress."""
    import json
    paths = {}

    def walk(obj, owners):
        name = obj["name"]
        for owner, prefix in owners:
            paths.setdefault(owner, set()).add(prefix + name)
        owners = [(o, p + name + "/") for o, p in owners] + [(name, "")]
        for child in obj.get("children", []):
            walk(child, owners)

    for scene in SCENES:
        if os.path.exists(scene):
            with open(scene) as f:
                for obj in json.load(f)["objects"]:
                    walk(obj, [])
    return paths


def unknown_paths(model, paths):
    """Paths a model names that no object it dresses has: a renamed part would go undrawn."""
    named = {e["object"] for _, e, _ in model.nodes} | {e["aim"] for _, e, _ in model.nodes if "aim" in e}
    named |= set(model.replaces)
    named |= {m.split("@", 1)[1] for _, _, mesh in model.nodes for m in mesh.groups if "@" in m}
    have = set().union(*(paths.get(d, set()) for d in model.dresses)) | {""}
    return sorted(p for p in named if p not in have)


def triangles(mesh):
    return sum(len(t) for t in mesh.groups.values())


def with_coarse(make_all):
    """The models `make_all` makes, each node given the far version of its mesh where that has
    fewer triangles. The landscape is far already and keeps one version."""
    near = make_all()
    with parts.coarse():
        far = make_all()
    for model, coarse in zip(near, far):
        assert [n for n, _, _ in model.nodes] == [n for n, _, _ in coarse.nodes], model.name
        if not model.landscape:
            model.coarse = [c if triangles(c) < triangles(m) else None
                            for (_, _, m), (_, _, c) in zip(model.nodes, coarse.nodes)]
    return near


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    paths = scene_paths()
    ok = True
    for model in with_coarse(lambda: [make() for make in MODELS] + cargo_models()):
        missing = unknown_paths(model, paths)
        if missing:
            print("%s names objects the scenes do not have: %s" % (model.name, ", ".join(missing)))
            ok = False
        ok = model.write(check) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
