"""Board panels and the tile prefab sprites."""
import math

from PIL import Image, ImageDraw

from canvas import soft_blur

BOARD = (960, 1260)


def _rounded(size, box, radius, fill, outline=None, width=0, k=4):
    big = Image.new('RGBA', (size[0] * k, size[1] * k), (0, 0, 0, 0))
    ImageDraw.Draw(big).rounded_rectangle([v * k for v in box], radius * k, fill=fill,
                                          outline=outline, width=width * k)
    return big.resize(size, Image.LANCZOS)


def board_panel(tint, border, size=BOARD):
    """A card under the tiles, near opaque so the board reads as one clean surface over any
    backdrop, framed in the theme's colour with a light rim."""
    w, h = size
    face = tuple(round(c + (255 - c) * 0.45) for c in tint)
    im = _rounded(size, (2, 2, w - 3, h - 3), 44, face + (248,), border + (255,), 7)
    im.alpha_composite(_rounded(size, (12, 12, w - 13, h - 13), 36, (0, 0, 0, 0),
                                (255, 255, 255, 150), 3))
    return im


def white_tile():
    size = (150, 150)
    im = _rounded(size, (4, 4, 146, 146), 22, (196, 204, 218, 255))       # bevel
    im.alpha_composite(_rounded(size, (4, 4, 146, 140), 22, (255, 255, 255, 255)))
    sheen = _rounded(size, (10, 8, 140, 60), 18, (255, 255, 255, 0))
    edge = _rounded(size, (4, 4, 146, 140), 22, (0, 0, 0, 0), (226, 230, 238, 255), 1)
    im.alpha_composite(sheen)
    im.alpha_composite(edge)
    return im


def select_frame():
    """Golden glow around the tile edge; the tile face is 355 px here (2.5x)."""
    size = (375, 375)
    k = 4
    big = Image.new('RGBA', (size[0] * k, size[1] * k), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([v * k for v in (10, 10, 365, 365)], 55 * k,
                        outline=(255, 190, 40, 255), width=26 * k)
    glow = soft_blur(big, 7 * k)
    frame = Image.new('RGBA', big.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(frame)
    fd.rounded_rectangle([v * k for v in (14, 14, 361, 361)], 52 * k,
                         outline=(255, 200, 40, 255), width=16 * k)
    fd.rounded_rectangle([v * k for v in (19, 19, 356, 356)], 47 * k,
                         outline=(255, 240, 150, 255), width=5 * k)
    out = Image.new('RGBA', big.size, (0, 0, 0, 0))
    out.alpha_composite(glow)
    out.alpha_composite(glow)
    out.alpha_composite(frame)
    return out.resize(size, Image.LANCZOS)


def link_strip():
    w, h = 64, 32
    im = Image.new('RGBA', (w, h))
    for y in range(h):
        t = abs((y + 0.5) - h / 2) / (h / 2)        # 0 at the middle, 1 at the edge
        a = 255 if t < 0.2 else round(255 * math.exp(-((t - 0.2) / 0.33) ** 2))
        for x in range(w):
            im.putpixel((x, y), (255, 255, 255, a))
    return im

