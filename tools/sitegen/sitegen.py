#!/usr/bin/env python3
"""Writes the window's site dressing: assets/sites/mission_NN.json, the props that make each
briefing's place: roads along the route, the quarry gate, the depot yard and its fence, racks and
crates at the forklift's bays, the snow lane's banks and poles, the town, a mountain road's slope,
the river, bridge works and harbour a briefing names, cabins, trees and rocks, and the
"ground" the window paints over the terrain's grass (the snowfield round the snow lane). (The
hills round the whole play area are the `site_horizon` model of tools/modelgen/modelgen.py.)

    python3 tools/sitegen/sitegen.py          rewrite the site files
    python3 tools/sitegen/sitegen.py --check  exit 1 when a committed site file is out of date

Every prop is a model of tools/modelgen/props.py, placed in the frame of the mission's start
point as the mission table (tools/scenegen/playround_hauling.py) lays out its route. Only the
window reads these files; the props are never in the scene or its physics, so they stand clear of
every route, barrier and traffic lane.
"""
import json
import math
import os
import random
import sys
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenegen"))
sys.path.insert(0, os.path.join(ROOT, "tools", "modelgen"))
import playround_hauling as hauling  # noqa: E402
import generated  # noqa: E402
from props import BUILDING_FLOORS, PROPS  # noqa: E402

OUT = os.path.join(ROOT, "assets", "sites")
SCENE = os.path.join(ROOT, "assets", "scenes", "PlayroundView_2022.json")
GROUND = 10.0


def start_points():
    """Mission -> machine -> (position, heading) of the scene's start points."""
    with open(SCENE) as f:
        objects = json.load(f)["objects"]
    points = {}
    for root in objects:
        if root["name"] != "StartPoints":
            continue
        for mission in root.get("children", []):
            if not mission["name"].startswith("Mission"):
                continue
            m = int(mission["name"][len("Mission"):])
            for p in mission.get("children", []):
                points.setdefault(m, {})[p["name"]] = (p["position"], p.get("rotation", [0, 0, 0])[1])
    return points


class Site:
    def __init__(self, frame):
        self.frame = frame
        self.props = []
        self.keep_clear = []  # local segments ((ax, az), (bx, bz), metres) no prop may come within
        self.ground = []  # stretches the window paints over the terrains' own layers

    def put(self, prop, lx, lz, turn=0.0, scale=(1.0, 1.0, 1.0), up=0.0):
        assert prop in PROPS, prop
        x, y, z = self.frame.world(lx, lz, up)
        self.props.append({"prop": prop, "at": [round(x, 2), round(y, 2), round(z, 2)],
                           "yaw": round(self.frame.heading + turn, 1), "scale": [round(s, 2) for s in scale]})

    def strip(self, prop, a, b, width, up=0.0):
        """A ground strip (road, yard, snow) from local point a to b."""
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        if length < 0.01:
            return
        self.put(prop, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, self.frame.facing(a, b), (width, 1.0, length), up)

    def paint(self, look, a, b, width, feather):
        """Ground of a look (a terrain layer's name) from local point a to b, fading out over
        `feather` metres past its edges."""
        x, _, z = self.frame.world((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        self.ground.append({"look": look, "at": [round(x, 2), round(z, 2)],
                            "size": [round(width, 2), round(math.hypot(b[0] - a[0], b[1] - a[1]), 2)],
                            "yaw": round(self.frame.heading + self.frame.facing(a, b), 1), "feather": feather})

    def clear(self, a, b, metres):
        self.keep_clear.append((a, b, metres))

    def is_clear(self, p, margin=0.0):
        for a, b, metres in self.keep_clear:
            if distance_to_segment(p, a, b) < metres + margin:
                return False
        return True

    def scatter(self, rng, props, count, area, margin=0.0, scales=(0.8, 1.3)):
        """`count` props from `props` at random clear spots in the local box `area` (x0, z0, x1, z1)."""
        placed = 0
        for _ in range(count * 20):
            if placed == count:
                break
            p = (rng.uniform(area[0], area[2]), rng.uniform(area[1], area[3]))
            if not self.is_clear(p, margin):
                continue
            s = rng.uniform(*scales)
            self.put(rng.choice(props), p[0], p[1], rng.uniform(0, 360), (s, s, s))
            self.clear(p, p, 2.5 * s)
            placed += 1


def distance_to_segment(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = dx * dx + dz * dz
    t = 0.0 if n < 1e-9 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / n))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def polyline(points):
    return list(zip(points, points[1:]))


def road(site, line, width):
    for a, b in polyline(line):
        site.strip("road", a, b, width)
    # Round the joints so a bend has no gaps.
    for p in line[1:-1]:
        site.put("road", p[0], p[1], 0.0, (width * 0.75, 1.0, width * 0.75))


def mountainside(site, line, side, rng):
    """The mountain a mountain road climbs round: boulders along the verge on `side` (-1 left,
    1 right), and the slope rising behind them in hills, nearer ones lower."""
    for a, b in polyline(line):
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        nx, nz = dz / n * side, -dx / n * side  # toward `side` (+x is right), across the road
        steps = max(1, int(n / 4.5))
        for k in range(steps):
            t = (k + 0.5) / steps
            px, pz = a[0] + dx * t, a[1] + dz * t
            off = 8.5 + rng.uniform(0.0, 1.5)
            s = rng.uniform(1.6, 2.6)
            site.put("rock", px + nx * off, pz + nz * off, rng.uniform(0, 360), (s, s * 1.3, s))
            site.clear((px + nx * off, pz + nz * off), (px + nx * off, pz + nz * off), 2.5 * s)
        mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        for off, (w, h) in ((17.0, (16, 7)), (28.0, (26, 14))):
            site.put("hill", mx + nx * off, mz + nz * off, site.frame.facing(a, b), (w, h, n + 8))
            site.clear((mx + nx * off, mz + nz * off), (mx + nx * off, mz + nz * off), w / 2)


def container_stack(site, x, z, turn, rng, columns=3, high=2):
    """Shipping containers side by side (across `turn`), some two high."""
    h = math.radians(turn)
    across = (math.cos(h), -math.sin(h))
    kinds = ["container_red", "container_blue", "container_green"]
    for c in range(columns):
        cx, cz = x + across[0] * c * 2.6, z + across[1] * c * 2.6
        for k in range(1 + (rng.random() < 0.6 if high > 1 else 0)):
            site.put(rng.choice(kinds), cx, cz, turn, up=k * 2.6)
        site.clear((cx, cz), (cx, cz), 4.0)


def dress_place(site, job, end, turn, rng):
    """What the briefing names at the goal: the river the excavator drives to, the bridge being
    built, the harbour's quay and containers. `end` and `turn` are the goal and its heading."""
    place = job.get("place")
    if not place:
        return
    h = math.radians(turn)
    ahead, across = (math.sin(h), math.cos(h)), (math.cos(h), -math.sin(h))

    def at(forward, side):
        return (end[0] + ahead[0] * forward + across[0] * side, end[1] + ahead[1] * forward + across[1] * side)

    def water(forward, width, length):
        """Water across the goal's way `forward` metres beyond it, with a bank of earth each side."""
        a, b = at(forward, -length / 2), at(forward, length / 2)
        site.strip("water", a, b, width, up=0.01)
        for edge in (-1, 1):
            site.strip("dirt", at(forward + edge * (width / 2 + 1), -length / 2),
                       at(forward + edge * (width / 2 + 1), length / 2), 2.2, up=0.005)
        site.clear(a, b, width / 2 + 3)

    if place == "river":
        water(20.0, 12.0, 90.0)
    elif place == "bridge":
        water(22.0, 14.0, 90.0)
        # The new bridge crosses beside the bay, its piers in the river.
        bx, bz = at(22.0, 16.0)
        site.put("bridge_span", bx, bz, turn)
        site.clear((bx, bz), (bx, bz), 14.0)
        for side in (11.0, 21.0):
            x, z = at(9.0, side)
            site.put("cone", x, z)
        x, z = at(4.0, 26.0)
        site.put("cabin", x, z, turn)
        site.clear((x, z), (x, z), 5.0)
    elif place == "harbour":
        water(25.0, 16.0, 100.0)
        site.strip("yard", at(15.0, -40.0), at(15.0, 40.0), 4.0, up=0.008)  # the quay's edge
        for side in (-16.0, 12.0):
            x, z = at(-2.0, side)
            container_stack(site, x, z, turn, rng)
    elif place == "containers":
        for side in (-9.0, 9.0):
            x, z = at(10.0, side)
            container_stack(site, x, z, turn + 90, rng, columns=2)
    elif place == "pass":
        mountainside(site, [(0.0, -14.0)] + [tuple(p) for p in job["route"]], 1, rng)
    else:
        raise ValueError("no such place: " + place)


def dress_route(site, job, rng):
    route = [tuple(p) for p in job["route"]]
    line = [(0.0, -14.0)] + route
    big = job["machine"] == hauling.BIGTRUCK
    road(site, line, 9.0 if big else 7.0)
    for a, b in polyline(line + [(2 * line[-1][0] - line[-2][0], 2 * line[-1][1] - line[-2][1])]):
        site.clear(a, b, 8.0)
    if job.get("walls"):
        for a, b in polyline(line):
            site.clear(a, b, 9.0)
    if job.get("slope"):
        mountainside(site, line, -1 if job["slope"] == "left" else 1, rng)
    if job.get("traffic"):
        x = 16.0 if job["traffic"] == "right" else -16.0
        for dx in (0.0, 4.0 if x > 0 else -4.0):
            site.clear((x + dx, -10.0), (x + dx, 60.0), 4.0)
        # The street the traffic uses, and the town beside it.
        site.strip("road", (x + (2 if x > 0 else -2), -8.0), (x + (2 if x > 0 else -2), 58.0), 9.0)
        for k in range(5):
            bx = x + (14 if x > 0 else -14)
            floors = BUILDING_FLOORS[(k * 7) % 3]
            site.put("building_blue_%d" % floors if k % 2 else "building_%d" % floors, bx, 2 + k * 12, 0)
        site.clear((x + (14 if x > 0 else -14), -5), (x + (14 if x > 0 else -14), 55), 8.0)
    end, turn = route[-1], hauling.goal_turn(site.frame, route)
    return line, end, turn


def dress(m, job, frame):
    rng = random.Random(1000 + m)
    site = Site(frame)
    goal, machine = job["goal"], job["machine"]
    site.clear((0, -8), (0, 4), 7.0)  # the machine's own start
    if goal == hauling.DIG:
        # The quarry: heaps and rocks behind the digger, a cabin, a light tower and the gate.
        site.clear((0, -2), (0, 14), 9.0)
        site.clear((7.5, -6), (7.5, 12), 6.0)
        site.put("earth_heap", -16, 12, 0, (12, 4, 10))
        site.put("gravel_heap", 18, 16, 0, (10, 3.5, 9))
        site.put("cabin", -18, -10, 90)
        site.put("light_tower", 12, -6, 200)
        site.put("gate", 0, -26, 0)
        road(site, [(0.0, -40.0), (0.0, -8.0)], 8.0)
        for k in range(8):
            site.put("fence", -22 + k * 3.6, 30, 0)
        site.scatter(rng, ["rock"], 10, (-30, -20, 30, 32), scales=(0.6, 1.6))
        site.scatter(rng, ["tree", "round_tree"], 10, (-40, -40, 40, 45), margin=8.0)
        return site
    if goal == hauling.FORKS:
        lay = job["layout"]
        px, pz = lay["pickup"]
        dx, dz = lay["drop"]
        lo_x, hi_x = min(px, dx) - 4, max(px, dx) + 4
        site.strip("yard", ((lo_x + hi_x) / 2, 1), ((lo_x + hi_x) / 2, dz + 9), hi_x - lo_x)
        for p in [(px, pz), (dx, dz)] + [tuple(v) for v in lay["via"]]:
            site.clear(p, (0, 0), 3.0)
        # A rack and crates beside the pick-up (the bays' own racks stand beyond them).
        site.put("rack", px - 4.5, pz + 3.6, 90)
        site.put("crates", px + 3.6, pz + 3.0, 0)
        site.put("cabin", hi_x + 4, 8, 0)
        for k in range(int((dz + 14) / 3.6)):
            site.put("fence", lo_x - 5, -4 + k * 3.6, 90)
        site.put("light_tower", lo_x + 2, dz + 8, 160)
        if job.get("traffic"):
            x = 16.0 if job["traffic"] == "right" else -16.0
            site.strip("road", (x + (2 if x > 0 else -2), -8.0), (x + (2 if x > 0 else -2), 58.0), 9.0)
        dress_place(site, job, (dx, dz), 0.0, rng)
        site.scatter(rng, ["tree", "round_tree"], 6, (hi_x + 12, -10, hi_x + 30, 50), scales=(0.9, 1.3))
        return site
    line, end, turn = dress_route(site, job, rng)
    if goal == hauling.SNOW:
        lane = [(0.0, 4.0), (0.0, 48.0)]
        site.strip("snow_strip", lane[0], lane[1], 7.5, up=0.005)
        # A snowfield round the lane, so the snow is the site's, not a white stripe on a lawn.
        site.paint("snow", (0.0, -8.0), (0.0, 60.0), 34.0, 10.0)
        # The excavator and the dump truck stand beside the lane's right near half: no banks
        # or poles there, so no prop stands through a machine.
        for k in range(9):
            z = 8 + k * 5
            for side in (-1, 1):
                if side < 0 or z > 30:
                    site.put("snow_pole", side * 4.6, z)
        for k in range(4):
            site.put("snow_bank", -7.5, 10 + k * 11, 0, (4, 1.2, 9))
        site.scatter(rng, ["tree"], 12, (-40, -10, 40, 60), margin=6.0)
        return site
    if goal == hauling.PARK:
        big = machine == hauling.BIGTRUCK
        length, width = (16.0, 6.0) if big else (9.0, 5.0)
        h = math.radians(turn)
        ahead = (math.sin(h), math.cos(h))
        across = (math.cos(h), -math.sin(h))
        pad = (width + 8, length + 8)
        centre = (end[0] + ahead[0] * 2, end[1] + ahead[1] * 2)
        site.put("yard", centre[0], centre[1], turn, (pad[0], 1.0, pad[1]))
        back = (end[0] + ahead[0] * (length / 2 + 5), end[1] + ahead[1] * (length / 2 + 5))
        n = int(pad[0] / 3.5) + 1
        for k in range(n):
            off = (k - (n - 1) / 2) * 3.5
            site.put("fence", back[0] + across[0] * off, back[1] + across[1] * off, turn)
        side = (end[0] + across[0] * (width / 2 + 6), end[1] + across[1] * (width / 2 + 6))
        site.put("cabin", side[0], side[1], turn)
        site.clear(end, back, width)
        site.clear(side, side, 4.0)
    else:
        # A gate: the quarry's, the depot's or the site's, framing the checkpoint from behind.
        h = math.radians(turn)
        site.put("gate", end[0] + 3.0 * math.sin(h), end[1] + 3.0 * math.cos(h), turn)
        if machine in (hauling.TRUCK, hauling.EXCAVATOR):
            site.put("gravel_heap", end[0] + 16 * math.cos(h), end[1] - 16 * math.sin(h) + 6, 0, (11, 4, 9))
            site.clear((end[0] + 16 * math.cos(h), end[1] - 16 * math.sin(h) + 6), end, 2.0)
    if machine in (hauling.TRACTOR, hauling.TRAILER):
        # The farm depot the tractor leaves: a yard, its fence and a shed.
        site.put("yard", 0, -6, 0, (16, 1.0, 14))
        for k in range(5):
            site.put("fence", -8.5, -12 + k * 3.5, 90)
            site.put("fence", 8.5, -12 + k * 3.5, 90)
        site.put("cabin", -4.5, -11, 90)
        site.put("crates", 5, -10, 0)
        site.clear((-8.5, -14), (8.5, 2), 1.0)
    dress_place(site, job, end, turn, rng)
    site.scatter(rng, ["rock"], 6, (-35, -15, 45, 65), margin=2.0, scales=(0.5, 1.3))
    site.scatter(rng, ["tree", "round_tree", "tree"], 18, (-45, -25, 55, 75), margin=4.0)
    return site


def files():
    points = start_points()
    out = {}
    for m, job in enumerate(hauling.MISSIONS):
        machine = hauling.EXCAVATOR if job["goal"] == hauling.DIG else job["machine"]
        pos, heading = points[m][hauling.START_OF[machine]]
        frame = hauling.Frame(SimpleNamespace(pos=pos, rot=[0, heading, 0]), GROUND)
        site = dress(m, job, frame)
        out["mission_%02d.json" % m] = {"props": site.props, "ground": site.ground}
    return out


def text(doc):
    lines = ",\n".join("  " + json.dumps(p, sort_keys=True) for p in doc["props"])
    ground = ""
    if doc["ground"]:
        ground = ',\n"ground": [\n' + ",\n".join("  " + json.dumps(g, sort_keys=True) for g in doc["ground"]) + "\n]"
    return '{"props": [\n' + lines + "\n]" + ground + "}\n"


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    ok = True
    wanted = set()
    for name, doc in sorted(files().items()):
        path = os.path.join(OUT, name)
        wanted.add(path)
        ok = generated.settle(path, text(doc).encode(), ROOT, "python3 tools/sitegen/sitegen.py", check) and ok
    return 0 if generated.prune(OUT, wanted, ROOT, check, ".json") and ok else 1


if __name__ == "__main__":
    sys.exit(main())
