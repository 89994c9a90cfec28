"""Hand-drawn cosmetics that have no fitting emoji."""
from PIL import Image

from canvas import Pic, star_points, glyph, recolor

WHITE = (255, 255, 255, 255)
GLOSS = (255, 255, 255, 110)


def _sparkle(p, cx, cy, r, fill=(255, 255, 255, 255)):
    p.poly(star_points(cx, cy, r, r * 0.28, n=4, rot=0), fill)


def powder_compact():
    """A round clamshell opened upwards: navy case, gold rims, mirror, powder, puff."""
    p = Pic()
    navy, navy_dark = (40, 52, 116, 255), (24, 30, 72, 255)
    gold = (222, 178, 84, 255)
    # lid with its mirror
    p.ellipse((40, 8, 260, 148), navy_dark)
    p.ellipse((46, 12, 254, 140), navy)
    p.ellipse((60, 22, 240, 130), gold)
    p.ellipse((66, 28, 234, 124), (206, 232, 246, 255))
    g = p.layer()
    g.poly([(110, 30), (150, 28), (96, 118), (74, 100)], GLOSS)
    g.poly([(168, 30), (184, 32), (124, 124), (110, 122)], GLOSS)
    p.over(g, clip=_ellipse_mask(p, (66, 28, 234, 124)))
    p.rect((132, 136, 168, 160), gold, r=6)
    # base with the pressed powder
    p.ellipse((30, 146, 270, 296), navy_dark)
    p.ellipse((36, 146, 264, 284), navy)
    p.ellipse((52, 156, 248, 272), gold)
    p.ellipse((58, 160, 242, 268), (226, 184, 150, 255))
    p.ellipse((66, 166, 234, 260), (244, 210, 178, 255))
    p.ellipse((96, 182, 170, 226), (250, 226, 204, 255))
    # puff lying on the powder
    p.ellipse((150, 196, 262, 286), (235, 180, 196, 255))
    p.ellipse((154, 196, 258, 278), (252, 214, 224, 255))
    p.rect((176, 226, 236, 240), (232, 150, 172, 255), r=7)
    return p


def _ellipse_mask(p, box):
    m = p.layer()
    m.ellipse(box, WHITE)
    return m.mask()


def foundation():
    p = Pic()
    glass = (236, 222, 208, 255)
    liquid = (222, 172, 128, 255)
    p.rect((78, 104, 222, 292), (206, 186, 168, 255), r=26)
    p.rect((84, 108, 216, 286), glass, r=22)
    p.rect((94, 130, 206, 278), liquid, r=16)
    p.rect((108, 170, 192, 236), (250, 240, 230, 255), r=8)   # label
    p.rect((122, 186, 178, 194), (206, 156, 118, 255), r=4)
    p.rect((128, 206, 172, 212), (206, 156, 118, 255), r=3)
    g = p.layer()
    g.rect((98, 124, 112, 270), (255, 255, 255, 120), r=7)
    p.over(g)
    p.rect((118, 76, 182, 110), (214, 168, 80, 255), r=6)      # collar
    p.rect((118, 92, 182, 98), (240, 204, 120, 255))
    p.rect((104, 40, 196, 80), (46, 44, 56, 255), r=12)        # pump
    p.rect((138, 10, 162, 44), (46, 44, 56, 255), r=4)
    p.rect((150, 10, 214, 28), (46, 44, 56, 255), r=8)
    p.rect((112, 46, 124, 72), (96, 94, 110, 255), r=5)
    return p


def hand_cream():
    p = Pic()
    body, band = (246, 252, 249, 255), (100, 196, 160, 255)
    p.rect((56, 12, 244, 50), (176, 196, 188, 255), r=8)        # crimp
    for x in range(70, 240, 14):
        p.rect((x, 16, x + 5, 46), (150, 172, 164, 255), r=2)
    p.poly([(58, 46), (242, 46), (206, 236), (94, 236)], (196, 226, 214, 255))
    p.poly([(64, 46), (236, 46), (202, 232), (98, 232)], body)
    p.poly([(80, 118), (222, 118), (212, 172), (90, 172)], band)
    # a little hand on the band
    c = WHITE
    p.rect((128, 126, 172, 166), c, r=16)
    for i, x in enumerate((130, 141, 152, 163)):
        top = 106 if i in (1, 2) else 110
        p.rect((x - 4, top, x + 4, 140), c, r=4)
    p.line([(128, 150), (116, 134)], c, 9)
    p.poly([(122, 64), (134, 64), (120, 100), (110, 100)], (255, 255, 255, 200))
    p.rect((92, 230, 208, 290), (70, 168, 132, 255), r=14)      # cap
    p.rect((92, 230, 208, 244), (54, 146, 112, 255), r=6)
    p.rect((104, 250, 116, 282), (130, 210, 180, 255), r=6)
    return p


def makeup_brush():
    p = Pic()
    p.ellipse((88, 4, 212, 132), (176, 112, 92, 255))             # bristles
    p.poly([(112, 128), (188, 128), (212, 70), (88, 70)], (176, 112, 92, 255))
    p.ellipse((98, 8, 202, 100), (236, 176, 156, 255))
    p.ellipse((110, 12, 190, 60), (250, 212, 196, 255))
    for x0, x1 in ((128, 118), (150, 150), (172, 182)):
        p.line([(x0, 60), (x1, 118)], (150, 92, 74, 255), 3)
    p.rect((110, 124, 190, 176), (226, 178, 150, 255), r=6)      # ferrule
    p.rect((110, 136, 190, 144), (246, 214, 192, 255))
    p.rect((110, 158, 190, 164), (196, 140, 116, 255))
    p.poly([(114, 174), (186, 174), (166, 286), (134, 286)], (44, 42, 58, 255))
    p.ellipse((134, 276, 166, 296), (44, 42, 58, 255))
    p.line([(124, 184), (140, 276)], (110, 108, 132, 255), 5)
    out = Pic()
    out.im = p.im.rotate(-38, resample=Image.BICUBIC, center=(600, 600))
    return out


def _heart(p, cx, top, w, fill):
    """A heart w wide whose lobes' tops sit at top."""
    r = w / 4
    p.circle(cx - r, top + r, r, fill)
    p.circle(cx + r, top + r, r, fill)
    p.poly([(cx - 2 * r + r * 0.06, top + r * 1.35), (cx + 2 * r - r * 0.06, top + r * 1.35),
            (cx, top + w * 0.92)], fill)


def blush():
    """A heart-shaped compact: coral case, a heart of pressed blush in two shades."""
    p = Pic()
    _heart(p, 150, 16, 276, (200, 62, 78, 255))
    _heart(p, 150, 24, 258, (240, 96, 110, 255))
    pan = p.layer()
    _heart(pan, 150, 56, 190, (250, 170, 178, 255))
    band = p.layer()
    band.poly([(20, 196), (280, 120), (280, 300), (20, 300)], (246, 132, 150, 255))
    pan.over(band, clip=pan.mask())
    p.over(pan)
    g = p.layer()
    g.ellipse((70, 48, 120, 82), (255, 255, 255, 150))
    p.over(g, blur=2)
    _sparkle(p, 118, 118, 18)
    _sparkle(p, 196, 176, 11)
    return p


def perfume():
    p = Pic()
    glass, liquid = (186, 120, 214, 255), (214, 150, 236, 255)
    p.rect((52, 120, 248, 292), (150, 86, 180, 255), r=46)
    p.rect((58, 124, 242, 286), glass, r=42)
    p.rect((76, 158, 224, 274), liquid, r=30)
    g = p.layer()
    g.poly([(76, 140), (112, 140), (86, 260), (70, 240)], (255, 255, 255, 120))
    g.poly([(206, 160), (222, 170), (222, 230), (210, 240)], (255, 255, 255, 80))
    p.over(g)
    p.rect((118, 98, 182, 126), (214, 168, 80, 255), r=6)          # neck
    p.poly([(150, 20), (196, 42), (196, 84), (150, 102), (104, 84), (104, 42)],
           (232, 188, 92, 255))                                      # gem cap
    p.poly([(150, 20), (196, 42), (150, 60), (104, 42)], (248, 218, 140, 255))
    p.poly([(150, 60), (150, 102), (104, 84), (104, 42)], (210, 160, 70, 255))
    for x, y, r in ((40, 56, 18), (62, 18, 11), (252, 70, 13)):
        _sparkle(p, x, y, r, (190, 130, 220, 255))
    return p


def eyeshadow_palette():
    p = Pic()
    p.rect((12, 52, 288, 248), (34, 32, 42, 255), r=24)
    p.rect((20, 60, 280, 240), (58, 56, 70, 255), r=18)
    colours = [(246, 170, 190), (244, 200, 150), (230, 190, 90),
               (160, 100, 180), (80, 170, 190), (150, 96, 70)]
    for i, c in enumerate(colours):
        col, row = i % 3, i // 3
        x0, y0 = 34 + col * 84, 74 + row * 84
        p.rect((x0, y0, x0 + 72, y0 + 72), c + (255,), r=14)
        p.rect((x0 + 10, y0 + 8, x0 + 34, y0 + 18), (255, 255, 255, 150), r=5)
    return p


def makeup_bag():
    """A wide zip pouch in teal with white dots, a lipstick and a brush peeking out."""
    p = Pic()
    lip = glyph('\U0001F484').rotate(18, resample=Image.BICUBIC, expand=True)
    p.paste(lip, (150, 0, 250, 150))
    brush = makeup_brush().im.transpose(Image.FLIP_LEFT_RIGHT)
    p.paste(brush, (20, 0, 170, 170))
    teal, teal_dark = (34, 160, 156, 255), (20, 110, 108, 255)
    body = p.layer()
    body.poly([(34, 122), (266, 122), (294, 262), (6, 262)], teal_dark)
    body.rect((6, 230, 294, 296), teal_dark, r=30)
    body.poly([(40, 128), (260, 128), (286, 258), (14, 258)], teal)
    body.rect((14, 226, 286, 288), teal, r=26)
    dots = p.layer()
    for row, y in enumerate(range(158, 290, 34)):
        for x in range(24 + (row % 2) * 22, 300, 44):
            dots.circle(x, y, 8, (255, 255, 255, 230))
    body.over(dots, clip=body.mask())
    p.over(body)
    p.rect((30, 114, 270, 134), (226, 184, 90, 255), r=8)                # zip
    for x in range(40, 262, 10):
        p.line([(x, 118), (x, 130)], (176, 132, 50, 255), 3)
    p.rect((236, 130, 252, 170), (226, 184, 90, 255), r=5)              # pull tab
    p.circle(244, 162, 5, teal_dark)
    return p
