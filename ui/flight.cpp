// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flight.h"

#include "core/checked.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/gamestate.h"

#include <exception>
#include <stdexcept>

FlightPacer::~FlightPacer() = default;

namespace {

// Stands in for the slope of a flight straight up or down (dx = 0): 2 to the power 31.
constexpr float VerticalSlope = 2147483648.0f;

void repairFlowerAt(GameState &game, int32_t px, int32_t py)
{
    const int32_t k = game.meadow().FlowerAt(px, py);
    if (k != 0)
        game.fieldPicture.DrawPicture(game.meadow()[k].x, game.meadow()[k].y, game.pictureOf(k));
}

} // namespace

void DrawFlowers(GameState &game)
{
    FieldChangeBatch batch(game.fieldPicture);
    for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
        game.fieldPicture.DrawPicture(game.meadow()[i].x, game.meadow()[i].y, game.pictureOf(i));
}

void DrawFlightStep(GameState &game, int32_t x, int32_t y)
{
    FieldChangeBatch batch(game.fieldPicture);
    EraseBee(game);
    game.WingFrame = CheckedSub(1, game.WingFrame);
    game.beeX = x;
    game.beeY = y;
    // The flower under the bee's middle first, then the one under its anchor on top.
    repairFlowerAt(game, CheckedAdd(x, FlowerCentre), CheckedAdd(y, FlowerCentre));
    repairFlowerAt(game, x, y);
    DrawBee(game);
}

Flight::Flight(GameState &game, QObject *parent, FlightPacer *pacer)
    : QObject(parent)
    , m_game(game)
    , m_timer(this)
    , m_pacer(pacer)
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may stretch the steps of a flight.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Timer1Interval);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &Flight::Timer1Timer);
}

Flight::~Flight() = default;

void Flight::FlyTo(int32_t tx, int32_t ty)
{
    if (m_underWay)
        throw std::logic_error("A flight is already under way");
    const int32_t beeX = m_game.beeX;
    const int32_t beeY = m_game.beeY;
    const int32_t dx = CheckedSub(tx, beeX);
    const int32_t dy = CheckedSub(ty, beeY);
    // A tie, a diagonal or no move at all, goes to y.
    m_xMajor = CheckedAbs(dx) > CheckedAbs(dy);
    // The double quotient of two whole numbers this small never sits on a single-precision
    // half-way point, so converting it rounds as a single division would.
    m_m = dx == 0 ? VerticalSlope : static_cast<float>(static_cast<double>(dy) / dx);
    // b = BeeY - BeeX x m, stored in single precision: for field coordinates double precision
    // forms it exactly, as extended precision does, so the one rounding is the same.
    m_b = static_cast<float>(static_cast<double>(beeY) - static_cast<double>(beeX) * static_cast<double>(m_m));
    m_next = m_xMajor ? beeX : beeY;
    m_last = m_xMajor ? tx : ty;
    m_direction = m_last > m_next ? 1 : -1;
    m_targetX = tx;
    m_targetY = ty;
    m_game.WingFrame = 0;
    m_tickCount = 0;
    m_underWay = true;
    setTimerEnabled(true);
}

void Flight::EndFlightNow()
{
    if (!m_underWay)
        return;
    m_underWay = false;
    m_game.WingFrame = 0;
    setTimerEnabled(false);
}

void Flight::Timer1Timer()
{
    if (!m_underWay)
        return;
    try {
        m_tickCount = CheckedAdd(m_tickCount, 1);
        const int32_t v = m_next;
        // The minor coordinate on the line, rounded once, a half to the even neighbour.
        if (m_xMajor)
            DrawFlightStep(m_game, v, Round(static_cast<double>(v) * m_m + m_b));
        else
            DrawFlightStep(m_game, Round((static_cast<double>(v) - m_b) / m_m), v);
        emit stepped();
        if (!m_underWay)
            return; // ended by whoever heard of the step
        if (v == m_last)
            land();
        else
            m_next = v + m_direction;
    } catch (const std::exception &error) {
        // A flight cut short by an error must not leave the timer running.
        m_underWay = false;
        setTimerEnabled(false);
        emit failed(QString::fromUtf8(error.what()));
    }
}

void Flight::land()
{
    m_game.beeX = m_targetX;
    m_game.beeY = m_targetY;
    DrawFlowers(m_game);
    m_game.WingFrame = 0;
    DrawBee(m_game);
    m_underWay = false;
    setTimerEnabled(false);
    emit landed();
}

void Flight::setTimerEnabled(bool on)
{
    if (m_pacer != nullptr) {
        m_pacer->setTimerEnabled(on);
        return;
    }
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}
