"""Things a child draws, built from the crayon helpers, shared by the backgrounds."""

import math

from crayon import (BLACK, BLUE, BROWN, CLOUD_BLUE, DARK_GREEN, DEEP_BLUE, GREEN, LEAF_GREEN,
                    ORANGE, PINK, PURPLE, RED, SKY_BLUE, WHITE, YELLOW)


def sun(c, cx, cy, r, rays=12, ray_len=None, face=False):
    ray_len = ray_len or r * 0.8
    disc = c.ellipse_region(cx, cy, r, r)
    c.wash(disc, YELLOW, strength=0.35)
    c.fill(disc, YELLOW, angles=(40, 115), spacing=3.6, width=2.4, pressure=0.85)
    c.hatch(disc, ORANGE, angle=40, spacing=9, width=1.8, pressure=0.5, strength=0.35)
    c.line(c.circle_pts(cx, cy, r, wobble=0.035), ORANGE, width=2.8, pressure=0.95, wobble=1.4)
    c.line(c.circle_pts(cx, cy, r + 1.2, wobble=0.05, sweep=0.6), ORANGE, width=1.8, pressure=0.7,
           wobble=1.6, strength=0.7)
    start = c.r(0, 1)
    for k in range(rays):
        t = start + 2 * math.pi * k / rays + c.jit(0.04)
        inner = r + 6 + c.r(0, 3)
        outer = r + 6 + ray_len * (1.0 if k % 2 == 0 else 0.7) * c.r(0.9, 1.1)
        pts = [(cx + math.cos(t) * inner, cy + math.sin(t) * inner),
               (cx + math.cos(t) * outer, cy + math.sin(t) * outer)]
        c.line(pts, YELLOW, width=5.0, pressure=0.95, wobble=0.9)
        c.line(pts, ORANGE, width=2.0, pressure=0.7, wobble=0.9, strength=0.8)
    if face:
        e = r * 0.32
        for sx in (-1, 1):
            c.line(c.circle_pts(cx + sx * e, cy - r * 0.2, r * 0.08, n=10), ORANGE, width=2.4)
        smile = [(cx + r * 0.5 * math.cos(t), cy + r * 0.05 + r * 0.4 * math.sin(t))
                 for t in [math.radians(a) for a in range(20, 165, 12)]]
        c.line(smile, ORANGE, width=2.4, pressure=0.95)


def cloud(c, cx, cy, w, h, fill=CLOUD_BLUE, edge=SKY_BLUE, strength=0.9):
    """A puffy cloud: a row of bumps on top of a flat-ish bottom."""
    parts = []
    bumps = 5
    for k in range(bumps):
        t = k / (bumps - 1)
        bx = cx - w / 2 + w * (0.12 + 0.76 * t)
        rise = math.sin(math.pi * t)
        br = h * (0.32 + 0.25 * rise) * c.r(0.9, 1.1)
        by = cy - h * 0.05 - h * 0.22 * rise
        parts.append(c.ellipse_region(bx, by, br * 1.1, br))
    parts.append(c.ellipse_region(cx, cy + h * 0.12, w * 0.48, h * 0.3))
    region = c.warp(c.union(*parts), 1.6, 25)
    c.wash(region, fill, strength=0.25 * strength)
    c.fill(region, fill, angles=(25, 155), spacing=3.8, width=2.4, pressure=0.75, strength=strength)
    c.outline(region, edge, width=2.8, pressure=0.95)


def grass_band(c, top, height=None, colour=GREEN, blade=LEAF_GREEN, blades=True, flowers=0):
    """A band of grass along the bottom with a wavy top edge and blades sticking up."""
    height = height or c.h - top
    pts = [(-5, c.h + 5)]
    phase = c.r(0, 6)
    for x in range(-5, c.w + 10, 8):
        pts.append((x, top + 4 * math.sin(x * 0.012 + phase) + 2 * math.sin(x * 0.05 + phase) + c.jit(0.8)))
    pts.append((c.w + 5, c.h + 5))
    region = c.polygon_region(pts)
    c.fill(region, colour, angles=(75, 105), spacing=2.8, width=2.4, pressure=0.8)
    c.hatch(region, blade, angle=85, spacing=7, width=1.6, pressure=0.5, strength=0.5)
    if blades:
        x = -3.0
        while x < c.w + 3:
            base = top + 4 * math.sin(x * 0.012 + phase) + 2 * math.sin(x * 0.05 + phase) + 4
            hgt = c.r(7, 15)
            lean = c.r(-5, 5)
            c.line([(x, base), (x + lean * 0.4, base - hgt * 0.5), (x + lean, base - hgt)], blade,
                   width=1.8, pressure=0.85, wobble=0.3)
            x += c.r(4, 9)
    for k in range(flowers):
        fx = c.r(8, c.w - 8) if isinstance(flowers, int) else flowers[k]
        flower(c, fx, top + c.r(10, max(12, height - 12)), size=c.r(4, 6))
    return region


def flower(c, x, y, size=5, colour=None):
    colour = colour or [RED, PINK, PURPLE, YELLOW, ORANGE][int(c.r(0, 5))]
    c.line([(x, y + size * 2.4), (x + c.jit(1), y)], LEAF_GREEN, width=1.8, pressure=0.9, wobble=0.3)
    for k in range(5):
        t = 2 * math.pi * k / 5 + c.r(0, 0.3)
        px, py = x + math.cos(t) * size * 0.8, y + math.sin(t) * size * 0.8
        c.fill(c.ellipse_region(px, py, size * 0.55, size * 0.55), colour, angles=(45, 135),
               spacing=1.6, width=1.6, pressure=0.9, overshoot=0.5)
    c.fill(c.ellipse_region(x, y, size * 0.4, size * 0.4), YELLOW if colour != YELLOW else ORANGE,
           angles=(30,), spacing=1.4, width=1.6, pressure=1.0, overshoot=0)


def tree(c, x, ground, height, crown=LEAF_GREEN, trunk=BROWN, apples=0):
    tw = height * 0.12
    top = ground - height
    body = c.polygon_region([(x - tw * 0.6, ground), (x - tw * 0.4, top + height * 0.45),
                             (x + tw * 0.4, top + height * 0.45), (x + tw * 0.6, ground)])
    c.fill(body, trunk, angles=(85, 95), spacing=2.2, width=2.2, pressure=0.85)
    c.outline(body, (90, 50, 20), width=1.8)
    cr = height * 0.33
    parts = [c.ellipse_region(x + dx * cr, top + cr + dy * cr, cr * s, cr * s * 0.9)
             for dx, dy, s in ((0, 0, 0.8), (-0.55, 0.35, 0.7), (0.55, 0.35, 0.7), (0, 0.55, 0.75))]
    region = c.union(*parts)
    c.wash(region, WHITE)
    c.scribble(region, crown, radius=height * 0.05 + 2, pressure=0.75, width=2.2)
    c.outline(region, DARK_GREEN, width=2.0)
    for _ in range(apples):
        ax, ay = x + c.r(-cr, cr) * 0.9, top + cr * c.r(0.4, 1.6)
        c.fill(c.ellipse_region(ax, ay, 3.2, 3.2), RED, angles=(40, 130), spacing=1.4, width=1.6,
               pressure=1.0, overshoot=0.3)


def pine(c, x, ground, height, colour=DARK_GREEN, snow=False):
    tw = height * 0.08
    trunk = c.polygon_region([(x - tw, ground), (x - tw, ground - height * 0.2),
                              (x + tw, ground - height * 0.2), (x + tw, ground)])
    c.fill(trunk, BROWN, angles=(88,), spacing=2, width=2.2, pressure=0.9)
    tiers = 3
    for k in range(tiers):
        tb = ground - height * (0.15 + 0.27 * k)
        tt = tb - height * 0.42
        hw = height * (0.36 - 0.08 * k)
        tri = c.polygon_region([(x - hw, tb), (x + c.jit(1), tt), (x + hw, tb)])
        c.fill(tri, colour, angles=(60, 120), spacing=2.6, width=2.2, pressure=0.8)
        c.line([(x - hw, tb), (x, tt), (x + hw, tb)], (10, 70, 30), width=1.8, pressure=0.8)
        if snow:
            c.line([(x - hw + 2, tb - 1), (x - hw * 0.3, tb - 3), (x + hw * 0.4, tb - 2), (x + hw - 2, tb - 1)],
                   WHITE, width=3.2, pressure=1.0, wobble=0.5)
            c.line([(x - hw + 2, tb - 0.5), (x + hw - 2, tb - 0.5)], SKY_BLUE, width=1.0,
                   pressure=0.5, wobble=0.6, strength=0.6)


def house(c, x, ground, w, h, wall=RED, roof=BROWN):
    wall_r = c.polygon_region([(x, ground), (x, ground - h), (x + w, ground - h), (x + w, ground)])
    c.fill(wall_r, wall, angles=(70, 110), spacing=2.6, width=2.4, pressure=0.8)
    c.outline(wall_r, (120, 20, 20), width=2.0)
    roof_r = c.polygon_region([(x - w * 0.1, ground - h), (x + w / 2, ground - h - h * 0.7),
                               (x + w * 1.1, ground - h)])
    c.fill(roof_r, roof, angles=(40, 140), spacing=2.4, width=2.4, pressure=0.85)
    c.outline(roof_r, (70, 40, 15), width=2.0)
    # Door and window.
    dw = w * 0.22
    door = c.polygon_region([(x + w * 0.18, ground), (x + w * 0.18, ground - h * 0.55),
                             (x + w * 0.18 + dw, ground - h * 0.55), (x + w * 0.18 + dw, ground)])
    c.wash(door, (110, 60, 25), strength=0.8)
    c.fill(door, (80, 45, 15), angles=(90,), spacing=2.5, width=2.0, pressure=0.8)
    c.fill(c.ellipse_region(x + w * 0.18 + dw * 0.75, ground - h * 0.28, 1.8, 1.8), YELLOW, angles=(45,),
           spacing=1.2, width=1.6, pressure=1.0, overshoot=0)
    win = c.polygon_region([(x + w * 0.55, ground - h * 0.4), (x + w * 0.55, ground - h * 0.8),
                            (x + w * 0.85, ground - h * 0.8), (x + w * 0.85, ground - h * 0.4)])
    c.wash(win, WHITE)
    c.fill(win, (120, 190, 255), angles=(45,), spacing=3, width=2, pressure=0.6)
    c.outline(win, WHITE, width=3)
    c.outline(win, BLACK, width=1.4, strength=0.8)
    cx, cy = x + w * 0.7, ground - h * 0.6
    c.line([(cx, ground - h * 0.8), (cx, ground - h * 0.4)], BLACK, width=1.4, pressure=0.8, wobble=0.3)
    c.line([(x + w * 0.55, cy), (x + w * 0.85, cy)], BLACK, width=1.4, pressure=0.8, wobble=0.3)


def mushroom(c, x, ground, size):
    stem = c.polygon_region([(x - size * 0.28, ground), (x - size * 0.22, ground - size * 0.8),
                             (x + size * 0.22, ground - size * 0.8), (x + size * 0.28, ground)])
    c.wash(stem, WHITE)
    c.hatch(stem, (235, 220, 190), angle=90, spacing=2.5, width=1.8, pressure=0.7)
    c.outline(stem, (150, 120, 90), width=1.6)
    cap = c.shape_mask(lambda d, s: d.pieslice([(x - size) * s, (ground - size * 1.5) * s,
                                                (x + size) * s, (ground - size * 0.3) * s], 180, 360, fill=255))
    c.fill(cap, RED, angles=(30, 150), spacing=2.2, width=2.2, pressure=0.9)
    c.outline(cap, (150, 15, 15), width=1.8)
    for dx, dy in ((-0.5, -1.05), (0.1, -1.25), (0.55, -1.0), (-0.1, -0.98)):
        spot = c.ellipse_region(x + dx * size, ground + dy * size, size * 0.13, size * 0.1)
        c.wash(spot, WHITE)


def boat(c, x, y, w, hull=BROWN, sail=RED):
    hull_r = c.polygon_region([(x - w / 2, y), (x + w / 2, y), (x + w * 0.35, y + w * 0.2),
                               (x - w * 0.35, y + w * 0.2)])
    c.fill(hull_r, hull, angles=(10, 170), spacing=2.2, width=2.2, pressure=0.9)
    c.outline(hull_r, (80, 40, 15), width=2.0)
    c.line([(x, y), (x, y - w * 0.8)], BLACK, width=2.0, pressure=0.9, wobble=0.3)
    sail_r = c.polygon_region([(x + 3, y - 4), (x + 3, y - w * 0.75), (x + w * 0.42, y - 4)])
    c.fill(sail_r, sail, angles=(60, 120), spacing=2.2, width=2.2, pressure=0.9)
    c.outline(sail_r, (140, 20, 20), width=1.8)
    sail2 = c.polygon_region([(x - 3, y - 4), (x - 3, y - w * 0.6), (x - w * 0.3, y - 4)])
    c.wash(sail2, WHITE)
    c.hatch(sail2, YELLOW, angle=60, spacing=2.4, width=2, pressure=0.8)
    c.outline(sail2, ORANGE, width=1.6)


def waves(c, top, colour=BLUE, deep=DEEP_BLUE):
    pts = [(-5, c.h + 5)]
    for x in range(-5, c.w + 10, 6):
        pts.append((x, top + 3 * math.sin(x * 0.05)))
    pts.append((c.w + 5, c.h + 5))
    region = c.polygon_region(pts)
    c.fill(region, SKY_BLUE, angles=(5, 175), spacing=3, width=2.4, pressure=0.8)
    c.hatch(region, colour, angle=2, spacing=5, width=2.2, pressure=0.7, strength=0.8)
    row = 0
    y = top
    while y < c.h + 10:
        off = (row % 2) * 18 + c.r(0, 6)
        x = -20 + off
        while x < c.w + 20:
            arc = [(x + k * 3, y - 5 * math.sin(math.pi * k / 12)) for k in range(13)]
            c.line(arc, deep if row > 0 else colour, width=2.0, pressure=0.9, wobble=0.4)
            x += 36 + c.r(-3, 3)
        y += 16 + row * 2
        row += 1
    return region


def snowflake(c, x, y, r, colour=SKY_BLUE):
    for k in range(3):
        t = math.pi * k / 3 + c.r(0, 0.2)
        c.line([(x - math.cos(t) * r, y - math.sin(t) * r), (x + math.cos(t) * r, y + math.sin(t) * r)],
               colour, width=1.8, pressure=1.0, wobble=0.1)


def snowman(c, x, ground, size):
    balls = [(ground - size * 0.55, size * 0.55), (ground - size * 1.45, size * 0.4),
             (ground - size * 2.08, size * 0.28)]
    for by, br in balls:
        reg = c.ellipse_region(x, by, br, br * 0.95)
        c.wash(reg, WHITE)
        c.hatch(reg, CLOUD_BLUE, angle=120, spacing=5, width=1.6, pressure=0.45, strength=0.6)
        c.outline(reg, (90, 140, 200), width=2.0)
    hy, hr = balls[2]
    for sx in (-1, 1):
        c.fill(c.ellipse_region(x + sx * hr * 0.35, hy - hr * 0.2, 2.2, 2.2), BLACK, angles=(45,),
               spacing=1.2, width=1.6, pressure=1.0, overshoot=0)
    nose = c.polygon_region([(x, hy - 2), (x + hr * 0.9, hy + 2), (x, hy + 4)])
    c.fill(nose, ORANGE, angles=(10,), spacing=1.4, width=1.6, pressure=1.0, overshoot=0.3)
    smile = [(x + hr * 0.45 * math.cos(t), hy + hr * 0.25 + hr * 0.3 * math.sin(t))
             for t in [math.radians(a) for a in range(25, 160, 15)]]
    for px, py in smile[::2]:
        c.fill(c.ellipse_region(px, py, 1.3, 1.3), BLACK, angles=(45,), spacing=1, width=1.4,
               pressure=1.0, overshoot=0)
    for k in range(3):
        by = balls[1][0] - balls[1][1] * 0.5 + k * balls[1][1] * 0.5
        c.fill(c.ellipse_region(x, by, 2.2, 2.2), BLACK, angles=(45,), spacing=1.2, width=1.6,
               pressure=1.0, overshoot=0)
    # Hat and stick arms.
    hat = c.polygon_region([(x - hr * 0.7, hy - hr * 0.7), (x - hr * 0.55, hy - hr * 1.7),
                            (x + hr * 0.55, hy - hr * 1.7), (x + hr * 0.7, hy - hr * 0.7)])
    c.fill(hat, BLACK, angles=(60, 120), spacing=1.8, width=2.2, pressure=0.9)
    c.line([(x - hr * 1.1, hy - hr * 0.75), (x + hr * 1.1, hy - hr * 0.75)], BLACK, width=3.0, pressure=1.0,
           wobble=0.3)
    c.line([(x - hr * 0.55, hy - hr * 0.95), (x + hr * 0.55, hy - hr * 0.95)], RED, width=3.0, pressure=1.0,
           wobble=0.3)
    ay = balls[1][0] - balls[1][1] * 0.2
    c.line([(x - balls[1][1] * 0.9, ay), (x - size * 1.0, ay - size * 0.35)], BROWN, width=2.2, wobble=0.4)
    c.line([(x - size * 0.85, ay - size * 0.3), (x - size * 0.95, ay - size * 0.48)], BROWN, width=1.8, wobble=0.3)
    c.line([(x + balls[1][1] * 0.9, ay), (x + size * 1.0, ay - size * 0.3)], BROWN, width=2.2, wobble=0.4)
    # Scarf.
    sy = hy + hr * 0.95
    c.line([(x - hr * 0.8, sy), (x + hr * 0.8, sy)], RED, width=4.0, pressure=1.0, wobble=0.4)
    c.line([(x + hr * 0.4, sy), (x + hr * 0.55, sy + size * 0.35)], RED, width=3.6, pressure=1.0, wobble=0.4)


def butterfly(c, x, y, size, colour=PURPLE):
    for sx in (-1, 1):
        c.fill(c.ellipse_region(x + sx * size * 0.5, y - size * 0.25, size * 0.5, size * 0.45), colour,
               angles=(45, 135), spacing=1.6, width=1.8, pressure=0.9, overshoot=0.4)
        c.fill(c.ellipse_region(x + sx * size * 0.4, y + size * 0.35, size * 0.35, size * 0.3), PINK,
               angles=(45,), spacing=1.6, width=1.8, pressure=0.9, overshoot=0.4)
    c.line([(x, y - size * 0.5), (x, y + size * 0.6)], BLACK, width=2.0, wobble=0.2)
    for sx in (-1, 1):
        c.line([(x, y - size * 0.5), (x + sx * size * 0.3, y - size * 0.95)], BLACK, width=1.2, wobble=0.2)


def rainbow(c, cx, cy, r, band=7.0, strength=0.9):
    colours = [RED, ORANGE, YELLOW, GREEN, SKY_BLUE, BLUE, PURPLE]
    for k, col in enumerate(colours):
        rr = r - k * band
        arc = [(cx + rr * math.cos(t), cy - rr * math.sin(t))
               for t in [math.radians(a) for a in range(178, 1, -3)]]
        c.line(arc, col, width=band * 1.05, pressure=0.9, wobble=0.8, strength=strength)


def fish(c, x, y, size, colour):
    body = c.ellipse_region(x, y, size, size * 0.55)
    tail = c.polygon_region([(x - size * 0.8, y), (x - size * 1.6, y - size * 0.5), (x - size * 1.6, y + size * 0.5)])
    region = c.union(body, tail)
    c.fill(region, colour, angles=(30, 150), spacing=2.2, width=2.0, pressure=0.9)
    c.outline(region, (150, 60, 10), width=1.6)
    c.fill(c.ellipse_region(x + size * 0.5, y - size * 0.12, 1.6, 1.6), BLACK, angles=(45,), spacing=1,
           width=1.4, pressure=1.0, overshoot=0)


def gull(c, x, y, span, colour=(70, 70, 80)):
    """A seagull far away: two shallow arcs meeting in a point."""
    for side in (-1, 1):
        pts = [(x + side * span * t, y - span * 0.45 * math.sin(math.pi * t) + span * 0.1 * t)
               for t in [k / 8 for k in range(9)]]
        c.line(pts, colour, width=2.2, pressure=0.95, wobble=0.3)
