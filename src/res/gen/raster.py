"""A tiny anti-aliasing rasteriser for the program's icons and menu images.

Shapes are described in a design space (usually 16 x 16 units, one unit per
pixel of a small icon) and painted with the painter's algorithm into a
supersampled RGBA buffer, then box-filtered down to the target size.  Only the
standard library is used and nothing random is involved, so every run gives
the same bytes.
"""

import math

SUPERSAMPLE = 8


# ---------------------------------------------------------------- shapes ---

class Shape:
    """Something with an inside; (x, y) are design units, y grows downwards."""

    bbox = (-1e9, -1e9, 1e9, 1e9)

    def contains(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Difference(self, other)

    def __and__(self, other):
        return Intersection(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r2 = cx, cy, r * r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return dx * dx + dy * dy <= self.r2


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def contains(self, x, y):
        dx, dy = (x - self.cx) / self.rx, (y - self.cy) / self.ry
        return dx * dx + dy * dy <= 1.0


class Rect(Shape):
    """Axis-aligned rectangle, optionally with rounded corners."""

    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, radius
        self.bbox = (x0, y0, x1, y1)

    def contains(self, x, y):
        if not (self.x0 <= x <= self.x1 and self.y0 <= y <= self.y1):
            return False
        r = self.r
        if r <= 0:
            return True
        cx = min(max(x, self.x0 + r), self.x1 - r)
        cy = min(max(y, self.y0 + r), self.y1 - r)
        dx, dy = x - cx, y - cy
        return dx * dx + dy * dy <= r * r


class Polygon(Shape):
    """Even-odd filled polygon."""

    def __init__(self, points):
        self.pts = list(points)
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        pts = self.pts
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
            j = i
        return inside


def inset_convex(points, d):
    """Moves every edge of a convex polygon inwards by d (negative grows it)."""
    n = len(points)
    # Signed area tells the winding, so that "inwards" is known.
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1]
               for i in range(n))
    sign = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        length = math.hypot(ex, ey)
        nx, ny = -ey / length * sign, ex / length * sign
        lines.append(((x0 + nx * d, y0 + ny * d), (ex, ey)))
    out = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        cross = r[0] * s[1] - r[1] * s[0]
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        out.append((p[0] + t * r[0], p[1] + t * r[1]))
    return out


class Capsule(Shape):
    """A straight stroke of width w with round ends."""

    def __init__(self, x0, y0, x1, y1, w):
        self.a, self.b, self.h2 = (x0, y0), (x1, y1), (w / 2.0) ** 2
        h = w / 2.0
        self.bbox = (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h)

    def contains(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        vx, vy = bx - ax, by - ay
        ll = vx * vx + vy * vy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
        dx, dy = x - (ax + t * vx), y - (ay + t * vy)
        return dx * dx + dy * dy <= self.h2


def Polyline(points, w):
    shape = None
    for p, q in zip(points, points[1:]):
        seg = Capsule(p[0], p[1], q[0], q[1], w)
        shape = seg if shape is None else shape | seg
    return shape


class Arc(Shape):
    """Ring segment of mean radius r and width w, from angle a0 counter-clockwise
    to a1 (degrees, 0 = east, 90 = north as on paper)."""

    def __init__(self, cx, cy, r, w, a0, a1, round_ends=False):
        self.cx, self.cy = cx, cy
        self.rin2, self.rout2 = (r - w / 2.0) ** 2, (r + w / 2.0) ** 2
        self.a0 = a0 % 360.0
        self.span = (a1 - a0) % 360.0 or 360.0
        self.caps = None
        if round_ends:
            self.caps = [Circle(cx + r * math.cos(math.radians(a)),
                                cy - r * math.sin(math.radians(a)), w / 2.0) for a in (a0, a1)]
        R = r + w / 2.0
        self.bbox = (cx - R, cy - R, cx + R, cy + R)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        d2 = dx * dx + dy * dy
        if self.rin2 <= d2 <= self.rout2:
            ang = math.degrees(math.atan2(-dy, dx))
            if (ang - self.a0) % 360.0 <= self.span:
                return True
        if self.caps:
            return any(c.contains(x, y) for c in self.caps)
        return False


class Heart(Shape):
    """The classic implicit heart curve, centred at (cx, cy), about 2*s wide."""

    def __init__(self, cx, cy, s):
        self.cx, self.cy, self.s = cx, cy, s
        self.bbox = (cx - 1.3 * s, cy - 1.3 * s, cx + 1.3 * s, cy + 1.3 * s)

    def contains(self, x, y):
        u = (x - self.cx) / self.s
        v = -(y - self.cy) / self.s + 0.1
        a = u * u + v * v - 1.0
        return a * a * a - u * u * v * v * v <= 0.0


class Gear(Shape):
    def __init__(self, cx, cy, r_body, r_tooth, teeth, tooth_width_deg, hole=0.0, phase=0.0):
        self.cx, self.cy = cx, cy
        self.rb, self.rt, self.n = r_body, r_tooth, teeth
        self.tw, self.hole2, self.phase = tooth_width_deg / 2.0, hole * hole, phase
        self.bbox = (cx - r_tooth, cy - r_tooth, cx + r_tooth, cy + r_tooth)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        d2 = dx * dx + dy * dy
        if d2 < self.hole2:
            return False
        if d2 <= self.rb * self.rb:
            return True
        if d2 > self.rt * self.rt:
            return False
        pitch = 360.0 / self.n
        ang = (math.degrees(math.atan2(-dy, dx)) - self.phase) % pitch
        return min(ang, pitch - ang) <= self.tw


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes
        self.bbox = (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                     max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes))

    def contains(self, x, y):
        return any(s.contains(x, y) for s in self.shapes)


class Difference(Shape):
    def __init__(self, a, b):
        self.a, self.b, self.bbox = a, b, a.bbox

    def contains(self, x, y):
        return self.a.contains(x, y) and not self.b.contains(x, y)


class Intersection(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def contains(self, x, y):
        return self.a.contains(x, y) and self.b.contains(x, y)


class Rotated(Shape):
    """Another shape turned by deg degrees (counter-clockwise on paper) about (cx, cy)."""

    def __init__(self, shape, cx, cy, deg):
        self.s, self.cx, self.cy = shape, cx, cy
        a = math.radians(deg)
        self.c, self.sn = math.cos(a), math.sin(a)
        b = shape.bbox
        corners = [self._fwd(px, py) for px in (b[0], b[2]) for py in (b[1], b[3])]
        self.bbox = (min(p[0] for p in corners), min(p[1] for p in corners),
                     max(p[0] for p in corners), max(p[1] for p in corners))

    def _fwd(self, x, y):
        dx, dy = x - self.cx, -(y - self.cy)
        return (self.cx + dx * self.c - dy * self.sn, self.cy - (dx * self.sn + dy * self.c))

    def contains(self, x, y):
        dx, dy = x - self.cx, -(y - self.cy)
        ux = dx * self.c + dy * self.sn
        uy = -dx * self.sn + dy * self.c
        return self.s.contains(self.cx + ux, self.cy - uy)


# --------------------------------------------------------------- colours ---

def rgb(r, g, b, a=255):
    return (r / 255.0, g / 255.0, b / 255.0, a / 255.0)


class LinearGradient:
    """Colour that runs from c0 at p0 to c1 at p1 (clamped beyond)."""

    def __init__(self, p0, c0, p1, c1):
        self.p0, self.c0, self.c1 = p0, c0, c1
        self.v = (p1[0] - p0[0], p1[1] - p0[1])
        self.ll = self.v[0] ** 2 + self.v[1] ** 2

    def __call__(self, x, y):
        t = ((x - self.p0[0]) * self.v[0] + (y - self.p0[1]) * self.v[1]) / self.ll
        t = max(0.0, min(1.0, t))
        return tuple(a + (b - a) * t for a, b in zip(self.c0, self.c1))


class RadialGradient:
    def __init__(self, centre, c0, radius, c1):
        self.centre, self.c0, self.r, self.c1 = centre, c0, radius, c1

    def __call__(self, x, y):
        t = min(1.0, math.hypot(x - self.centre[0], y - self.centre[1]) / self.r)
        return tuple(a + (b - a) * t for a, b in zip(self.c0, self.c1))


# ---------------------------------------------------------------- canvas ---

class Canvas:
    """Supersampled RGBA drawing surface of width x height target pixels.

    design is the size of the design space that maps onto the canvas; offset
    shifts the design space in target pixels (used to fit 16-unit drawings
    into 16 x 15 menu cells).
    """

    def __init__(self, width, height, design=16.0, offset=(0.0, 0.0), design_scale=None):
        self.w, self.h = width, height
        self.ss = SUPERSAMPLE
        # design units per supersample
        if design_scale is None:
            design_scale = design / float(width)
        self.unit = design_scale / self.ss
        self.ox, self.oy = offset
        self.sw, self.sh = width * self.ss, height * self.ss
        self.buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.sw * self.sh)]

    def _design(self, i, j):
        x = (i + 0.5) * self.unit - self.ox * self.ss * self.unit
        y = (j + 0.5) * self.unit - self.oy * self.ss * self.unit
        return x, y

    def _range(self, lo, hi, n, off):
        first = int(math.floor((lo / self.unit) + off * self.ss)) - 1
        last = int(math.ceil((hi / self.unit) + off * self.ss)) + 1
        return range(max(0, first), min(n, last))

    def fill(self, shape, colour):
        """Paints shape with colour (an RGBA float tuple or a function of x, y)."""
        x0, y0, x1, y1 = shape.bbox
        solid = not callable(colour)
        for j in self._range(y0, y1, self.sh, self.oy):
            row = j * self.sw
            for i in self._range(x0, x1, self.sw, self.ox):
                x, y = self._design(i, j)
                if not shape.contains(x, y):
                    continue
                c = colour if solid else colour(x, y)
                a = c[3]
                px = self.buf[row + i]
                if a >= 1.0:
                    px[0], px[1], px[2], px[3] = c[0], c[1], c[2], 1.0
                elif a > 0.0:
                    # "over" on straight colours
                    da = px[3] * (1.0 - a)
                    oa = a + da
                    px[0] = (c[0] * a + px[0] * da) / oa
                    px[1] = (c[1] * a + px[1] * da) / oa
                    px[2] = (c[2] * a + px[2] * da) / oa
                    px[3] = oa

    def pixels(self):
        """Box-filters down to rows of (r, g, b, a) byte tuples, top row first."""
        ss = self.ss
        n = float(ss * ss)
        rows = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r = g = b = a = 0.0
                for j in range(y * ss, y * ss + ss):
                    base = j * self.sw
                    for i in range(x * ss, x * ss + ss):
                        p = self.buf[base + i]
                        pa = p[3]
                        r += p[0] * pa
                        g += p[1] * pa
                        b += p[2] * pa
                        a += pa
                if a <= 0.0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append((int(round(r / a * 255)), int(round(g / a * 255)),
                                int(round(b / a * 255)), int(round(a / n * 255))))
            rows.append(row)
        return rows
