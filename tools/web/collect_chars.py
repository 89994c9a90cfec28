#!/usr/bin/env python3
"""Prints every character that the game can draw as text: all printable ASCII (numbers and names
are formatted at run time) and every other character found in the code and in the authored
files under assets/. The font is cut to these at build time, so a new text cannot go missing."""
import pathlib
import sys

TEXT_SUFFIXES = {'.h', '.cpp', '.json', '.scene', '.prefab', '.txt', '.mat'}


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for top in ('src', 'assets'):
        for path in sorted((root / top).rglob('*')):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding='utf-8', errors='ignore')
            chars.update(c for c in text if ord(c) > 0x7f and c.isprintable())
    # Characters of the page itself need no game font; full-width spaces and marks do.
    chars.update('\u3000\u2026\u00b7')
    return ''.join(sorted(chars))


if __name__ == '__main__':
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    sys.stdout.write(characters(root) + '\n')
