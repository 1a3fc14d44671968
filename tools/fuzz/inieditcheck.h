// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// One edit of a settings text, read from fuzz input. The first line (up to the first LF,
// a CR before it dropped) says what is written: "section|key|value", "key|value" (section
// Main) or "key" (section Main, value 1); the rest of the input is the file's text.
struct IniEditCase
{
    std::string section;
    std::string key;
    std::string value;
    std::string text;
};

IniEditCase SplitIniEditInput(std::string_view input);

// What a value written by WriteIniValue must read back as.
enum class ReadBack {
    // Exactly the bytes written.
    Exact,
    // The bytes written as the reader sees them: surrounding blanks trimmed and one pair of
    // quotes stripped. Lets a long fuzz run look past values that the writer takes but
    // cannot give back as written.
    AsReaderSeesIt,
};

// Reads the case's text, writes its key and checks what must hold afterwards:
// - reading never throws;
// - writing either throws std::invalid_argument (a name or value that cannot be written)
//   or gives a text in which every line of the old text other than the key's own line is
//   still there, byte for byte and in order, and the only new lines are the key's line
//   and, at the end, its section's header; new lines end as most of the old lines do;
// - the key reads back as written, under any letter case of the names, the section then
//   holds a key, other keys read as before, and writing the same again changes nothing.
// Returns what was broken, or nothing when all holds.
std::optional<std::string> CheckIniEdit(std::string_view input, ReadBack readBack);
