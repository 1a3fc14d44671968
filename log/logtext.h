// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logtext.h"

#include <functional>
#include <string>
#include <vector>

// The log texts with the decimal separator of the regional settings.

std::string VisitLine(const VisitRecord &record, bool costBenefit);
std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit);
std::string FormatRatio(float value);

// The decimal separator is asked for each time a ratio is written, so a change of the
// regional settings applies to texts made afterwards. The real source is the decimal
// point of the regional settings as Qt reads them (QLocale::system()); tests install a
// replacement, and an empty function puts the real one back.
using DecimalSeparatorSource = std::function<std::string()>;
void SetDecimalSeparatorSource(DecimalSeparatorSource source);
// The log texts as the program finds them before its start-up routine: the real separator
// source in use.
void ResetLogState();
// The separator in force now; a full stop where the source gives none or fails.
std::string DecimalSeparator();
