// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logtext.h"
#include "core/play.h"
#include "desktop/liveflags.h"

#include <string>
#include <vector>

// The log texts with the decimal separator of the regional settings (the core's VisitLine,
// RunSummaryLines and FormatRatio with DecimalSeparator()).

std::string RegionalVisitLine(const VisitRecord &record, bool costBenefit);
std::vector<std::string> RegionalRunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                                 bool displaySummary, bool costBenefit);
std::string RegionalRatio(float value);

// The decimal separator of the regional settings as Qt reads them: the default locale,
// which is the system's unless the program sets another (QLocale::setDefault). It is
// asked for each time a ratio is written, so a change applies to texts made afterwards;
// a full stop where the locale's separator is not usable.
std::string DecimalSeparator();

// What the live flags and the regional settings say about play, read now.
PlayOptions PlayOptionsOf(const LiveFlags &flags);
