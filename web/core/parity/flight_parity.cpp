// SPDX-License-Identifier: GPL-3.0-or-later
// The page flies the bee along web::FlightPath; the desktop's FlyTo must show the same
// anchors, one per tick, for every kind of line.
#include "display/field.h"
#include "display/flight.h"
#include "display/gamestate.h"
#include "web/core/facade.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Every wait brings one timer event; a step is the bee's anchor at the first event
// processing after the field was drawn.
class RecordingHost : public FlightHost
{
public:
    void processPendingEvents() override
    {
        if (m_drawn) {
            m_drawn = false;
            m_anchors.push_back(TheGame().beeX);
            m_anchors.push_back(TheGame().beeY);
        }
    }
    void waitForEvents() override { Timer1Timer(); }
    void setTimerEnabled(bool) override {}

    std::vector<int32_t> fly(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        TheGame().beeX = fromX;
        TheGame().beeY = fromY;
        m_anchors.clear();
        m_drawn = false;
        EXPECT_TRUE(FlyTo(toX, toY));
        return m_anchors;
    }

private:
    bool m_drawn = false;
    FieldWatch m_watch{[this](const QRect &) { m_drawn = true; }};
    std::vector<int32_t> m_anchors;
};

class FlightParity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheGame() = GameState();
        ResetDisplayState();
        SetFlightHost(&m_host);
    }
    void TearDown() override { ResetDisplayState(); }

    RecordingHost m_host;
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
        ASSERT_EQ(m_host.fly(leg.fromX, leg.fromY, leg.toX, leg.toY), page)
            << "flight from (" << leg.fromX << ", " << leg.fromY << ") to (" << leg.toX << ", " << leg.toY << ")";
    }
}

} // namespace
