// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wholenumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// One row of a parse table: the text handed to ParseWholeNumber and the value it must give, where
// an empty optional means the text is refused.
struct WholeNumberCase
{
    std::string_view text;
    std::optional<int32_t> expected;
};

constexpr std::optional<int32_t> NotANumber = std::nullopt;
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// Checks every row on its own and prints the text in quotes on a mismatch, so leading blanks show
// and the failing row is named by its input.
void expectParses(std::initializer_list<WholeNumberCase> cases)
{
    for (const WholeNumberCase &c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WholeNumber, DecimalTextMustFitSigned32Bits)
{
    // The rows pin both ends of the range: 2147483647 and -2147483648 parse, while one past either
    // end and a twenty-digit number are refused instead of wrapping.
    expectParses({
        {"1", 1}, {"2", 2}, {"-1", -1}, {"+7", 7}, {"0", 0}, {"00", 0}, {"-0", 0},
        {"   12", 12}, {"\t 3", 3}, {"0000000000005", 5},
        {"2147483647", Max32}, {"-2147483648", Min32},
        {"2147483648", NotANumber}, {"-2147483649", NotANumber}, {"99999999999999999999", NotANumber},
    });
}

// Leading zeros are free in hexadecimal text as in decimal text: only the value must fit.
TEST(WholeNumber, HexadecimalTextMustFit32BitsAfterItsPrefix)
{
    // Hex text is read as a 32-bit pattern, so $FFFFFFFF gives -1 and $80000000 gives Min32; only
    // a value needing a ninth hex digit, as $100000000, is refused.
    expectParses({
        {"$A", 10}, {"$a", 10}, {"0x1F", 31}, {"0X1f", 31}, {"x10", 16}, {"X10", 16}, {"  $b", 11},
        {"$0", 0}, {"0x00", 0}, {"$000000001", 1},
        {"$FFFFFFFF", -1}, {"$7FFFFFFF", Max32}, {"$80000000", Min32},
        {"$100000000", NotANumber},
    });
}

// "-$A" is -10: the hexadecimal bits are negated.
TEST(WholeNumber, ASignMayStandBeforeTheHexadecimalPrefixOnly)
{
    // Negating the pattern gives -$FFFFFFFF = -(-1) = 1, and -$80000000 yields Min32 again; a sign
    // after the prefix is refused.
    expectParses({
        {"-$A", -10}, {"+0x1", 1}, {"-x2", -2}, {"-$0", 0}, {"-$80000000", Min32}, {"-$FFFFFFFF", 1},
        {"$-A", NotANumber}, {"0x-1", NotANumber},
    });
}

TEST(WholeNumber, AnyOtherTextIsNoWholeNumber)
{
    // Only spaces and tabs count as leading blanks, so "\n1" fails, and nothing may trail the
    // digits. The two-byte string_view carries a NUL after the digit that a C string would have
    // cut off.
    expectParses({
        {"", NotANumber}, {"   ", NotANumber}, {"true", NotANumber}, {"yes", NotANumber}, {"on", NotANumber},
        {"1.0", NotANumber}, {"1e3", NotANumber}, {"1 ", NotANumber}, {"1x", NotANumber}, {"A", NotANumber},
        {"- 1", NotANumber}, {"--1", NotANumber}, {"+", NotANumber}, {"-", NotANumber},
        {"$", NotANumber}, {"0x", NotANumber}, {"x", NotANumber}, {"$ A", NotANumber}, {"$G", NotANumber},
        {"0xAZ", NotANumber}, {"00x1", NotANumber}, {"\n1", NotANumber},
        {std::string_view("1\0", 2), NotANumber}, {"\xEF\xBC\x91", NotANumber},
    });
}

} // namespace
