# SPDX-License-Identifier: GPL-3.0-or-later
"""The run report on a real X server: a run of 15 clicks opens it by itself, its Copy text
reaches the real clipboard and agrees with the game's own log, and a screenshot of it is
left for people to look at.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, copy_game, log, main, prepare_artifacts, require_tools, wait_for, workspace  # noqa: E402,E501
from meadow import flight_steps  # noqa: E402
from player import BOOKING_TIMEOUT, MAIN_TITLE, REPORT_TITLE, WINDOW_TIMEOUT, Player  # noqa: E402

VISITS_PER_RUN = 15
TABLE_HEADER = "forager\tvisits\treward\tcost\tratio\t% of best"
FORAGERS = ["student", "best", "nearest", "greedy", "richest"]
# The best route is solved on a worker thread with a 2 s limit; allow for a busy machine.
SOLVE_TIMEOUT = 30.0


def play_fifteen(player, flowers):
    """Two flowers in turn, 15 clicks, without watching the flights; the report must stay
    closed until the last visit is booked, then open by itself."""
    # The two flowers closest together, so the 15 flights are short.
    first, second = min(((a, b) for a in flowers for b in flowers if a is not b),
                        key=lambda pair: flight_steps(pair[0].centre, pair[1].centre))
    for number in range(1, VISITS_PER_RUN + 1):
        player.press_field((first if number % 2 else second).click_point)
        if number < VISITS_PER_RUN:
            # Each click waits for its flight: the next press would be refused during it.
            wait_for(lambda n=number: booked_visits(player) >= n, BOOKING_TIMEOUT, "visit %d to be booked" % number,
                     interval=0.1)
            check(not player.desk.windows(REPORT_TITLE), "the report opened before the end of the run")
    report = player.desk.wait_window(REPORT_TITLE, BOOKING_TIMEOUT)
    log("15 clicks booked; the report opened by itself")
    return report


def booked_visits(player):
    copied = player.copy_log()
    return 0 if copied is None else sum(1 for line in copied[1][1:] if line.split("\t")[0].isdigit())


def report_table(player, report):
    """The report's Copy (the copy key in its window), read from the X clipboard once the best route is in."""

    def solved():
        player.desk.key(report, "ctrl+c")
        text = player.desk.clipboard()
        if not text or not text.startswith(b"Field\t"):
            return None
        lines = text.decode().split("\r\n")
        return text if lines[-2] != "working..." else None

    return wait_for(solved, SOLVE_TIMEOUT, "the report's table with the best route on the clipboard", interval=0.5)


def check_table(text, log_lines):
    check(text.endswith(b"\r\n") and text.count(b"\n") == text.count(b"\r\n"), "not CR LF line ends: %r" % text)
    lines = text.decode().split("\r\n")[:-1]
    check(len(lines) == 8, "the report's table has %d lines: %r" % (len(lines), lines))
    check(lines[0].startswith("Field\t"), "first line %r" % lines[0])
    check(lines[1] == TABLE_HEADER, "header %r" % lines[1])
    rows = [line.split("\t") for line in lines[2:7]]
    check([row[0] for row in rows] == FORAGERS, "rows %r" % rows)
    totals = {line.split("\t")[0]: line.split("\t")[1] for line in log_lines if line.startswith("Total ")}
    student = rows[0]
    check(student[1:4] == ["15", totals["Total Reward:"], totals["Total Cost  :"]],
          "the student's row %r against the log's totals %r" % (student, totals))
    check(student[4] == totals["Total Reward/Cost:"], "the student's ratio %r, the log's %r" % (
        student[4], totals["Total Reward/Cost:"]))
    # % of the best: one decimal, rounded down, with the regional separator.
    check(rows[1][5].replace(",", ".") == "100.0", "the best row is %r" % rows[1])
    for row in rows:
        check(float(row[5].replace(",", ".")) <= 100 or lines[7].startswith("Best found"), "a route beats the proven best: %r" % row)
    check(lines[7] == "Best route proven" or lines[7].startswith("Best found; no route beats "),
          "proof line %r" % lines[7])
    log("the report's Copy: %d rows; student %s/%s as the log; %s" % (len(rows), student[2], student[3], lines[7]))


def run_to_report(desk, workdir, game_dir, artifacts):
    """A first start of a copy of the game, Reset, and a run of 15 clicks: the player and the
    run report that opened by itself."""
    player = Player(desk, copy_game(game_dir, os.path.join(workdir, "game")), artifacts)
    player.first_start()
    player.locate()
    _, flowers, _ = player.reset()
    return player, play_fifteen(player, flowers)


def play(args):
    require_tools("Xvfb", "xdotool", "xclip", "xwininfo", "import")
    artifacts = prepare_artifacts(args.artifacts)
    with workspace("flitta-e2e-report-") as workdir, Desktop(workdir) as desk:
        player, report = run_to_report(desk, workdir, args.game_dir, artifacts)
        text = report_table(player, report)
        x, y, width, height = desk.geometry(report)
        player.snap("report.png", desk.screenshot((x, y, width, height)))
        check(desk.windows(MAIN_TITLE), "the main window went away")
        # The report lies over the main window's buttons: closed, the log can be copied.
        player.close_report()
        _, log_lines = player.copy_log()
        check_table(text, log_lines)
        check(player.exit_game() == 0, "the game did not end well on Exit")
    log("screenshot in %s" % os.path.join(artifacts, "report.png"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--artifacts", required=True)
    main(lambda: play(parser.parse_args()))
