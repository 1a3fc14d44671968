# SPDX-License-Identifier: GPL-3.0-or-later
"""A player at the game's main window: starts the game, finds its controls on the
screen, presses them with the mouse, and reads the field and the X clipboard."""

import os
import time

from desktop import LIME, check, log, read_bmp, wait_for
from meadow import (BEE_AT_REST, FIELD_SIZE, FLOWER_MIN_APART, HEADER, clipboard_text, find_bees,
                    find_flowers, flight_steps, load_species_pictures, point_on_line)

MAIN_TITLE = "Flitta v1.4.2"
NOTICE_TITLE = "Flitta"
FIRST_START_TITLE = "Info Box"
REPORT_TITLE = "Flitta - Run Report"
CLIENT_SIZE = (848, 568)
# Client-area rectangles (left, top, width, height) of the main window's controls.
PANEL1 = (312, 16, 505, 505)
BUTTON_RESET = (72, 496, 75, 25)
BUTTON_EXIT = (168, 496, 75, 25)
BUTTON_DATA = (24, 16, 265, 33)
MAX_MENU_BAR = 60
TIMER_INTERVAL = 0.025
SETTINGS_LINES = ["[Main]", "Version=1.4.2", "PlayOpeningSound=1", "PlaySoundAfter15=1",
                  "CostBenefitOption=1", "DisplaySummaryInfo=1", "PlayRandomSounds=1",
                  "DataOptionsDisabled=0"]
START_TIMEOUT = 20.0
WINDOW_TIMEOUT = 10.0
BOOKING_TIMEOUT = 10.0
MIN_WHOLE_FLOWERS = 30


def centre(rect):
    return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)


class Player:
    def __init__(self, desk, game_dir, artifacts=None, settings_dir=None):
        self.desk = desk
        self.game_dir = game_dir
        # Where the game is expected to keep Flitta.ini: beside itself unless told otherwise.
        self.settings_dir = settings_dir or game_dir
        self.artifacts = artifacts
        self.pictures = load_species_pictures(game_dir)
        self.process = None
        self.window = None
        self.client = None
        self.field = None

    def snap(self, name, image=None):
        if self.artifacts:
            (image or self.desk.screenshot()).save_png(os.path.join(self.artifacts, name))

    # --- start-up ---

    def first_start(self, argv=None, cwd=None, env=None):
        """Starts the game where no Flitta.ini lies: the notice comes first, then the file and the window.
        env, when given, adds to or replaces variables of the desktop's environment."""
        settings = os.path.join(self.settings_dir, "Flitta.ini")
        check(not os.path.exists(settings), "Flitta.ini already in %s" % self.settings_dir)
        self.process = self.desk.spawn(argv or [os.path.join(self.game_dir, "Flitta")], cwd=cwd or self.game_dir,
                                       env=dict(self.desk.base_env(), QT_QPA_PLATFORM="xcb", **(env or {})),
                                       output=os.path.join(self.desk.workdir, "game.log"))
        notice = self.desk.wait_window(FIRST_START_TITLE, START_TIMEOUT)
        self.snap("01-first-start-notice.png")
        check(not self.desk.windows(MAIN_TITLE), "the main window is up before the first-start notice is closed")
        check(not os.path.exists(settings), "Flitta.ini written before the first-start notice is closed")
        self.desk.key(notice, "Return")
        self.desk.wait_no_window(FIRST_START_TITLE, WINDOW_TIMEOUT)
        self.window = self.desk.wait_window(MAIN_TITLE, START_TIMEOUT)
        with open(settings, "rb") as f:
            lines = f.read().decode().splitlines()
        check(lines == SETTINGS_LINES, "Flitta.ini holds %r" % lines)
        log("first-start notice shown and closed; Flitta.ini holds the seven keys in order")

    def locate(self):
        """Finds the client area from the field's frame (Panel1, 505x505 at client (312, 16)),
        and checks that the field shows the title picture Flitta.bmp pixel for pixel."""
        x, y, width, height = self.desk.geometry(self.window)
        check((width, height) == CLIENT_SIZE, "main window is %dx%d" % (width, height))
        shot = self.desk.screenshot((x, y, width, height))
        left, top, size, _ = PANEL1
        matches = []
        for menu in range(MAX_MENU_BAR):
            frame_top = top + menu
            if frame_top + size > height:
                break
            colour = bytes(shot.pixel(left, frame_top))
            sides = [shot.row(left, frame_top, size), shot.row(left, frame_top + size - 1, size),
                     b"".join(shot.row(left, frame_top + i, 1) for i in range(size)),
                     b"".join(shot.row(left + size - 1, frame_top + i, 1) for i in range(size))]
            if all(side == colour * size for side in sides):
                matches.append(menu)
        check(len(matches) == 1, "the field's 505x505 frame found at %d places" % len(matches))
        self.client = (x, y + matches[0])
        self.field = (self.client[0] + left + 1, self.client[1] + top + 1)
        log("main window %dx%d at (%d, %d); menu bar %d px; field at (%d, %d)" % (
            width, height, x, y, matches[0], self.field[0], self.field[1]))
        self.snap("02-title.png", shot)
        title = read_bmp(os.path.join(self.game_dir, "Flitta.bmp"))
        check(self.field_image().data == title.data, "the field does not show Flitta.bmp pixel for pixel")

    def exit_game(self):
        """Exit, and the program's exit status."""
        self.press(BUTTON_EXIT)
        wait_for(lambda: self.process.poll() is not None, WINDOW_TIMEOUT, "the game to end on Exit")
        return self.process.returncode

    def close_report(self):
        """Waits for the run report, which opens by itself at the end of a run, and closes it with Escape."""
        report = self.desk.wait_window(REPORT_TITLE, WINDOW_TIMEOUT)
        self.desk.key(report, "Escape")
        self.desk.wait_no_window(REPORT_TITLE, WINDOW_TIMEOUT)

    # --- the mouse and the screen ---

    def field_image(self):
        return self.desk.screenshot((self.field[0], self.field[1], FIELD_SIZE, FIELD_SIZE))

    def press(self, rect, button=1):
        cx, cy = centre(rect)
        self.desk.click(self.client[0] + cx, self.client[1] + cy, button)

    def press_field(self, point, button=1):
        self.desk.click(self.field[0] + point[0], self.field[1] + point[1], button)

    def copy_log(self):
        """Foraging Data, then the X clipboard: (bytes, lines), each line having ended in CR LF."""
        self.press(BUTTON_DATA)
        text = self.desk.clipboard()
        if text is None:
            return None
        check(text.endswith(b"\r\n"), "clipboard text does not end with CR LF: %r" % text)
        lines = text.decode().split("\r\n")[:-1]
        check(all("\n" not in line and "\r" not in line for line in lines), "stray line ends in %r" % text)
        return text, lines

    def wait_log(self, expected_lines, what):
        """Presses Foraging Data until the clipboard has as many lines as expected; they must then match."""

        def enough():
            copied = self.copy_log()
            return copied if copied and len(copied[1]) >= len(expected_lines) else None

        text, _ = wait_for(enough, BOOKING_TIMEOUT, "the log lines of %s on the clipboard" % what, interval=0.1)
        check(text == clipboard_text(expected_lines),
              "clipboard after %s:\n%r\nexpected:\n%r" % (what, text, clipboard_text(expected_lines)))

    # --- a run ---

    def reset(self):
        """Reset, then the new field: its whole flowers and the bee at rest."""
        self.press(BUTTON_RESET)
        self.wait_log([HEADER], "Reset")

        def bee_at_rest():
            image = self.field_image()
            return image if len(find_bees(image, BEE_AT_REST)) == 1 else None

        image = wait_for(bee_at_rest, WINDOW_TIMEOUT, "the bee on the new field")
        flowers = find_flowers(image, self.pictures)
        bee = find_bees(image, BEE_AT_REST)[0]
        check(len(flowers) >= MIN_WHOLE_FLOWERS, "only %d whole flowers found on the field" % len(flowers))
        for a in flowers:
            check(1 <= a.x <= 470 and 1 <= a.y <= 470, "%r lies outside 1..470" % a)
            for b in flowers:
                if a is not b:
                    check(abs(a.x - b.x) >= FLOWER_MIN_APART or abs(a.y - b.y) >= FLOWER_MIN_APART,
                          "%r and %r lie too close" % (a, b))
        # Panel1's inside is 503 pixels wide: lime shows right of and below the field.
        margin = PANEL1[2] - 2 - FIELD_SIZE
        right = self.desk.screenshot((self.field[0] + FIELD_SIZE, self.field[1], margin, FIELD_SIZE + margin))
        below = self.desk.screenshot((self.field[0], self.field[1] + FIELD_SIZE, FIELD_SIZE, margin))
        check(right.data == bytes(LIME) * (right.width * right.height)
              and below.data == bytes(LIME) * (below.width * below.height), "no lime margin around the field")
        log("Reset: %d whole flowers found, bee at %r" % (len(flowers), bee))
        return image, flowers, bee

    def fly(self, flower, start, button=1, observe=True):
        """Presses the flower; when observing, follows the bee until it rests at the flower's
        centre point and returns (a screenshot mid-flight, the places seen on the way)."""
        target = flower.centre
        steps = flight_steps(start, target)
        pressed = time.monotonic()
        self.press_field(flower.click_point, button)
        if not observe:
            return None
        seen, middle = [], None
        deadline = pressed + steps * TIMER_INTERVAL * 4 + WINDOW_TIMEOUT
        while True:
            image = self.field_image()
            bees = find_bees(image)
            if len(bees) == 1 and (not seen or seen[-1] != bees[0]):
                seen.append(bees[0])
                if bees[0] not in (start, target):
                    middle = middle or image
            if find_bees(image, BEE_AT_REST) == [target]:
                break
            check(time.monotonic() < deadline, "the bee did not reach %r; seen at %r" % (target, seen))
        between = [p for p in seen if p not in (start, target)]
        check(between, "the bee was never seen between %r and %r: %r" % (start, target, seen))
        check(all(point_on_line(p, start, target) for p in seen),
              "the bee left the line from %r to %r: %r" % (start, target, seen))
        return middle, between
