// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The settings file's text, read and edited as bytes, line for line.
//
// Why our own: the file is a Windows-format INI that people edit by hand, and an edit of
// one key must leave every other byte as it was. No library at hand keeps a file line for
// line: Qt's QSettings rewrites and reorders the whole file, drops comments, and matches
// names case-sensitively on Linux; the usual small INI libraries parse into a map and
// write the map back.
//
// The format as read here:
// - Lines end at LF; a CR right before the LF belongs to the line end. A lone CR is an
//   ordinary byte. The last line may lack a line end. A UTF-8 byte-order mark at the very
//   start of the file is not part of the first line's text.
// - Blanks are space, tab, CR, VT and FF.
// - A line whose first non-blank byte is "[" is a section header; the name is the text
//   between the "[" and the first "]" (or the end of the line), blanks trimmed.
// - A line whose first non-blank byte is ";" or "#" is a comment.
// - Any other line holding "=" is a key line: the name is the text before the first "=",
//   the value the text after it, each with surrounding blanks trimmed; a line with an
//   empty name is no key. Other lines are kept but mean nothing.
// - Lines before the first section header belong to no section.
// - Section and key names match without regard to ASCII letter case; other bytes match
//   exactly.
// - When a section or a key in a section appears twice, the first one wins, for reading
//   and for writing alike; a later duplicate section is never looked at.
// - One pair of matching quotes (" or ') around a whole value is stripped on reading, as
//   the Windows profile functions do, so that a hand-written "0" reads as 0.
// - Any byte may appear anywhere (NUL bytes, invalid UTF-8, very long lines); none makes
//   reading fail.
//
// Writing a key changes the least it can:
// - a key present in the section's first occurrence keeps its line: the name, the "=", the
//   spaces and tabs after the "=" and the line's own line end stay; only the text from the value's
//   first byte to the line end is replaced;
// - a missing key is added as "key=value" right after the section's last line that is
//   neither blank nor a comment (after the header when there is none), so comments and
//   blank lines that trail a section stay in front of the next section they introduce;
// - a missing section is added at the end of the file as "[section]" and "key=value",
//   a line end first if the file does not end with one;
// - new lines end with the file's dominant line end: CR LF, unless bare LF ends more
//   lines than CR LF does; a file with no line end at all (and a new file) gets CR LF;
// - a line added after a last line that lacks a line end gets the line end in front of
//   it and none behind, so the file still ends as it did.

// The value of a key in the first occurrence of a section, quotes stripped; nothing when
// the section or the key is absent.
std::optional<std::string> ReadIniValue(std::string_view text, std::string_view section, std::string_view key);

// True when the first occurrence of the section holds at least one key line.
bool IniSectionHasKey(std::string_view text, std::string_view section);

// The text with the key set to the value, by the rules above. Throws std::invalid_argument
// for a section or key name that could not be read back as written (empty, surrounding
// blanks, line breaks, "]" in a section name, "=" in a key name, a key starting with "[",
// ";" or "#"), or a value that would not read back as written (one holding a line
// break, beginning or ending with a blank, or wrapped in a pair of matching quotes).
std::string WriteIniValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value);
