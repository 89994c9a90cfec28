#!/usr/bin/env python3
"""Splits the game's files into packs the page fetches as they are needed.

Usage: make_packs.py ASSETS FONTS SITE MUSIC...

"core" holds what the game needs to start and show its loading screen (tables, scenes, templates,
the font and the loading screen's pictures); "UI" the sound effects and the other pictures the
start screen and the levels share (the interface, any theme picture a scene or template file
names); each theme's
folder (its tiles, tile back and backdrop, which is also its cover on the start screen) is a pack
named after it; "Level" holds the large pictures that only a level shows. MUSIC, paths below ASSETS, stay
out of every pack: the page fetches them when first played. Writes SITE/packs/NAME.data (the files
back to back) and SITE/packs.js, which names each pack's files and where they lie in it.
"""
import json
import os
import re
import sys

THEMES = ['Animal', 'National_Flag', 'Fruit', 'Sweetmeats', 'Cosmetics',
          'Movement', 'Outer_Space', 'Toy', 'Motorbike', 'Billiards']
# Shown only in a level: its result banners, combo burst, help picture and the new-theme rays.
LEVEL_ONLY = {'UI/banner_won.png', 'UI/banner_record.png', 'UI/banner_lost.png',
              'UI/combo_burst.png', 'UI/help_link.png', 'UI/light_rays.png'}


def named_by_scenes(assets):
    """Theme pictures that a scene or template file names itself: those load with the scene."""
    named = set()
    pattern = re.compile(r'"((?:%s)/[^"/]+)"' % '|'.join(THEMES))
    for rel, full in files_below(assets):
        if rel.endswith(('.scene', '.prefab')):
            with open(full, encoding='utf-8') as f:
                named.update(m + '.png' for m in pattern.findall(f.read()))
    return named


def named_by_loading(assets):
    """Pictures of the loading screen: the only ones the game draws before its first pack is in."""
    with open(os.path.join(assets, 'Scenes', 'Loading.scene'), encoding='utf-8') as f:
        return {m + '.png' for m in re.findall(r'"sprite"\s*:\s*"([^"]+)"', f.read())}


def pack_of(rel, named, loading):
    top = rel.split('/', 1)[0]
    if top in THEMES and rel not in named:
        return top
    if rel in LEVEL_ONLY:
        return 'Level'
    # The game starts on the core and its loading screen shows while the other pictures come, and
    # the sound effects: the start screen, which waits for this pack, is the first to load them.
    if rel.endswith(('.wav', '.ogg')) or (rel.endswith('.png') and rel not in loading):
        return 'UI'
    return 'core'


def files_below(root):
    for base, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            full = os.path.join(base, n)
            yield os.path.relpath(full, root).replace(os.sep, '/'), full


def main():
    assets, fonts, site, music = sys.argv[1], sys.argv[2], sys.argv[3], set(sys.argv[4:])
    packs, named, loading = {}, named_by_scenes(assets), named_by_loading(assets)
    for rel, full in files_below(assets):
        if rel in music or rel.endswith('.md'):
            continue
        packs.setdefault(pack_of(rel, named, loading), []).append(('/assets/' + rel, full))
    for rel, full in files_below(fonts):
        packs['core'].append(('/fonts/' + rel, full))
    os.makedirs(os.path.join(site, 'packs'), exist_ok=True)
    manifest = {}
    for name, files in sorted(packs.items()):
        url = 'packs/%s.data' % name
        entries, at = [], 0
        with open(os.path.join(site, url), 'wb') as out:
            for path, full in files:
                with open(full, 'rb') as f:
                    data = f.read()
                out.write(data)
                entries.append([path, at, at + len(data)])
                at += len(data)
        manifest[name] = {'url': url, 'size': at, 'files': entries}
    wasm = os.path.getsize(os.path.join(site, 'twintiles.wasm'))
    with open(os.path.join(site, 'packs.js'), 'w', encoding='utf-8') as f:
        f.write('var ttMusic = %s;\n' % json.dumps(sorted(music), ensure_ascii=False))
        f.write('var ttPacks = %s;\n' % json.dumps({'wasmSize': wasm, 'packs': manifest},
                                                     ensure_ascii=False, separators=(',', ':')))


if __name__ == '__main__':
    main()
