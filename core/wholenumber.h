// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The whole-number rule by which the options' Boolean values are read, from the settings
// file on the desktop and from the browser's storage in the page:
//   optional leading blanks (space or tab), an optional "+" or "-", then either
//   - decimal digits, the value fitting a signed 32-bit number, or
//   - hexadecimal digits (either letter case) after "$", "0x", "0X", "x" or "X", the
//     value fitting 32 bits (at most eight significant digits; leading zeros are free,
//     as they are for decimal text); the bits are taken as a signed 32-bit number, so
//     "$FFFFFFFF" is -1.
// A sign may stand before a hexadecimal prefix ("-$A" is -10, "+0x1" is 1); nothing may
// stand between the sign and the prefix or between the prefix and the digits. At least
// one digit is needed and nothing may follow the digits, not even a blank.
// Returns the number, or nothing when the text is not a whole number.
std::optional<int32_t> ParseWholeNumber(std::string_view text);
