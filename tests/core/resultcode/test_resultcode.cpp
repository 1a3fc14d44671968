// SPDX-License-Identifier: GPL-3.0-or-later
// Result codes: round trip, the reading rules and every refusal, and every single-symbol
// typo refused.
#include "core/fieldcode.h"
#include "core/resultcode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A code built bit by bit with a correct check symbol, for contents the encoder refuses
// to make: most significant bit first, zero-padded to whole symbols.
std::string RawCode(const std::vector<std::pair<uint32_t, int>> &fields, const std::string &extraBits = "")
{
    // The fields are turned into bits, most significant first, with extraBits appended. The bits
    // are zero-padded to a multiple of 5, read five bits at a time as values 0–31, given a
    // LuhnCheck32 symbol and mapped through CodeAlphabet, without dashes. For example, 15 visits
    // make 4+31+4+105 = 144 bits, padded to 145: 29 symbols plus the check makes 30.
    std::string bits;
    for (const auto &[value, width] : fields)
        for (int b = width - 1; b >= 0; --b)
            bits += ((value >> b) & 1u) ? '1' : '0';
    bits += extraBits;
    while (bits.size() % 5 != 0)
        bits += '0';
    std::vector<int> values;
    for (std::size_t at = 0; at < bits.size(); at += 5)
        values.push_back(std::stoi(bits.substr(at, 5), nullptr, 2));
    values.push_back(LuhnCheck32(values));
    std::string code;
    for (const int v : values)
        code += CodeAlphabet[static_cast<std::size_t>(v)];
    return code;
}

// This is the version-1 layout: 4-bit version, 31-bit seed, 4-bit visit count, then 7 bits per
// visit holding flower − 1, so flowers 1–128 fit. countOverride writes a count that disagrees with
// the visits.
std::vector<std::pair<uint32_t, int>> Fields(uint32_t version, uint32_t seed, std::vector<uint32_t> visits,
                                             int32_t countOverride = -1)
{
    std::vector<std::pair<uint32_t, int>> fields = {
        {version, 4}, {seed, 31}, {countOverride >= 0 ? static_cast<uint32_t>(countOverride) : static_cast<uint32_t>(visits.size()), 4}};
    for (const uint32_t v : visits)
        fields.emplace_back(v - 1, 7);
    return fields;
}

// Fifteen visits, the most a 4-bit count allows here. Flowers 1 and 100 appear, and repeats such
// as 57 always have another flower between them, since the same flower twice in a row is refused.
const std::vector<int32_t> FullRun = {1, 100, 57, 3, 57, 12, 99, 2, 1, 44, 45, 46, 7, 8, 100};

TEST(ResultCode, RoundTripKeepsSeedAndEveryFlower)
{
    // FieldSeedLimit − 1 is the largest accepted seed; FieldSeedLimit itself throws. 0x55555555
    // alternates its bits.
    const std::vector<uint32_t> seeds = {0, 1, 12345, 0x55555555u, FieldSeedLimit - 1};
    for (const uint32_t seed : seeds) {
        for (std::size_t visits = 1; visits <= FullRun.size(); ++visits) {
            const std::vector<int32_t> route(FullRun.begin(), FullRun.begin() + static_cast<long>(visits));
            const std::string code = EncodeResultCode(seed, route);
            const ResultCodeReading reading = DecodeResultCode(code);
            ASSERT_TRUE(reading.ok) << code << ": " << reading.message;
            EXPECT_EQ(reading.seed, seed);
            EXPECT_EQ(reading.flowers, route);
        }
    }
}

TEST(ResultCode, FullRunIsThirtySymbolsInGroupsOfFive)
{
    const std::string code = EncodeResultCode(424242, FullRun);
    // Six groups of five symbols joined by five dashes give 35 characters, with dashes at
    // positions 5, 11, 17, 23 and 29.
    ASSERT_EQ(code.size(), 30u + 5u);
    for (std::size_t i = 5; i < code.size(); i += 6)
        EXPECT_EQ(code[i], '-') << code;
    std::string symbols = code;
    std::erase(symbols, '-');
    // With dashes removed, the code must match a hand-built version-1 code bit for bit.
    EXPECT_EQ(symbols, RawCode(Fields(1, 424242, {1, 100, 57, 3, 57, 12, 99, 2, 1, 44, 45, 46, 7, 8, 100})));
}

TEST(ResultCode, ReadingRulesAndRefusals)
{
    const std::string good = EncodeResultCode(77, {5, 6, 5});
    std::string lower = good;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string compact;
    for (const char c : good)
        if (c != '-')
            compact += c;

    // Symbol 0 read as O, 1 as I or L: a code holding both.
    const std::string withZeroAndOne = RawCode(Fields(1, 0, {1, 2}));
    // Symbols '0' and '1' are typed as 'O' and 'l'. The ASSERT confirms that the code held at
    // least one of them, so the case tests something.
    std::string typedLetters = withZeroAndOne;
    for (char &c : typedLetters)
        c = c == '0' ? 'O' : c == '1' ? 'l' : c;
    ASSERT_NE(typedLetters, withZeroAndOne);

    struct Case
    {
        std::string text;
        bool ok;
        std::string messagePart;
    };
    // The code is accepted in lower case, without dashes and with spaces or tabs. Versions 3 and
    // 15 are newer and 0 is unknown. Flowers 101 and 128 (stored as 127, the top of 7 bits) are
    // beyond 100. A stray 1 beyond the zero padding is refused.
    const std::vector<Case> cases = {
        {good, true, ""},
        {lower, true, ""},
        {compact, true, ""},
        {" " + good.substr(0, 7) + " \t" + good.substr(7) + " ", true, ""},
        {typedLetters, true, ""},
        {good + "U", false, "\"U\" is not part"},
        {good.substr(0, 5) + "\xC3\xA9" + good.substr(5), false, "not part of a result code"},
        {"", false, "symbols; this one has 0"},
        {compact.substr(0, 10), false, "this one has 10"},
        {compact + std::string(20, '0'), false, "this one has"},
        {compact.substr(0, compact.size() - 1) + (compact.back() == '0' ? "1" : "0"), false, "check symbol"},
        {RawCode(Fields(3, 77, {5, 6})), false, "newer Flitta"},
        {RawCode(Fields(15, 77, {5, 6})), false, "newer Flitta"},
        {RawCode(Fields(0, 77, {5, 6})), false, "unknown version"},
        {RawCode(Fields(1, 77, {5, 6}, 0)), false, "no visits"},
        {RawCode(Fields(1, 77, {5, 6}, 3)), false, "does not fit its 3 visits"},
        {RawCode(Fields(1, 77, {5, 101})), false, "flower 101"},
        {RawCode(Fields(1, 77, {5, 128})), false, "flower 128"},
        {RawCode(Fields(1, 77, {5, 9, 9})), false, "same flower"},
        {RawCode(Fields(1, 77, {5, 6}), "1"), false, "padding"},
    };
    for (const Case &c : cases) {
        const ResultCodeReading reading = DecodeResultCode(c.text);
        EXPECT_EQ(reading.ok, c.ok) << c.text << ": " << reading.message;
        if (c.ok) {
            EXPECT_TRUE(reading.message.empty());
        } else {
            EXPECT_NE(reading.message.find(c.messagePart), std::string::npos) << c.text << ": " << reading.message;
            // A refused code yields no flowers, so a caller cannot use a partial decode.
            EXPECT_TRUE(reading.flowers.empty()) << c.text;
        }
    }
}

// Every other alphabet symbol is tried at every non-dash position; for a 30-symbol code that is 30
// positions per other symbol, and the check symbol must catch each one.
TEST(ResultCode, EverySingleSymbolChangeIsRefused)
{
    const std::vector<std::string> codes = {
        EncodeResultCode(0, {1}), EncodeResultCode(FieldSeedLimit - 1, FullRun), EncodeResultCode(2026, {100, 99, 100, 4}),
    };
    for (const std::string &code : codes) {
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (code[at] == '-')
                continue;
            for (const char symbol : CodeAlphabet) {
                if (symbol == code[at])
                    continue;
                std::string typo = code;
                typo[at] = symbol;
                EXPECT_FALSE(DecodeResultCode(typo).ok) << code << " -> " << typo;
            }
        }
    }
}

TEST(ResultCode, EncoderRefusesWhatNoCodeCanHold)
{
    // The encoder refuses a seed at the limit, an empty route, 16 visits, flowers 0 and 101, and
    // the same flower twice in a row.
    EXPECT_THROW(EncodeResultCode(FieldSeedLimit, {1}), std::invalid_argument);
    EXPECT_THROW(EncodeResultCode(1, {}), std::invalid_argument);
    EXPECT_THROW(EncodeResultCode(1, std::vector<int32_t>(16, 1)), std::invalid_argument);
    EXPECT_THROW(EncodeResultCode(1, {0}), std::invalid_argument);
    EXPECT_THROW(EncodeResultCode(1, {101}), std::invalid_argument);
    EXPECT_THROW(EncodeResultCode(1, {5, 5}), std::invalid_argument);
}

} // namespace

namespace {

// This is the version-2 layout: the version fixed at 2, a 31-bit seed, 30 bits of settings, a
// 5-bit count, then 7 bits per visit holding flower − 1.
std::vector<std::pair<uint32_t, int>> Fields2(uint32_t seed, uint32_t settings, std::vector<uint32_t> visits,
                                              int32_t countOverride = -1)
{
    std::vector<std::pair<uint32_t, int>> fields = {
        {2, 4}, {seed, 31}, {settings, 30},
        {countOverride >= 0 ? static_cast<uint32_t>(countOverride) : static_cast<uint32_t>(visits.size()), 5}};
    for (const uint32_t v : visits)
        fields.emplace_back(v - 1, 7);
    return fields;
}

} // namespace

TEST(ResultCode, Version2CarriesTheRulesAndRefusesWhatTheyForbid)
{
    // Round trips at each ready-made condition's own number of visits.
    for (const ReadyExperiment &ready : ReadyExperiments) {
        for (const Experiment &rules : {ready.first, ready.second}) {
            // Flowers alternate 100, 2, 98, 4, …, so no flower repeats and all stay within 1–100
            // for any 5-bit visit count.
            std::vector<int32_t> flowers;
            for (int32_t v = 0; v < rules.visitsPerRun(); ++v)
                flowers.push_back(v % 2 == 0 ? 100 - v : v + 1);
            const FieldId field{0x7ffffffeu, rules};
            const std::string code = EncodeResultCode(field, flowers);
            const ResultCodeReading read = DecodeResultCode(code);
            ASSERT_TRUE(read.ok) << code << ": " << read.message;
            EXPECT_EQ(read.field(), field) << code;
            EXPECT_EQ(read.flowers, flowers) << code;
            // Default rules are written as version 1, identical to the seed-only encoder.
            if (rules.isDefault()) {
                EXPECT_EQ(code, EncodeResultCode(field.seed, flowers)); // written as version 1
            }
            // One visit more than the rules allow must be refused when encoding.
            EXPECT_THROW(EncodeResultCode(field, std::vector<int32_t>(static_cast<std::size_t>(rules.visitsPerRun()) + 1, 0)),
                         std::invalid_argument);
        }
    }
    // Setting visits to 0 gives settings whose runs have five visits, as the first refusal's
    // message states.
    Experiment fiveVisits;
    fiveVisits.visits = 0;
    const uint32_t five = SettingsBits(fiveVisits);
    const struct
    {
        std::string text;
        const char *message;
    } refused[] = {
        {RawCode(Fields2(77, five, {5, 6, 7, 8, 9, 10})), "holds 6 visits; its meadow's runs have 5"},
        {RawCode(Fields2(77, five | 1u, {5, 6})), "newer Flitta"}, // a reserved bit
        {RawCode(Fields2(77, five, {5, 6}, 0)), "no visits"},
        {RawCode(Fields2(77, five, {5, 6}, 3)), "does not fit its 3 visits"},
        {RawCode(Fields2(77, five, {5, 5})), "same flower"},
        {RawCode({{2, 4}, {77, 31}, {five, 30}}), "too short for its version"},
    };
    for (const auto &c : refused) {
        const ResultCodeReading read = DecodeResultCode(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_NE(read.message.find(c.message), std::string::npos) << c.text << ": " << read.message;
    }
}
