#!/usr/bin/env python3
"""Serves the browser build's page folder on 127.0.0.1 (scripts/play --web, and the browser leg).

Every file is served with its own type (the browser compiles .wasm while it arrives only when it is
served as application/wasm) and "no-cache", so a new build is picked up at the next load, the
service worker's copies included. The page needs no cross-origin isolation headers: it runs no
threads.

usage: serve.py PAGE_DIR [--port N]
"""
import argparse
import functools
import http.server
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(page_dir, port=0):
    """Starts serving in a thread of its own; returns the server (its address has the port)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(PageHandler, directory=page_dir))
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
