"""Full-screen backdrops and the help picture of a two-turn link."""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

import draw as D
import style as S

N = S.NEUTRAL


def _tile(assets, picture, side, tilt=0):
    face = Image.open(os.path.join(assets, 'Prefabs', 'whiteBg.png')).convert('RGBA')
    face = face.resize((side, side), Image.LANCZOS)
    pic = Image.open(os.path.join(assets, picture + '.png')).convert('RGBA')
    inner = round(side * 0.78)
    pic = pic.resize((inner, inner), Image.LANCZOS)
    face.alpha_composite(pic, ((side - inner) // 2, (side - inner) // 2 - side // 40))
    if tilt:
        face = face.rotate(tilt, resample=Image.BICUBIC, expand=True)
    return face


# Pictures that float on the start screen: one from each of several themes.
FLOATERS = ['Fruit/strawberry', 'Animal/huli', 'Toy/风车', 'Outer_Space/火箭',
            'Sweetmeats/tiantianquan', 'Movement/足球', 'Fruit/watermelon', 'Animal/tutou',
            'Billiards/eight', 'Cosmetics/口红']


def _bokeh(im, spots, colour, a):
    """Soft light discs. The mask is blurred, not the picture, so no dark rim
    bleeds in from the transparent pixels around the discs."""
    m = Image.new('L', im.size, 0)
    d = ImageDraw.Draw(m)
    for x, y, r in spots:
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    D.pour_alpha(im, m.filter(ImageFilter.GaussianBlur(30)), colour, a)


def _rays(im, cx, cy, n, a):
    w, h = im.size
    big = max(w, h) * 2

    def paint(d, k):
        for i in range(n):
            a0 = math.radians(i * 360 / n)
            a1 = math.radians(i * 360 / n + 360 / n / 2)
            d.polygon([(cx * k, cy * k),
                       (cx * k + big * k * math.cos(a0), cy * k + big * k * math.sin(a0)),
                       (cx * k + big * k * math.cos(a1), cy * k + big * k * math.sin(a1))],
                      fill=255)
    small = (w // 4, h // 4)
    m = D.mask(small, lambda d, k: paint(d, k / 4))
    D.pour_alpha(im, m.resize(im.size, Image.BICUBIC), N['white'], a)
    # a soft glow where the rays meet hides their crowded point
    _bokeh(im, [(round(cx), round(cy), 150)], N['white'], min(255, a * 4))


def bg_start(assets):
    size = S.REFERENCE
    w, h = size
    im = D.vgrad(size, (110, 196, 255), (196, 160, 255))
    _rays(im, w / 2, h * 0.3, 20, 34)
    _bokeh(im, [(160, 300, 180), (1100, 640, 220), (200, 1500, 240), (1060, 1900, 200),
                (620, 1150, 300)], N['white'], 60)
    spots = [(170, 420, 190, -12), (1050, 300, 170, 10), (110, 1080, 150, 8),
             (1130, 1180, 160, -9), (260, 1820, 180, 12), (980, 1720, 190, -14),
             (620, 2080, 150, 6), (640, 160, 130, -6), (90, 2150, 140, -10),
             (1180, 2120, 130, 14)]
    for (x, y, side, tilt), pic in zip(spots, FLOATERS):
        t = _tile(assets, pic, side, tilt)
        sh = t.getchannel('A').filter(ImageFilter.GaussianBlur(12))
        layer = D.blank(size)
        D.pour_alpha(layer, _at(size, sh, x, y + 14), N['shadow'], 60)
        layer.alpha_composite(t, (x - t.size[0] // 2, y - t.size[1] // 2))
        layer.putalpha(layer.getchannel('A').point(lambda v: v * 215 // 255))
        im.alpha_composite(layer)
    hill = D.ellipse(size, (-400, h - 330, w + 400, h + 700))
    D.pour_alpha(im, hill, N['white'], 70)
    return im.convert('RGB')


def _at(size, m, x, y):
    out = Image.new('L', size, 0)
    out.paste(m, (x - m.size[0] // 2, y - m.size[1] // 2))
    return out


def bg_loading(assets):
    size = S.REFERENCE
    w, h = size
    im = D.vgrad(size, (255, 196, 120), (255, 120, 150))
    _rays(im, w / 2, h * 0.4, 24, 40)
    _bokeh(im, [(200, 400, 220), (1040, 700, 240), (260, 1700, 260), (1000, 1980, 220)],
           (255, 250, 220), 70)
    # a faint grid of tile silhouettes, like a board seen from afar
    grid = D.blank(size)
    side, gap = 140, 24
    for row in range(15):
        for col in range(8):
            x = 6 + col * (side + gap) - (row % 2) * 80
            y = 10 + row * (side + gap)
            D.pour_alpha(grid, D.rrect(size, (x, y, x + side, y + side), 28), N['white'], 26)
    im.alpha_composite(grid)
    return im.convert('RGB')


def help_link(assets):
    """A 6 x 4 board with two matching tiles joined by a path with two turns."""
    size = (960, 640)
    im = D.blank(size)
    card = D.rrect(size, (8, 8, 952, 624), 40)
    D.shadow(im, card, 'low')
    D.pour(im, card, (236, 244, 255))
    cell, ox, oy = 130, 90, 70
    # column, row -> picture; the two strawberries are the pair to link
    tiles = {(1, 2): 'Fruit/strawberry', (4, 2): 'Fruit/strawberry', (2, 2): 'Fruit/lemon',
             (3, 2): 'Fruit/grape', (2, 3): 'Fruit/apple', (5, 1): 'Fruit/banana',
             (0, 3): 'Fruit/oranges', (5, 3): 'Fruit/lemon', (3, 3): 'Fruit/watermelon'}
    for r in range(4):
        for c in range(6):
            x, y = ox + c * cell, oy + r * cell
            D.pour_alpha(im, D.rrect(size, (x + 6, y + 6, x + cell - 6, y + cell - 6), 18),
                         (190, 208, 236), 120)
    for (c, r), pic in sorted(tiles.items()):
        t = _tile(assets, pic, cell - 8)
        im.alpha_composite(t, (ox + c * cell + 4, oy + r * cell + 4))
    # path through cell centres: up from (1,2) into the empty row 1, across to
    # column 4, down to (4,2): two turns round the lemon and the grapes
    def centre(c, r):
        return (ox + c * cell + cell / 2, oy + r * cell + cell / 2)
    pts = [centre(1, 2), centre(1, 1), centre(4, 1), centre(4, 2)]
    pts[0] = (pts[0][0], pts[0][1] - cell * 0.42)
    pts[-1] = (pts[-1][0], pts[-1][1] - cell * 0.42)
    path = D.lines(size, pts, 16)
    D.pour_alpha(im, D.grow(path, 14).filter(ImageFilter.GaussianBlur(8)), (90, 200, 255), 200)
    D.pour(im, D.grow(path, 5), (30, 110, 230))
    D.pour(im, path, (230, 248, 255))
    for p in pts[1:3]:
        dot = D.ellipse(size, (p[0] - 22, p[1] - 22, p[0] + 22, p[1] + 22))
        D.pour(im, D.grow(dot, 5), (30, 110, 230))
        D.pour(im, dot, (255, 214, 60))
    for c in (1, 4):
        x, y = ox + c * cell, oy + 2 * cell
        fr = D.cut(D.rrect(size, (x - 2, y - 2, x + cell + 2, y + cell + 2), 26),
                   D.rrect(size, (x + 8, y + 8, x + cell - 8, y + cell - 8), 18))
        D.pour(im, fr, (255, 180, 20))
    return im
