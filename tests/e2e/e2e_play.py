# SPDX-License-Identifier: GPL-3.0-or-later
"""The built game on a real X server, played from outside as a player would.

First start with its notice and the new settings file; a whole run of 15 visits with the
bee seen flying and every cost checked against the distances on the screen; the log on
the real X clipboard; the end-of-run notice; and Exit during a flight.

Costs are checked exactly, not within a tolerance: the bee's start anchor is found pixel
for pixel from its body, and each flower's corner from its whole 30x30 picture.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, copy_game, log, main, prepare_artifacts, require_tools, wait_for, workspace  # noqa: E402,E501
from meadow import (CLOSING, HEADER, RULE, find_bees, flight_steps, point_on_line, summary_lines,  # noqa: E402
                    visit_cost, visit_line)
from player import (BUTTON_EXIT, BUTTON_RESET, MAIN_TITLE, NOTICE_TITLE, TIMER_INTERVAL, WINDOW_TIMEOUT,  # noqa: E402
                    Player)

VISITS_PER_RUN = 15
# Observed flights are long enough to catch the bee between its start and its target.
MIN_OBSERVED_STEPS = 24
OBSERVED_VISITS = 3
EXIT_FLIGHT_STEPS = 80
MIN_EXIT_FLIGHT_STEPS = 50
# Visits 5 and 6 are made with the right and the middle button: any button makes a visit.
BUTTON_OF_VISIT = {5: 3, 6: 2}


def choose_route(flowers, start):
    """A first flower, then two flowers visited in turn: 15 visits, three of them to new
    flowers, chosen for the least flying (each flight long enough to be watched)."""

    def steps(a, b):
        return flight_steps(a, b)

    def far_enough(a, b):
        return steps(a, b) >= MIN_OBSERVED_STEPS

    best = None
    for second in flowers:
        for third in flowers:
            if not far_enough(second.centre, third.centre):
                continue
            turns = (VISITS_PER_RUN - 2) * steps(second.centre, third.centre)
            if best and turns >= best[0]:
                continue
            firsts = [f for f in flowers if f not in (second, third)
                      and far_enough(start, f.centre) and far_enough(f.centre, second.centre)]
            if firsts:
                first = min(firsts, key=lambda f: steps(start, f.centre) + steps(f.centre, second.centre))
                total = turns + steps(start, first.centre) + steps(first.centre, second.centre)
                if not best or total < best[0]:
                    best = (total, [first, second, third])
    check(best, "no route of flights long enough to watch")
    first, second, third = best[1]
    return [first, second, third] + [second if n % 2 == 0 else third for n in range(4, VISITS_PER_RUN + 1)]


def whole_run(player, flowers, start):
    """15 visits; each one's line must reach the clipboard with the cost the screen implies."""
    route = choose_route(flowers, start)
    lines, position, total_reward, total_cost, visited = [HEADER], start, 0, 0, set()
    for number, flower in enumerate(route, start=1):
        reward = 0 if id(flower) in visited else flower.reward
        cost = visit_cost(position, flower.centre)
        steps = flight_steps(position, flower.centre)
        pressed = time.monotonic()
        flown = player.fly(flower, position, BUTTON_OF_VISIT.get(number, 1), observe=number <= OBSERVED_VISITS)
        if number == VISITS_PER_RUN:
            # The run report opens over the main window at the end of a run; out of the way.
            player.close_report()
        lines.append(visit_line(number, flower, reward, cost))
        total_reward += reward
        total_cost += cost
        if number == VISITS_PER_RUN:
            lines += summary_lines(total_reward, total_cost) + [RULE, CLOSING]
        player.wait_log(lines, "visit %d" % number)
        took = time.monotonic() - pressed
        check(took >= steps * TIMER_INTERVAL * 0.9,
              "a flight of %d steps took %.2f s, faster than one step per 25 ms" % (steps, took))
        if flown:
            middle, between = flown
            if number == 1:
                player.snap("04-flight.png", middle)
            log("visit %d: %r, %d steps in %.2f s, the bee seen at %d places on its way, cost %d" % (
                number, flower, steps, took, len(between), cost))
        visited.add(id(flower))
        position = flower.centre
    log("15 visits booked (last two flowers in turn, visits 5 and 6 by the right and middle buttons); "
        "the clipboard held every line, tab-separated, CR LF after each")
    player.snap("05-run-over.png")
    return lines


def end_of_run_notice(player, lines, flower):
    player.press_field(flower.click_point)
    notice = player.desk.wait_window(NOTICE_TITLE, WINDOW_TIMEOUT)
    player.snap("06-end-of-run-notice.png")
    # The notice is modal: a press on Reset meanwhile is lost, and the finished log stays.
    player.press(BUTTON_RESET)
    check(player.desk.windows(NOTICE_TITLE), "the end-of-run notice went away on a press on Reset")
    player.desk.key(notice, "Return")
    player.desk.wait_no_window(NOTICE_TITLE, WINDOW_TIMEOUT)
    player.wait_log(lines, "the end-of-run notice and a press on Reset while it was up")
    log("a press after the run brought up the window %r, which kept Reset from the main window; "
        "closed with Enter; the log stayed as it was" % NOTICE_TITLE)


def exit_during_flight(player):
    _, flowers, start = player.reset()
    flower = min(flowers, key=lambda f: abs(flight_steps(start, f.centre) - EXIT_FLIGHT_STEPS))
    target = flower.centre
    steps = flight_steps(start, target)
    check(steps >= MIN_EXIT_FLIGHT_STEPS, "no flower far enough from the bee: %d steps" % steps)
    player.fly(flower, start, observe=False)

    def flying():
        bees = find_bees(player.field_image())
        return bees if len(bees) == 1 and bees[0] not in (start, target) else None

    seen = wait_for(flying, WINDOW_TIMEOUT, "the bee to take off")
    player.press(BUTTON_EXIT)
    check(player.desk.windows(MAIN_TITLE), "the main window vanished at once on Exit during a flight")
    check(player.process.poll() is None, "the game ended at once on Exit during a flight")
    gaps, last_shot = [], time.monotonic()
    while player.process.poll() is None:
        image = player.field_image()
        now = time.monotonic()
        gaps.append(now - last_shot)
        last_shot = now
        bees = find_bees(image)
        if player.process.poll() is None and len(bees) == 1 and bees[0] != seen[-1]:
            seen.append(bees[0])
            if len(seen) == 3:
                player.snap("07-exit-flight.png", image)
        check(len(gaps) < steps + 100, "the game did not end after the flight")
    status = player.process.wait(WINDOW_TIMEOUT)
    check(status == 0, "the game ended with status %r after Exit" % status)
    check(len(seen) >= 2, "the bee did not fly on after Exit was pressed: %r" % seen)
    check(all(point_on_line(p, start, target) for p in seen), "the bee left its line: %r" % seen)
    # The last sight of the bee lies within what two screenshots' time lets it fly of its
    # target: the flight ran to its end before the program did.
    slack = int(2 * max(gaps) / TIMER_INTERVAL) + 3
    remaining = flight_steps(seen[-1], target) - 1
    check(remaining <= slack, "the game ended %d steps before the bee's target (slack %d)" % (remaining, slack))
    log("Exit during a %d-step flight: the window stayed, the bee flew on (seen at %d more places, "
        "last %d steps from its target), then the game ended with status 0" % (steps, len(seen) - 1, remaining))


def play(args):
    require_tools("Xvfb", "xdotool", "xclip", "xwininfo", "import")
    artifacts = prepare_artifacts(args.artifacts)
    with workspace("flitta-e2e-play-") as workdir, Desktop(workdir) as desk:
        player = Player(desk, copy_game(args.game_dir, os.path.join(workdir, "game")), artifacts)
        player.first_start()
        player.locate()
        image, flowers, bee = player.reset()
        player.snap("03-field.png", image)
        lines = whole_run(player, flowers, bee)
        end_of_run_notice(player, lines, flowers[0])
        exit_during_flight(player)
    log("screenshots in %s" % artifacts)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--artifacts", required=True)
    main(lambda: play(parser.parse_args()))
