// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole-number rule of the settings file, written plainly from the rule below and
// not from the program's parser, so that the two can be held against each other:
// optional spaces or tabs, an optional sign, then decimal digits fitting a signed 32-bit
// number, or hexadecimal digits after "$", "0x", "0X", "x" or "X" whose value fits 32
// bits (leading zeros free; the bits read as a signed number, the sign then applied).
std::optional<int32_t> ReferenceWholeNumber(std::string_view text);

// Compares ParseWholeNumber with the reference on the text; returns the disagreement, or
// nothing when both give the same answer.
std::optional<std::string> CheckWholeNumber(std::string_view text);
