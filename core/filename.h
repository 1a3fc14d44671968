// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <string>
#include <string_view>

// The names the program gives the files it saves, alike on every desktop and in the page.

// A text (UTF-8) as part of a file name: tabs and line ends become blanks; control and format
// characters, / \ : * ? " < > | and bytes that are no UTF-8 become "_"; blanks at either end go.
std::string FileNameSafe(std::string_view text);

// A local time, as a run file's name (to the minute) and its Saved line give it.
struct LocalTime
{
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0; // ahead of UTC
};

// ISO 8601 with the offset from UTC, to the second: "2026-12-15T09:30:00+01:00", "Z" for UTC.
std::string SavedTimeText(const LocalTime &when);

// "<player> <field code> <yyyy-MM-dd HHmm>.txt": the player's name made safe and cut to 64
// UTF-16 units (never inside a character); "Run" for a name that is empty or only dots.
std::string RunFileName(std::string_view player, const FieldId &field, const LocalTime &when);
