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


def _tyre(p, cx, cy, r, rim, thick=0.68, spokes=8):
    """A wheel with a chosen tyre thickness (thick = rim radius share)."""
    p.circle(cx, cy, r, TYRE)
    p.circle(cx, cy, r * thick, rim)
    p.circle(cx, cy, r * (thick - 0.08), (236, 238, 242, 255))
    for i in range(spokes):
        a = math.radians(i * 180 / spokes)
        dx, dy = r * (thick - 0.08) * math.cos(a), r * (thick - 0.08) * math.sin(a)
        p.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], CHROME_DARK, 3)
    p.circle(cx, cy, r * 0.15, rim)


def cruiser():
    """Long and low: deep valanced fenders, windshield, wide bars, fat tyres."""
    p = Pic()
    body, dark = (40, 96, 220, 255), (24, 60, 150, 255)
    p.line([(244, 232), (222, 140)], CHROME_DARK, 12)                # short fork
    p.line([(244, 232), (222, 140)], CHROME, 7)
    _tyre(p, 62, 232, 50, CHROME_DARK, 0.6)
    _tyre(p, 244, 232, 50, CHROME_DARK, 0.6)
    p.chord((4, 172, 120, 288), 180, 330, body)                       # deep rear fender
    p.chord((186, 172, 302, 288), 200, 350, body)                     # deep front fender
    p.rect((112, 186, 176, 236), CHROME_DARK, r=10)                   # engine
    for y in range(192, 232, 9):
        p.rect((108, y, 180, y + 4), CHROME, r=2)
    p.line([(170, 236), (30, 252)], CHROME_DARK, 14)                  # long exhaust
    p.line([(170, 236), (30, 252)], CHROME, 8)
    p.ellipse((126, 138, 222, 188), body)                             # teardrop tank
    p.ellipse((142, 144, 196, 160), (140, 180, 255, 255))
    p.rect((48, 164, 140, 190), (92, 56, 32, 255), r=12)              # low seat
    p.rect((40, 150, 74, 184), (92, 56, 32, 255), r=10)               # passenger hump
    p.poly([(204, 92), (236, 86), (242, 148), (206, 140)], (190, 226, 255, 220))  # windshield
    p.line([(204, 92), (236, 86)], CHROME, 4)
    p.line([(222, 140), (200, 112), (176, 112)], CHROME, 7)           # wide bars
    p.circle(238, 156, 17, CHROME_DARK)                               # lamp
    p.circle(240, 156, 11, (255, 226, 120, 255))
    p.rect((10, 196, 52, 226), dark, r=8)                             # saddlebag
    return p


def sidecar():
    """A classic bike with a bullet-shaped sidecar and its own wheel in front."""
    p = Pic()
    body, dark = (40, 160, 70, 255), (24, 110, 44, 255)
    p.line([(196, 224), (176, 136)], CHROME, 9)                       # fork
    _tyre(p, 46, 224, 42, CHROME_DARK)
    _tyre(p, 196, 224, 42, CHROME_DARK)
    p.ellipse((82, 132, 168, 170), body)                              # tank
    p.rect((24, 140, 100, 160), (34, 34, 40, 255), r=8)               # seat
    p.line([(176, 138), (170, 108), (150, 104)], CHROME, 7)            # bars
    p.circle(184, 148, 12, (255, 226, 120, 255))
    # the sidecar: a low boat body on the near side, nose to the right
    _tyre(p, 250, 250, 30, CHROME_DARK)
    p.ellipse((118, 196, 298, 250), dark)
    p.ellipse((118, 192, 294, 244), body)
    p.rect((150, 176, 178, 204), (60, 60, 70, 255), r=8)              # seat back
    p.poly([(226, 178), (244, 174), (252, 200), (228, 200)], (190, 226, 255, 220))
    p.line([(136, 220), (280, 220)], (255, 255, 255, 180), 4)          # stripe
    return p


def moped():
    """Bicycle-like: big thin wheels, pedals, step-through frame, basket."""
    p = Pic()
    body = (0, 170, 190, 255)
    _tyre(p, 62, 226, 54, CHROME_DARK, 0.86, spokes=12)
    _tyre(p, 238, 226, 54, CHROME_DARK, 0.86, spokes=12)
    p.line([(62, 226), (130, 222), (214, 130)], body, 12)              # step-through frame
    p.line([(62, 226), (104, 150)], body, 10)                           # seat stay
    p.line([(238, 226), (214, 130)], CHROME, 8)                         # fork
    p.rect((112, 190, 160, 226), (90, 94, 106, 255), r=8)               # small engine
    p.circle(130, 230, 14, CHROME_DARK)                                 # crank and pedals
    p.line([(118, 246), (142, 214)], (60, 60, 70, 255), 6)
    p.rect((104, 246, 128, 254), (34, 34, 40, 255), r=3)
    p.rect((132, 206, 156, 214), (34, 34, 40, 255), r=3)
    p.rect((74, 140, 130, 156), (34, 34, 40, 255), r=8)                 # saddle
    p.line([(100, 156), (104, 176)], CHROME, 6)
    p.rect((28, 150, 80, 160), CHROME_DARK, r=3)                        # rear rack
    p.line([(214, 130), (206, 102), (186, 98)], CHROME, 6)              # bars
    p.rect((222, 112, 276, 150), (196, 140, 80, 255), r=6)              # basket
    for x in (232, 244, 256, 268):
        p.line([(x, 116), (x, 146)], (150, 100, 50, 255), 3)
    p.circle(216, 120, 9, (255, 226, 120, 255))
    return p


def touring():
    """Bulky tourer: big fairing, tall screen, top box and side cases."""
    p = Pic()
    body, dark = (130, 70, 200, 255), (88, 44, 140, 255)
    _tyre(p, 64, 236, 44, CHROME_DARK, 0.6)
    _tyre(p, 240, 236, 44, CHROME_DARK, 0.6)
    p.rect((108, 186, 190, 234), (90, 94, 106, 255), r=10)              # engine
    p.poly([(168, 132), (250, 120), (272, 176), (236, 216), (170, 206)], body)  # fairing
    p.poly([(206, 92), (236, 86), (254, 128), (214, 132)], (190, 226, 255, 220))  # screen
    p.circle(258, 172, 12, (255, 226, 120, 255))
    p.rect((84, 136, 186, 166), (34, 34, 40, 255), r=12)               # two-up seat
    p.rect((62, 122, 100, 156), (34, 34, 40, 255), r=10)               # backrest
    p.rect((20, 116, 76, 156), dark, r=12)                              # top box
    p.rect((24, 120, 72, 130), (255, 255, 255, 90), r=5)
    p.rect((20, 164, 108, 214), body, r=14)                             # side case
    p.rect((28, 172, 100, 184), (255, 255, 255, 80), r=6)
    p.line([(100, 200), (184, 210)], dark, 8)
    return p


def quad():
    """All-terrain quad: fat low tyres, flat racks front and back, saddle."""
    p = Pic()
    body, dark = (120, 130, 150, 255), (78, 86, 104, 255)
    _tyre(p, 66, 232, 54, CHROME_DARK, 0.5, spokes=5)
    _tyre(p, 236, 232, 54, CHROME_DARK, 0.5, spokes=5)
    for cx in (66, 236):                                                # tread blocks
        for i in range(12):
            a = math.radians(i * 30)
            p.rect((cx + 54 * math.cos(a) - 6, 232 + 54 * math.sin(a) - 6,
                    cx + 54 * math.cos(a) + 6, 232 + 54 * math.sin(a) + 6), TYRE, r=2)
    p.chord((4, 166, 128, 290), 180, 360, body)                        # rear fender
    p.chord((174, 166, 298, 290), 180, 360, body)                      # front fender
    p.rect((96, 180, 206, 222), dark, r=10)                             # body
    p.rect((108, 150, 196, 176), (34, 34, 40, 255), r=12)              # saddle
    for x0 in (10, 180):                                                # racks
        p.rect((x0, 156, x0 + 110, 166), (60, 60, 70, 255), r=4)
        for x in range(x0 + 10, x0 + 110, 22):
            p.line([(x, 160), (x, 176)], (60, 60, 70, 255), 4)
    p.line([(190, 170), (206, 120)], CHROME, 8)                         # steering
    p.line([(184, 116), (228, 116)], (34, 34, 40, 255), 9)
    p.circle(270, 186, 10, (255, 226, 120, 255))
    return p
