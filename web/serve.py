#!/usr/bin/env python3
"""Serves the browser build's page folder on 127.0.0.1 (scripts/play --web, and the browser leg).

Every file is served with its own type (the browser compiles .wasm while it arrives only when it is
served as application/wasm) and "no-cache", so a new build is picked up at the next load, the
service worker's copies included. The page needs no cross-origin isolation headers: it runs no
threads (the threaded variant that scripts/bench --web measures is served with them).

usage: serve.py PAGE_DIR [--port N]
"""
import argparse
import functools
import http.server
import threading
import time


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

    def do_GET(self):
        canned = self.canned.get(self.path.split("?")[0])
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


def serve(page_dir, port=0, link=None, canned=None, isolated=False):
    """Starts serving in a thread of its own; returns the server (its address has the port)."""
    handler = type("LinkedPageHandler", (PageHandler,), {"link": link, "canned": canned or {}, "isolated": isolated})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=page_dir))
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
