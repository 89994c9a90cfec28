#!/usr/bin/python3
"""Writes brotli (.br) and gzip (.gz) copies beside every file of the site that they make
smaller, for the server to send to a browser that accepts them. Deterministic: the same site gives
the same bytes (no names or times in the gzip header).  Usage: compress_site.py SITE"""
import concurrent.futures
import gzip
import os
import pathlib
import subprocess
import sys

# Pictures and Ogg clips are compressed already; a copy would save nothing worth a second file.
SKIP = {'.png', '.ogg', '.br', '.gz'}
# A copy must save at least this share, or the file is sent as it is.
MIN_SAVING = 0.05


def compress(path):
    data = path.read_bytes()
    copies = {'.gz': gzip.compress(data, compresslevel=9, mtime=0),
              '.br': subprocess.run(['brotli', '-c', '-q', '11', '-w', '24', str(path)],
                                    capture_output=True, check=True).stdout}
    kept = []
    for ext, packed in copies.items():
        target = path.with_name(path.name + ext)
        if len(packed) <= len(data) * (1 - MIN_SAVING):
            target.write_bytes(packed)
            kept.append(ext)
        elif target.exists():
            target.unlink()
    return path, len(data), {e: len(copies[e]) for e in kept}


def main():
    site = pathlib.Path(sys.argv[1])
    files = [p for p in sorted(site.rglob('*')) if p.is_file() and p.suffix not in SKIP]
    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get('JOBS', os.cpu_count()))) as pool:
        for path, size, kept in pool.map(compress, files):
            if size > 100_000:
                sizes = ', '.join('%s %d' % (e[1:], n) for e, n in sorted(kept.items()))
                print('compressed: %-24s %9d bytes -> %s' % (path.relative_to(site), size, sizes or 'kept as is'))


if __name__ == '__main__':
    main()
