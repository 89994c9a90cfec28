"""Pictures redrawn so that no two of a theme differ by colour alone: the tennis
and badminton rackets (unlike heads, shafts and balls, leaning opposite ways),
the koala (with a eucalyptus sprig) and the mouse (big ears, pointed snout)."""
import math

from PIL import Image

from canvas import K, Pic, glyph

WHITE = (255, 255, 255, 255)
INK = (52, 40, 44, 255)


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
    """Huge round ears, a head narrowing to a pointed pink-tipped snout, whiskers."""
    p = Pic()
    fur, fur_dark = (176, 170, 180, 255), (128, 122, 136, 255)
    ear, ear_in = fur_dark, (255, 170, 186, 255)
    for cx in (70, 230):
        p.circle(cx, 88, 70, ear)
        p.circle(cx, 90, 50, ear_in)
    p.poly([(66, 128), (234, 128), (178, 250), (150, 270), (122, 250)], fur)
    p.ellipse((60, 70, 240, 210), fur)
    p.ellipse((96, 150, 204, 262), (222, 218, 226, 255))              # muzzle
    p.circle(150, 262, 16, (240, 110, 140, 255))                       # nose tip
    p.circle(146, 257, 5, (255, 200, 214, 255))
    for cx in (112, 188):
        p.circle(cx, 146, 15, INK)
        p.circle(cx + 5, 141, 5, WHITE)
    for sgn in (-1, 1):
        for dy in (-10, 6, 22):
            p.line([(150 + sgn * 40, 232), (150 + sgn * 128, 222 + dy * 1.6)], (90, 84, 96, 255), 3)
    p.rect((140, 276, 160, 296), WHITE, r=4)                           # teeth
    p.line([(150, 278), (150, 294)], (200, 196, 204, 255), 2)
    return p
