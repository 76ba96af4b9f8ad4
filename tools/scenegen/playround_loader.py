"""The buckets' triggers, the wheel loader's snow field and every machine's work sounds in the
gameplay scene.

Loaded by playround.py, which calls add(ctx).
"""

from playround_digging import joint_travel

SNOW = (0.95, 0.96, 0.98)
PACKED_SNOW = (0.85, 0.88, 0.93)
CUBE, SPHERE = 0, 1

# The snow lane runs straight ahead of the loader's start, in the loader's own frame (x to its
# right, z ahead), over flat ground, with the mission's dig mounds off to its sides. Each row
# across the lane is a Left and a Right marker (0.5 each) and two Center markers (1.0 each): 3 of
# progress, one band of the pile progression per row. The rows are close, so the loader clears all
# 70 of progress in a dozen metres, before the snow box at the lane's end.
LANE_START = 5.4
ROW_STEP = 0.4
ROWS = 24
ROW_MARKERS = (("Left", -1.05), ("Center", -0.35), ("Center", 0.35), ("Right", 1.05))
MARKER_SIZE = (0.5, 1.6, 0.25)  # met by the bucket at any lift-arm height, below the excavator's resting bucket
BANK_X = 3.2
BANDS = 23

# Which pile a band moves (the loader's progression), so each pile's poses can grow with it.
PILE_OF_BAND = [0] * 10 + [1, 1, 2, 2, 3, 4, 0, 1, 2, 3, 0, 1, 4]

# Snow missions: the field is authored at the first and carried to the other by MissionSpot.
SNOW_MISSIONS = (7, 32)


def named(obj, name):
    for c in obj.children:
        if c.name == name:
            return c
    raise KeyError("%s has no child %s" % (obj.name, name))


def loader_start(ctx, mission):
    return named(named(ctx.start_points, "Mission%02d" % mission), "loader")


def row_z(row):
    return LANE_START + row * ROW_STEP


def snow_visual(parent, scale, color=SNOW, primitive=SPHERE, pos=(0, 0, 0)):
    return parent.visual(primitive, color, scale, pos=pos)


def markers(field):
    lane = field.child("SnowMarkers")
    for row in range(ROWS):
        for name, x in ROW_MARKERS:
            m = lane.child(name, pos=(x, 0, row_z(row)))
            m.add("BoxCollider", isTrigger=True, center=[0, MARKER_SIZE[1] / 2, 0], size=list(MARKER_SIZE))
            snow_visual(m, (0.55, 0.35, 0.55), pos=(0, 0.12, 0))


def pose_of_band(band):
    """Where the pushed pile sits in each band: just ahead of the bucket as it reaches the band's
    first row, bigger for every band the same pile has been pushed without a break."""
    z = row_z(0) - 0.2 if band == 0 else row_z(band - 1) + 1.4
    streak = 0
    while streak < band and PILE_OF_BAND[band - 1 - streak] == PILE_OF_BAND[band]:
        streak += 1
    grow = streak * 0.12
    return (0, 0.35 + grow / 3, z), (1.6 + grow, 0.7 + grow / 2, 1.0 + grow / 2)


def piles(field):
    group = field.child("SnowPiles")
    moving = []
    for i in range(5):
        p = group.child("SnowPile%d" % i, active=False)
        p.add("MeshRenderer", primitive=SPHERE, color=list(SNOW))
        moving.append(p)
    length = row_z(ROWS - 1) - LANE_START + 4
    banks = []
    for side, x in (("SnowBankLeft", -BANK_X), ("SnowBankRight", BANK_X)):
        b = group.child(side, active=False, pos=(x, 0, LANE_START + length / 2 - 2), scale=(0.9, 0.3, length))
        b.add("MeshRenderer", primitive=CUBE, color=list(PACKED_SNOW))
        banks.append(b)
    poses = []
    marks = field.child("SnowPositions")
    for band in range(BANDS):
        pos, scale = pose_of_band(band)
        poses.append(marks.child("SnowPosition%02d" % band, pos=pos, scale=scale))
    return moving + banks, poses


def snow_box(ctx, field):
    # At the end of the lane: a loader that has dropped its load drives on to pick it up again.
    box = field.child("SnowBox", pos=(0, 0, row_z(ROWS - 1) + 1.6))
    box.add("BoxCollider", isTrigger=True, center=[0, 1.0, 0], size=[2.4, 2.0, 0.6])
    ctx.box(box, "SnowBoxHeap", (2.2, 0.5, 0.6), (0, 0.25, 0), PACKED_SNOW)
    return box


def snow_load(ctx):
    """The load the loader carries in its bucket; it drops off when the loader backs up."""
    attach = ctx.loader_bucket.child("SnowAttach", pos=(0, 0.05, 0.45))
    load = attach.child("SnowLoad")
    snow_visual(load, (2.2, 0.6, 0.9))
    ground = load.child("SnowOnGround", active=False, pos=(0, -0.9, 0.3))
    snow_visual(ground, (2.8, 0.25, 1.6))
    load.add("parentTrigger", WheelLoader=ctx.loader, backmesh=ground)
    return attach, load


def snow_field(ctx):
    first = loader_start(ctx, SNOW_MISSIONS[0])
    field = ctx.scene.root("SnowField", pos=first.pos, rot=first.rot)
    field.add("MissionSpot", missions=list(SNOW_MISSIONS),
              spots=[loader_start(ctx, m).ref("Transform") for m in SNOW_MISSIONS])
    markers(field)
    meshes, poses = piles(field)
    snow_box(ctx, field)
    return meshes, poses


def bucket_triggers(ctx):
    meshes, poses = snow_field(ctx)
    attach, load = snow_load(ctx)
    ctx.loader_bucket.add("Digger", Position=ctx.director, snowMesh=meshes[0], SnowMeshes=meshes,
                          SnowPosition=[p.ref("Transform") for p in poses], Parent=attach, OBJ=load,
                          ForLoadersOnly=True)
    ctx.bucket.add("Digger", Position=ctx.director, ForLoadersOnly=False)


# --- machine work sounds -------------------------------------------------------------------------

# Clips: 0 the boom's end stop, 1 every other joint's end stop, 2 the bucket filling.
CLIPS = ["boom_end_stop", "joint_end_stop", "bucket_filled"]


def loop(parent, name, clip, pos=(0, 0, 0), volume=0.8, spatial=True):
    """A looping sound: plays while its object is shown."""
    o = parent.child(name, active=False, pos=pos)
    o.add("AudioSource", clip=clip, loop=True, playOnAwake=True, volume=volume, spatial=spatial)
    return o


def sound_object(machine):
    s = machine.children[6]
    assert s.name == "Sound", machine.name
    s.add("AudioSource", playOnAwake=False, spatial=True)
    return s


def machine_sounds(ctx):
    trk = sound_object(ctx.truck)
    trk.add("AudioController", ForTruck=True, Source=trk.ref("AudioSource"), ExcavatorAudio=CLIPS,
            TruckBackSound=loop(trk, "DumpBedLoop", "dump_bed", pos=(0, 1.5, -1.0)),
            TruckEmptySound=loop(trk, "TruckDumpLoop", "truck_dump", pos=(0, 1.0, -4.5)),
            # Mission index 18 empties a truck that starts full: a heavier spill.
            TruckEmptySound1=loop(trk, "TruckDumpLoopHeavy", "truck_dump_heavy", pos=(0, 1.0, -4.5), volume=1.0))

    exc = sound_object(ctx.excavator)
    exc.add("AudioController", ForExcavator=True, Source=exc.ref("AudioSource"), ExcavatorAudio=CLIPS,
            Excavatorcabsound=loop(exc, "CabSwingLoop", "cab_swing", pos=(0, 1.5, 0)),
            ExBoomSound=loop(exc, "BoomLoop", "hydraulic_boom", pos=(0.4, 2.7, 1.3)),
            ExArmSound=loop(exc, "ArmLoop", "hydraulic_arm", pos=(0.4, 2.7, 6.9)),
            ExBucketSound=loop(exc, "BucketLoop", "hydraulic_bucket", pos=(0.4, 2.7, 10.3)),
            BucketEmptySound=loop(exc, "BucketDumpLoop", "bucket_dump", pos=(0.4, 2.0, 10.3)),
            # Mission index 17 loads the truck: the mud is heard landing in its bed.
            BucketEmptySound1=loop(trk, "BucketIntoBedLoop", "bucket_dump_in_truck", pos=(0, 2.0, 0), volume=1.0))

    ldr = sound_object(ctx.loader)
    ldr.add("AudioController", ForWheelLoader=True, Source=ldr.ref("AudioSource"), ExcavatorAudio=CLIPS,
            ExArmSound=loop(ldr, "LiftArmLoop", "hydraulic_arm", pos=(0, 2.0, 1.2)),
            ExBucketSound=loop(ldr, "LoaderBucketLoop", "hydraulic_bucket", pos=(0, 2.0, 3.8)))


# The lift arm runs from its end stop at 5 degrees down, where the bucket just cuts into the ground,
# to 70 up; the bucket from 5 down to 80 back, so with the arm raised it reaches its tipping window.
# Both start at the carrying pose the scene gives the arm (about 20 degrees up).
JOINT_TRAVEL = {
    "loader_rig": {"FreeLookCam1": dict(m_TiltMin=70.0, m_TiltMax=5.0, TiltMin1=80.0, TiltMax1=5.0)},
}


def add(ctx):
    carry = ctx.lift_arm.rot[0]
    joint_travel(ctx, JOINT_TRAVEL)
    joint_travel(ctx, {"loader_rig": {"FreeLookCam1": dict(m_TiltAngle=carry, TiltAngle1=carry)}})
    bucket_triggers(ctx)
    machine_sounds(ctx)
