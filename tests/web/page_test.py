"""page_test: the page as a person finds it: its title, one 800 x 600 canvas
that keeps its size whatever the window's, the program running with nothing
on its standard output, and nothing loaded from anywhere but the page's own
server; opened as a file, it says that it needs one.
Usage: page_test.py PAGE_FOLDER
"""

import os
import sys

import browser

RUNNING = "The program is running."
# Window sizes smaller and larger than the canvas.
WINDOW_SIZES = ((500, 400), (1000, 1000), (1800, 1200))


def main():
    driver = browser.open_browser()
    url = browser.serve(sys.argv[1])
    browser.load_page(driver, url)
    browser.release_frames(driver)

    if driver.title != browser.window_title:
        browser.fail(f"page title: expected \"{browser.window_title}\", observed \"{driver.title}\"")
    canvases = driver.execute_script("return document.querySelectorAll('canvas').length;")
    if canvases != 1:
        browser.fail(f"expected 1 canvas, observed {canvases}")
    for width, height in WINDOW_SIZES:
        driver.set_window_size(width, height)
        shape = browser.canvas_shape(driver)[:4]
        expected = [*browser.canvas_size, *browser.canvas_size]
        if shape != expected:
            browser.fail(f"canvas (pixels, CSS size) in a {width} x {height} window: expected "
                         f"{expected}, observed {shape}")

    if browser.status(driver) != RUNNING:
        browser.fail(f"status: expected \"{RUNNING}\", observed \"{browser.status(driver)}\"")
    text = browser.output(driver)
    if text:
        browser.fail(f"the program's output: expected none, observed {text!r}")
    origin = url[:url.index("/", len("http://"))]
    outside = driver.execute_script(
        "return performance.getEntriesByType('resource').map((entry) => entry.name)"
        ".filter((name) => !name.startsWith(arguments[0]));", origin)
    if outside:
        browser.fail(f"expected every file from {origin}, observed {outside}")

    # Opened as a file, it cannot start, and says why.
    driver.get("file://" + os.path.abspath(os.path.join(sys.argv[1], "index.html")))
    browser.wait_until("the page to say that it needs a web server",
                       lambda: ("Serve this folder with a web server" in browser.status(driver),
                                f"\"{browser.status(driver)}\""))
    browser.finish()


main()
