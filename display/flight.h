// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Timer1's period in milliseconds: the bee moves at most one pixel of its longer axis
// per tick.
constexpr int Timer1Interval = 25;

// Timer events since the current flight started.
extern int32_t TickCount;

// What the flight needs of the desktop, so tests can drive a flight tick by tick.
class FlightHost
{
public:
    virtual ~FlightHost();
    // Dispatches every pending event and returns once none is left; never waits.
    virtual void processPendingEvents() = 0;
    // Sleeps until at least one event has arrived, then dispatches what has.
    virtual void waitForEvents() = 0;
    // Switches Timer1, whose events call Timer1Timer.
    virtual void setTimerEnabled(bool on) = 0;
};

// The host a flight starts with: the real QtFlightHost unless a replacement is installed;
// nullptr puts it back. A flight keeps its host to the end.
FlightHost &FlightPacing();
void SetFlightHost(FlightHost *host);

// The display layer as the program finds it before its start-up routine: the field lime with
// nobody watching (ResetField), the bee at rest (WingFrame 0), no flight, no tick, the real
// flight host in use.
void ResetDisplayState();

// Timer1's event handler: one more tick.
void Timer1Timer();

// Draws every flower of the layout, 1 to FlowerCount, the higher index on top.
void DrawFlowers();

// The drawing of one flight step to anchor (x, y): erase the bee, toggle the wing
// frame, move the anchor, repair the flowers under the new place, draw the bee.
void DrawFlightStep(int32_t x, int32_t y);

// Flies the bee from the bee's anchor to (tx, ty), one step per observed tick, letting
// other events run between steps. Returns true when the bee has arrived and is drawn at
// rest; false when EndFlightNow ended the flight, in which case it has drawn nothing
// since and left the bee's anchor and WingFrame to whoever ended it. Raises
// std::logic_error when a flight is already under way, and passes on the host's errors.
bool FlyTo(int32_t tx, int32_t ty);

// For a Reset that arrives during a flight, called before it draws the new run: Timer1
// goes off, WingFrame goes back to the resting frame 0 (the frame the next flight erases
// first), and the flight under way returns false from its next event processing without
// drawing anything more. Does nothing when no flight is under way.
void EndFlightNow();

// True from the start of FlyTo until it returns, also while an ended flight unwinds.
bool FlightUnderWay();
