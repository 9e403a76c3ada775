#!/usr/bin/env python3
"""The files of the built page. SITE is the folder a web server serves (site/ of the
build), which holds those files and nothing else:

  worker TEMPLATE SITE  writes SITE/service-worker.js from TEMPLATE: the cache named after
                        the content of the page's files, and their list
  prune SITE            removes from SITE whatever is not one of the served files
  single SITE BUILD     writes BUILD/ferguson-curve.html, the whole program in one file,
                        from the page in SITE and the program's single-file script in BUILD
  kb SITE               prints the kilobytes a first visit downloads, each file gzipped -9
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
def single(site, build):
    page = (site / 'index.html').read_text()
    style = (site / 'page.css').read_text()
    start = (site / 'page-start.js').read_text()
    program = (build / 'ferguson-curve-single.js').read_text().replace('</script', '<\\/script')
    icon = base64.b64encode((site / 'ferguson-curve.png').read_bytes()).decode()
    policy = (f"default-src 'none'; script-src {csp_hash(start)} {csp_hash(program)} 'wasm-unsafe-eval'; "
              f"style-src {csp_hash(style)}; img-src data:; connect-src data:; base-uri 'none'; form-action 'none'")
    served_policy = re.search(r'<!-- .* -->\n<meta http-equiv="Content-Security-Policy" content="[^"]*">', page)
    if served_policy is None:
        sys.exit('page_files.py: index.html has no policy')
    page = page.replace(served_policy.group(0), '<!-- Only what this file holds. -->\n'
                        f'<meta http-equiv="Content-Security-Policy" content="{policy}">')
    # The file's script carries its WebAssembly.
    preload = re.search(r'<!-- [^>]* -->\n<link rel="preload" href="ferguson-curve.wasm"[^>]*>\n', page)
    if preload is None:
        sys.exit('page_files.py: index.html preloads no WebAssembly')
    replacements = [
        ('<link rel="icon" type="image/png" href="ferguson-curve.png">',
         f'<link rel="icon" type="image/png" href="data:image/png;base64,{icon}">'),
        ('<link rel="manifest" href="manifest.webmanifest">\n', ''),
        ('<link rel="stylesheet" href="page.css">', f'<style>{style}</style>'),
        (preload.group(0), ''),
        ('<script src="page-start.js" defer></script>', f'<script>{start}</script>'),
        ('<script src="ferguson-curve.js" defer></script>', f'<script>{program}</script>'),
    ]
    for old, new in replacements:
        if old not in page:
            sys.exit(f'page_files.py: index.html has no {old!r}')
        page = page.replace(old, new, 1)
    (build / 'ferguson-curve.html').write_text(page)


SERVED_FILES = PAGE_FILES + ['service-worker.js']


# A folder that a school copies to its web server holds what the page serves, and nothing
# of the build.
def prune(site):
    for path in sorted(site.rglob('*'), reverse=True):
        name = path.relative_to(site).as_posix()
        if path.is_dir() and not path.is_symlink():
            if not any(path.iterdir()):
                path.rmdir()
        elif name not in SERVED_FILES:
            path.unlink()


def kb(site):
    total = sum(len(gzip.compress((site / name).read_bytes(), 9)) for name in SERVED_FILES)
    print(f'{total / 1024:.1f}')


if __name__ == '__main__':
    command, *arguments = sys.argv[1:]
    if command == 'worker':
        worker(pathlib.Path(arguments[0]), pathlib.Path(arguments[1]))
    elif command == 'prune':
        prune(pathlib.Path(arguments[0]))
    elif command == 'single':
        single(pathlib.Path(arguments[0]), pathlib.Path(arguments[1]))
    elif command == 'kb':
        kb(pathlib.Path(arguments[0]))
    else:
        sys.exit(__doc__)
