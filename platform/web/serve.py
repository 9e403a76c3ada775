#!/usr/bin/env python3
"""Serves the page's folder as a web server would: serve.py DIR [PORT [ADDRESS]].

PORT 0 (the default) takes a free port; the first line printed names it. ADDRESS is
127.0.0.1 unless given. The WebAssembly goes out as application/wasm, which the browser
needs to compile it while it streams in, and the text and the WebAssembly go out gzipped
to a browser that accepts that, as most web servers send them.
"""
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = {'text/html', 'text/css', 'text/javascript', 'application/wasm', 'application/manifest+json'}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.js': 'text/javascript', '.wasm': 'application/wasm',
                      '.webmanifest': 'application/manifest+json'}
    # A file's gzipped bytes, under its path, its size and its time of change.
    kept = {}
    keeping = threading.Lock()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        kind = self.guess_type(path)
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (accepts and kind in COMPRESSED and os.path.isfile(path)):
            return super().do_GET()
        status = os.stat(path)
        key = (path, status.st_size, status.st_mtime_ns)
        with self.keeping:
            body = self.kept.get(key)
        if body is None:
            with open(path, 'rb') as file:
                body = gzip.compress(file.read(), 9)
            with self.keeping:
                self.kept[key] = body
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(int(status.st_mtime)))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        self.wfile.write(body)


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    address = sys.argv[3] if len(sys.argv) > 3 else '127.0.0.1'
    server = http.server.ThreadingHTTPServer((address, port), functools.partial(Handler, directory=folder))
    print(f'Serving {folder} on http://{address}:{server.server_port}/ (port {server.server_port})', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
