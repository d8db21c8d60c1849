"""The drawings of Vantora's icons and menu images.

Each drawing paints into a raster.Canvas whose design space is 16 x 16 units
(32 x 32 for the large application icon).  Small icons get a dark outline
under a lighter fill so that they read on both the button face and the menu
background.
"""

from raster import (Arc, Capsule, Circle, Ellipse, Gear, Heart, LinearGradient, Polygon,
                    Polyline, RadialGradient, Rect, Rotated, inset_convex, rgb)

WHITE = rgb(255, 255, 255)


# ---------------------------------------------------------- button icons ---

def draw_start(c):
    """Start: a green play triangle."""
    tri = [(4.0, 1.8), (4.0, 14.2), (13.6, 8.0)]
    c.fill(Polygon(tri), rgb(20, 95, 25))
    inner = inset_convex(tri, 1.05)
    c.fill(Polygon(inner), LinearGradient((0, 3), rgb(120, 215, 105), (0, 13), rgb(35, 150, 40)))
    c.fill(Polygon([(5.2, 4.0), (5.2, 8.0), (10.0, 7.2)]), rgb(255, 255, 255, 70))


def draw_stop(c):
    """Stop: a red square."""
    c.fill(Rect(2.5, 2.5, 13.5, 13.5, 1.6), rgb(120, 15, 15))
    c.fill(Rect(3.5, 3.5, 12.5, 12.5, 0.8),
           LinearGradient((0, 3.5), rgb(245, 110, 95), (0, 12.5), rgb(200, 30, 25)))
    c.fill(Rect(4.5, 4.5, 11.5, 7.0, 0.6), rgb(255, 255, 255, 60))


def _circular_arrow(c, dark, light, hi):
    # An open ring turning clockwise, its arrowhead at the top pointing into
    # the gap on the upper right.
    cx, cy, r = 8.0, 8.8, 4.7
    head = [(7.2, 0.6), (12.0, 4.1), (7.2, 7.6)]
    c.fill(Arc(cx, cy, r, 3.3, 100, -15, round_ends=True), dark)
    c.fill(Polygon(head), dark)
    c.fill(Arc(cx, cy, r, 1.5, 100, -15, round_ends=True), light)
    c.fill(Polygon(inset_convex(head, 1.0)), light)
    c.fill(Arc(cx, cy, r + 0.3, 0.6, 125, 215), hi)


def draw_reset(c):
    """Reset: a blue circular arrow."""
    _circular_arrow(c, rgb(20, 55, 130), LinearGradient((0, 2), rgb(95, 160, 240), (0, 14),
                                                        rgb(35, 95, 200)),
                    rgb(255, 255, 255, 90))


def _gear(c, cx, cy, scale, dark, light):
    c.fill(Gear(cx, cy, 5.3 * scale, 7.4 * scale, 8, 23, hole=2.0 * scale, phase=22.5), dark)
    c.fill(Gear(cx, cy, 4.3 * scale, 6.4 * scale, 8, 15, hole=3.0 * scale, phase=22.5), light)


def draw_settings(c):
    """Settings: a grey-blue gear."""
    _gear(c, 8.0, 8.0, 1.0, rgb(45, 55, 75),
          LinearGradient((3, 2), rgb(175, 190, 210), (13, 14), rgb(100, 115, 140)))


def _pin(c, head, head_hi, head_dark, metal, metal_dark):
    # A push pin drawn upright, then leaned over so that its head is at the
    # upper right and its needle points to the lower left.
    def lean(shape):
        return Rotated(shape, 8.0, 8.0, -45)
    c.fill(lean(Capsule(8.0, 9.5, 8.0, 16.6, 1.9)), metal_dark)
    c.fill(lean(Capsule(8.0, 9.5, 8.0, 16.3, 0.8)), metal)
    c.fill(lean(Rect(6.3, 4.0, 9.7, 9.0, 0.5)), head_dark)
    c.fill(lean(Rect(3.9, 8.2, 12.1, 10.9, 1.2)), head_dark)
    c.fill(lean(Rect(7.1, 4.8, 8.9, 9.0)), head)
    c.fill(lean(Rect(4.9, 9.0, 11.1, 10.0, 0.5)), head)
    c.fill(lean(Circle(8.0, 3.4, 3.5)), head_dark)
    c.fill(lean(Circle(8.0, 3.4, 2.5)), RadialGradient((10.2, 3.2), head_hi, 4.0, head))


def draw_topmost_on(c):
    """Always on top, enabled: a red push pin."""
    _pin(c, rgb(215, 35, 35), rgb(255, 160, 150), rgb(110, 10, 10),
         rgb(215, 220, 228), rgb(70, 75, 85))


def draw_topmost_off(c):
    """Always on top, disabled: the same pin, greyed out."""
    _pin(c, rgb(170, 170, 170), rgb(235, 235, 235), rgb(105, 105, 105),
         rgb(215, 215, 215), rgb(120, 120, 120))


def draw_help(c):
    """Help: a white question mark on a blue disc."""
    c.fill(Circle(8.0, 8.0, 7.6), rgb(20, 60, 140))
    c.fill(Circle(8.0, 8.0, 6.6), RadialGradient((6.0, 5.0), rgb(110, 170, 245), 8.0,
                                                  rgb(30, 90, 195)))
    c.fill(Arc(8.0, 6.2, 2.35, 1.7, -60, 180, round_ends=True), WHITE)
    c.fill(Capsule(9.2, 8.25, 8.0, 9.4, 1.7), WHITE)
    c.fill(Capsule(8.0, 9.4, 8.0, 9.9, 1.7), WHITE)
    c.fill(Circle(8.0, 12.4, 1.05), WHITE)


def draw_ok(c):
    """OK: a green check mark."""
    pts = [(3.2, 8.4), (6.4, 11.6), (12.8, 4.2)]
    c.fill(Polyline(pts, 3.9), rgb(15, 90, 25))
    c.fill(Polyline(pts, 2.1), LinearGradient((0, 4), rgb(110, 215, 95), (0, 12),
                                              rgb(40, 160, 45)))


def draw_clock(c):
    """Clock: a round face with hands at four o'clock."""
    c.fill(Circle(8.0, 8.0, 7.6), rgb(40, 50, 70))
    c.fill(Circle(8.0, 8.0, 6.4), RadialGradient((6.5, 6.0), rgb(255, 255, 255), 8.0,
                                                  rgb(215, 222, 232)))
    for x0, y0, x1, y1 in ((8.0, 2.2, 8.0, 3.3), (13.8, 8.0, 12.7, 8.0),
                           (8.0, 13.8, 8.0, 12.7), (2.2, 8.0, 3.3, 8.0)):
        c.fill(Capsule(x0, y0, x1, y1, 0.9), rgb(90, 100, 120))
    c.fill(Capsule(8.0, 8.0, 8.0, 3.6, 1.2), rgb(30, 35, 50))
    c.fill(Capsule(8.0, 8.0, 11.0, 9.6, 1.4), rgb(30, 35, 50))
    c.fill(Circle(8.0, 8.0, 1.1), rgb(200, 30, 30))


def draw_heart(c):
    """Donate: a red heart."""
    c.fill(Heart(8.0, 7.6, 6.9), rgb(110, 10, 25))
    c.fill(Heart(8.0, 7.5, 5.8), RadialGradient((5.6, 5.2), rgb(255, 125, 135), 8.0,
                                                rgb(205, 20, 45)))
    c.fill(Ellipse(5.3, 5.3, 1.6, 1.1), rgb(255, 255, 255, 110))


def draw_coin(c):
    """Donate by Paypal: a gold coin."""
    c.fill(Circle(8.0, 8.0, 7.6), rgb(120, 75, 0))
    c.fill(Circle(8.0, 8.0, 6.6), LinearGradient((3, 3), rgb(255, 225, 95), (13, 13),
                                                  rgb(215, 150, 15)))
    c.fill(Arc(8.0, 8.0, 4.9, 0.8, 0, 360), rgb(175, 115, 5))
    # a small "$" cut into the face
    s = rgb(150, 95, 0)
    c.fill(Arc(8.0, 6.6, 1.45, 1.05, 20, 270), s)
    c.fill(Arc(8.0, 9.4, 1.45, 1.05, 200, 450), s)
    c.fill(Capsule(8.0, 3.6, 8.0, 12.4, 0.8), s)


def draw_info(c):
    """About: a white "i" on a blue disc."""
    c.fill(Circle(8.0, 8.0, 7.6), rgb(20, 60, 140))
    c.fill(Circle(8.0, 8.0, 6.6), RadialGradient((6.0, 5.0), rgb(110, 170, 245), 8.0,
                                                  rgb(30, 90, 195)))
    c.fill(Circle(8.0, 4.6, 1.15), WHITE)
    c.fill(Rect(7.0, 6.6, 9.0, 12.2, 0.3), WHITE)
    c.fill(Rect(6.2, 11.0, 9.8, 12.2, 0.3), WHITE)


def draw_home(c):
    """Home page: a small house."""
    roof = [(8.0, 1.0), (15.4, 8.0), (0.6, 8.0)]
    c.fill(Rect(2.8, 6.0, 13.2, 14.8), rgb(90, 60, 35))
    c.fill(Rect(3.8, 7.0, 12.2, 13.8), LinearGradient((0, 7), rgb(250, 240, 215), (0, 14),
                                                      rgb(215, 200, 165)))
    c.fill(Rect(11.0, 2.0, 13.0, 6.0), rgb(90, 60, 35))
    c.fill(Polygon(roof), rgb(120, 20, 15))
    c.fill(Polygon(inset_convex(roof, 1.0)), LinearGradient((0, 2), rgb(240, 95, 70), (0, 8),
                                                            rgb(190, 40, 30)))
    c.fill(Rect(6.6, 9.2, 9.4, 14.0), rgb(110, 70, 35))
    c.fill(Rect(9.8, 9.0, 11.6, 10.8), rgb(95, 150, 215))


def draw_exit(c):
    """Exit: a door with an arrow leaving through it."""
    c.fill(Rect(1.6, 1.0, 9.4, 15.0), rgb(70, 45, 25))
    c.fill(Rect(2.6, 2.0, 8.4, 14.0), rgb(35, 35, 45))
    c.fill(Polygon([(2.6, 2.0), (6.9, 3.2), (6.9, 15.0), (2.6, 14.0)]),
           LinearGradient((2, 0), rgb(215, 160, 95), (7, 0), rgb(160, 105, 45)))
    c.fill(Circle(6.0, 8.6, 0.6), rgb(60, 40, 15))
    arrow = [(7.6, 6.6), (11.2, 6.6), (11.2, 4.0), (15.4, 8.0), (11.2, 12.0), (11.2, 9.4),
             (7.6, 9.4)]
    c.fill(Polygon(arrow), rgb(15, 90, 25))
    c.fill(Polygon([(8.6, 7.5), (12.2, 7.5), (12.2, 6.3), (14.0, 8.0), (12.2, 9.7),
                    (12.2, 8.5), (8.6, 8.5)]), rgb(85, 200, 80))


# ------------------------------------------------------ application icon ---

def draw_stopwatch(c, large):
    """The application: a stopwatch with a green elapsed wedge.

    Drawn in a 32-unit design space; the small version drops the tick marks
    and thickens the strokes so that it stays legible at 16 x 16.
    """
    cx, cy = 16.0, 18.2
    rim_dark = rgb(35, 45, 60)
    steel = LinearGradient((6, 6), rgb(225, 232, 240), (26, 30), rgb(120, 132, 150))
    # crown and side button
    c.fill(Rect(13.2, 1.0, 18.8, 4.6, 1.2), rim_dark)
    c.fill(Rect(14.4, 2.0, 17.6, 3.8, 0.6), steel)
    c.fill(Rect(14.6, 4.0, 17.4, 7.5), rim_dark)
    c.fill(Rect(15.5, 4.0, 16.5, 7.5), steel)
    c.fill(Rotated(Rect(24.0, 5.6, 28.4, 9.0, 1.0), cx, cy, -8), rim_dark)
    c.fill(Rotated(Rect(24.9, 6.5, 27.5, 8.1, 0.6), cx, cy, -8), steel)
    # case and face
    c.fill(Circle(cx, cy, 13.6), rim_dark)
    c.fill(Circle(cx, cy, 12.3), steel)
    face_r = 10.4 if large else 9.6
    c.fill(Circle(cx, cy, face_r + 0.8), rgb(60, 70, 90))
    c.fill(Circle(cx, cy, face_r), RadialGradient((12.0, 13.0), rgb(255, 255, 255), 16.0,
                                                   rgb(218, 228, 238)))
    # elapsed time wedge, from twelve o'clock clockwise to the hand
    wedge = Arc(cx, cy, face_r * 0.5, face_r, 30, 90)
    c.fill(wedge, rgb(60, 190, 70, 150 if large else 170))
    if large:
        for k in range(12):
            major = k % 3 == 0
            inner = face_r - (2.6 if major else 1.6)
            c.fill(Rotated(Capsule(cx, cy - face_r + 0.7, cx, cy - inner, 1.3 if major else 0.8),
                           cx, cy, -30 * k), rgb(45, 55, 75))
    # hand pointing at two o'clock, with a red centre
    hand_w = 1.5 if large else 2.2
    c.fill(Rotated(Capsule(cx, cy + 2.0, cx, cy - face_r + 1.4, hand_w), cx, cy, -60),
           rgb(200, 25, 25))
    c.fill(Circle(cx, cy, 2.0 if large else 2.6), rgb(200, 25, 25))
    c.fill(Circle(cx, cy, 0.8 if large else 1.0), rgb(255, 220, 220))
    # a soft shine on the upper left of the case
    c.fill(Arc(cx, cy, 12.9, 0.8, 110, 165), rgb(255, 255, 255, 140))
