# SPDX-License-Identifier: GPL-3.0-or-later
"""Field codes on a real X server: two games started with the same --field code show the
same meadow pixel for pixel at their first Reset, a code of version 2 lays out its meadow
under the experiment's rules, and a code that cannot be read ends the game with status 2
and the reason, before any window or settings file."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, copy_game, log, main, require_tools, workspace  # noqa: E402
from player import MAIN_TITLE, Player  # noqa: E402

CODE = "2000-001t"  # typed in lower case on purpose: case does not matter
# The bee's start on that code's meadow, as the model's frozen layouts have it.
BEE_START = (219, 188)
# Seed 1 in six patches: a layout of its own, with its own start for the bee.
EXPERIMENT_CODE = "4000-0010-c180-0d"
EXPERIMENT_BEE_START = (274, 286)
REFUSED = "2000-001V"
START_TIMEOUT = 30


def folder_state(folder):
    return sorted((name, os.stat(os.path.join(folder, name)).st_mtime_ns) for name in os.listdir(folder))


def refused_code(desk, game_dir):
    before = folder_state(game_dir)
    out = os.path.join(desk.workdir, "refused.log")
    process = desk.spawn([os.path.join(game_dir, "Flitta"), "--field", REFUSED], cwd=game_dir,
                         env=dict(desk.base_env(), QT_QPA_PLATFORM="xcb"), output=out)
    status = process.wait(START_TIMEOUT)
    with open(out, errors="replace") as f:
        said = f.read()
    check(status == 2, "a refused code ended the game with status %r" % status)
    check(REFUSED in said and "check symbol" in said, "the reason on standard error: %r" % said)
    check(not desk.windows(MAIN_TITLE), "a window came up for a refused code")
    check(folder_state(game_dir) == before, "the game folder changed for a refused code")
    log("--field %s: status 2, said %r, the folder as it was" % (REFUSED, said.strip()))


def meadow_of_code(desk, game_dir, name, code=CODE, bee_start=BEE_START):
    player = Player(desk, game_dir)
    player.first_start([os.path.join(game_dir, "Flitta"), "--field", code])
    player.locate()
    image, flowers, bee = player.reset()
    check(player.exit_game() == 0, "the game did not end with status 0")
    check(bee == bee_start, "%s: the bee starts at %r, not at the code's %r" % (name, bee, bee_start))
    log("%s: %d whole flowers, bee at %r" % (name, len(flowers), bee))
    return image


def run(args):
    require_tools("Xvfb", "xdotool", "xwininfo", "import")
    with workspace("flitta-e2e-fieldcode-") as workdir, Desktop(workdir) as desk:
        refused_code(desk, copy_game(args.game_dir, os.path.join(workdir, "refused")))
        first = meadow_of_code(desk, copy_game(args.game_dir, os.path.join(workdir, "one")), "first game")
        second = meadow_of_code(desk, copy_game(args.game_dir, os.path.join(workdir, "two")), "second game")
        check(first.data == second.data, "two games on code %s showed different fields" % CODE)
        log("two games on %s showed the same field pixel for pixel" % CODE)
        patches = meadow_of_code(desk, copy_game(args.game_dir, os.path.join(workdir, "three")), "experiment game",
                                 EXPERIMENT_CODE, EXPERIMENT_BEE_START)
        check(patches.data != first.data, "code %s showed the field of %s" % (EXPERIMENT_CODE, CODE))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    main(lambda: run(parser.parse_args()))
