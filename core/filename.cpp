// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/filename.h"

#include "core/fieldcode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// These characters are replaced by "_" in SafeCharacters.
constexpr std::string_view Refused = "/\\:*?\"<>|";
// This is the limit on the player's name in UTF-16 units, used by RunFileName.
constexpr std::size_t PlayerUnits = 64;
// This value lies above 0x10FFFF, so Decode never produces it for a real character.
constexpr char32_t NoCharacter = 0xFFFFFFFF;

// Unicode's format characters (category Cf), as of Unicode 15.1.
constexpr std::array<std::pair<char32_t, char32_t>, 21> FormatRanges = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool IsControlOrFormat(char32_t c)
{
    // This catches the C0 controls, DEL and the C1 controls.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    return std::any_of(FormatRanges.begin(), FormatRanges.end(),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

// Unicode's white space (the separators and the blanks), the characters trimming removes.
bool IsBlank(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

// One character decoded from text at at, and its length in bytes; NoCharacter for a byte
// that starts no well-formed sequence (its length then 1).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    // A continuation byte (0x80 to 0xBF) gives length 0 and is refused. A lead byte above 0xF4
    // could only start a value beyond 0x10FFFF.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return {NoCharacter, 1};
    // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {NoCharacter, 1};
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
    // This refuses overlong forms, surrogates and values beyond 0x10FFFF. For example, C0 80
    // decodes to 0, which is below 0x80. On refusal only one byte is used up, so the following
    // bytes are decoded again on their own.
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {NoCharacter, 1};
    return {c, length};
}

struct Character
{
    char32_t code;
    std::string bytes;
};

std::vector<Character> SafeCharacters(std::string_view text)
{
    std::vector<Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = Decode(text, at);
        // Tabs and line ends become blanks before trimming, so a trailing line end is trimmed
        // away.
        if (c == '\t' || c == '\r' || c == '\n')
            characters.push_back({' ', " "});
        else if (c == NoCharacter || IsControlOrFormat(c) || (c < 0x80 && Refused.find(static_cast<char>(c)) != std::string_view::npos))
            characters.push_back({'_', "_"});
        else
            characters.push_back({c, std::string(text.substr(at, length))});
        at += length;
    }
    const auto blank = [](const Character &c) { return IsBlank(c.code); };
    // Trimming tests the decoded code of each character. A "_" put in for a refused character is
    // not blank, so it stays.
    characters.erase(characters.begin(), std::find_if_not(characters.begin(), characters.end(), blank));
    characters.erase(std::find_if_not(characters.rbegin(), characters.rend(), blank).base(), characters.end());
    return characters;
}

std::string Joined(const std::vector<Character> &characters)
{
    std::string text;
    for (const Character &c : characters)
        text += c.bytes;
    return text;
}

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string YearText(int year)
{
    std::string text = std::to_string(year);
    // The year is padded to four digits, so 987 shows as "0987".
    text.insert(0, text.size() < 4 ? 4 - text.size() : 0, '0');
    return text;
}

} // namespace

std::string FileNameSafe(std::string_view text)
{
    return Joined(SafeCharacters(text));
}

std::string SavedTimeText(const LocalTime &when)
{
    // The magnitude and the sign are handled apart: an offset of -330 gives "-05:30".
    const int offset = when.offsetMinutes < 0 ? -when.offsetMinutes : when.offsetMinutes;
    const std::string zone = when.offsetMinutes == 0
                                 ? "Z"
                                 : (when.offsetMinutes > 0 ? "+" : "-") + TwoDigits(offset / 60) + ":" + TwoDigits(offset % 60);
    return YearText(when.year) + "-" + TwoDigits(when.month) + "-" + TwoDigits(when.day) + "T" + TwoDigits(when.hour) + ":"
           + TwoDigits(when.minute) + ":" + TwoDigits(when.second) + zone;
}

std::string RunFileName(std::string_view player, const FieldId &field, const LocalTime &when)
{
    std::vector<Character> name = SafeCharacters(player);
    // A name of dots alone would name a folder.
    if (std::all_of(name.begin(), name.end(), [](const Character &c) { return c.code == '.'; }))
        name = {{'R', "R"}, {'u', "u"}, {'n', "n"}};
    std::size_t units = 0;
    std::size_t kept = 0;
    for (; kept < name.size(); ++kept) {
        // A code point above 0xFFFF takes two UTF-16 units. The loop stops before the character
        // that would pass 64, so a name of 63 units followed by such a character keeps only the
        // 63.
        units += name[kept].code >= 0x10000 ? 2 : 1;
        if (units > PlayerUnits)
            break;
    }
    name.resize(kept);
    // The time here goes only to the minute and leaves out the colons of SavedTimeText.
    return Joined(name) + " " + EncodeFieldCode(field) + " " + YearText(when.year) + "-" + TwoDigits(when.month) + "-"
           + TwoDigits(when.day) + " " + TwoDigits(when.hour) + TwoDigits(when.minute) + ".txt";
}
