// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logtext.h"

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Ratios keep three significant digits, but never more than three decimals.
constexpr int SignificantDigits = 3;
constexpr int RatioDecimals = 3;
// From this power of ten on a ratio is written in scientific form.
constexpr int ScientificFromExponent = 3;
constexpr int FirstRoundingUpDigit = 5;

constexpr int ExactFractionDigits = 149;

constexpr std::string_view NotANumberText = "NAN";
constexpr std::string_view InfinityText = "INF";

std::string wholeNumber(int32_t value)
{
    return std::to_string(value);
}

// The exact decimal digits of |value| (a finite float) and how many of them stand before
// the decimal point, with 149 digits after it: every float is a whole multiple of 2^-149,
// so that holds its exact expansion and no digit is ever rounded twice.
std::pair<std::string, int> exactDigits(float value)
{
    int exponent = 0;
    const float fraction = std::frexp(std::fabs(value), &exponent);
    // |value| = significand x 2^power with a whole significand of at most 24 bits.
    auto significand = static_cast<uint32_t>(std::ldexp(fraction, 24));
    int power = exponent - 24;
    for (; significand != 0 && significand % 2 == 0 && power < 0; significand /= 2)
        ++power;
    // Digits least significant first.
    std::vector<uint8_t> digits;
    for (; significand != 0; significand /= 10)
        digits.push_back(static_cast<uint8_t>(significand % 10));
    const auto multiply = [&digits](int factor) {
        int carry = 0;
        for (uint8_t &digit : digits) {
            const int product = digit * factor + carry;
            digit = static_cast<uint8_t>(product % 10);
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10)
            digits.push_back(static_cast<uint8_t>(carry % 10));
    };
    // m x 2^-k = m x 5^k / 10^k: k fractional digits.
    int fractionDigits = 0;
    for (; power > 0; --power)
        multiply(2);
    for (; power < 0; ++power) {
        multiply(5);
        ++fractionDigits;
    }
    digits.resize(std::max(digits.size(), static_cast<std::size_t>(fractionDigits) + 1), 0);
    std::string text;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        text += static_cast<char>('0' + *digit);
    const int integerDigits = static_cast<int>(text.size()) - fractionDigits;
    text.append(static_cast<std::size_t>(ExactFractionDigits - fractionDigits), '0');
    return {text, integerDigits};
}

// Zero, and whatever rounds to zero, with the separator of the moment.
std::string zeroRatioText(std::string_view separator)
{
    return "0" + std::string(separator) + std::string(RatioDecimals, '0');
}

std::string nonFiniteText(float value)
{
    if (std::isnan(value))
        return std::string(NotANumberText);
    return (value < 0 ? "-" : "") + std::string(InfinityText);
}

} // namespace

std::string_view UsableSeparator(std::string_view regional)
{
    return regional.empty() ? FallbackDecimalSeparator : regional;
}

std::string LogHeader(bool costBenefit)
{
    return Translate("Log", (costBenefit ? HeaderWithRatio : HeaderWithoutRatio).data());
}

std::string VisitLine(const VisitRecord &record, bool costBenefit, std::string_view separator)
{
    std::string line = wholeNumber(record.number);
    for (const std::string &field : {record.name, wholeNumber(record.reward), wholeNumber(record.cost)})
        line += FieldSeparator + field;
    if (costBenefit)
        line += FieldSeparator + FormatRatio(record.ratio, separator);
    return line;
}

std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit, std::string_view separator)
{
    std::vector<std::string> lines;
    if (displaySummary) {
        lines.push_back(Translate("Log", TotalRewardPrefix.data()) + WholeText(totalReward));
        lines.push_back(Translate("Log", TotalCostPrefix.data()) + WholeText(totalCost));
        if (costBenefit)
            lines.push_back(Translate("Log", TotalRatioPrefix.data()) + FormatRatio(rewardCostRatio, separator));
    }
    lines.emplace_back(RuleLine);
    lines.push_back(Translate("Log", EndOfRunLine.data()));
    return lines;
}

// Rounding looks at the float's own value, digit by digit: 0.1235f is 0.12349999..., so
// rounding its shortest decimal form, or a product like v * 1000 in floating point, would
// go the wrong way at the halves.
std::string FormatRatio(float value, std::string_view separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);

    const auto [digits, integerDigits] = exactDigits(value);
    // Digit i stands for 10^(integerDigits - 1 - i).
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return zeroRatioText(separator);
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
        return zeroRatioText(separator);

    // The rounded value is mantissa * 10^lastPower.
    const std::string sign = value < 0 ? "-" : "";
    const int roundedPower = static_cast<int>(mantissa.size()) - 1 + lastPower;
    if (roundedPower >= ScientificFromExponent) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        std::string text = sign + mantissa.front();
        if (mantissa.size() > 1)
            text += std::string(separator) + mantissa.substr(1);
        return text + 'E' + std::to_string(roundedPower);
    }

    // lastPower is at least -3, so thousandths are whole.
    std::string thousandths = mantissa + std::string(static_cast<std::size_t>(lastPower + RatioDecimals), '0');
    if (thousandths.size() <= static_cast<std::size_t>(RatioDecimals))
        thousandths.insert(0, static_cast<std::size_t>(RatioDecimals) + 1 - thousandths.size(), '0');
    const auto point = thousandths.size() - RatioDecimals;
    return sign + thousandths.substr(0, point) + std::string(separator) + thousandths.substr(point);
}

std::string TotalsRatioText(int64_t reward, int64_t cost, std::string_view separator)
{
    if (cost <= 0)
        return {};
    return FormatRatio(static_cast<float>(reward) / static_cast<float>(cost), separator);
}

std::string WholeText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The default rounding mode takes a half to the even neighbour; the whole number is
    // written with all its digits, whatever its size.
    const float whole = std::nearbyint(value);
    if (whole == 0)
        return "0";
    const auto [digits, integerDigits] = exactDigits(whole);
    std::string text = digits.substr(0, static_cast<std::size_t>(integerDigits));
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    return (whole < 0 ? "-" : "") + text;
}

std::vector<std::string> ExperimentLines(const Experiment &rules, float totalReward, float totalCost,
                                         bool displaySummary)
{
    if (rules.isDefault())
        return {};
    std::vector<std::string> lines;
    lines.push_back(WithArgs(Translate("Log", ExperimentLine.data()), {ExperimentName(rules), ExperimentSummary(rules)}));
    if (displaySummary && rules.currency == Currency::NetGain) {
        // The totals are whole numbers, exact in single precision.
        const auto whole = [](float v) { return static_cast<int64_t>(std::llround(v)); };
        lines.push_back(Translate("Log", NetGainPrefix.data()) + std::to_string(whole(totalReward) - whole(totalCost)));
    }
    if (rules.dayNeed() > 0) {
        const bool met = static_cast<int64_t>(std::llround(totalReward)) >= rules.dayNeed();
        lines.push_back(WithArgs(met ? Translate("Log", "Day's need:\t%1 met") : Translate("Log", "Day's need:\t%1 not met"),
                                 {std::to_string(rules.dayNeed())}));
    }
    return lines;
}

std::vector<std::string> LogColumnTexts()
{
    std::vector<std::string> texts;
    for (const flowerstat &species : FlowerStats)
        texts.push_back(Translate("Species", species.name.data()));
    for (const std::string_view header : {HeaderWithRatio, HeaderWithoutRatio}) {
        const std::string line = Translate("Log", header.data());
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find(FieldSeparator, from);
            texts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
    }
    return texts;
}

double LogTabStop(double widestColumnText)
{
    const double needed = std::ceil(widestColumnText + LogColumnGap);
    return std::isfinite(needed) && needed > ClassicLogTabStop ? needed : ClassicLogTabStop;
}
