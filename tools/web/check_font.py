#!/usr/bin/python3
"""Fails, naming them, when the font lacks any character of the text file: a cut font without the
game's Chinese (no CJK face installed, a wrong face picked) would otherwise build and show boxes.
Usage: check_font.py FONT CHARS_FILE"""
import sys

from fontTools.ttLib import TTFont


def missing(font_path, text):
    cmap = TTFont(font_path, fontNumber=0).getBestCmap() or {}
    return sorted({c for c in text if c.isprintable() and ord(c) not in cmap})


def main():
    font_path, chars_path = sys.argv[1:3]
    with open(chars_path, encoding='utf-8') as f:
        lacking = missing(font_path, f.read())
    if lacking:
        shown = ''.join(lacking[:40]) + (' …' if len(lacking) > 40 else '')
        sys.exit('font check: %s lacks %d of the game\'s characters: %s\n'
                 'Install fonts-noto-cjk (tools/web/setup.sh does) so that "Noto Sans CJK SC" is found.'
                 % (font_path, len(lacking), shown))


if __name__ == '__main__':
    main()
