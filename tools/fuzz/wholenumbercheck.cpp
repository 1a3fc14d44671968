// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/fuzz/wholenumbercheck.h"

#include "core/wholenumber.h"
#include "tools/fuzz/printable.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr uint32_t HexBase = 16;
constexpr int64_t DecimalBase = 10;
constexpr int HexLetterOffset = 10;
// Eight hex digits hold 32 bits; leading zeros are stripped before this limit is checked, so
// "$000000001" still reads as 1.
constexpr size_t MaxHexDigits = 8;
// The largest magnitude, 2147483648, has ten digits; ten digits also cannot overflow the int64_t
// accumulator.
constexpr size_t MaxDecimalDigits = 10;
constexpr int64_t Min32 = INT32_MIN;
constexpr int64_t Max32 = INT32_MAX;

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexDigitValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + HexLetterOffset;
    // Only reached for digits that isHexDigit accepted, so anything else here is an upper-case
    // letter.
    return c - 'A' + HexLetterOffset;
}

std::string shown(std::optional<int32_t> number)
{
    return number ? std::to_string(*number) : std::string("no number");
}

} // namespace

std::optional<int32_t> ReferenceWholeNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    bool hex = false;
    if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        hex = true;
        at += 2;
    } else if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        hex = true;
        at += 1;
    }

    const std::string_view digits = text.substr(at);
    // Empty text, a bare sign or a bare prefix such as "0x" gives no number; trailing spaces are
    // not skipped, so they fail the digit loop below.
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits) {
        if (hex ? !isHexDigit(c) : !isDecimalDigit(c))
            return std::nullopt;
    }

    // find_first_not_of gives npos for all zeros; the min clamps it, so "000" leaves an empty view
    // and reads as 0.
    std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (hex) {
        if (significant.size() > MaxHexDigits)
            return std::nullopt;
        uint32_t bits = 0;
        for (const char c : significant)
            bits = bits * HexBase + static_cast<uint32_t>(hexDigitValue(c));
        // Two's complement: the bits are the number, negation wraps as the machine does.
        return static_cast<int32_t>(negative ? ~bits + 1 : bits);
    }

    if (significant.size() > MaxDecimalDigits)
        return std::nullopt;
    int64_t magnitude = 0;
    for (const char c : significant)
        magnitude = magnitude * DecimalBase + (c - '0');
    // "-2147483648" fits because the magnitude is held in 64 bits before the range check;
    // "2147483648" is refused.
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < Min32 || number > Max32)
        return std::nullopt;
    return static_cast<int32_t>(number);
}

std::optional<std::string> CheckWholeNumber(std::string_view text)
{
    const std::optional<int32_t> expected = ReferenceWholeNumber(text);
    const std::optional<int32_t> actual = ParseWholeNumber(text);
    // Both refusing the text counts as agreement.
    if (actual == expected)
        return std::nullopt;
    return "ParseWholeNumber(\"" + Printable(text) + "\") gave " + shown(actual) + ", the rule says "
        + shown(expected);
}
