"""pictures_test: the page's canvas, frame by frame, against the triangle
turned by the frame's number in degrees (the scene tests' model, through
picture_check), on a display of a given scale.
Usage: pictures_test.py PAGE_FOLDER PICTURE_CHECK SCALE
"""

import sys

import browser

# Frames 90 and 270 are edge-on; 180 is the mirror image; 360 a full turn.
FRAMES = (1, 30, 90, 135, 180, 270, 359, 360, 361)
# A wrong picture may be one the compositor has not shown yet: it is taken
# again until it is right or this many seconds have passed.
PICTURE_SECONDS = 5


def main():
    folder, picture_check, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
    driver = browser.open_browser(f"--force-device-scale-factor={scale}")
    browser.load_page(driver, browser.serve(folder))

    # Whatever the display's scale, the canvas keeps its size and its pixels.
    shape = browser.canvas_shape(driver)
    expected = [*browser.canvas_size, *browser.canvas_size, scale]
    if shape != expected:
        browser.fail(f"canvas (pixels, CSS size, device pixel ratio): expected {expected}, "
                     f"observed {shape}")

    drawn = 0
    for frame in FRAMES:
        browser.release_frames(driver, frame - drawn)
        drawn = frame

        def right(frame=frame):
            path, size = browser.screenshot(driver, f"frame-{frame}")
            wrong = browser.picture_wrong(picture_check, path, size, scale, frame % 360)
            return not wrong, f"{wrong} (screenshot {path})"
        browser.wait_until(f"frame {frame} to show the triangle turned {frame % 360} degrees",
                           right, PICTURE_SECONDS)
    browser.finish()


main()
