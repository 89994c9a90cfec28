"""Ribbon, light rays, banners, logo, HUD icons, combo burst."""
import math

from PIL import Image, ImageDraw, ImageFilter

import draw as D
import style as S

N = S.NEUTRAL
C = S.CONTROL


def ribbon(colour=(238, 64, 88), size=(960, 220)):
    """Banner ribbon with folded tails; the middle band stretches."""
    w, h = size
    im = D.blank(size)
    top, bot = 24, h - 70
    tail_l = D.polygon(size, [(6, top + 44), (150, top + 44), (150, h - 14), (6, h - 14),
                              (56, (top + 44 + h - 14) / 2)])
    tail_r = D.polygon(size, [(w - 6, top + 44), (w - 150, top + 44), (w - 150, h - 14),
                              (w - 6, h - 14), (w - 56, (top + 44 + h - 14) / 2)])
    fold_l = D.polygon(size, [(110, bot), (150, h - 14), (150, bot)])
    fold_r = D.polygon(size, [(w - 110, bot), (w - 150, h - 14), (w - 150, bot)])
    band = D.rrect(size, (100, top, w - 100, bot), 20)
    D.shadow(im, D.union(tail_l, tail_r, band), 'mid')
    D.pour(im, D.union(tail_l, tail_r), D.darker(colour, 0.2))
    D.pour(im, D.union(fold_l, fold_r), D.darker(colour, 0.5))
    D.pour(im, band, D.vgrad(size, D.lighter(colour, 0.2), D.darker(colour, 0.06), top, bot))
    D.gloss(im, band, (110, top + 6, w - 110, top + (bot - top) * 0.5), 14, 100)
    st = D.cut(D.rrect(size, (114, top + 12, w - 114, bot - 12), 12),
               D.rrect(size, (118, top + 16, w - 118, bot - 16), 9))
    D.pour_alpha(im, st, N['white'], 120)
    return im


def light_rays(size=1024, n=18):
    """Soft radiating rays, white to pale gold, fading out to the edge."""
    im = D.blank((size, size))
    c = size / 2
    pts = []
    wedges = D.mask((size, size), lambda d, k: [
        d.polygon([(c * k, c * k)] + [
            (c * k + size * k * math.cos(math.radians(a)),
             c * k + size * k * math.sin(math.radians(a)))
            for a in (i * 360 / n - 360 / n / 4, i * 360 / n + 360 / n / 4)], fill=255)
        for i in range(n)])
    del pts
    fade = Image.new('L', (size, size), 0)
    fd = ImageDraw.Draw(fade)
    for r in range(int(c), 0, -4):
        fd.ellipse((c - r, c - r, c + r, c + r), fill=round(255 * (1 - r / c) ** 1.2))
    fade = fade.filter(ImageFilter.GaussianBlur(6))
    D.pour(im, D.clip(wedges, fade), D.radial((size, size), (255, 255, 255), (255, 236, 150)))
    core = D.ellipse((size, size), (c - 150, c - 150, c + 150, c + 150))
    D.pour_alpha(im, core.filter(ImageFilter.GaussianBlur(80)), (255, 250, 220), 200)
    return im


def headline(size, text, fnt_size, top, bottom, outline, centre=None, spacing=6,
             outline_w=14, white_w=0):
    """Chunky display text: gradient fill, dark outline, optional white outer rim."""
    im = D.blank(size)
    centre = centre or (size[0] / 2, size[1] / 2)
    fnt = D.font(fnt_size, bold=True)
    m = D.text_mask(size, text, fnt, centre, spacing)
    ring = D.grow(m, outline_w)
    if white_w:
        rim = D.grow(ring, white_w)
        D.shadow(im, rim, 'mid')
        D.pour(im, rim, N['white'])
    else:
        D.shadow(im, ring, 'mid')
    D.pour(im, ring, outline)
    D.pour(im, D.shift(m, 0, 6), D.darker(outline, 0.3))
    bb = m.getbbox() or (0, 0, size[0], size[1])
    D.pour(im, m, D.vgrad(size, top, bottom, bb[1], bb[3]))
    hi = D.clip(m, D.rrect(size, (0, 0, size[0], bb[1] + (bb[3] - bb[1]) * 0.42), 0))
    D.pour_alpha(im, hi, N['white'], 90)
    return im


def banner(kind):
    """Result headline inside its ribbon: the band is as tall as the lettering needs."""
    size = (1000, 340)
    im = D.blank(size)
    colour, text, top, bottom, outline, spacing, sparkles = {
        'won': ((236, 70, 80), '过关成功', (255, 246, 150), (255, 176, 20), (150, 50, 20), 10,
                [(70, 70, 30), (930, 80, 26), (120, 286, 18), (880, 290, 20)]),
        'lost': ((120, 120, 170), '挑战失败', (255, 255, 255), (214, 222, 246), (60, 56, 110), 10,
                 []),
        'record': ((250, 96, 170), '新纪录', (255, 250, 170), (255, 190, 40), (170, 30, 90), 24,
                   [(90, 80, 34), (910, 70, 36), (130, 290, 20), (870, 292, 22)]),
    }[kind]
    im.alpha_composite(ribbon(colour, (1000, 250)), (0, 60))
    im.alpha_composite(headline(size, text, 112, top, bottom, outline, (500, 160), spacing, 10, 6))
    _sparkles(im, sparkles)
    return im


def _sparkles(im, spots):
    for x, y, r in spots:
        m = D.polygon(im.size, D.star_points(x, y, r, r * 0.28, n=4, rot=0))
        D.pour(im, D.grow(m, 5), (255, 180, 40))
        D.pour(im, m, (255, 255, 230))


def logo():
    """连连看: three chunky characters, each on its own tilted glossy tile, with a few
    sparkles. No link drawn under them: seen small, a line below read as an empty plate."""
    size = (1100, 480)
    im = D.blank(size)
    colours = [(255, 92, 92), (255, 176, 30), (60, 170, 250)]
    fnt = D.font(230, bold=True)
    for i, (ch, col) in enumerate(zip('连连看', colours)):
        tile = Image.new('RGBA', (340, 340), (0, 0, 0, 0))
        face = D.rrect(tile.size, (20, 14, 320, 306), 64)
        body = D.rrect(tile.size, (20, 14, 320, 326), 64)
        D.shadow(tile, body, 'high')
        D.pour(tile, D.grow(body, 10), N['white'])
        D.pour(tile, body, D.darker(col, 0.3))
        D.pour(tile, face, D.vgrad(tile.size, D.lighter(col, 0.25), D.darker(col, 0.05), 14, 306))
        D.gloss(tile, face, (34, 22, 306, 150), 50, 120)
        m = D.text_mask(tile.size, ch, fnt, (170, 160))
        D.pour(tile, D.grow(m, 10), D.darker(col, 0.45))
        D.pour(tile, D.shift(m, 0, 6), D.darker(col, 0.45))
        D.pour(tile, m, N['white'])
        tile = tile.rotate((-7, 5, -4)[i], resample=Image.BICUBIC, expand=True)
        x = 40 + i * 350 - (tile.size[0] - 340) // 2
        y = (90, 70, 100)[i] - (tile.size[1] - 340) // 2
        im.alpha_composite(tile, (x, y))
    _sparkles(im, [(30, 90, 30), (1070, 110, 26), (385, 440, 20), (735, 445, 22)])
    return im


def clock_icon():
    d = 112
    im = D.blank((d, d))
    bells = D.union(D.ellipse(im.size, (8, 6, 42, 40)), D.ellipse(im.size, (70, 6, 104, 40)))
    D.pour(im, bells, D.darker(C['danger'], 0.15))
    body = D.ellipse(im.size, (12, 16, 100, 104))
    D.shadow(im, body, 'low')
    D.pour(im, body, D.vgrad(im.size, D.lighter(C['danger'], 0.2), D.darker(C['danger'], 0.1)))
    dial = D.ellipse(im.size, (22, 26, 90, 94))
    D.pour(im, dial, N['white'])
    hands = D.lines(im.size, [(56, 36), (56, 60), (72, 70)], 7)
    D.pour(im, hands, N['ink'])
    D.pour(im, D.ellipse(im.size, (51, 55, 61, 65)), C['danger'])
    return im


def gold_icon():
    d = 112
    im = D.blank((d, d))
    rim = D.ellipse(im.size, (8, 8, 104, 104))
    D.shadow(im, rim, 'low')
    D.pour(im, rim, (214, 130, 10))
    face = D.ellipse(im.size, (8, 8, 104, 98))
    D.pour(im, face, D.vgrad(im.size, (255, 230, 100), (255, 176, 20), 8, 98))
    inner = D.cut(D.ellipse(im.size, (20, 18, 92, 88)), D.ellipse(im.size, (25, 23, 87, 83)))
    D.pour_alpha(im, inner, (200, 120, 10), 160)
    st = D.polygon(im.size, D.star_points(56, 55, 25, 11))
    D.pour(im, D.shift(st, 0, 3), (200, 120, 10))
    D.pour(im, st, (255, 250, 200))
    D.gloss(im, face, (22, 12, 90, 52), 30, 120)
    return im


def combo_burst():
    size = 480
    im = D.blank((size, size))
    c = size / 2
    outer = D.star_points(c, c, 228, 150, n=14)
    inner = D.star_points(c, c, 196, 128, n=14)
    o = D.polygon(im.size, outer)
    D.shadow(im, o, 'mid')
    D.pour(im, o, N['white'])
    i = D.polygon(im.size, inner)
    D.pour(im, i, D.radial(im.size, (255, 236, 90), (255, 120, 30), radius=210))
    D.gloss(im, i, (80, 50, 400, 230), 80, 90)
    return im
