// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/logtext.h"

#include <QLocale>


std::string DecimalSeparator()
{
    // Qt's own locale data, so a decimal comma shows even where the C library has no data
    // for the user's locale.
    return std::string(UsableSeparator(QLocale().decimalPoint().toStdString()));
}

std::string RegionalVisitLine(const VisitRecord &record, bool costBenefit)
{
    return VisitLine(record, costBenefit, DecimalSeparator());
}

std::vector<std::string> RegionalRunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                                 bool displaySummary, bool costBenefit)
{
    return RunSummaryLines(totalReward, totalCost, rewardCostRatio, displaySummary, costBenefit, DecimalSeparator());
}

std::string RegionalRatio(float value)
{
    return FormatRatio(value, DecimalSeparator());
}

PlayOptions PlayOptionsOf(const LiveFlags &flags)
{
    PlayOptions options;
    options.costBenefit = flags.CostBenefitOption;
    options.displaySummary = flags.DisplaySummaryInfo;
    options.randomSounds = flags.PlayRandomSounds;
    options.soundAfter15 = flags.PlaySoundAfter15;
    options.separator = DecimalSeparator();
    return options;
}
