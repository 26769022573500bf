#!/usr/bin/python3
"""The web build played in headless Chromium, as a phone would: the page is served on 127.0.0.1, a
finger drag walks the hero onto a coin, the money shown rises by the coin's amount, a screenshot of the
page is checked like the desktop's, and after a reload the money is still there.

    browser_test.py --web-dir build/web --check <screenshot_check> --shots <folder> [-- <regions>...]

Everything after "--" goes to screenshot_check. It prints what it measured (page load to the first
frame, the mean frame time in the browser, the download sizes). Exits 0 when everything held, 1 when
something did not, and 77 (a skip) when Chromium cannot start on this machine, except under CI
(CI=true), where that fails too.
"""

import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

try:
    import websocket  # Debian's python3-websocket
except ImportError:  # pragma: no cover - reported below
    websocket = None

SKIP = 77
# The phone: 360 x 640 CSS pixels at a pixel ratio of 2, so the game draws 720 x 1280.
PHONE = {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True}
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
                  "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                  "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--remote-debugging-port=0", "--remote-allow-origins=*"]


class Failure(Exception):
    pass


def under_ci():
    return os.environ.get("CI", "").lower() in ("1", "true", "yes")


def cannot_start(why):
    if under_ci():
        print(f"browser test: FAILED: {why} (under CI the browser test must run)")
        sys.exit(1)
    print(f"browser test: SKIPPED: {why}")
    sys.exit(SKIP)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    binary = shutil.which("chromium") or shutil.which("chromium-browser")
    if binary is None:
        cannot_start("chromium is not installed (scripts/install-deps installs it)")
    process = subprocess.Popen([binary, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 30
    lines = []
    while time.monotonic() < deadline:
        line = process.stderr.readline()
        if not line:
            if process.poll() is not None:
                break
            continue
        lines.append(line.strip())
        found = re.search(r"DevTools listening on (ws://\S+)", line)
        if found:
            threading.Thread(target=lambda: process.stderr.read(), daemon=True).start()
            return process, found.group(1)
    process.kill()
    cannot_start("chromium did not start: " + " | ".join(lines[-5:]))


class DevTools:
    """A small client of the browser's DevTools protocol over one page session."""

    def __init__(self, browser_url):
        self.socket = websocket.create_connection(browser_url, timeout=60)
        self.next_id = 0
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and getattr(self, "session", None):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def evaluate(self, expression):
        """The expression's value; None while the page is between two documents (a reload)."""
        try:
            result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        except Failure as failure:
            if "navigated or closed" in str(failure) or "context" in str(failure).lower():
                return None
            raise
        if "exceptionDetails" in result:
            raise Failure(f"the page could not evaluate {expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out after {seconds} s waiting for {what}")


def status(page):
    text = page.evaluate("window.Module && Module.calledRun && !window.crownfieldLeaving"
                         " ? Module.ccall('crownfield_status', 'string', [], []) : ''")
    lines = {}
    coins = []
    for line in (text or "").splitlines():
        name, _, value = line.partition(": ")
        if name == "coin":
            coins.append([float(v) for v in value.split()])
        else:
            lines[name] = value
    lines["coins"] = coins
    return lines


def money(state):
    return float(state["Money"]) if "Money" in state else None


def first_frame_of_new_page(page):
    """The time of the new page's first frame; the page being left marks itself and never answers."""
    return page.evaluate("window.crownfieldLeaving ? undefined : window.crownfieldFirstFrame")


def open_game(page, url=None):
    if url is None:
        page.evaluate("window.crownfieldLeaving = true")
        page.call("Page.reload", {"ignoreCache": True})
    else:
        page.call("Page.navigate", {"url": url})
    first_frame = wait_for("the first frame", lambda: first_frame_of_new_page(page), 60)
    # The loading scene fades over to the game within a second; the hero exists from then on.
    wait_for("the game scene", lambda: "hero" in status(page), 30)
    return first_frame


def walk_onto_a_coin(page, centre):
    """Holds a finger down at the centre and keeps it aimed at the nearest coin until the money rises."""
    time.sleep(1.5)  # a coin on the ground cannot be picked up in its first second
    state = status(page)
    before = money(state)
    if not state["coins"]:
        raise Failure("the level has no coin on the ground")
    hero = [float(v) for v in state["hero"].split()]
    coin = min(state["coins"], key=lambda c: (c[0] - hero[0]) ** 2 + (c[2] - hero[2]) ** 2)
    worth = coin[3]
    page.touch("touchStart", *centre)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        state = status(page)
        if money(state) is not None and money(state) >= before + worth:
            break
        hero = [float(v) for v in state["hero"].split()]
        dx, dz = coin[0] - hero[0], coin[2] - hero[2]
        length = max((dx * dx + dz * dz) ** 0.5, 1e-6)
        # Screen right is the world's +x and screen up its +z; CSS y grows downwards.
        page.touch("touchMove", centre[0] + 30 * dx / length, centre[1] - 30 * dz / length)
        time.sleep(0.05)
    page.touch("touchEnd", *centre)
    after = money(status(page))
    if after != before + worth:
        raise Failure(f"the money went from {before} to {after}, not up by the coin's {worth}")
    return before, after


def check_screenshot(page, check, shots, regions):
    picture = base64.b64decode(page.call("Page.captureScreenshot", {"format": "png"})["data"])
    path = os.path.join(shots, "browser.png")
    with open(path, "wb") as file:
        file.write(picture)
    size = f"{PHONE['width'] * PHONE['deviceScaleFactor']}x{PHONE['height'] * PHONE['deviceScaleFactor']}"
    result = subprocess.run([check, path, "--size", size, *regions], capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    if result.returncode != 0:
        raise Failure("the page's screenshot does not show the heads-up display:\n" + result.stderr)


def download_sizes(folder):
    lines = []
    total_raw = total_gzip = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith((".js", ".wasm", ".data", ".html")):
            continue
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gzip += packed
        lines.append(f"  {name}: {len(data) / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip")
    lines.append(f"  all: {total_raw / 1e6:.2f} MB, {total_gzip / 1e6:.2f} MB gzip")
    return "\n".join(lines)


def main():
    arguments, regions = sys.argv[1:], []
    if "--" in arguments:
        cut = arguments.index("--")
        arguments, regions = arguments[:cut], arguments[cut + 1:]
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--shots", required=True)
    options = parser.parse_args(arguments)
    if websocket is None:
        cannot_start("Python's websocket package is missing (python3-websocket; scripts/install-deps)")
    if not os.path.exists(os.path.join(options.web_dir, "crownfield.wasm")):
        print(f"browser test: FAILED: no web build in {options.web_dir} (make web)")
        return 1
    os.makedirs(options.shots, exist_ok=True)

    server = serve(options.web_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="crownfield-browser-")
    browser, devtools_url = start_chromium(profile)
    try:
        page = DevTools(devtools_url)
        page.call("Emulation.setDeviceMetricsOverride", PHONE)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        page.call("Runtime.enable")

        first_frame = open_game(page, url)
        centre = (PHONE["width"] / 2, PHONE["height"] * 0.6)
        before, after = walk_onto_a_coin(page, centre)
        print(f"browser test: a drag onto a coin took the money from {before:g} to {after:g}")
        check_screenshot(page, options.check, options.shots, regions)
        frame_ms = status(page).get("frame ms", "?")

        time.sleep(3.0)  # the auto-save writes within 2 s; the page writes its storage back after it
        open_game(page)
        kept = money(status(page))
        if kept != after:
            raise Failure(f"after a reload the money is {kept:g}, not the {after:g} saved before it")
        print(f"browser test: after a reload the money is still {kept:g}")
        print(f"browser test: page load to the first frame: {first_frame:.0f} ms")
        print(f"browser test: mean frame time in the browser (step and draw): {frame_ms} ms")
        print("browser test: download sizes:\n" + download_sizes(options.web_dir))
        print("browser test: PASSED")
        return 0
    except Failure as failure:
        print(f"browser test: FAILED: {failure}")
        return 1
    finally:
        browser.kill()
        browser.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
