"""no_webgl_test: in a browser without WebGL the program takes its error path:
its own line on the page, exit status -1 (its pause has no command
interpreter to run, and is passed over), and no frame drawn.
Usage: no_webgl_test.py PAGE_FOLDER
"""

import sys

import browser

LINE = "Error: glfwCreateWindow()"
ENDED = "The program ended with exit status -1."


def main():
    driver = browser.open_browser("--disable-webgl", "--disable-3d-apis")
    browser.load_page(driver, browser.serve(sys.argv[1]))
    browser.wait_for_status(driver, ENDED)
    text = browser.output(driver)
    if text != LINE + "\n":
        browser.fail(f"the program's output: expected \"{LINE}\" and a new line, observed {text!r}")
    requested = driver.execute_script("return frameGate.requested();")
    if requested != 0:
        browser.fail(f"expected no animation frame asked for, observed {requested}")
    browser.screenshot(driver, "canvas")
    browser.finish()


main()
