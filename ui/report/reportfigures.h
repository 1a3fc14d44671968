// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The figures of the run report, without any widget: the routes on the run's meadow, their
// visit-by-visit sums, and the table's text.

enum class ReportForager { Student, Best, Nearest, Greedy, Richest };
constexpr int ReportForagerCount = 5;
// In the table's order, the student's row first.
constexpr std::array<ReportForager, ReportForagerCount> ReportForagers{
    ReportForager::Student, ReportForager::Best, ReportForager::Nearest, ReportForager::Greedy, ReportForager::Richest};
// The names flitta-routes prints, and "student" for the player's own run.
QString ForagerName(ReportForager forager);

// Everything one report shows: the run's meadow and seed, the student's visits so far,
// the rule foragers' full runs and, once the solver has answered, the best route.
struct ReportRoutes
{
    uint32_t seed = 0;
    Meadow meadow;
    std::vector<int32_t> student;
    std::array<Route, 3> rules; // Nearest, Greedy, Richest
    std::optional<BestRoute> best;
};

// The rule foragers of a meadow, 15 visits each, in the order of ReportRoutes::rules.
std::array<Route, 3> RuleRoutes(const Meadow &meadow);
// The flowers of a forager's route; empty for the best route while it is being solved.
const std::vector<int32_t> &ForagerFlowers(const ReportRoutes &routes, ReportForager forager);

// The line under the table (the core's ProofLine) with the regional decimal separator.
QString ReportProofLine(const ReportRoutes &routes);

// The table's column titles (the core's ReportTableHeader).
QStringList ReportTableCaptions();

// One row per forager in ReportForagers order (the core's ReportTableRow), with the regional
// decimal separator. The best route's row holds only its name while it is being solved.
std::vector<QStringList> ReportTableRows(const ReportRoutes &routes);
// The Copy text (the core's ReportTableText).
QString ReportClipboardText(const QString &fieldCode, const ReportRoutes &routes);
