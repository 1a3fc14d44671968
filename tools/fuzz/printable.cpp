// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/fuzz/printable.h"

namespace {

constexpr char HexDigits[] = "0123456789abcdef";
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char Delete = 0x7F;
constexpr unsigned NibbleBits = 4;
constexpr unsigned NibbleMask = 0xF;

} // namespace

std::string Printable(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslash is escaped too, so a backslash in the output always starts an escape. A line
        // feed prints as \x0a and a backslash as \x5c.
        if (byte >= FirstPrintable && byte < Delete && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += HexDigits[byte >> NibbleBits];
            out += HexDigits[byte & NibbleMask];
        }
    }
    return out;
}
