"""keys_test: Escape ends the program, with or without modifiers held, and the
page then shows exit status 0 and draws nothing more; other keys change
nothing: frames keep coming, showing the turn, and no status.
Usage: keys_test.py PAGE_FOLDER PICTURE_CHECK
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

ENDED = "The program ended with exit status 0."
RUNNING = "The program is running."
# The program ends within the frame after Escape; the page says so at once.
END_SECONDS = 10
# Escape, held with each modifier and with two together.
ENDING = (("Escape", ()), ("Shift+Escape", (Keys.SHIFT,)), ("Control+Escape", (Keys.CONTROL,)),
          ("Alt+Escape", (Keys.ALT,)), ("Meta+Escape", (Keys.META,)),
          ("Control+Shift+Escape", (Keys.CONTROL, Keys.SHIFT)))
# Keys that must not end it, some of which end programs elsewhere.
OTHER = (("Space", (), Keys.SPACE), ("q", (), "q"), ("Enter", (), Keys.ENTER),
         ("Backspace", (), Keys.BACKSPACE), ("F4", (), Keys.F4), ("Alt+F4", (Keys.ALT,), Keys.F4),
         ("Control+w", (Keys.CONTROL,), "w"), ("Control+q", (Keys.CONTROL,), "q"),
         ("Pause", (), Keys.PAUSE), ("Shift", (), Keys.SHIFT))


def press(driver, modifiers, key):
    """Presses and releases key with the modifiers held, as a person types."""
    actions = ActionChains(driver)
    for modifier in modifiers:
        actions.key_down(modifier)
    actions.send_keys(key)
    for modifier in reversed(modifiers):
        actions.key_up(modifier)
    actions.perform()


def main():
    folder, picture_check = sys.argv[1], sys.argv[2]
    driver = browser.open_browser()
    url = browser.serve(folder)

    for name, modifiers in ENDING:
        browser.load_page(driver, url)
        browser.release_frames(driver, 3)
        press(driver, modifiers, Keys.ESCAPE)
        # The next pass finds the window closing and ends the program.
        browser.release_frames(driver)
        browser.wait_for_status(driver, ENDED, f" after {name}", END_SECONDS)
        waiting = driver.execute_script("return frameGate.waiting();")
        if waiting != 0:
            browser.fail(f"after {name} ended it: expected no animation frame asked for, "
                         f"observed {waiting}")

    browser.load_page(driver, url)
    drawn = 0
    for name, modifiers, key in OTHER:
        press(driver, modifiers, key)
        browser.release_frames(driver, 2)
        drawn += 2
        if browser.status(driver) != RUNNING:
            browser.fail(f"after {name}: expected \"{RUNNING}\", observed \"{browser.status(driver)}\"")
    # The frames went on turning the triangle.
    path, size = browser.screenshot(driver, f"frame-{drawn}")
    wrong = browser.picture_wrong(picture_check, path, size, 1, drawn)
    if wrong:
        browser.fail(f"after the other keys, frame {drawn}: expected the triangle turned {drawn} "
                     f"degrees, observed: {wrong} (screenshot {path})")
    browser.finish()


main()
