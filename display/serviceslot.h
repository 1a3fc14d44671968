// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the program reaches a desktop service (message boxes, sound, clipboard, printer, file
// dialogs, the flight's timer): through one slot in the layer that uses the service, read
// at the moment of use. With nothing installed the slot gives the real service, made at its
// first use and kept for the program's life. Tests, tools and benchmarks install a
// replacement; installing nullptr puts the real service back.
template <typename Service, typename Real>
class ServiceSlot
{
public:
    Service &inUse() { return m_replacement != nullptr ? *m_replacement : real(); }

    static Real &real()
    {
        static Real service;
        return service;
    }

    // The replacement is not owned and must outlive its use.
    void install(Service *replacement) { m_replacement = replacement; }

private:
    Service *m_replacement = nullptr;
};
