// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wholenumber.h"

namespace {

// Digits are checked against this base to pick the limit and the digit rule, and are multiplied by
// it in the accumulation.
constexpr uint32_t DecimalBase = 10;
constexpr uint32_t HexBase = 16;
constexpr uint32_t HexLetterOffset = 10;
// The largest magnitude a decimal text may have: that of the most negative 32-bit number.
constexpr uint64_t LargestNegativeMagnitude = 2147483648u;
// Limit for decimal text without a minus sign; hexadecimal text uses LargestHex whatever its sign.
constexpr uint64_t LargestPositive = 2147483647u;
constexpr uint64_t LargestHex = 0xFFFFFFFFu;

// Gives a character's value in the base, or nothing. Letters count only in base 16, so any other
// character, a trailing blank included, makes the whole text fail.
std::optional<uint32_t> digitValue(char c, uint32_t base)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (base == HexBase && c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a') + HexLetterOffset;
    if (base == HexBase && c >= 'A' && c <= 'F')
        return static_cast<uint32_t>(c - 'A') + HexLetterOffset;
    return std::nullopt;
}

} // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    uint32_t base = DecimalBase;
    const std::string_view rest = text.substr(pos);
    // Single-character prefixes are tried first. "0x" begins with '0', so it never matches them,
    // and a plain "0" stays decimal.
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = HexBase;
        pos += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = HexBase;
        pos += 2;
    }

    // Text that ends after the sign or prefix, such as "-" or "$", has no digit and yields
    // nothing.
    if (pos >= text.size())
        return std::nullopt;
    const uint64_t limit = base == HexBase ? LargestHex : (negative ? LargestNegativeMagnitude : LargestPositive);
    uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const std::optional<uint32_t> digit = digitValue(text[pos], base);
        if (!digit)
            return std::nullopt;
        // Magnitude is at most the limit before this step, so it stays far below 2^64 and the
        // check after each digit cannot be fooled by overflow. Leading zeros keep it at 0, so any
        // number of them passes.
        magnitude = magnitude * base + *digit;
        if (magnitude > limit)
            return std::nullopt;
    }

    // Unsigned arithmetic wraps by definition, and the conversion to int32_t is two's
    // complement, so "-2147483648" and "-$80000000" need no special case.
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // Example "-10": bits is 10, 0u - 10 is 0xFFFFFFF6, and the conversion gives -10.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}
