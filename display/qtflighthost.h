// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/flight.h"

#include <QMetaObject>
#include <QTimer>

// The flight's host on Qt's event loop, paced by its own Timer1: precise, Timer1Interval,
// each timeout a call of Timer1Timer, off until a flight switches it on. The program's is
// the real one of the flight's slot (see FlightPacing).
class QtFlightHost final : public FlightHost
{
public:
    QtFlightHost();
    ~QtFlightHost() override;
    QtFlightHost(const QtFlightHost &) = delete;
    QtFlightHost &operator=(const QtFlightHost &) = delete;

    void processPendingEvents() override;
    void waitForEvents() override;
    // Switching the timer on without an application object throws std::logic_error: there
    // would be no event loop to deliver its ticks.
    void setTimerEnabled(bool on) override;

    const QTimer &timer() const { return m_timer; }

private:
    QTimer m_timer;
    QMetaObject::Connection m_tick;
};

// The program's own host, the real one of the flight's slot, whatever is installed there.
QtFlightHost &DesktopFlightHost();
