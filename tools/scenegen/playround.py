#!/usr/bin/env python3
"""Writes assets/scenes/PlayroundView_2022.json, the gameplay scene, from the description below.

    python3 tools/scenegen/playround.py          rewrite the scene file
    python3 tools/scenegen/playround.py --check  exit 1 when the committed file is out of date
"""
import importlib
import json
import math
import os
import sys
from types import SimpleNamespace

sys.path.insert(0, os.path.dirname(__file__))
from scene import Scene, PRIMITIVE, encode_value  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "PlayroundView_2022.json")
PARTS = os.path.join(ROOT, "assets", "scenes", "parts")

GROUND = 10.0  # height of the flat play area, metres (terrain base height x terrain height)
TERRAIN_SIZE = (600.0, 40.0, 600.0)

YELLOW = (0.95, 0.75, 0.1)
ORANGE = (0.9, 0.45, 0.1)
RED = (0.75, 0.15, 0.12)
BLUE = (0.2, 0.35, 0.8)
GREEN = (0.2, 0.55, 0.25)
DARK = (0.15, 0.15, 0.17)
STEEL = (0.55, 0.57, 0.6)
GLASS = (0.55, 0.75, 0.85)
EARTH = (0.45, 0.33, 0.2)
WHITE = (0.92, 0.92, 0.92)

scene = Scene("PlayroundView_2022")


def box(parent, name, size, pos, color, rot=None):
    return parent.visual(PRIMITIVE["cube"], color, size, pos=pos, rot=rot, name=name)


def wheel(parent, name, pos, radius, width):
    # A cylinder's axis is its local y; turned on z it becomes an axle.
    return parent.visual(PRIMITIVE["cylinder"], DARK, (radius * 2, width / 2, radius * 2), pos=pos,
                         rot=(0, 0, 90), name=name)


def sound(machine):
    """Every machine keeps its sound object as the child with index 6."""
    assert len(machine.children) == 6, machine.name
    return machine.child("Sound")


def vehicle(machine, top_speed, mass, half_extents, wheels, radius, tracked=False, camera_distance=8.0,
            engine_torque=None, camera_height=None):
    """Rigid body, chassis collider and the vehicle kit's controller for a road machine."""
    hx, hy, hz = half_extents
    machine.add("Rigidbody", mass=mass)
    machine.add("BoxCollider", center=[0, hy + radius, 0], size=[hx * 2, hy * 2, hz * 2])
    drive = {"engineTorque": engine_torque} if engine_torque else {}
    machine.add("VehicleController", maxspeed=top_speed, tracked=tracked, wheelRadius=radius,
                wheels=[w.ref("Transform") for w in wheels], **drive)
    camera = {"height": camera_height} if camera_height else {}
    machine.add("VehicleCameraConfig", distance=camera_distance, **camera)


def wheel_set(machine, positions, radius, width):
    group = machine.child("Wheels")
    return [wheel(group, "Wheel%d" % i, p, radius, width) for i, p in enumerate(positions)]


# --- machines -----------------------------------------------------------------------------------

def excavator():
    m = scene.root("Excavator", tag="Player", active=True, pos=(0, GROUND, 0))
    under = m.child("Undercarriage", pos=(0, 0.5, 0))
    box(under, "Frame", (2.4, 0.6, 4.2), (0, 0.3, 0), DARK)
    rollers = []
    for side, x in (("TrackLeft", -1.4), ("TrackRight", 1.4)):
        track = m.child(side, pos=(x, 0.45, 0))
        box(track, side + "Belt", (0.8, 0.9, 4.8), (0, 0, 0), DARK)
        rollers += [track.child("Roller%d" % i, pos=(0, 0, z)) for i, z in enumerate((1.9, -1.9))]
    cab = m.child("Cab", pos=(0, 1.2, 0))
    box(cab, "House", (3.0, 1.4, 3.6), (0, 0.7, -0.4), YELLOW)
    box(cab, "Cabin", (1.1, 1.4, 1.3), (-0.9, 2.1, 0.6), GLASS)
    box(cab, "Counterweight", (2.8, 1.0, 0.8), (0, 0.9, -2.4), DARK)
    boom = cab.child("Boom", pos=(0.4, 1.5, 1.3))
    box(boom, "BoomBeam", (0.5, 0.6, 5.6), (0, 0, 2.8), YELLOW)
    arm = boom.child("Arm", pos=(0, 0, 5.6))
    box(arm, "ArmBeam", (0.4, 0.5, 3.4), (0, 0, 1.7), YELLOW)
    bucket = arm.child("ExcavatorBucket", pos=(0, 0, 3.4), tag="Bucket")
    box(bucket, "BucketShell", (1.2, 0.9, 1.1), (0, -0.2, 0.5), STEEL)
    bucket.add("BoxCollider", isTrigger=True, center=[0, -0.2, 0.5], size=[1.2, 1.0, 1.2])
    bucket.add("Rigidbody", isKinematic=True, useGravity=False)
    m.child("Lights", pos=(0, 2.9, 0.2))
    m.child("DigPoint", pos=(0, 0, 9))
    sound(m)
    # Skid-steering 20 t on its tracks takes far more torque than the kit's default.
    vehicle(m, 12, 20000, (1.8, 0.8, 2.4), rollers, 0.45, tracked=True, camera_distance=12, engine_torque=80000)
    return m, cab, boom, arm, bucket


def dump_truck():
    m = scene.root("Truck", active=True, pos=(20, GROUND, 0))
    # The chassis rails rise to the bed, which rests on them when lowered.
    box(m, "Chassis", (2.4, 0.9, 7.5), (0, 1.05, 0), DARK)
    box(m, "Cabin", (2.4, 2.0, 1.8), (0, 2.2, 2.8), RED)
    bed_pivot = m.child("BedPivot", pos=(0, 1.5, -3.2))
    box(bed_pivot, "BedBox", (2.5, 1.3, 5.0), (0, 0.65, 2.5), RED)
    tail = bed_pivot.child("Tailgate", pos=(0, 0.65, 0))
    box(tail, "TailgatePlate", (2.5, 1.2, 0.1), (0, 0, 0), RED)
    load = bed_pivot.child("LoadVolume", tag="Truck", pos=(0, 1.3, 2.5))
    load.add("BoxCollider", isTrigger=True, size=[2.4, 1.6, 4.8])
    load.add("Rigidbody", isKinematic=True, useGravity=False)
    # The bed rig stretches the rod by its scale (8.5 to 14.7); the cylinder below keeps that a
    # metre or two long, growing up from the rod's foot.
    rod = m.child("rode", pos=(0, 1.3, -1.0), rot=(-25, 0, 0), scale=(1, 8.5, 1))
    rod.visual(PRIMITIVE["cylinder"], STEEL, (0.15, 0.1, 0.15), pos=(0, 0.1, 0), name="RodBarrel")
    truck_wheels = wheel_set(m, [(-1.2, 0.6, 2.6), (1.2, 0.6, 2.6), (-1.2, 0.6, -2.4), (1.2, 0.6, -2.4)], 0.6, 0.5)
    m.child("Lights", pos=(0, 1.2, 3.8))
    sound(m)
    vehicle(m, 60, 9000, (1.2, 1.0, 3.8), truck_wheels, 0.6, camera_distance=10)
    return m, bed_pivot, tail, rod


# The loader's lift arm: the bucket hangs LOADER_DROP below the arm's line, LOADER_REACH along it.
LOADER_DROP = 0.9
LOADER_REACH = (2.6 ** 2 - LOADER_DROP ** 2) ** 0.5
LOADER_CARRY = -math.degrees(math.atan2(LOADER_DROP, LOADER_REACH))


def wheel_loader():
    m = scene.root("Wheel Loader", active=True, pos=(-20, GROUND, 0))
    box(m, "Chassis", (2.3, 1.0, 5.0), (0, 1.2, -0.3), YELLOW)
    box(m, "Cabin", (1.6, 1.6, 1.6), (0, 2.5, -0.6), GLASS)
    # The arms bend down to the bucket, so that with the arm at its lowest stop (5 degrees down)
    # the bucket's lip just cuts into the ground in front of the wheels. The loader drives with
    # the arm raised to LOADER_CARRY (the rig starts there too), which holds the bucket level
    # where a straight arm would: 2 m up, 3.8 m ahead, clear of heaps and snow.
    arm = m.child("LiftArm", pos=(0, 2.0, 1.2), rot=(LOADER_CARRY, 0, 0))
    box(arm, "ArmBeams", (1.8, 0.3, 2.6), (0, -0.45, 1.22), YELLOW, rot=(-LOADER_CARRY, 0, 0))
    bucket = arm.child("LoaderBucket", pos=(0, -LOADER_DROP, LOADER_REACH), rot=(-LOADER_CARRY, 0, 0), tag="Bucket")
    box(bucket, "BucketShell", (2.8, 1.0, 1.1), (0, -0.3, 0.4), STEEL)
    bucket.add("BoxCollider", isTrigger=True, center=[0, -0.3, 0.4], size=[2.8, 1.0, 1.2])
    bucket.add("Rigidbody", isKinematic=True, useGravity=False)
    loader_wheels = wheel_set(m, [(-1.1, 0.75, 1.4), (1.1, 0.75, 1.4), (-1.1, 0.75, -1.8), (1.1, 0.75, -1.8)],
                              0.75, 0.6)
    m.child("Lights", pos=(0, 3.3, -0.2))
    m.child("DigPoint", pos=(0, 0, 4.4))
    sound(m)
    vehicle(m, 30, 12000, (1.2, 1.0, 2.6), loader_wheels, 0.75, camera_distance=10)
    return m, arm, bucket


def forklift():
    m = scene.root("forklifter", active=True, pos=(-40, GROUND, 0))
    box(m, "Chassis", (1.3, 0.9, 2.4), (0, 0.8, 0), ORANGE)
    box(m, "Cabin", (1.2, 1.2, 1.2), (0, 1.9, -0.2), GLASS)
    mast = m.child("Mast", pos=(0, 0.3, 1.35))
    box(mast, "MastRails", (1.0, 2.4, 0.15), (0, 1.2, 0), STEEL)
    carriage = mast.child("Carriage", pos=(0, 0.2, 0.12))
    box(carriage, "CarriagePlate", (1.0, 0.6, 0.08), (0, 0.3, 0), DARK)
    forks = carriage.child("Forks", pos=(0, 0.05, 0.6))
    box(forks, "ForkLeft", (0.12, 0.06, 1.1), (-0.3, 0, 0), STEEL)
    box(forks, "ForkRight", (0.12, 0.06, 1.1), (0.3, 0, 0), STEEL)
    fork_wheels = wheel_set(m, [(-0.6, 0.35, 0.8), (0.6, 0.35, 0.8), (-0.6, 0.35, -0.8), (0.6, 0.35, -0.8)], 0.35, 0.3)
    box(m, "Counterweight", (1.3, 0.6, 0.4), (0, 1.1, -1.3), DARK)
    m.child("Lights", pos=(0, 2.5, 0.3))
    sound(m)
    vehicle(m, 20, 3500, (0.65, 0.6, 1.3), fork_wheels, 0.35, camera_distance=7)
    return m, mast, carriage, forks


def tractor(name, with_trailer):
    m = scene.root(name, active=False, pos=(-60 if with_trailer else -80, GROUND, 0))
    box(m, "Body", (1.6, 0.9, 3.2), (0, 1.1, 0), GREEN)
    box(m, "Cabin", (1.4, 1.4, 1.3), (0, 2.2, -0.6), GLASS)
    # Same-size road wheels keep the kit's single wheel radius honest; the big rear tyres are looks.
    wheels = wheel_set(m, [(-0.85, 0.6, 1.2), (0.85, 0.6, 1.2), (-0.9, 0.6, -0.9), (0.9, 0.6, -0.9)], 0.6, 0.4)
    m.child("Hitch", pos=(0, 0.7, -1.8))
    if with_trailer:
        wagon = m.child("Trailer", pos=(0, 0, -5.2))
        box(wagon, "WagonBed", (2.2, 0.5, 4.0), (0, 1.0, 0), RED)
        load = wagon.child("loadedmetrials", active=False, pos=(0, 1.6, 0))
        box(load, "Load", (1.9, 0.8, 3.5), (0, 0, 0), EARTH)
    else:
        box(m, "Hood", (1.2, 0.6, 1.2), (0, 1.6, 1.0), GREEN)
    m.child("Exhaust", pos=(0.5, 2.4, 0.8))
    sound(m)
    # With its trailer the rig is some 11 m long: the chase view sits back and up past the
    # trailer's tail, so the tractor shows over the load instead of hiding behind the bed.
    vehicle(m, 35, 4000, (0.8, 0.8, 1.6 if not with_trailer else 3.6), wheels, 0.6,
            camera_distance=16 if with_trailer else 9, camera_height=3.5 if with_trailer else None)
    return m


def big_truck():
    m = scene.root("Big_Truck", active=True, pos=(40, GROUND, 0))
    box(m, "Chassis", (2.5, 0.6, 12.0), (0, 1.1, 0), DARK)
    box(m, "Cabin", (2.5, 2.4, 2.2), (0, 2.4, 5.0), BLUE)
    flat = m.child("Flatbed", pos=(0, 1.6, -1.2))
    box(flat, "Deck", (2.8, 0.25, 9.0), (0, 0, 0), STEEL)
    cargo = {}
    for name, color, size in (("BigTruck_object_loader", YELLOW, (2.3, 2.4, 4.8)),
                              ("BigTruck_object_truck", RED, (2.4, 2.8, 7.0)),
                              ("BigTruck_Excavator", YELLOW, (3.0, 3.0, 6.0)),
                              ("BigTruck_Forklifter", ORANGE, (1.3, 2.2, 2.6))):
        c = flat.child(name, active=False, pos=(0, size[1] / 2 + 0.15, 0))
        box(c, name + "Shape", size, (0, 0, 0), color)
        cargo[name] = c
    big_wheels = wheel_set(m, [(-1.2, 0.6, 4.6), (1.2, 0.6, 4.6), (-1.2, 0.6, -3.0), (1.2, 0.6, -3.0),
                               (-1.2, 0.6, -4.6), (1.2, 0.6, -4.6)], 0.6, 0.5)
    m.child("Lights", pos=(0, 1.3, 6.2))
    m.child("Exhaust", pos=(1.0, 3.8, 4.0))
    sound(m)
    vehicle(m, 50, 15000, (1.3, 1.2, 6.0), big_wheels, 0.6, camera_distance=16)
    return m, cargo


# --- mission start points ----------------------------------------------------------------------

MACHINES_OF = {
    # mission: machines whose start point is used, as in the director's table
}
STARTS = {
    "tractor": ("usingTractorposition", "tractorposition"),
    "trailer": ("usingTrailerposition", "trailerposition"),
    "loader": ("UsingWheelLoaderPosition", "WheelLoaderPosition"),
    "bigtruck": ("Usingbigtruckposition", "BigTruckPosition"),
    "truck": ("UsingTruckPosition", "TruckPosition"),
    "excavator": ("UsingExcavatorPosition", "ExcavatorPosition"),
    "forklift": ("UsingForklifterPosition", "forklifter"),
}
MISSION_MACHINES = [
    ["tractor"], ["trailer"], ["trailer"], ["trailer"], ["loader"], ["bigtruck"], ["loader"],
    ["truck", "excavator", "loader"], ["loader"], ["bigtruck"], ["loader"], ["truck"], ["bigtruck"],
    ["truck"], ["excavator"], ["bigtruck"], ["excavator"], ["truck", "excavator"], ["truck"], ["truck"],
    ["excavator"], ["truck", "excavator"], ["truck"], ["excavator"], ["forklift"], ["bigtruck"],
    ["forklift"], ["bigtruck"], ["forklift"], ["loader"], ["bigtruck"], ["loader"],
    ["truck", "excavator", "loader"], ["truck"], ["excavator"], ["bigtruck"], ["excavator"], ["truck"],
    ["forklift"], ["bigtruck"], ["forklift"], ["forklift"], ["bigtruck"], ["forklift"],
]
# Where a machine stands relative to its mission's spot (x, z, heading) when several share one.
OFFSETS = {"excavator": (0, 0, 0), "truck": (7.5, 3.0, 0), "loader": (-10, -4, 30)}


def mission_spot(m):
    """Missions are laid out on a 7 x 7 grid over the play area, 70 m apart."""
    col, row = m % 7, m // 7
    return (-210 + col * 70, -210 + row * 70)


def start_points(root):
    records = []
    for m, machines in enumerate(MISSION_MACHINES):
        mission = root.child("Mission%02d" % m)
        sx, sz = mission_spot(m)
        record = {}
        for machine in machines:
            dx, dz, heading = OFFSETS.get(machine, (0, 0, 0)) if len(machines) > 1 else (0, 0, 0)
            point = mission.child(machine, pos=(sx + dx, GROUND, sz + dz), rot=(0, heading, 0))
            flag, field = STARTS[machine]
            record[flag] = True
            record[field] = point.ref("Transform")
        records.append(record)
    return records


# --- user interface ----------------------------------------------------------------------------

def ui_image(parent, name, pos, size, color, active=True):
    o = parent.child(name, pos=(pos[0], pos[1], 0), scale=(size[0], size[1], 1), active=active)
    o.add("Image", color=list(color) + [0.85])
    return o


def ui_button(parent, name, pos, size, color, target, component, op, args=(), label=None, active=True):
    o = ui_image(parent, name, pos, size, color, active)
    o.add("Button", onClick=[{"target": target.ref(), "component": component, "op": op, "args": list(args)}])
    if label:
        o.add("Text", text=label, fontSize=22)
    return o


def stick(parent, name, pos, axis_x, axis_y, axis_x2=None):
    o = ui_image(parent, name, pos, (180, 180), (0.1, 0.1, 0.1))
    fields = {"horizontalAxis": axis_x, "verticalAxis": axis_y}
    if axis_x2:
        fields["horizontalAxis2"] = axis_x2
    o.add("TouchJoystick", **fields)
    return o


def build():
    director_obj = scene.root("Control_ManagerView", tag="Control_ManagerView")

    terrain = scene.root("Terrain", tag="Terrain", pos=(-TERRAIN_SIZE[0] / 2, 0, -TERRAIN_SIZE[2] / 2))
    terrain.add("Terrain", heightmapResolution=257, size=list(TERRAIN_SIZE), seed=7, amplitude=0.0,
                baseHeight=GROUND / TERRAIN_SIZE[1], alphamapResolution=128, alphamapLayers=2)
    terrain.add("TerrainCollider")

    exc, cab, boom, arm, bucket = excavator()
    trk, bed, tail, rod = dump_truck()
    ldr, lift, lbucket = wheel_loader()
    fork, mast, carriage, forks = forklift()
    trac = tractor("Tractor", False)
    trail = tractor("trailor", True)
    big, cargo = big_truck()
    loaded = trail.children[4].children[1]

    props = scene.root("Props")
    gravel = props.child("gravel1", active=False, pos=(-70, GROUND, 170))
    box(gravel, "GravelHeap", (4, 1.5, 4), (0, 0.75, 0), EARTH)
    car = props.child("Car", active=False, pos=(150, GROUND, 150))
    box(car, "CarBody", (1.8, 1.4, 4.2), (0, 0.7, 0), BLUE)
    cutscene = props.child("cutscene", active=False)
    digger1 = props.child("digger1", pos=(-190, GROUND, -110))
    box(digger1, "DigSpot", (8, 0.2, 8), (0, 0.1, 0), EARTH)
    digger2 = props.child("digger2", active=False, pos=(-130, GROUND, -110))
    box(digger2, "DigSpot", (8, 0.2, 8), (0, 0.1, 0), EARTH)
    wl1 = props.child("wheel_loader_object1", pos=(-20, GROUND, 20))
    box(wl1, "Fence", (10, 1.2, 0.3), (0, 0.6, 0), WHITE)
    wl2 = props.child("wheel_loader_object2", active=False, pos=(-20, GROUND, 20))
    box(wl2, "Heap", (6, 2.0, 6), (0, 1.0, 0), EARTH)

    cam = scene.root("VKTCmara", pos=(0, GROUND + 6, -12))
    cam.add("Camera")
    cam.add("ChaseCamera")
    cam.add("ShowcaseCamera", enabled=False)

    canvas = scene.root("Canvas")
    vkt_canvas = canvas.child("VKTCanvas")
    touch = ui_image(vkt_canvas, "TouchButtons", (0, -300), (1200, 120), (0, 0, 0), active=False)
    tilt = vkt_canvas.child("TiltControls", active=False)
    wheel_grp = ui_image(vkt_canvas, "SteeringWheel", (-480, -220), (220, 220), (0.2, 0.2, 0.2))
    joy = vkt_canvas.child("DrivingJoystick", active=False)
    vkt_canvas.add("DrivingButtons", touchButtonsGroup=touch.ref(), tiltGroup=tilt.ref(),
                   steeringWheelGroup=wheel_grp.ref(), joystickGroup=joy.ref())
    speed_panel = ui_image(canvas, "SpeedPanel", (520, -300), (200, 80), (0, 0, 0))
    pedals = ui_image(canvas, "TouchPedals", (480, -220), (240, 140), (0.1, 0.1, 0.1), active=False)
    steer = ui_image(canvas, "TouchSteer", (-480, -300), (240, 100), (0.1, 0.1, 0.1), active=False)

    # Working-mode groups; the rigs ride on the elements the director aligns.
    # Both excavator rigs swing the cab, each on its own axis.
    exc_left = stick(canvas, "ExcavatorStickLeft", (-470, -200), "Mouse X", "Mouse Y", "Joystick Move X")
    exc_right = stick(canvas, "ExcavatorStickRight", (470, -200), "Horizontal", "Joystick Move Y")
    exc_rig = scene.root("ExcavatorRig", active=False, pos=exc.pos)
    exc_pivot = exc_rig.child("Pivot", pos=(0, 6, 0))
    exc_pivot.child("RigCamera", pos=(0, 2, -14), rot=(15, 0, 0)).add("Camera")
    exc_rig.add("FreeLookCam", target=cab.ref("Transform"), Target2=boom.ref("Transform"),
                autoTargetPlayer=False, updateType=1, m_TurnSmoothing=0.0)
    # The bucket tips down to -80 degrees: the emptying window lies between -72 and -50.
    exc_rig.add("FreeLookCam1", target=bucket.ref("Transform"), Target2=arm.ref("Transform"),
                checkforExcavatoronly=True, autoTargetPlayer=False, updateType=1, m_TurnSmoothing=0.0,
                TiltMin1=80.0)
    truck_stick = stick(canvas, "TruckBedStick", (470, -200), "Joystick Move X", "Joystick Move Y")
    truck_rig = scene.root("TruckRig", active=False, pos=trk.pos)
    truck_pivot = truck_rig.child("Pivot", pos=(0, 5, 0))
    truck_pivot.child("RigCamera", pos=(6, 2, -12), rot=(12, -20, 0)).add("Camera")
    truck_rig.add("FreeLookCam1", target=tail.ref("Transform"), Target2=bed.ref("Transform"),
                  checkfortruckonly=True, rode=rod.ref(), autoTargetPlayer=False, updateType=1,
                  m_TurnSmoothing=0.0)
    loader_rig = scene.root("LoaderRig", active=False, pos=ldr.pos)
    loader_pivot = loader_rig.child("Pivot", pos=(0, 5, 0))
    loader_pivot.child("RigCamera", pos=(4, 2, -12), rot=(12, -15, 0)).add("Camera")
    loader_rig.add("FreeLookCam1", target=lbucket.ref("Transform"), Target2=lift.ref("Transform"),
                   checkforWheelLoaderonly=True, autoTargetPlayer=False, updateType=1, m_TurnSmoothing=0.0)
    loader_sticks = stick(canvas, "LoaderSticks", (470, -200), "Horizontal", "Joystick Move Y")

    # The mode buttons start hidden: only a mission with a machine to work shows one (the director's
    # arm modes and the mission's own reveal), so no press strands the player in the arm mode of a
    # machine the mission hides.
    buttons = canvas.child("ModeButtons")
    vkt_btn = ui_button(buttons, "VKTUIbtn", (440, 300), (90, 90), BLUE, director_obj, "Control_Manager_Vorel",
                        "OnVkt", label="Drive", active=False)
    exc_btn = ui_button(buttons, "ExcavatorUIbtn", (340, 300), (90, 90), YELLOW, director_obj,
                        "Control_Manager_Vorel", "OnExcavator", label="Arm", active=False)
    trk_btn = ui_button(buttons, "TruckUIbtn", (240, 300), (90, 90), RED, director_obj, "Control_Manager_Vorel",
                        "OnTruck", label="Bed", active=False)
    ldr_btn = ui_button(buttons, "LoaderUIbtn", (140, 300), (90, 90), ORANGE, director_obj,
                        "Control_Manager_Vorel", "OnLoader", label="Bucket", active=False)

    scene_manager = scene.root("VehicleSceneManager")
    scene_manager.add("VehicleSceneManager", showcaseCamera=cam.ref("ShowcaseCamera"), drivingCanvas=vkt_canvas.ref())

    points = scene.root("StartPoints")
    levels = start_points(points)
    success18 = points.child("levelfourSuccessPosition", pos=(mission_spot(18)[0] + 40, GROUND, mission_spot(18)[1]),
                             rot=(0, 90, 0))
    success22 = points.child("levelEightSuccessPosition", pos=(mission_spot(22)[0] + 40, GROUND, mission_spot(22)[1]),
                             rot=(0, 90, 0))
    hint = canvas.child("TuchText", active=False).add("Text", text="Touch the screen to play")
    minimap = canvas.child("MiniMap")

    director_obj.add(
        "Control_Manager_Vorel",
        Levels=levels,
        VKTCmara=cam, VKTCanvas=vkt_canvas, MiniMap=minimap,
        Excavator=exc, truck=trk, Loader=ldr, Big_Truck=big, forklifter=fork, Tractor=trac, trailor=trail,
        VKTObjs=[vkt_canvas, speed_panel, pedals, steer],
        ExcavatorObjs=[exc_left, exc_right, exc_rig],
        TruckObjs=[truck_stick, truck_rig],
        LoaderObjs=[loader_rig, loader_sticks],
        VKTUIbtn=vkt_btn, ExcavatorUIbtn=exc_btn, TruckUIbtn=trk_btn, LoaderUIbtn=ldr_btn,
        levelfourSuccessPosition=success18.ref("Transform"), levelEightSuccessPosition=success22.ref("Transform"),
        TuchText=hint,
        wheel_loader_object1=wl1, wheel_loader_object2=wl2, loadedmetrials=loaded,
        BigTruck_object_loader=cargo["BigTruck_object_loader"], BigTruck_object_truck=cargo["BigTruck_object_truck"],
        BigTruck_Excavator=cargo["BigTruck_Excavator"], BigTruck_Forklifter=cargo["BigTruck_Forklifter"],
        gravel1=gravel, Car=car, cutscene=cutscene, digger1=digger1, digger2=digger2,
    )
    return SimpleNamespace(
        scene=scene, ground=GROUND, link=link, link_more=link_more, mission_spot=mission_spot, box=box, ui_image=ui_image, ui_button=ui_button,
        director=director_obj, terrain=terrain, camera=cam, canvas=canvas, driving_canvas=vkt_canvas,
        excavator=exc, cab=cab, boom=boom, arm=arm, bucket=bucket, excavator_rig=exc_rig,
        truck=trk, bed=bed, tailgate=tail, rod=rod, truck_rig=truck_rig,
        loader=ldr, lift_arm=lift, loader_bucket=lbucket, loader_rig=loader_rig,
        forklift=fork, mast=mast, carriage=carriage, forks=forks,
        tractor=trac, trailer=trail, big_truck=big, cargo=cargo, props=props, start_points=points,
        mode_buttons={"drive": vkt_btn, "excavator": exc_btn, "truck": trk_btn, "loader": ldr_btn},
    )


# Each subsystem adds its own objects in a module of its own: add(ctx) with the context above.
SUBSYSTEMS = ["flow", "digging", "loader", "hauling", "sidemodes", "ads"]


def add_subsystems(ctx):
    for name in SUBSYSTEMS:
        if os.path.exists(os.path.join(os.path.dirname(__file__), "playround_%s.py" % name)):
            importlib.import_module("playround_%s" % name).add(ctx)


LINKS = []


def link(object_name, component, **fields):
    """Points fields of a component in a scene fragment at objects of this scene."""
    LINKS.append((object_name, component, fields))


def link_more(object_name, component, **lists):
    """Adds entries to list fields (a button's calls, say) of a component in a scene fragment."""
    LINKS.append((object_name, component, {name: ("append", items) for name, items in lists.items()}))


def apply_links(fragment):
    def find(objects, name):
        for o in objects:
            if o.get("name") == name:
                return o
            found = find(o.get("children", []), name)
            if found:
                return found
        return None

    for object_name, component, fields in LINKS:
        o = find(fragment, object_name)
        if o is None:
            raise SystemExit("no object %r in the scene fragments" % object_name)
        comps = [c for c in o.get("components", []) if c["type"] == component]
        if not comps:
            raise SystemExit("%r has no %s" % (object_name, component))
        own = comps[0].setdefault("fields", {})
        for k, v in fields.items():
            if isinstance(v, tuple) and v and v[0] == "append":
                own[k] = own.get(k, []) + encode_value(v[1])
            else:
                own[k] = encode_value(v)


def parts():
    """Scene fragments other tools and authors keep as their own files, in name order."""
    extra = []
    if os.path.isdir(PARTS):
        for name in sorted(os.listdir(PARTS)):
            if name.endswith(".json"):
                with open(os.path.join(PARTS, name)) as f:
                    extra.extend(json.load(f))
    return extra


def main():
    ctx = build()
    add_subsystems(ctx)
    # Ids are handed out as objects are first referenced, so encode the scene before linking.
    scene.to_json()
    fragment = parts()
    apply_links(fragment)
    text = scene.to_json(fragment)
    if "--check" in sys.argv:
        with open(OUT) as f:
            if f.read() != text:
                print("%s is out of date; run python3 tools/scenegen/playround.py" % OUT, file=sys.stderr)
                return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
