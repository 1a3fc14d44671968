// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/meadow.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fixed cases of the parity check. parity.mjs takes every input from the native
// program's output, so the cases live here only.
namespace parity {

// The seeds' edges, the code on the README, and a spread of others.
constexpr std::array<uint32_t, 16> Seeds = {0u, 1u, 2u, 7u, 100u, 4096u, 65535u, 99991u, 123456789u, 555555555u,
                                            1000000007u, 1234567890u, 1999999999u, 2147483000u, 2147483646u,
                                            2147483647u};

constexpr std::array<std::string_view, 8> BadCodes = {"", "2000-001", "2000-001U", "2000-010T", "Z000-0000",
                                                      "2000 001t", "20000-01220-Q", "2!00-001T"};

constexpr std::array<uint32_t, 19> RatioBits = {
    0x3dfced91u, // 0.1235f, just below the half
    0x00000000u, 0x80000000u, 0x3eaaaaabu, 0x4479dffeu, 0x4479e000u, 0x447a0000u, 0x449a5000u,
    0x501502f9u, 0x7f7fffffu, 0x7fc00000u, 0x7f800000u, 0xff800000u, 0x00000001u, 0x3a03126fu,
    0x3a007358u, 0x411ffdf4u, 0x42c7fd71u, 0xc0490fdbu};

// A run's reward and cost as the charts count them: ties of the ratio's fourth decimal
// (1 / 32, 3 / 160), no cost, and net gains from far below zero to above it.
constexpr std::array<std::pair<int64_t, int64_t>, 9> RunFigures = {
    {{112, 465}, {1, 32}, {3, 160}, {5, 0}, {0, 40}, {640, 37}, {17, 40017}, {250, 251}, {2, 1}}};

// Texts of the options' Boolean values, read by the whole-number rule.
constexpr std::array<std::string_view, 14> WholeNumberTexts = {
    "1", " \t-7", "+0x1F", "-$80000000", "$FFFFFFFF", "$123456789", "2147483648", "-2147483648",
    "X0", "0x", "1 ", "1e3", "", "\xc3\xa9" "1"};

// Names a run file may be named after, beside the players': refused, invisible and wide
// characters, a name of dots, one too long, one cut beside a character of two UTF-16 units.
constexpr std::array<std::string_view, 6> FileNames = {
    " a/b\\c:d*e?f\"g<h>i|j ", "zero\xe2\x80\x8bwidth\xf3\xa0\x80\x81", "..", "\xe3\x80\x80",
    "0123456789012345678901234567890123456789012345678901234567890123456789",
    "012345678901234567890123456789012345678901234567890123456789012\xf0\x9f\x90\x9d"};

constexpr std::array<std::string_view, 4> PlayerNames = {"Ann", "\xc3\x85sa \xc3\x96" "berg", "tab\there", "cr\r\nlf"};

inline std::string PlayerName(uint32_t seed)
{
    return std::string(PlayerNames[seed % PlayerNames.size()]);
}
constexpr std::string_view SavedAt = "2026-12-15T09:30:00";
constexpr std::string_view Version = "1.4.2";
constexpr double ProofSeconds = 120;

constexpr std::string_view DamagedFile = "Flitta run\r\nField\t2000-001T\r\nPlayer\tX\r\n";

constexpr uint32_t HashStart = 2166136261u;
inline uint32_t HashStep(uint32_t hash, int32_t value)
{
    return (hash ^ static_cast<uint32_t>(value)) * 16777619u;
}

// Meadows under experiments: both conditions of every ready-made experiment, each pair on
// a seed of its own, then settings mixed as no ready-made experiment has them. Each meadow's
// best route is proven in well under ProofSeconds under either currency (many visits, dear
// handling and patches together can take the proof minutes), so the check does not hang on
// the machine's speed.
inline std::vector<FieldId> ExperimentFields()
{
    std::vector<FieldId> fields;
    uint32_t seed = 31u;
    for (const ReadyExperiment &ready : ReadyExperiments) {
        fields.push_back({seed, ready.first});
        fields.push_back({seed, ready.second});
        seed = (seed * 7919u + 104729u) & (FieldSeedLimit - 1);
    }
    const auto rules = [](Currency currency, int32_t handling, int32_t costFactor, int32_t rewards, int32_t counts,
                          Layout layout, int32_t visits) {
        return Experiment{currency, handling, costFactor, rewards, counts, layout, visits};
    };
    fields.push_back({0u, rules(Currency::NetGain, 7, 16, 7, 7, Layout::Patches12, 3)});
    fields.push_back({2147483647u, rules(Currency::Ratio, 0, 1, 0, 0, Layout::Even, 0)});
    fields.push_back({65535u, rules(Currency::NetGain, 0, 4, 0, 0, Layout::Even, 4)});
    fields.push_back({99991u, rules(Currency::Ratio, 3, 5, 2, 3, Layout::Patches3, 1)});
    fields.push_back({123456789u, rules(Currency::NetGain, 5, 2, 4, 1, Layout::Patches6, 2)});
    fields.push_back({1000000007u, rules(Currency::Ratio, 1, 12, 6, 5, Layout::Patches12, 3)});
    fields.push_back({7u, rules(Currency::NetGain, 2, 9, 3, 6, Layout::Even, 5)});
    fields.push_back({4096u, rules(Currency::Ratio, 4, 3, 5, 2, Layout::Patches6, 2)});
    // Patches that run dry and travel between them, under either currency.
    const auto patches = [](Experiment rules, int32_t depletion, int32_t travel) {
        rules.depletion = depletion;
        rules.travel = travel;
        return rules;
    };
    fields.push_back({555u, patches(rules(Currency::NetGain, 1, 6, 2, 1, Layout::Patches3, 3), 2, 2)});
    fields.push_back({31337u, patches(rules(Currency::Ratio, 0, 4, 6, 0, Layout::Patches6, 1), 3, 0)});
    fields.push_back({8675309u, patches(rules(Currency::Ratio, 2, 2, 0, 4, Layout::Patches12, 1), 0, 1)});
    // Sure thing or gamble: each species, both odds, each need, with patches that run dry too.
    const auto gamble = [](Experiment rules, int32_t species, int32_t odds, int32_t need) {
        rules.gamble = species;
        rules.odds = odds;
        rules.need = need;
        return rules;
    };
    fields.push_back({1u, gamble(Experiment{}, 1, 0, 3)});
    fields.push_back({424242u, gamble(rules(Currency::NetGain, 0, 4, 0, 0, Layout::Even, 4), 3, 1, 1)});
    fields.push_back({77u, gamble(patches(rules(Currency::Ratio, 0, 4, 0, 0, Layout::Patches6, 4), 1, 1), 2, 1, 2)});
    return fields;
}

// The experiments whose prediction is compared, over this many meadows.
constexpr std::array<std::size_t, 4> PredictedFields = {0u, 1u, 3u, 12u};
constexpr int PredictedMeadows = 3;

struct Press
{
    int32_t x = 0;
    int32_t y = 0;
};

// Twenty presses on a seed's meadow: flowers spread over the table at varying points of
// their boxes, the last flower again (refused), a flower visited before (pays nothing),
// a point on no flower, the box's far corner, and presses after the fifteenth visit.
inline std::vector<Press> Presses(const Meadow &layout, uint32_t seed)
{
    const auto corner = [&](int32_t k) { return layout.flowers.at(static_cast<std::size_t>(k - 1)); };
    const auto onNoFlower = [&] {
        for (int32_t y = 0; y < FieldSize; y += 7)
            for (int32_t x = 0; x < FieldSize; x += 7) {
                bool clear = true;
                for (const flower &f : layout.flowers)
                    clear = clear && !(x >= f.x && x <= f.x + FlowerBox && y >= f.y && y <= f.y + FlowerBox);
                if (clear)
                    return Press{x, y};
            }
        return Press{-1, -1};
    };
    std::vector<Press> presses;
    std::vector<int32_t> chosen;
    for (int32_t i = 0; i < 20; ++i) {
        int32_t k = static_cast<int32_t>((seed % 97 + 37u * static_cast<uint32_t>(i)) % 100) + 1;
        if (i == 3)
            k = chosen.back();
        if (i == 8)
            k = chosen.at(1);
        chosen.push_back(k);
        if (i == 5)
            presses.push_back(onNoFlower());
        const flower f = corner(k);
        const int32_t dx = i == 11 ? FlowerBox : (i * 7) % (FlowerBox + 1);
        const int32_t dy = i == 11 ? FlowerBox : (i * 13) % (FlowerBox + 1);
        presses.push_back({f.x + dx, f.y + dy});
    }
    return presses;
}

// After Presses, presses on flowers spread over the table until a run of 20 visits is over.
inline std::vector<Press> MorePresses(const Meadow &layout, uint32_t seed)
{
    std::vector<Press> presses;
    for (int32_t i = 0; i < 30; ++i) {
        const int32_t k = static_cast<int32_t>((seed % 89 + 11u * static_cast<uint32_t>(i)) % 100) + 1;
        const flower f = layout.flowers.at(static_cast<std::size_t>(k - 1));
        presses.push_back({f.x + (i * 5) % (FlowerBox + 1), f.y + (i * 3) % (FlowerBox + 1)});
    }
    return presses;
}

} // namespace parity
