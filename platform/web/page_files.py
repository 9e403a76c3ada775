#!/usr/bin/env python3
"""The files of the built page, in the build folder DIR:

  worker TEMPLATE DIR  writes DIR/service-worker.js from TEMPLATE: the cache named after
                       the content of the page's files, and their list
  single DIR           writes DIR/ferguson-curve.html, the whole program in one file
  kb DIR               prints the kilobytes a first visit downloads, each file gzipped -9
  files                prints the names of the files a web server serves
"""
import base64
import gzip
import hashlib
import json
import pathlib
import re
import sys

# What the page loads, and the worker keeps; "./" is the page under its folder's address.
PAGE_FILES = ['index.html', 'page.css', 'page-start.js', 'ferguson-curve.js', 'ferguson-curve.wasm',
              'ferguson-curve.png', 'manifest.webmanifest', 'ferguson-curve-192.png', 'ferguson-curve-512.png']


def worker(template, folder):
    digest = hashlib.sha256()
    for name in PAGE_FILES:
        digest.update(name.encode() + b'\0' + (folder / name).read_bytes())
    text = template.read_text()
    text = text.replace('@CACHE@', 'ferguson-curve-' + digest.hexdigest()[:16])
    text = text.replace('@FILES@', json.dumps(['./'] + PAGE_FILES))
    (folder / 'service-worker.js').write_text(text)


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


# The page with its style, icon and scripts inline. Its policy admits exactly those inline
# scripts and that style, by their hashes, the compilation of the WebAssembly they carry,
# the script's reading of that WebAssembly from its data address, and the icon as a data
# address; nothing else is fetched from anywhere.
def single(folder):
    page = (folder / 'index.html').read_text()
    style = (folder / 'page.css').read_text()
    start = (folder / 'page-start.js').read_text()
    program = (folder / 'ferguson-curve-single.js').read_text().replace('</script', '<\\/script')
    icon = base64.b64encode((folder / 'ferguson-curve.png').read_bytes()).decode()
    policy = (f"default-src 'none'; script-src {csp_hash(start)} {csp_hash(program)} 'wasm-unsafe-eval'; "
              f"style-src {csp_hash(style)}; img-src data:; connect-src data:; base-uri 'none'; form-action 'none'")
    served_policy = re.search(r'<!-- .* -->\n<meta http-equiv="Content-Security-Policy" content="[^"]*">', page)
    if served_policy is None:
        sys.exit('page_files.py: index.html has no policy')
    page = page.replace(served_policy.group(0), '<!-- Only what this file holds. -->\n'
                        f'<meta http-equiv="Content-Security-Policy" content="{policy}">')
    replacements = [
        ('<link rel="icon" type="image/png" href="ferguson-curve.png">',
         f'<link rel="icon" type="image/png" href="data:image/png;base64,{icon}">'),
        ('<link rel="manifest" href="manifest.webmanifest">\n', ''),
        ('<link rel="stylesheet" href="page.css">', f'<style>{style}</style>'),
        ('<script src="page-start.js"></script>', f'<script>{start}</script>'),
        ('<script src="ferguson-curve.js"></script>', f'<script>{program}</script>'),
    ]
    for old, new in replacements:
        if old not in page:
            sys.exit(f'page_files.py: index.html has no {old!r}')
        page = page.replace(old, new, 1)
    (folder / 'ferguson-curve.html').write_text(page)


SERVED_FILES = PAGE_FILES + ['service-worker.js']


def kb(folder):
    total = sum(len(gzip.compress((folder / name).read_bytes(), 9)) for name in SERVED_FILES)
    print(f'{total / 1024:.1f}')


if __name__ == '__main__':
    command, *arguments = sys.argv[1:]
    if command == 'worker':
        worker(pathlib.Path(arguments[0]), pathlib.Path(arguments[1]))
    elif command == 'single':
        single(pathlib.Path(arguments[0]))
    elif command == 'kb':
        kb(pathlib.Path(arguments[0]))
    elif command == 'files':
        print('\n'.join(SERVED_FILES))
    else:
        sys.exit(__doc__)
