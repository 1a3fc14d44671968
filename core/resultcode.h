// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Result codes hand in a run as text: the field seed and the flowers visited. Bits, most
// significant first: format version (4 bits, 1), seed (31 bits), number of visits V
// (4 bits, 1 to 15), then each visit's flower table number minus 1 (7 bits each), padded
// with zero bits to a multiple of 5, written in the field codes' alphabet, followed by one
// Luhn mod 32 check symbol over all symbols before it; shown in groups of five joined by
// hyphens.

constexpr int ResultCodeVersion = 1;

struct ResultCodeReading
{
    bool ok = false;
    std::string message; // why the code was refused; empty when ok
    uint32_t seed = 0;
    std::vector<int32_t> flowers; // table numbers 1 to 100
};

std::string EncodeResultCode(uint32_t seed, const std::vector<int32_t> &flowers);
ResultCodeReading DecodeResultCode(std::string_view text);
