"""Drawing primitives: supersampled masks, fills, gradients, shadows, gloss, text.

Shapes are drawn as 4x masks and reduced, so edges are smooth at the final
size; colour is then poured through the mask. Nothing is random.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

import style

K = 4  # supersampling factor


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def blank(size):
    return Image.new('RGBA', size, (0, 0, 0, 0))


def _reduce(big, size):
    return big.resize(size, Image.LANCZOS)


def mask(size, paint):
    """A smooth L mask: paint(draw, k) draws in white at k times the size."""
    big = Image.new('L', (size[0] * K, size[1] * K), 0)
    paint(ImageDraw.Draw(big), K)
    return _reduce(big, size)


def rrect(size, box, r):
    return mask(size, lambda d, k: d.rounded_rectangle([v * k for v in box], r * k, fill=255))


def ellipse(size, box):
    return mask(size, lambda d, k: d.ellipse([v * k for v in box], fill=255))


def polygon(size, pts):
    return mask(size, lambda d, k: d.polygon([(x * k, y * k) for x, y in pts], fill=255))


def lines(size, pts, width, closed=False):
    """A stroked polyline with round joints and round caps."""
    def paint(d, k):
        p = [(x * k, y * k) for x, y in (pts + [pts[0]] if closed else pts)]
        d.line(p, fill=255, width=round(width * k), joint='curve')
        r = width * k / 2
        for x, y in p:
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return mask(size, paint)


def arc(size, box, start, end, width):
    def paint(d, k):
        d.arc([v * k for v in box], start, end, fill=255, width=round(width * k))
        cx, cy = (box[0] + box[2]) / 2 * k, (box[1] + box[3]) / 2 * k
        rad = ((box[2] - box[0]) / 2 - width / 2) * k
        r = width * k / 2
        for a in (start, end):
            x = cx + rad * math.cos(math.radians(a))
            y = cy + rad * math.sin(math.radians(a))
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return mask(size, paint)


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def cut(m, hole):
    return ImageChops.subtract(m, hole)


def clip(m, by):
    return ImageChops.multiply(m, by)


def grow(m, px):
    """The mask widened by px, with a smooth edge: a Gaussian blur of sigma
    px/1.5 falls to 6.7 % at distance px from a straight edge; a steep ramp
    around that level puts the new edge there."""
    if px <= 0:
        return m
    sigma = px / 1.5
    b = m.filter(ImageFilter.GaussianBlur(sigma))
    gain = 7.7 * sigma
    ramp = b.point(lambda v: max(0, min(255, round((v - 17) * gain + 128))))
    return ImageChops.lighter(m, ramp)


def shift(m, dx, dy):
    out = Image.new(m.mode, m.size, 0)
    out.paste(m, (dx, dy))
    return out


def scale_alpha(m, a):
    return m.point(lambda v: v * a // 255)


def solid(size, colour):
    return Image.new('RGBA', size, tuple(colour[:3]) + (255,))


def vgrad(size, top, bottom, y0=0, y1=None):
    """Vertical gradient from top (at row y0) to bottom (at row y1)."""
    w, h = size
    y1 = h if y1 is None else y1
    col = Image.new('RGBA', (1, h))
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        col.putpixel((0, y), mix(top, bottom, t) + (255,))
    return col.resize(size, Image.NEAREST)


def radial(size, inner, outer, cx=None, cy=None, radius=None):
    w, h = size
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    radius = radius or math.hypot(w, h) / 2
    small = (max(1, w // 4), max(1, h // 4))
    im = Image.new('RGBA', small)
    for y in range(small[1]):
        for x in range(small[0]):
            t = min(1.0, math.hypot(x * 4 - cx, y * 4 - cy) / radius)
            im.putpixel((x, y), mix(inner, outer, t) + (255,))
    return im.resize(size, Image.BICUBIC)


def pour(im, m, paint):
    """Composite paint (a colour or an RGBA image) onto im through mask m."""
    if isinstance(paint, tuple):
        paint = solid(im.size, paint)
        alpha = m
    else:
        alpha = ImageChops.multiply(m, paint.getchannel('A'))
    layer = paint.copy()
    layer.putalpha(alpha)
    im.alpha_composite(layer)
    return im


def pour_alpha(im, m, colour, a):
    return pour(im, scale_alpha(m, a), colour)


def edge_fade(size, n=10):
    """255 inside, falling to 0 over n px at the picture's edges."""
    w, h = size
    m = Image.new('L', size, 255)
    d = ImageDraw.Draw(m)
    for i in range(min(n, w // 2, h // 2)):
        d.rectangle((i, i, w - 1 - i, h - 1 - i), outline=round(255 * i / n))
    return m


def shadow(im, m, level='mid', colour=None):
    """A soft drop shadow; it fades out before the sprite's edge, so no shadow
    is ever cut off in a straight line."""
    dy, blur, a = style.SHADOW[level]
    s = shift(m, 0, dy).filter(ImageFilter.GaussianBlur(blur))
    return pour_alpha(im, clip(s, edge_fade(im.size)), colour or style.NEUTRAL['shadow'], a)


def gloss(im, face, box, r, a=110):
    """A white highlight over the top part of a face, clipped to the face."""
    hi = rrect(im.size, box, r)
    fade = vgrad(im.size, (255, 255, 255), (255, 255, 255), box[1], box[3])
    ramp = Image.new('L', (1, im.size[1]))
    for y in range(im.size[1]):
        t = min(1.0, max(0.0, (y - box[1]) / max(1, box[3] - box[1])))
        ramp.putpixel((0, y), round(a * (1 - t) ** 1.4))
    fade.putalpha(ramp.resize(im.size, Image.NEAREST))
    return pour(im, clip(hi, face), fade)


def font(size, bold=True):
    return ImageFont.truetype(style.FONT_BOLD if bold else style.FONT_REGULAR, size,
                              index=style.FONT_INDEX_SC)


def text_mask(size, text, fnt, centre, spacing=0):
    """Mask of a line of text centred on centre (x, y) of the ink box."""
    m = Image.new('L', size, 0)
    d = ImageDraw.Draw(m)
    widths = [d.textlength(ch, font=fnt) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    box = d.textbbox((0, 0), text, font=fnt)
    x = centre[0] - total / 2
    y = centre[1] - (box[1] + box[3]) / 2
    for ch, w in zip(text, widths):
        d.text((x, y), ch, font=fnt, fill=255)
        x += w + spacing
    return m


def save(im, path):
    # fixed options and no metadata so a rerun writes identical bytes
    im.save(path, optimize=True)
