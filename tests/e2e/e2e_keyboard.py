# SPDX-License-Identifier: GPL-3.0-or-later
"""The built game played from the keyboard alone, and read from outside as a screen reader
reads it (AT-SPI).

A session bus of its own carries the accessibility bus. The game starts with accessibility
on; every step after that is a key sent with xdotool: Reset, Tab to the field, arrow keys to
choose flowers, Enter or Space to visit them, the log copied with Foraging Data, the Help
window opened through the menu bar with F10. The flower under the cursor is found on the
screen from the cursor's frame, and every visit's cost is checked against the distance from
the bee to that flower. The accessible names and descriptions, and the announcement of a
visit, are read over AT-SPI by Debian's python3-pyatspi in a helper process.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, Failure, check, copy_game, log, main, prepare_artifacts, require_tools, wait_for, workspace  # noqa: E402,E501
from meadow import (BEE_AT_REST, CLOSING, FIELD_SIZE, HEADER, RULE, SPECIES, clipboard_text, find_bees,  # noqa: E402
                    find_flowers, ratio_text, summary_lines, visit_cost)
from player import MAIN_TITLE, WINDOW_TIMEOUT, Player  # noqa: E402

VISITS_PER_RUN = 15
HELP_TITLE = "Flitta Help"
# The cursor's frame lies 4 pixels round a flower's 31x31 box: 39 pixels across.
CURSOR_MARGIN = 4
FLOWER_BOX = 31
ARROWS = ("Right", "Down", "Left", "Up")
# An arrow key that moves the cursor repaints the field within this time.
ARROW_SETTLE = 1.5
BUS_TIMEOUT = 20.0
LISTEN_SECONDS = 15.0
LISTENER_SETTLE = 1.0
SYSTEM_PYTHON = "/usr/bin/python3"
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
FLOWER_NAME = re.compile(r"^(%s), reward (\d+), cost (\d+) from here(, visited last)?$"
                         % "|".join(name for name, _, _ in SPECIES.values()))


class Session:
    """A private session bus; AT-SPI's accessibility bus starts on it when the game asks."""

    def __init__(self, desk):
        self.desk = desk
        path = os.path.join(desk.workdir, "bus")
        self.address = "unix:path=" + path
        desk.spawn(["dbus-daemon", "--session", "--nofork", "--address=" + self.address],
                   output=os.path.join(desk.workdir, "dbus.log"))
        wait_for(lambda: os.path.exists(path), BUS_TIMEOUT, "the session bus")
        log("session bus at %s" % path)

    def env(self):
        return dict(self.desk.base_env(), DBUS_SESSION_BUS_ADDRESS=self.address)

    def game_env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def tree(self):
        """Every accessible object of the game's windows, or None before it is on the bus."""
        result = subprocess.run([SYSTEM_PYTHON, "-B", PROBE, "tree", "Flitta"], env=self.env(),
                                capture_output=True, timeout=BUS_TIMEOUT)
        check(result.returncode == 0, "the AT-SPI probe failed: %s" % result.stderr.decode(errors="replace"))
        return json.loads(result.stdout)

    def listen(self):
        """A probe that prints the game's name and description changes as they come."""
        process = subprocess.Popen([SYSTEM_PYTHON, "-B", PROBE, "listen", "Flitta", str(LISTEN_SECONDS)],
                                   env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        check(process.stdout.readline().strip() == '"ready"', "the AT-SPI listener did not start")
        return process


def named(tree, role, name):
    return [o for o in tree if o["role"] == role and o["name"] == name]


def check_names(session):
    """The main window's controls as a screen reader finds them before the first Reset."""
    tree = wait_for(session.tree, BUS_TIMEOUT, "the game on the accessibility bus")
    for role, name in (("push button", "Reset"), ("push button", "Exit"), ("push button", "Foraging Data"),
                       ("label", "Total Reward:"), ("label", "Total Cost:"), ("label", "Ratio:"),
                       ("menu item", "File"), ("menu item", "Options"), ("menu item", "Help")):
        check(named(tree, role, name), "no %s named %r over AT-SPI" % (role, name))
    check([o for o in tree if o["name"] == "Run log" and o["description"].startswith("One line per visit")],
          "the log has no accessible name")
    check([o for o in tree if o["name"] == "Totals"], "the totals panel has no accessible name")
    field = [o for o in tree if o["name"] == "Meadow, no flowers yet: press Reset to begin"]
    check(field and field[0]["description"].startswith("Arrow keys choose a flower"),
          "the field does not tell how to play before the first Reset: %r" % field)
    focused = wait_for(lambda: [(o["role"], o["name"]) for o in session.tree() if o["focused"]], BUS_TIMEOUT,
                       "a focused object once the window has the input focus")
    check(focused == [("push button", "Reset")], "the focus is not on Reset: %r" % focused)
    log("over AT-SPI: %d objects; buttons, labels, menus, log, totals and field named; Reset focused"
        % len(tree))


def focused_field(session):
    tree = session.tree()
    focused = [o for o in tree if o["focused"]]
    check(len(focused) == 1, "focused objects: %r" % focused)
    match = FLOWER_NAME.match(focused[0]["name"])
    check(match, "the focused field's name does not name a flower: %r" % focused[0]["name"])
    return match


class KeyPlayer:
    def __init__(self, player):
        self.player = player
        self.desk = player.desk

    def key(self, keys):
        self.desk.key(self.player.window, keys)

    def field_changed(self, before, timeout=WINDOW_TIMEOUT, what="the field to change"):
        """The field once it differs from before."""
        def changed():
            image = self.player.field_image()
            return image if image.data != before.data else None
        return wait_for(changed, timeout, what)

    def leave_and_return(self, between):
        """Shift+Tab off the field, between(), Tab back: the field without the cursor's frame,
        and the field once the frame is back."""
        focused = self.player.field_image()
        self.key("shift+Tab")
        plain = self.field_changed(focused, what="the cursor's frame to go with the focus")
        between()
        self.key("Tab")
        wait_for(lambda: self.player.field_image().data == focused.data, WINDOW_TIMEOUT,
                 "the cursor's frame to come back with the focus")
        return plain

    def copy_log(self, expected):
        """Foraging Data by Shift+Tab and Enter, then back to the field with Tab."""
        def copy():
            self.key("Return")
            wait_for(lambda: self.desk.clipboard() == expected or None, WINDOW_TIMEOUT,
                     "the log on the clipboard:\n%r" % expected)

        self.leave_and_return(copy)

    def arrow(self, key):
        """An arrow key; true when the cursor's frame moved."""
        before = self.player.field_image()
        self.key(key)
        try:
            self.field_changed(before, ARROW_SETTLE)
            return True
        except Failure:
            return False

    def cursor(self):
        """The corner of the flower in the cursor's frame: the field with the focus, compared
        with the field without it."""
        focused = self.player.field_image()
        plain = self.leave_and_return(lambda: None)
        xs, ys = [], []
        for y in range(FIELD_SIZE):
            a, b = focused.row(0, y, FIELD_SIZE), plain.row(0, y, FIELD_SIZE)
            if a != b:
                ys.append(y)
                xs += [x for x in range(FIELD_SIZE) if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]]
        span = FLOWER_BOX + 2 * CURSOR_MARGIN
        # A frame cut off at the field's edge still shows its other side.
        left = min(xs) + CURSOR_MARGIN if min(xs) > 0 else max(xs) + 1 - span + CURSOR_MARGIN
        top = min(ys) + CURSOR_MARGIN if min(ys) > 0 else max(ys) + 1 - span + CURSOR_MARGIN
        return plain, (left, top)


def keyboard_run(keys, session):
    player = keys.player
    keys.key("Return")  # Reset has the focus after start-up
    keys.key("Return")  # Foraging Data has it after a Reset
    wait_for(lambda: keys.desk.clipboard() == clipboard_text([HEADER]), WINDOW_TIMEOUT,
             "the log header on the clipboard after Reset by Enter")
    before = player.field_image()
    keys.key("Tab")
    keys.field_changed(before, what="the cursor's frame on the field")
    # The frame may cover part of the bee: it is looked for on the field without the frame.
    bees = find_bees(before, BEE_AT_REST)
    check(len(bees) == 1, "the bee at rest found %d times" % len(bees))
    bee = bees[0]
    match = focused_field(session)
    log("Reset by Enter, log copied by Enter, Tab to the field; its name: %r" % match.group(0))

    lines, total_reward, total_cost, visited = [HEADER], 0, 0, set()
    plain, at = keys.cursor()
    whole = {(f.x, f.y): f for f in find_flowers(plain, player.pictures)}
    player.snap("kb-01-cursor.png", player.field_image())
    arrow = 0
    for number in range(1, VISITS_PER_RUN + 1):
        if number > 1:
            # Away from the flower just visited, by the first arrow that moves the cursor.
            for _ in ARROWS:
                moved = keys.arrow(ARROWS[arrow % len(ARROWS)])
                arrow += 1
                if moved:
                    plain, at = keys.cursor()
                    break
            check(at != bee_corner, "no arrow moved the cursor off the flower at %r" % (at,))
        centre = (at[0] + 10, at[1] + 10)
        cost = visit_cost(bee, centre)
        name_match = focused_field(session)
        check(int(name_match.group(3)) == cost, "the field names cost %s for the flower at %r; the screen "
              "says %d" % (name_match.group(3), at, cost))
        listener = session.listen() if number == 1 else None
        if listener:
            # The game learns of a new listener over the bus, a moment after it registers.
            time.sleep(LISTENER_SETTLE)
        keys.key("Return" if number % 2 else "space")
        if number == VISITS_PER_RUN:
            # The run report opens over the main window at the end of a run; out of the way.
            player.close_report()
        wait_for(lambda: find_bees(player.field_image(), BEE_AT_REST) == [centre], WINDOW_TIMEOUT,
                 "the bee to rest at %r" % (centre,))
        name = name_match.group(1)
        species = [n for n, (s, _, _) in SPECIES.items() if s == name][0]
        reward = 0 if at in visited else SPECIES[species][1]
        check(int(name_match.group(2)) == reward, "the field named reward %s, the run says %d"
              % (name_match.group(2), reward))
        if at in whole:
            check(whole[at].name == name, "the field names a %s, the screen shows a %s" % (name, whole[at].name))
        line = "\t".join([str(number), name, str(reward), str(cost), ratio_text(reward / cost)])
        lines.append(line)
        total_reward += reward
        total_cost += cost
        if listener:
            announced = announcement(listener, number)
            check(announced.startswith("Visit # 1, Flower %s, Reward %d, Cost %d, Ratio %s. Total Reward: %d"
                                       % (name, reward, cost, ratio_text(reward / cost), total_reward)),
                  "the first visit was announced as %r" % announced)
            log("visit 1 announced over AT-SPI: %r" % announced)
        if number == 1:
            keys.copy_log(clipboard_text(lines))
        visited.add(at)
        bee, bee_corner = centre, at
        log("visit %d by %s: %s at %r, reward %d, cost %d" % (
            number, "Enter" if number % 2 else "Space", name, at, reward, cost))
    player.snap("kb-02-run-over.png")
    # After the fifteenth visit the focus is on Reset: Tab, Tab, Tab reach Foraging Data.
    earlier_copy = keys.desk.clipboard()
    for _ in range(3):
        keys.key("Tab")
    keys.key("Return")
    lines += summary_lines(total_reward, total_cost) + [RULE, CLOSING]
    # The clipboard still holds the first visit's copy until the game has handled the keys.
    copied = wait_for(lambda: (lambda text: text if text != earlier_copy else None)(keys.desk.clipboard()),
                      WINDOW_TIMEOUT, "the whole log")
    check(copied == clipboard_text(lines), "the whole log:\n%r\nexpected\n%r" % (copied, clipboard_text(lines)))
    log("15 visits by keys alone; the log on the clipboard matches the costs the screen implies")


def announcement(listener, number):
    """The field's description once the visit has been booked, as the listener heard it."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while time.monotonic() < deadline:
        line = listener.stdout.readline()
        if not line:
            break
        event = json.loads(line)
        if event.get("event") == "object:property-change:accessible-description" and \
                event["description"].startswith("Visit # %d," % number):
            listener.kill()
            listener.wait()
            return event["description"]
    listener.kill()
    listener.wait()
    raise AssertionError("no announcement of visit %d heard over AT-SPI" % number)


def help_by_menu(keys, session):
    """F10 opens the menu bar on File, its first item chosen; three Rights (Options,
    Meadow) reach the Help menu, whose first item opens the Help window."""
    for key in ("F10", "Right", "Right", "Right", "Return"):
        keys.key(key)
    window = keys.desk.wait_window(HELP_TITLE, WINDOW_TIMEOUT)
    tree = session.tree()
    for name in ("Help text", "Legend of the flowers and their rewards", "Azalea picture", "Camelia picture"):
        check([o for o in tree if o["name"] == name], "the Help window has no object named %r" % name)
    keys.desk.key(window, "Return")
    keys.desk.wait_no_window(HELP_TITLE, WINDOW_TIMEOUT)
    log("Help opened from the menu bar with F10 and arrows, its legend named over AT-SPI, closed with Enter")


def play(args):
    require_tools("Xvfb", "xdotool", "xclip", "xwininfo", "import", "dbus-daemon")
    check(os.path.exists("/usr/libexec/at-spi-bus-launcher"), "no AT-SPI bus: apt-get install at-spi2-core")
    artifacts = prepare_artifacts(args.artifacts)
    with workspace("flitta-e2e-keyboard-") as workdir, Desktop(workdir) as desk:
        session = Session(desk)
        player = Player(desk, copy_game(args.game_dir, os.path.join(workdir, "game")), artifacts)
        player.first_start(env=session.game_env())
        player.locate()
        # Without a window manager nobody gives the new window the input focus: as one would.
        desk.run(["xdotool", "windowfocus", "--sync", str(player.window)])
        check_names(session)
        keys = KeyPlayer(player)
        keyboard_run(keys, session)
        help_by_menu(keys, session)
        check(desk.windows(MAIN_TITLE), "the main window went away")
    log("screenshots in %s" % artifacts)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--artifacts", required=True)
    main(lambda: play(parser.parse_args()))
