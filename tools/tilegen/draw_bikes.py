"""Two drawn motorbike shapes the emoji set lacks: a chopper and a dirt bike."""
import math

from canvas import Pic

CHROME, CHROME_DARK = (206, 212, 222, 255), (140, 148, 162, 255)
TYRE = (40, 40, 46, 255)


def _wheel(p, cx, cy, r, rim, spokes=8, knobs=False):
    if knobs:
        for i in range(20):
            a = math.radians(i * 18)
            p.circle(cx + (r - 2) * math.cos(a), cy + (r - 2) * math.sin(a), 7, TYRE)
    p.circle(cx, cy, r, TYRE)
    p.circle(cx, cy, r * 0.68, rim)
    p.circle(cx, cy, r * 0.6, (236, 238, 242, 255))
    for i in range(spokes):
        a = math.radians(i * 180 / spokes)
        dx, dy = r * 0.6 * math.cos(a), r * 0.6 * math.sin(a)
        p.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], CHROME_DARK, 3)
    p.circle(cx, cy, r * 0.16, rim)


def chopper():
    """Long raked fork, tall bars, low seat: black tank with a red flame stripe."""
    p = Pic()
    black, red = (34, 34, 40, 255), (222, 48, 40, 255)
    p.line([(250, 236), (196, 118)], CHROME_DARK, 12)               # fork
    p.line([(250, 236), (196, 118)], CHROME, 7)
    _wheel(p, 70, 232, 54, CHROME_DARK)
    _wheel(p, 252, 240, 44, CHROME_DARK, spokes=10)
    p.line([(70, 232), (130, 214), (196, 128)], black, 14)           # frame
    p.line([(70, 232), (100, 176)], black, 12)
    p.line([(160, 222), (30, 244)], CHROME_DARK, 14)                 # exhaust
    p.line([(160, 222), (30, 244)], CHROME, 9)
    for x in (124, 152):                                             # V-twin
        p.rect((x, 176, x + 26, 226), CHROME_DARK, r=6)
        for y in range(182, 222, 9):
            p.rect((x - 3, y, x + 29, y + 4), CHROME, r=2)
    p.chord((10, 170, 130, 290), 190, 350, black)                    # rear fender
    p.ellipse((118, 122, 214, 182), black)                           # tank
    p.poly([(130, 156), (186, 136), (172, 152), (206, 146), (158, 172)], red)
    p.ellipse((140, 130, 172, 142), (110, 110, 124, 255))
    p.rect((60, 158, 136, 184), (120, 72, 40, 255), r=12)            # seat
    p.line([(66, 166), (54, 118)], CHROME, 8)                        # sissy bar
    p.line([(196, 122), (186, 70), (214, 64)], CHROME, 7)            # ape bars
    p.line([(208, 64), (226, 62)], black, 10)
    p.circle(214, 134, 15, CHROME_DARK)                              # lamp
    p.circle(216, 134, 10, (255, 226, 120, 255))
    return p


def dirt_bike():
    """Tall, knobby tyres, high fender, upswept tail: orange plastics."""
    p = Pic()
    body, dark = (255, 120, 20, 255), (196, 80, 10, 255)
    p.line([(236, 236), (212, 124)], (230, 180, 60, 255), 12)        # fork
    _wheel(p, 68, 236, 48, CHROME_DARK, knobs=True)
    _wheel(p, 236, 236, 48, CHROME_DARK, knobs=True)
    p.line([(68, 236), (146, 214)], (96, 100, 112, 255), 12)          # swing arm
    p.rect((122, 182, 178, 230), (90, 94, 106, 255), r=8)             # engine
    p.rect((130, 190, 170, 204), (130, 136, 150, 255), r=4)
    p.line([(160, 200), (110, 158), (48, 150)], CHROME_DARK, 10)      # high exhaust
    p.poly([(20, 124), (112, 140), (120, 166), (36, 150)], body)      # tail
    p.poly([(112, 136), (206, 124), (198, 186), (128, 194)], body)    # shroud
    p.poly([(150, 146), (196, 138), (190, 170), (156, 176)], dark)
    p.rect((78, 126, 190, 142), (34, 34, 40, 255), r=8)               # seat
    p.poly([(192, 150), (270, 146), (282, 160), (200, 166)], body)    # front fender
    p.line([(212, 128), (204, 96)], (34, 34, 40, 255), 8)             # bars
    p.line([(188, 96), (226, 90)], (34, 34, 40, 255), 8)
    p.poly([(214, 106), (246, 112), (236, 146), (214, 140)], (250, 250, 250, 255))  # plate
    return p
