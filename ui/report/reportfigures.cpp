// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportfigures.h"

#include "core/classtable.h"
#include "core/run.h"
#include "desktop/logtext.h"

namespace {

constexpr std::vector<int32_t> NoFlowers;

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ForagerName(ReportForager forager)
{
    switch (forager) {
    case ReportForager::Student:
        return QStringLiteral("student");
    case ReportForager::Best:
        return QStringLiteral("best");
    case ReportForager::Nearest:
        return QStringLiteral("nearest");
    case ReportForager::Greedy:
        return QStringLiteral("greedy");
    case ReportForager::Richest:
        return QStringLiteral("richest");
    }
    return {};
}

std::array<Route, 3> RuleRoutes(const Meadow &meadow)
{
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

QStringList ReportTableHeader()
{
    return {QStringLiteral("forager"), QStringLiteral("visits"), QStringLiteral("reward"),
            QStringLiteral("cost"),    QStringLiteral("ratio"),  QStringLiteral("% of best")};
}

QString RatioText(int64_t reward, int64_t cost)
{
    if (cost <= 0)
        return {};
    return fromStd(RegionalRatio(static_cast<float>(reward) / static_cast<float>(cost)));
}

QString PercentOfBest(int64_t reward, int64_t cost, const BestRoute *best)
{
    if (best == nullptr)
        return {};
    return fromStd(PercentOfBestText(reward, cost, best->route.reward, best->route.cost, DecimalSeparator()));
}

QString ReportProofLine(const ReportRoutes &routes)
{
    return fromStd(ProofLine(routes.best ? &*routes.best : nullptr, routes.meadow.rules.currency, DecimalSeparator()));
}

std::vector<QStringList> ReportTableRows(const ReportRoutes &routes)
{
    const BestRoute *best = routes.best ? &*routes.best : nullptr;
    // A share of the best ratio says nothing where runs are judged by net gain.
    const BestRoute *ratioBest = routes.meadow.rules.currency == Currency::NetGain ? nullptr : best;
    const qsizetype columns = ReportTableHeader().size();
    std::vector<QStringList> rows;
    for (const ReportForager forager : ReportForagers) {
        QStringList row{ForagerName(forager)};
        if (forager != ReportForager::Best || best) {
            const std::vector<int32_t> &flowers = ForagerFlowers(routes, forager);
            const std::vector<RouteStep> steps = RouteSteps(routes.meadow, flowers);
            const int64_t reward = steps.empty() ? 0 : steps.back().totalReward;
            const int64_t cost = steps.empty() ? 0 : steps.back().totalCost;
            row << QString::number(steps.size()) << QString::number(reward) << QString::number(cost)
                << RatioText(reward, cost) << PercentOfBest(reward, cost, ratioBest);
        }
        while (row.size() < columns)
            row << QString();
        rows.push_back(row);
    }
    return rows;
}

QString ReportTableText(const QString &fieldCode, const ReportRoutes &routes)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QChar tab(QLatin1Char('\t'));
    QString text = QStringLiteral("Field") + tab + fieldCode + lineEnd;
    text += ReportTableHeader().join(tab) + lineEnd;
    for (const QStringList &row : ReportTableRows(routes))
        text += row.join(tab) + lineEnd;
    text += ReportProofLine(routes) + lineEnd;
    return text;
}
