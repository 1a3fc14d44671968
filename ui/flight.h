// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

struct GameState;

// The bee's flight as an animation: Timer1 ticks every 25 ms while the bee flies, each tick
// draws at most one step, and the tick that draws the last step lands the bee and says so
// (landed). Nothing waits: between ticks the event loop runs as ever.

// Timer1's period in milliseconds: the bee moves at most one pixel of its longer axis
// per tick.
constexpr int Timer1Interval = 25;

// What paces a flight: switched on while the bee flies; at each of its ticks whoever paces
// calls Flight::Timer1Timer. The flight's own Timer1 unless another is handed in.
class FlightPacer
{
public:
    virtual ~FlightPacer();
    virtual void setTimerEnabled(bool on) = 0;
};

// Draws every flower of the game's meadow, the higher number on top.
void DrawFlowers(GameState &game);

// The drawing of one flight step to anchor (x, y): erase the bee, toggle the wing
// frame, move the anchor, repair the flowers under the new place, draw the bee.
void DrawFlightStep(GameState &game, int32_t x, int32_t y);

class Flight : public QObject
{
    Q_OBJECT

public:
    // Paced by its own Timer1 (precise, Timer1Interval, a child named "Timer1"), or by the
    // pacer given, which the flight does not own.
    explicit Flight(GameState &game, QObject *parent = nullptr, FlightPacer *pacer = nullptr);
    ~Flight() override;

    // Starts a flight from the bee's anchor to (tx, ty): the wings at rest, no tick yet,
    // the timer on. Raises std::logic_error when a flight is already under way.
    void FlyTo(int32_t tx, int32_t ty);
    // Ends the flight under way at once: the timer off, the resting frame 0 (the frame the
    // next flight erases first), nothing more drawn and no landing. The bee's anchor stays
    // where the last step left it, for whoever ended the flight. Nothing without a flight.
    void EndFlightNow();

    // Timer1's event handler: one more tick, so one more step; the last step lands.
    void Timer1Timer();

    bool underWay() const { return m_underWay; }
    // Ticks since the flight under way (or the last one) started.
    int32_t TickCount() const { return m_tickCount; }
    const QTimer &timer() const { return m_timer; }

signals:
    // A step is drawn (before the landing, on the last one).
    void stepped();
    // The bee has arrived at the target and is drawn at rest; the timer is off.
    void landed();
    // A step could not be drawn: the flight is over without landing, the timer off.
    void failed(const QString &message);

private:
    void setTimerEnabled(bool on);
    void land();

    GameState &m_game;
    QTimer m_timer;
    FlightPacer *m_pacer = nullptr;
    bool m_underWay = false;
    int32_t m_tickCount = 0;
    // The straight line of the flight, fixed at its start.
    bool m_xMajor = false;
    float m_m = 0;
    float m_b = 0;
    int32_t m_next = 0; // the major coordinate of the next step
    int32_t m_last = 0; // and of the last, the target's
    int32_t m_direction = 1;
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
};
