// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/logtext.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Ratios keep three significant digits, but never more than three decimals.
constexpr int SignificantDigits = 3;
constexpr int RatioDecimals = 3;
// From this power of ten on a ratio is written in scientific form.
constexpr int ScientificFromExponent = 3;
constexpr int FirstRoundingUpDigit = 5;

// Every float is a whole multiple of 2^-149, so 149 fractional digits hold its exact
// decimal expansion; the integer part of the largest float has 39 digits.
constexpr int ExactFractionDigits = 149;
constexpr std::size_t ExactTextSize = 1 + 39 + 1 + ExactFractionDigits + 8;

constexpr std::string_view NotANumberText = "NAN";
constexpr std::string_view InfinityText = "INF";

DecimalSeparatorSource &separatorSource()
{
    static DecimalSeparatorSource source;
    return source;
}

// The regional settings as Qt reads them: its own locale data, so a decimal comma shows
// even where the C library has no data for the user's locale.
std::string regionalDecimalPoint()
{
    return QLocale::system().decimalPoint().toStdString();
}

std::string wholeNumber(int32_t value)
{
    return std::to_string(value);
}

// The exact decimal digits of |value| (a finite float) and how many of them stand before
// the decimal point. to_chars with a precision at least as long as the expansion prints
// it without rounding, so no digit is ever rounded twice.
std::pair<std::string, int> exactDigits(float value)
{
    std::array<char, ExactTextSize> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(),
                                            std::fabs(static_cast<double>(value)),
                                            std::chars_format::fixed, ExactFractionDigits);
    if (error != std::errc())
        throw std::logic_error("A ratio has more digits than a float can hold");
    std::string digits(text.data(), end);
    const auto point = digits.find('.');
    digits.erase(point, 1);
    return {digits, static_cast<int>(point)};
}

// Zero, and whatever rounds to zero, with the separator of the moment.
std::string zeroRatioText()
{
    return "0" + DecimalSeparator() + std::string(RatioDecimals, '0');
}

std::string nonFiniteText(float value)
{
    if (std::isnan(value))
        return std::string(NotANumberText);
    return (value < 0 ? "-" : "") + std::string(InfinityText);
}

} // namespace

void SetDecimalSeparatorSource(DecimalSeparatorSource source)
{
    separatorSource() = std::move(source);
}

void ResetLogState()
{
    SetDecimalSeparatorSource({});
}

std::string DecimalSeparator()
{
    const DecimalSeparatorSource &source = separatorSource();
    try {
        std::string separator = source ? source() : regionalDecimalPoint();
        return separator.empty() ? std::string(FallbackDecimalSeparator) : separator;
    } catch (const std::exception &) {
        return std::string(FallbackDecimalSeparator);
    }
}

std::string LogHeader(bool costBenefit)
{
    return std::string(costBenefit ? HeaderWithRatio : HeaderWithoutRatio);
}

std::string VisitLine(const VisitRecord &record, bool costBenefit)
{
    std::string line = wholeNumber(record.number);
    for (const std::string &field : {record.name, wholeNumber(record.reward), wholeNumber(record.cost)})
        line += FieldSeparator + field;
    if (costBenefit)
        line += FieldSeparator + FormatRatio(record.ratio);
    return line;
}

std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit)
{
    std::vector<std::string> lines;
    if (displaySummary) {
        lines.push_back(std::string(TotalRewardPrefix) + WholeText(totalReward));
        lines.push_back(std::string(TotalCostPrefix) + WholeText(totalCost));
        if (costBenefit)
            lines.push_back(std::string(TotalRatioPrefix) + FormatRatio(rewardCostRatio));
    }
    lines.emplace_back(RuleLine);
    lines.emplace_back(EndOfRunLine);
    return lines;
}

// Rounding looks at the float's own value, digit by digit: 0.1235f is 0.12349999..., so
// rounding its shortest decimal form, or a product like v * 1000 in floating point, would
// go the wrong way at the halves.
std::string FormatRatio(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);

    const auto [digits, integerDigits] = exactDigits(value);
    // Digit i stands for 10^(integerDigits - 1 - i).
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return zeroRatioText();
    const int leadingPower = integerDigits - 1 - static_cast<int>(first);
    const int lastPower = std::max(leadingPower - (SignificantDigits - 1), -RatioDecimals);
    const auto kept = static_cast<std::size_t>(integerDigits - lastPower);

    // Half up: the exact value's next digit alone decides.
    std::string mantissa = digits.substr(0, kept);
    if (digits[kept] - '0' >= FirstRoundingUpDigit) {
        auto digit = mantissa.rbegin();
        while (digit != mantissa.rend() && *digit == '9')
            *digit++ = '0';
        if (digit == mantissa.rend())
            mantissa.insert(mantissa.begin(), '1');
        else
            ++*digit;
    }
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    if (mantissa.empty())
        return zeroRatioText();

    // The rounded value is mantissa * 10^lastPower.
    const std::string sign = value < 0 ? "-" : "";
    const int roundedPower = static_cast<int>(mantissa.size()) - 1 + lastPower;
    if (roundedPower >= ScientificFromExponent) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        std::string text = sign + mantissa.front();
        if (mantissa.size() > 1)
            text += DecimalSeparator() + mantissa.substr(1);
        return text + 'E' + std::to_string(roundedPower);
    }

    // lastPower is at least -3, so thousandths are whole.
    std::string thousandths = mantissa + std::string(static_cast<std::size_t>(lastPower + RatioDecimals), '0');
    if (thousandths.size() <= static_cast<std::size_t>(RatioDecimals))
        thousandths.insert(0, static_cast<std::size_t>(RatioDecimals) + 1 - thousandths.size(), '0');
    const auto point = thousandths.size() - RatioDecimals;
    return sign + thousandths.substr(0, point) + DecimalSeparator() + thousandths.substr(point);
}

std::string WholeText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The default rounding mode takes a half to the even neighbour; the result is a whole
    // number that to_chars writes exactly, whatever its size.
    const double whole = std::nearbyint(static_cast<double>(value));
    if (whole == 0)
        return "0";
    std::array<char, ExactTextSize> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), whole,
                                            std::chars_format::fixed, 0);
    if (error != std::errc())
        throw std::logic_error("A total has more digits than a float can hold");
    return std::string(text.data(), end);
}
