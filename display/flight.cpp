// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/flight.h"

#include "display/bee.h"
#include "display/field.h"
#include "display/qtflighthost.h"
#include "core/checked.h"
#include "display/gamestate.h"
#include "display/serviceslot.h"

#include <stdexcept>

int32_t TickCount = 0;

FlightHost::~FlightHost() = default;

namespace {

ServiceSlot<FlightHost, QtFlightHost> flightHosts;
// The host of the flight under way, which EndFlightNow switches off.
FlightHost *flightHost = nullptr;
bool flightUnderWay = false;
bool flightEnded = false;

// Stands in for the slope of a flight straight up or down (dx = 0): 2 to the power 31.
constexpr float VerticalSlope = 2147483648.0f;

// The straight line of one flight, fixed at its start.
struct FlightLine
{
    bool xMajor = false;
    float m = 0;
    float b = 0;
    int32_t first = 0; // the major coordinate at the first step, the bee's own
    int32_t last = 0;  // and at the last, the target's
    int32_t direction = 1;
};

FlightLine lineTo(int32_t tx, int32_t ty)
{
    const int32_t beeX = TheGame().beeX;
    const int32_t beeY = TheGame().beeY;
    const int32_t dx = CheckedSub(tx, beeX);
    const int32_t dy = CheckedSub(ty, beeY);
    FlightLine line;
    // A tie, a diagonal or no move at all, goes to y.
    line.xMajor = CheckedAbs(dx) > CheckedAbs(dy);
    // The double quotient of two whole numbers this small never sits on a single-precision
    // half-way point, so converting it rounds as a single division would.
    line.m = dx == 0 ? VerticalSlope : static_cast<float>(static_cast<double>(dy) / dx);
    // b = BeeY - BeeX x m, stored in single precision: for field coordinates double precision
    // forms it exactly, as extended precision does, so the one rounding is the same.
    line.b = static_cast<float>(static_cast<double>(beeY) - static_cast<double>(beeX) * static_cast<double>(line.m));
    line.first = line.xMajor ? beeX : beeY;
    line.last = line.xMajor ? tx : ty;
    line.direction = line.last > line.first ? 1 : -1;
    return line;
}

int32_t minorAt(const FlightLine &line, int32_t v)
{
    if (line.xMajor)
        return Round(static_cast<double>(v) * line.m + line.b);
    return Round((static_cast<double>(v) - line.b) / line.m);
}

// Waits, without spinning, for TickCount to move on from the value seen last. False when
// the flight was ended meanwhile.
bool waitForTick(FlightHost &host, int32_t &seenTick)
{
    for (;;) {
        host.processPendingEvents();
        if (flightEnded)
            return false;
        if (TickCount != seenTick) {
            seenTick = TickCount;
            return true;
        }
        host.waitForEvents();
        if (flightEnded)
            return false;
    }
}

void repairFlowerAt(int32_t px, int32_t py)
{
    const GameState &game = TheGame();
    const int32_t k = game.meadow().FlowerAt(px, py);
    if (k != 0)
        DrawPicture(game.meadow()[k].x, game.meadow()[k].y, game.pictureOf(k));
}

} // namespace

QtFlightHost &DesktopFlightHost()
{
    return decltype(flightHosts)::real();
}

FlightHost &FlightPacing()
{
    return flightHosts.inUse();
}

void SetFlightHost(FlightHost *host)
{
    flightHosts.install(host);
}

void ResetDisplayState()
{
    ResetField();
    TheGame().WingFrame = 0;
    TickCount = 0;
    SetFlightHost(nullptr);
    flightHost = nullptr;
    flightUnderWay = false;
    flightEnded = false;
}

void Timer1Timer()
{
    TickCount = CheckedAdd(TickCount, 1);
}

void DrawFlowers()
{
    FieldChangeBatch batch;
    const GameState &game = TheGame();
    for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
        DrawPicture(game.meadow()[i].x, game.meadow()[i].y, game.pictureOf(i));
}

void DrawFlightStep(int32_t x, int32_t y)
{
    FieldChangeBatch batch;
    EraseBee();
    GameState &game = TheGame();
    game.WingFrame = CheckedSub(1, game.WingFrame);
    game.beeX = x;
    game.beeY = y;
    // The flower under the bee's middle first, then the one under its anchor on top.
    repairFlowerAt(CheckedAdd(x, FlowerCentre), CheckedAdd(y, FlowerCentre));
    repairFlowerAt(x, y);
    DrawBee();
}

bool FlyTo(int32_t tx, int32_t ty)
{
    if (flightUnderWay)
        throw std::logic_error("A flight is already under way");
    FlightHost &host = FlightPacing();
    flightHost = &host;
    const FlightLine line = lineTo(tx, ty);

    GameState &game = TheGame();
    game.WingFrame = 0;
    TickCount = 0;
    int32_t seenTick = 0;
    flightUnderWay = true;
    flightEnded = false;
    try {
        host.setTimerEnabled(true);
        for (int32_t v = line.first;; v += line.direction) {
            if (!waitForTick(host, seenTick))
                break;
            const int32_t minor = minorAt(line, v);
            if (line.xMajor)
                DrawFlightStep(v, minor);
            else
                DrawFlightStep(minor, v);
            host.processPendingEvents();
            if (flightEnded || v == line.last)
                break;
        }
        if (flightEnded) {
            flightUnderWay = false;
            return false;
        }
        game.beeX = tx;
        game.beeY = ty;
        DrawFlowers();
        game.WingFrame = 0;
        DrawBee();
        host.setTimerEnabled(false);
    } catch (...) {
        // A flight cut short by an error must not leave the timer running or presses refused.
        host.setTimerEnabled(false);
        flightUnderWay = false;
        throw;
    }
    flightUnderWay = false;
    return true;
}

void EndFlightNow()
{
    if (!flightUnderWay)
        return;
    flightEnded = true;
    TheGame().WingFrame = 0;
    if (flightHost != nullptr)
        flightHost->setTimerEnabled(false);
}

bool FlightUnderWay()
{
    return flightUnderWay;
}
