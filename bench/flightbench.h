// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the flight benchmarks share: their arguments, the flight line back and forth along
// one row, and a stamp of every drawn step.
#include "tests/shared/game.h"
#include "ui/field.h"
#include "ui/flight.h"
#include "ui/gamestate.h"

#include <QByteArray>
#include <QEventLoop>
#include <QObject>
#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace FlightBench {

using Clock = std::chrono::steady_clock;

constexpr int DefaultSteps = 200;
constexpr int DefaultFlights = 3;
constexpr int32_t FlightRow = 250;
constexpr int32_t FlightStartX = 100;

//   <benchmark> [steps per flight] [flights]
struct Arguments
{
    int steps = DefaultSteps;
    int flights = DefaultFlights;
};

// Reads the arguments, and puts Qt on the offscreen platform unless one is chosen.
inline Arguments ReadArguments(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Arguments arguments;
    if (argc > 1)
        arguments.steps = std::max(2, std::atoi(argv[1]));
    if (argc > 2)
        arguments.flights = std::max(1, std::atoi(argv[2]));
    return arguments;
}

// The far end of the row from where the bee is, a flight of the given number of steps.
inline int32_t NextTargetX(const GameState &game, int steps)
{
    return game.play.bee().x == FlightStartX ? FlightStartX + steps - 1 : FlightStartX;
}

// A run start on the meadow with the bee at rest at (FlightStartX, FlightRow).
inline void StartOnTheRow(GameState &game, Meadow meadow)
{
    meadow.beeX = FlightStartX;
    meadow.beeY = FlightRow;
    game.play.Start(std::move(meadow));
}

// The benchmarks fly along one row, not from flower to flower: a run start on the meadow in
// play with the bee where it is and, last, a flower of no species whose centre is (tx, ty);
// then the press there, which the play takes.
inline bool PressTowards(GameState &game, int32_t tx, int32_t ty)
{
    Meadow meadow = game.meadow();
    meadow.beeX = game.play.bee().x;
    meadow.beeY = game.play.bee().y;
    if (!meadow.flowers.empty() && meadow.flowers.back().species == 0)
        meadow.flowers.pop_back();
    meadow.flowers.push_back({tx - FlowerCentre, ty - FlowerCentre, 0, 0});
    game.play.Start(std::move(meadow));
    return game.play.Press(tx, ty, PlayOptions{}).has_value();
}

// The time of every announced change of the field while a StepClock lives: each step of a
// flight is one, and so is the redraw at its arrival.
inline std::vector<Clock::time_point> &StepTimes()
{
    static std::vector<Clock::time_point> times;
    return times;
}

class StepClock
{
public:
    explicit StepClock(GameState &game)
        : m_watch(game.fieldPicture, [](const QRect &) { StepTimes().push_back(Clock::now()); })
    {
    }

private:
    FieldWatch m_watch;
};

// Flies to (tx, ty) on the flight's own Timer1, the event loop running until the bee has
// landed; false when the flight ended otherwise.
inline bool FlyAndWait(GameState &game, Flight &flight, int32_t tx, int32_t ty)
{
    QEventLoop loop;
    bool landed = false;
    QObject::connect(&flight, &Flight::landed, &loop, [&] {
        landed = game.play.Land(PlayOptions{}).has_value();
        loop.quit();
    });
    QObject::connect(&flight, &Flight::failed, &loop, &QEventLoop::quit);
    if (!PressTowards(game, tx, ty))
        return false;
    flight.Show();
    loop.exec();
    return landed;
}

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace FlightBench
