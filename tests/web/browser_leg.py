#!/usr/bin/env python3
"""The browser build played by touch in headless Chromium, driven through the DevTools protocol.

At a phone's viewport (390 x 844 CSS pixels, device scale 3, touch): the menu appears, Play opens a
stage, a difference found by a touch tap counts, a two-finger pinch zooms both pictures, Escape (the
back gesture) pauses, a mini-game is played by touch, a reload keeps the stage counter and the best
score, and with the server gone the page still opens a stage fetched before. A stage bundle the
server refuses once is said on screen, the back key leaves that screen, and Retry draws the stage. Any console error, page
exception or failed load fails the run. Screenshots go to the output folder.

Where things are is read from the live game (the driver's dump, through the page's probe), and
every touch is a real touch event that goes through the browser and SDL.

usage: browser_leg.py PAGE_DIR OUT_DIR [--lang CODE] [--shots-only]
"""
import argparse
import base64
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from serve import serve  # noqa: E402  (the page's own server)

WIDTH, HEIGHT, SCALE = 390, 844, 3
STEP_TIMEOUT = 60  # seconds for any one thing to appear


class Failure(Exception):
    pass


# --- the browser ----------------------------------------------------------------------------------

def find_chromium():
    for name in (os.environ.get("CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise Failure("no chromium on PATH (scripts/setup --web installs it), nor in $CHROMIUM")


def start_browser(profile):
    args = [find_chromium(), "--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            "--remote-debugging-port=0", "--remote-allow-origins=*", "--user-data-dir=" + profile,
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required", "--window-size=%d,%d" % (WIDTH, HEIGHT), "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + STEP_TIMEOUT
    while time.time() < deadline:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if lines:
                return proc, int(lines[0])
        if proc.poll() is not None:
            raise Failure("chromium exited at start with %s" % proc.returncode)
        time.sleep(0.1)
    raise Failure("chromium did not open its DevTools port")


class Page:
    """One tab, over the DevTools protocol; collects every console error as it arrives."""

    def __init__(self, port):
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=STEP_TIMEOUT,
                                              suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.console = []
        for domain in ("Runtime", "Log", "Page"):
            self.call(domain + ".enable")

    def _handle(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(text)
            if "first frame presented" in text:
                self.first_frame_at = params.get("timestamp", time.time() * 1000) / 1000.0
            if params.get("type") == "error":
                self.errors.append("console error: " + text)
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.errors.append("exception: %s %s" % (d.get("text", ""), d.get("exception", {}).get("description", "")))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            expected = self.offline_expected(entry) or any(p in entry.get("url", "") for p in self.expected_failures)
            if entry.get("level") == "error" and not expected:
                self.errors.append("log error: %s (%s)" % (entry.get("text"), entry.get("url", "")))

    offline = False
    first_frame_at = None  # when the page said it presented its first frame (seconds, wall clock)
    expected_failures = ()  # parts of addresses whose failed loads a check asked for

    def offline_expected(self, entry):
        # With the server gone on purpose, the browser's own note of the refused revalidation is
        # what the service worker then answers from its cache.
        return self.offline and entry.get("source") == "network"

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._handle(message)

    def pump(self, seconds):
        """Reads events for a while (the page runs on meanwhile)."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._handle(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(STEP_TIMEOUT)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure("page script failed: %s" % result["exceptionDetails"])
        return result.get("result", {}).get("value")

    def wait_for(self, what, predicate, timeout=STEP_TIMEOUT):
        end = time.time() + timeout
        while time.time() < end:
            self.check_errors()
            value = predicate()
            if value:
                return value
            self.pump(0.2)
        tail = "\n  ".join(self.console[-15:])
        raise Failure("timed out waiting for %s; the page's last lines:\n  %s" % (what, tail))

    def check_errors(self):
        if self.errors:
            raise Failure("the page reported errors:\n  " + "\n  ".join(self.errors))

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print("browser: screenshot " + path)

    # --- the game, through the page's probe ---------------------------------------------------

    def probe(self, script):
        """Runs driver lines that only look (dump, expect ...); returns the answer."""
        return self.evaluate("JSON.parse(Module.ccall('ts_probe_check', 'string', ['string'], [%s]))"
                             % json.dumps(script))

    def dump(self, path):
        answer = self.probe("dump " + quote(path) + "\n")
        return answer["out"] if answer["rc"] == 0 else ""

    def expect(self, line):
        answer = self.probe(line + "\n")
        return answer["rc"] == 0

    def page_point(self, x, y):
        p = self.evaluate("JSON.parse(Module.ccall('ts_probe_page_point', 'string', ['number', 'number'], [%f, %f]))"
                          % (x, y))
        return p["x"], p["y"]

    def centre_of(self, path):
        """The page point of the centre of the node at `path` (its own line in a dump)."""
        first = self.dump(path).splitlines()
        if not first:
            raise Failure("no node at " + path)
        x, y, w, h = rect_of(first[0])
        return self.page_point(x + w / 2, y + h / 2)

    # --- touches ------------------------------------------------------------------------------

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                               for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.pump(0.06)
        self.touch("touchEnd", [])
        self.pump(0.15)

    def tap_node(self, path):
        self.tap(*self.centre_of(path))

    def pinch(self, cx, cy, start, end, steps=12):
        for i in range(steps + 1):
            half = (start + (end - start) * i / steps) / 2
            points = [(cx - half, cy), (cx + half, cy)]
            self.touch("touchStart" if i == 0 else "touchMove", points)
            self.pump(0.03)
        self.touch("touchEnd", [])
        self.pump(0.2)

    def key(self, name, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code)
        self.pump(0.2)


def quote(path):
    return '"%s"' % path if " " in path else path


def rect_of(line):
    m = re.search(r"rect\(([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\)", line)
    if not m:
        raise Failure("no rect in: " + line)
    return tuple(float(v) for v in m.groups())


# --- the run --------------------------------------------------------------------------------------

MENU = "Canvas/MenuPanel(Clone)"
STAGE = "Canvas/GamePanel(Clone)"
# The game's fixed seed (Random::kFixedSeed): the page deals the same stages at every run, as the
# desktop's tests do, where a player's visit takes a new seed.
SEED = 5489


def open_game(page, url):
    """Opens the page and waits for its menu; returns the seconds from the navigation to the first
    menu frame, by the time the page logged it (the run's own polling adds nothing)."""
    page.console.clear()
    page.first_frame_at = None
    start = time.time()
    page.call("Page.navigate", url=url)
    page.wait_for("the first menu frame", lambda: page.first_frame_at)
    page.wait_for("the menu", lambda: page.expect("expect exists %s/Start" % quote(MENU)))
    page.pump(0.5)
    return page.first_frame_at - start


def stage_counter(page):
    m = re.search(r'text "([^"]*)"', page.dump(MENU + "/Start/Stage").splitlines()[0])
    return m.group(1) if m else ""


def wait_later_data(page):
    page.wait_for("the stage bundles", lambda: page.evaluate("!!Module.laterReady"), timeout=300)


def tap_until(page, path, what, done, tries=4):
    """Taps a window's button until it has done its work: a window still opening its animation
    takes no taps, as a player finds who taps again."""
    for _ in range(tries):
        page.tap_node(path)
        try:
            return page.wait_for(what, done, timeout=2)
        except Failure:
            continue
    raise Failure("tapping %s never led to %s" % (path, what))


def leave_stage(page):
    """Back to the menu from a stage: the back key pauses, Menu asks, and leaving is confirmed."""
    page.key("Escape", 27)
    page.wait_for("the pause window", lambda: page.expect("expect active %s/Pause true" % STAGE), timeout=10)
    tap_until(page, STAGE + "/Pause/window/Menu", "the question whether to leave",
              lambda: page.expect("expect active %s/Tip true" % STAGE))
    tap_until(page, STAGE + "/Tip/window/Quit", "the menu",
              lambda: not page.expect("expect active %s true" % STAGE))
    page.pump(0.5)


def set_hidden(page, hidden):
    """What the browser does when the tab goes to the background or comes back: a headless browser
    keeps its one tab visible, so its visibility is set over and the page told as the browser would."""
    page.evaluate("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                  "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))"
                  % ("true" if hidden else "false", "hidden" if hidden else "visible"))
    page.pump(0.3)


def resume(page):
    tap_until(page, STAGE + "/Pause/window/Continue", "the stage to go on",
              lambda: page.expect("expect active %s/Pause false" % STAGE))


def fetch_failure_and_retry(page, server, out, lang):
    """The server refused the first stage bundle the game asked for (fetched ahead while the menu
    was shown): Play shows that the stage's pictures could not be downloaded, the back key leaves,
    and Retry fetches them and draws the stage."""
    notice = STAGE + "/StageFetch/window"
    page.wait_for("a refused stage bundle", lambda: server.refused, timeout=30)
    page.tap_node(MENU + "/Start")
    page.wait_for("the download failure", lambda: page.expect("expect active %s/Retry true" % notice), timeout=30)
    page.pump(0.5)
    page.screenshot(os.path.join(out, "retry-%s.png" % lang))
    page.key("Escape", 27)
    page.wait_for("the menu after the back key", lambda: not page.expect("expect exists %s" % STAGE), timeout=10)
    page.tap_node(MENU + "/Start")
    page.wait_for("the download failure again", lambda: page.expect("expect active %s/Retry true" % notice),
                  timeout=30)
    page.pump(0.5)
    page.tap_node(notice + "/Retry")
    page.wait_for("the stage after Retry", lambda: "Round1" in page.dump(STAGE + "/Stage"), timeout=30)
    if page.expect("expect active %s/StageFetch true" % STAGE):
        raise Failure("the download notice stayed over the drawn stage")
    page.expected_failures = ()
    print("browser: a refused stage bundle (%s) was said on screen, the back key left, Retry drew it"
          % server.refused[0])


def play_stage(page, out, lang):
    page.tap_node(MENU + "/Start")
    page.wait_for("a stage", lambda: page.expect("expect active %s true" % quote(STAGE)), timeout=30)
    page.wait_for("the stage's pictures", lambda: "Round1" in page.dump(STAGE + "/Stage"))
    page.pump(1.0)
    page.screenshot(os.path.join(out, "stage-%s.png" % lang))
    unknown = lambda: page.dump(STAGE + "/TopBar/Unknowns").count("indicator_unknown")
    before = unknown()
    page.tap_node(STAGE + "/Stage/*/Picture/Round1")
    page.wait_for("the found difference to count", lambda: unknown() == before - 1, timeout=10)
    print("browser: a touch on a difference counted (%d left)" % (before - 1))

    # Two fingers apart on the lower picture: both pictures zoom together.
    pictures = lambda: [rect_of(l) for l in page.dump(STAGE + "/Stage").splitlines() if "Picture rect" in l]
    sizes = pictures()
    x, y, w, h = rect_of(page.dump(STAGE + "/Stage").splitlines()[1])
    lower = [l for l in page.dump(STAGE + "/Stage").splitlines() if "(Clone)" in l][-1]
    lx, ly, lw, lh = rect_of(lower)
    cx, cy = page.page_point(lx + lw / 2, ly + lh / 2)
    page.pinch(cx, cy, 60, 220)
    page.pump(0.5)
    zoomed = pictures()
    if not all(z[2] > s[2] * 1.2 for s, z in zip(sizes, zoomed)) or len(zoomed) != 2:
        raise Failure("the pinch did not zoom both pictures: %s -> %s" % (sizes, zoomed))
    print("browser: a two-finger pinch zoomed both pictures (%.0f -> %.0f wide)" % (sizes[0][2], zoomed[0][2]))

    # The page hidden (another tab, the home screen): the game's background, so the stage pauses,
    # and the saved progress goes to IndexedDB at once.
    syncs = page.evaluate("Module.storageSyncs || 0")
    set_hidden(page, True)
    page.wait_for("the pause window after hiding", lambda: page.expect("expect active %s/Pause true" % STAGE), timeout=10)
    page.wait_for("a storage sync on hiding", lambda: page.evaluate("Module.storageSyncs || 0") > syncs, timeout=10)
    set_hidden(page, False)
    print("browser: hiding the page paused the stage and saved to IndexedDB")
    resume(page)

    page.key("Escape", 27)
    page.wait_for("the pause window", lambda: page.expect("expect active %s/Pause true" % quote(STAGE)), timeout=10)
    print("browser: Escape paused the stage")
    resume(page)

    # Fingers together again: back to the whole pictures.
    page.pinch(cx, cy, 220, 40)
    page.pump(0.5)
    page.wait_for("the pictures at their size again", lambda: pictures()[0][2] <= sizes[0][2] * 1.01, timeout=10)

    # The rest of the differences, by touch: the stage is won and the counter moves on.
    rounds = [l for l in page.dump(STAGE + "/Stage").splitlines() if re.search(r"\bRound\d+ rect", l)]
    for line in rounds[1:len(rounds) // 2]:  # the first picture's, after Round1
        left = unknown()
        rx, ry, rw, rh = rect_of(line)
        page.tap(*page.page_point(rx + rw / 2, ry + rh / 2))
        page.wait_for("a difference to count", lambda: unknown() == left - 1, timeout=10)
    page.wait_for("the stage won", lambda: page.expect("expect active %s/Win true" % quote(STAGE)), timeout=20)
    print("browser: the stage was won by touch")
    leave_win(page)


def leave_win(page):
    """From the win window to the menu. The first win also offers the rating prompt a second of game
    time later (longer on a loaded machine); a player closes it, or has left already."""
    rate = STAGE + "/Win/RateWindow(Clone)"
    end = time.time() + STEP_TIMEOUT
    while time.time() < end:
        page.check_errors()
        if not page.expect("expect active %s true" % STAGE):
            return
        if page.expect("expect active %s true" % rate):
            tap_until(page, rate + "/window/Close", "the rating prompt to close",
                      lambda: not page.expect("expect active %s true" % rate))
        elif page.expect("expect active %s/Win/window/Menu true" % STAGE):
            page.pump(0.8)
            page.tap_node(STAGE + "/Win/window/Menu")
            page.pump(1.0)
        else:
            page.pump(0.3)
    raise Failure("the win window never led back to the menu")


def close_achievement(page):
    """An achievement won just now is shown over the menu; a player closes it."""
    panel = "Canvas/AchieveCompletePanel(Clone)"
    try:
        page.wait_for("an achievement", lambda: page.expect("expect active %s true" % panel), timeout=3)
    except Failure:
        return
    tap_until(page, panel + "/CloseButton", "the achievement to close",
              lambda: not page.expect("expect active %s true" % panel))


HUB = "Canvas/MiniGamePanel(Clone)"
# The share of a card title's pixels that must be ink (the label's dark colour on its light strip):
# a title word covers about a tenth of its box; an empty strip has none.
TITLE_INK = 0.01
# The ink in a screenshot of a page rectangle: the share of its pixels darker than mid grey.
INK_SHARE = """
(async (png) => {
  const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const g = canvas.getContext("2d");
  g.drawImage(bitmap, 0, 0);
  const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
  let ink = 0;
  for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) < 128) ink++;
  return ink / (d.length / 4);
})(%s)
"""


def check_hub_titles(page):
    """Every card of the hub has its title: a text on its label and that text on the screen (a
    label with no text, or one drawn without its face, leaves the card's strip blank)."""
    lines = page.dump(HUB + "/Cards").splitlines()
    cards = [line.split()[0] for line in lines if line.startswith("  ") and not line.startswith("   ")]
    if not cards:
        raise Failure("the hub shows no cards")
    blank = []
    for card in cards:
        label = page.dump("%s/Cards/%s/Text" % (HUB, card)).splitlines()
        text = re.search(r'text "([^"]*)"', label[0]) if label else None
        if not text or not text.group(1).strip():
            blank.append(card + " (no text)")
            continue
        x, y, w, h = rect_of(label[0])
        # Inside the label's box, clear of the card's border.
        (x0, y0), (x1, y1) = page.page_point(x + 0.05 * w, y + 0.85 * h), page.page_point(x + 0.95 * w, y + 0.15 * h)
        clip = {"x": min(x0, x1), "y": min(y0, y1), "width": abs(x1 - x0), "height": abs(y1 - y0), "scale": 1}
        png = page.call("Page.captureScreenshot", format="png", clip=clip)["data"]
        ink = page.evaluate(INK_SHARE % json.dumps(png))
        if ink < TITLE_INK:
            blank.append('%s ("%s" not drawn: %.1f %% ink)' % (card, text.group(1), ink * 100))
    if blank:
        raise Failure("hub cards without a title on screen: " + ", ".join(blank))
    print("browser: the hub's %d cards show their titles" % len(cards))


def play_numbers(page, out, lang):
    close_achievement(page)
    page.tap_node(MENU + "/Mini")
    page.wait_for("the mini-game hub", lambda: page.expect('expect active "Canvas/MiniGamePanel(Clone)" true'))
    page.pump(1.0)
    page.screenshot(os.path.join(out, "hub-%s.png" % lang))
    check_hub_titles(page)
    page.tap_node("Canvas/MiniGamePanel(Clone)/Cards/NumberGame")
    game = "Canvas/NumberGame(Clone)"
    page.wait_for("the numbers game", lambda: page.expect("expect active %s/Guide true" % quote(game)))
    page.pump(0.8)
    page.tap_node(game + "/Guide/Button")
    page.wait_for("the guide to close", lambda: page.expect("expect active %s/Guide false" % quote(game)))
    # Tiles in order, by touch, for two boards.
    for _board in range(2):
        tiles = []
        lines = page.dump(game + "/Board").splitlines()
        for i, line in enumerate(lines):
            if "Tile(Clone)" in line:
                number = re.search(r'text "(\d+)"', lines[i + 1])
                tiles.append((int(number.group(1)), rect_of(line)))
        for _number, (x, y, w, h) in sorted(tiles):
            page.tap(*page.page_point(x + w / 2, y + h / 2))
        page.pump(0.8)
    page.screenshot(os.path.join(out, "minigame-%s.png" % lang))
    score = re.search(r'text "[^"]*?(\d+)"', page.dump(game + "/TopBar/Score/Text")).group(1)
    if int(score) <= 0:
        raise Failure("tapping the numbers in order scored nothing")
    print("browser: the numbers game scored %s by touch" % score)
    page.tap_node(game + "/TopBar/SkipButton")
    page.pump(2.0)
    return int(score)


def best_score_shown(page):
    game = "Canvas/NumberGame(Clone)"
    page.tap_node(MENU + "/Mini")
    page.wait_for("the mini-game hub", lambda: page.expect('expect active "Canvas/MiniGamePanel(Clone)" true'))
    page.pump(1.0)
    page.tap_node("Canvas/MiniGamePanel(Clone)/Cards/NumberGame")
    page.wait_for("the numbers game", lambda: page.expect("expect exists %s/TopBar/Best/Text" % quote(game)))
    return int(re.search(r'text "[^"]*?(\d+)"', page.dump(game + "/TopBar/Best/Text")).group(1))


# Answers of the hostile server, and what the game's HTTP client must make of each (as the desktop
# client's tests hold it to): (request, picture?, expected error, expected status).
MiB = 1 << 20
CANNED = {"/net/text": (200, b"hello"), "/net/missing": (404, b"gone"), "/net/huge": (200, b"x" * (MiB + 1)),
          "/net/huge-picture": (200, b"\x89PNG" + b"x" * (4 * MiB)), "/net/not-a-picture": (200, b"<html>")}
HTTP_CASES = [
    ("{base}net/text", False, "none", 200),
    ("{base}net/missing", False, "status", 404),
    ("{base}net/huge", False, "too large", 200),
    ("{base}net/huge-picture", True, "too large", 200),
    ("{base}net/not-a-picture", True, "bad picture", 200),
    ("http://example.com/remote-over-plain-http", False, "refused", 0),
    ("ftp://127.0.0.1/file", False, "refused", 0),
    ("not an address", False, "refused", 0),
    ("http://127.0.0.1:{closed}/nobody-listens", False, "network", 0),
]


def closed_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def check_http(page, base):
    """The game's HTTP client in the browser against the hostile server's answers."""
    failures = []
    page.expected_failures = ("/net/", "nobody-listens")
    for template, picture, error, status in HTTP_CASES:
        url = template.format(base=base, closed=closed_port())
        ident = page.evaluate("Module.ccall('ts_probe_http_start', 'number', ['string', 'number'], [%s, %d])"
                              % (json.dumps(url), int(picture)))
        answer = page.wait_for("an answer from " + url, lambda: (lambda a: a if a["done"] else None)(
            page.evaluate("JSON.parse(Module.ccall('ts_probe_http_result', 'string', ['number'], [%d]))" % ident)))
        if answer["error"] != error or answer["status"] != status:
            failures.append("%s: %s %s (%s), wanted %s %s" % (url, answer["error"], answer["status"], answer["reason"],
                                                              error, status))
    page.pump(0.5)
    page.expected_failures = ()
    if failures:
        raise Failure("the game's HTTP client answered:\n  " + "\n  ".join(failures))
    print("browser: the HTTP client held %d hostile cases to the desktop's limits" % len(HTTP_CASES))


# The desktop client's time-out and redirect cases, as the browser lets them be held: it follows
# redirects itself (its own cap on their count, its own refusal of schemes other than http and
# https), so only where a chain ends is ours to refuse. (url, time-out in ms or None for the game's
# client, error, status, the path that answered last or None.)
REDIRECT_CANNED = {"/net/to-text": (302, b"", {"Location": "/net/text"}),
                   "/net/no-location": (302, b"moved, but where"),
                   "/net/to-file": (302, b"", {"Location": "file:///etc/passwd"}),
                   "/net/loop": (302, b"", {"Location": "/net/loop"})}
REDIRECT_CANNED.update({"/net/r/%d" % n: (301, b"", {"Location": "/net/r/%d" % (n - 1)}) for n in range(1, 4)})
REDIRECT_CANNED["/net/r/0"] = (200, b"end of chain")
TIMEOUT_MS = 1500
TIMED_CASES = [
    ("{base}net/to-text", None, "none", 200, "net/text"),
    ("{base}net/no-location", None, "status", 302, "net/no-location"),
    ("{base}net/r/3", None, "none", 200, "net/r/0"),
    ("{base}net/to-elsewhere", None, "refused", 200, None),  # plain http to a loopback address not allowed
    ("{base}net/to-file", None, "network", 0, None),
    ("{base}net/loop", None, "network", 0, None),
    ("{silent}", TIMEOUT_MS, "timeout", 0, None),  # connected, never answered
    ("{half}", TIMEOUT_MS, "timeout", 0, None),    # headers and half the body, then nothing
]


class StallingServer:
    """Accepts on 127.0.0.1 and then stalls: says nothing at all, or the headers and half a body.
    Holds its connections until closed."""

    def __init__(self, half):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.sock.settimeout(0.2)
        self.half, self.held, self.stop = half, [], False
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/stall" % self.sock.getsockname()[1]

    def _serve(self):
        while not self.stop:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                continue
            self.held.append(conn)
            if self.half:
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nCache-Control: no-store\r\n\r\nfirst half")

    def close(self):
        self.stop = True
        self.thread.join(5)
        for c in self.held:
            c.close()
        self.sock.close()


def elsewhere_server():
    """A server on 127.0.0.2, which the game may not fetch over plain http; counts what it answers."""
    class Handler(http.server.BaseHTTPRequestHandler):
        hits = 0

        def do_GET(self):
            Handler.hits += 1
            self.send_response(200)
            self.send_header("Access-Control-Allow-Origin", "*")  # or the browser drops it before we see it
            body = b"should not be used"
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(("127.0.0.2", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, Handler


def check_http_timeout_and_redirects(page, base):
    """The time-out (the game's 30 s scheduled on every request; a shorter one seen to fire against
    servers that stall) and the redirect cases of the desktop client's tests."""
    # Every request's time-out as the browser was given it.
    page.evaluate("(() => { const send = XMLHttpRequest.prototype.send; window.tsXhrTimeouts = [];"
                  "XMLHttpRequest.prototype.send = function (...a) { tsXhrTimeouts.push(this.timeout);"
                  " return send.apply(this, a); }; })()")
    silent, half = StallingServer(False), StallingServer(True)
    elsewhere, hits = elsewhere_server()
    REDIRECT_CANNED["/net/to-elsewhere"] = (302, b"", {"Location": "http://127.0.0.2:%d/x" % elsewhere.server_address[1]})
    CANNED.update(REDIRECT_CANNED)
    page.expected_failures = ("/net/", "/stall", "127.0.0.2")
    failures = []
    try:
        def answer_of(ident, what):
            return page.wait_for("an answer from " + what, lambda: (lambda a: a if a["done"] else None)(
                page.evaluate("JSON.parse(Module.ccall('ts_probe_http_result', 'string', ['number'], [%d]))" % ident)))

        ident = page.evaluate("Module.ccall('ts_probe_http_start', 'number', ['string', 'number'], [%s, 0])"
                              % json.dumps(base + "net/text"))
        answer_of(ident, "net/text")
        scheduled = page.evaluate("tsXhrTimeouts")
        if scheduled != [30000]:
            failures.append("the game's request was given the time-outs %s ms, not [30000]" % scheduled)
        for template, timeout, error, status, last in TIMED_CASES:
            url = template.format(base=base, silent=silent.url, half=half.url)
            start = time.time()
            if timeout:
                ident = page.evaluate("Module.ccall('ts_probe_http_start_timed', 'number', ['string', 'number', 'number'],"
                                      " [%s, 0, %d])" % (json.dumps(url), timeout))
            else:
                ident = page.evaluate("Module.ccall('ts_probe_http_start', 'number', ['string', 'number'], [%s, 0])"
                                      % json.dumps(url))
            a = answer_of(ident, url)
            took = time.time() - start
            wrong = a["error"] != error or a["status"] != status
            if last is not None and a["url"] != base + last:
                wrong = True
            if timeout and not timeout / 1000 - 0.1 <= took <= timeout / 1000 + 5:
                wrong = True
            if wrong:
                failures.append("%s: %s %s (%s) from %s after %.1f s, wanted %s %s from %s"
                                % (url, a["error"], a["status"], a["reason"], a["url"], took, error, status, last))
    finally:
        silent.close()
        half.close()
        elsewhere.shutdown()
        elsewhere.server_close()
    page.pump(0.5)
    page.expected_failures = ()
    if failures:
        raise Failure("the game's HTTP client answered:\n  " + "\n  ".join(failures))
    print("browser: the HTTP client timed out after %.1f s against stalling servers (30 s scheduled) and held"
          " %d redirect cases (the refused target answered %d time)" % (TIMEOUT_MS / 1000, len(TIMED_CASES) - 2, hits.hits))


def run(page_dir, out, lang, shots_only):
    os.makedirs(out, exist_ok=True)
    # The first stage bundle asked for is refused once (fetch_failure_and_retry).
    server = serve(page_dir, canned=CANNED, refuse_once=["/data/"])
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="twinsight-browser-")
    proc = page = None
    try:
        proc, port = start_browser(profile)
        page = Page(port)
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=SCALE,
                  mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # No stand-in ads: they come at random moments and would cover what the run taps next.
        url = base + "index.html?ads=nofill&seed=%d&lang=%s" % (SEED, lang)
        page.expected_failures = ("/data/",)  # the refused bundle, until its retry is checked
        print("browser: first menu after %.1f s" % open_game(page, url))
        page.screenshot(os.path.join(out, "menu-%s.png" % lang))
        wait_later_data(page)
        fetch_failure_and_retry(page, server, out, lang)
        if shots_only:
            page.pump(1.5)
            page.screenshot(os.path.join(out, "stage-%s.png" % lang))
            leave_stage(page)
            page.tap_node(MENU + "/Mini")
            page.wait_for("the mini-game hub", lambda: page.expect("expect active Canvas/MiniGamePanel(Clone) true"))
            page.pump(1.0)
            page.screenshot(os.path.join(out, "hub-%s.png" % lang))
            check_hub_titles(page)
            page.check_errors()
            return
        leave_stage(page)
        check_http(page, base)
        check_http_timeout_and_redirects(page, base)
        counter_before = stage_counter(page)
        play_stage(page, out, lang)
        counter_after = stage_counter(page)
        if counter_after == counter_before:
            raise Failure("winning the stage left the counter at " + counter_before)
        score = play_numbers(page, out, lang)

        # A reload keeps the stage counter and the best score.
        open_game(page, url)
        if stage_counter(page) != counter_after:
            raise Failure("after a reload the menu says %s, not %s" % (stage_counter(page), counter_after))
        best = best_score_shown(page)
        if best < score:
            raise Failure("after a reload the best score is %d, not %d" % (best, score))
        print("browser: a reload kept %s and the best score %d" % (counter_after, best))

        # Offline: the server is gone; the service worker's copies open the game and a stage.
        server.shutdown()
        server.server_close()
        page.offline = True
        open_game(page, url)
        wait_later_data(page)
        page.tap_node(MENU + "/Start")
        page.wait_for("a stage offline", lambda: "Round1" in page.dump(STAGE + "/Stage"), timeout=30)
        print("browser: offline, the page opened and a stage was drawn")
        page.check_errors()
    except Failure:
        if page:
            page.screenshot(os.path.join(out, "failure-%s.png" % lang))
            try:
                with open(os.path.join(out, "failure-%s.txt" % lang), "w") as f:
                    f.write(page.dump("Canvas"))
            except Failure:
                pass
        raise
    finally:
        if proc:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("out_dir")
    parser.add_argument("--lang", default="en")
    parser.add_argument("--shots-only", action="store_true", help="menu, stage and hub screenshots only")
    a = parser.parse_args()
    try:
        run(a.page_dir, a.out_dir, a.lang, a.shots_only)
    except Failure as e:
        print("browser: FAILED: %s" % e, file=sys.stderr)
        return 1
    print("browser: passed (%s)" % a.lang)
    return 0


if __name__ == "__main__":
    sys.exit(main())
