"""Level backdrops, board panels and the tile prefab sprites."""
import math

from PIL import Image, ImageDraw, ImageFilter

from canvas import soft_blur

SCREEN = (1242, 2208)
BOARD = (960, 1260)


def _gradient(size, top, bottom):
    w, h = size
    col = Image.new('RGB', (1, h))
    for y in range(h):
        t = y / (h - 1)
        col.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return col.resize(size, Image.NEAREST)


def theme_backdrop(top, bottom, motifs, size=SCREEN):
    """Calm gradient with a faint, evenly staggered pattern of the theme's pictures."""
    w, h = size
    im = _gradient(size, top, bottom).convert('RGBA')
    glow = Image.new('RGBA', size, (255, 255, 255, 0))
    d = ImageDraw.Draw(glow)
    for cx, cy, r in ((180, 260, 260), (1080, 760, 320), (240, 1500, 300), (1000, 2000, 280)):
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 255, 255, 46))
    im.alpha_composite(glow.filter(ImageFilter.GaussianBlur(90)))
    pattern = Image.new('RGBA', size, (0, 0, 0, 0))
    step_x, step_y, side = 250, 230, 150
    k = 0
    for row in range(-1, h // step_y + 2):
        for col in range(-1, w // step_x + 2):
            x = col * step_x + (step_x // 2 if row % 2 else 0)
            y = row * step_y
            m = motifs[k % len(motifs)].resize((side, side), Image.LANCZOS)
            m = m.rotate(14 if (row + col) % 2 else -14, resample=Image.BICUBIC)
            pattern.alpha_composite(m, (x - side // 2 + 60, y - side // 2 + 60))
            k += 3  # a stride coprime with ten spreads neighbours across the set
    alpha = pattern.getchannel('A').point(lambda a: a * 34 // 255)
    pattern.putalpha(alpha)
    im.alpha_composite(pattern)
    # a 128-colour palette keeps the file small; dithering hides banding
    return im.convert('RGB').quantize(128, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG)


def _rounded(size, box, radius, fill, outline=None, width=0, k=4):
    big = Image.new('RGBA', (size[0] * k, size[1] * k), (0, 0, 0, 0))
    ImageDraw.Draw(big).rounded_rectangle([v * k for v in box], radius * k, fill=fill,
                                          outline=outline, width=width * k)
    return big.resize(size, Image.LANCZOS)


def board_panel(tint, border, size=BOARD):
    w, h = size
    return _rounded(size, (2, 2, w - 3, h - 3), 40, tint + (168,), border + (200,), 4)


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

