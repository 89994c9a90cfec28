"""Billiard balls (drawn) and numbered motorbikes (recoloured emoji)."""
from PIL import Image, ImageDraw, ImageFont

import draw_bikes
from canvas import (BOLD_FONT, CONDENSED_BOLD_FONT, Pic, glyph, recolor, shade, soft_blur)

BALL_COLOURS = {
    1: (250, 200, 20), 2: (24, 70, 200), 3: (222, 36, 36), 4: (110, 40, 160),
    5: (250, 120, 20), 6: (20, 140, 70), 7: (140, 30, 40), 8: (24, 24, 28),
    9: (250, 200, 20), 10: (24, 70, 200),
}
STRIPED = {9, 10}


def _disc(size, box):
    m = Image.new('L', (size, size), 0)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def billiard_ball(n):
    p = Pic()
    side = p.im.width
    c, r = side // 2, int(side * 0.47)
    ball = _disc(side, (c - r, c - r, c + r, c + r))
    colour = BALL_COLOURS[n] + (255,)
    face = Image.new('RGBA', (side, side), (248, 246, 240, 255) if n in STRIPED else colour)
    if n in STRIPED:
        d = ImageDraw.Draw(face)
        d.rectangle((0, c - int(r * 0.52), side, c + int(r * 0.52)), fill=colour)
    # number spot, a little above centre as the ball faces the viewer
    spot_r = int(r * 0.46)
    d = ImageDraw.Draw(face)
    d.ellipse((c - spot_r, c - spot_r, c + spot_r, c + spot_r), fill=(252, 252, 250, 255))
    font = CONDENSED_BOLD_FONT if n >= 10 else BOLD_FONT
    d.text((c, c + int(r * 0.02)), str(n), font=ImageFont.truetype(font, int(r * 0.62)),
           fill=(20, 20, 24, 255), anchor='mm')
    # shading: light from the upper left, darker towards the far rim
    g = Image.radial_gradient('L').resize((int(r * 2.9), int(r * 2.9)), Image.BICUBIC)
    dark = Image.new('L', (side, side), 255)
    lx, ly = c - int(r * 0.42), c - int(r * 0.46)
    dark.paste(g, (lx - g.width // 2, ly - g.height // 2))
    dark = dark.point(lambda v: int(min(255, (v / 255) ** 1.6 * 255) * 0.62))
    shadow = Image.new('RGBA', (side, side), (0, 0, 0, 0))
    shadow.putalpha(dark)
    face.alpha_composite(shadow)
    gloss = Image.new('RGBA', (side, side), (255, 255, 255, 0))
    gd = ImageDraw.Draw(gloss)
    hx, hy, hr = c - int(r * 0.45), c - int(r * 0.5), int(r * 0.2)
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


def motorbike(name):
    ch, hue, sat, val, badge = BIKES[name]
    if callable(ch):
        drawn = ch().im
        bike = drawn.crop(drawn.getbbox())
    else:
        bike = recolor(glyph(ch), hue=hue, sat=sat, val=val)
    p = Pic()
    p.paste(bike, (0, 84, 300, 300))
    n = NUMBERS.index(name) + 1
    cx, cy, r = 68, 66, 66
    p.circle(cx, cy, r, shade(badge + (255,), 0.7))
    p.circle(cx, cy, r - 6, badge + (255,))
    p.circle(cx, cy, r - 15, (255, 255, 255, 255))
    font = CONDENSED_BOLD_FONT if n >= 10 else BOLD_FONT
    p.text((cx, cy + 3), str(n), 84 if n < 10 else 68, shade(badge + (255,), 0.75), font=font)
    return p
