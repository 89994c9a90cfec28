#!/usr/bin/python3
"""Draws the web app's icons (page/icon-192.png, page/icon-512.png): two matching tiles from the
Fruit theme joined by a link line on the loading page's warm background; and the maskable one
(page/icon-maskable-512.png), the same drawing shrunk into the middle so that a launcher's round
or squircle cut leaves all of it. Run by hand with
Debian's python3-pil; the outputs are committed.  Usage: tools/web/make_icons.py"""
import math
import pathlib

from PIL import Image, ImageDraw

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parent.parent / 'assets'
K = 4  # drawn larger and reduced, for smooth edges
S = 512 * K


def background():
    im = Image.new('RGB', (S, S))
    top, bottom = (255, 207, 112), (255, 154, 60)
    draw = ImageDraw.Draw(im)
    for y in range(S):
        t = y / (S - 1)
        draw.line([(0, y), (S, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return im.convert('RGBA')


def tile(im, box, picture):
    x0, y0, x1, y1 = box
    shadow = Image.new('RGBA', im.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle((x0, y0 + 10 * K, x1, y1 + 10 * K), 28 * K,
                                             fill=(190, 95, 20, 120))
    im.alpha_composite(shadow)
    ImageDraw.Draw(im).rounded_rectangle(box, 28 * K, fill=(255, 255, 255, 255))
    side = int((x1 - x0) * 0.72)
    pic = Image.open(picture).convert('RGBA')
    pic = pic.crop(pic.getbbox())
    pic.thumbnail((side, side), Image.LANCZOS)
    im.alpha_composite(pic, (x0 + (x1 - x0 - pic.width) // 2, y0 + (y1 - y0 - pic.height) // 2))


# A launcher may cut a maskable icon down to the circle of this share of its side.
SAFE_ZONE = 0.8


def drawing():
    im = Image.new('RGBA', (S, S), (0, 0, 0, 0))
    w = 176 * K
    left = (56 * K, 196 * K, 56 * K + w, 196 * K + w)
    right = (S - 56 * K - w, 140 * K, S - 56 * K, 140 * K + w)
    # The link line runs over the top, one of the game's two-turn paths.
    line = [((left[0] + left[2]) // 2, left[1]), ((left[0] + left[2]) // 2, 84 * K),
            ((right[0] + right[2]) // 2, 84 * K), ((right[0] + right[2]) // 2, right[1])]
    glow = Image.new('RGBA', im.size, (0, 0, 0, 0))
    ImageDraw.Draw(glow).line(line, fill=(120, 220, 255, 150), width=30 * K, joint='curve')
    ImageDraw.Draw(glow).line(line, fill=(40, 150, 255, 255), width=14 * K, joint='curve')
    im.alpha_composite(glow)
    apple = ASSETS / 'Fruit' / 'apple.png'
    tile(im, left, apple)
    tile(im, right, apple)
    return im


def maskable(art):
    """`art` centred and scaled until its corners sit inside the safe zone, with a tenth of it
    to spare, on the full background."""
    art = art.crop(art.getchannel('A').point(lambda a: 255 if a > 8 else 0).getbbox())
    scale = 0.9 * SAFE_ZONE * S / math.hypot(art.width, art.height)
    art = art.resize((round(art.width * scale), round(art.height * scale)), Image.LANCZOS)
    im = background()
    im.alpha_composite(art, ((S - art.width) // 2, (S - art.height) // 2))
    return im


def save(im, name, size):
    im.resize((size, size), Image.LANCZOS).convert('RGB').save(HERE / 'page' / name, optimize=True)


def main():
    art = drawing()
    im = background()
    im.alpha_composite(art)
    for size in (512, 192):
        save(im, 'icon-%d.png' % size, size)
    save(maskable(art), 'icon-maskable-512.png', 512)


if __name__ == '__main__':
    main()
