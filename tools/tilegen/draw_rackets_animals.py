"""Pictures redrawn so that no two of a theme differ by colour alone: the tennis
and badminton rackets (unlike heads, shafts and balls, leaning opposite ways),
and four animals that looked alike: the koala (grey, with a eucalyptus
sprig), the mouse (pale, its whole body and tail, with a wedge of cheese), the
rabbit (caramel, long ears) and the cow (black and white, beside the cream
dog)."""
import math

from PIL import Image

from canvas import K, Pic, glyph, recolor, tint

WHITE = (255, 255, 255, 255)


def _rotated(p, deg):
    p.im = p.im.rotate(deg, resample=Image.BICUBIC, center=(150 * K, 150 * K))
    return p


def _strings(p, box, step, colour, width):
    """A string bed clipped to the ellipse box."""
    x0, y0, x1, y1 = box
    bed = p.layer()
    for x in range(int(x0), int(x1), step):
        bed.line([(x, y0), (x, y1)], colour, width)
    for y in range(int(y0), int(y1), step):
        bed.line([(x0, y), (x1, y)], colour, width)
    clip = Pic()
    clip.ellipse(box, WHITE)
    p.over(bed, clip=clip.mask())


def tennis_racket():
    """Wide round head, thick frame, open throat, short taped grip, big ball."""
    p = Pic()
    frame, dark = (232, 70, 50, 255), (170, 40, 30, 255)
    head = (70, 18, 230, 190)
    p.ellipse(head, dark)
    p.ellipse((78, 26, 222, 182), frame)
    p.ellipse((92, 40, 208, 168), (255, 250, 240, 255))
    _strings(p, (92, 40, 208, 168), 13, (120, 120, 130, 255), 3)
    p.poly([(128, 180), (150, 214), (172, 180), (164, 178), (150, 198), (136, 178)], dark)
    p.rect((138, 204, 162, 290), (40, 40, 48, 255), r=8)              # grip
    for y in range(212, 286, 14):
        p.line([(138, y), (162, y + 8)], (90, 90, 100, 255), 4)
    p.rect((134, 196, 166, 210), frame, r=4)
    _rotated(p, -28)
    ball = Pic()
    ball.circle(232, 226, 56, (196, 222, 40, 255))
    ball.circle(226, 220, 50, (214, 240, 60, 255))
    ball.arc((112, 174, 204, 266), -50, 50, WHITE, 8)
    ball.arc((248, 174, 340, 266), 130, 230, WHITE, 8)
    p.over(ball)
    return p


def badminton_racket():
    """Small teardrop head on a long thin shaft, and a big feathered shuttle."""
    p = Pic()
    frame = (40, 110, 220, 255)
    head = (110, 14, 190, 128)
    p.ellipse(head, frame)
    p.ellipse((116, 20, 184, 122), (250, 252, 255, 255))
    _strings(p, (116, 20, 184, 122), 9, (150, 160, 180, 255), 2)
    p.line([(150, 124), (150, 230)], (170, 176, 190, 255), 7)         # thin shaft
    p.poly([(142, 122), (158, 122), (152, 140), (148, 140)], frame)
    p.rect((140, 226, 160, 292), (250, 250, 250, 255), r=8)           # white grip
    p.rect((140, 226, 160, 292), None, r=8, outline=(170, 176, 190, 255), width=3)
    _rotated(p, 30)
    s = Pic()
    # shuttle beside the head: feather skirt opening to the upper right
    cx, cy = 186, 200
    a = math.radians(-50)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (cx + ux * 96, cy + uy * 96)
    skirt = [(cx + nx * 20, cy + ny * 20), (tip[0] + nx * 48, tip[1] + ny * 48),
             (tip[0] - nx * 48, tip[1] - ny * 48), (cx - nx * 20, cy - ny * 20)]
    s.poly(skirt, (236, 240, 248, 255), outline=(170, 176, 190, 255), width=4)
    for t in (-0.6, -0.2, 0.2, 0.6):
        s.line([(cx + nx * 20 * t, cy + ny * 20 * t),
                (tip[0] + nx * 48 * t, tip[1] + ny * 48 * t)], (190, 196, 210, 255), 3)
    s.line([(cx + ux * 40 + nx * 30, cy + uy * 40 + ny * 30),
            (cx + ux * 40 - nx * 30, cy + uy * 40 - ny * 30)], (220, 60, 60, 255), 6)
    s.circle(cx - ux * 4, cy - uy * 4, 24, (232, 150, 70, 255))      # cork
    s.circle(cx - ux * 6, cy - uy * 6, 17, (250, 196, 120, 255))
    p.over(s)
    return p


def koala():
    """The koala face with a eucalyptus sprig held under its chin."""
    p = Pic()
    p.paste(glyph('\U0001F428'), (20, 4, 280, 240))
    twig = (128, 92, 60, 255)
    p.line([(40, 262), (150, 240), (268, 214)], twig, 9)
    for x, y, deg, col in ((70, 256, 200, (80, 160, 90, 255)), (112, 244, 160, (96, 178, 104, 255)),
                           (160, 238, 210, (80, 160, 90, 255)), (206, 226, 150, (96, 178, 104, 255)),
                           (250, 216, 200, (80, 160, 90, 255)), (136, 246, 250, (70, 146, 84, 255)),
                           (228, 222, 250, (70, 146, 84, 255))):
        leaf = Pic()
        leaf.ellipse((x - 26, y - 11, x + 26, y + 11), col)
        leaf.line([(x - 22, y), (x + 22, y)], (60, 120, 70, 255), 2)
        leaf.im = leaf.im.rotate(deg - 180, resample=Image.BICUBIC, center=(x * K, y * K))
        p.over(leaf)
    return p


def mouse():
    """A pale mouse side on, its long pink tail curling, and a wedge of cheese."""
    p = Pic()
    p.paste(glyph('\U0001F401').transpose(Image.FLIP_LEFT_RIGHT), (0, 10, 236, 250))
    cheese, rind = (255, 206, 60, 255), (226, 160, 20, 255)
    p.poly([(176, 196), (292, 164), (292, 262), (176, 290)], rind)
    p.poly([(176, 196), (286, 166), (286, 256), (176, 282)], cheese)
    p.poly([(176, 196), (292, 164), (250, 150), (160, 178)], (255, 230, 120, 255))
    for x, y, r in ((204, 226, 12), (256, 206, 9), (246, 246, 10), (196, 264, 7)):
        p.circle(x, y, r, rind)
    return p


def rabbit():
    """The rabbit glyph with caramel fur instead of grey."""
    p = Pic()
    p.paste(tint(glyph('\U0001F430'), (206, 140, 84), 181), (0, 0, 300, 300))
    return p


def cow():
    """A black and white cow with a pink muzzle: the glyph's brown patches
    turned black, its pale grey white and its peach muzzle pink."""
    g = glyph('\U0001F42E')
    g = recolor(g, sat=0, val=0.28, min_sat=110, hues=(14, 28))     # brown patches
    g = tint(g, (250, 250, 248), 223, lo=200)                       # pale grey
    g = recolor(g, hue=-30, sat=0.9, val=1.0, min_sat=50, hues=(12, 24))  # muzzle
    p = Pic()
    p.paste(g, (0, 0, 300, 300))
    return p
