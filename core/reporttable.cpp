// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reporttable.h"

#include "core/classtable.h"
#include "core/logtext.h"

namespace {

// A tab goes between cells, with none before the first, and CR LF ends the line. An empty cell
// still keeps its tab, so the columns stay in place.
std::string Joined(const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i == 0 ? "" : "\t") + cells[i];
    return line + "\r\n";
}

} // namespace

std::vector<std::string> ReportTableRow(std::string_view forager, const Meadow &meadow, const std::vector<int32_t> *route,
                                        const BestRoute *best, std::string_view separator)
{
    std::vector<std::string> row{std::string(forager)};
    if (route != nullptr) {
        const std::vector<RouteStep> steps = RouteSteps(meadow, *route);
        // The last step carries the running totals, so an empty route reads as zero reward and
        // zero cost.
        const int64_t reward = steps.empty() ? 0 : steps.back().totalReward;
        const int64_t cost = steps.empty() ? 0 : steps.back().totalCost;
        // The share of the best is filled only when there is a best route and the currency is not
        // net gain. Otherwise its cell stays empty.
        const bool share = best != nullptr && meadow.rules.currency != Currency::NetGain;
        row.insert(row.end(), {std::to_string(steps.size()), std::to_string(reward), std::to_string(cost),
                               TotalsRatioText(reward, cost, separator),
                               share ? PercentOfBestText(reward, cost, best->route.reward, best->route.cost, separator)
                                     : std::string()});
    }
    // Pads the row to the header's six cells. A row with no route becomes the name and five empty
    // cells.
    row.resize(ReportTableHeader.size());
    return row;
}

std::string ReportTableText(std::string_view fieldCode, const std::vector<std::vector<std::string>> &rows,
                            std::string_view proofLine)
{
    std::string text = "Field\t" + std::string(fieldCode) + "\r\n";
    std::vector<std::string> header;
    // The captions are translated in the Report context each time the text is built.
    for (const std::string_view caption : ReportTableHeader)
        header.push_back(Translate("Report", caption.data()));
    text += Joined(header);
    for (const std::vector<std::string> &row : rows)
        text += Joined(row);
    return text + std::string(proofLine) + "\r\n";
}
