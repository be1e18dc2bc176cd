#!/usr/bin/env python3
"""Stamps the site with the versions of its files' contents, so that a
browser that kept an old copy of a file fetches it again once it changed:
every address index.html gives a file gets "?v=" and the first 12 hex
digits of the file's SHA-256, as do the icons' addresses in the manifest;
the service worker gets the list of those addresses to keep and the
site's version, which names its cache. Run once the module is linked.

Usage: stamp_site.py SITE [PAGE]

SITE is the folder the server serves, with every file but the three
stamped ones in place; PAGE holds index.html, sw.js and
manifest.webmanifest as written (default: SITE, whose files are stamped
again, as after a file of the site was replaced).
"""
import hashlib
import re
import sys
from pathlib import Path

# Where index.html and the manifest name a file.
ADDRESS = re.compile(r'(?P<before>(?:href|src)="|"src": ")(?P<name>[^"?#/]+)(?:\?v=[0-9a-f]*)?"')


def version(data):
    return hashlib.sha256(data).hexdigest()[:12]


def stamp_addresses(text, site, versions):
    """The text with each address of a file of the site versioned; the
    addresses, in their order, into `versions` (name -> version)."""
    def stamped(match):
        name = match["name"]
        if not (site / name).is_file():
            return match[0]
        versions.setdefault(name, version((site / name).read_bytes()))
        return f'{match["before"]}{name}?v={versions[name]}"'
    return ADDRESS.sub(stamped, text)


def replace_line(text, start, line, source):
    """`text` with its one line starting with `start` replaced by `line`."""
    pattern = re.compile(rf"^{re.escape(start)}.*$", re.M)
    if len(pattern.findall(text)) != 1:
        sys.exit(f"{source}: no single line starting with {start!r}")
    return pattern.sub(lambda _: line, text)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: stamp_site.py SITE [PAGE]")
    site = Path(sys.argv[1])
    page = Path(sys.argv[2]) if len(sys.argv) == 3 else site

    # The manifest first: index.html's address of it carries the version
    # of its stamped text.
    icons = {}
    manifest = stamp_addresses((page / "manifest.webmanifest").read_text(encoding="utf-8"), site, icons)
    (site / "manifest.webmanifest").write_text(manifest, encoding="utf-8")

    files = {}
    index = stamp_addresses((page / "index.html").read_text(encoding="utf-8"), site, files)
    (site / "index.html").write_text(index, encoding="utf-8")
    if "manifest.webmanifest" not in files or "conversor.wasm" not in files:
        sys.exit(f"{page / 'index.html'}: names no manifest or no conversor.wasm")

    # What the service worker keeps: the page, at its folder's address and
    # its own, then every file at its versioned address. The page itself
    # names every file, with the manifest naming the icons: its text is
    # the site's version.
    kept = ["./", "index.html"] + [f"{name}?v={v}" for name, v in {**files, **icons}.items()]
    worker_source = page / "sw.js"
    worker = worker_source.read_text(encoding="utf-8")
    worker = replace_line(worker, "const VERSION = ", f"const VERSION = '{version(index.encode())}';", worker_source)
    worker = replace_line(worker, "const FILES = ", "const FILES = [" + ", ".join(f"'{k}'" for k in kept) + "];",
                          worker_source)
    (site / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
