// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "core/play.h"

#include <cstdint>

struct GameState;

// The bee's flight as an animation: Timer1 ticks every 25 ms while the play has a visit in
// flight, each tick draws the step the play gives, and the tick that draws the last step
// draws the bee at rest and says so (landed). Nothing waits: between ticks the event loop
// runs as ever. The flight keeps no state of its own beyond its timer: what is in flight,
// where the bee is and how its wings stand are the play's.

// Timer1's period in milliseconds: the bee moves at most one pixel of its longer axis
// per tick.
constexpr int Timer1Interval = FlightStepMs;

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

// The drawing of one flight step: erase the bee where it was, repair the flowers under its
// new place, draw it there in its new frame.
void DrawFlightStep(GameState &game, const FlightStep &step);

class Flight : public QObject
{
    Q_OBJECT

public:
    // Paced by its own Timer1 (precise, Timer1Interval, a child named "Timer1"), or by the
    // pacer given, which the flight does not own.
    explicit Flight(GameState &game, QObject *parent = nullptr, FlightPacer *pacer = nullptr);
    ~Flight() override;

    // Shows the flight of the visit the play has just taken: the timer on, no tick yet.
    void Show();
    // Stops showing: the timer off, nothing more drawn. Whoever stops a flight ends or
    // gives up its visit in the play.
    void Stop();

    // Timer1's event handler: one more tick, so one more step; the last step lands.
    void Timer1Timer();

    // A visit in flight: from the accepted press until it is booked or given up.
    bool underWay() const;
    const QTimer &timer() const { return m_timer; }

signals:
    // A step is drawn (before the landing, on the last one).
    void stepped(const FlightStep &step);
    // The bee has arrived at the target and is drawn at rest; the timer is off. The visit
    // waits for Play::Land.
    void landed();
    // A step could not be drawn: the timer is off and nothing more is drawn.
    void failed(const QString &message);

private:
    void setTimerEnabled(bool on);

    GameState &m_game;
    QTimer m_timer;
    FlightPacer *m_pacer = nullptr;
};
