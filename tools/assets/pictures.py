"""Pictures: every picture is a stack of layers written as SVG and rendered by rsvg-convert."""
import json
import math
import os
import random
import subprocess
import tempfile

import pngio

# One bright palette for the whole app; manifests name these or give "#rrggbb".
PALETTE = {
    "red": "#ff5a5f", "orange": "#ff9f1c", "yellow": "#ffd23f", "green": "#5bc85b",
    "lime": "#a7e34b", "teal": "#2ec4b6", "sky": "#4cc9f0", "blue": "#3a86ff",
    "navy": "#1d3557", "purple": "#9b5de5", "pink": "#ff70a6", "brown": "#a0522d",
    "black": "#333333", "white": "#ffffff", "grey": "#a0a4a8", "cream": "#fff4d6",
    "gold": "#ffb703", "magenta": "#e040c0",
}


class PictureError(Exception):
    pass


def colour(value):
    if value is None:
        return None
    if isinstance(value, str) and value.startswith("#") and len(value) in (4, 7):
        if len(value) == 4:
            value = "#" + "".join(c * 2 for c in value[1:])
        return value.lower()
    if value in PALETTE:
        return PALETTE[value]
    raise PictureError(f"unknown colour {value!r} (palette names: {', '.join(sorted(PALETTE))})")


def _mix(hex_colour, other, f):
    a = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * f):02x}" for x, y in zip(a, b))


def dark(c, f=0.35):
    return _mix(c, "#000000", f)


def light(c, f=0.45):
    return _mix(c, "#ffffff", f)


class Svg:
    def __init__(self, w, h, crisp=False):
        self.w, self.h = w, h
        self.crisp = crisp
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def vgrad(self, top, bottom):
        gid = self.uid("g")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, stops):
        gid = self.uid("r")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="0.38" cy="0.35" r="0.65">{s}</radialGradient>')
        return f"url(#{gid})"

    def add(self, text):
        self.body.append(text)

    def text(self):
        crisp = ' shape-rendering="crispEdges"' if self.crisp else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}"{crisp} '
                f'viewBox="0 0 {self.w} {self.h}"><defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')


def _box(layer, w, h):
    box = layer.get("box")
    if box is None:
        return 0.0, 0.0, float(w), float(h)
    if len(box) != 4:
        raise PictureError("box must be [x, y, width, height]")
    return tuple(float(v) for v in box)


def _stroke(layer, x, y, bw, bh):
    return float(layer.get("outline_width", max(2.0, 0.045 * min(bw, bh))))


def _roundrect_path(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def _star_points(cx, cy, ro, ri, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def _heart_path(x, y, w, h):
    cx = x + w / 2
    return (f"M{cx},{y + h * 0.95} C{x + w * 0.05},{y + h * 0.62} {x - w * 0.02},{y + h * 0.22} "
            f"{x + w * 0.27},{y + h * 0.1} C{x + w * 0.4},{y + h * 0.05} {cx},{y + h * 0.16} {cx},{y + h * 0.28} "
            f"C{cx},{y + h * 0.16} {x + w * 0.6},{y + h * 0.05} {x + w * 0.73},{y + h * 0.1} "
            f"C{x + w * 1.02},{y + h * 0.22} {x + w * 0.95},{y + h * 0.62} {cx},{y + h * 0.95} Z")


def _fit_box(x, y, w, h, aspect):
    """The largest box of that width/height ratio centred in the given one."""
    if w > h * aspect:
        return x + (w - h * aspect) / 2, y, h * aspect, h
    return x, y + (h - w / aspect) / 2, w, w / aspect


def _polygon(pts):
    return f'<polygon points="{" ".join(f"{px:.2f},{py:.2f}" for px, py in pts)}"'


def _regular(x, y, w, h, n, rot, stretch=False):
    """A regular n-gon fitted to the box (or stretched to fill it): its own extent, not its circle."""
    unit = [(math.cos(math.radians(rot + i * 360.0 / n)), math.sin(math.radians(rot + i * 360.0 / n)))
            for i in range(n)]
    x0, x1 = min(p[0] for p in unit), max(p[0] for p in unit)
    y0, y1 = min(p[1] for p in unit), max(p[1] for p in unit)
    if stretch:
        return _polygon([(x + (px - x0) * w / (x1 - x0), y + (py - y0) * h / (y1 - y0)) for px, py in unit])
    bx, by, bw, bh = _fit_box(x, y, w, h, (x1 - x0) / (y1 - y0))
    s = bw / (x1 - x0)
    return _polygon([(bx + (px - x0) * s, by + (py - y0) * s) for px, py in unit])


def _crescent_path(x, y, w, h):
    """A waxing moon: a disc with a disc cut out of its left side."""
    r = min(w, h) / 2
    r2, d = r * 0.86, r * 0.62  # the cut disc: its radius and how far left of the centre it sits
    # Where the two circles meet: x measured from the outer centre; the tips there are the left end.
    px = (r2 * r2 - r * r - d * d) / (2 * d)
    cx, cy = x + w / 2 - (px + r) / 2, y + h / 2
    py = math.sqrt(max(0.0, r * r - px * px))
    top, bottom = (cx + px, cy - py), (cx + px, cy + py)
    return (f"M{top[0]:.2f},{top[1]:.2f} A{r:.2f},{r:.2f} 0 1 1 {bottom[0]:.2f},{bottom[1]:.2f} "
            f"A{r2:.2f},{r2:.2f} 0 0 0 {top[0]:.2f},{top[1]:.2f} Z")


# Sides and the angle of the first corner.
REGULAR = {"triangle": (3, -90), "pentagon": (5, -90), "hexagon": (6, 0)}
FORMS = ("circle", "square", "rectangle", "triangle", "star", "heart", "oval", "diamond", "pentagon",
         "hexagon", "crescent", "roundrect")


def _form_path(form, x, y, w, h, layer):
    """A plain form in the box, as an SVG element without its fill and end: append attributes and "/>".
    Forms keep their own proportions, centred in the box, unless "stretch" is set; heart and roundrect
    always fill it, star and crescent always keep theirs."""
    stretch = bool(layer.get("stretch"))

    def fit(aspect):
        return (x, y, w, h) if stretch else _fit_box(x, y, w, h, aspect)

    if form in ("circle", "oval"):
        ex, ey, ew, eh = fit(1.0 if form == "circle" else 1.45)
        return f'<ellipse cx="{ex + ew / 2}" cy="{ey + eh / 2}" rx="{ew / 2}" ry="{eh / 2}"'
    if form in ("square", "rectangle"):
        rx, ry, rw, rh = fit(1.0 if form == "square" else 1.6)
        r = float(layer.get("radius", 0.04 * min(rw, rh)))
        return f'<path d="{_roundrect_path(rx, ry, rw, rh, r)}"'
    if form == "roundrect":
        r = float(layer.get("radius", 0.22 * min(w, h)))
        return f'<path d="{_roundrect_path(x, y, w, h, r)}"'
    if form == "star":
        n = int(layer.get("points", 5))
        cx, cy, ro = x + w / 2, y + h / 2 + h * 0.04, min(w, h) / 2
        return f'<polygon points="{_star_points(cx, cy, ro, ro * float(layer.get("inner", 0.5)), n)}"'
    if form == "heart":
        return f'<path d="{_heart_path(x, y, w, h)}"'
    if form in REGULAR:
        return _regular(x, y, w, h, *REGULAR[form], stretch=stretch)
    if form == "diamond":
        dx, dy, dw, dh = fit(0.75)
        return _polygon([(dx + dw / 2, dy), (dx + dw, dy + dh / 2), (dx + dw / 2, dy + dh), (dx, dy + dh / 2)])
    if form == "crescent":
        return f'<path d="{_crescent_path(*fit(1.0))}"'
    raise PictureError(f"unknown form {form!r} ({', '.join(FORMS)})")


def _inset(x, y, w, h, d):
    return x + d, y + d, w - 2 * d, h - 2 * d


def shape_panel(svg, layer, x, y, w, h, pill=False):
    fill = colour(layer.get("colour", "white"))
    sw = _stroke(layer, x, y, w, h)
    shadow = layer.get("shadow", True)
    if shadow:
        h -= sw * 0.9
    r = h / 2 if pill else float(layer.get("radius", 0.18 * min(w, h)))
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    if shadow:
        svg.add(f'<path d="{_roundrect_path(x, y + sw * 0.9, w, h, r)}" fill="#000000" fill-opacity="0.18"/>')
    top = light(fill, 0.18)
    svg.add(f'<path d="{_roundrect_path(x, y, w, h, r)}" fill="{svg.vgrad(top, fill)}" '
            f'stroke="{colour(layer.get("outline")) or dark(fill)}" stroke-width="{sw}"/>')
    if layer.get("highlight", True):
        hx, hy, hw, hh = x + sw * 1.2, y + sw * 1.0, w - sw * 2.4, h * 0.36
        svg.add(f'<path d="{_roundrect_path(hx, hy, hw, hh, min(r, hh / 2))}" fill="#ffffff" fill-opacity="0.28"/>')
    inner = layer.get("inner")
    if inner:
        d = float(layer.get("inner_inset", 0.09 * min(w, h)))
        ix, iy, iw, ih = _inset(x, y, w, h, d)
        svg.add(f'<path d="{_roundrect_path(ix, iy, iw, ih, max(0.0, r - d))}" fill="{colour(inner)}" '
                f'stroke="{dark(fill, 0.2)}" stroke-width="{sw * 0.5}"/>')


def shape_button(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "green"))
    sw = _stroke(layer, x, y, w, h)
    lip = h * 0.1
    r = h / 2 if layer.get("form", "pill") == "pill" else float(layer.get("radius", 0.25 * min(w, h)))
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    face_h = h - lip
    svg.add(f'<path d="{_roundrect_path(x, y + lip, w, face_h, min(r, face_h / 2))}" fill="{dark(fill, 0.3)}" '
            f'stroke="{dark(fill, 0.45)}" stroke-width="{sw}"/>')
    svg.add(f'<path d="{_roundrect_path(x, y, w, face_h, min(r, face_h / 2))}" '
            f'fill="{svg.vgrad(light(fill, 0.25), fill)}" stroke="{dark(fill, 0.45)}" stroke-width="{sw}"/>')
    hh = face_h * 0.38
    svg.add(f'<path d="{_roundrect_path(x + sw * 1.5, y + sw * 1.1, w - sw * 3, hh, min(r, hh / 2))}" '
            f'fill="#ffffff" fill-opacity="0.35"/>')


def shape_circle(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "blue"))
    sw = _stroke(layer, x, y, w, h) if layer.get("outline", True) is not False else 0
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    cx, cy = x + w / 2, y + h / 2
    stroke = f'stroke="{dark(fill)}" stroke-width="{sw}"' if sw else ""
    svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{w / 2}" ry="{h / 2}" fill="{svg.vgrad(light(fill, 0.2), fill)}" {stroke}/>')
    if layer.get("highlight", True):
        svg.add(f'<ellipse cx="{cx - w * 0.16}" cy="{cy - h * 0.2}" rx="{w * 0.2}" ry="{h * 0.12}" '
                f'fill="#ffffff" fill-opacity="0.5" transform="rotate(-30 {cx - w * 0.16} {cy - h * 0.2})"/>')


def shape_bubble(svg, layer, x, y, w, h):
    tint = colour(layer.get("colour", "sky"))
    sw = max(1.5, 0.025 * min(w, h))
    x, y, w, h = _inset(x, y, w, h, sw)
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    fill = svg.rgrad([(0, "#ffffff", 0.15), (0.7, tint, 0.25), (1, tint, 0.7)])
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{light(tint, 0.2)}" '
            f'stroke-width="{sw}" stroke-opacity="0.9"/>')
    a0, a1 = math.radians(200), math.radians(250)
    rr = r * 0.72
    svg.add(f'<path d="M{cx + rr * math.cos(a0):.2f},{cy + rr * math.sin(a0):.2f} A{rr},{rr} 0 0 1 '
            f'{cx + rr * math.cos(a1):.2f},{cy + rr * math.sin(a1):.2f}" fill="none" stroke="#ffffff" '
            f'stroke-width="{r * 0.09}" stroke-linecap="round" stroke-opacity="0.9"/>')
    svg.add(f'<circle cx="{cx + r * 0.45}" cy="{cy + r * 0.42}" r="{r * 0.07}" fill="#ffffff" fill-opacity="0.8"/>')


def shape_star(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "yellow"))
    sw = _stroke(layer, x, y, w, h)
    x, y, w, h = _inset(x, y, w, h, sw)
    n = int(layer.get("points", 5))
    cx, cy, ro = x + w / 2, y + h / 2 + h * 0.04, min(w, h) / 2
    ri = ro * float(layer.get("inner", 0.5))
    svg.add(f'<polygon points="{_star_points(cx, cy, ro, ri, n)}" fill="{svg.vgrad(light(fill, 0.3), fill)}" '
            f'stroke="{dark(fill, 0.3)}" stroke-width="{sw}" stroke-linejoin="round"/>')
    svg.add(f'<polygon points="{_star_points(cx - ro * 0.05, cy - ro * 0.08, ro * 0.45, ri * 0.45, n)}" '
            f'fill="#ffffff" fill-opacity="0.35"/>')


def shape_heart(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "red"))
    sw = _stroke(layer, x, y, w, h)
    x, y, w, h = _inset(x, y, w, h, sw)
    svg.add(f'<path d="{_heart_path(x, y, w, h)}" fill="{svg.vgrad(light(fill, 0.25), fill)}" '
            f'stroke="{dark(fill)}" stroke-width="{sw}" stroke-linejoin="round"/>')
    svg.add(f'<ellipse cx="{x + w * 0.3}" cy="{y + h * 0.3}" rx="{w * 0.1}" ry="{h * 0.07}" fill="#ffffff" '
            f'fill-opacity="0.5" transform="rotate(-35 {x + w * 0.3} {y + h * 0.3})"/>')


def shape_triangle(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "green"))
    sw = _stroke(layer, x, y, w, h)
    x, y, w, h = _inset(x, y, w, h, sw)
    svg.add(f'<polygon points="{x + w / 2},{y} {x + w},{y + h} {x},{y + h}" fill="{svg.vgrad(light(fill, 0.3), fill)}" '
            f'stroke="{dark(fill)}" stroke-width="{sw}" stroke-linejoin="round"/>')


def shape_dot_ring(svg, layer, x, y, w, h):
    """Dots round a circle, growing from small and faint to big: a loading spinner."""
    fill = colour(layer.get("colour", "white"))
    n = int(layer.get("count", 8))
    r_dot = min(w, h) * 0.09
    ring = min(w, h) / 2 - r_dot * 1.1
    cx, cy = x + w / 2, y + h / 2
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        k = 0.45 + 0.55 * (i + 1) / n
        svg.add(f'<circle cx="{cx + ring * math.cos(a):.2f}" cy="{cy + ring * math.sin(a):.2f}" r="{r_dot * k:.2f}" '
                f'fill="{fill}" fill-opacity="{0.3 + 0.7 * (i + 1) / n:.2f}" stroke="{dark(fill, 0.2)}" '
                f'stroke-width="{r_dot * 0.12:.2f}"/>')


def shape_balloon(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "red"))
    sw = _stroke(layer, x, y, w, h) * 0.7
    bw, bh = w * 0.86, h * 0.72
    cx, cy = x + w / 2, y + sw + bh / 2
    svg.add(f'<path d="M{cx},{cy + bh / 2} q{-w * 0.06},{h * 0.1} {0},{h * 0.16} t{0},{h * 0.1}" fill="none" '
            f'stroke="{dark(fill, 0.5)}" stroke-width="{sw * 0.6}" stroke-linecap="round"/>')
    svg.add(f'<polygon points="{cx},{cy + bh / 2 - sw} {cx - w * 0.06},{cy + bh / 2 + h * 0.05} '
            f'{cx + w * 0.06},{cy + bh / 2 + h * 0.05}" fill="{dark(fill, 0.15)}" stroke="{dark(fill)}" '
            f'stroke-width="{sw * 0.6}" stroke-linejoin="round"/>')
    svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{bw / 2 - sw}" ry="{bh / 2 - sw}" '
            f'fill="{svg.vgrad(light(fill, 0.25), dark(fill, 0.08))}" stroke="{dark(fill)}" stroke-width="{sw}"/>')
    svg.add(f'<ellipse cx="{cx - bw * 0.18}" cy="{cy - bh * 0.2}" rx="{bw * 0.1}" ry="{bh * 0.16}" '
            f'fill="#ffffff" fill-opacity="0.55" transform="rotate(20 {cx - bw * 0.18} {cy - bh * 0.2})"/>')


def shape_speech_bubble(svg, layer, x, y, w, h):
    fill = colour(layer.get("colour", "white"))
    sw = _stroke(layer, x, y, w, h)
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    bh = h * 0.8
    r = 0.3 * min(w, bh)
    tail = f"M{x + w * 0.22},{y + bh - sw} L{x + w * 0.16},{y + h} L{x + w * 0.42},{y + bh - sw} Z"
    outline = dark(colour(layer.get("outline", "sky")), 0.1)
    svg.add(f'<path d="{tail}" fill="{fill}" stroke="{outline}" stroke-width="{sw}" stroke-linejoin="round"/>')
    svg.add(f'<path d="{_roundrect_path(x, y, w, bh, r)}" fill="{fill}" stroke="{outline}" stroke-width="{sw}"/>')
    svg.add(f'<path d="M{x + w * 0.2},{y + bh - sw * 1.5} L{x + w * 0.44},{y + bh - sw * 1.5}" '
            f'stroke="{fill}" stroke-width="{sw * 1.6}"/>')


def shape_form(svg, layer, x, y, w, h):
    """A form filled in the app's look: a light-to-full gradient, a shine and a darker rim."""
    form = layer.get("form", "circle")
    fill = colour(layer.get("colour", "blue"))
    sw = _stroke(layer, x, y, w, h)
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    element = _form_path(form, x, y, w, h, layer)
    clip = svg.uid("c")
    svg.defs.append(f'<clipPath id="{clip}">{element}/></clipPath>')
    svg.add(f'{element} fill="{svg.vgrad(light(fill, 0.3), fill)}"/>')
    if layer.get("highlight", True):
        svg.add(f'<ellipse cx="{x + w * 0.34}" cy="{y + h * 0.26}" rx="{w * 0.3}" ry="{h * 0.16}" fill="#ffffff" '
                f'fill-opacity="0.35" clip-path="url(#{clip})" transform="rotate(-20 {x + w * 0.34} {y + h * 0.26})"/>')
    svg.add(f'{element} fill="none" stroke="{colour(layer.get("outline")) or dark(fill)}" stroke-width="{sw}" '
            f'stroke-linejoin="round"/>')


def shape_mask(svg, layer, x, y, w, h):
    svg.add(_form_path(layer.get("form", "circle"), x, y, w, h, layer) + ' fill="#ffffff"/>')


def shape_outline(svg, layer, x, y, w, h):
    c = colour(layer.get("colour", "white"))
    sw = float(layer.get("outline_width", max(2.0, 0.06 * min(w, h))))
    x, y, w, h = _inset(x, y, w, h, sw / 2)
    dash = layer.get("dash")
    dash_attr = f' stroke-dasharray="{sw * dash} {sw * dash}" stroke-linecap="round"' if dash else ""
    svg.add(_form_path(layer.get("form", "circle"), x, y, w, h, layer) +
            f' fill="none" stroke="{c}" stroke-width="{sw}" stroke-linejoin="round"{dash_attr}/>')


def shape_gradient(svg, layer, x, y, w, h):
    cols = [colour(c) for c in layer.get("colours", ["sky", "cream"])]
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{svg.vgrad(cols[0], cols[-1])}"/>')
    pattern = layer.get("pattern")
    if not pattern:
        return
    rnd = random.Random(layer.get("seed", 7))
    count = int(layer.get("count", 40))
    deco = [colour(c) for c in layer.get("pattern_colours", ["white"])]
    for i in range(count):
        px, py = x + rnd.random() * w, y + rnd.random() * h
        s = min(w, h) * (0.015 + rnd.random() * 0.05)
        c = deco[i % len(deco)]
        a = 0.25 + rnd.random() * 0.35
        if pattern == "dots":
            svg.add(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{s:.1f}" fill="{c}" fill-opacity="{a:.2f}"/>')
        elif pattern == "stars":
            svg.add(f'<polygon points="{_star_points(px, py, s * 1.3, s * 0.6, 5, rnd.random() * 72)}" '
                    f'fill="{c}" fill-opacity="{a:.2f}"/>')
        elif pattern == "bubbles":
            svg.add(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{s * 1.6:.1f}" fill="{c}" fill-opacity="{a * 0.4:.2f}" '
                    f'stroke="{c}" stroke-opacity="{a:.2f}" stroke-width="{s * 0.2:.1f}"/>')
        else:
            raise PictureError(f"unknown pattern {pattern!r} (dots, stars, bubbles)")


def shape_hills(svg, layer, x, y, w, h):
    cols = [colour(c) for c in layer.get("colours", ["green", "lime"])]
    for i, c in enumerate(cols):
        top = y + h * (0.35 + 0.25 * i)
        svg.add(f'<path d="M{x},{y + h} V{top + h * 0.1} C{x + w * 0.25},{top - h * 0.2} {x + w * 0.45},{top + h * 0.2} '
                f'{x + w * (0.6 + 0.1 * i)},{top} S{x + w * 0.9},{top - h * 0.1} {x + w},{top + h * 0.05} V{y + h} Z" '
                f'fill="{c}" stroke="{dark(c, 0.2)}" stroke-width="{max(2, h * 0.01)}"/>')


def shape_screen(svg, layer, x, y, w, h):
    """A toy computer: bright plastic body around a transparent screen window, with buttons and a stand."""
    body = colour(layer.get("colour", "sky"))
    sw = max(3.0, 0.012 * min(w, h))
    stand_h = h * 0.1
    bx, by, bw, bh = x + sw, y + sw, w - 2 * sw, h - stand_h - 2 * sw
    r = 0.08 * min(bw, bh)
    # stand and foot
    svg.add(f'<path d="M{x + w * 0.42},{by + bh - sw} L{x + w * 0.4},{y + h - stand_h * 0.4} '
            f'L{x + w * 0.6},{y + h - stand_h * 0.4} L{x + w * 0.58},{by + bh - sw} Z" '
            f'fill="{dark(body, 0.15)}" stroke="{dark(body, 0.45)}" stroke-width="{sw}"/>')
    svg.add(f'<path d="{_roundrect_path(x + w * 0.3, y + h - stand_h * 0.5 - sw, w * 0.4, stand_h * 0.5, stand_h * 0.25)}" '
            f'fill="{body}" stroke="{dark(body, 0.45)}" stroke-width="{sw}"/>')
    sx, sy = bx + bw * 0.06, by + bh * 0.08
    sww, shh = bw * 0.88, bh * 0.74
    sr = 0.05 * min(sww, shh)
    frame = _roundrect_path(bx, by, bw, bh, r) + " " + _roundrect_path(sx, sy, sww, shh, sr)
    svg.add(f'<path d="{frame}" fill-rule="evenodd" fill="{svg.vgrad(light(body, 0.25), body)}" '
            f'stroke="{dark(body, 0.45)}" stroke-width="{sw}"/>')
    svg.add(f'<path d="{_roundrect_path(sx, sy, sww, shh, sr)}" fill="none" stroke="{dark(body, 0.55)}" '
            f'stroke-width="{sw * 2.2}"/>')
    # knobs and a speaker grille along the bottom rim
    ky = sy + shh + (by + bh - sy - shh) / 2
    kr = (by + bh - sy - shh) * 0.28
    for i, c in enumerate(("red", "yellow", "green")):
        kx = bx + bw * 0.12 + i * kr * 3
        svg.add(f'<circle cx="{kx}" cy="{ky}" r="{kr}" fill="{PALETTE[c]}" stroke="{dark(PALETTE[c])}" stroke-width="{sw * 0.8}"/>')
    for i in range(5):
        gx = bx + bw * 0.62 + i * kr * 1.6
        svg.add(f'<line x1="{gx}" y1="{ky - kr}" x2="{gx}" y2="{ky + kr}" stroke="{dark(body, 0.35)}" '
                f'stroke-width="{sw * 1.2}" stroke-linecap="round"/>')


# Simple white icons drawn on top of buttons, in a unit box of 100.
ICON_PATHS = {
    "cross": '<path d="M28,28 L72,72 M72,28 L28,72" fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round"/>',
    "check": '<path d="M24,52 L43,70 L77,30" fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
    "house": '<path d="M50,18 L86,50 H75 V82 H58 V62 H42 V82 H25 V50 H14 Z" fill="{c}" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>',
    "menu": '<path d="M24,30 H76 M24,50 H76 M24,70 H76" fill="none" stroke="{c}" stroke-width="12" stroke-linecap="round"/>',
    "play": '<path d="M36,24 L78,50 L36,76 Z" fill="{c}" stroke="{c}" stroke-width="8" stroke-linejoin="round"/>',
    "pause": '<path d="M36,26 V74 M64,26 V74" fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round"/>',
    "arrow_left": '<path d="M62,22 L34,50 L62,78" fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
    "arrow_right": '<path d="M38,22 L66,50 L38,78" fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
    "music": '<path d="M40,70 V26 L76,18 V62" fill="none" stroke="{c}" stroke-width="8" stroke-linejoin="round"/>'
             '<ellipse cx="31" cy="71" rx="11" ry="9" fill="{c}"/><ellipse cx="67" cy="63" rx="11" ry="9" fill="{c}"/>',
    "sound": '<path d="M18,40 H32 L52,22 V78 L32,60 H18 Z" fill="{c}" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M64,36 Q72,50 64,64 M74,26 Q88,50 74,74" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round"/>',
    "slash": '<path d="M20,20 L80,80" stroke="#ff5a5f" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M20,20 L80,80" stroke="{c}" stroke-width="4" stroke-linecap="round"/>',
}


def shape_icon(svg, layer, x, y, w, h):
    name = layer.get("icon")
    c = colour(layer.get("colour", "white"))
    s = min(w, h) / 100.0
    tx, ty = x + (w - 100 * s) / 2, y + (h - 100 * s) / 2
    parts = []
    if name == "battery":
        level = int(layer.get("level", 3))
        fills = ["#ff5a5f", "#ffd23f", "#5bc85b", "#5bc85b"]
        parts.append(f'<rect x="12" y="30" width="70" height="40" rx="8" fill="#ffffff" stroke="#333333" stroke-width="6"/>'
                     f'<rect x="82" y="41" width="8" height="18" rx="3" fill="#333333"/>')
        for i in range(level):
            parts.append(f'<rect x="{19 + i * 20}" y="37" width="16" height="26" rx="3" fill="{fills[level - 1]}"/>')
    elif name == "signal":
        level = int(layer.get("level", 3))
        for i in range(3):
            bh = 22 + i * 20
            fill = "#3a86ff" if i < level else "#d0d4d8"
            parts.append(f'<rect x="{18 + i * 24}" y="{80 - bh}" width="16" height="{bh}" rx="4" fill="{fill}" '
                         f'stroke="#333333" stroke-width="4"/>')
    elif name in ICON_PATHS:
        parts.append(ICON_PATHS[name].replace("{c}", c))
        for extra in layer.get("add", []):
            parts.append(ICON_PATHS[extra].replace("{c}", c))
    else:
        raise PictureError(f"unknown icon {name!r} (battery, signal, {', '.join(sorted(ICON_PATHS))})")
    if layer.get("shadow", True) and name not in ("battery", "signal"):
        svg.add(f'<g transform="translate({tx + 3 * s},{ty + 4 * s}) scale({s})" opacity="0.25">' +
                "".join(parts).replace(c, "#000000") + "</g>")
    svg.add(f'<g transform="translate({tx},{ty}) scale({s})">{"".join(parts)}</g>')


SHAPES = {
    "panel": shape_panel, "pill": lambda s, l, *b: shape_panel(s, l, *b, pill=True), "button": shape_button,
    "circle": shape_circle, "dot": shape_circle, "bubble": shape_bubble, "star": shape_star,
    "heart": shape_heart, "balloon": shape_balloon, "speech_bubble": shape_speech_bubble,
    "mask": shape_mask, "outline": shape_outline, "gradient": shape_gradient, "hills": shape_hills,
    "screen": shape_screen, "icon": shape_icon, "form": shape_form, "triangle": shape_triangle, "dot_ring": shape_dot_ring,
}


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def layer_text(svg, layer, x, y, w, h, font_family):
    text = str(layer["text"])
    cols = [colour(c) for c in layer.get("colours", [layer.get("colour", "blue")])]
    weight = layer.get("weight", "bold")
    # Rough advance of Andika bold: capitals and digits about 0.66 em, small letters about 0.56 em.
    advance = sum(0.66 if ch.isupper() or ch.isdigit() else 0.56 for ch in text) or 1.0
    size = float(layer.get("font_size", min(h * 0.7, w * 0.92 / advance)))
    outline = layer.get("outline", True)
    sw = size * 0.09
    # Capitals sit centred; descenders (g, j, p, q, y) still fit below, on the same baseline for all.
    baseline = y + h / 2 + size * 0.33
    spans = "".join(f'<tspan fill="{cols[i % len(cols)]}">{_escape(ch)}</tspan>' for i, ch in enumerate(text))
    common = (f'x="{x + w / 2}" y="{baseline}" font-family="{font_family}" font-weight="{weight}" '
              f'font-size="{size:.1f}" text-anchor="middle"')
    if layer.get("shadow", True):
        svg.add(f'<text {common} fill="#000000" fill-opacity="0.2" stroke="#000000" stroke-opacity="0.2" '
                f'stroke-width="{sw * 2}" stroke-linejoin="round" transform="translate(0,{sw * 1.2})">{_escape(text)}</text>')
    if outline:
        oc = colour(outline) if isinstance(outline, str) else None
        stroke_spans = "".join(
            f'<tspan stroke="{oc or dark(cols[i % len(cols)], 0.4)}">{_escape(ch)}</tspan>' for i, ch in enumerate(text))
        svg.add(f'<text {common} fill="none" stroke-width="{sw * 2}" stroke-linejoin="round">{stroke_spans}</text>')
    svg.add(f'<text {common}>{spans}</text>')


class EmojiSet:
    """Icons of one iconify JSON set, by name."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.width = data.get("width", 16)
        self.height = data.get("height", 16)
        self.icons = data["icons"]
        self.aliases = data.get("aliases", {})

    def svg_inner(self, name):
        seen = 0
        while name not in self.icons and name in self.aliases and seen < 8:
            name = self.aliases[name]["parent"]
            seen += 1
        icon = self.icons.get(name)
        if icon is None:
            raise PictureError(f"no emoji named {name!r} in the set")
        return icon["body"], icon.get("width", self.width), icon.get("height", self.height)


def layer_emoji(svg, layer, x, y, w, h, emoji_body):
    body, ew, eh = emoji_body
    svg.add(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {ew} {eh}">{body}</svg>')


# ---------------------------------------------------------------- flat pictures
# Regions of one exact colour each, with exact borders and no anti-aliasing, so a game can tell a
# texel's region by its colour.

FLAT_DEFAULTS = {"background": "#ffffff", "border": "#000000", "border_width": 6}


def _rgba(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


def flat_style(recipe):
    style = dict(FLAT_DEFAULTS, **(recipe["flat"] if isinstance(recipe["flat"], dict) else {}))
    unknown = set(style) - set(FLAT_DEFAULTS)
    if unknown:
        raise PictureError(f"unknown flat keys {', '.join(sorted(unknown))} ({', '.join(FLAT_DEFAULTS)})")
    return style


def flat_colours(recipe):
    """The RGBA colours of a flat picture: (its background, or clear, and its border; its regions')."""
    style = flat_style(recipe)
    background = colour(style["background"])
    border = colour(style["border"])
    frame = {_rgba(background) if background else (0, 0, 0, 0)}
    if border and float(style["border_width"]) > 0:
        frame.add(_rgba(border))
    regions = set()
    for layer in recipe["layers"]:
        c = layer.get("colour")
        if c is None:
            raise PictureError("every region of a flat picture needs its colour")
        c = colour(c)
        if c in (background, border):
            raise PictureError(f"region colour {c} is also the background or border colour")
        regions.add(_rgba(c))
    return frame, regions


def _build_flat(recipe):
    w, h = recipe["width"], recipe["height"]
    style = flat_style(recipe)
    flat_colours(recipe)  # refuses a region that would melt into the background or border
    svg = Svg(w, h, crisp=True)
    if style["background"]:
        svg.add(f'<rect width="{w}" height="{h}" fill="{colour(style["background"])}"/>')
    border, bw = colour(style["border"]), float(style["border_width"])
    stroke = f' stroke="{border}" stroke-width="{bw}" stroke-linejoin="round"' if border and bw > 0 else ""
    for layer in recipe["layers"]:
        extra = set(layer) - {"region", "colour", "box", "rotate", "stretch", "radius", "points", "inner"}
        if "region" not in layer or extra:
            raise PictureError("a flat picture's layers are regions: region (a form), colour, box, rotate, stretch")
        x, y, lw, lh = _box(layer, w, h)
        x, y, lw, lh = _inset(x, y, lw, lh, bw / 2)
        element = _form_path(layer["region"], x, y, lw, lh, layer) + f' fill="{colour(layer["colour"])}"{stroke}'
        if "rotate" in layer:
            element += f' transform="rotate({float(layer["rotate"])} {x + lw / 2} {y + lh / 2})"'
        svg.add(element + "/>")
    return svg.text()


def foreign_colours(rgba, allowed, limit=5):
    """The first few colours of the pixels that are not in the allowed set, with their counts."""
    seen = {}
    for i in range(0, len(rgba), 4):
        px = tuple(rgba[i:i + 4])
        if px not in allowed:
            seen[px] = seen.get(px, 0) + 1
    return sorted(seen.items(), key=lambda kv: -kv[1])[:limit], len(seen)


def check_flat(path, recipe):
    """Problems of a rendered flat picture: colours it must not hold, regions that are not there."""
    frame, regions = flat_colours(recipe)
    _, _, rgba = pngio.read_rgba(path)
    worst, count = foreign_colours(rgba, frame | regions)
    problems = []
    if count:
        problems.append(f"holds {count} colours besides its regions', such as " +
                        ", ".join(f"{c} x{n}" for c, n in worst))
    present = {tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)}
    missing = regions - present
    if missing:
        problems.append("has no pixel of " + ", ".join(str(c) for c in sorted(missing)))
    return problems


def build_svg(recipe, emoji_lookup, font_family="Andika"):
    """The SVG text of a picture recipe (already expanded to its layers)."""
    if recipe.get("flat"):
        return _build_flat(recipe)
    w, h = recipe["width"], recipe["height"]
    svg = Svg(w, h)
    for layer in recipe["layers"]:
        x, y, bw, bh = _box(layer, w, h)
        start = len(svg.body)
        if "emoji" in layer:
            layer_emoji(svg, layer, x, y, bw, bh, emoji_lookup(layer["emoji"]))
        elif "text" in layer:
            layer_text(svg, layer, x, y, bw, bh, font_family)
        elif "shape" in layer:
            fn = SHAPES.get(layer["shape"])
            if fn is None:
                raise PictureError(f"unknown shape {layer['shape']!r} ({', '.join(sorted(SHAPES))})")
            fn(svg, layer, x, y, bw, bh)
        else:
            raise PictureError("a layer needs one of: shape, emoji, text")
        extra = []
        if "rotate" in layer:
            extra.append(f'transform="rotate({float(layer["rotate"])} {x + bw / 2} {y + bh / 2})"')
        if "opacity" in layer:
            extra.append(f'opacity="{float(layer["opacity"])}"')
        if extra:
            svg.body[start:] = [f'<g {" ".join(extra)}>' + "".join(svg.body[start:]) + "</g>"]
    return svg.text()


def render_svg(svg_text, out_png, width, height):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
        path = f.name
    try:
        r = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", out_png, path],
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise PictureError(f"rsvg-convert failed: {r.stderr.strip()}")
    finally:
        os.unlink(path)
