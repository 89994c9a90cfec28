"""Hand-drawn toys, space craft, sweets and sports gear with no fitting emoji."""
import math

from canvas import Pic, glyph, star_points

WHITE = (255, 255, 255, 255)
INK = (52, 40, 44, 255)


def _at(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


# --- toys ---------------------------------------------------------------

def roly_poly():
    p = Pic()
    red, red_dark = (226, 56, 60, 255), (180, 34, 44, 255)
    p.ellipse((40, 104, 260, 298), red_dark)
    p.ellipse((46, 104, 254, 288), red)
    p.ellipse((92, 168, 208, 268), (255, 214, 92, 255))           # gold belly
    p.ellipse((104, 180, 196, 256), (255, 236, 160, 255))
    p.poly(star_points(150, 218, 30, 13), (232, 150, 40, 255))
    p.circle(150, 88, 72, red_dark)                               # hood
    p.circle(150, 94, 58, (255, 232, 218, 255))                   # face
    p.chord((92, 36, 208, 120), 180, 360, (40, 34, 40, 255))      # hair
    p.circle(128, 96, 7, INK)
    p.circle(172, 96, 7, INK)
    p.circle(114, 116, 10, (250, 160, 170, 255))
    p.circle(186, 116, 10, (250, 160, 170, 255))
    p.arc((136, 104, 164, 130), 20, 160, INK, 4)
    g = p.layer()
    g.ellipse((70, 150, 120, 200), (255, 255, 255, 90))
    p.over(g)
    return p


def slingshot():
    p = Pic()
    wood, wood_dark = (196, 132, 72, 255), (150, 94, 46, 255)
    band = (236, 70, 80, 255)
    p.line([(150, 176), (150, 286)], wood_dark, 46)
    p.line([(150, 180), (74, 52)], wood_dark, 40)
    p.line([(150, 180), (226, 52)], wood_dark, 40)
    p.line([(150, 176), (150, 280)], wood, 36)
    p.line([(150, 180), (76, 56)], wood, 30)
    p.line([(150, 180), (224, 56)], wood, 30)
    for y in (214, 236, 258):                                     # grip wrap
        p.rect((126, y, 174, y + 12), (90, 60, 40, 255), r=5)
    p.line([(76, 56), (150, 132), (224, 56)], band, 10)
    p.rect((124, 118, 176, 146), (120, 76, 48, 255), r=10)        # pouch
    p.circle(150, 126, 14, (150, 150, 160, 255))                  # stone
    p.circle(146, 121, 5, (210, 210, 220, 255))
    return p


def pinwheel():
    p = Pic()
    cx, cy, r = 150, 118, 114
    p.line([(150, 124), (166, 296)], (214, 170, 110, 255), 14)
    colours = [(240, 72, 80), (255, 200, 40), (60, 140, 240), (70, 190, 110)]
    for k, c in enumerate(colours):
        a = 90 * k - 45
        tip = _at(cx, cy, r, a)
        side = _at(cx, cy, r * 0.74, a + 82)
        p.poly([(cx, cy), tip, side], c + (255,))
        light = tuple(min(255, v + 70) for v in c) + (255,)
        p.poly([(cx, cy), tip, _at(cx, cy, r * 0.36, a + 70)], light)
    p.circle(cx, cy, 15, (250, 250, 250, 255))
    p.circle(cx, cy, 7, (200, 160, 60, 255))
    return p


def spinning_top():
    p = Pic()
    body = p.layer()
    body.ellipse((36, 70, 264, 178), WHITE)
    body.poly([(40, 128), (260, 128), (156, 272), (144, 272)], WHITE)
    stripes = p.layer()
    bands = [(236, 70, 80), (255, 196, 50), (60, 150, 236), (236, 70, 80), (255, 196, 50)]
    y = 60
    for i, c in enumerate(bands):
        h = 44 if i < 2 else 40
        stripes.rect((0, y, 300, y + h), c + (255,))
        y += h
    stripes.ellipse((50, 78, 250, 128), (255, 236, 190, 255))     # top face
    p.over(stripes, clip=body.mask())
    p.rect((136, 22, 164, 92), (150, 96, 56, 255), r=10)          # handle
    p.circle(150, 26, 16, (196, 132, 72, 255))
    p.line([(150, 270), (150, 292)], (70, 64, 70, 255), 8)        # point
    g = p.layer()
    g.ellipse((62, 120, 100, 160), (255, 255, 255, 110))
    p.over(g)
    for y0, x0, x1 in ((140, 6, 24), (176, 18, 42)):              # spin marks
        p.line([(x0, y0), (x1, y0 - 6)], (150, 170, 200, 255), 6)
        p.line([(300 - x0, y0), (300 - x1, y0 - 6)], (150, 170, 200, 255), 6)
    return p


# --- outer space ---------------------------------------------------------

def space_capsule():
    p = Pic()
    hull, hull_dark = (226, 232, 240, 255), (170, 180, 196, 255)
    p.poly([(112, 36), (188, 36), (264, 222), (36, 222)], hull_dark)
    p.poly([(116, 40), (184, 40), (256, 218), (44, 218)], hull)
    p.poly([(124, 40), (146, 40), (90, 218), (58, 218)], (244, 248, 252, 255))
    p.poly([(86, 140), (214, 140), (222, 160), (78, 160)], (222, 64, 72, 255))
    p.ellipse((30, 196, 270, 260), (120, 72, 50, 255))            # heat shield
    p.ellipse((36, 196, 264, 246), (196, 116, 64, 255))
    p.ellipse((44, 200, 256, 232), hull)
    p.rect((128, 12, 172, 42), hull_dark, r=8)                    # docking nose
    p.circle(150, 102, 26, hull_dark)
    p.circle(150, 102, 20, (80, 170, 250, 255))
    p.circle(143, 95, 6, (220, 240, 255, 255))
    for x, y in ((244, 40), (40, 70), (262, 120)):
        p.poly(star_points(x, y, 12, 4, n=4, rot=0), (255, 210, 80, 255))
    return p


def astronaut_helmet():
    p = Pic()
    p.rect((66, 226, 234, 290), (140, 150, 166, 255), r=18)      # neck ring
    p.rect((72, 232, 228, 252), (190, 198, 210, 255), r=8)
    p.circle(150, 136, 120, (176, 186, 200, 255))
    p.circle(150, 132, 114, (240, 243, 248, 255))
    p.circle(32, 142, 16, (160, 168, 184, 255))
    p.circle(268, 142, 16, (160, 168, 184, 255))
    p.rect((60, 64, 240, 206), (232, 168, 52, 255), r=66)         # visor rim
    p.rect((68, 72, 232, 198), (28, 46, 110, 255), r=60)
    g = p.layer()
    g.ellipse((76, 70, 200, 160), (110, 170, 250, 170))             # sky in the visor
    g.ellipse((150, 140, 240, 210), (255, 170, 60, 120))            # warm glint below
    p.over(g, blur=12, clip=_mask((68, 72, 232, 198), 60))
    p.arc((86, 84, 214, 190), 200, 250, (255, 255, 255, 220), 9)
    p.circle(104, 104, 5, (255, 255, 255, 220))
    p.rect((130, 22, 170, 36), (222, 64, 72, 255), r=6)           # crest light
    return p


def _mask(box, r):
    m = Pic()
    m.rect(box, WHITE, r=r)
    return m.mask()


def moon_rover():
    p = Pic()
    p.ellipse((-40, 232, 340, 360), (196, 200, 210, 255))          # lunar ground
    for x, y, w in ((40, 262, 40), (200, 276, 56), (120, 292, 30)):
        p.ellipse((x, y, x + w, y + w * 0.35), (170, 174, 186, 255))
    p.line([(220, 120), (232, 44)], (120, 126, 140, 255), 7)      # antenna mast
    p.chord((196, 16, 268, 70), 0, 180, (230, 234, 240, 255))
    p.circle(232, 42, 5, (222, 64, 72, 255))
    p.line([(90, 124), (74, 74)], (120, 126, 140, 255), 7)        # panel mast
    p.poly([(24, 78), (128, 48), (142, 80), (38, 110)], (46, 96, 200, 255))
    for t in (0.33, 0.66):
        a = (24 + (128 - 24) * t, 78 + (48 - 78) * t)
        b = (38 + (142 - 38) * t, 110 + (80 - 110) * t)
        p.line([a, b], (140, 180, 250, 255), 3)
    p.rect((64, 118, 236, 150), (240, 242, 246, 255), r=10)        # cab
    p.rect((36, 146, 266, 196), (232, 176, 60, 255), r=12)        # foil chassis
    p.rect((36, 146, 266, 160), (250, 210, 110, 255), r=8)
    for cx in (74, 150, 226):
        p.circle(cx, 214, 34, (60, 62, 74, 255))
        p.circle(cx, 214, 18, (170, 176, 190, 255))
        p.circle(cx, 214, 7, (90, 94, 106, 255))
    return p


# --- sweets --------------------------------------------------------------

def round_lollipop():
    p = Pic()
    p.rect((140, 170, 160, 298), (250, 250, 250, 255), r=8, outline=(214, 214, 220, 255), width=2)
    p.circle(150, 104, 96, (196, 24, 60, 255))
    p.circle(150, 100, 90, (234, 48, 84, 255))
    g = p.layer()
    g.ellipse((86, 40, 160, 104), (255, 255, 255, 170))
    g.ellipse((176, 120, 214, 160), (255, 255, 255, 70))
    p.over(g, blur=4)
    ribbon = (70, 170, 236, 255)                                   # bow
    p.poly([(150, 206), (106, 186), (110, 230)], ribbon)
    p.poly([(150, 206), (194, 186), (190, 230)], ribbon)
    p.circle(150, 206, 12, (40, 130, 206, 255))
    return p


def paw_lollipop():
    p = Pic()
    p.rect((140, 190, 160, 298), (250, 250, 250, 255), r=8, outline=(214, 214, 220, 255), width=2)
    # grape violet: a pale pink paw shared the swirl lollipop's light grey
    edge, candy, bean = (112, 64, 176, 255), (160, 110, 222, 255), (104, 56, 166, 255)
    toes = [(70, 100, 36), (118, 56, 38), (182, 56, 38), (230, 100, 36)]
    pad = (72, 110, 228, 226)
    for scale, col in ((1.0, edge), (0.0, candy)):
        g = 8 * scale
        p.ellipse((pad[0] - g, pad[1] - g, pad[2] + g, pad[3] + g), col)
        for x, y, r in toes:
            p.circle(x, y, r + g, col)
    p.ellipse((104, 142, 196, 210), bean)                          # pads
    for x, y, r in toes:
        p.circle(x, y + 4, r * 0.55, bean)
    g = p.layer()
    g.ellipse((92, 122, 130, 146), (255, 255, 255, 150))
    p.over(g)
    p.poly([(150, 230), (112, 214), (114, 254)], (255, 230, 120, 255))
    p.poly([(150, 230), (188, 214), (186, 254)], (255, 230, 120, 255))
    p.circle(150, 232, 11, (240, 190, 60, 255))
    return p


def _macaron(p, cx, cy, shell, dark):
    w, h = 76, 50
    p.ellipse((cx - w, cy + 2, cx + w, cy + h), dark)              # bottom shell
    p.ellipse((cx - w, cy - 2, cx + w, cy + h - 8), shell)
    p.rect((cx - w + 6, cy - 12, cx + w - 6, cy + 8), (255, 250, 240, 255), r=10)  # cream
    for i in range(9):                                              # ruffled foot
        x = cx - w + 14 + i * 16
        p.circle(x, cy - 12, 7, dark)
    p.ellipse((cx - w, cy - h - 8, cx + w, cy - 8), dark)           # top shell
    p.ellipse((cx - w + 4, cy - h - 10, cx + w - 4, cy - 14), shell)
    p.ellipse((cx - 40, cy - h, cx + 4, cy - h + 14), (255, 255, 255, 150))


def macarons():
    # strong flavours (chocolate, raspberry, pistachio) rather than pastels:
    # pale shells read as the same light grey as the cupcake's cream
    p = Pic()
    _macaron(p, 150, 98, (150, 96, 66, 255), (106, 64, 42, 255))
    _macaron(p, 88, 214, (236, 92, 128, 255), (190, 50, 90, 255))
    _macaron(p, 212, 214, (140, 200, 110, 255), (96, 156, 72, 255))
    return p


def raspberry_cake():
    p = Pic()
    sponge, cream = (250, 236, 214, 255), (200, 40, 110, 255)
    p.ellipse((26, 236, 274, 290), (216, 216, 226, 255))            # plate
    p.rect((40, 118, 260, 264), sponge, r=8)
    p.ellipse((40, 236, 260, 282), sponge)
    for y in (160, 206):                                             # jam layers
        p.rect((40, y, 260, y + 16), (190, 30, 90, 255))
    p.ellipse((40, 92, 260, 144), cream)                             # icing top
    p.rect((40, 116, 260, 134), cream)
    for x in range(52, 252, 34):                                     # drips
        p.rect((x, 120, x + 18, 148 + (x % 3) * 10), cream, r=9)
    for x, y in ((90, 96), (150, 84), (210, 96), (120, 112), (180, 112)):
        _raspberry(p, x, y)
    return p


def _raspberry(p, cx, cy):
    p.circle(cx, cy, 20, (150, 14, 60, 255))
    for dx, dy in ((-9, -8), (9, -8), (0, 0), (-9, 8), (9, 8), (0, -15), (0, 15)):
        p.circle(cx + dx, cy + dy, 8, (226, 46, 96, 255))
        p.circle(cx + dx - 2, cy + dy - 2, 3, (255, 150, 180, 255))


# --- sports --------------------------------------------------------------

def baseball_glove():
    p = Pic()
    leather, dark, lace = (186, 108, 48, 255), (130, 70, 30, 255), (236, 200, 140, 255)
    fingers = [((112, 170), (96, 42)), ((158, 160), (154, 28)),
               ((200, 166), (208, 40)), ((236, 190), (258, 82))]
    for a, b in fingers:
        p.line([a, b], dark, 52)
    p.line([(96, 220), (24, 130)], dark, 56)                          # thumb
    p.poly([(40, 140), (96, 60), (100, 180)], dark)                   # web
    p.ellipse((52, 112, 268, 298), dark)
    for a, b in fingers:
        p.line([a, b], leather, 42)
    p.line([(96, 218), (28, 132)], leather, 46)
    p.ellipse((58, 116, 262, 290), leather)
    for i in range(4):                                                 # web lacing
        y = 84 + i * 24
        p.line([(48 + i * 8, y + 50), (96, y)], lace, 6)
    p.ellipse((94, 150, 230, 270), (160, 88, 38, 255))                # pocket
    ball = glyph('\u26BE')
    p.paste(ball, (110, 150, 230, 270))
    p.arc((70, 140, 250, 296), 30, 150, lace, 5)
    return p


# --- fruit ---------------------------------------------------------------

def green_grapes():
    """Three big loose green grapes on a twig with a vine leaf, so they never
    pass for the tall purple bunch by shape."""
    p = Pic()
    p.line([(150, 70), (146, 40), (170, 22)], (120, 84, 50, 255), 9)   # twig
    leaf = [(150, 64), (110, 20), (60, 24), (30, 60), (52, 78), (34, 108), (80, 112),
            (108, 96), (150, 70)]
    p.poly(leaf, (84, 160, 60, 255))
    p.line([(150, 68), (70, 56)], (60, 120, 44, 255), 4)
    p.line([(108, 62), (86, 94)], (60, 120, 44, 255), 3)
    for cx, cy, r in ((106, 186, 70), (204, 170, 70), (156, 236, 66)):
        p.circle(cx, cy + 4, r, (96, 150, 40, 255))
        p.circle(cx, cy, r - 4, (170, 214, 80, 255))
        p.ellipse((cx - r * 0.55, cy - r * 0.62, cx - r * 0.1, cy - r * 0.22),
                  (230, 250, 190, 255))
        p.line([(cx + r * 0.1, cy - r + 6), (150, 78)], (120, 84, 50, 255), 6)
    return p
