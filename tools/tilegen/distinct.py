#!/usr/bin/env python3
"""Tells how far apart the ten pictures of each theme are at the size a tile
shows them, in greyscale and as a deuteranope sees them.

Each picture is laid on the white tile face and reduced to the on-screen
picture side (56 px on a 540x960 and on a 540x1170 phone: tiles 70 px apart,
the picture 0.8 of that), then turned into one of two views:

  grey    relative luminance from linear RGB as CIE L*: lightness and shape only
  deuter  the Machado, Oliveira and Fernandes (2009) deuteranopia matrix at
          severity 1.0 applied in linear RGB, then CIE L*a*b*

The distance of a pair is a simplified S-CIELAB: both views are blurred with a
Gaussian of sigma 1 px at that size (strokes thinner than about two pixels
merge, as at a glance on a phone held at arm's length), then the CIE76
difference (in grey the L* difference) of every pixel is averaged over the
pixels where either picture has ink, so that the white around two small
pictures does not make them look alike. About 2 is the least difference seen
between two flat patches; two pictures drawn alike in shape and lightness
stay in the low units whatever their small details.

Prints the closest pair of every theme and view and flags it when under the
threshold (default 12: on the pair sheets nearly every pair below it looked
alike at tile size, nearly every pair above it was told apart by shape or
lightness). France and Italy are real flags and are not compared. Exits 1
when a pair is under the threshold.
"""
import argparse
import itertools
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue import THEMES  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
EXEMPT = {('National_Flag', frozenset({'Italy', 'French'}))}

# Machado et al. 2009, deuteranomaly at severity 1.0, for linear RGB.
DEUTERANOPE = np.array([[0.367322, 0.860646, -0.227968],
                        [0.280085, 0.672501, 0.047413],
                        [-0.011820, 0.042940, 0.961790]])
# linear sRGB to XYZ (D65)
TO_XYZ = np.array([[0.4124, 0.3576, 0.1805],
                   [0.2126, 0.7152, 0.0722],
                   [0.0193, 0.1192, 0.9505]])
WHITE_XYZ = TO_XYZ.sum(axis=1)


def linear(rgb8):
    c = rgb8 / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def _f(t):
    return np.where(t > (6 / 29) ** 3, np.cbrt(t), t / (3 * (6 / 29) ** 2) + 4 / 29)


def lab(lin):
    xyz = lin @ TO_XYZ.T / WHITE_XYZ
    fx, fy, fz = _f(xyz[..., 0]), _f(xyz[..., 1]), _f(xyz[..., 2])
    return np.stack([116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)], axis=-1)


def view(lin, name):
    if name == 'grey':
        y = lin @ TO_XYZ[1]
        return (116 * _f(y) - 16)[..., None]
    return lab(np.clip(lin @ DEUTERANOPE.T, 0, 1))


def gaussian_blur(a, sigma):
    r = int(3 * sigma + 0.5)
    x = np.arange(-r, r + 1)
    k = np.exp(-x * x / (2 * sigma * sigma))
    k /= k.sum()
    pad = np.pad(a, ((r, r), (r, r), (0, 0)), mode='edge')
    rows = sum(k[i] * pad[:, i:i + a.shape[1]] for i in range(len(k)))
    return sum(k[i] * rows[i:i + a.shape[0]] for i in range(len(k)))


class Shown:
    """One picture as the tile shows it: the view, blurred, and where it has ink."""

    def __init__(self, path, px, view_name, sigma):
        pic = Image.open(path).convert('RGBA')
        face = Image.new('RGBA', pic.size, (255, 255, 255, 255))
        face.alpha_composite(pic)
        small = face.convert('RGB').resize((px, px), Image.BOX)
        self.lin = linear(np.asarray(small, dtype=np.float64))
        self.view = gaussian_blur(view(self.lin, view_name), sigma)
        alpha = np.asarray(pic.getchannel('A').resize((px, px), Image.BOX), dtype=np.float64)
        self.ink = gaussian_blur(alpha[..., None] / 255, sigma)[..., 0] > 0.5


def distance(a, b):
    """Mean difference over the pixels where either picture is drawn, so that
    the white around two small pictures does not make them look alike."""
    diff = np.sqrt(((a.view - b.view) ** 2).sum(axis=-1))
    return float(diff[a.ink | b.ink].mean())


def theme_pairs(theme, names, assets, px, view_name, sigma):
    shown = {n: Shown(os.path.join(assets, theme, n + '.png'), px, view_name, sigma)
             for n in names}
    pairs = []
    for a, b in itertools.combinations(names, 2):
        if (theme, frozenset({a, b})) in EXEMPT:
            continue
        pairs.append((distance(shown[a], shown[b]), a, b))
    return sorted(pairs), shown


def to_srgb8(lin):
    c = np.clip(lin, 0, 1)
    c = np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)
    return (c * 255 + 0.5).astype(np.uint8)


def as_seen(shown, view_name):
    """The unblurred view as an RGB image, for looking at a pair."""
    if view_name == 'grey':
        y = shown.lin @ TO_XYZ[1]
        return to_srgb8(np.repeat(y[..., None], 3, axis=-1))
    return to_srgb8(shown.lin @ DEUTERANOPE.T)


def pair_strip(pairs, shown, view_name, count=6, zoom=2):
    """The closest pairs side by side, each at tile size times zoom."""
    px = next(iter(shown.values())).lin.shape[0] * zoom
    cell = 2 * px + 24
    strip = Image.new('RGB', (cell * count, px + 20), (90, 96, 110))
    draw = ImageDraw.Draw(strip)
    for i, (d, a, b) in enumerate(pairs[:count]):
        for j, n in enumerate((a, b)):
            im = Image.fromarray(as_seen(shown[n], view_name)).resize((px, px), Image.NEAREST)
            strip.paste(im, (i * cell + 8 + j * (px + 4), 4))
        draw.text((i * cell + 8, px + 6), '%.1f' % d, fill=(255, 255, 255))
    return strip


def write_sheet(strips, path):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    sheet = Image.new('RGB', (max(s.width for s in strips), sum(s.height for s in strips)))
    y = 0
    for s in strips:
        sheet.paste(s, (0, y))
        y += s.height
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--assets', default=os.path.join(REPO, 'assets'),
                    help='where the pictures are (default: the repository\'s assets/)')
    ap.add_argument('--px', type=int, nargs='+', default=[56],
                    help='on-screen picture sides to check (default 56)')
    ap.add_argument('--sigma', type=float, default=1.0, help='blur in px at that size')
    ap.add_argument('--threshold', type=float, default=12.0, help='flag pairs closer than this')
    ap.add_argument('--all', action='store_true', help='print every pair, closest first')
    ap.add_argument('--theme', default=None, help='only this theme')
    ap.add_argument('--sheets', default=None,
                    help='write pairs_<Theme>.png there: the closest pairs of each view, at 2x')
    args = ap.parse_args()

    under = 0
    print('%-14s %-7s %4s  %-32s %s' % ('theme', 'view', 'px', 'closest pair', 'distance'))
    for theme, items in THEMES:
        if args.theme and theme != args.theme:
            continue
        names = [n for n, _ in items]
        strips = []
        for view_name, px in itertools.product(('grey', 'deuter'), args.px):
            pairs, shown = theme_pairs(theme, names, args.assets, px, view_name, args.sigma)
            if args.sheets:
                strips.append(pair_strip(pairs, shown, view_name))
            d, a, b = pairs[0]
            flag = '' if d >= args.threshold else '  UNDER %g' % args.threshold
            under += d < args.threshold
            print('%-14s %-7s %4d  %-32s %6.2f%s' % (theme, view_name, px, a + ' / ' + b, d, flag))
            if args.all:
                for d2, a2, b2 in pairs[1:]:
                    print('%-14s %-7s %4d  %-32s %6.2f' % ('', '', px, a2 + ' / ' + b2, d2))
        if args.sheets:
            write_sheet(strips, os.path.join(args.sheets, 'pairs_%s.png' % theme))
    return 1 if under else 0


if __name__ == '__main__':
    sys.exit(main())
