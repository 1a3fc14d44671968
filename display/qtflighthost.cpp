// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/qtflighthost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

QtFlightHost::QtFlightHost()
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may stretch the steps of a flight.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Timer1Interval);
    m_timer.setSingleShot(false);
    // The timer is also the connection's context object, so the handler runs on the timer's thread
    // and the connection ends with the timer.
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
    // Blocks until events arrive, unlike processPendingEvents, which returns as soon as none are
    // pending.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtFlightHost::setTimerEnabled(bool on)
{
    // Only switching on needs the application; switching off is always allowed.
    if (on && QCoreApplication::instance() == nullptr)
        throw std::logic_error("A flight needs the application's event loop");
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}
