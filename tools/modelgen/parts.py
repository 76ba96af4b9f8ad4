"""Parametric parts for the machine models: bevelled boxes, cylinders, extruded profiles.

Everything is built in the game's own axes (x right, y up, z forward, metres) and flat-shaded:
each face carries its own normal, so a 4 cm chamfer catches the sun as a bright edge.
"""
import contextlib
import math

# Set while a model's coarse version is built (see coarse()): round parts get fewer facets, edges
# lose their chamfers, tyres their lugs. Each mesh keeps, in `coarse_error`, how far (metres) its
# coarse outline may stray from the fine one, so the game switches when that is under a pixel.
COARSE = False


@contextlib.contextmanager
def coarse():
    """Builds what is made inside it as the far version of the same parts."""
    global COARSE
    COARSE = True
    try:
        yield
    finally:
        COARSE = False


# A chamfer b deep shows as a stripe of light b * sqrt(2) wide, and a stripe under a pixel still
# lights every other pixel along the edge: a far copy loses it only once it is under half a pixel.
CHAMFER_STRIPE = 2.0 * math.sqrt(2.0)


def coarse_segments(segments, fewest=6):
    """Facets round a far copy of a round part: about half, never fewer than `fewest`."""
    return max(fewest, (segments + 1) // 2) if COARSE and segments > fewest else segments


def polygon_radius(radius, fine, coarse_n):
    """The radius that gives a coarse_n-gon the area of the fine-gon of `radius`, so the far outline
    is neither thinner nor fatter than the near one."""
    if coarse_n == fine:
        return radius
    area = lambda n: n * math.sin(2 * math.pi / n)  # noqa: E731
    return radius * math.sqrt(area(fine) / area(coarse_n))


def round_error(radius, fine, coarse_n):
    """How far a coarse_n-gon's outline strays from the fine one's, metres."""
    if coarse_n == fine:
        return 0.0
    r = polygon_radius(radius, fine, coarse_n)
    return max(abs(r - radius), r * (1 - math.cos(math.pi / coarse_n)) + abs(r - radius))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rotate_x(p, degrees):
    """Turns p about the x axis the way the game does: positive angles tip +z down."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


class Mesh:
    """Triangles grouped by material; each triangle has one normal."""

    def __init__(self):
        self.coarse_error = 0.0  # see COARSE
        self.solids = []  # closed convex solids drawn here: (faces as point lists, a point inside)
        self.groups = {}  # material name -> list of (a, b, c, normal)
        self.uv = {}  # for materials that show a picture: material name -> (uv_a, uv_b, uv_c) per triangle

    def face(self, material, points, centre):
        """A convex planar polygon whose outside is away from `centre`."""
        n = normalize(cross(sub(points[1], points[0]), sub(points[2], points[0])))
        mid = scale(points[0], 1.0)
        for p in points[1:]:
            mid = add(mid, p)
        mid = scale(mid, 1.0 / len(points))
        if dot(n, sub(mid, centre)) < 0:
            points = list(reversed(points))
            n = scale(n, -1.0)
        tris = self.groups.setdefault(material, [])
        for i in range(1, len(points) - 1):
            tris.append((points[0], points[i], points[i + 1], n))

    def quad(self, material, points, outward, coords=None):
        """A planar quad facing `outward`, with texture coordinates per corner when it shows a picture."""
        if dot(cross(sub(points[1], points[0]), sub(points[2], points[0])), outward) < 0:
            points = list(reversed(points))
            coords = list(reversed(coords)) if coords else None
        n = normalize(cross(sub(points[1], points[0]), sub(points[2], points[0])))
        tris = self.groups.setdefault(material, [])
        for i in (1, 2):
            tris.append((points[0], points[i], points[i + 1], n))
            if coords:
                self.uv.setdefault(material, []).append((coords[0], coords[i], coords[i + 1]))

    def strays(self, error):
        """Notes that the coarse version of what was just added strays by up to `error` metres."""
        self.coarse_error = max(self.coarse_error, error)

    def merge(self, other, transform=lambda p: p, mirrors=False, rename=lambda material: material):
        """Adds `other` moved by `transform`, each material under the name `rename` gives it; a
        transform that mirrors turns the windings back. A picture's coordinates come along, so a
        textured material must be all textured on both sides of a merge."""
        self.strays(other.coarse_error)
        for faces, inside in other.solids:
            self.solids.append(([[transform(p) for p in f] for f in faces], transform(inside)))
        for material, tris in other.groups.items():
            name = rename(material)
            out = self.groups.setdefault(name, [])
            assert bool(other.uv.get(material)) == bool(self.uv.get(name)) or not out, \
                "a material both textured and plain: " + name
            for a, b, c, _ in tris:
                a, b, c = transform(a), transform(b), transform(c)
                if mirrors:
                    b, c = c, b
                out.append((a, b, c, normalize(cross(sub(b, a), sub(c, a)))))
            for uv in other.uv.get(material, []):
                self.uv.setdefault(name, []).append((uv[0], uv[2], uv[1]) if mirrors else uv)
        return self


def convex(mesh, material, faces, transform):
    """Adds faces of a convex solid, each oriented away from the solid's centre."""
    pts = [transform(p) for f in faces for p in f]
    centre = scale(pts[0], 0.0)
    for p in pts:
        centre = add(centre, p)
    centre = scale(centre, 1.0 / len(pts))
    placed = [[transform(p) for p in f] for f in faces]
    mesh.solids.append((placed, centre))
    for f in placed:
        mesh.face(material, f, centre)


def _planes(faces, inside):
    """The outward planes (normal, offset) of a convex solid's faces (Newell's normal: any polygon)."""
    planes = []
    for f in faces:
        n = (0.0, 0.0, 0.0)
        for p, q in zip(f, f[1:] + f[:1]):
            n = add(n, ((p[1] - q[1]) * (p[2] + q[2]), (p[2] - q[2]) * (p[0] + q[0]), (p[0] - q[0]) * (p[1] + q[1])))
        if dot(n, n) < 1e-20:
            continue
        n = normalize(n)
        if dot(n, sub(f[0], inside)) < 0:
            n = scale(n, -1.0)
        planes.append((n, dot(n, f[0])))
    return planes


def visible(mesh, eps=1e-5):
    """The mesh without the triangles that lie inside one of its closed convex solids (a lug's foot
    in its tyre, a bolt head's base on a plate, two boxes' faces pressed together): no one sees
    them, and the rasteriser would still set each one up. A face lying flush on another solid's
    face of the same way is kept."""
    solids = []
    for faces, inside in mesh.solids:
        pts = [p for f in faces for p in f]
        lo = tuple(min(p[k] for p in pts) - eps for k in range(3))
        hi = tuple(max(p[k] for p in pts) + eps for k in range(3))
        solids.append((lo, hi, _planes(faces, inside)))
    out = Mesh()
    out.coarse_error, out.solids = mesh.coarse_error, mesh.solids
    for material, tris in mesh.groups.items():
        coords = mesh.uv.get(material)
        keep = []
        for i, (a, b, c, n) in enumerate(tris):
            hidden = False
            for lo, hi, planes in solids:
                if not all(lo[k] <= v[k] <= hi[k] for v in (a, b, c) for k in range(3)):
                    continue
                inside, own = True, False
                for pn, d in planes:
                    far = max(dot(pn, v) - d for v in (a, b, c))
                    if far > eps:
                        inside = False
                        break
                    if far > -eps and min(dot(pn, v) - d for v in (a, b, c)) > -eps and dot(pn, n) > 0.99:
                        own = True
                if inside and not own:
                    hidden = True
                    break
            if not hidden:
                keep.append(i)
        out.groups[material] = [tris[i] for i in keep]
        if coords:
            out.uv[material] = [coords[i] for i in keep]
    return out


def box(mesh, material, centre, size, bevel=0.04, rot_x=0.0, pivot=(0, 0, 0)):
    """A box with chamfered edges; `rot_x` turns it about `pivot` (in the part's frame)."""
    h = [s / 2.0 for s in size]
    b = min(bevel, min(h) * 0.45)
    if COARSE and b > 0:
        mesh.strays(CHAMFER_STRIPE * b)
        b = 0.0

    def corner(signs, axis):
        return tuple(signs[k] * (h[k] if k == axis else h[k] - b) for k in range(3))

    corners = [(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    faces = []
    for axis in range(3):
        for s in (-1, 1):
            on = [c for c in corners if c[axis] == s]
            others = [k for k in range(3) if k != axis]
            # Around the face: order the four corners by angle in the face's plane.
            on.sort(key=lambda c: math.atan2(c[others[1]], c[others[0]]))
            faces.append([corner(c, axis) for c in on])
    if b > 0:
        for axis in range(3):
            u, v = [k for k in range(3) if k != axis]
            for su in (-1, 1):
                for sv in (-1, 1):
                    ends = []
                    for sa in (-1, 1):
                        c = [0, 0, 0]
                        c[axis], c[u], c[v] = sa, su, sv
                        ends.append(tuple(c))
                    faces.append([corner(ends[0], u), corner(ends[1], u), corner(ends[1], v), corner(ends[0], v)])
        for c in corners:
            faces.append([corner(c, 0), corner(c, 1), corner(c, 2)])

    def place(p):
        q = add(p, centre)
        return add(rotate_x(sub(q, pivot), rot_x), pivot) if rot_x else q

    convex(mesh, material, faces, place)


def cylinder(mesh, material, centre, radius, length, axis="x", segments=16, bevel=0.03, rot_x=0.0, pivot=(0, 0, 0),
             low_end=True, high_end=True):
    """A cylinder along one axis, its rims chamfered; without `low_end` (`high_end`) the end toward
    -axis (+axis) is left open: a post sunk in the ground, a band stacked on another."""
    b = min(bevel, radius * 0.3, length * 0.3)
    if COARSE:
        fine, segments = segments, coarse_segments(segments)
        mesh.strays(CHAMFER_STRIPE * max(b, 0.0) + round_error(radius, fine, segments))
        radius, b = polygon_radius(radius, fine, segments), 0.0
    rings = [(-length / 2, radius - b), (-length / 2 + b, radius), (length / 2 - b, radius), (length / 2, radius - b)]
    if b <= 0:
        rings = [(-length / 2, radius), (length / 2, radius)]

    def point(t, r, i):
        a = 2 * math.pi * (i + 0.5) / segments
        u, v = r * math.cos(a), r * math.sin(a)
        local = {"x": (t, u, v), "y": (u, t, v), "z": (u, v, t)}[axis]
        q = add(local, centre)
        return add(rotate_x(sub(q, pivot), rot_x), pivot) if rot_x else q

    faces = []
    for k in range(len(rings) - 1):
        (t0, r0), (t1, r1) = rings[k], rings[k + 1]
        for i in range(segments):
            faces.append([(t0, r0, i), (t0, r0, i + 1), (t1, r1, i + 1), (t1, r1, i)])
    if low_end:
        faces.append([(rings[0][0], rings[0][1], i) for i in range(segments)])
    if high_end:
        faces.append([(rings[-1][0], rings[-1][1], i) for i in range(segments)])
    centre_pt = point(0.0, 0.0, 0)
    placed = [[point(*p) for p in f] for f in faces]
    if low_end and high_end:
        mesh.solids.append((placed, centre_pt))
    for f in placed:
        mesh.face(material, f, centre_pt)


def frustum(mesh, material, base, r0, r1, height, segments=8, bottom=True):
    """A cone cut flat at the top (r1 = 0: a point), standing on `base`: cones, trees, hills.
    Without `bottom` its base is left open, for one sunk in the ground that no one sees from below."""
    if COARSE:
        fine, segments = segments, coarse_segments(segments, 5)
        mesh.strays(round_error(max(r0, r1), fine, segments))
        r0, r1 = polygon_radius(r0, fine, segments), polygon_radius(r1, fine, segments)
    ring = lambda r, y: [add(base, (r * math.cos(2 * math.pi * (i + 0.5) / segments), y,  # noqa: E731
                                    r * math.sin(2 * math.pi * (i + 0.5) / segments))) for i in range(segments)]
    low = ring(r0, 0.0)
    if r1 > 1e-3:
        high = ring(r1, height)
        faces = [high] + [[low[i], low[(i + 1) % segments], high[(i + 1) % segments], high[i]]
                          for i in range(segments)]
    else:
        # A point: one triangle a side, no slivers and no cap of no size at the tip.
        apex = add(base, (0.0, height, 0.0))
        faces = [[low[i], low[(i + 1) % segments], apex] for i in range(segments)]
    if bottom:
        faces.append(low)
    # Oriented from the middle of the solid, open or not.
    centre = add(base, (0.0, height / 3.0, 0.0))
    if bottom:
        mesh.solids.append((faces, centre))
    for f in faces:
        mesh.face(material, f, centre)


def prism(mesh, material, profile, x0, x1, rot_x=0.0, pivot=(0, 0, 0), offset=(0, 0, 0)):
    """A convex side profile [(y, z), ...] extruded across x from x0 to x1."""
    faces = [[(x0, y, z) for y, z in profile], [(x1, y, z) for y, z in profile]]
    n = len(profile)
    for i in range(n):
        (y0, z0), (y1, z1) = profile[i], profile[(i + 1) % n]
        faces.append([(x0, y0, z0), (x1, y0, z0), (x1, y1, z1), (x0, y1, z1)])

    def place(p):
        q = add(p, offset)
        return add(rotate_x(sub(q, pivot), rot_x), pivot) if rot_x else q

    convex(mesh, material, faces, place)


def tyre(mesh, radius, width, centre=(0, 0, 0), axis="x", lugs=18, rim="steel"):
    """A rubber tyre with tread lugs round its face and a steel rim in its side."""
    t = Mesh()
    if COARSE:
        # Far off the lugs are a blur round the tyre: a smooth one as big as their outline.
        t.strays(radius * 0.07)
        lugs = 0
    cylinder(t, "rubber", (0, 0, 0), radius * (0.98 if COARSE else 0.94), width, "x", segments=16,
             bevel=radius * 0.08)
    cylinder(t, rim, (0, 0, 0), radius * 0.55, width * 1.02, "x", segments=10, bevel=0.02)
    cylinder(t, "dark", (0, 0, 0), radius * 0.2, width * 1.06, "x", segments=6, bevel=0.0)
    for i in range(lugs):
        # Chevron tread: the lugs alternate sides round the tyre.
        side = 1 if i % 2 else -1
        lug = Mesh()
        box(lug, "rubber", (side * width * 0.22, radius * 0.95, 0), (width * 0.5, radius * 0.12, radius * 0.2), bevel=0.0)
        # Its foot lies inside the tyre, where no one sees it.
        lug.groups["rubber"] = [t for t in lug.groups["rubber"] if t[3][1] > -0.99]
        t.merge(lug, lambda p, a=360.0 * i / lugs: rotate_x(p, a))
    if axis == "x":
        mesh.merge(t, lambda p: add(p, centre))
    else:
        # The game's wheels are cylinders along y: swap x and y, a mirror.
        mesh.merge(t, lambda p: add((p[1], p[0], p[2]), centre), mirrors=True)


def belt(mesh, material, length, radius, width, thickness, repeats, segments=8):
    """A crawler track's belt in the y-z plane: two straights of `length` round two half circles of
    `radius` (at its middle), all in one picture-showing material so it is one draw. The picture
    runs `repeats` times round the loop, v growing forward along the top run (the way the top runs
    when the machine drives forward); the inside shows it too, and the edges its darker edge
    column, so they run with the belt."""
    half = length / 2.0
    loop = 2 * length + 2 * math.pi * radius
    if COARSE:
        fine, segments = segments, coarse_segments(segments)
        mesh.strays(radius * (math.cos(math.pi / (2 * fine)) - math.cos(math.pi / (2 * segments))))

    def at(s, rho):
        """(y, z) at distance `rho` from the line the belt runs round, `s` metres along it from the
        top front, backwards along the top first."""
        if s <= length:
            return rho, half - s
        s -= length
        if s <= math.pi * radius:
            a = s / radius
            return rho * math.cos(a), -half - rho * math.sin(a)
        s -= math.pi * radius
        if s <= length:
            return -rho, -half + s
        a = (s - length) / radius
        return -rho * math.cos(a), half + rho * math.sin(a)

    arc = [math.pi * radius * k / segments for k in range(1, segments)]
    stations = [0.0] + [length + a for a in [0.0] + arc] + [2 * length + math.pi * radius + a for a in [0.0] + arc]
    stations.append(loop)
    outer, inner = radius + thickness / 2.0, radius - thickness / 2.0
    x0, x1 = -width / 2.0, width / 2.0
    for s0, s1 in zip(stations, stations[1:]):
        (yo0, zo0), (yo1, zo1) = at(s0, outer), at(s1, outer)
        (yi0, zi0), (yi1, zi1) = at(s0, inner), at(s1, inner)
        # Away from the line the belt runs round, at the middle of this stretch.
        (ym, zm), (yc, zc) = at((s0 + s1) / 2, outer), at((s0 + s1) / 2, 0.0)
        out = (0.0, ym - yc, zm - zc)
        v0, v1 = repeats * (1.0 - s0 / loop), repeats * (1.0 - s1 / loop)
        mesh.quad(material, [(x0, yo0, zo0), (x1, yo0, zo0), (x1, yo1, zo1), (x0, yo1, zo1)], out,
                  [(0.0, v0), (1.0, v0), (1.0, v1), (0.0, v1)])
        mesh.quad(material, [(x0, yi0, zi0), (x1, yi0, zi0), (x1, yi1, zi1), (x0, yi1, zi1)], scale(out, -1.0),
                  [(0.0, v0), (1.0, v0), (1.0, v1), (0.0, v1)])
        for x, side in ((x0, -1.0), (x1, 1.0)):
            mesh.quad(material, [(x, yo0, zo0), (x, yo1, zo1), (x, yi1, zi1), (x, yi0, zi0)], (side, 0.0, 0.0),
                      [(0.02, v0), (0.02, v1), (0.04, v1), (0.04, v0)])
