// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/initext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// Marks a row where the key must not be found.
constexpr std::optional<std::string_view> Absent = std::nullopt;

// ---- Reading -------------------------------------------------------------------------

struct ReadCase
{
    std::string_view name;
    std::string_view text;
    std::string_view key;
    std::optional<std::string_view> expected;
};

TEST(IniRead, TheFirstMatchingKeyOfTheFirstMatchingSectionGivesTheValue)
{
    // Rows cover name matching that ignores ASCII case, trimming, splitting at the first '=',
    // stripping one matching pair of quotes, line ends and duplicates. A lone CR ends no line but
    // a CR before CR LF is a blank, and a key is looked for only in the first section of that
    // name.
    const ReadCase cases[] = {
        {"PlainCrLf", "[Main]\r\nVersion=1.4.2\r\n", "Version", "1.4.2"},
        {"NamesAreCaseBlind", "[mAIN]\nplayrandomsounds=0\n", "PlayRandomSounds", "0"},
        {"BlanksAroundNamesAndValueTrimmed", "  [ Main ]  \n \t Key \t=\t 7 \t\n", "Key", "7"},
        {"ValueIsEverythingAfterTheFirstEquals", "[Main]\nKey=a=b\n", "Key", "a=b"},
        {"EmptyValueIsPresentAndEmpty", "[Main]\nKey=\n", "Key", ""},
        {"DoubleQuotesStripped", "[Main]\nKey=\"0\"\n", "Key", "0"},
        {"SingleQuotesStripped", "[Main]\nKey='x y'\n", "Key", "x y"},
        {"QuotedBlanksKept", "[Main]\nKey=\" 1 \"\n", "Key", " 1 "},
        {"OnlyOnePairStripped", "[Main]\nKey=\"\"1\"\"\n", "Key", "\"1\""},
        {"UnmatchedQuotesKept", "[Main]\nKey=\"1'\n", "Key", "\"1'"},
        {"LoneQuoteKept", "[Main]\nKey=\"\n", "Key", "\""},
        {"HeaderMayCarryTrailingText", "[Main] ; options\nKey=1\n", "Key", "1"},
        {"LastLineWithoutLineEnd", "[Main]\nKey=1", "Key", "1"},
        {"StrayCrBeforeLineEndIsBlank", "[Main]\r\nKey=1\r\r\n", "Key", "1"},
        {"ByteOrderMarkIgnored", "\xEF\xBB\xBF[Main]\r\nKey=1\r\n", "Key", "1"},
        {"NulBytesAreOrdinaryBytes", "[Main]\nKey=1\0x\n\0\n"sv, "Key", "1\0x"sv},
        {"FirstDuplicateKeyWins", "[Main]\nKey=1\nKEY=0\n", "Key", "1"},
        {"FirstDuplicateSectionWins", "[Main]\nOther=1\n[main]\nKey=0\n", "Key", Absent},
        {"KeyBeforeAnySectionIgnored", "Key=1\n[Main]\n", "Key", Absent},
        {"KeyOfAnotherSectionIgnored", "[Other]\nKey=1\n[Main]\nX=2\n", "Key", Absent},
        {"SemicolonCommentIsNoKey", "[Main]\n;Key=1\n", "Key", Absent},
        {"HashCommentIsNoKey", "[Main]\n # Key=1\n", "Key", Absent},
        {"LoneCrIsNoLineEnd", "[Main]\rKey=1\n", "Key", Absent},
        {"MissingSection", "[Other]\nKey=1\n", "Key", Absent},
        {"EmptyText", "", "Key", Absent},
        {"CaseFoldingIsAsciiOnly", "[Main]\n\xC3\x84=1\n", "\xC3\xA4", Absent}
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // ReadIniValue works on text alone, with no file.
        const std::optional<std::string> value = ReadIniValue(c.text, "Main", c.key);
        // Separate branches because the row holds a string_view and the result a string; the
        // expected text is copied to compare them.
        if (c.expected)
            EXPECT_EQ(value, std::string(*c.expected));
        else
            EXPECT_EQ(value, std::nullopt);
    }
}

struct SectionCase
{
    std::string_view name;
    std::string_view text;
    bool hasKey;
};

TEST(IniSection, ASectionExistsOnlyWhenItsFirstOccurrenceHoldsAKey)
{
    // Only the section's first occurrence counts. A line without '=' or with an empty key is no
    // key, an empty value still is, and garbage lines before a key don't hide it.
    const SectionCase cases[] = {
        {"HeaderOnly", "[Main]\r\n", false},
        {"BlankAndCommentLinesOnly", "[Main]\n\n; nothing\n", false},
        {"LinesWithoutEqualsAreNoKeys", "[Main]\ngarbage\n=1\n", false},
        {"KeysOfTheNextSectionDoNotCount", "[Main]\n[Other]\nKey=1\n", false},
        {"EmptyFirstOccurrenceWins", "[Main]\n[Main]\nKey=1\n", false},
        {"NoText", "", false}, {"KeyWithEmptyValue", "[Main]\nVersion=\n", true},
        {"CaseBlind", "[MAIN]\nversion=1\n", true},
        {"KeyAfterGarbage", "[Main]\n\x01\xFF\nKey=1", true}
    };
    for (const SectionCase &c : cases)
        EXPECT_EQ(IniSectionHasKey(c.text, "Main"), c.hasKey) << c.name;
}

// ---- Writing -------------------------------------------------------------------------

struct WriteCase
{
    std::string_view name;
    std::string_view before;
    std::string_view key;
    std::string_view value;
    std::string_view after;
};

void expectWrites(std::initializer_list<WriteCase> cases)
{
    // WriteIniValue returns the whole new text, and each row compares it in full.
    for (const WriteCase &c : cases)
        EXPECT_EQ(WriteIniValue(c.before, "Main", c.key, c.value), std::string(c.after)) << c.name;
}

TEST(IniWrite, AKeyPresentHasTheRestOfItsLineReplacedAndNothingElse)
{
    // Everything up to and including '=' keeps its spelling and blanks. The old value, its quotes
    // and trailing blanks are replaced, the line keeps its own line end, and only the first
    // duplicate key in the section's first occurrence changes.
    expectWrites({
        {"ValueReplaced", "; top\r\n[Main]\r\nVersion=1.0\r\nX=1\r\n", "Version", "1.4.2",
        "; top\r\n[Main]\r\nVersion=1.4.2\r\nX=1\r\n"},
        {"SpellingAndSpacingKept", "[main]\n  version = 1.0  \n", "Version", "1.4.2",
        "[main]\n  version = 1.4.2\n"},
        {"OwnLineEndKeptInMixedFile", "[Main]\nA=1\r\nB=2\n", "A", "0", "[Main]\nA=0\r\nB=2\n"},
        {"EmptyValueFilled", "[Main]\nA=\nB=1", "A", "1", "[Main]\nA=1\nB=1"},
        {"QuotedValueReplacedWhole", "[Main]\nA=\"1\" \n", "A", "0", "[Main]\nA=0\n"},
        {"LastLineWithoutLineEnd", "[Main]\r\nA=1", "A", "0", "[Main]\r\nA=0"},
        {"FirstDuplicateKeyWritten", "[Main]\nA=1\nA=2\n", "A", "0", "[Main]\nA=0\nA=2\n"},
        {"FirstDuplicateSectionWritten", "[Main]\nA=1\n[Main]\nB=2\n", "B", "0",
        "[Main]\nA=1\nB=0\n[Main]\nB=2\n"}
    });
}

TEST(IniWrite, AMissingKeyIsAddedAfterTheLastContentLineOfItsSection)
{
    // A new key goes after the last line of the section that is neither blank nor a comment,
    // unknown lines included, or straight after the header if no such line exists. When that line
    // has no line end, one is added before the new line and the new line gets none, as "A=1"
    // becomes "A=1\r\nC=1".
    expectWrites({
        {"AfterLastKeyBeforeTrailingBlankAndComment",
        "[Main]\r\nA=1\r\n\r\n; other options\r\n[Other]\r\nB=2\r\n", "C", "1",
        "[Main]\r\nA=1\r\nC=1\r\n\r\n; other options\r\n[Other]\r\nB=2\r\n"},
        {"RightAfterHeaderWhenSectionHasNoKey", "[Main]\n; none yet\n[Other]\n", "C", "1",
        "[Main]\nC=1\n; none yet\n[Other]\n"},
        {"UnknownLinesCountAsContent", "[Main]\nA=1\ngarbage\n\n", "C", "1", "[Main]\nA=1\ngarbage\nC=1\n\n"},
        {"AfterLastLineWithoutLineEnd", "[Main]\r\nA=1", "C", "1", "[Main]\r\nA=1\r\nC=1"},
        {"AfterHeaderWithoutLineEnd", "[Main]", "C", "1", "[Main]\r\nC=1"},
        {"KeysOutsideTheSectionUntouched", "C=5\n[Main]\nA=1\n[Other]\nC=6\n", "C", "1",
        "C=5\n[Main]\nA=1\nC=1\n[Other]\nC=6\n"}
    });
}

TEST(IniWrite, AMissingSectionIsAddedAtTheEndWithTheDominantLineEnd)
{
    // The new section's line end is whichever of bare LF and CR LF occurs more: one CR LF against
    // two LF gives LF, and a tie or no line end gives CR LF. Text without a final line end gets
    // one first, but a byte order mark alone counts as empty text.
    expectWrites({
        {"NewFileUsesCrLf", "", "C", "1", "[Main]\r\nC=1\r\n"},
        {"AtEndOfLfFile", "; comment\n[Other]\nB=2\n", "C", "1",
        "; comment\n[Other]\nB=2\n[Main]\nC=1\n"},
        {"LineEndAddedFirstWhenMissing", "[Other]\r\nB=2", "C", "1",
        "[Other]\r\nB=2\r\n[Main]\r\nC=1\r\n"},
        {"MoreBareLfThanCrLfGivesLf", "[Other]\r\nA=1\nB=2\n", "C", "1",
        "[Other]\r\nA=1\nB=2\n[Main]\nC=1\n"},
        {"TieGivesCrLf", "[Other]\r\nA=1\n", "C", "1", "[Other]\r\nA=1\n[Main]\r\nC=1\r\n"},
        {"NoLineEndAtAllGivesCrLf", "junk", "C", "1", "junk\r\n[Main]\r\nC=1\r\n"},
        {"ByteOrderMarkAloneNeedsNoLineEnd", "\xEF\xBB\xBF", "C", "1",
        "\xEF\xBB\xBF[Main]\r\nC=1\r\n"}
    });
}

TEST(IniWriteNames, UnusableNamesAndValuesAreRefusedRatherThanWrittenUnreadable)
{
    // Each refused name or value would read back differently or not at all: an empty, blank-led or
    // ']'-holding section, an empty key, a key with '=', a leading ';' or '[', and a line break in
    // a key or value.
    EXPECT_THROW(WriteIniValue("", "", "Key", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Ma]in", "Key", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", " Main", "Key", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", "", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", "K=ey", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", ";Key", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", "[Key", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", "Key\n", "1"), std::invalid_argument);
    EXPECT_THROW(WriteIniValue("", "Main", "Key", "1\r\n[Other]"), std::invalid_argument);
}

TEST(IniWriteNames, WhatIsWrittenReadsBack)
{
    // Five writes each replace the same key, so the text keeps one Key line; the last value holds
    // a NUL.
    std::string text = "[main]\n";
    for (std::string_view value : {"1.4.2"sv, "a = b"sv, ""sv, "\xC3\xB6\xE2\x9C\x93"sv, "x\0y"sv})
        text = WriteIniValue(text, "Main", "Key", value);
    EXPECT_EQ(ReadIniValue(text, "Main", "Key"), std::string("x\0y"sv));
    text = WriteIniValue(text, "Main", "Other", "two");
    EXPECT_EQ(ReadIniValue(text, "Main", "Other"), "two");
    // The lower-case header is kept and Other is appended with the text's LF.
    EXPECT_EQ(text, std::string("[main]\nKey=x\0y\nOther=two\n"sv));
}

// ---- Damaged text --------------------------------------------------------------------

// The bytes of before that after replaces, and the bytes that replace them.
struct Change
{
    std::string removed;
    std::string added;
};

// Strips the common prefix and then the common suffix, returning the middle of each text; for
// "A=1" and "A=0" that is "1" and "0".
Change changeBetween(std::string_view before, std::string_view after)
{
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    // The bound stops the suffix from overlapping the prefix: for "aa" and "aaa" the prefix is 2,
    // the suffix 0 and the added text "a".
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {std::string(before.substr(prefix, before.size() - prefix - suffix)),
            std::string(after.substr(prefix, after.size() - prefix - suffix))};
}

// An inserted line may be found shifted by the diff; any rotation of it is the same insertion.
bool isRotationOf(const std::string &found, std::string_view inserted)
{
    // Doubling finds every rotation: "\nC=1" doubled is "\nC=1\nC=1", which holds "C=1\n".
    return found.size() == inserted.size() && (found + found).find(inserted) != std::string::npos;
}

// Fixed seeds give the same bytes on every run, so a failing seed can be rerun.
std::string garbage(size_t size, uint32_t seed)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(size, '\0');
    for (char &c : text)
        c = static_cast<char>(byte(engine));
    return text;
}

constexpr size_t GarbageSize = 64 * 1024;
constexpr size_t HugeLineSize = 1024 * 1024;

TEST(IniDamagedText, RandomBytesReadAsAbsentAndAWriteOnlyAddsItsLines)
{
    // Eight seeds, each a different 64 KiB of random bytes.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const std::string before = garbage(GarbageSize, seed);
        EXPECT_FALSE(IniSectionHasKey(before, "Main"));
        EXPECT_EQ(ReadIniValue(before, "Main", "Version"), std::nullopt);
        const std::string after = WriteIniValue(before, "Main", "Version", "1.4.2");
        // Every old byte must stay as a prefix; ASSERT ends the test before reading back from a
        // text that doesn't keep it.
        ASSERT_TRUE(after.starts_with(before));
        EXPECT_EQ(ReadIniValue(after, "Main", "Version"), "1.4.2") << "seed " << seed;
    }
}

TEST(IniDamagedText, AWriteInsideGarbageChangesOnlyItsOwnLine)
{
    // A real Main section sits between two garbage blocks; the s suffix keeps its NUL bytes.
    const std::string before = garbage(GarbageSize, 1) + "\r\n[Main]\r\nA=1\r\n\x01\x02=\xFF\r\n\0\0\r\n"s
        + "junk line\n" + garbage(GarbageSize, 2);

    const Change replaced = changeBetween(before, WriteIniValue(before, "Main", "A", "0"));
    // Replacing a value changes only the value's single byte.
    EXPECT_EQ(replaced.removed, "1");
    EXPECT_EQ(replaced.added, "0");

    const Change inserted = changeBetween(before, WriteIniValue(before, "Main", "C", "1"));
    // Adding a key removes nothing.
    EXPECT_EQ(inserted.removed, "");
    // Random bytes hold far more bare LF than CR LF, so the new line ends with LF.
    EXPECT_TRUE(isRotationOf(inserted.added, "C=1\n")) << inserted.added;
}

TEST(IniDamagedText, AMegabyteLineIsReadAndKeptWhileAnotherKeyChanges)
{
    // One line of a mebibyte, used both as a value and as a trailing line.
    const std::string huge(HugeLineSize, 'x');
    const std::string before = "[Main]\r\nJunk=" + huge + "\r\nA=1\r\n" + huge;
    EXPECT_EQ(ReadIniValue(before, "Main", "Junk"), huge);

    const Change replaced = changeBetween(before, WriteIniValue(before, "Main", "A", "0"));
    EXPECT_EQ(replaced.removed, "1");
    EXPECT_EQ(replaced.added, "0");

    const std::string appended = WriteIniValue(before, "Main", "C", "1");
    // The trailing huge line has no line end and counts as content of Main, so C goes after it
    // with CR LF added first and no line end of its own.
    EXPECT_EQ(appended, "[Main]\r\nJunk=" + huge + "\r\nA=1\r\n" + huge + "\r\nC=1");
}

} // namespace
