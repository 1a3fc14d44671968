// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/flight.h"

#include <QMetaObject>

class QTimer;

// The flight's host on Qt's event loop, over the main window's Timer1. The constructor
// sets the timer up (precise, Timer1Interval, timeout to Timer1Timer): the window only
// owns it and must not connect it again.
class QtFlightHost final : public FlightHost
{
public:
    explicit QtFlightHost(QTimer &timer);
    ~QtFlightHost() override;
    QtFlightHost(const QtFlightHost &) = delete;
    QtFlightHost &operator=(const QtFlightHost &) = delete;

    void processPendingEvents() override;
    void waitForEvents() override;
    void setTimerEnabled(bool on) override;

private:
    QTimer &m_timer;
    QMetaObject::Connection m_tick;
};
