"""Digging and truck loading in the gameplay scene: the mission terrains with their dig sites, the
ground keeper on the director, and the truck's piles, labels, effects and pile poses.

Loaded by playround.py, which calls add(ctx).
"""
import math

EARTH = (0.45, 0.33, 0.2)
SAND = (0.78, 0.66, 0.42)
DUST = (0.6, 0.5, 0.38)
WHITE = (0.92, 0.92, 0.92)
SPHERE = 1

# The mission terrains are small patches laid over the play area where a mission digs. Their flat
# part sits exactly at the ground's height, so machines cross from the ground onto them unnoticed;
# while one is shown, the play area beneath it drops away (GroundBeneath), so it is the only
# ground there and a dig below the surrounding ground is felt and seen.
PATCH_HEIGHT = 20.0
SMALL_PATCH = dict(size=32.0, resolution=129, alphamap=64)   # 0.25 m between height samples
LARGE_PATCH = dict(size=64.0, resolution=257, alphamap=128)

# Where the excavator's bucket meets the ground with the boom level and the arm lowered a little:
# ahead of the machine and off its centre line by the boom's offset on the cab.
EXCAVATOR_REACH = (0.4, 10.3)
# The heap there (dx, dz, radius, height): its top stays just under the bucket at rest, so the
# bucket reaches it by lowering the arm a few degrees.
EXCAVATOR_HEAP = (0, 0, 3.5, 1.8)
# Mission 21 digs a trench instead (dx, dz, half width, depth, length along x): a shallow cut
# marked in dirt across the front of the excavator, where its bucket goes below the ground with
# the boom and the arm right down; the swing carries the bucket along it.
EXCAVATOR_TRENCH = (0, -0.4, 1.0, -0.3, 6.0)
# Where the wheel loader works: ahead of it along its heading, on mounds beside the snow lane and
# the way to the gate (x to the loader's right), so driving out of the lane does not mean digging.
LOADER_AHEAD = 15.0
LOADER_MOUNDS = [(14, 8, 7.0, 1.2), (-14, -8, 6.0, 0.8)]

# Excavator missions that dig in the scene's own terrain.
DEFAULT_TERRAIN_DIGS = (14, 16, 20, 23, 34)

# How deep a dig site goes below the surrounding ground (its terrain's floor), and so how far
# below the ground its machine stands on a bucket may reach.
DIG_DEPTH = 1.5

# Travel of the excavator's and the dump truck's joints, in degrees of world pitch (positive tips
# a joint down). Each end is where the rig's end-stop knock fires, so the joint, its hydraulic
# loop and the knock stop together. With the boom and the arm both right down the bucket reaches
# about 1.2 m under the ground; the bed rests on the chassis at 0 and the tailgate closes with it.
JOINT_TRAVEL = {
    "excavator_rig": {
        "FreeLookCam": dict(m_TiltMin=25.0, m_TiltMax=20.0),                  # boom
        # Arm and bucket. This rig turns the joints only: the boom rig carries the view, so the
        # two do not pull the rig object towards different targets.
        "FreeLookCam1": dict(m_TiltMin=70.0, m_TiltMax=10.0, TiltMin1=70.0, TiltMax1=50.0, m_MoveSpeed=0.0),
    },
    "truck_rig": {
        "FreeLookCam1": dict(m_TiltMin=45.0, m_TiltMax=0.0, TiltMin1=0.0, TiltMax1=0.0),  # bed, tailgate
    },
}


def tune(obj, type_name, **fields):
    """Sets scene values of a component another module placed."""
    for t, _, values in obj.components:
        if t == type_name:
            values.update(fields)
            return
    raise KeyError("%s has no %s" % (obj.name, type_name))


def joint_travel(ctx, table):
    for rig, components in table.items():
        for type_name, fields in components.items():
            tune(getattr(ctx, rig), type_name, **fields)


def named(obj, name):
    for c in obj.children:
        if c.name == name:
            return c
    raise KeyError("%s has no child %s" % (obj.name, name))


def start_point(ctx, mission, machine):
    return named(named(ctx.start_points, "Mission%02d" % mission), machine)


def ahead(point, distance):
    """A spot `distance` metres ahead of a start point along its heading."""
    heading = math.radians(point.rot[1] if point.rot else 0.0)
    return (point.pos[0] + distance * math.sin(heading), point.pos[2] + distance * math.cos(heading))


def excavator_dig_spot(ctx, mission):
    p = start_point(ctx, mission, "excavator")
    return (p.pos[0] + EXCAVATOR_REACH[0], p.pos[2] + EXCAVATOR_REACH[1])


def mission_terrain(ctx, name, centre, patch, mounds, trenches=()):
    """A patch centred on `centre` (world x, z) with mounds given as (dx, dz, radius, height) and
    trenches as (dx, dz, half width, depth, length) relative to the centre."""
    size = patch["size"]
    # The patch's floor lies a dig depth under the ground: heights stop there, so does digging.
    corner = (centre[0] - size / 2, ctx.ground - DIG_DEPTH, centre[1] - size / 2)
    # Hidden until the keeper picks it: a terrain nobody works never builds its maps.
    t = ctx.scene.root(name, tag="Terrain", active=False, pos=corner)
    t.add("Terrain", heightmapResolution=patch["resolution"], size=[size, PATCH_HEIGHT, size], seed=0,
          amplitude=0.0, baseHeight=DIG_DEPTH / PATCH_HEIGHT, alphamapResolution=patch["alphamap"],
          alphamapLayers=2)
    for dx, dz, radius, height in mounds:
        t.add("DigSite", center=[size / 2 + dx, 0, size / 2 + dz], radius=radius, height=height, layer=1)
    for dx, dz, half_width, depth, length in trenches:
        t.add("DigSite", center=[size / 2 + dx, 0, size / 2 + dz], radius=half_width, height=depth, layer=1,
              length=length)
    t.add("TerrainCollider")
    t.add("GroundBeneath", ground=ctx.terrain.ref("Terrain"))
    return t


def filling_angle(site, name, centre, half, top):
    """The filling-angle volume over an excavator's dig site, riding on its mission terrain (so it
    is there only while the terrain is): a bucket that comes down into it counts as at the filling
    angle, one lifted out of it no longer does. `centre` and `half` are (x, z) in metres from the
    site's centre, `top` the height above the ground it reaches."""
    size = site.components[0][2]["size"][0]
    height = DIG_DEPTH + top
    v = site.child(name, pos=(size / 2 + centre[0], height / 2, size / 2 + centre[1]))
    v.add("BoxCollider", isTrigger=True, size=[half[0] * 2, height, half[1] * 2])
    v.add("settrigger")
    return v


def terrains(ctx):
    # The scene's own terrain: a heap in front of each excavator that digs in it. Its samples are
    # 2.3 m apart, so the heaps are wide.
    for m in DEFAULT_TERRAIN_DIGS:
        x, z = excavator_dig_spot(ctx, m)
        ctx.terrain.add("DigSite", center=[x - ctx.terrain.pos[0], 0, z - ctx.terrain.pos[2]], radius=7.0,
                        height=2.0, layer=1)
    loader7 = ahead(start_point(ctx, 7, "loader"), LOADER_AHEAD)
    loader32 = ahead(start_point(ctx, 32, "loader"), LOADER_AHEAD)
    site17 = mission_terrain(ctx, "MissionTerrain17", excavator_dig_spot(ctx, 17), SMALL_PATCH, [EXCAVATOR_HEAP])
    site21 = mission_terrain(ctx, "MissionTerrain21", excavator_dig_spot(ctx, 21), SMALL_PATCH, [], [EXCAVATOR_TRENCH])
    # Over the heap, up to where the bucket rests above it; over the trench, up to just above the
    # ground, so only a bucket lowered into the cut is at the filling angle.
    dx, dz, radius, height = EXCAVATOR_HEAP
    filling_angle(site17, "FillingAngle", (dx, dz), (radius, radius), height + 0.6)
    dx, dz, half_width, _, length = EXCAVATOR_TRENCH
    filling_angle(site21, "FillingAngle", (dx, dz), (length / 2 + 1.0, half_width + 0.5), 0.6)
    return [
        site17,
        site21,
        mission_terrain(ctx, "MissionTerrain7", loader7, LARGE_PATCH, LOADER_MOUNDS),
        mission_terrain(ctx, "MissionTerrain32", loader32, LARGE_PATCH, [(-dx, dz, r, h) for dx, dz, r, h in LOADER_MOUNDS]),
        mission_terrain(ctx, "MissionTerrain36", excavator_dig_spot(ctx, 36), LARGE_PATCH,
                        [EXCAVATOR_HEAP, (-9, 6, 5.0, 1.5), (10, 9, 6.0, 2.5)]),
    ]


def pile(parent, name, color, pos=None, scale=None):
    o = parent.child(name, active=False, pos=pos, scale=scale)
    o.add("MeshRenderer", primitive=SPHERE, color=list(color))
    return o


def marker(parent, name, pos, scale):
    return parent.child(name, pos=pos, scale=scale)


def label(parent, name, text, pos, active=False):
    o = parent.child(name, pos=pos, active=active)
    o.add("Text", text=text, fontSize=30, color=list(WHITE) + [1.0])
    return o


def effect(parent, name, pos, scale, color=DUST):
    o = parent.child(name, pos=pos, scale=scale, active=False)
    o.add("MeshRenderer", primitive=SPHERE, color=list(color))
    return o


def truck_bed(ctx):
    """Piles, their poses, labels and the dumping dust, all riding on the bed so they tip with it.
    The bed runs from its hinge at the tail (z = 0) 5 m forward; its floor is 1.3 m up."""
    bed = ctx.bed
    poses = [
        marker(bed, "MudPosition0", (0, 1.45, 0.7), (1.2, 0.3, 1.2)),   # last of the slide, at the tail
        marker(bed, "MudPosition1", (0, 1.5, 2.2), (1.7, 0.45, 2.6)),   # one load
        marker(bed, "MudPosition2", (0, 1.55, 1.5), (2.0, 0.55, 2.8)),  # sliding out
        marker(bed, "MudPosition3", (0, 1.6, 2.4), (2.1, 0.7, 3.8)),    # two loads
        marker(bed, "MudPosition4", (0, 1.75, 2.5), (2.3, 0.95, 4.6)),  # full
    ]
    mud = pile(bed, "MudOBJ", EARTH)
    mud1 = pile(bed, "MudOBJ1", SAND)
    dust = [effect(bed, "DumpDust17", (0, 2.4, 2.5), (2.2, 1.2, 3.0)),
            effect(bed, "DumpDust21", (0, 2.4, 2.5), (2.2, 1.2, 3.0), SAND)]
    load = named(bed, "LoadVolume")
    # The bed's loading volume is also where the bucket is at the emptying angle.
    load.add("settrigger1")
    labels = [
        label(load, "FilledText0", "", (0, 2.2, 0)),
        label(load, "FilledText1", "Tip three buckets of mud into the truck", (0, 2.2, 0), active=True),
        label(load, "FilledText2", "", (0, 2.2, 0)),
        label(load, "FilledText3", "One more bucket", (0, 2.2, 0)),
        label(ctx.truck, "FilledText4", "The truck is full", (0, 5.0, 0)),
    ]
    return poses, mud, mud1, dust, load, labels


def truck_tail(ctx):
    """What an emptying truck leaves behind it: the ground pile growing in four steps, and the dust.
    They ride on the truck until the pile is dropped."""
    truck = ctx.truck
    poses = [
        marker(truck, "OutsideMudPosition0", (0, 0.2, -4.4), (0.8, 0.4, 0.8)),
        marker(truck, "OutsideMudPosition1", (0, 0.3, -4.8), (1.6, 0.6, 1.6)),
        marker(truck, "OutsideMudPosition2", (0, 0.45, -5.1), (2.4, 0.9, 2.4)),
        marker(truck, "OutsideMudPosition3", (0, 0.6, -5.4), (3.0, 1.2, 3.0)),
    ]
    outside = pile(truck, "OutsideMudOBj", EARTH)
    outside1 = pile(truck, "OutsideMudOBj1", SAND)
    dust = effect(truck, "TruckEmptyDust", (0, 1.5, -4.8), (2.6, 1.6, 2.6))
    dust18 = effect(truck, "TruckEmptyDust18", (0, 1.5, -4.8), (2.6, 1.6, 2.6))
    return poses, outside, outside1, dust, dust18


def add(ctx):
    joint_travel(ctx, JOINT_TRAVEL)
    mission_terrains = terrains(ctx)
    bed_poses, mud, mud1, dust, load, labels = truck_bed(ctx)
    tail_poses, outside, outside1, empty_dust, empty_dust18 = truck_tail(ctx)
    bucket_mud0 = pile(ctx.bucket, "BucketMud", EARTH, pos=(0, 0.15, 0.5), scale=(1.0, 0.5, 0.9))
    bucket_mud1 = pile(ctx.bucket, "BucketMud1", SAND, pos=(0, 0.15, 0.5), scale=(1.0, 0.5, 0.9))

    ctx.director.add(
        "UpDownGroundT",
        myTerrain=ctx.terrain.ref("Terrain"),
        Terrain=[t.ref("Terrain") for t in mission_terrains],
        SmoothArea=0,
        Diggerposition=named(ctx.excavator, "DigPoint").ref("Transform"),
        diggerPosition1=named(ctx.loader, "DigPoint").ref("Transform"),
        MudOBJ=mud, TruckCol=load, BucketMud=bucket_mud0, OutsideMudOBj=outside,
        MudOBJ1=mud1, BucketMud1=bucket_mud1, OutsideMudOBj1=outside1,
        MudPosition=[m.ref("Transform") for m in bed_poses],
        OutsideMudPosition=[m.ref("Transform") for m in tail_poses],
        FilledText=[t.ref("Transform") for t in labels],
        particals=dust,
        TruckEmptyParticals=empty_dust, TruckEmptyParticals1=empty_dust18,
    )
