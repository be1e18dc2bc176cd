#!/usr/bin/env python3
"""Serves the browser build's site with the headers docs/hosting.md asks
of a host, so that a visitor always gets the version served and fetches
each file once:

- the files whose addresses never change (the page, the service worker):
  Cache-Control: no-cache, so that a browser asks again every time;
- the files at a versioned address (?v=, stamped at build time):
  Cache-Control: max-age=31536000, immutable;
- conversor.wasm as application/wasm, which the browser compiles while it
  downloads;
- the texts and the module compressed with gzip for a browser that
  accepts it.

Usage: scripts/serve-web.py [SITE_DIR] [--bind ADDRESS] [--port PORT]
(default: build-web/site on 127.0.0.1:8000; the service worker needs
127.0.0.1, localhost or https://). The browser tests serve the site with
this handler too (tests/widgetsets/web/webpage.py).
"""
import argparse
import email.utils
import gzip
import http.server
import io
import os
import sys
import threading
from pathlib import Path
from urllib.parse import urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".wasm": "application/wasm",
}
# Worth compressing: the texts, and the module, which gzip makes less
# than half as large.
COMPRESSED = {".html", ".css", ".js", ".webmanifest", ".svg", ".wasm"}
VERSIONED = "public, max-age=31536000, immutable"
ENTRY = "no-cache"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    # Each file's compressed bytes, kept while it is unchanged.
    _compressed = {}
    _lock = threading.Lock()

    # Quiet unless the server says otherwise (the tests' servers).
    def log_message(self, format, *args):
        if getattr(self.server, "logs", False):
            super().log_message(format, *args)

    def file_path(self):
        """The file a GET asks for (a folder's index.html), or None."""
        address = urlsplit(self.path).path
        path = Path(self.translate_path(self.path))
        if path.is_dir():
            if not address.endswith("/"):
                return None  # the base class redirects to the folder's address
            path = path / "index.html"
        return path if path.is_file() else None

    def end_headers(self):
        if self.command in ("GET", "HEAD"):
            versioned = "v=" in urlsplit(self.path).query
            self.send_header("Cache-Control", VERSIONED if versioned else ENTRY)
            path = self.file_path()
            if path is not None and path.suffix in COMPRESSED:
                self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def accepts_gzip(self):
        accepted = self.headers.get("Accept-Encoding", "")
        for coding in accepted.split(","):
            name, _, quality = coding.strip().partition(";")
            if name.strip().lower() == "gzip" and quality.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00"):
                return True
        return False

    def compressed(self, path, stat):
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        with self._lock:
            body = self._compressed.get(key)
        if body is None:
            body = gzip.compress(path.read_bytes(), 9, mtime=0)
            with self._lock:
                self._compressed[key] = body
        return body

    def not_modified_since(self, stat):
        since = self.headers.get("If-Modified-Since")
        if not since or "If-None-Match" in self.headers:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(stat.st_mtime) <= when.timestamp()

    def send_head(self):
        path = self.file_path()
        if path is None or path.suffix not in COMPRESSED or not self.accepts_gzip():
            return super().send_head()
        stat = path.stat()
        if self.not_modified_since(stat):
            self.send_response(304)
            self.end_headers()
            return None
        body = self.compressed(path, stat)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return io.BytesIO(body)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Serves the browser build's site with the headers it needs.")
    parser.add_argument("site", nargs="?", default=str(root / "build-web" / "site"))
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    options = parser.parse_args()
    site = Path(options.site)
    if not (site / "index.html").is_file():
        sys.exit(f"no site in {site}: run scripts/web-build.sh")

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=os.fspath(site), **kwargs)

    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    server.logs = True
    host = f"[{options.bind}]" if ":" in options.bind else options.bind
    print(f"Serving {site} at http://{host}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
