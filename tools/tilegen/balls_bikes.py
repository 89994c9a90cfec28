"""Billiard balls (drawn) and numbered motorbikes (recoloured emoji)."""
from PIL import Image, ImageChops, ImageDraw, ImageFont

import draw_bikes
from canvas import (BOLD_FONT, CONDENSED_BOLD_FONT, Pic, glyph, recolor, shade, soft_blur)

# The usual ball colours, each at its own lightness (L* 8, 19, 29 ... 59, 70,
# 85, with green below red so that a deuteranope's olive pair stays apart) so
# that no two solids share a grey; 9 and 10 are striped.
BALL_COLOURS = {
    1: (253, 208, 30), 2: (73, 143, 234), 3: (223, 43, 39), 4: (87, 37, 159),
    5: (252, 144, 48), 6: (15, 106, 54), 7: (93, 14, 26), 8: (24, 24, 28),
    9: (253, 208, 30), 10: (73, 143, 234),
}
STRIPED = {9, 10}
# Neighbours in lightness are ten L* apart, too little in greyscale, so every
# other one in lightness order (8 7 4 6 3 2 5 1) has its number straight on the
# colour instead of on a white spot: a shape, not only a grey, between them.
ON_COLOUR = {1, 2, 6, 7}


def _disc(size, box):
    m = Image.new('L', (size, size), 0)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def _face(n, side, c, r):
    colour = BALL_COLOURS[n] + (255,)
    if n not in STRIPED:
        return Image.new('RGBA', (side, side), colour)
    face = Image.new('RGBA', (side, side), (250, 248, 242, 255))
    # a band wider than the spot, so the white caps above and below it show
    band = int(r * 0.7)
    ImageDraw.Draw(face).rectangle((0, c - band, side, c + band), fill=colour)
    return face


def billiard_ball(n):
    p = Pic()
    side = p.im.width
    c, r = side // 2, int(side * 0.47)
    ball = _disc(side, (c - r, c - r, c + r, c + r))
    face = _face(n, side, c, r)
    # numbers as large as the face allows, so that they read at a glance on a tile
    font, size = (CONDENSED_BOLD_FONT, 1.05) if n >= 10 else (BOLD_FONT, 1.3)
    d = ImageDraw.Draw(face)
    ink = (20, 20, 24, 255)
    if n in ON_COLOUR:
        size *= 1.15
        if n != 1:  # white reads on the darker colours, black on yellow
            ink = (255, 255, 255, 255)
    else:
        spot_r = int(r * 0.68)
        d.ellipse((c - spot_r, c - spot_r, c + spot_r, c + spot_r), fill=(252, 252, 250, 255))
    d.text((c, c + int(r * 0.03)), str(n), font=ImageFont.truetype(font, int(r * size)),
           fill=ink, anchor='mm')
    # shading: light from the upper left, darker towards the far rim
    g = Image.radial_gradient('L').resize((int(r * 2.9), int(r * 2.9)), Image.BICUBIC)
    dark = Image.new('L', (side, side), 255)
    lx, ly = c - int(r * 0.42), c - int(r * 0.46)
    dark.paste(g, (lx - g.width // 2, ly - g.height // 2))
    dark = dark.point(lambda v: int(min(255, (v / 255) ** 1.6 * 255) * 0.5))
    shadow = Image.new('RGBA', (side, side), (0, 0, 0, 0))
    shadow.putalpha(dark)
    face.alpha_composite(shadow)
    gloss = Image.new('RGBA', (side, side), (255, 255, 255, 0))
    gd = ImageDraw.Draw(gloss)
    hx, hy, hr = c - int(r * 0.56), c - int(r * 0.6), int(r * 0.17)  # clear of the spot
    gd.ellipse((hx - hr, hy - int(hr * 0.75), hx + hr, hy + int(hr * 0.75)), fill=(255, 255, 255, 210))
    gloss = soft_blur(gloss, r * 0.06)
    face.alpha_composite(gloss)
    face.putalpha(ball)
    p.im = face
    return p


BIKES = {
    # name: (glyph or drawing, hue shift, saturation, value, badge colour);
    # every number is its own kind of bike, so none is told apart by colour
    'one': ('\U0001F3CD\uFE0F', 0, 1.0, 1.0, (222, 40, 48)),         # sport bike
    'two': ('\U0001F6F5', 0, 1.0, 1.0, (236, 170, 0)),                # scooter
    'three': (draw_bikes.cruiser, 0, 1.0, 1.0, (40, 90, 220)),
    'four': ('\U0001F6FA', 200, 0.9, 1.0, (226, 80, 160)),            # motor tricycle
    'five': (draw_bikes.sidecar, 0, 1.0, 1.0, (30, 150, 60)),
    'six': (draw_bikes.moped, 0, 1.0, 1.0, (0, 170, 190)),
    'seven': (draw_bikes.chopper, 0, 1.0, 1.0, (40, 40, 48)),
    'eight': (draw_bikes.touring, 0, 1.0, 1.0, (130, 70, 200)),
    'nine': (draw_bikes.dirt_bike, 0, 1.0, 1.0, (250, 120, 20)),
    'ten': (draw_bikes.quad, 0, 1.0, 1.0, (120, 130, 150)),
}
NUMBERS = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten']


BADGE = (82, 82, 82)  # centre and radius: big enough to read the number at a glance


def _bike_box(bike):
    """The largest box in the lower right corner in which at most 8 % of the
    bike hides under the badge (or a gap of 6 around it)."""
    cx, cy, r = BADGE
    disc = Image.new('L', (300, 300), 0)
    ImageDraw.Draw(disc).ellipse((cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6), fill=255)
    alpha = bike.getchannel('A')
    scale = min(300 / bike.width, 300 / bike.height)
    while True:
        w, h = round(bike.width * scale), round(bike.height * scale)
        ink = Image.new('L', (300, 300), 0)
        ink.paste(alpha.resize((w, h)).point(lambda v: 255 if v > 128 else 0), (300 - w, 300 - h))
        total = ink.histogram()[255]
        hidden = ImageChops.multiply(ink, disc).histogram()[255]
        if hidden <= 0.08 * total or w < 150:
            return (300 - w, 300 - h, 300, 300)
        scale *= 0.97


def motorbike(name):
    ch, hue, sat, val, badge = BIKES[name]
    if callable(ch):
        drawn = ch().im
        bike = drawn.crop(drawn.getbbox())
    else:
        bike = recolor(glyph(ch), hue=hue, sat=sat, val=val)
    p = Pic()
    # a smaller share of the tile than other pictures: the bikes are wide and
    # would otherwise run to the tile's edges
    p.fill = 0.82
    p.paste(bike, _bike_box(bike))
    n = NUMBERS.index(name) + 1
    cx, cy, r = BADGE
    p.circle(cx, cy, r, shade(badge + (255,), 0.7))
    p.circle(cx, cy, r - 7, badge + (255,))
    p.circle(cx, cy, r - 17, (255, 255, 255, 255))
    font = CONDENSED_BOLD_FONT if n >= 10 else BOLD_FONT
    p.text((cx, cy + 5), str(n), 120 if n < 10 else 94, shade(badge + (255,), 0.75), font=font)
    return p
