// SPDX-License-Identifier: GPL-3.0-or-later
// The page flies the bee along web::FlightPath; the desktop's flight must show the same
// anchors, one per tick, for every kind of line.
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "web/core/facade.h"

#include <gtest/gtest.h>

#include <QObject>

#include <random>
#include <vector>

namespace {

// Paces nothing: the test ticks the flight itself.
class ManualPacer : public FlightPacer
{
public:
    void setTimerEnabled(bool) override {}
};

class FlightParity : public ::testing::Test
{
protected:
    // The bee's anchor after every step of the desktop's flight, ticked until it lands.
    std::vector<int32_t> fly(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        m_game.beeX = fromX;
        m_game.beeY = fromY;
        std::vector<int32_t> anchors;
        Flight flight(m_game, nullptr, &m_pacer);
        QObject::connect(&flight, &Flight::stepped, [&] {
            anchors.push_back(m_game.beeX);
            anchors.push_back(m_game.beeY);
        });
        flight.FlyTo(toX, toY);
        // A flight has at most one step per pixel of its longer axis, plus the bee's own place.
        for (int tick = 0; flight.underWay() && tick <= 2 * FieldSize; ++tick)
            flight.Timer1Timer();
        EXPECT_FALSE(flight.underWay());
        return anchors;
    }

    GameState m_game;
    ManualPacer m_pacer;
};

struct Leg
{
    int32_t fromX, fromY, toX, toY;
};

TEST_F(FlightParity, PageStepsAreTheDesktopFlightsAnchors)
{
    std::vector<Leg> legs = {
        {100, 100, 100, 100}, // no move
        {100, 100, 100, 400}, // straight down: the vertical slope
        {100, 400, 100, 100}, // straight up
        {10, 200, 480, 200},  // level
        {480, 200, 10, 200},
        {0, 0, 480, 480}, // diagonal: a tie goes to y
        {480, 0, 0, 480},
        {0, 0, 1, 480},       // nearly vertical
        {0, 0, 480, 1},       // nearly level
        {3, 7, 250, 11},
        {480, 480, 0, 0},
    };
    std::mt19937 generator(24);
    // Where the bee can be: targets are flower corners (at most 470) plus 10.
    std::uniform_int_distribution<int32_t> place(0, 480);
    for (int i = 0; i < 1000; ++i)
        legs.push_back({place(generator), place(generator), place(generator), place(generator)});

    for (const Leg &leg : legs) {
        const std::vector<int32_t> page = web::FlightPath(leg.fromX, leg.fromY, leg.toX, leg.toY);
        ASSERT_EQ(fly(leg.fromX, leg.fromY, leg.toX, leg.toY), page)
            << "flight from (" << leg.fromX << ", " << leg.fromY << ") to (" << leg.toX << ", " << leg.toY << ")";
    }
}

} // namespace
