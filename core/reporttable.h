// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The run report's table, row by row and as the text Copy puts on the clipboard: the
// player's route beside the best route and the rule foragers' on the run's meadow.

constexpr std::array<std::string_view, 6> ReportTableHeader = {
    QT_TRANSLATE_NOOP("Report", "forager"), QT_TRANSLATE_NOOP("Report", "visits"), QT_TRANSLATE_NOOP("Report", "reward"),
    QT_TRANSLATE_NOOP("Report", "cost"),    QT_TRANSLATE_NOOP("Report", "ratio"),  QT_TRANSLATE_NOOP("Report", "% of best")};

// A forager's row: its name, then for its route on the meadow the visits, reward, cost,
// ratio and how much of the best route's ratio it reaches (empty without a best route, and
// on a net-gain meadow, where a share of the best ratio says nothing). The name alone
// where there is no route (the best route while it is being solved).
std::vector<std::string> ReportTableRow(std::string_view forager, const Meadow &meadow, const std::vector<int32_t> *route,
                                        const BestRoute *best, std::string_view separator);

// "Field", a tab and the field code; the header; the rows; the proof line: tab-separated,
// CR LF after every line.
std::string ReportTableText(std::string_view fieldCode, const std::vector<std::vector<std::string>> &rows,
                            std::string_view proofLine);
