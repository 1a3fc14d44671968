// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/logtext.h"

#include <QLocale>

#include <exception>
#include <utility>

namespace {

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
        return std::string(UsableSeparator(source ? source() : regionalDecimalPoint()));
    } catch (const std::exception &) {
        return std::string(FallbackDecimalSeparator);
    }
}

std::string VisitLine(const VisitRecord &record, bool costBenefit)
{
    return VisitLine(record, costBenefit, DecimalSeparator());
}

std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit)
{
    return RunSummaryLines(totalReward, totalCost, rewardCostRatio, displaySummary, costBenefit, DecimalSeparator());
}

std::string FormatRatio(float value)
{
    return FormatRatio(value, DecimalSeparator());
}
