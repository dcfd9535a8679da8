"""browser: what the web tests share: a kept work folder, the one way to fail
(expected beside observed, with the failing line), bounded waits, the page
served from 127.0.0.1, and headless Chromium driven by Selenium with the
page's animation frames held, to be let through one at a time.
"""

import atexit
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

# The test's own folder: screenshots and Chromium's profile. Removed when the
# test passes, kept (and named) when it fails.
work = tempfile.mkdtemp(prefix="web-test.")
passed = False
# The whole test's time limit (CTest's, as TEST_TIME_LIMIT seconds) bounds
# every wait, less 10 s for stopping and reporting.
deadline = time.monotonic() + int(os.environ.get("TEST_TIME_LIMIT", "60")) - 10

repo_root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
with open(os.path.join(repo_root, "tests", "window-title.txt"), encoding="utf-8") as title_file:
    window_title = title_file.readline().strip()
# The page's canvas, in CSS pixels: the program's window.
canvas_size = (800, 600)


# The browsers open, whose pages are kept as evidence when a test fails.
drivers = []


def fail(message):
    """Fails the test: what went wrong, where, and where its evidence is (each
    open page as failure-N.png)."""
    print("FAIL: " + message, file=sys.stderr)
    for number, driver in enumerate(drivers, 1):
        try:
            driver.save_screenshot(os.path.join(work, f"failure-{number}.png"))
        except Exception:  # pylint: disable=broad-except
            pass  # A browser that is gone leaves no picture.
    for frame in reversed(traceback.extract_stack()[:-1]):
        if frame.filename != __file__:
            print(f"  at {os.path.relpath(frame.filename, repo_root)}:{frame.lineno} ({frame.name})",
                  file=sys.stderr)
            break
    print("The work folder is kept: " + work, file=sys.stderr)
    sys.exit(1)


def finish():
    """Ends a test that passed: its work folder goes."""
    global passed
    passed = True


@atexit.register
def remove_work():
    """Runs last, once the browsers are closed: Chromium's profile is no
    evidence."""
    shutil.rmtree(work if passed else os.path.join(work, "profile"), ignore_errors=True)


def wait_until(description, check, seconds=30):
    """Runs check, 0.1 s apart, until it returns (True, observed) or `seconds`
    (bounded by the test's limit) have passed, then fails naming what it last
    observed. A transient error in check counts as "not yet"."""
    end = min(time.monotonic() + seconds, deadline)
    observed = "nothing"
    while True:
        try:
            done, observed = check()
        except Exception as error:  # pylint: disable=broad-except
            done, observed = False, f"{type(error).__name__}: {error}"
        if done:
            return observed
        if time.monotonic() >= end:
            fail(f"gave up waiting for {description}; observed: {observed}")
        time.sleep(0.1)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the page's folder without a log line per request."""

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        pass


def serve(folder):
    """Serves `folder` on 127.0.0.1 (a free port) until the test ends;
    returns the page's URL. Chromium loads no .wasm from file://."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    atexit.register(server.server_close)
    atexit.register(server.shutdown)
    return f"http://127.0.0.1:{server.server_address[1]}/index.html"


# Run before the page's own scripts: requestAnimationFrame queues its callback
# and frameGate.release() runs what is queued, one frame. A screenshot taken
# after n releases shows frame n.
FRAME_GATE = """
window.frameGate = (() => {
  let queued = [];
  let requested = 0;
  window.requestAnimationFrame = (callback) => { requested += 1; queued.push(callback); return requested; };
  window.cancelAnimationFrame = () => {};
  return {
    waiting: () => queued.length,
    requested: () => requested,
    release: () => {
      const callbacks = queued;
      queued = [];
      const now = performance.now();
      callbacks.forEach((callback) => callback(now));
      return callbacks.length;
    },
  };
})();
"""


def find_program(variable, name):
    """A program named by an environment variable, else found on PATH."""
    path = os.environ.get(variable) or shutil.which(name)
    if not path:
        fail(f"expected {name} on PATH (or {variable}=PATH), observed none")
    return path


def open_browser(*flags, hold_frames=True):
    """Headless Chromium on the software renderer, with a new profile in the
    work folder and no network of its own, the page's animation frames held
    (FRAME_GATE) unless told otherwise; closed when the test ends."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("CHROMIUM", "chromium")
    for flag in ("--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--user-data-dir=" + os.path.join(work, "profile"),
                 "--window-size=1000,1000",
                 # Without these Chromium keeps calling the network.
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-quic",
                 # A container's /dev/shm (Docker's: 64 MB) is too small for it.
                 "--disable-dev-shm-usage", *flags):
        options.add_argument(flag)
    # Chromium's sandbox does not start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(executable_path=find_program("CHROMEDRIVER", "chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    atexit.register(driver.quit)
    drivers.append(driver)
    driver.set_page_load_timeout(max(1, deadline - time.monotonic()))
    if hold_frames:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_GATE})
    return driver


def status(driver):
    return driver.find_element(By.ID, "status").text


def wait_for_status(driver, expected, after="", seconds=30):
    """Waits until the page's status line is `expected` (`after`: what came
    before, for the failure's words)."""
    wait_until(f"\"{expected}\"{after}", lambda: (status(driver) == expected,
                                                   f"\"{status(driver)}\""), seconds)


def canvas_shape(driver):
    """The canvas's pixels, its CSS size and the display's scale:
    [width, height, CSS width, CSS height, devicePixelRatio]."""
    return driver.execute_script(
        "const canvas = document.getElementById('canvas');"
        "const box = canvas.getBoundingClientRect();"
        "return [canvas.width, canvas.height, box.width, box.height, devicePixelRatio];")


def output(driver):
    return driver.execute_script("return document.getElementById('output').textContent;")


def load_page(driver, url):
    """Loads the page and waits until the program has started its frame loop
    (its first frame asked for) or ended."""
    driver.get(url)

    def started():
        waiting = driver.execute_script("return frameGate.waiting();")
        text = status(driver)
        return waiting == 1 or "ended" in text, f"{waiting} frames waiting, status \"{text}\""
    wait_until("the program's first animation frame", started)


def release_frames(driver, count=1):
    """Lets `count` animation frames through, one at a time: before each, the
    program must be waiting for exactly one. Each pass asks for the next
    frame before it returns, so one script runs them all."""
    released = driver.execute_script(
        "for (let frame = 0; frame < arguments[0]; frame += 1) {"
        "  const waiting = frameGate.waiting();"
        "  if (waiting !== 1) return [frame, waiting];"
        "  frameGate.release();"
        "}"
        "return [arguments[0], 1];", count)
    if released[0] != count:
        fail(f"frame {released[0] + 1} of {count}: expected the program waiting for 1 animation "
             f"frame, observed {released[1]} (status \"{status(driver)}\")")


def screenshot(driver, name):
    """The canvas as shown, in device pixels: work/NAME.png, with its size."""
    path = os.path.join(work, name + ".png")
    with open(path, "wb") as picture:
        picture.write(driver.find_element(By.ID, "canvas").screenshot_as_png)
    with open(path, "rb") as picture:
        width, height = struct.unpack(">II", picture.read(24)[16:24])
    return path, (width, height)


def picture_wrong(picture_check, path, size, scale, degrees):
    """What picture_check finds wrong in a screenshot of the canvas taken at
    `scale` device pixels to a CSS pixel (empty when right): the picture is
    sampled back to the canvas's own pixels first."""
    expected = (canvas_size[0] * scale, canvas_size[1] * scale)
    if size != expected:
        return f"a screenshot of {size[0]} x {size[1]} pixels, not {expected[0]} x {expected[1]}"
    rgba = path[:-len(".png")] + ".rgba"
    subprocess.run(["convert", path, "-sample", f"{canvas_size[0]}x{canvas_size[1]}!",
                    "-depth", "8", "rgba:" + rgba], check=True)
    result = subprocess.run([picture_check, rgba, str(canvas_size[0]), str(canvas_size[1]),
                             str(degrees)], capture_output=True, text=True, check=False)
    if result.returncode not in (0, 1):
        fail(f"picture_check: expected a verdict, observed status {result.returncode}: "
             f"{result.stderr.strip()}")
    return result.stdout.strip()
