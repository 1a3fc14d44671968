// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldcode.h"
#include "core/meadow.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One decoding case: the text typed, the error expected, and the seed, which is compared only when
// the error is Ok.
struct DecodeCase
{
    const char *text;
    CodeError error;
    uint32_t seed;
};

TEST(FieldCode, ReadingTakesTypedVariantsAndRefusesWithTheReason)
{
    const DecodeCase cases[] = {
        {"2000-001T", CodeError::Ok, 1},
        {"2000001t", CodeError::Ok, 1},
        {"  2OOO-OO1T ", CodeError::Ok, 1},   // O reads as zero
        {"2000-00IT", CodeError::Ok, 1},      // I reads as one
        {"2000-00lT", CodeError::Ok, 1},      // so does l
        {"20-00 00\t1-T", CodeError::Ok, 1},  // hyphens and blanks anywhere
        {"3ZZZ-ZZZ0", CodeError::Ok, 2147483647},
        {"2000-000W", CodeError::Ok, 0},
        {"2000-00U1", CodeError::BadSymbol, 0}, // U is not in the alphabet
        {"2000_001T", CodeError::BadSymbol, 0},
        {"2000-001", CodeError::WrongLength, 0},
        {"2000-001TT", CodeError::WrongLength, 0},
        {"", CodeError::WrongLength, 0},
        {"2000-001V", CodeError::WrongCheck, 0},
        {"4000-001?", CodeError::BadSymbol, 0},
    };
    for (const DecodeCase &c : cases) {
        const FieldCodeReading r = DecodeFieldCode(c.text);
        EXPECT_EQ(r.error, c.error) << c.text << ": " << r.message;
        // On success the seed must match; on any refusal the reading must carry a message to show.
        if (c.error == CodeError::Ok)
            EXPECT_EQ(r.seed, c.seed) << c.text;
        else
            EXPECT_FALSE(r.message.empty()) << c.text;
    }
}

// Codes of other versions, made with a valid check symbol so that only the version is wrong.
std::string CodeOfVersion(int version)
{
    std::vector<int> values;
    // The version sits above the 31 seed bits. Seven 5-bit symbols from shift 30 down to 0 cover
    // 35 bits, so the first symbol mixes version and seed bit 30. For version 3 it is (3 << 31) >>
    // 30 = 6.
    const uint64_t bits = (static_cast<uint64_t>(version) << 31) | 7;
    for (int shift = 30; shift >= 0; shift -= 5)
        values.push_back(static_cast<int>((bits >> shift) & 31));
    // Appending the check value LuhnCheck32 gives makes the check pass, so only the version can
    // cause the refusal.
    values.push_back(LuhnCheck32(values));
    std::string code;
    for (const int v : values)
        code += CodeAlphabet[static_cast<std::size_t>(v)];
    return code;
}

TEST(FieldCode, OtherVersionsAreRefusedAndANewerOneSaysSo)
{
    const FieldCodeReading newer = DecodeFieldCode(CodeOfVersion(3));
    EXPECT_EQ(newer.error, CodeError::NewerVersion);
    EXPECT_NE(newer.message.find("newer Flitta"), std::string::npos);
    // Version 0 is refused as unknown, not as newer.
    EXPECT_EQ(DecodeFieldCode(CodeOfVersion(0)).error, CodeError::UnknownVersion);
}

TEST(FieldCode, EncodingRoundTripsAndEverySingleSymbolChangeIsRefused)
{
    // The seeds cover zero, 31 and 32 on either side of one symbol's range, bit 30 (which shares
    // the first symbol with the version), and the largest seed.
    for (const uint32_t seed : {0u, 1u, 31u, 32u, 12345u, 0x40000000u, 0x7fffffffu, 987654321u}) {
        const std::string code = EncodeFieldCode(seed);
        ASSERT_EQ(code.size(), 9u);
        EXPECT_EQ(code[4], '-');
        const FieldCodeReading r = DecodeFieldCode(code);
        ASSERT_EQ(r.error, CodeError::Ok) << code;
        EXPECT_EQ(r.seed, seed);
        // Every single substitution at every symbol position, the hyphen at index 4 aside, must be
        // refused for some reason, whether the check or the version.
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (at == 4)
                continue;
            for (const char other : CodeAlphabet) {
                if (other == code[at])
                    continue;
                std::string typo = code;
                typo[at] = other;
                EXPECT_NE(DecodeFieldCode(typo).error, CodeError::Ok) << code << " -> " << typo;
            }
        }
    }
}

TEST(FieldCode, SwappedNeighboursAreRefusedButForZeroAndZ)
{
    for (const uint32_t seed : {1u, 12345u, 987654321u, 0x7fffffffu, 0x1234567u}) {
        const std::string code = EncodeFieldCode(seed);
        // The hyphen is dropped so that each swap exchanges two symbols; decoding accepts the code
        // without it.
        std::string plain = code.substr(0, 4) + code.substr(5);
        for (std::size_t at = 0; at + 1 < plain.size(); ++at) {
            // Equal neighbours are skipped because swapping them leaves the code unchanged.
            if (plain[at] == plain[at + 1])
                continue;
            std::string swapped = plain;
            std::swap(swapped[at], swapped[at + 1]);
            const bool zeroAndZ = (plain[at] == '0' && plain[at + 1] == 'Z') || (plain[at] == 'Z' && plain[at + 1] == '0');
            // A swap must decode only when the pair is 0 and Z; every other swap of distinct
            // neighbours must be refused.
            EXPECT_EQ(DecodeFieldCode(swapped).error == CodeError::Ok, zeroAndZ) << plain << " -> " << swapped;
        }
    }
}

// Layouts of a few codes, computed once by a separate implementation of the generator and the
// placement rules and frozen here: flowers 1, 2 and 100 (corners) and the bee's start.
struct GoldenLayout
{
    // The frozen x and y of flowers 1, 2 and 100, and the bee's starting point.
    const char *code;
    int32_t x1, y1, x2, y2, x100, y100, beeX, beeY;
};

constexpr GoldenLayout Golden[] = {
    {"2000-000W", 258, 279, 337, 397, 376, 417, 296, 245},
    {"2000-001T", 197, 469, 339, 439, 198, 24, 219, 188},
    {"2000-C1SG", 437, 419, 149, 62, 261, 298, 317, 129},
    {"3ZZZ-ZZZ0", 185, 420, 309, 301, 102, 399, 225, 234},
    {"20KA-AAZE", 6, 275, 376, 42, 212, 269, 177, 170},
};

TEST(FieldLayout, CodesLayOutTheFrozenMeadowsWhateverTheGeneratorHeldBefore)
{
    for (const GoldenLayout &g : Golden) {
        const FieldCodeReading r = DecodeFieldCode(g.code);
        ASSERT_EQ(r.error, CodeError::Ok) << g.code;
        // Whatever the generator held before, the code alone decides the meadow.
        RandomGenerator generator;
        // Laying out a different seed first leaves the shared generator in some other state. The
        // next layout must still match the frozen one, which shows that only the seed decides it.
        LayOutMeadow(r.seed ^ 0x5555u, generator);
        const Meadow meadow = LayOutMeadow(r.seed, generator);
        ASSERT_EQ(meadow.flowerCount(), 100);
        EXPECT_EQ(std::make_pair(meadow[1].x, meadow[1].y), std::make_pair(g.x1, g.y1)) << g.code;
        EXPECT_EQ(std::make_pair(meadow[2].x, meadow[2].y), std::make_pair(g.x2, g.y2)) << g.code;
        EXPECT_EQ(std::make_pair(meadow[100].x, meadow[100].y), std::make_pair(g.x100, g.y100)) << g.code;
        EXPECT_EQ(std::make_pair(meadow.beeX, meadow.beeY), std::make_pair(g.beeX, g.beeY)) << g.code;
        // Flower 1 is species 1, and flower 100 is species 6 with reward 10, on every frozen
        // meadow.
        EXPECT_EQ(meadow[1].species, 1);
        EXPECT_EQ(meadow[100].species, 6);
        EXPECT_EQ(meadow[100].reward, 10);

        // MeadowOfSeed, given the seed alone, must place all 100 flowers where LayOutMeadow did.
        const Meadow own = MeadowOfSeed(r.seed);
        for (int32_t k = 1; k <= 100; ++k)
            EXPECT_EQ(std::make_pair(own[k].x, own[k].y), std::make_pair(meadow[k].x, meadow[k].y));
    }
}

TEST(FieldCode, RawNumbersBecomeSeedsOfThirtyOneBits)
{
    // Only the low 31 bits are kept: 0xFFFFFFFF gives 0x7FFFFFFF, and 0x80000005 gives 5.
    EXPECT_EQ(FieldSeedOf(0xFFFFFFFFu), 0x7FFFFFFFu);
    EXPECT_EQ(FieldSeedOf(0x80000005u), 5u);
    EXPECT_LT(FieldSeedOf(0x80000000u), FieldSeedLimit);
}

} // namespace

// A version-2 code from raw settings bits, with a valid check symbol.
std::string Version2Code(uint32_t seed, uint32_t settings, int version = 2)
{
    std::vector<int> values;
    // Seven symbols carry the version and a 31-bit seed, as in CodeOfVersion. For version 2 and
    // seed 77, the first symbol is (2 << 31) >> 30 = 4.
    const uint64_t head = (static_cast<uint64_t>(version) << 31) | seed;
    for (int shift = 30; shift >= 0; shift -= 5)
        values.push_back(static_cast<int>((head >> shift) & 31));
    // Six more symbols take settings bits 29 down to 0; higher bits are dropped. The check symbol
    // then makes 14 symbols in all.
    for (int shift = 25; shift >= 0; shift -= 5)
        values.push_back(static_cast<int>((settings >> shift) & 31));
    values.push_back(LuhnCheck32(values));
    std::string code;
    for (const int v : values)
        code += CodeAlphabet[static_cast<std::size_t>(v)];
    return code;
}

TEST(FieldCode, Version2CarriesEverySettingAndStandardRulesStayVersion1)
{
    // Each setting at its extremes, and the ready-made experiments' conditions.
    std::vector<Experiment> rules;
    // Seven visit indices with every other setting at its far end, then cost factors 1 to 16 on
    // otherwise plain rules, then every ready-made condition.
    for (int32_t v = 0; v < 7; ++v)
        rules.push_back(Experiment{Currency::NetGain, 7, 16, 7, 7, Layout::Patches12, v});
    for (int32_t n = 1; n <= 16; ++n)
        rules.push_back(Experiment{Currency::Ratio, 0, n, 0, 0, Layout::Even, 4});
    for (const ReadyExperiment &ready : ReadyExperiments) {
        rules.push_back(ready.first);
        rules.push_back(ready.second);
    }
    for (const uint32_t seed : {0u, 1u, 0x7fffffffu, 987654321u}) {
        for (const Experiment &r : rules) {
            const std::string code = EncodeFieldCode(FieldId{seed, r});
            // Rules equal to the standard ones must encode exactly as the plain seed does, as an
            // 8-symbol code.
            if (r.isDefault()) {
                EXPECT_EQ(code, EncodeFieldCode(seed));
                continue;
            }
            // Other rules give 14 symbols in groups of four, joined by hyphens at indices 4, 9 and
            // 14.
            ASSERT_EQ(code.size(), 17u) << code; // XXXX-XXXX-XXXX-XX
            EXPECT_EQ(code[4], '-');
            EXPECT_EQ(code[9], '-');
            EXPECT_EQ(code[14], '-');
            const FieldCodeReading read = DecodeFieldCode(code);
            ASSERT_EQ(read.error, CodeError::Ok) << code << ": " << read.message;
            EXPECT_EQ(read.field(), (FieldId{seed, r})) << code;
            // Read with the version-1 rules: case, O for 0, hyphens and blanks anywhere.
            std::string typed;
            // The code is retyped in lower case with blanks for hyphens, and it must still name
            // the same seed and rules.
            for (const char c : code)
                typed += c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(DecodeFieldCode(typed).field(), (FieldId{seed, r})) << typed;
        }
    }
    // A version-2 code whose settings are the standard ones names the version-1 meadow.
    const FieldCodeReading standard = DecodeFieldCode(Version2Code(5, SettingsBits(Experiment{})));
    // A version-2 code carrying the standard settings bits reads without error and re-encodes as
    // the seed's version-1 code.
    EXPECT_EQ(standard.error, CodeError::Ok);
    EXPECT_EQ(EncodeFieldCode(standard.field()), EncodeFieldCode(5u));
}

TEST(FieldCode, Version2Refusals)
{
    // The settings bits of the first ready-made experiment's second condition. The cases expect
    // its layout to be even, since setting bit 10 or bit 7 is refused as a patch rule.
    const uint32_t good = SettingsBits(ReadyExperiments[0].second);
    const std::string code = Version2Code(77, good);
    std::string mistyped = code;
    // Index 6 falls inside the seed symbols because Version2Code writes no hyphens; changing it
    // breaks only the check.
    mistyped[6] = mistyped[6] == 'A' ? 'B' : 'A';
    const struct
    {
        std::string text;
        CodeError error;
        const char *message;
    } cases[] = {
        {Version2Code(77, good | 1u), CodeError::NewerVersion, "newer Flitta"}, // a reserved bit
        {Version2Code(77, good | (1u << 1)), CodeError::NewerVersion, "newer Flitta"}, // the highest reserved bit
        {Version2Code(77, good | (1u << 10)), CodeError::PatchRulesOnEvenLayout, "layout of patches"}, // depletion on an even layout
        {Version2Code(77, good | (1u << 7)), CodeError::PatchRulesOnEvenLayout, "layout of patches"}, // travel on an even layout
        {Version2Code(77, (good & ~(7u << 11)) | (7u << 11)), CodeError::NewerVersion, "newer Flitta"}, // visits index 7
        {Version2Code(77, good, 3), CodeError::NewerVersion, "newer Flitta"},
        {Version2Code(77, good, 0), CodeError::UnknownVersion, "unknown version"},
        {Version2Code(77, good, 1), CodeError::WrongLength, "version 1 has 8 symbols"},
        {CodeOfVersion(2), CodeError::WrongLength, "version 2 has 14 symbols"},
        {code.substr(0, 13), CodeError::WrongLength, "8 or 14 symbols; this one has 13"},
        {mistyped, CodeError::WrongCheck, "check symbol"},
        {code.substr(0, 5) + "U" + code.substr(6), CodeError::BadSymbol, "\"U\""},
    };
    // Each refusal must give its error and a message containing the expected words, so the text
    // the player sees is tested too.
    for (const auto &c : cases) {
        const FieldCodeReading read = DecodeFieldCode(c.text);
        EXPECT_EQ(read.error, c.error) << c.text << ": " << read.message;
        EXPECT_NE(read.message.find(c.message), std::string::npos) << c.text << ": " << read.message;
    }
}
