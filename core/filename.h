// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <string>
#include <string_view>

// The names the program gives the files it saves, alike on every desktop and in the page.

// A text (UTF-8) as part of a file name: tabs and line ends become blanks; control and format
// characters, / \ : * ? " < > | and bytes that are no UTF-8 become "_"; blanks at either end go.
std::string FileNameSafe(std::string_view text);

// The local time a run file's name gives, to the minute.
struct FileTime
{
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// "<player> <field code> <yyyy-MM-dd HHmm>.txt": the player's name made safe and cut to 64
// UTF-16 units (never inside a character); "Run" for a name that is empty or only dots.
std::string RunFileName(std::string_view player, const FieldId &field, const FileTime &when);
