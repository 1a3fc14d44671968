// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/qtflighthost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

QtFlightHost::QtFlightHost(QTimer &timer)
    : m_timer(timer)
{
    // A coarse timer may stretch the steps of a flight.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Timer1Interval);
    m_timer.setSingleShot(false);
    m_tick = QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [] { Timer1Timer(); });
}

QtFlightHost::~QtFlightHost()
{
    QObject::disconnect(m_tick);
}

void QtFlightHost::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void QtFlightHost::waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtFlightHost::setTimerEnabled(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}
