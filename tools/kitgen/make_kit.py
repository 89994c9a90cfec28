#!/usr/bin/env python3
"""Writes the UI kit: every sprite under assets/UI/, the two star sprites under
assets/Prefabs/, and a nine-slice sidecar <name>.png.json for sliced sprites.

Usage: make_kit.py [--assets DIR] [--sheet PATH] [--only NAME]
--sheet also writes a contact sheet of the whole kit for checking by eye.
"""
import argparse
import json
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import covers as CV  # noqa: E402
import draw as D  # noqa: E402
import pictures as P  # noqa: E402
import scenery as SC  # noqa: E402
import style as S  # noqa: E402
import widgets as W  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))

ICONS = ['pause', 'play', 'home', 'replay', 'next', 'close', 'settings', 'music', 'sound',
         'hint', 'back']


def _simple(fn):
    return lambda assets: (fn(), None)


def catalogue():
    """(resource path, maker) in sheet order; a maker returns (image, border)."""
    items = [
        ('UI/panel', lambda a: W.panel()),
        ('UI/panel_header', lambda a: W.panel_header()),
        ('UI/card', lambda a: W.card()),
        ('UI/card_on', lambda a: W.card('on')),
        ('UI/card_off', lambda a: W.card('off')),
        ('UI/band_on', lambda a: W.band(True)),
        ('UI/band_off', lambda a: W.band(False)),
        ('UI/dim', lambda a: W.dim()),
        ('UI/btn_primary', lambda a: W.button('primary')),
        ('UI/btn_secondary', lambda a: W.button('secondary')),
        ('UI/btn_danger', lambda a: W.button('danger')),
    ]
    for name in ICONS:
        items.append(('UI/icon_' + name, lambda a, n=name: W.icon(n)))
        items.append(('UI/icon_%s_off' % name, lambda a, n=name: W.icon(n, off=True)))
    items += [
        ('UI/toggle_on', lambda a: W.toggle(True)),
        ('UI/toggle_off', lambda a: W.toggle(False)),
        ('UI/progress_track', lambda a: W.progress_track()),
        ('UI/progress_fill', lambda a: W.progress_fill()),
        ('UI/progress_pill', lambda a: W.progress_pill()),
        ('UI/slider_handle', lambda a: W.slider_handle()),
        ('UI/badge_dot', lambda a: W.badge_dot()),
        ('UI/lock', lambda a: W.lock()),
        ('UI/check_inuse', lambda a: W.check_inuse()),
        ('UI/ribbon', lambda a: (P.ribbon(), [200, 80, 200, 60])),
        # Dark enough that a locked theme's white name reads on it.
        ('UI/ribbon_off', lambda a: (P.ribbon(D.darker(S.NEUTRAL['disabled'], 0.28)),
                                     [200, 80, 200, 60])),
        # Drawn at 1024 for its fine edges, kept at about the size a phone shows it: decoded
        # whole each time the unlock panel opens, and held while a level scene carries the panel.
        ('UI/light_rays', _simple(lambda: P.light_rays().resize((640, 640), Image.LANCZOS))),
        ('UI/banner_won', _simple(lambda: P.banner('won'))),
        ('UI/banner_lost', _simple(lambda: P.banner('lost'))),
        ('UI/banner_record', _simple(lambda: P.banner('record'))),
        ('UI/logo', _simple(P.logo)),
        ('UI/clock_icon', _simple(P.clock_icon)),
        ('UI/gold_icon', _simple(P.gold_icon)),
        ('UI/combo_burst', _simple(P.combo_burst)),
        ('UI/help_link', lambda a: (SC.help_link(a), None)),
        ('UI/particle_spark', lambda a: W.particle('spark')),
        ('UI/particle_star', lambda a: W.particle('star')),
        ('UI/particle_circle', lambda a: W.particle('circle')),
        ('Prefabs/ShowStar', lambda a: W.star(True)),
        ('Prefabs/HiddenStar', lambda a: W.star(False)),
        ('UI/bg_start', lambda a: (SC.bg_start(a), None)),
        ('UI/bg_loading', lambda a: (SC.bg_loading(a), None)),
    ]
    for theme in CV.COVER:
        items.append(('%s/%s' % (theme, theme), lambda a, t=theme: (CV.cover(a, t), None)))
    return items


def write(assets, path, im, border):
    out = os.path.join(assets, path + '.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    D.save(im, out)
    side = out + '.json'
    if border:
        with open(side, 'w') as f:
            f.write(json.dumps({'border': border}) + '\n')
    elif os.path.exists(side):
        os.remove(side)


def contact_sheet(made, path):
    """Every sprite on a checker so transparency shows, scaled to fit a cell."""
    cell, cols = 260, 8
    rows = (len(made) + cols - 1) // cols
    sheet = Image.new('RGBA', (cols * cell, rows * (cell + 30)), (250, 250, 250, 255))
    d = ImageDraw.Draw(sheet)
    fnt = D.font(18, bold=False)
    for i, (name, im) in enumerate(made):
        x, y = (i % cols) * cell, (i // cols) * (cell + 30)
        for cy in range(0, cell, 20):
            for cx in range(0, cell, 20):
                if (cx + cy) // 20 % 2:
                    d.rectangle((x + cx, y + cy, x + cx + 19, y + cy + 19), fill=(226, 226, 232))
        im = im.convert('RGBA')
        s = min(1.0, (cell - 16) / max(im.size))
        small = im.resize((max(1, round(im.size[0] * s)), max(1, round(im.size[1] * s))),
                          Image.LANCZOS)
        sheet.alpha_composite(small, (x + (cell - small.size[0]) // 2,
                                      y + (cell - small.size[1]) // 2))
        d.text((x + 6, y + cell + 4), '%s %dx%d' % (name, *im.size), font=fnt, fill=(40, 40, 60))
    sheet.convert('RGB').save(path)


def style_mismatches(assets):
    """Values of style.py that STYLE.md does not show on the row of their name."""
    with open(os.path.join(assets, 'UI', 'STYLE.md'), encoding='utf-8') as f:
        rows = [r for r in f.read().splitlines() if r.startswith('|')]

    def shown(name, value):
        return any(('| %s |' % name) in r and value in r for r in rows)
    wrong = []
    for table in (S.NEUTRAL, S.CONTROL, S.THEME_ACCENT):
        for name, rgb in table.items():
            hexa = '`#%02x%02x%02x`' % rgb
            if name != 'white' and not shown(name, hexa):
                wrong.append('%s %s' % (name, hexa))
    for name, (px, weight) in S.TYPE.items():
        if not shown(name, '| %d | %s |' % (px, weight)):
            wrong.append('type %s %d' % (name, px))
    return wrong


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', default=os.path.join(REPO, 'assets'))
    ap.add_argument('--sheet', default=None)
    ap.add_argument('--only', default=None, help='one resource path, for quick checks')
    args = ap.parse_args()
    wrong = style_mismatches(args.assets)
    if wrong:
        sys.exit('assets/UI/STYLE.md does not mirror style.py: ' + ', '.join(wrong))
    made = []
    for path, maker in catalogue():
        if args.only and path != args.only:
            continue
        im, border = maker(args.assets)
        write(args.assets, path, im, border)
        made.append((path, im))
    if args.sheet:
        contact_sheet(made, args.sheet)
    print(len(made), 'sprites written')


if __name__ == '__main__':
    main()
