"""White glyph masks for the round icon buttons, drawn in a unit box.

Each function takes the picture size and the glyph box (x0, y0, side) and
returns an L mask. Strokes are about a tenth of the side: bold enough to read
at 48 dp.
"""
import math

import draw as D


def _p(box, u, v):
    x0, y0, s = box
    return (x0 + u * s, y0 + v * s)


def pause(size, box):
    x0, y0, s = box
    a = D.rrect(size, (x0 + 0.18 * s, y0 + 0.1 * s, x0 + 0.4 * s, y0 + 0.9 * s), 0.07 * s)
    b = D.rrect(size, (x0 + 0.6 * s, y0 + 0.1 * s, x0 + 0.82 * s, y0 + 0.9 * s), 0.07 * s)
    return D.union(a, b)


def _triangle(size, box, u0=0.24, u1=0.86):
    pts = [_p(box, u0, 0.14), _p(box, u1, 0.5), _p(box, u0, 0.86)]
    tri = D.polygon(size, pts)
    return D.union(tri, D.lines(size, pts, box[2] * 0.1, closed=True))


def play(size, box):
    return _triangle(size, box)


def next_(size, box):
    x0, y0, s = box
    tri = _triangle(size, box, 0.14, 0.66)
    bar = D.rrect(size, (x0 + 0.7 * s, y0 + 0.16 * s, x0 + 0.86 * s, y0 + 0.84 * s), 0.06 * s)
    return D.union(tri, bar)


def home(size, box):
    x0, y0, s = box
    roof = [_p(box, 0.5, 0.08), _p(box, 0.94, 0.5), _p(box, 0.06, 0.5)]
    r = D.union(D.polygon(size, roof), D.lines(size, roof, 0.08 * s, closed=True))
    body = D.rrect(size, (x0 + 0.2 * s, y0 + 0.42 * s, x0 + 0.8 * s, y0 + 0.92 * s), 0.06 * s)
    door = D.rrect(size, (x0 + 0.41 * s, y0 + 0.62 * s, x0 + 0.59 * s, y0 + 0.96 * s), 0.05 * s)
    return D.cut(D.union(r, body), door)


def replay(size, box):
    """A clockwise ring with a gap at the upper right and an arrow head at its end."""
    x0, y0, s = box
    w = 0.14 * s
    cx, cy, r = x0 + 0.5 * s, y0 + 0.52 * s, 0.36 * s
    ring = D.arc(size, (cx - r - w / 2, cy - r - w / 2, cx + r + w / 2, cy + r + w / 2),
                 -30, 250, w)
    a = math.radians(250)
    tx, ty = -math.sin(a), math.cos(a)             # direction of travel at the end
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    ox, oy = math.cos(a), math.sin(a)              # outward
    head = [(px + tx * 0.26 * s, py + ty * 0.26 * s),
            (px + ox * 0.2 * s, py + oy * 0.2 * s),
            (px - ox * 0.2 * s, py - oy * 0.2 * s)]
    return D.union(ring, D.polygon(size, head), D.lines(size, head, 0.05 * s, closed=True))


def close(size, box):
    w = box[2] * 0.17
    a = D.lines(size, [_p(box, 0.18, 0.18), _p(box, 0.82, 0.82)], w)
    b = D.lines(size, [_p(box, 0.82, 0.18), _p(box, 0.18, 0.82)], w)
    return D.union(a, b)


def settings(size, box):
    x0, y0, s = box
    cx, cy = x0 + s / 2, y0 + s / 2
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        pts = []
        for da, r in ((-0.22, 0.3), (-0.15, 0.48), (0.15, 0.48), (0.22, 0.3)):
            pts.append((cx + r * s * math.cos(a + da), cy + r * s * math.sin(a + da)))
        teeth.append(D.polygon(size, pts))
    body = D.ellipse(size, (cx - 0.36 * s, cy - 0.36 * s, cx + 0.36 * s, cy + 0.36 * s))
    hole = D.ellipse(size, (cx - 0.15 * s, cy - 0.15 * s, cx + 0.15 * s, cy + 0.15 * s))
    return D.cut(D.union(body, *teeth), hole)


def music(size, box):
    x0, y0, s = box
    h1 = D.ellipse(size, (x0 + 0.08 * s, y0 + 0.64 * s, x0 + 0.4 * s, y0 + 0.9 * s))
    h2 = D.ellipse(size, (x0 + 0.58 * s, y0 + 0.54 * s, x0 + 0.9 * s, y0 + 0.8 * s))
    s1 = D.rrect(size, (x0 + 0.3 * s, y0 + 0.14 * s, x0 + 0.4 * s, y0 + 0.78 * s), 0.03 * s)
    s2 = D.rrect(size, (x0 + 0.8 * s, y0 + 0.04 * s, x0 + 0.9 * s, y0 + 0.68 * s), 0.03 * s)
    beam = D.polygon(size, [_p(box, 0.3, 0.12), _p(box, 0.9, 0.02), _p(box, 0.9, 0.22),
                            _p(box, 0.3, 0.32)])
    return D.union(h1, h2, s1, s2, beam)


def sound(size, box, waves=True):
    x0, y0, s = box
    body = [_p(box, 0.06, 0.36), _p(box, 0.24, 0.36), _p(box, 0.5, 0.12), _p(box, 0.5, 0.88),
            _p(box, 0.24, 0.64), _p(box, 0.06, 0.64)]
    m = D.union(D.polygon(size, body), D.lines(size, body, 0.06 * s, closed=True))
    if waves:
        w = 0.09 * s
        for r in (0.2, 0.36):
            bx = (x0 + (0.52 - r) * s, y0 + (0.5 - r) * s, x0 + (0.52 + r) * s, y0 + (0.5 + r) * s)
            m = D.union(m, D.arc(size, bx, -48, 48, w))
    return m


def hint(size, box):
    x0, y0, s = box
    bulb = D.ellipse(size, (x0 + 0.2 * s, y0 + 0.02 * s, x0 + 0.8 * s, y0 + 0.62 * s))
    neck = D.polygon(size, [_p(box, 0.3, 0.45), _p(box, 0.7, 0.45), _p(box, 0.64, 0.7),
                            _p(box, 0.36, 0.7)])
    base1 = D.rrect(size, (x0 + 0.34 * s, y0 + 0.74 * s, x0 + 0.66 * s, y0 + 0.84 * s), 0.04 * s)
    base2 = D.rrect(size, (x0 + 0.4 * s, y0 + 0.88 * s, x0 + 0.6 * s, y0 + 0.97 * s), 0.04 * s)
    shine = D.arc(size, (x0 + 0.3 * s, y0 + 0.12 * s, x0 + 0.7 * s, y0 + 0.52 * s), 190, 250,
                  0.06 * s)
    return D.cut(D.union(bulb, neck, base1, base2), shine)


def back(size, box):
    w = box[2] * 0.15
    head = D.lines(size, [_p(box, 0.5, 0.16), _p(box, 0.16, 0.5), _p(box, 0.5, 0.84)], w)
    shaft = D.lines(size, [_p(box, 0.2, 0.5), _p(box, 0.86, 0.5)], w)
    return D.union(head, shaft)


def slash(size, box, width):
    return D.lines(size, [_p(box, 0.08, 0.92), _p(box, 0.92, 0.08)], width)


def check(size, box):
    return D.lines(size, [_p(box, 0.12, 0.52), _p(box, 0.4, 0.8), _p(box, 0.88, 0.22)],
                   box[2] * 0.16)


GLYPHS = {
    'pause': pause, 'play': play, 'home': home, 'replay': replay, 'next': next_,
    'close': close, 'settings': settings, 'music': music, 'sound': sound, 'hint': hint,
    'back': back,
}
