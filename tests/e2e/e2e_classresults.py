# SPDX-License-Identifier: GPL-3.0-or-later
"""A class's results on a real X server, by the keyboard and the desktop's own file dialogs:
a run of 15 clicks is saved with File > Save Run..., read back in the Class Results window
(Meadow > Class Results, Ctrl+L; Add Files, Ctrl+O) and exported as the class table
(Ctrl+S). The exported row agrees with the game's log and with the run report's row for
the same run, and a screenshot of the window is left for people to look at.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, log, main, prepare_artifacts, require_tools, wait_for, workspace  # noqa: E402,E501
from e2e_report import report_table, run_to_report  # noqa: E402
from player import WINDOW_TIMEOUT  # noqa: E402

CLASS_TITLE = "Flitta - Class Results"
SAVE_TITLE = "Save Run"
ADD_TITLE = "Add Run Files"
EXPORT_TITLE = "Export Class Table"
PLAYER = "Ann"
CLASS_HEADER = "field\tplayer\tvisits\treward\tcost\tratio\tbest\trank\tstatus"
# Reading the file and solving its meadow (2 s limit) on a busy machine.
SETTLE_TIMEOUT = 60.0
DIALOG_PAUSE = 0.5
# How long a keypress may take to bring up a dialog on a slow (sanitizer) build.
EXPORT_WAIT = 5.0


def window_within(desk, title, seconds):
    """The window of that title once it is up, or None when it does not come up in time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = desk.windows(title)
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def answer_dialog(desk, title, path):
    """The desktop's file dialog of that title: the name field takes the whole path, Return accepts."""
    dialog = desk.wait_window(title, WINDOW_TIMEOUT)
    time.sleep(DIALOG_PAUSE)
    desk.key(dialog, "ctrl+a")
    desk.type_text(dialog, path)
    desk.key(dialog, "Return")
    desk.wait_no_window(title, WINDOW_TIMEOUT)


def save_run(player, path):
    desk = player.desk
    desk.key(player.window, "ctrl+s")
    name_box = desk.wait_window(SAVE_TITLE, WINDOW_TIMEOUT)
    time.sleep(DIALOG_PAUSE)
    desk.key(name_box, "ctrl+a")
    desk.type_text(name_box, PLAYER)
    desk.key(name_box, "Return")
    # The save dialog comes next under the same title: wait until its name field shows up.
    wait_for(lambda: desk.windows(SAVE_TITLE) and desk.windows(SAVE_TITLE)[0] != name_box or None,
             WINDOW_TIMEOUT, "the save dialog after the name box", interval=0.1)
    answer_dialog(desk, SAVE_TITLE, path)
    wait_for(lambda: os.path.exists(path) or None, WINDOW_TIMEOUT, "the run file %s" % path)
    with open(path, "rb") as f:
        text = f.read()
    check(text.startswith(b"Flitta run\r\n"), "the run file starts %r" % text[:40])
    check(("Player\t%s\r\n" % PLAYER).encode() in text, "the player's name is not in the run file")
    log("Save Run: %s, %d bytes" % (os.path.basename(path), len(text)))


def exported_row(desk, window, folder):
    """Exports the class table until the run's row has its % of the best, and returns that row."""
    tries = []

    def row_with_best():
        # Export does nothing until the first run has been read: then no dialog comes up.
        desk.key(window, "ctrl+s")
        if window_within(desk, EXPORT_TITLE, EXPORT_WAIT) is None:
            return None
        path = os.path.join(folder, "class-%d.tsv" % len(tries))
        tries.append(path)
        answer_dialog(desk, EXPORT_TITLE, path)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            text = f.read()
        check(text.endswith(b"\r\n"), "the exported table does not end with CR LF")
        lines = text.decode().split("\r\n")[:-1]
        check(lines[0] == CLASS_HEADER, "the exported header is %r" % lines[0])
        rows = [line.split("\t") for line in lines[1:] if line.split("\t")[1:2] == [PLAYER]]
        check(len(rows) <= 1, "%d rows for %s" % (len(rows), PLAYER))
        return rows[0] if rows and rows[0][6] else None

    return wait_for(row_with_best, SETTLE_TIMEOUT, "the class table with the run's % of the best", interval=1.0)


def play(args):
    require_tools("Xvfb", "xdotool", "xclip", "xwininfo", "import")
    artifacts = prepare_artifacts(args.artifacts)
    with workspace("flitta-e2e-classresults-") as workdir, Desktop(workdir) as desk:
        player, report = run_to_report(desk, workdir, args.game_dir, artifacts)
        student = report_table(player, report).decode().split("\r\n")[2].split("\t")
        player.close_report()
        _, log_lines = player.copy_log()
        totals = {line.split("\t")[0]: line.split("\t")[1] for line in log_lines if line.startswith("Total ")}

        run_file = os.path.join(workdir, "ann-run.txt")
        save_run(player, run_file)

        desk.key(player.window, "ctrl+l")
        window = desk.wait_window(CLASS_TITLE, WINDOW_TIMEOUT)
        desk.key(window, "ctrl+o")
        answer_dialog(desk, ADD_TITLE, run_file)
        row = exported_row(desk, window, workdir)
        x, y, width, height = desk.geometry(window)
        player.snap("classresults.png", desk.screenshot((x, y, width, height)))

        check(row[2:5] == ["15", totals["Total Reward:"], totals["Total Cost  :"]],
              "the class row %r against the log's totals %r" % (row, totals))
        check(row[8] == "ok", "the run's status is %r" % row[8])
        check(row[6] == student[5], "%% of the best: %r in the class table, %r in the run report" % (row[6], student[5]))
        log("class table: %s %s/%s, %s %% of the best, as the report and the log" % (row[1], row[3], row[4], row[6]))
        desk.key(window, "Escape")
        desk.wait_no_window(CLASS_TITLE, WINDOW_TIMEOUT)
        check(player.exit_game() == 0, "the game did not end well on Exit")
    log("screenshot in %s" % os.path.join(artifacts, "classresults.png"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--artifacts", required=True)
    main(lambda: play(parser.parse_args()))
