#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only.  Usage: serve.py SITE_DIR [PORT]
A file with a precompressed copy beside it (NAME.br, NAME.gz, written by compress_site.py) is sent
as that copy to a browser that accepts its encoding, with the type of NAME."""
import datetime
import email.utils
import functools
import http.server
import os
import sys

# In the order they are preferred: brotli is the smaller.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The content codings an Accept-Encoding header allows (those with a q-value above 0)."""
    names = set()
    for item in (header or '').split(','):
        name, _, params = item.strip().partition(';')
        q = params.strip()
        if q.startswith('q='):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name:
            names.add(name.strip().lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def guess_type(self, path):
        # A copy asked for by its own name is sent as the bytes it holds: typed as the original
        # without the encoding, a browser would take brotli for JavaScript.
        if path.endswith('.br'):
            return 'application/octet-stream'
        if path.endswith('.gz'):
            return 'application/gzip'
        return super().guess_type(path)

    def send_head(self):
        self.vary = False
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?', 1)[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            return super().send_head()
        ok = accepted(self.headers.get('Accept-Encoding'))
        for name, ext in ENCODINGS:
            if not os.path.isfile(path + ext):
                continue
            self.vary = True
            if name in ok:
                return self.send_encoded(path, path + ext, name)
        return super().send_head()

    def unchanged_since_asked(self, mtime):
        """Whether a conditional request's If-Modified-Since is no older than the file."""
        asked = self.headers.get('If-Modified-Since')
        if not asked or 'If-None-Match' in self.headers:
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked)
        except (TypeError, IndexError, OverflowError, ValueError):
            return False
        if since.tzinfo is None:
            since = since.replace(tzinfo=datetime.timezone.utc)
        changed = datetime.datetime.fromtimestamp(int(mtime), datetime.timezone.utc)
        return changed <= since

    def send_encoded(self, path, copy, encoding):
        f = open(copy, 'rb')
        st = os.fstat(f.fileno())
        # The service worker's install asks again for what the page has just fetched: without
        # this answer it would download the game's code and first pack a second time.
        if self.unchanged_since_asked(st.st_mtime):
            f.close()
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(st.st_size))
        self.send_header('Last-Modified', email.utils.formatdate(st.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def end_headers(self):
        # The service worker keeps the offline copy; the browser's own cache must not hold back
        # a new build behind it.
        self.send_header('Cache-Control', 'no-cache')
        if getattr(self, 'vary', False):
            self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port),
                                             functools.partial(Handler, directory=site))
    print('Twin Tiles in the browser: http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
