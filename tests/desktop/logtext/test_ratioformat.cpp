// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/logtext.h"
#include "tests/shared/locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A float and the exact text RegionalRatio must make of it.
struct RatioCase
{
    float value;
    const char *text;
};

// Runs every row even after a failure and prints the offending float.
void expectRatios(const std::vector<RatioCase> &cases)
{
    for (const RatioCase &c : cases)
        EXPECT_EQ(RegionalRatio(c.value), c.text) << "value " << c.value;
}

// Every case runs with a full stop, whatever the machine's regional settings.
class RatioFormat : public ::testing::Test
{
protected:
    void SetUp() override { UseDecimalSeparator("."); }
    void TearDown() override { UseRegionalDecimalSeparator(); }
};

} // namespace

TEST_F(RatioFormat, TypicalRatiosComeOutExactly)
{
    // Below one thousand the value is rounded to three significant digits and written with three
    // decimals: 10/7 = 1.42857 gives 1.43 and "1.430", 12.3456 gives 12.3 and "12.300", 99.96
    // gives 100 and "100.000"; 999.6 rounds to 1000 and so takes the scientific form "1E3".
    expectRatios({
        {0.0f, "0.000"},
        {0.08f, "0.080"},
        {1.0f / 16, "0.063"},
        {5.0f / 16, "0.313"},
        {7.0f / 20, "0.350"},
        {8.0f / 150, "0.053"},
        {2.0f / 3, "0.667"},
        {0.0004f, "0.000"},
        {0.0006f, "0.001"},
        {10.0f / 7, "1.430"},
        {12.3456f, "12.300"},
        {99.96f, "100.000"},
        {999.6f, "1E3"},
        {1234.5f, "1.23E3"},
    });
}

TEST_F(RatioFormat, ExactHalvesRoundUp)
{
    // Halves that a float holds exactly round away from zero: 0.0625 to 0.063, 12.25 to 12.3,
    // 100.5 to 101, 1005 to 1.01E3.
    expectRatios({
        {0.0625f, "0.063"},
        {0.3125f, "0.313"},
        {12.25f, "12.300"},
        {100.5f, "101.000"},
        {999.5f, "1E3"},
        {1005.0f, "1.01E3"},
    });
}

// The float nearest a decimal half lies a little above or below it; its own value decides.
TEST_F(RatioFormat, RoundingWorksOnTheFloatsExactValue)
{
    // A literal that reads as a half rounds by the float actually stored, so 0.0015f lies above
    // and gives 0.002, while 0.0025f and 9.995f lie below and round down.
    expectRatios({
        {0.0005f, "0.001"},  // 0.00050000002374...
        {0.0015f, "0.002"},  // 0.00150000001303...
        {0.0025f, "0.002"},  // 0.00249999994412...
        {0.1235f, "0.123"},  // 0.12349999696016...
        {0.9995f, "0.999"},  // 0.99949997663497...
        {1.0005f, "1.000"},  // 1.00049996376037...
        {9.995f, "9.990"},   // 9.99499988555908...
        {99.95f, "99.900"},  // 99.9499969482421...
    });
}

TEST_F(RatioFormat, AtMostThreeDecimalsAndThreeSignificantDigits)
{
    // Whichever limit is coarser wins: 0.0123 keeps three decimals, giving 0.012, while 123.4
    // keeps three significant digits, giving 123 padded to "123.000"; 9.9996 rounds to 10.0 and is
    // padded to "10.000".
    expectRatios({
        {0.00049f, "0.000"},
        {0.0123f, "0.012"},
        {1.0f, "1.000"},
        {0.9996f, "1.000"},
        {9.9996f, "10.000"},
        {123.4f, "123.000"},
        {999.4f, "999.000"},
    });
}

TEST_F(RatioFormat, ScientificFormFromOneThousandOn)
{
    // From 1000 on, the mantissa has at most three significant digits with trailing zeros dropped
    // and no separator when whole: 1002.5 is 1.0025E3, giving 1.00 and "1E3"; FLT_MAX, about
    // 3.4028E38, gives "3.4E38".
    expectRatios({
        {1000.0f, "1E3"},
        {1002.5f, "1E3"},
        {1200.0f, "1.2E3"},
        {1250.0f, "1.25E3"},
        {12345.0f, "1.23E4"},
        {1.0e6f, "1E6"},
        {FLT_MAX, "3.4E38"},
    });
}

TEST_F(RatioFormat, NegativeValuesKeepTheirSignUnlessTheyRoundToZero)
{
    // Negative zero and values that round to zero are written without a minus sign; other
    // negatives mirror the positives, so -0.3125 gives "-0.313".
    expectRatios({
        {-0.0f, "0.000"},
        {-0.0004f, "0.000"},
        {-0.3125f, "-0.313"},
        {-1234.5f, "-1.23E3"},
    });
}

TEST_F(RatioFormat, ValuesThatAreNoNumbersGiveAWordInsteadOfFailing)
{
    // NaN and both infinities give upper-case words in place of digits.
    EXPECT_EQ(RegionalRatio(NAN), "NAN");
    EXPECT_EQ(RegionalRatio(INFINITY), "INF");
    EXPECT_EQ(RegionalRatio(-INFINITY), "-INF");
}

// The report's ratio of two whole totals is their quotient as floats, as the run's own.
TEST_F(RatioFormat, TotalsAreDividedAsTheRunsFloats)
{
    // Both sides turn the totals into floats before dividing, and FormatRatio takes the separator
    // given. 16777217 is 2^24 + 1, the first whole number a float cannot hold, so that row checks
    // the conversion happens the same way on both sides.
    for (const auto &[reward, cost] : {std::pair<int64_t, int64_t>{112, 465}, {1, 3}, {0, 40}, {16777217, 3}})
        EXPECT_EQ(TotalsRatioText(reward, cost, ","), FormatRatio(static_cast<float>(reward) / static_cast<float>(cost), ","))
            << reward << "/" << cost;
    // A zero cost gives an empty text rather than a quotient.
    EXPECT_EQ(TotalsRatioText(5, 0, "."), "");
    // 112/465 is about 0.2409, which gives "0.241".
    EXPECT_EQ(TotalsRatioText(112, 465, "."), "0.241");
}

TEST_F(RatioFormat, DecimalSeparatorIsReadWhenTheTextIsMade)
{
    // The separator is looked up at each call, so switching it between calls changes the next
    // text; the scientific form uses it too, except when the mantissa is whole, as in "1E3".
    UseDecimalSeparator(",");
    EXPECT_EQ(RegionalRatio(0.08f), "0,080");
    EXPECT_EQ(RegionalRatio(0.0f), "0,000") << "a revisit's ratio";
    EXPECT_EQ(RegionalRatio(0.0004f), "0,000");
    EXPECT_EQ(RegionalRatio(1234.5f), "1,23E3");
    EXPECT_EQ(RegionalRatio(1000.0f), "1E3");
    UseDecimalSeparator(".");
    EXPECT_EQ(RegionalRatio(0.08f), "0.080");
    // Any separator of the regional settings, the Arabic one of two bytes in UTF-8 too.
    EXPECT_EQ(FormatRatio(10.0f / 7, std::string(UsableSeparator("\xd9\xab"))), "1\xd9\xab" "430");
}

TEST_F(RatioFormat, FullStopWhereTheSeparatorCannotBeUsed)
{
    // An empty separator can't be written, so UsableSeparator gives a full stop, as the "0.080"
    // result shows.
    EXPECT_EQ(FormatRatio(0.08f, std::string(UsableSeparator(""))), "0.080");
}

TEST(RealDecimalSeparator, IsTheRegionalSettingsOrAFullStop)
{
    // Drops any pinned separator so DecimalSeparator reads the real regional settings. EXPECT
    // rather than ASSERT lets the restoring code below run even when a check fails.
    UseRegionalDecimalSeparator();
    const char *saved = std::getenv("LC_ALL");
    // setenv may invalidate the pointer getenv returned, so the old value is copied first.
    const std::string savedValue = saved ? saved : "";
    // A locale name that no locale data knows.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    // An unknown locale name and the C locale both give a full stop.
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_EQ(RegionalRatio(0.08f), "0.080");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(DecimalSeparator(), ".");
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// WholeText rounds half to even, so 0.5 gives 0, 1.5 and 2.5 both give 2, and -0.4 gives "0" with
// no minus sign. 1e10 is written in full, beyond 32 bits. The comma shows that no separator is
// written; this plain TEST restores the separator itself at the end.
TEST(WholeNumbers, TotalsAreRoundedHalfToEvenAndNeverCarryASeparator)
{
    UseDecimalSeparator(",");
    const std::vector<std::pair<float, const char *>> cases = {
        {0.0f, "0"},      {-0.0f, "0"},       {7.0f, "7"},      {1234.0f, "1234"},
        {0.5f, "0"},      {1.5f, "2"},        {2.5f, "2"},      {2.4f, "2"},
        {-3.0f, "-3"},    {-0.4f, "0"},       {16777216.0f, "16777216"},
        {1.0e10f, "10000000000"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(WholeText(value), text) << "value " << value;
    EXPECT_EQ(WholeText(NAN), "NAN");
    UseRegionalDecimalSeparator();
}
