#!/usr/bin/env python3
"""Figures of the browser build, as table rows for scripts/bench --web.

Bytes the page needs before its first interactive menu and the wasm alone (gzipped, as a server
sends them); the time to the first menu frame and from the Play tap to a drawn stage under the
network throttled (by the server) and the DevTools CPU throttle (a fresh browser profile each, so nothing is cached); how busy
the page is while the menu rests; the page's memory at rest (JavaScript heap and the game's memory).

A running stage's frames against a bare SDL page (bench/web, build/web/bare) making the same picture
draws, in the same browser run, measured the same way: the time each animation frame's callbacks
took, over the frames that drew.

And, given the threaded variant's folder, the first stage's load on a cross-origin isolated page
with picture workers and without.

usage: bench_web.py PAGE_DIR [BARE_DIR [THREADS_PAGE_DIR]]
"""
import contextlib
import gzip
import os
import sys
import tempfile
import shutil
import time
import re
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_leg as leg  # noqa: E402
from serve import Link  # noqa: E402

# Throttle profiles: (name, Mbit/s down, latency ms, CPU slow-down)
PROFILES = [("50 Mbit/s, 40 ms, 4x CPU", 50, 40, 4), ("9 Mbit/s, 60 ms", 9, 60, 1)]
FIRST_FILES = ["index.html", "twinsight.js", "twinsight.wasm", "first.js", "first.data"]


def gz(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 6))


def row(goal, figure, target, met):
    print("| %s | %s | %s | %s |" % (goal, figure, target, "yes" if met else "NO"))


@contextlib.contextmanager
def phone_page(folder, cpu, link=None, isolated=False, cleanup=()):
    """A fresh browser (a new profile: nothing cached) at the phone's viewport with `cpu` times
    slower CPU, and the address `folder` is served at; everything is closed after."""
    server = leg.serve(folder, link=link, isolated=isolated)
    profile = tempfile.mkdtemp(prefix="twinsight-bench-")
    proc = None
    try:
        proc, port = leg.start_browser(profile)
        page = leg.Page(port)
        page.call("Emulation.setDeviceMetricsOverride", width=leg.WIDTH, height=leg.HEIGHT,
                  deviceScaleFactor=leg.SCALE, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Emulation.setCPUThrottlingRate", rate=cpu)
        yield page, "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        if proc:
            proc.terminate()
            proc.wait(10)
        shutil.rmtree(profile, ignore_errors=True)
        for folder in cleanup:
            shutil.rmtree(folder, ignore_errors=True)
        server.shutdown()


def game_address(base, extra=""):
    """The game's page without stand-in ads, in English, with the game's fixed seed (the same
    stages at every run, as the browser leg deals them)."""
    return base + "index.html?ads=nofill&seed=%d&lang=en%s" % (leg.SEED, extra)


def open_stage(page):
    """Play on the menu, once the stage bundles are in; the seconds to a drawn stage."""
    leg.wait_later_data(page)
    tap = time.time()
    page.tap_node(leg.MENU + "/Start")
    page.wait_for("a stage", lambda: "Round1" in page.dump(leg.STAGE + "/Stage"), timeout=60)
    return time.time() - tap


def timed_run(page_dir, mbit, latency, cpu):
    # The line's speed and latency come from the server: the DevTools network throttle does not
    # reach the page's package downloads in this browser.
    with phone_page(page_dir, cpu, link=Link(mbit, latency)) as (page, base):
        # The page's own time of its first frame, from navigation.
        first_menu = leg.open_game(page, game_address(base))
        stage = open_stage(page)
        rest = resting(page) if cpu == 4 else None
        return first_menu, stage, rest


def resting(page):
    """Back on the menu at rest: the share of 10 s the page's main thread was busy, and memory."""
    leg.leave_stage(page)
    page.pump(3.0)
    page.call("Emulation.setCPUThrottlingRate", rate=1)
    page.call("Performance.enable")

    def task_seconds():
        metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
        return metrics["TaskDuration"], metrics["JSHeapUsedSize"]

    busy0, _ = task_seconds()
    page.pump(10.0)
    busy1, heap = task_seconds()
    wasm = page.evaluate("Module.HEAP8.length")
    return (busy1 - busy0) / 10.0, heap, wasm


# Counts the WebGL draws each animation frame's callback made, by the frame's callback id: the same
# for the game and the bare page, whatever either does inside.
FRAME_PROBE = """
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.tsDraws = new Map();
  window.tsRecording = false;
  let draws = 0;
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!C) continue;
    for (const name of ["drawArrays", "drawElements"]) {
      const f = C.prototype[name];
      C.prototype[name] = function (...a) { draws++; return f.apply(this, a); };
    }
  }
  window.requestAnimationFrame = (cb) => {
    const id = raf((t) => {
      draws = 0;
      try { cb(t); } finally { if (window.tsRecording) tsDraws.set(id, draws); }
    });
    return id;
  };
})();
"""


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(len(v) * p / 100))] if v else 0.0


def recorded_frames(page, seconds):
    """[(ms, draws)] of the animation frames that drew something over `seconds`: the main thread's
    CPU time in each frame's callbacks, from the browser's own trace (the thread's time, so the
    machine's other work does not count, as wall time would)."""
    events, complete = [], []
    plain = page._handle

    def handle(message):
        if message.get("method") == "Tracing.dataCollected":
            events.extend(message["params"]["value"])
        elif message.get("method") == "Tracing.tracingComplete":
            complete.append(True)
        else:
            plain(message)
    page._handle = handle
    try:
        page.evaluate("tsDraws.clear(); tsRecording = true")
        page.call("Tracing.start", traceConfig={"includedCategories": ["devtools.timeline"]},
                  transferMode="ReportEvents")
        page.pump(seconds)
        page.call("Tracing.end")
        page.wait_for("the trace", lambda: complete)
        draws = dict(page.evaluate("tsRecording = false, [...tsDraws]"))
    finally:
        page._handle = plain
    frames = []
    for e in events:
        if e.get("name") == "FireAnimationFrame" and e.get("ph") == "X":
            n = draws.get(e.get("args", {}).get("data", {}).get("id"), 0)
            if n > 0:
                frames.append((e.get("tdur", e.get("dur", 0)) / 1000.0, n))
    return frames


def stage_draws(page):
    """What the running stage shows, as the bare page's draws: every visible picture of the stage
    screen (its background, bars and buttons, the two pictures and the shown difference layer), in
    drawing order, in the canvas's pixels; labels and the invisible rings left out."""
    lines = page.dump(leg.STAGE).splitlines()
    stage = None
    draws = []
    for line in lines:
        name = line.strip().split(" ")[0]
        if "[inactive]" in line or "[hidden by parent]" in line or name.startswith("Round"):
            continue
        sprite = re.search(r'sprite "([^"]+)"', line)
        if not sprite or "rect(" not in line:
            continue
        x, y, w, h = leg.rect_of(line)
        sprite = sprite.group(1)
        if sprite.endswith("_plain"):
            stage = sprite[:-len("_plain")]
        folder = "stage" if stage and sprite.startswith(stage + "_") else "ui"
        (x0, y0), (x1, y1) = page.page_point(x, y + h), page.page_point(x + w, y)
        draws.append("%s/%s.png@%.1f,%.1f,%.1f,%.1f" % (folder, sprite, x0 * leg.SCALE, y0 * leg.SCALE,
                                                         (x1 - x0) * leg.SCALE, (y1 - y0) * leg.SCALE))
    return stage, draws


def merged(*folders):
    """A folder of links to every file of the given folders (the page and what the bench adds)."""
    both = tempfile.mkdtemp(prefix="twinsight-bench-pages-")
    for folder in folders:
        for name in os.listdir(folder):
            if not os.path.exists(os.path.join(both, name)):
                os.symlink(os.path.abspath(os.path.join(folder, name)), os.path.join(both, name))
    return both


def frame_run(page_dir, bare_dir, rounds=3, seconds=15):
    """The running stage's drawn frames and the bare page's making the same draws, in one browser,
    in alternating rounds (the machine's load then weighs on both alike)."""
    both = merged(page_dir, bare_dir)
    ours, bare, pictures = [], [], 0
    with phone_page(both, 1, cleanup=[both]) as (page, base):
        page.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_PROBE)
        for _ in range(rounds):
            leg.open_game(page, game_address(base))
            open_stage(page)
            page.pump(2.0)
            stage, draws = stage_draws(page)
            pictures = len(draws)
            ours += recorded_frames(page, seconds)
            query = urllib.parse.urlencode([("stage", stage)] + [("draw", d) for d in draws])
            page.console.clear()
            page.call("Page.navigate", url=base + "bare_stage.html?" + query)
            page.wait_for("the bare page's first frame",
                          lambda: any("first frame presented" in c for c in page.console))
            page.pump(2.0)
            page.check_errors()
            bare += recorded_frames(page, seconds / 3)
    return ours, bare, pictures


def stage_load(page_dir, threads_dir, threads, cpu=4):
    """Play tap to a drawn stage on a cross-origin isolated page, with the threaded variant (picture
    workers) or the plain one; a fresh browser profile. Returns seconds, or None when the variant
    asked for is not the one that ran."""
    both = merged(page_dir, threads_dir)
    with phone_page(both, cpu, isolated=True, cleanup=[both]) as (page, base):
        leg.open_game(page, game_address(base, "" if threads else "&threads=0"))
        ran = page.evaluate("self.crossOriginIsolated && [...document.scripts].some((s) => "
                            "s.src.endsWith('twinsight-threads.js'))")
        if bool(ran) != threads:
            return None
        leg.wait_later_data(page)
        page.pump(1.0)
        took = open_stage(page)
        page.check_errors()
        return took


def worker_rows(page_dir, threads_dir, runs=3):
    """The first stage's load with and without picture workers (median of `runs` each)."""
    plain = [stage_load(page_dir, threads_dir, False) for _ in range(runs)]
    workers = [stage_load(page_dir, threads_dir, True) for _ in range(runs)]
    if None in plain or None in workers:
        row("first stage load, picture workers on an isolated page", "the threaded variant did not run", "-", False)
        return
    p, w = sorted(plain)[runs // 2], sorted(workers)[runs // 2]
    row("first stage load (Play tap to a drawn stage, 4x CPU, isolated page): no workers vs picture workers "
        "(median of %d)" % runs, "%.2f s vs %.2f s (%.2f x)" % (p, w, w / p), "measured option", True)


def frame_rows(page_dir, bare_dir):
    ours, bare, pictures = frame_run(page_dir, bare_dir)
    if not ours or not bare:
        row("running stage frame p50/p95 vs a bare SDL page", "no frames (%d ours, %d bare)" % (len(ours), len(bare)),
            "<= 1.25 x", False)
        return
    o50, o95 = percentile([ms for ms, _ in ours], 50), percentile([ms for ms, _ in ours], 95)
    b50, b95 = percentile([ms for ms, _ in bare], 50), percentile([ms for ms, _ in bare], 95)
    ratio = o95 / b95 if b95 > 0 else float("inf")
    row("running stage frame p50/p95 (main-thread CPU time of the animation frame, frames that drew: %d ours, %d "
        "bare) vs a bare SDL page making the same %d picture draws" % (len(ours), len(bare), pictures),
        "%.2f / %.2f ms vs %.2f / %.2f ms: p95 %.2f x" % (o50, o95, b50, b95, ratio), "<= 1.25 x", ratio <= 1.25)
    row("running stage: WebGL draws per drawn frame (ours vs bare)",
        "%d vs %d" % (percentile([d for _, d in ours], 50), percentile([d for _, d in bare], 50)), "-", True)


def main():
    page_dir = sys.argv[1]
    first = sum(gz(os.path.join(page_dir, f)) for f in FIRST_FILES)
    wasm = gz(os.path.join(page_dir, "twinsight.wasm"))
    print("| goal | figure | target | met |")
    print("|---|---|---|---|")
    row("bytes before the first menu (gzipped)", "%.2f MB" % (first / 1e6), "<= 6 MB", first <= 6e6)
    row("wasm (gzipped)", "%.2f MB" % (wasm / 1e6), "<= 2.5 MB", wasm <= 2.5e6)
    bare_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(page_dir)), "bare")
    frame_rows(page_dir, bare_dir)
    if len(sys.argv) > 3:
        worker_rows(page_dir, sys.argv[3])
    for name, mbit, latency, cpu in PROFILES:
        first_menu, stage, rest = timed_run(page_dir, mbit, latency, cpu)
        row("first menu frame, " + name, "%.2f s" % first_menu, "<= 3 s" if cpu == 4 else "-",
            first_menu <= 3 or cpu != 4)
        row("Play tap to a drawn stage, " + name, "%.2f s" % stage, "<= 1 s" if cpu == 4 else "-",
            stage <= 1 or cpu != 4)
        if rest:
            busy, heap, memory = rest
            row("resting menu, main thread busy", "%.1f %%" % (busy * 100), "<= 3 %", busy <= 0.03)
            row("at rest: JS heap / game memory", "%.0f MB / %.0f MB" % (heap / 1e6, memory / 1e6), "-", True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
