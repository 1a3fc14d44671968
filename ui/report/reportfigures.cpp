// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include "ui/report/reportfigures.h"

#include "core/classtable.h"
#include "core/reporttable.h"
#include "core/run.h"
#include "desktop/logtext.h"

namespace {

// A shared empty list that outlives every call, because ForagerFlowers returns a reference and
// needs something to point at for the unsolved best route.
constexpr std::vector<int32_t> NoFlowers;

QString fromStd(const std::string &text)
{
    // Passing the byte count from the std::string keeps any embedded zero bytes and needs no
    // terminator.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ForagerName(ReportForager forager)
{
    switch (forager) {
    case ReportForager::Student:
        return QCoreApplication::translate("Report", "student");
    case ReportForager::Best:
        return QCoreApplication::translate("Report", "best");
    case ReportForager::Nearest:
        return QCoreApplication::translate("Report", "nearest");
    case ReportForager::Greedy:
        return QCoreApplication::translate("Report", "greedy");
    case ReportForager::Richest:
        return QCoreApplication::translate("Report", "richest");
    }
    // Reached only by a value outside the five enum cases; the name is then empty.
    return {};
}

std::array<Route, 3> RuleRoutes(const Meadow &meadow)
{
    // Each rule forager walks the meadow for visitsPerRun visits. The order Nearest, Greedy,
    // Richest is the one ForagerFlowers reads back as rules[0], rules[1] and rules[2].
    return {RuleForager(meadow, Forager::Nearest, meadow.visitsPerRun()),
            RuleForager(meadow, Forager::Greedy, meadow.visitsPerRun()),
            RuleForager(meadow, Forager::Richest, meadow.visitsPerRun())};
}

const std::vector<int32_t> &ForagerFlowers(const ReportRoutes &routes, ReportForager forager)
{
    switch (forager) {
    case ReportForager::Student:
        return routes.student;
    case ReportForager::Best:
        // An empty optional means the solver has not answered yet, so the best forager has no
        // flowers to give.
        return routes.best ? routes.best->route.flowers : NoFlowers;
    case ReportForager::Nearest:
        return routes.rules[0].flowers;
    case ReportForager::Greedy:
        return routes.rules[1].flowers;
    case ReportForager::Richest:
        return routes.rules[2].flowers;
    }
    return NoFlowers;
}

QStringList ReportTableCaptions()
{
    QStringList captions;
    for (const std::string_view caption : ReportTableHeader)
        captions << fromStd(std::string(caption));
    return captions;
}

QString ReportProofLine(const ReportRoutes &routes)
{
    // The best route is passed as null while it is unsolved. The meadow's currency and the
    // regional decimal separator shape the numbers.
    return fromStd(ProofLine(routes.best ? &*routes.best : nullptr, routes.meadow.rules.currency, DecimalSeparator()));
}

std::vector<QStringList> ReportTableRows(const ReportRoutes &routes)
{
    const BestRoute *best = routes.best ? &*routes.best : nullptr;
    std::vector<QStringList> rows;
    for (const ReportForager forager : ReportForagers) {
        // Only the best row can be pending. For that row, solving passes a null flower list
        // instead of the empty NoFlowers list that ForagerFlowers would return.
        const bool solving = forager == ReportForager::Best && !best;
        QStringList row;
        for (const std::string &cell : ReportTableRow(ForagerName(forager).toStdString(), routes.meadow,
                                                      solving ? nullptr : &ForagerFlowers(routes, forager), best,
                                                      DecimalSeparator()))
            row << fromStd(cell);
        rows.push_back(row);
    }
    return rows;
}

QString ReportClipboardText(const QString &fieldCode, const ReportRoutes &routes)
{
    std::vector<std::vector<std::string>> rows;
    // The cells go back to std::string so the core's ReportTableText lays out exactly the texts
    // the window shows, regional separator included.
    for (const QStringList &row : ReportTableRows(routes)) {
        std::vector<std::string> cells;
        for (const QString &cell : row)
            cells.push_back(cell.toStdString());
        rows.push_back(std::move(cells));
    }
    return fromStd(ReportTableText(fieldCode.toStdString(), rows, ReportProofLine(routes).toStdString()));
}
