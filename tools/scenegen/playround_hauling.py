"""Goals, routes and the forklift in the gameplay scene: every mission's goal objects (checkpoints,
parking points, pick-up coins, walls, traffic, forklift bays and their close-up cameras), the route
machines' coin and crash parts, the mission clock and coin counter, the lift buttons, the
objective table, the briefings and the time allowed.

Loaded by playround.py, which calls add(ctx).

Each mission's goal objects sit under one object, HaulMissionNN, hidden until the objective view
shows it as the mission's first objective; everything is laid out in the frame of the controlled
machine's start point (x to its right, z ahead). MISSIONS below is the table docs/missions.md
describes.
"""
import math

SPHERE, CYLINDER, CUBE = 1, 2, 0

GOLD = (1.0, 0.8, 0.15)
GOAL_GREEN = (0.2, 0.9, 0.35, 0.35)
PARK_WHITE = (0.95, 0.95, 0.95)
CONCRETE = (0.7, 0.7, 0.68)
STRIPE = (0.85, 0.2, 0.15)
CAR_COLORS = [(0.15, 0.35, 0.85), (0.85, 0.85, 0.2), (0.8, 0.2, 0.3), (0.3, 0.7, 0.35)]
SCORCHED = (0.12, 0.1, 0.09)
DARK = (0.15, 0.15, 0.17)
FLAME = (1.0, 0.45, 0.05)
SMOKE = (0.25, 0.25, 0.25)
PALLET = (0.6, 0.45, 0.25)
CRATE = (0.75, 0.6, 0.35)
ARROW = (0.1, 0.85, 0.3)
HUD = (0.1, 0.1, 0.1)

CLIP_PICKUP, CLIP_CRASH, CLIP_CONTACT = "coin_pickup", "crash_explosion", "metal_hit"

# --- the mission table ---------------------------------------------------------------------------
# machine: the controlled machine; goal: how the mission is won; route: local points (x, z) of the
# pick-up coins, the goal last; walls / traffic: kinds placed along the route; slope: the side a
# mountainside rises on, place: what the briefing names at the goal (both window dressing only);
# time: seconds allowed.
TRACTOR, TRAILER, LOADER, BIGTRUCK, TRUCK, EXCAVATOR, FORKLIFT = (
    "tractor", "trailer", "loader", "bigtruck", "truck", "excavator", "forklift")
PARK, CHECKPOINT, SNOW, TIP, DIG, FORKS = "park", "checkpoint", "snow", "tip", "dig", "forks"

STRAIGHT = [(0, 14), (0, 27), (0, 40), (0, 52)]
RIGHT_BEND = [(0, 14), (4, 27), (12, 37), (24, 42)]
LEFT_BEND = [(-x, z) for x, z in RIGHT_BEND]
S_CURVE = [(0, 13), (-6, 25), (0, 37), (6, 50)]
LONG_HAUL = [(0, 16), (0, 32), (4, 46), (8, 58)]
# Excavators that dig where they start have a heap ahead of them (0.4, 10.3 across 7 m); their
# routes swing out left of it first.
AROUND_HEAP = [(-12, 3), (-15, 18), (-15, 33), (-8, 48)]
AROUND_MOUNDS = [(-12, 2), (-21, 12), (-21, 30), (-14, 46)]
# The truck that tips at the end of its run curls round to its tipping spot, 40 m to the right.
TO_TIP = [(0, 12), (9, 22), (22, 20), (38, 2)]
# Down the snow lane ahead of the loader and out at its far end.
SNOW_LANE = [(0, 18), (0, 30), (0, 44)]
# Pick-up bay ahead, drop-off bay ahead and to the right.
FORK_RIGHT = dict(pickup=(0, 10), drop=(12, 28), via=[(6, 20)])
FORK_LEFT = dict(pickup=(0, 10), drop=(-12, 28), via=[(-6, 20)])
FORK_FAR = dict(pickup=(0, 12), drop=(10, 40), via=[(4, 24)])

MISSIONS = [
    dict(machine=TRACTOR, goal=PARK, route=STRAIGHT, time=120,
         briefing="Start the tractor and drive it down the farm road to the yard. Collect the coins on the way "
                  "and park in the white bay."),
    dict(machine=TRAILER, goal=PARK, route=RIGHT_BEND, time=120,
         briefing="Take the tractor and trailer out of the depot, round the bend and park them at the site."),
    dict(machine=TRAILER, goal=PARK, route=STRAIGHT, walls="corridor", time=120,
         briefing="Haul the loaded materials on the trailer between the barriers to the building site. "
                  "Touch a barrier and the load is lost."),
    dict(machine=TRAILER, goal=PARK, route=LEFT_BEND, traffic="right", time=120,
         briefing="Drive the trailer rig across town to the drop-off point. Mind the traffic."),
    dict(machine=LOADER, goal=CHECKPOINT, route=STRAIGHT, time=120, group="truck",
         briefing="Drive the wheel loader along the arrow to the work area and stop in the green gate."),
    dict(machine=BIGTRUCK, goal=CHECKPOINT, route=LONG_HAUL, time=150, group="excavator",
         briefing="Carry the wheel loader on the big truck to the new site and stop in the green gate."),
    dict(machine=LOADER, goal=CHECKPOINT, route=RIGHT_BEND, time=120,
         briefing="Take the wheel loader round the yard to the green gate."),
    dict(machine=LOADER, goal=SNOW, route=SNOW_LANE, time=150, group="loader",
         briefing="Push the snow down the lane with the wheel loader, beside the excavator and the dump truck, "
                  "and out through the green gate."),
    dict(machine=LOADER, goal=CHECKPOINT, route=S_CURVE, walls="corridor", time=150, group="truck",
         briefing="Steer the wheel loader between the barriers to the green gate."),
    dict(machine=BIGTRUCK, goal=CHECKPOINT, route=LONG_HAUL, walls="corridor", time=150, group="excavator",
         briefing="Deliver the wheel loader on the big truck between the barriers to the green gate."),
    dict(machine=LOADER, goal=CHECKPOINT, route=LEFT_BEND, traffic="right", time=150,
         briefing="Bring the wheel loader to the far end of the site. Watch out for the cars."),
    dict(machine=TRUCK, goal=CHECKPOINT, route=STRAIGHT, time=100,
         briefing="Drive the dump truck to the quarry gate."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, time=150,
         briefing="Carry the dump truck on the big truck and park in the white bay."),
    dict(machine=TRUCK, goal=CHECKPOINT, route=S_CURVE, walls="corridor", time=100,
         briefing="Take the dump truck along the walled road to the depot gate without touching the walls."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_HEAP, time=150,
         briefing="Drive the excavator round the heap and onto the site, through the green gate."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, traffic="left", time=150,
         briefing="Carry the excavator on the big truck to the digging site and park in the white bay."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_HEAP, time=150,
         briefing="Move the excavator round the heap to the edge of the pit."),
    dict(machine=EXCAVATOR, goal=DIG, time=600,
         briefing="Dig the earth and load the dump truck: fill it with three full buckets."),
    dict(machine=TRUCK, goal=TIP, route=TO_TIP, time=180, group="truck",
         briefing="Drive the loaded dump truck to the tipping point in the green gate, then tip the bed."),
    dict(machine=TRUCK, goal=CHECKPOINT, route=RIGHT_BEND, traffic="left", time=120,
         briefing="Take the dump truck through the traffic to the green gate."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_HEAP, traffic="right", time=150,
         briefing="Move the excavator round the heap to the second pit, clear of the traffic."),
    dict(machine=EXCAVATOR, goal=DIG, time=600,
         briefing="Dig out the trench and load every bucket into the dump truck."),
    dict(machine=TRUCK, goal=TIP, route=TO_TIP, time=180, group="truck",
         briefing="Bring the loaded dump truck down to the tipping point in the green gate, then tip the bed."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_HEAP, time=150,
         briefing="Drive the excavator back to the depot gate."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_RIGHT, time=180,
         briefing="Pick up the pallet with the forklift and set it down in the bay."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, time=150,
         briefing="Carry the forklift on the big truck to the warehouse and park in the white bay."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_LEFT, time=180,
         briefing="Take the pallet into the warehouse with the forklift and set it down in the bay."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, walls="corridor", time=150,
         briefing="Take the forklift and the gravel on the big truck between the barriers to the site."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_FAR, time=180,
         briefing="Move the pallet across the yard with the forklift."),
    dict(machine=LOADER, goal=CHECKPOINT, route=STRAIGHT, walls="corridor", time=120,
         briefing="Drive the wheel loader up the cleared road between the barriers to the green gate."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, traffic="left", place="pass", time=150,
         briefing="Carry the wheel loader on the big truck over the pass and park in the white bay."),
    dict(machine=LOADER, goal=CHECKPOINT, route=S_CURVE, time=150,
         briefing="Work the wheel loader round the yard to the green gate."),
    dict(machine=LOADER, goal=SNOW, route=SNOW_LANE, time=150,
         briefing="Push the snow down the lane at the second digging spot and out through the green gate."),
    dict(machine=TRUCK, goal=CHECKPOINT, route=LEFT_BEND, walls="right", slope="left", time=100,
         briefing="Drive the dump truck along the mountain road to the green gate."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_HEAP, time=100,
         briefing="Take the excavator quickly round the heap and across the site."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, place="bridge", time=150,
         briefing="Deliver the excavator on the big truck to the bridge works and park in the white bay."),
    dict(machine=EXCAVATOR, goal=CHECKPOINT, route=AROUND_MOUNDS, place="river", time=120,
         briefing="Drive the excavator past the mounds to the river bank."),
    dict(machine=TRUCK, goal=CHECKPOINT, route=STRAIGHT, traffic="right", time=100,
         briefing="Bring the dump truck to the gravel pit gate through the traffic."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_RIGHT, traffic="left", time=180,
         briefing="Unload the lorry with the forklift: take the pallet to the bay, minding the traffic."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, place="harbour", time=150,
         briefing="Carry the forklift on the big truck to the harbour and park in the white bay."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_LEFT, time=180,
         briefing="Fill the racks with the forklift: take the pallet to the bay."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_FAR, place="containers", time=180,
         briefing="Load the containers with the forklift: take the pallet to the bay."),
    dict(machine=BIGTRUCK, goal=PARK, route=LONG_HAUL, time=150,
         briefing="Carry the forklift and the car on the big truck and park in the white bay."),
    dict(machine=FORKLIFT, goal=FORKS, layout=FORK_RIGHT, traffic="left", time=180,
         briefing="Finish the last delivery with the forklift, minding the traffic."),
]
assert len(MISSIONS) == 44

# The start point each controlled machine uses (as named under StartPoints/MissionNN).
START_OF = {TRACTOR: "tractor", TRAILER: "trailer", LOADER: "loader", BIGTRUCK: "bigtruck", TRUCK: "truck",
            EXCAVATOR: "excavator", FORKLIFT: "forklift"}


def named(obj, name):
    for c in obj.children:
        if c.name == name:
            return c
    raise KeyError("%s has no child %s" % (obj.name, name))


class Frame:
    """A mission's frame: the controlled machine's start point, x to its right, z ahead."""

    def __init__(self, point, ground):
        self.x, self.z = point.pos[0], point.pos[2]
        self.heading = point.rot[1] if point.rot else 0.0
        self.ground = ground

    def world(self, lx, lz, up=0.0):
        h = math.radians(self.heading)
        return (self.x + lx * math.cos(h) + lz * math.sin(h), self.ground + up,
                self.z - lx * math.sin(h) + lz * math.cos(h))

    def rot(self, turn=0.0):
        return (0, self.heading + turn, 0)

    def facing(self, a, b):
        """The heading (degrees, in this frame) from local point a to local point b."""
        return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


# --- route machines ------------------------------------------------------------------------------

def renderers(obj):
    """Every object under `obj` that carries a MeshRenderer, with its colour: what a crash blackens."""
    found = []
    for c in obj.children:
        for type_name, _, fields in c.components:
            if type_name == "MeshRenderer":
                found.append((c, fields.get("color", [0.5, 0.5, 0.5])))
        found.extend(renderers(c))
    return found


def body_sensor(machine, name, size, centre, tag="Player"):
    """A trigger riding on the machine: what goal volumes see of it by name or tag."""
    s = machine.child(name, tag=tag)
    s.add("BoxCollider", isTrigger=True, center=list(centre), size=list(size))
    s.add("Rigidbody", isKinematic=True, useGravity=False)
    return s


def effects(machine, height):
    """Smoke and flames for a crash; three glows for pick-ups, each playing for a second when shown."""
    crash = [machine.child("CrashSmoke", active=False, pos=(0, height, 0)),
             machine.child("CrashFlames", active=False, pos=(0, height - 0.5, 0.5))]
    crash[0].add("MeshRenderer", primitive=SPHERE, color=list(SMOKE))
    crash[0].scale = (2.5, 1.5, 2.5)
    crash[1].add("MeshRenderer", primitive=SPHERE, color=list(FLAME))
    crash[1].scale = (1.5, 1.0, 1.5)
    glows = []
    for i in range(3):
        g = machine.child("PickupGlow%d" % i, active=False, pos=(0, height + 0.6, 0), scale=(1.2, 1.2, 1.2))
        g.add("MeshRenderer", primitive=SPHERE, color=list(GOLD))
        g.add("EffectBurst", lifetime=1.0)
        glows.append(g)
    return crash, glows


def route_arrow(machine, height):
    arrow = machine.child("RouteArrow", active=False, pos=(0, height, 0))
    arrow.visual(CUBE, ARROW, (0.3, 0.2, 1.6), pos=(0, 0, 0.5), name="Shaft")
    arrow.visual(CUBE, ARROW, (0.8, 0.2, 0.5), pos=(0, 0, 1.4), name="Head")
    return arrow


def route_machine(counters, machine, height, **flags):
    paint = renderers(machine)
    crash, glows = effects(machine, height)
    arrow = route_arrow(machine, height + 1.5)
    machine.add("AudioSource", playOnAwake=False, spatial=True)
    machine.add("WayPointSystem", Arrow=arrow, audiosource1=machine.ref("AudioSource"),
                checkpoint=CLIP_PICKUP, explotion=CLIP_CRASH, metal=CLIP_CONTACT,
                Particals=crash, Objs=[o.ref("MeshRenderer") for o, _ in paint], black=[0, 0, 0, 1],
                objcolor=[list(c) + ([1.0] if len(c) == 3 else []) for _, c in paint],
                power_particles=glows, coin_image=counters["icon"], coin=counters["count"].ref("Text"), **flags)
    return machine


def big_truck_parts(ctx, counters):
    big = ctx.big_truck
    glows = []
    for i in range(3):
        g = big.child("PickupGlow%d" % i, active=False, pos=(0, 5.5, 4.0), scale=(1.4, 1.4, 1.4))
        g.add("MeshRenderer", primitive=SPHERE, color=list(GOLD))
        g.add("EffectBurst", lifetime=1.0)
        glows.append(g)
    big.add("Big_Truck_Manager", power_particles=glows, coin_image=counters["icon"], coin=counters["count"].ref("Text"))
    # Goal volumes know a truck by its name and a player's machine by its tag.
    body_sensor(big, "Truck", (2.6, 2.4, 12.0), (0, 2.0, 0))
    guide = big.child("GuideArrow", active=False, pos=(0, 5.0, 5.0))
    guide.visual(CUBE, ARROW, (0.4, 0.25, 2.0), pos=(0, 0, 0.6), name="Shaft")
    guide.visual(CUBE, ARROW, (1.0, 0.25, 0.6), pos=(0, 0, 1.7), name="Head")
    guide.add("DirectionalArrow")
    return guide


def forklift_parts(ctx):
    """The lift: forks on the carriage, the carriage riding up the mast (its own stage)."""
    forks, carriage = ctx.forks, ctx.carriage
    # The forks are bolted on off the carriage's centre; their blades are drawn back over it.
    forks.pos = (-0.366, forks.pos[1], forks.pos[2])
    for blade in forks.children:
        blade.pos = (blade.pos[0] + 0.366, blade.pos[1], blade.pos[2])
    tips = forks.child("ForkTips", tag="Pickup", pos=(0.366, 0.0, 0.4))
    tips.add("BoxCollider", isTrigger=True, size=[0.8, 0.12, 0.6])
    tips.add("Rigidbody", isKinematic=True, useGravity=False)
    load = forks.child("PalletOnForks", active=False, pos=(0.366, 0.1, 0.1))
    ctx.box(load, "Pallet", (1.0, 0.15, 1.1), (0, 0, 0), PALLET)
    ctx.box(load, "Crates", (0.9, 0.8, 1.0), (0, 0.48, 0), CRATE)
    body_sensor(ctx.forklift, "ForkliftCab", (1.2, 1.6, 2.4), (0, 1.2, 0))
    ctx.forklift.add("ForkController", fork=forks.ref("Transform"), mast=carriage.ref("Transform"),
                     speedTranslate=0.5, minY=[-0.366, 0.05, 0.6], maxY=[-0.366, 0.6, 0.6],
                     minYmast=[0, 0.2, 0.12], maxYmast=[0, 1.2, 0.12], forklifters_=carriage)
    return load


def lift_controls(ctx):
    controls = ctx.canvas.child("ForkliftControls", active=False)
    looks = {}
    for name, key, pos, color in (("RaiseButton", "PageUp", (470, -120), (0.2, 0.8, 0.3)),
                                  ("RaiseButtonIdle", "PageUp", (470, -120), (0.3, 0.35, 0.3)),
                                  ("LowerButton", "PageDown", (470, -260), (0.9, 0.5, 0.1)),
                                  ("LowerButtonIdle", "PageDown", (470, -260), (0.35, 0.3, 0.25))):
        b = ctx.ui_image(controls, name, pos, (120, 120), color, active=not name.endswith("Idle"))
        b.add("TouchHoldButton", buttonName=key)
        b.add("Text", text="UP" if key == "PageUp" else "DOWN", fontSize=26)
        looks[name] = b
    hints = {}
    for name, text, pos in (("RaiseHint", "Hold UP to lift the load", (130, -120)),
                            ("LowerHint", "Hold DOWN to set the load down", (100, -260))):
        h = controls.child(name, active=False, pos=(pos[0], pos[1], 0))
        h.add("Text", text=text, fontSize=24)
        hints[name] = h
    return controls, looks, hints


def hud(ctx):
    panel = ctx.ui_image(ctx.canvas, "CoinPanel", (-520, 250), (200, 60), HUD)
    count = panel.child("CoinCount", pos=(20, 0, 0))
    count.add("Text", text="0", fontSize=30)
    icon = ctx.ui_image(panel, "CoinIcon", (-60, 0), (48, 48), GOLD, active=False)
    # The clock shows, and starts, with the mission: the briefing's START button wakes it.
    clock = ctx.ui_image(ctx.canvas, "TimerPanel", (0, 320), (180, 56), HUD, active=False)
    face = clock.child("TimerText")
    face.add("Text", text="", fontSize=32)
    late = ctx.ui_image(ctx.canvas, "TimeUpPanel", (0, 120), (520, 120), (0.55, 0.14, 0.12), active=False)
    message = late.child("TimeUpText")
    message.add("Text", text="", fontSize=40)
    return {"icon": icon, "count": count, "clock": face, "clock_panel": clock, "late": message}


# --- goal objects ----------------------------------------------------------------------------------

def coin(parent, frame, i, p):
    c = parent.child("Coin%d" % i, tag="waypoint", pos=frame.world(p[0], p[1]), rot=frame.rot())
    c.add("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[3.5, 3.0, 3.5])
    c.visual(CYLINDER, GOLD, (1.2, 0.08, 1.2), pos=(0, 1.5, 0), rot=(90, 0, 0), name="CoinFace")
    return c


def checkpoint(parent, frame, p, turn):
    g = parent.child("Checkpoint", pos=frame.world(p[0], p[1]), rot=frame.rot(turn))
    g.add("BoxCollider", isTrigger=True, center=[0, 2.0, 0], size=[9.0, 4.0, 4.0])
    g.add("Checkpoint")
    g.visual(CUBE, GOAL_GREEN, (9.0, 4.0, 0.3), pos=(0, 2.0, 0), name="Gate")
    for side in (-4.6, 4.6):
        g.visual(CUBE, GOAL_GREEN[:3], (0.4, 4.4, 0.4), pos=(side, 2.2, 0), name="Post")
    return g


def parking(parent, frame, p, turn, length=8.0, width=5.0, name="ParkingBay"):
    bay = parent.child(name, pos=frame.world(p[0], p[1]), rot=frame.rot(turn))
    bay.add("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[width, 3.0, length])
    bay.add("parkingpoint")
    for side in (-width / 2, width / 2):
        bay.visual(CUBE, PARK_WHITE, (0.2, 0.05, length), pos=(side, 0.03, 0), name="Line")
    bay.visual(CUBE, PARK_WHITE, (width, 0.05, 0.2), pos=(0, 0.03, length / 2), name="Line")
    return bay


def wall(parent, name, frame, a, b):
    """A barrier from local point a to local point b."""
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    w = parent.child(name, tag="Wall", pos=frame.world(*mid), rot=frame.rot(frame.facing(a, b)))
    w.add("BoxCollider", center=[0, 0.6, 0], size=[0.6, 1.2, length])
    w.visual(CUBE, CONCRETE, (0.6, 1.2, length), pos=(0, 0.6, 0), name="Block")
    w.visual(CUBE, STRIPE, (0.62, 0.15, length), pos=(0, 1.0, 0), name="Stripe")
    return w


def side_walls(parent, frame, route, sides, offset):
    """Barriers along the route, `offset` metres off its line, on the sides asked for."""
    line = [(0.0, 4.0)] + [tuple(p) for p in route[:-1]]
    walls = []
    for side in sides:
        for i in range(len(line) - 1):
            (ax, az), (bx, bz) = line[i], line[i + 1]
            dx, dz = bx - ax, bz - az
            n = math.hypot(dx, dz)
            nx, nz = dz / n * side * offset, -dx / n * side * offset
            walls.append(wall(parent, "Wall%s%d" % ("R" if side > 0 else "L", i), frame,
                              (ax + nx, az + nz), (bx + nx, bz + nz)))
    return walls


def traffic_car(parent, frame, name, path, color, duration):
    points = [parent.child("%sPath%d" % (name, i), pos=frame.world(*p)) for i, p in enumerate(path)]
    car = parent.child(name, pos=frame.world(*path[0]), rot=frame.rot(frame.facing(path[0], path[1])))
    car.add("Rigidbody", isKinematic=True, useGravity=False)
    car.add("PathMover", points=[p.ref("Transform") for p in points], duration=duration, ease=9, loopType=2,
            orientToPath=True)
    # The body is a unit box scaled to size; its collider is in those unit-box units.
    body = car.child("Car_Body", tag="Wall", pos=(0, 0.9, 0), scale=(1.8, 1.2, 4.2))
    body.add("BoxCollider", size=[1, 1, 1])
    body.add("MeshRenderer", primitive=CUBE, color=list(color))
    tires = [car.visual(CYLINDER, DARK, (0.6, 0.15, 0.6), pos=(x, 0.3, z), rot=(0, 0, 90), name="Tire%d" % i)
             for i, (x, z) in enumerate(((-0.9, 1.4), (0.9, 1.4), (-0.9, -1.4), (0.9, -1.4)))]
    fire = car.child("Fire", active=False, pos=(0, 1.8, 0), scale=(1.6, 1.2, 2.4))
    fire.add("MeshRenderer", primitive=SPHERE, color=list(FLAME))
    car.add("RotationHelper", multiplier=40.0, tire=tires, fire=fire, CarMaterial=body.ref("MeshRenderer"),
            CarColor=list(color) + [1.0], DistroyColor=list(SCORCHED) + [1.0])
    return car


def traffic(parent, frame, side):
    """Two cars driving up and down a street beside the route, clear of it."""
    x = 16.0 if side == "right" else -16.0
    return [traffic_car(parent, frame, "TrafficCar", [(x, -5), (x, 55)], CAR_COLORS[0], 14.0),
            traffic_car(parent, frame, "TrafficCarB", [(x + (4 if x > 0 else -4), 55),
                                                           (x + (4 if x > 0 else -4), -5)], CAR_COLORS[1], 11.0)]


def goal_turn(frame, route):
    a = route[-2] if len(route) > 1 else (0, 0)
    return frame.facing(a, route[-1])


# --- forklift bays ---------------------------------------------------------------------------------

def forklift_job(ctx, parts, container, frame, layout):
    """Pick-up bay with its pallet, drop-off bay with its drop zone, each with a close-up camera.
    The forklift is snapped onto a bay's pose, facing the load (the pose's z)."""
    load_on_forks, controls, looks, hints = parts
    px, pz = layout["pickup"]
    dx, dz = layout["drop"]
    vkt_camera = ctx.camera

    pickup_cam = container.child("PickupCloseUp", pos=frame.world(px + 3.5, pz + 1.0, 2.5), rot=frame.rot(-70))
    pickup_cam.add("Camera")
    bay = container.child("PickupBay", pos=frame.world(px, pz), rot=frame.rot())
    bay.add("BoxCollider", isTrigger=True, center=[0, 1.2, 0], size=[3.0, 2.4, 2.0])
    bay.add("Camswitch", cam=pickup_cam, vktcamera=vkt_camera, player=ctx.forklift)
    bay.visual(CUBE, PARK_WHITE, (3.0, 0.05, 0.15), pos=(0, 0.03, -1.0), name="BayLine")

    # The drop-off (its marker, bay, close-up camera and drop zone) appears only once a load is lifted
    # clear, so forks that carry nothing never reach the drop zone nor get held in the bay.
    drop_off = container.child("DropOff", active=False)
    drop_cam = drop_off.child("DropCloseUp", active=False, pos=frame.world(dx - 3.5, dz + 1.0, 2.5),
                              rot=frame.rot(70))
    drop_cam.add("Camera")
    destination = drop_off.child("DropOffMarker", pos=frame.world(dx, dz), rot=frame.rot())
    destination.visual(CYLINDER, ARROW, (1.0, 2.0, 1.0), pos=(0, 6.0, 2.6), name="Beacon")

    # The load's place at the drop-off: shown once it is set down; the parking bay around the
    # forklift is the mission's goal, shown with it.
    set_down = container.child("PalletSetDown", active=False, pos=frame.world(dx, dz + 2.7), rot=frame.rot())
    ctx.box(set_down, "Pallet", (1.0, 0.15, 1.1), (0, 0.08, 0), PALLET)
    ctx.box(set_down, "Crates", (0.9, 0.8, 1.0), (0, 0.56, 0), CRATE)
    delivered = parking(container, frame, (dx, dz), 0, length=4.0, width=3.0, name="DeliveredBay")
    delivered.active = False

    # The drop zone sits low, where only lowered forks reach it.
    drop_zone = drop_off.child("DropZone", pos=frame.world(dx, dz + 2.6), rot=frame.rot())
    drop_zone.add("BoxCollider", isTrigger=True, center=[0, 0.45, 0], size=[1.4, 0.5, 1.4])
    drop_zone.add("ForkLifterFinal", sack=set_down, sack1=load_on_forks, forklifter=ctx.forklift,
                  vkt_canvas=ctx.driving_canvas, Forklifter_controls=controls, finalpoint=delivered,
                  lowerhand=hints["LowerHint"], downbutton1=looks["LowerButton"], downbutton2=looks["LowerButtonIdle"],
                  upbutton1=looks["RaiseButton"], upbutton2=looks["RaiseButtonIdle"])
    drop_bay = drop_off.child("DropOffBay", pos=frame.world(dx, dz), rot=frame.rot())
    drop_bay.add("BoxCollider", isTrigger=True, center=[0, 1.2, 0], size=[3.0, 2.4, 2.0])
    drop_bay.add("Camswitchfinal", cam=drop_cam, vktcamera=vkt_camera, player=ctx.forklift)
    drop_bay.visual(CUBE, PARK_WHITE, (3.0, 0.05, 0.15), pos=(0, 0.03, -1.0), name="BayLine")

    # The pallet waits on the ground ahead of the pick-up bay; the zone hides with it.
    zone = container.child("PickupZone", pos=frame.world(px, pz + 3.6), rot=frame.rot())
    zone.add("BoxCollider", isTrigger=True, center=[0, 1.0, 0], size=[1.4, 2.0, 1.2])
    zone.add("ForkLifterPickups", sack=load_on_forks, forklifter=ctx.forklift, vkt_canvas=ctx.driving_canvas,
             Forklifter_controls=controls, finaldest=drop_off, upperhand=hints["RaiseHint"],
             down_Button1=looks["LowerButton"], down_button2=looks["LowerButtonIdle"])
    ctx.box(zone, "Pallet", (1.0, 0.15, 1.1), (0, 0.08, 0.2), PALLET)
    ctx.box(zone, "Crates", (0.9, 0.8, 1.0), (0, 0.56, 0.2), CRATE)
    # The route the arrow points along: the way to the drop-off bay.
    return [tuple(p) for p in layout["via"]] + [(dx, dz - 1.0)]


# --- missions --------------------------------------------------------------------------------------

def mission_content(ctx, m, job, systems, guide, fork_parts):
    """The mission's goal objects under HaulMissionNN, and its coins; None for a digging mission,
    whose goal is the digging itself."""
    goal = job["goal"]
    if goal == DIG:
        return None, []
    point = named(named(ctx.start_points, "Mission%02d" % m), START_OF[job["machine"]])
    frame = Frame(point, ctx.ground)
    container = ctx.scene.root("HaulMission%02d" % m, active=False)
    if goal == FORKS:
        route = forklift_job(ctx, fork_parts, container, frame, job["layout"])
        coins = [coin(container, frame, i, p) for i, p in enumerate(route[:-1])]
        end = container.child("RouteEnd", pos=frame.world(*route[-1]))
    else:
        route = job["route"]
        coins = [coin(container, frame, i, p) for i, p in enumerate(route[:-1])]
        turn = goal_turn(frame, route)
        if goal == PARK:
            big = job["machine"] == BIGTRUCK
            end = parking(container, frame, route[-1], turn, length=16.0 if big else 9.0, width=6.0 if big else 5.0)
        else:
            end = checkpoint(container, frame, route[-1], turn)
        if job.get("walls"):
            sides = {"corridor": (-1, 1), "left": (-1,), "right": (1,)}[job["walls"]]
            side_walls(container, frame, route, sides, 7.0 if job["machine"] == BIGTRUCK else 6.0)
    if job.get("traffic"):
        traffic(container, frame, job["traffic"])
    fields = dict(points=[p.ref("Transform") for p in coins + [end]], delay=2.0)
    if job["machine"] == BIGTRUCK:
        fields["arrow"] = guide.ref("DirectionalArrow")
    else:
        fields["system"] = systems[job["machine"]].ref("WayPointSystem")
    container.add("WayPointRoute", **fields)
    return container, coins


def objective(kind, objects):
    return {"type": kind, "AsociatedObjects": [{"DisableOnNext": False, "AObject": o} for o in objects]}


SECURE, KILL = 0, 1


def objectives_of(job, container):
    """Checkpoint missions count their one checkpoint (the container holds it); the others show
    their goal objects and are won by their own trigger or routine."""
    if job["goal"] == DIG:
        return {"All": [objective(SECURE, [])]}
    if job["goal"] in (CHECKPOINT, SNOW):
        return {"All": [objective(KILL, [container])]}
    return {"All": [objective(SECURE, [container])]}


def route_groups(contents):
    """The machines' route groups: the pick-up points of the missions whose start-up keeps them."""
    def coins_of(missions):
        return [c.ref("Transform") for m in missions for c in contents[m][1]]
    return {"TruckWaypointGroup": coins_of((4, 8, 18, 22)), "ExcavatorWayPointGroup": coins_of((5, 9)),
            "LoaderWayPointGroup": coins_of((7,))[:2]}


def add(ctx):
    counters = hud(ctx)
    systems = {
        TRUCK: route_machine(counters, ctx.truck, 4.2, Truck=True),
        EXCAVATOR: route_machine(counters, ctx.excavator, 4.6, Excavator=True),
        LOADER: route_machine(counters, ctx.loader, 4.0, Loader=True),
        TRACTOR: route_machine(counters, ctx.tractor, 3.4, tractor=True),
        TRAILER: route_machine(counters, ctx.trailer, 3.4, tractor=True),
        FORKLIFT: route_machine(counters, ctx.forklift, 3.2),
    }
    # Checkpoints know the wheel loader by this name; parking bays know a player's machine by tag.
    body_sensor(ctx.loader, "wheel loader", (2.2, 1.8, 5.0), (0, 1.6, -0.3))
    body_sensor(ctx.tractor, "TractorCab", (1.6, 1.8, 3.2), (0, 1.4, 0))
    body_sensor(ctx.trailer, "TractorCab", (1.6, 1.8, 3.2), (0, 1.4, 0))
    guide = big_truck_parts(ctx, counters)
    fork_parts = (forklift_parts(ctx),) + lift_controls(ctx)

    contents = [mission_content(ctx, m, job, systems, guide, fork_parts) for m, job in enumerate(MISSIONS)]
    groups = route_groups(contents)
    for machine in systems.values():
        for type_name, _, fields in machine.components:
            if type_name == "WayPointSystem":
                fields.update(groups)

    clock = ctx.scene.root("MissionClock", active=False)
    ctx.link_more("PlayButton", "Button", onClick=[
        {"target": o.ref(), "component": "GameObject", "op": "SetActive", "args": [True]}
        for o in (counters["clock_panel"], clock)])
    clock.add("TimeController", timecounterText=counters["clock"].ref("Text"),
              TimeUptext=counters["late"].ref("Text"), timeToCompleteLevels=[s["time"] for s in MISSIONS])
    ctx.scene.root("AutoDriver").add("AutoDriver")

    ctx.link("Objectives", "StatmentView",
             AllObjectives=[objectives_of(job, contents[m][0]) for m, job in enumerate(MISSIONS)])
    ctx.link("Briefing", "Statements", bottomstatements=[s["briefing"] for s in MISSIONS])
