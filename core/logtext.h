// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/run.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts of the run log and its number formats. Plain text, UTF-8; \t separates the
// fields of a line. Every text with a decimal separator takes the separator to use.

constexpr std::string_view StartLine = QT_TRANSLATE_NOOP("Log", "Click the Reset button to begin.");
constexpr std::string_view CopiedLine = QT_TRANSLATE_NOOP("Log", "Copied into clipboard buffer");
constexpr std::string_view HeaderWithRatio = QT_TRANSLATE_NOOP("Log", "Visit #\tFlower\tReward\tCost\tRatio");
constexpr std::string_view HeaderWithoutRatio = QT_TRANSLATE_NOOP("Log", "Visit #\tFlower\tReward\tCost");
constexpr std::string_view TotalRewardPrefix = QT_TRANSLATE_NOOP("Log", "Total Reward:\t");
// Two blanks before the colon give it the length of "Total Reward:".
constexpr std::string_view TotalCostPrefix = QT_TRANSLATE_NOOP("Log", "Total Cost  :\t");
constexpr std::string_view TotalRatioPrefix = QT_TRANSLATE_NOOP("Log", "Total Reward/Cost:\t");
constexpr std::string_view RuleLine = "----------------------------------------------------";
constexpr std::string_view EndOfRunLine = QT_TRANSLATE_NOOP("Log", "End of run.  Click Reset to run again.");
constexpr char FieldSeparator = '\t';
// Used where the regional settings give no decimal symbol.
constexpr std::string_view FallbackDecimalSeparator = ".";

// The log's tab stop in pixels at its font: half an inch on a 96 dpi screen, the classic
// rich-edit stop, unless a column's text in the chosen language (a species' name, a word of
// the headings) and a gap need more room: then that room, every column alike.
constexpr double ClassicLogTabStop = 48;
constexpr double LogColumnGap = 4;
// The texts that stand in one column: the species' names and the headings' words, translated.
std::vector<std::string> LogColumnTexts();
// The stop for the widest of LogColumnTexts as the front end's font measures it.
double LogTabStop(double widestColumnText);

std::string LogHeader(bool costBenefit);
std::string VisitLine(const VisitRecord &record, bool costBenefit, std::string_view separator);
// The closing block of a run: the summary (none, two or three lines), the rule, the end line.
std::vector<std::string> RunSummaryLines(float totalReward, float totalCost, float rewardCostRatio,
                                         bool displaySummary, bool costBenefit, std::string_view separator);

// The lines a run under an experiment adds after the closing block: "Experiment:", tab, the
// experiment's name, ": " and its settings that differ from the game's own; under net gain,
// when the summary is shown, "Net gain:", tab and total reward - total cost. None under the
// standard rules. With a day's need, shown or not, "Day's need:", tab, the need and " met" or
// " not met" by the total reward.
constexpr std::string_view ExperimentLine = QT_TRANSLATE_NOOP("Log", "Experiment:\t%1: %2");
constexpr std::string_view NetGainPrefix = QT_TRANSLATE_NOOP("Log", "Net gain:\t");
constexpr std::string_view DayNeedPrefix = "Day's need:\t";
std::vector<std::string> ExperimentLines(const Experiment &rules, float totalReward, float totalCost,
                                         bool displaySummary);

// Three significant digits but at most three decimals, halves up, on the float's exact
// value; below 1000 with exactly three decimals, from 1000 on as "1.23E3".
std::string FormatRatio(float value, std::string_view separator);
// reward / cost of whole totals as the log writes a ratio, the quotient of the two taken as
// floats (the report's table and its tips); empty without a cost.
std::string TotalsRatioText(int64_t reward, int64_t cost, std::string_view separator);
// A total rounded to a whole number, a half to the even neighbour.
std::string WholeText(float value);
// The separator to use for what the regional settings give: a full stop where they give none.
std::string_view UsableSeparator(std::string_view regional);
