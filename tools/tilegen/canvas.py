"""Drawing helpers shared by the picture generators.

Everything is drawn four times larger than the final file and reduced with a
Lanczos filter at the end: Pillow's shape drawing has no anti-aliasing of its
own, and this gives clean edges at tile size.
"""
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'
BOLD_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
CONDENSED_BOLD_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf'

K = 4          # supersampling factor
SIZE = 300     # picture side in final pixels
FILL = 0.88    # share of the side the picture's longer edge takes

_emoji_font = None


def emoji_font():
    global _emoji_font
    if _emoji_font is None:
        # The colour bitmaps exist only at this strike size.
        _emoji_font = ImageFont.truetype(EMOJI_FONT, 109, layout_engine=ImageFont.Layout.RAQM)
    return _emoji_font


def glyph(text):
    """The emoji glyph (or ligature such as a flag) cropped to its ink."""
    im = Image.new('RGBA', (400, 200), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((20, 20), text, font=emoji_font(), embedded_color=True)
    box = im.getbbox()
    if box is None:
        raise ValueError('no glyph for %r' % text)
    return im.crop(box)


def recolor(im, hue=0, sat=1.0, val=1.0, min_sat=40, hues=None):
    """Shifts hue (0..255 turn) and scales saturation and value of the
    coloured pixels only, so black tyres and white highlights stay put.
    hues=(lo, hi) limits the change to that hue band (wrapping allowed)."""
    alpha = im.getchannel('A')
    h, s, v = im.convert('RGB').convert('HSV').split()
    mask = s.point(lambda x: 255 if x >= min_sat else 0)
    if hues is not None:
        lo, hi = hues
        inside = (lambda x: lo <= x <= hi) if lo <= hi else (lambda x: x >= lo or x <= hi)
        band = h.point(lambda x: 255 if inside(x) else 0)
        mask = Image.composite(mask, Image.new('L', mask.size, 0), band)
    h2 = h.point(lambda x: (x + hue) % 256)
    s2 = s.point(lambda x: max(0, min(255, int(x * sat))))
    v2 = v.point(lambda x: max(0, min(255, int(x * val))))
    shifted = Image.merge('HSV', (h2, s2, v2)).convert('RGB')
    out = Image.composite(shifted, im.convert('RGB'), mask)
    out.putalpha(alpha)
    return out


def tint(im, colour, ref, max_sat=40, lo=60, hi=235):
    """Colours the grey pixels (saturation under max_sat, value in lo..hi):
    a grey of value ref becomes colour, lighter and darker greys keep their
    share of it, so the glyph's shading stays; white and black stay put."""
    alpha = im.getchannel('A')
    rgb = im.convert('RGB')
    _, s, v = rgb.convert('HSV').split()
    grey = Image.eval(s, lambda x: 255 if x < max_sat else 0)
    band = Image.eval(v, lambda x: 255 if lo <= x <= hi else 0)
    mask = Image.composite(grey, Image.new('L', im.size, 0), band)
    bands = [Image.eval(v, lambda x, c=c: max(0, min(255, round(c * x / ref)))) for c in colour]
    out = Image.composite(Image.merge('RGB', bands), rgb, mask)
    out.putalpha(alpha)
    return out


def fit_to_tile(im, fill=FILL, size=SIZE):
    """Crops to the ink and centres it so its longer edge spans fill * size."""
    box = im.getchannel('A').point(lambda a: 255 if a > 8 else 0).getbbox()
    im = im.crop(box)
    target = fill * size
    scale = target / max(im.width, im.height)
    w = max(1, round(im.width * scale))
    h = max(1, round(im.height * scale))
    im = im.resize((w, h), Image.LANCZOS)
    out = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    out.alpha_composite(im, ((size - w) // 2, (size - h) // 2))
    return out


def _s(v):
    return v * K


def _pts(pts):
    return [(x * K, y * K) for x, y in pts]


class Pic:
    """A 300-unit square drawn at K times the resolution."""

    def __init__(self, side=SIZE):
        self.side = side
        self.fill = FILL  # share of the tile picture the drawing's longer edge takes
        self.im = Image.new('RGBA', (side * K, side * K), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    # Shapes take coordinates in final units.
    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse([_s(v) for v in box], fill=fill, outline=outline, width=_s(width))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rect(self, box, fill=None, r=0, outline=None, width=0):
        self.d.rounded_rectangle([_s(v) for v in box], radius=_s(r), fill=fill,
                                 outline=outline, width=_s(width))

    def poly(self, pts, fill=None, outline=None, width=0):
        self.d.polygon(_pts(pts), fill=fill)
        if outline:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width):
        """Polyline with round joins and caps."""
        self.d.line(_pts(pts), fill=fill, width=_s(width), joint='curve')
        for x, y in (pts[0], pts[-1]):
            self.circle(x, y, width / 2, fill=fill)

    def pie(self, box, start, end, fill):
        self.d.pieslice([_s(v) for v in box], start, end, fill=fill)

    def chord(self, box, start, end, fill):
        self.d.chord([_s(v) for v in box], start, end, fill=fill)

    def arc(self, box, start, end, fill, width):
        self.d.arc([_s(v) for v in box], start, end, fill=fill, width=_s(width))

    def text(self, xy, s, size, fill, font=BOLD_FONT, anchor='mm'):
        f = ImageFont.truetype(font, _s(size))
        self.d.text(_pts([xy])[0], s, font=f, fill=fill, anchor=anchor)

    def paste(self, im, box):
        """Pastes an image scaled to fit box (final units), centred in it."""
        x0, y0, x1, y1 = [_s(v) for v in box]
        scale = min((x1 - x0) / im.width, (y1 - y0) / im.height)
        w, h = round(im.width * scale), round(im.height * scale)
        im = im.resize((w, h), Image.LANCZOS)
        self.im.alpha_composite(im, (int((x0 + x1 - w) / 2), int((y0 + y1 - h) / 2)))

    def emoji(self, text, box, **recolor_args):
        g = glyph(text)
        if recolor_args:
            g = recolor(g, **recolor_args)
        self.paste(g, box)

    def layer(self):
        """A blank layer of the same size; merge it back with over()."""
        return Pic(self.side)

    def over(self, other, blur=0, clip=None):
        im = other.im
        if blur:
            im = soft_blur(im, _s(blur))
        if clip is not None:
            a = Image.composite(im.getchannel('A'), Image.new('L', im.size, 0), clip)
            im = im.copy()
            im.putalpha(a)
        self.im.alpha_composite(im)

    def mask(self):
        return self.im.getchannel('A')

    def final(self):
        return fit_to_tile(self.im, self.fill)


def soft_blur(im, radius):
    """Gaussian blur on premultiplied colour, so clear pixels do not bleed
    black into the soft edge."""
    return im.convert('RGBa').filter(ImageFilter.GaussianBlur(radius)).convert('RGBA')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shade(c, f):
    """Darkens (f < 1) or lightens (f > 1) an RGB(A) colour."""
    if f <= 1:
        rgb = [int(v * f) for v in c[:3]]
    else:
        rgb = [int(v + (255 - v) * (f - 1)) for v in c[:3]]
    return tuple(rgb) + tuple(c[3:])
