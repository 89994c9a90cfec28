#!/usr/bin/python3
"""Copies the asset tree for the browser with smaller PNG pictures of the same look: each picture
is quantised to a palette (pngquant) where that stays visually lossless, then recompressed
losslessly (zopflipng), and the smallest of original and shrunk copy is kept. The desktop keeps
the committed pictures. Results are cached by content, so a rebuild redoes only changed pictures.
Usage: shrink_pictures.py SRC_ASSETS DEST [--cache DIR]     Prints sizes before/after per kind."""
import argparse
import concurrent.futures
import hashlib
import io
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageStat

# Fixed options: the same inputs give the same bytes on every machine with these tool versions.
PNGQUANT = ['pngquant', '--quality=80-100', '--speed=1', '--strip', '--force', '--output']
ZOPFLI = ['zopflipng', '-y']
# Below this, a flat-art picture starts to show its palette (bands in a gradient, grainy shadows).
MIN_PSNR = 40.0
ENV = {**os.environ, 'OMP_NUM_THREADS': '1'}  # one thread: a parallel quantiser may differ run to run


def kind(rel):
    parts = rel.parts
    if parts[0] == 'UI':
        return 'backdrops' if rel.name.startswith('bg_') else 'interface'
    if len(parts) == 2 and rel.stem == parts[0]:
        return 'backdrops'
    if len(parts) == 2 and rel.name != 'theme.png' and parts[0] != 'Prefabs':
        return 'tiles'
    return 'interface'


def tool_versions():
    out = []
    for cmd in (['pngquant', '--version'], ['dpkg-query', '-W', '-f=${Version}', 'zopfli']):
        out.append(subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.strip())
    return ' '.join(out)


def psnr(a, b):
    """Peak signal-to-noise of b against a in dB, on colour premultiplied by alpha: a colour
    under a fully clear pixel is never seen, so it does not count."""
    def flat(im):
        im = im.convert('RGBA')
        rgb, alpha = im.convert('RGB'), im.getchannel('A')
        premul = ImageChops.multiply(rgb, Image.merge('RGB', (alpha,) * 3))
        return Image.merge('RGBA', (*premul.split(), alpha))
    diff = ImageChops.difference(flat(a), flat(b))
    mse = sum(v * v for v in ImageStat.Stat(diff).rms) / 4
    return math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)


def shrink(data):
    """The smallest PNG of the same look as `data`, and its PSNR (inf when lossless)."""
    original = Image.open(io.BytesIO(data))
    original.load()
    with tempfile.TemporaryDirectory() as tmp:
        src, quant, out = (os.path.join(tmp, n) for n in ('src.png', 'quant.png', 'out.png'))
        with open(src, 'wb') as f:
            f.write(data)
        best, quality = data, math.inf
        # Exit 99: the palette would fall below the quality floor, so the picture stays full colour.
        if subprocess.run(PNGQUANT + [quant, src], env=ENV, capture_output=True).returncode == 0:
            with open(quant, 'rb') as f:
                candidate = f.read()
            q = psnr(original, Image.open(io.BytesIO(candidate)))
            if q >= MIN_PSNR:
                best, quality = candidate, q
        with open(src, 'wb') as f:
            f.write(best)
        subprocess.run(ZOPFLI + [src, out], env=ENV, capture_output=True, check=True)
        with open(out, 'rb') as f:
            packed = f.read()
        if len(packed) < len(best):
            best = packed
    return best, quality


def cached_shrink(path, cache, salt):
    data = path.read_bytes()
    key = hashlib.sha256(salt + data).hexdigest()
    hit = cache / (key + '.png')
    if hit.exists():
        return hit.read_bytes()
    best, _ = shrink(data)
    tmp = hit.with_suffix('.tmp%d' % os.getpid())
    tmp.write_bytes(best)
    tmp.replace(hit)
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('src', type=pathlib.Path)
    ap.add_argument('dest', type=pathlib.Path)
    ap.add_argument('--cache', type=pathlib.Path,
                    default=pathlib.Path(os.environ.get('TT_WEB_CACHE', pathlib.Path.home() / '.cache/twintiles-web')) / 'pictures')
    args = ap.parse_args()
    args.cache.mkdir(parents=True, exist_ok=True)
    salt = (tool_versions() + repr((PNGQUANT, ZOPFLI, MIN_PSNR)) + pathlib.Path(__file__).read_text()).encode()

    if args.dest.exists():
        shutil.rmtree(args.dest)
    pictures = []
    for path in sorted(args.src.rglob('*')):
        if not path.is_file():
            continue
        rel = path.relative_to(args.src)
        (args.dest / rel).parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == '.png':
            pictures.append(rel)
        else:
            shutil.copyfile(path, args.dest / rel)

    totals = {}
    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get('JOBS', os.cpu_count()))) as pool:
        results = pool.map(lambda rel: cached_shrink(args.src / rel, args.cache, salt), pictures)
        for rel, data in zip(pictures, results):
            (args.dest / rel).write_bytes(data)
            before, after, count = totals.get(kind(rel), (0, 0, 0))
            totals[kind(rel)] = (before + (args.src / rel).stat().st_size, after + len(data), count + 1)
    for k, (before, after, count) in sorted(totals.items()):
        print('pictures: %-9s %3d files %9d -> %9d bytes (%.0f%%)' % (k, count, before, after, 100 * after / before))


if __name__ == '__main__':
    sys.exit(main())
