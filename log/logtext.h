// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/runstate.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts of the run log. Plain text, UTF-8; \t separates the fields of a line.

constexpr std::string_view StartLine = "Click the Reset button to begin.";
constexpr std::string_view CopiedLine = "Copied into clipboard buffer";
constexpr std::string_view HeaderWithRatio = "Visit #\tFlower\tReward\tCost\tRatio";
constexpr std::string_view HeaderWithoutRatio = "Visit #\tFlower\tReward\tCost";
constexpr std::string_view TotalRewardPrefix = "Total Reward:\t";
// Two blanks before the colon give it the length of "Total Reward:".
constexpr std::string_view TotalCostPrefix = "Total Cost  :\t";
constexpr std::string_view TotalRatioPrefix = "Total Reward/Cost:\t";
constexpr std::string_view RuleLine = "----------------------------------------------------";
constexpr std::string_view EndOfRunLine = "End of run.  Click Reset to run again.";
constexpr char FieldSeparator = '\t';
// Used where the regional settings give no decimal symbol.
constexpr std::string_view FallbackDecimalSeparator = ".";

std::string LogHeader(bool costBenefit);
std::string VisitLine(const VisitRecord &record, bool costBenefit);
// The closing block of a run: the summary (none, two or three lines), the rule, the end line.
std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit);

// Three significant digits but at most three decimals, halves up, on the float's exact
// value; below 1000 with exactly three decimals, from 1000 on as "1.23E3".
std::string FormatRatio(float value);
// A total rounded to a whole number, a half to the even neighbour.
std::string WholeText(float value);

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
