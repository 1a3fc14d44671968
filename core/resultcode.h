// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"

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
// Version 2 (a meadow under an experiment): version (4 bits, 2), seed (31 bits), the field
// code's 30 settings bits, number of visits (5 bits, 1 to the meadow's visits per run),
// then the flowers, padding and check symbol as in version 1. A run under the standard
// rules is always written as version 1.

constexpr int ResultCodeVersion = 1;
constexpr int ResultCodeVersion2 = 2;

struct ResultCodeReading
{
    bool ok = false;
    std::string message; // why the code was refused; empty when ok
    uint32_t seed = 0;
    Experiment rules; // the standard rules for a version-1 code
    std::vector<int32_t> flowers; // table numbers 1 to 100

    FieldId field() const { return {seed, rules}; }
};

std::string EncodeResultCode(uint32_t seed, const std::vector<int32_t> &flowers);
std::string EncodeResultCode(const FieldId &field, const std::vector<int32_t> &flowers);
ResultCodeReading DecodeResultCode(std::string_view text);
