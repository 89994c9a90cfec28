"""Panels, buttons, icon buttons, toggles, bars and small marks.

Each function returns (image, border) where border is [left, bottom, right,
top] for nine-slice sprites and None for simple ones.
"""
import math

from PIL import Image

import draw as D
import glyphs as G
import style as S

N = S.NEUTRAL
C = S.CONTROL


def panel():
    """White card, panel radius, soft high shadow inside a 32 px margin."""
    size, m, r = (256, 256), 32, S.RADIUS['panel']
    im = D.blank(size)
    face = D.rrect(size, (m, m - 8, size[0] - m, size[1] - m), r)
    D.shadow(im, face, 'high')
    lip = D.rrect(size, (m, m - 8 + 10, size[0] - m, size[1] - m + 10), r)
    D.pour(im, lip, N['line'])
    D.pour(im, face, N['paper'])
    edge = D.rrect(size, (m + 6, m - 2, size[0] - m - 6, size[1] - m - 6), r - 6)
    D.pour_alpha(im, D.cut(face, edge), N['line'], 90)
    b = m + r + 8
    return im, [b, b + 10, b, b]


def panel_header():
    """Ribbon-like header strip: a coloured band with folded ends."""
    size = (560, 176)
    im = D.blank(size)
    accent = C['danger']
    tail_l = D.polygon(size, [(8, 58), (96, 58), (96, 150), (8, 150), (40, 104)])
    tail_r = D.polygon(size, [(552, 58), (464, 58), (464, 150), (552, 150), (520, 104)])
    fold_l = D.polygon(size, [(72, 130), (96, 150), (96, 130)])
    fold_r = D.polygon(size, [(488, 130), (464, 150), (464, 130)])
    band = D.rrect(size, (60, 20, 500, 132), 18)
    D.shadow(im, D.union(tail_l, tail_r, band), 'low')
    D.pour(im, D.union(tail_l, tail_r), D.darker(accent, 0.22))
    D.pour(im, D.union(fold_l, fold_r), D.darker(accent, 0.5))
    D.pour(im, band, D.vgrad(size, D.lighter(accent, 0.18), D.darker(accent, 0.06), 20, 132))
    D.gloss(im, band, (66, 24, 494, 74), 14, 90)
    stitch = D.cut(D.rrect(size, (70, 30, 490, 122), 12), D.rrect(size, (74, 34, 486, 118), 9))
    D.pour_alpha(im, stitch, N['white'], 110)
    return im, [120, 56, 120, 56]


def card(state='plain'):
    """List entry card: white, card radius, low shadow, cream lip. 'on' adds a
    green frame and a pale green face (the current entry); 'off' is greyed
    (locked or still to come)."""
    size, m, r = (224, 224), 16, S.RADIUS['card']
    im = D.blank(size)
    face = D.rrect(size, (m, m - 4, size[0] - m, size[1] - m - 4), r)
    D.shadow(im, face, 'low')
    lip, paper = N['line'], N['paper']
    if state == 'off':
        lip, paper = D.darker(N['line'], 0.12), D.mix(N['line'], N['white'], 0.35)
    D.pour(im, D.rrect(size, (m, m + 4, size[0] - m, size[1] - m + 4), r), lip)
    D.pour(im, face, paper)
    if state == 'on':
        inner = D.rrect(size, (m + 8, m + 4, size[0] - m - 8, size[1] - m - 12), r - 8)
        D.pour(im, D.cut(face, inner), C['primary'])
        D.pour(im, inner, D.vgrad(size, (236, 250, 230), N['white'], m, size[1] - m))
    b = m + r + 8
    return im, [b, b + 8, b, b]


def band(on):
    """Flat status tag of an entry (unlocked, in use, which level unlocks it): a
    pale face with a thin rim and no shadow, gloss or lip, so that it reads as a
    label and not as one more button."""
    size = (200, 104)
    im = D.blank(size)
    face, rim = ((230, 246, 226), (150, 206, 146)) if on else (D.mix(N['line'], N['white'], 0.5),
                                                               D.darker(N['line'], 0.1))
    outer = D.rrect(size, (10, 10, 190, 94), 22)
    D.pour(im, outer, rim)
    D.pour(im, D.rrect(size, (14, 14, 186, 90), 18), face)
    return im, [40, 40, 40, 40]


def dim():
    return D.solid((4, 4), N['white']), None


def _glossy_face(im, box, r, base, lip=14, level='mid'):
    """The casual-game button body: shadow, darker lip, gradient face, gloss."""
    size = im.size
    x0, y0, x1, y1 = box
    body = D.rrect(size, (x0, y0, x1, y1), r)
    face = D.rrect(size, (x0, y0, x1, y1 - lip), r)
    D.shadow(im, body, level)
    D.pour(im, body, D.darker(base, 0.28))
    D.pour(im, face, D.vgrad(size, D.lighter(base, 0.22), D.darker(base, 0.04), y0, y1 - lip))
    inset = max(4, (y1 - y0) // 18)
    D.gloss(im, face, (x0 + inset * 2, y0 + inset, x1 - inset * 2,
                       y0 + (y1 - lip - y0) * 0.55), max(4, r - inset), 120)
    rim = D.cut(face, D.rrect(size, (x0 + 3, y0 + 3, x1 - 3, y1 - lip - 3), max(1, r - 3)))
    D.pour_alpha(im, rim, D.lighter(base, 0.5), 140)
    return face


def button(kind):
    """Main button, 168 px tall (56 dp): the face and lip fill 144 px, the rest
    is room for the shadow, so the whole rect is the touch target."""
    h = S.CONTROL_HEIGHT['main']
    size, side, top, bottom = (280, h), 14, 4, 20
    im = D.blank(size)
    _glossy_face(im, (side, top, size[0] - side, h - bottom), S.RADIUS['button'], C[kind],
                 lip=14, level='low')
    return im, [side + 62, bottom + 50, side + 62, top + 56]


ICON_COLOUR = {
    'pause': 'warning', 'play': 'primary', 'home': 'secondary', 'replay': 'primary',
    'next': 'primary', 'close': 'danger', 'settings': 'secondary', 'music': 'secondary',
    'sound': 'secondary', 'hint': 'warning', 'back': 'secondary',
}


def _round_base(im, base, lip=12):
    d = im.size[0]
    m = 10
    body = D.ellipse(im.size, (m, m - 6, d - m, d - m - 2))
    face = D.ellipse(im.size, (m, m - 6, d - m, d - m - 2 - lip))
    D.shadow(im, body, 'low')
    D.pour(im, body, D.darker(base, 0.28))
    D.pour(im, face, D.vgrad(im.size, D.lighter(base, 0.25), D.darker(base, 0.05), m, d - m))
    ring = D.cut(face, D.ellipse(im.size, (m + 6, m, d - m - 6, d - m - lip - 8)))
    D.pour_alpha(im, ring, N['white'], 200)
    D.gloss(im, face, (m + 22, m + 4, d - m - 22, d * 0.5), d * 0.3, 130)
    return face


def icon(name, off=False):
    """Round icon button, 160 px across (53 dp)."""
    d = S.CONTROL_HEIGHT['icon']
    im = D.blank((d, d))
    base = C[ICON_COLOUR[name]]
    toggled = name in ('music', 'sound')
    if off and not toggled:
        base = N['disabled']
    if off and toggled:
        base = D.mix(base, N['disabled'], 0.75)
    _round_base(im, base)
    box = (d * 0.27, d * 0.22, d * 0.46)
    g = G.GLYPHS[name](im.size, box)
    D.pour_alpha(im, D.shift(g, 0, 4), D.darker(base, 0.45), 150)
    D.pour(im, g, N['white'])
    if off and toggled:
        sbox = (d * 0.25, d * 0.22, d * 0.5)
        line = G.slash(im.size, sbox, d * 0.08)
        D.pour(im, D.grow(line, 6), N['white'])
        D.pour(im, line, C['danger'])
    return im, None


def toggle(on):
    w, h = 240, S.CONTROL_HEIGHT['toggle']
    im = D.blank((w, h))
    m = 12
    track = D.rrect(im.size, (m, m + 8, w - m, h - m - 4), (h - 2 * m - 12) / 2)
    D.shadow(im, track, 'low')
    base = C['primary'] if on else N['disabled']
    D.pour(im, track, D.vgrad(im.size, D.darker(base, 0.18), D.lighter(base, 0.1), m, h - m))
    inner = D.cut(track, D.shift(track, 0, 6))
    D.pour_alpha(im, inner, D.darker(base, 0.45), 120)
    kd = h - 2 * m - 4
    kx = w - m - kd - 2 if on else m + 2
    knob = D.ellipse(im.size, (kx, m - 2, kx + kd, m - 2 + kd))
    D.shadow(im, knob, 'low')
    D.pour(im, knob, D.vgrad(im.size, N['white'], (236, 232, 244), m, m + kd))
    D.gloss(im, knob, (kx + 14, m + 2, kx + kd - 14, m + kd * 0.5), kd * 0.3, 150)
    return im, None


def progress_track():
    size = (96, 56)
    im = D.blank(size)
    bar = D.rrect(size, (2, 2, 94, 54), 26)
    D.pour(im, bar, D.mix(N['shadow'], N['white'], 0.55))
    D.pour(im, D.rrect(size, (6, 8, 90, 50), 22), D.mix(N['shadow'], N['white'], 0.78))
    return im, [28, 28, 28, 28]


def progress_fill():
    size = (96, 56)
    im = D.blank(size)
    bar = D.rrect(size, (6, 6, 90, 50), 22)
    D.pour(im, bar, D.vgrad(size, (255, 226, 90), (255, 150, 30), 6, 50))
    D.gloss(im, bar, (14, 9, 82, 28), 9, 170)
    return im, [28, 28, 28, 28]


def progress_pill():
    """A mode's progress, tall enough for its text: amber all through, with a thin
    shine at the top and a darker rim at the foot."""
    size = (160, 88)
    im = D.blank(size)
    D.pour(im, D.rrect(size, (4, 6, 156, 86), 38), (226, 128, 20))
    face = D.rrect(size, (4, 2, 156, 80), 38)
    D.pour(im, face, D.vgrad(size, (255, 214, 84), (255, 160, 36), 2, 80))
    D.gloss(im, face, (24, 6, 136, 24), 8, 110)
    return im, [44, 44, 44, 44]


def slider_handle():
    d = 120
    im = D.blank((d, d))
    m = 10
    body = D.ellipse(im.size, (m, m, d - m, d - m))
    D.shadow(im, body, 'low')
    D.pour(im, body, D.vgrad(im.size, D.lighter(C['warning'], 0.2), D.darker(C['warning'], 0.1)))
    D.pour(im, D.ellipse(im.size, (m + 14, m + 14, d - m - 14, d - m - 14)), N['white'])
    D.gloss(im, body, (m + 12, m + 4, d - m - 12, d * 0.5), 30, 120)
    return im, None


def badge_dot():
    d = 56
    im = D.blank((d, d))
    body = D.ellipse(im.size, (4, 4, d - 4, d - 4))
    D.pour(im, body, N['white'])
    dot = D.ellipse(im.size, (10, 10, d - 10, d - 10))
    D.pour(im, dot, D.vgrad(im.size, D.lighter(C['badge'], 0.15), D.darker(C['badge'], 0.1)))
    D.gloss(im, dot, (16, 12, d - 16, d * 0.5), 10, 150)
    return im, None


def lock():
    d = 128
    im = D.blank((d, d))
    shackle = D.arc(im.size, (32, 10, 96, 78), 180, 360, 14)
    legs = D.union(D.rrect(im.size, (32, 40, 46, 66), 4), D.rrect(im.size, (82, 40, 96, 66), 4))
    sh = D.union(shackle, legs)
    body = D.rrect(im.size, (18, 56, 110, 120), 18)
    D.shadow(im, D.union(sh, body), 'low')
    D.pour(im, sh, D.vgrad(im.size, (224, 228, 236), (150, 156, 170), 10, 66))
    D.pour(im, body, D.darker(C['gold'], 0.3))
    face = D.rrect(im.size, (18, 56, 110, 114), 18)
    D.pour(im, face, D.vgrad(im.size, D.lighter(C['gold'], 0.25), C['gold'], 56, 114))
    D.gloss(im, face, (26, 60, 102, 82), 10, 130)
    hole = D.union(D.ellipse(im.size, (56, 72, 72, 88)), D.rrect(im.size, (60, 80, 68, 102), 3))
    D.pour(im, hole, D.darker(C['gold'], 0.55))
    return im, None


def check_inuse():
    d = 128
    im = D.blank((d, d))
    ring = D.ellipse(im.size, (6, 6, d - 6, d - 6))
    D.shadow(im, ring, 'low')
    D.pour(im, ring, N['white'])
    dot = D.ellipse(im.size, (14, 14, d - 14, d - 14))
    D.pour(im, dot, D.vgrad(im.size, D.lighter(C['primary'], 0.2), D.darker(C['primary'], 0.1)))
    g = G.check(im.size, (32, 32, 64))
    D.pour_alpha(im, D.shift(g, 0, 3), D.darker(C['primary'], 0.45), 140)
    D.pour(im, g, N['white'])
    return im, None


def star(earned):
    """The result and list star: gold and glossy, or a pale inset when not earned."""
    size = 160
    im = D.blank((size, size))
    c = size / 2
    outer = D.star_points(c, c + 6, 74, 34)
    rounded = D.union(D.polygon(im.size, outer), D.lines(im.size, outer, 10, closed=True))
    if earned:
        D.shadow(im, rounded, 'low')
        D.pour(im, rounded, (214, 120, 10))
        inner = D.polygon(im.size, D.star_points(c, c + 4, 60, 28))
        inner = D.union(inner, D.lines(im.size, D.star_points(c, c + 4, 60, 28), 8, True))
        D.pour(im, inner, D.vgrad(im.size, (255, 236, 100), (255, 170, 20), 20, 140))
        D.gloss(im, inner, (30, 16, 130, 80), 20, 160)
        twinkle = D.polygon(im.size, D.star_points(52, 56, 14, 4, n=4, rot=0))
        D.pour(im, twinkle, N['white'])
    else:
        D.pour(im, rounded, (196, 190, 214))
        inner = D.polygon(im.size, D.star_points(c, c + 7, 58, 27))
        inner = D.union(inner, D.lines(im.size, D.star_points(c, c + 7, 58, 27), 8, True))
        D.pour(im, inner, D.vgrad(im.size, (150, 142, 176), (212, 206, 228), 20, 140))
    return im, None


def particle(kind):
    d = 64
    im = D.blank((d, d))
    w = N['white']
    if kind == 'circle':
        D.pour(im, D.ellipse(im.size, (4, 4, 60, 60)), w)
        D.pour_alpha(im, D.ellipse(im.size, (0, 0, 64, 64)), w, 0)
    elif kind == 'star':
        pts = D.star_points(32, 34, 30, 13)
        D.pour(im, D.union(D.polygon(im.size, pts), D.lines(im.size, pts, 4, True)), w)
    else:
        # a glow that reaches zero before the edge, so no square shows
        glow = Image.new('L', (d, d))
        glow.putdata([round(190 * max(0.0, 1 - math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 31) ** 2)
                      for y in range(d) for x in range(d)])
        D.pour(im, glow, w)
        D.pour(im, D.polygon(im.size, D.star_points(32, 32, 30, 6, n=4, rot=-90)), w)
    return im, None
