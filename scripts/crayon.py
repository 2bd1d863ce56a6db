"""Crayon-on-paper drawing helpers for the generated pictures.

Strokes are drawn at twice the output size into grey masks, scaled down, and
then laid on the paper through a grain texture: light pressure only reaches the
tops of the paper's tooth, which gives the waxy, broken look of a crayon.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 2  # supersampling factor of the stroke masks


class Canvas:
    def __init__(self, width, height, seed, paper=(255, 255, 255)):
        self.w, self.h = width, height
        self.rng = np.random.default_rng(seed)
        self.pixels = np.empty((height, width, 3), dtype=np.float64)
        self.pixels[:] = paper
        # Paper tooth: fine noise with a slight diagonal streak, as from a drawing pad.
        noise = self.rng.random((height, width))
        tooth = Image.fromarray((noise * 255).astype(np.uint8))
        tooth = tooth.filter(ImageFilter.GaussianBlur(0.6))
        t = np.asarray(tooth, np.float64)
        # Shear with wrap-around, so the streaks reach every corner evenly.
        streak = np.stack([np.roll(t[y], int(0.35 * y)) for y in range(height)])
        g = 0.6 * t + 0.4 * streak
        g = (g - g.min()) / (g.max() - g.min())
        self.grain = g

    # -- randomness -------------------------------------------------------
    def r(self, a=0.0, b=1.0):
        return float(self.rng.uniform(a, b))

    def jit(self, s):
        return float(self.rng.normal(0.0, s))

    # -- masks --------------------------------------------------------------
    def mask(self):
        img = Image.new("L", (self.w * SS, self.h * SS), 0)
        return img, ImageDraw.Draw(img)

    def shape_mask(self, draw_fn):
        """A sharp mask of a shape, at supersampled size, drawn by draw_fn(draw, s)."""
        img, d = self.mask()
        draw_fn(d, SS)
        return img

    def lay(self, mask, colour, strength=1.0, tooth=0.75):
        """Lay a stroke mask on the paper in a colour, through the paper's grain."""
        m = np.asarray(mask.resize((self.w, self.h), Image.BOX), np.float64) / 255.0
        deposit = np.clip((m - self.grain * tooth) * 2.4, 0.0, 1.0) * np.minimum(m * 3.0, 1.0)
        a = (deposit * strength)[..., None]
        self.pixels = self.pixels * (1.0 - a) + np.asarray(colour, np.float64) * a

    def wash(self, mask, colour, strength=1.0):
        """Lay colour evenly, without grain (for a soft underlayer)."""
        m = np.asarray(mask.resize((self.w, self.h), Image.BOX), np.float64) / 255.0
        a = (m * strength)[..., None]
        self.pixels = self.pixels * (1.0 - a) + np.asarray(colour, np.float64) * a

    # -- strokes ------------------------------------------------------------
    def _wobble(self, pts, amount, step=3.0):
        """Resample a polyline and push it sideways by smooth noise, as an unsteady hand does."""
        out = []
        phase = self.r(0, 100)
        freq = self.r(0.04, 0.09)
        drift = self.r(-1, 1)
        total = 0.0
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            seg = math.hypot(x1 - x0, y1 - y0)
            n = max(1, int(seg / step))
            nx, ny = (-(y1 - y0) / seg, (x1 - x0) / seg) if seg else (0.0, 0.0)
            for k in range(n):
                t = k / n
                off = amount * (math.sin(phase + (total + seg * t) * freq) + 0.5 * math.sin(
                    phase * 1.7 + (total + seg * t) * freq * 2.3) + 0.2 * drift)
                out.append((x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off))
            total += seg
        out.append(pts[-1])
        return out

    def stroke(self, draw, pts, width, pressure=0.85, wobble=1.0, taper=True):
        """One crayon stroke along pts (output pixels) into a mask's draw."""
        path = self._wobble(pts, wobble)
        n = len(path)
        for i, ((x0, y0), (x1, y1)) in enumerate(zip(path, path[1:])):
            t = i / max(1, n - 2)
            p = pressure * (0.85 + 0.15 * math.sin(i * 0.7 + self.r(0, 0.5)))
            if taper:
                p *= min(1.0, 0.45 + 2.5 * t, 0.45 + 2.5 * (1 - t))
            v = int(max(0, min(255, p * 255)))
            w = max(1, int(round(width * SS)))
            draw.line([(x0 * SS, y0 * SS), (x1 * SS, y1 * SS)], fill=v, width=w)
            if w > 2:
                r = w / 2
                draw.ellipse([x1 * SS - r, y1 * SS - r, x1 * SS + r, y1 * SS + r], fill=v)

    def line(self, pts, colour, width=2.5, pressure=0.9, wobble=1.0, strength=1.0, passes=1):
        m, d = self.mask()
        for _ in range(passes):
            self.stroke(d, pts, width, pressure, wobble)
        self.lay(m, colour, strength)

    def hatch(self, region, colour, angle=60, spacing=3.2, width=2.2, pressure=0.7,
              strength=1.0, overshoot=1.5, wobble=0.8, bbox=None):
        """Fill a region mask with roughly parallel back-and-forth crayon strokes."""
        m, d = self.mask()
        if bbox is None:
            bx = region.getbbox()
            if not bx:
                return
            bbox = [v / SS for v in bx]
        x0, y0, x1, y1 = bbox
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        rad = math.hypot(x1 - x0, y1 - y0) / 2 + 4
        a = math.radians(angle)
        ux, uy = math.cos(a), math.sin(a)  # along the stroke
        vx, vy = -uy, ux  # across the strokes
        k = -rad
        while k < rad:
            off = k + self.jit(spacing * 0.18)
            half = rad + self.jit(2)
            pts = [(cx + vx * off - ux * half, cy + vy * off - uy * half),
                   (cx + vx * off + ux * half, cy + vy * off + uy * half)]
            self.stroke(d, pts, width * self.r(0.85, 1.15), pressure * self.r(0.8, 1.1), wobble,
                        taper=False)
            k += spacing * self.r(0.8, 1.2)
        # The hand strays a little over the outline.
        edge = region.filter(ImageFilter.MaxFilter(int(overshoot * SS) * 2 + 1)) if overshoot > 0 else region
        clipped = Image.fromarray(np.minimum(np.asarray(m), np.asarray(edge)))
        self.lay(clipped, colour, strength)

    def fill(self, region, colour, angles=(60, 120), **kw):
        """Cross-hatched fill: one layer of strokes per angle."""
        for ang in angles:
            self.hatch(region, colour, angle=ang + self.jit(4), **kw)

    def scribble(self, region, colour, strength=1.0, radius=5.0, pressure=0.7, width=2.0, loops=None):
        """Fill by small looping scribbles, like a child colouring in a round thing."""
        m, d = self.mask()
        bx = region.getbbox()
        if not bx:
            return
        x0, y0, x1, y1 = [v / SS for v in bx]
        area = (x1 - x0) * (y1 - y0)
        n = loops or int(area / (radius * radius) * 1.4)
        for _ in range(n):
            cx, cy = self.r(x0, x1), self.r(y0, y1)
            pts = []
            phase = self.r(0, 6.28)
            for k in range(14):
                t = phase + k * 0.9
                pts.append((cx + math.cos(t) * radius * self.r(0.6, 1.2) + k * 0.6,
                            cy + math.sin(t) * radius * self.r(0.6, 1.2)))
            self.stroke(d, pts, width, pressure, 0.5, taper=False)
        clipped = Image.fromarray(np.minimum(np.asarray(m), np.asarray(region)))
        self.lay(clipped, colour, strength)

    # -- shapes ---------------------------------------------------------------
    def circle_pts(self, cx, cy, r, n=None, wobble=0.04, start=None, sweep=1.08, ry=None):
        """Points around a circle with a little irregularity, closing with an overlap."""
        ry = r if ry is None else ry
        n = n or max(16, int(r * 1.2))
        start = self.r(0, 6.28) if start is None else start
        bumps = [self.r(0, 6.28) for _ in range(3)]
        pts = []
        for k in range(int(n * sweep) + 1):
            t = start + 2 * math.pi * k / n
            f = 1 + wobble * (math.sin(2 * t + bumps[0]) * 0.6 + math.sin(3 * t + bumps[1]) * 0.4)
            pts.append((cx + math.cos(t) * r * f, cy + math.sin(t) * ry * f))
        return pts

    def ellipse_region(self, cx, cy, rx, ry):
        return self.shape_mask(lambda d, s: d.ellipse([(cx - rx) * s, (cy - ry) * s,
                                                       (cx + rx) * s, (cy + ry) * s], fill=255))

    def polygon_region(self, pts):
        return self.shape_mask(lambda d, s: d.polygon([(x * s, y * s) for x, y in pts], fill=255))

    def warp(self, region, amount=2.0, scale=40.0):
        """Bend a region's outline by a smooth random displacement, so no edge is machine-true."""
        h, w = region.size[1], region.size[0]
        gw, gh = max(2, int(w / (scale * SS)) + 2), max(2, int(h / (scale * SS)) + 2)
        fields = []
        for _ in range(2):
            coarse = Image.fromarray(((self.rng.random((gh, gw)) - 0.5) * 254 + 127).astype(np.uint8))
            fine = np.asarray(coarse.resize((w, h), Image.BICUBIC), np.float64) - 127
            fields.append(fine / 127 * amount * SS * 2)
        yy, xx = np.mgrid[0:h, 0:w]
        sx = np.clip((xx + fields[0]).round().astype(int), 0, w - 1)
        sy = np.clip((yy + fields[1]).round().astype(int), 0, h - 1)
        return Image.fromarray(np.asarray(region)[sy, sx])

    def union(self, *regions):
        out = np.zeros_like(np.asarray(regions[0]))
        for r in regions:
            out = np.maximum(out, np.asarray(r))
        return Image.fromarray(out)

    def minus(self, a, b):
        return Image.fromarray(np.where(np.asarray(b) > 0, 0, np.asarray(a)).astype(np.uint8))

    def outline(self, region, colour, width=2.2, pressure=0.9, strength=1.0):
        """Trace a region's border in crayon: the edge of the mask, thickened and made uneven."""
        r = region.filter(ImageFilter.GaussianBlur(SS * 0.8))
        a = np.asarray(r, np.float64)
        edge = (a > 40) & (a < 215)
        e = Image.fromarray((edge * 255).astype(np.uint8))
        grow = max(1, int(width * SS / 2))
        e = e.filter(ImageFilter.MaxFilter(grow * 2 - 1 if grow > 1 else 3))
        # Pressure changes along the line, as the crayon is pushed harder or softer.
        h, w = a.shape
        yy, xx = np.mgrid[0:h, 0:w]
        ph = self.r(0, 6.28)
        var = 0.82 + 0.18 * np.sin(xx * 0.02 + ph) * np.cos(yy * 0.025 - ph)
        m = Image.fromarray((np.asarray(e, np.float64) * pressure * var).astype(np.uint8))
        self.lay(m, colour, strength)

    # -- output ---------------------------------------------------------------
    def image(self):
        return Image.fromarray(np.clip(self.pixels, 0, 255).astype(np.uint8), "RGB")

    def save_jpeg(self, path):
        self.image().save(path, "JPEG", quality=90, optimize=True, subsampling=0)


# Crayon colours, as in a child's box.
YELLOW = (255, 214, 0)
ORANGE = (250, 140, 10)
SKY_BLUE = (90, 165, 235)
CLOUD_BLUE = (150, 200, 245)
BLUE = (40, 100, 210)
DEEP_BLUE = (20, 60, 160)
GREEN = (70, 190, 40)
LEAF_GREEN = (40, 150, 40)
DARK_GREEN = (20, 105, 45)
BROWN = (130, 75, 35)
RED = (220, 30, 30)
PINK = (240, 110, 170)
PURPLE = (140, 70, 190)
WHITE = (255, 255, 255)
BLACK = (30, 30, 35)
GREY = (120, 120, 130)
