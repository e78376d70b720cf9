#!/usr/bin/env python3
"""Serves the browser build's page folder on 127.0.0.1 (scripts/play --web, and the browser leg).

Every file is served with its own type (the browser compiles .wasm while it arrives only when it is
served as application/wasm) and "no-cache", so a new build is picked up at the next load, the
service worker's copies included. The page's own files (the game, its scripts and packages) go out
gzipped to a browser that takes it, as any web server would send them; the stage bundles under
data/ go as they are (their pictures are compressed already). The page needs no cross-origin
isolation headers: it runs no threads (the threaded variant that scripts/bench --web measures is
served with them, `isolated=True`).

usage: serve.py PAGE_DIR [--port N]
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys
import threading
import time

# What is sent gzipped: the page's files at its top (text, the wasm, the packages).
GZIP_SUFFIXES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg")


class Link:
    """A shared line of a given speed and latency (for measuring): every response waits out the
    latency, and all of them together send no faster than the speed."""

    def __init__(self, mbit, latency_ms):
        self.bytes_per_second = mbit * 1e6 / 8
        self.latency = latency_ms / 1000.0
        self.lock = threading.Lock()
        self.free_at = 0.0  # when the line is free for the next chunk

    def send(self, chunk):
        with self.lock:
            now = time.monotonic()
            start = max(now, self.free_at)
            self.free_at = start + len(chunk) / self.bytes_per_second
            wait = self.free_at - now
        time.sleep(wait)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    link = None  # a Link to send through, or None for full speed

    # Extra answers by path (the browser leg's hostile server): path -> (status, body bytes) or
    # (status, body bytes, {header: value}).
    canned = {}
    # Address prefixes whose next request is refused once (503); each refused path is noted.
    refuse_once = None  # a list shared with whoever set it, or None
    refused = None

    def do_GET(self):
        path = self.path.split("?")[0]
        if self.refuse_once:
            prefix = next((p for p in self.refuse_once if path.startswith(p)), None)
            if prefix is not None:
                self.refuse_once.remove(prefix)
                self.refused.append(path)
                self.send_response(503)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        canned = self.canned.get(path)
        if canned is None:
            return super().do_GET()
        status, body, *headers = canned
        self.send_response(status)
        for name, value in (headers[0] if headers else {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    compressed = {}  # (path, change time, size) -> gzipped bytes, shared by every handler

    @classmethod
    def gzipped(cls, path):
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        body = cls.compressed.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 6)
            cls.compressed[key] = body
        return body, st

    def send_head(self):
        path = self.translate_path(self.path)
        top = os.path.abspath(os.path.dirname(path)) == os.path.abspath(self.directory)
        if (not top or not path.endswith(GZIP_SUFFIXES) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")
                or "If-Modified-Since" in self.headers):  # a revalidation: the plain answer (a 304)
            return super().send_head()
        body, st = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(st.st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def copyfile(self, source, outputfile):
        if not self.link:
            return super().copyfile(source, outputfile)
        time.sleep(self.link.latency)
        while True:
            chunk = source.read(32768)
            if not chunk:
                return
            self.link.send(chunk)
            outputfile.write(chunk)

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"}

    isolated = False  # cross-origin isolation headers, for the threaded variant's measurement

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *args):
        pass


class PageServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that leaves (a closed tab, a reload) while a file is on its way is no error.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def serve(page_dir, port=0, link=None, canned=None, refuse_once=None, isolated=False):
    """Starts serving in a thread of its own; returns the server (its address has the port, and
    `refused` the paths refused so far)."""
    refused = []
    handler = type("LinkedPageHandler", (PageHandler,), {"link": link, "canned": canned or {},
                                                         "refuse_once": refuse_once, "refused": refused,
                                                         "isolated": isolated})
    # Compressed before the first request, so no load waits for it.
    for name in os.listdir(page_dir):
        path = os.path.abspath(os.path.join(page_dir, name))
        if name.endswith(GZIP_SUFFIXES) and os.path.isfile(path):
            PageHandler.gzipped(path)
    server = PageServer(("127.0.0.1", port), functools.partial(handler, directory=page_dir))
    server.refused = refused
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("--port", type=int, default=8080)
    a = parser.parse_args()
    server = serve(a.page_dir, a.port)
    print("play: the game is at http://127.0.0.1:%d/ (Ctrl-C stops it)" % server.server_address[1], flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
