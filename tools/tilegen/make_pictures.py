#!/usr/bin/env python3
"""Writes every tile picture, theme backdrop, board panel and tile sprite.

Usage: make_pictures.py [--assets DIR] [--sheets DIR]
--sheets also writes one contact sheet per theme (pictures on tile faces at
their in-game size) for checking the results by eye.
"""
import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backdrops  # noqa: E402
from canvas import fit_to_tile, glyph, recolor  # noqa: E402
from catalogue import PALETTE, THEMES  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def render(recipe):
    if callable(recipe):
        return recipe().final()
    if isinstance(recipe, tuple):
        text, args = recipe
        return fit_to_tile(recolor(glyph(text), **args))
    return fit_to_tile(glyph(recipe))


def save(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # fixed options and no metadata so a rerun writes identical bytes
    im.save(path, optimize=True)


def contact_sheet(pictures, tile):
    cell = 160
    sheet = Image.new('RGBA', (cell * 5 + 20, cell * 2 + 20), (120, 160, 200, 255))
    face = tile.resize((150, 150), Image.LANCZOS)
    for i, pic in enumerate(pictures):
        x, y = 10 + (i % 5) * cell + 5, 10 + (i // 5) * cell + 5
        sheet.alpha_composite(face, (x, y))
        small = pic.resize((120, 120), Image.LANCZOS)
        sheet.alpha_composite(small, (x + 15, y + 15))
    return sheet


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', default=os.path.join(REPO, 'assets'))
    ap.add_argument('--sheets', default=None)
    ap.add_argument('--only', default=None, help='one theme, for quick checks')
    args = ap.parse_args()

    prefabs = os.path.join(args.assets, 'Prefabs')
    tile = backdrops.white_tile()
    if not args.only:
        save(tile, os.path.join(prefabs, 'whiteBg.png'))
        save(backdrops.select_frame(), os.path.join(prefabs, 'select.png'))
        save(backdrops.link_strip(), os.path.join(prefabs, 'line.png'))

    for theme, items in THEMES:
        if args.only and theme != args.only:
            continue
        folder = os.path.join(args.assets, theme)
        pictures = []
        for name, recipe in items:
            pic = render(recipe)
            save(pic, os.path.join(folder, name + '.png'))
            pictures.append(pic)
        _, _, tint, border = PALETTE[theme]
        save(backdrops.board_panel(tint, border), os.path.join(folder, 'theme.png'))
        if args.sheets:
            os.makedirs(args.sheets, exist_ok=True)
            contact_sheet(pictures, tile).save(os.path.join(args.sheets, 'sheet_%s.png' % theme))
        print(theme, 'done')


if __name__ == '__main__':
    main()
