// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flight.h"

#include "ui/bee.h"
#include "ui/field.h"
#include "ui/gamestate.h"

#include <exception>
#include <stdexcept>

FlightPacer::~FlightPacer() = default;

namespace {

void repairFlower(GameState &game, int32_t k)
{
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

void DrawFlightStep(GameState &game, const FlightStep &step)
{
    FieldChangeBatch batch(game.fieldPicture);
    EraseBee(game.fieldPicture, step.erased, step.erasedFrame);
    for (const int32_t k : step.repairs)
        repairFlower(game, k);
    DrawBee(game.fieldPicture, step.bee, step.wingFrame);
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

bool Flight::underWay() const
{
    return m_game.play.Flying();
}

void Flight::Show()
{
    setTimerEnabled(true);
}

void Flight::Stop()
{
    setTimerEnabled(false);
}

void Flight::Timer1Timer()
{
    try {
        const std::optional<FlightStep> step = m_game.play.Tick();
        if (!step) {
            setTimerEnabled(false);
            return;
        }
        DrawFlightStep(m_game, *step);
        emit stepped(*step);
        if (!step->last || !underWay())
            return; // more to come, or ended by whoever heard of the step
        // The last step's bee is not erased: the flowers drawn over it hide it.
        DrawFlowers(m_game);
        DrawBee(m_game);
        setTimerEnabled(false);
        emit landed();
    } catch (const std::exception &error) {
        // A flight cut short by an error must not leave the timer running.
        setTimerEnabled(false);
        emit failed(QString::fromUtf8(error.what()));
    }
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
