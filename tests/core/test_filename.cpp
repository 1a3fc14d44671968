// SPDX-License-Identifier: GPL-3.0-or-later
// The names of saved files: safe on every desktop, and the same from the desktop and the page.
#include "core/filename.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileName, RefusedAndInvisibleCharactersBecomeUnderscores)
{
    const struct
    {
        std::string text;
        std::string safe;
    } cases[] = {
        {" a/b\\c:d*e?f\"g<h>i|j\tk ", "a_b_c_d_e_f_g_h_i_j k"},
        {"cr\r\nlf", "cr  lf"},
        {"bell\x07" "del\x7f", "bell_del_"},
        {"c1\xc2\x85" "end", "c1_end"},                // U+0085, a control character of Latin-1
        {"zero\xe2\x80\x8bwidth", "zero_width"},      // U+200B, a format character
        {"rtl\xe2\x80\xae" "x", "rtl_x"},             // U+202E turns the text around
        {"tag\xf3\xa0\x80\x81", "tag_"},              // U+E0001, a format character beyond 16 bits
        {"bad\xff" "byte\xc3", "bad_byte_"},          // bytes that are no UTF-8
        {"\xc2\xa0\xe3\x80\x80 Zo\xc3\xab \xe6\x9d\x8e\xe2\x80\x83", "Zo\xc3\xab \xe6\x9d\x8e"}, // wide and no-break blanks trimmed
        {"\xf0\x9f\x90\x9d bee", "\xf0\x9f\x90\x9d bee"}, // a character beyond 16 bits stays
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNameSafe(c.text), c.safe) << c.text;
}

TEST(FileName, RunFileIsNamedByPlayerFieldAndMinute)
{
    const LocalTime when{2026, 12, 5, 9, 7};
    const FieldId field{1, {}};
    const struct
    {
        std::string player;
        std::string name;
    } cases[] = {
        {"Ann", "Ann 2000-001T 2026-12-05 0907.txt"},
        {"", "Run 2000-001T 2026-12-05 0907.txt"},
        {"..", "Run 2000-001T 2026-12-05 0907.txt"},
        {" \t ", "Run 2000-001T 2026-12-05 0907.txt"},
        {".a.", ".a. 2000-001T 2026-12-05 0907.txt"},
        {std::string(70, 'x'), std::string(64, 'x') + " 2000-001T 2026-12-05 0907.txt"},
        // 63 units, then a character of two: it does not fit and is not cut in half.
        {std::string(63, 'x') + "\xf0\x9f\x90\x9d", std::string(63, 'x') + " 2000-001T 2026-12-05 0907.txt"},
        {std::string(62, 'x') + "\xf0\x9f\x90\x9d", std::string(62, 'x') + "\xf0\x9f\x90\x9d 2000-001T 2026-12-05 0907.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunFileName(c.player, field, when), c.name) << c.player;
    EXPECT_EQ(RunFileName("Bo", FieldId{1, {}}, LocalTime{987, 1, 31, 23, 59}), "Bo 2000-001T 0987-01-31 2359.txt");
}

TEST(FileName, SavedTimeIsIsoWithItsOffsetFromUtc)
{
    const struct
    {
        LocalTime when;
        const char *text;
    } cases[] = {
        {{2026, 12, 15, 9, 30, 0, 60}, "2026-12-15T09:30:00+01:00"},
        {{2026, 1, 2, 3, 4, 5, 0}, "2026-01-02T03:04:05Z"},
        {{2026, 7, 1, 23, 59, 59, -330}, "2026-07-01T23:59:59-05:30"},
        {{2026, 7, 1, 0, 0, 0, 345}, "2026-07-01T00:00:00+05:45"},
        {{2026, 7, 1, 0, 0, 0, -600}, "2026-07-01T00:00:00-10:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SavedTimeText(c.when), c.text);
}

} // namespace
