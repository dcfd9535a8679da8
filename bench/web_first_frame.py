"""web_first_frame: how long the web page takes to draw its first frame, in
headless Chromium on the software renderer: milliseconds from the start of
navigation, and from the page's load event, to the end of the program's
first frame; each the median of RUNS loads, none from the browser's cache.
Prints "FROM_NAVIGATION FROM_LOAD".
Usage: web_first_frame.py PAGE_FOLDER RUNS
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402  pylint: disable=wrong-import-position

# Notes when the first animation frame's callback, the program's first pass,
# has returned.
FIRST_FRAME = """
window.firstFrameMs = null;
const requestFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => requestFrame((time) => {
  callback(time);
  if (window.firstFrameMs === null) window.firstFrameMs = performance.now();
});
"""


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    driver = browser.open_browser(hold_frames=False)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME})
    url = browser.serve(folder)
    def drawn():
        first, load = driver.execute_script(
            "return [window.firstFrameMs,"
            " performance.getEntriesByType('navigation')[0].loadEventStart];")
        return first is not None and load > 0, (first, load)

    from_navigation, from_load = [], []
    for _ in range(runs):
        driver.get(url)
        first, load = browser.wait_until("the first frame", drawn)
        from_navigation.append(first)
        from_load.append(first - load)
    print(f"{statistics.median(from_navigation):.1f} {statistics.median(from_load):.1f}")
    browser.finish()


main()
