#!/usr/bin/env python3
"""Figures of the browser build, as table rows for scripts/bench --web.

Bytes the page needs before its first interactive menu and the wasm alone (gzipped, as a server
sends them); the time to the first menu frame and from the Play tap to a drawn stage under the
network throttled (by the server) and the DevTools CPU throttle (a fresh browser profile each, so nothing is cached); how busy
the page is while the menu rests; the page's memory at rest (JavaScript heap and the game's memory).

usage: bench_web.py PAGE_DIR
"""
import gzip
import os
import sys
import tempfile
import shutil
import time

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


def timed_run(page_dir, mbit, latency, cpu):
    # The line's speed and latency come from the server: the DevTools network throttle does not
    # reach the page's package downloads in this browser.
    server = leg.serve(page_dir, link=Link(mbit, latency))
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="twinsight-bench-")
    proc = None
    try:
        proc, port = leg.start_browser(profile)
        page = leg.Page(port)
        page.call("Emulation.setDeviceMetricsOverride", width=leg.WIDTH, height=leg.HEIGHT,
                  deviceScaleFactor=leg.SCALE, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Emulation.setCPUThrottlingRate", rate=cpu)
        first_menu = leg.open_game(page, base + "index.html?ads=nofill&seed=%d&lang=en" % leg.SEED)
        leg.wait_later_data(page)
        tap = time.time()
        page.tap_node(leg.MENU + "/Start")
        page.wait_for("a stage", lambda: "Round1" in page.dump(leg.STAGE + "/Stage"), timeout=60)
        stage = time.time() - tap
        rest = resting(page) if cpu == 4 else None
        return first_menu, stage, rest
    finally:
        if proc:
            proc.terminate()
            proc.wait(10)
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()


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


def main():
    page_dir = sys.argv[1]
    first = sum(gz(os.path.join(page_dir, f)) for f in FIRST_FILES)
    wasm = gz(os.path.join(page_dir, "twinsight.wasm"))
    print("| goal | figure | target | met |")
    print("|---|---|---|---|")
    row("bytes before the first menu (gzipped)", "%.2f MB" % (first / 1e6), "<= 6 MB", first <= 6e6)
    row("wasm (gzipped)", "%.2f MB" % (wasm / 1e6), "<= 2.5 MB", wasm <= 2.5e6)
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
