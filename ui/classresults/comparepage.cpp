// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classresults/comparepage.h"

#include "core/comparison.h"
#include "desktop/logtext.h"
#include "ui/classresults/classcharts.h"
#include "ui/classresults/classwidgets.h"
#include "ui/saverun.h"

#include <QCoreApplication>
#include <QChart>
#include <QCoreApplication>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace classwidgets;

namespace {

// A compared field's class, best route and prediction, as far as they are known.
ComparedCondition ConditionOf(const ClassResults &results, const ComparePage::Predictions &predictions,
                              const FieldId &compared)
{
    // at() requires the field to be in the class; the ids come from comparedFields, which found
    // them there.
    const FieldStanding &field = results.fields.at(compared);
    ComparedCondition condition;
    condition.field = compared;
    condition.fieldCode = field.fieldCode;
    condition.runs = ClassMeasures(results, compared);
    condition.solved = field.solved;
    // An unsolved field leaves best as default-made, with solved false to say so.
    if (field.solved)
        condition.best = MeasureRoute(field.meadow, field.best.route.flowers);
    // predicted is set only when a prediction for this field has been made.
    if (const auto made = predictions.find(compared); made != predictions.end()) {
        condition.predicted = true;
        condition.prediction = made->second;
    }
    return condition;
}

} // namespace

ComparePage::ComparePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ComparePage"));
    m_firstFieldChooser = new QComboBox;
    m_firstFieldChooser->setObjectName(QStringLiteral("FirstFieldChooser"));
    m_firstFieldChooser->setAccessibleName(QCoreApplication::translate("Compare", "First field compared"));
    m_secondFieldChooser = new QComboBox;
    m_secondFieldChooser->setObjectName(QStringLiteral("SecondFieldChooser"));
    m_secondFieldChooser->setAccessibleName(QCoreApplication::translate("Compare", "Second field compared"));
    for (QComboBox *chooser : {m_firstFieldChooser, m_secondFieldChooser}) {
        // At least 28 characters wide, adjusting to that minimum rather than to the longest title.
        chooser->setMinimumContentsLength(28);
        chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    // The ampersands give the Alt+A and Alt+B shortcuts; the buddy hands focus to the chooser.
    auto *firstLabel = new QLabel(QCoreApplication::translate("Compare", "First field (&A):"));
    firstLabel->setBuddy(m_firstFieldChooser);
    auto *secondLabel = new QLabel(QCoreApplication::translate("Compare", "Second field (&B):"));
    secondLabel->setBuddy(m_secondFieldChooser);
    m_compareModel = new QStandardItemModel(this);
    m_compareTable = TableView(QCoreApplication::translate("Compare", "The two fields' measures side by side"));
    m_compareTable->setObjectName(QStringLiteral("CompareTable"));
    m_compareTable->setModel(m_compareModel);
    m_compareTable->setWordWrap(false);
    m_compareTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_compareTable->horizontalHeader()->setStretchLastSection(false);
    // Seven measures in sight at the least, so that the window still fits a 768-pixel screen;
    // the table scrolls to the rest.
    constexpr int MeasuresInSight = 7;
    // Row height times at most seven measures, two header lines, 10 pixels and a horizontal scroll
    // bar; rows of 30, lines of 17 and a 15-pixel bar give 210 + 34 + 10 + 15 = 269.
    m_compareTable->setMinimumHeight(m_compareTable->verticalHeader()->defaultSectionSize() * std::min(MeasureCount, MeasuresInSight)
                                   + m_compareTable->fontMetrics().lineSpacing() * 2 + 10
                                   + m_compareTable->horizontalScrollBar()->sizeHint().height());
    m_firstChartView = ChartView(QCoreApplication::translate("Compare", "Dot plot of the first field's runs"));
    m_firstChartView->setObjectName(QStringLiteral("FirstChartView"));
    m_secondChartView = ChartView(QCoreApplication::translate("Compare", "Dot plot of the second field's runs"));
    m_secondChartView->setObjectName(QStringLiteral("SecondChartView"));
    // Low enough that the window fits a 768-pixel screen under fonts with taller lines
    // (Noto Sans, which the Arabic and Chinese texts bring, is the system's sans there).
    for (QChartView *view : {m_firstChartView, m_secondChartView})
        view->setMinimumSize(240, 140);

    auto *compareLayout = new QVBoxLayout(this);
    auto *chooserRow = new QHBoxLayout;
    chooserRow->addWidget(firstLabel);
    chooserRow->addWidget(m_firstFieldChooser, 1);
    chooserRow->addSpacing(12);
    chooserRow->addWidget(secondLabel);
    chooserRow->addWidget(m_secondFieldChooser, 1);
    compareLayout->addLayout(chooserRow);
    auto *compareSplitter = new QSplitter(Qt::Vertical);
    compareSplitter->addWidget(m_compareTable);
    auto *charts = new QSplitter(Qt::Horizontal);
    charts->addWidget(m_firstChartView);
    charts->addWidget(m_secondChartView);
    compareSplitter->addWidget(charts);
    // Stays hidden until showComparison finds a field of patches.
    m_staysChartView = ChartView(QCoreApplication::translate("Compare", "Visits per stay of the two fields' runs"));
    m_staysChartView->setObjectName(QStringLiteral("CompareStaysView"));
    m_staysChartView->setMinimumSize(240, 160);
    m_staysChartView->hide();
    compareSplitter->addWidget(m_staysChartView);
    // Neither the table nor the charts can be dragged shut.
    compareSplitter->setChildrenCollapsible(false);
    compareLayout->addWidget(compareSplitter, 1);

    // Either chooser changing reports fieldsChosen; setFields blocks this while it refills them.
    for (QComboBox *chooser : {m_firstFieldChooser, m_secondFieldChooser})
        connect(chooser, &QComboBox::currentIndexChanged, this, &ComparePage::fieldsChosen);
}

void ComparePage::setFields(const ClassResults &results)
{
    const bool hadFields = m_firstFieldChooser->count() > 0;
    // The chosen codes are read before the choosers are cleared.
    const QString first = m_firstFieldChooser->currentData().toString();
    const QString second = m_secondFieldChooser->currentData().toString();
    const QSignalBlocker blockFirst(m_firstFieldChooser);
    const QSignalBlocker blockSecond(m_secondFieldChooser);
    const auto [firstDefault, secondDefault] = DefaultConditions(results.fieldOrder);
    for (QComboBox *chooser : {m_firstFieldChooser, m_secondFieldChooser}) {
        chooser->clear();
        for (const FieldId &each : results.fieldOrder) {
            const FieldStanding &field = results.fields.at(each);
            chooser->addItem(FieldTitle(field), Text(field.fieldCode));
        }
    }
    // The old pair is kept only if there was one, the class has two or more fields, both codes are
    // still there and they differ; A against B survives adding C, but removing B falls back to the
    // defaults.
    const bool keep = hadFields && results.fieldOrder.size() > 1 && m_firstFieldChooser->findData(first) >= 0
                      && m_firstFieldChooser->findData(second) >= 0 && first != second;
    m_firstFieldChooser->setCurrentIndex(keep ? m_firstFieldChooser->findData(first) : firstDefault);
    m_secondFieldChooser->setCurrentIndex(keep ? m_secondFieldChooser->findData(second) : secondDefault);
    // With no fields both choosers show nothing, so comparedFields finds no field.
    if (results.fieldOrder.empty()) {
        m_firstFieldChooser->setCurrentIndex(-1);
        m_secondFieldChooser->setCurrentIndex(-1);
    }
}

bool ComparePage::comparedFields(const ClassResults &results, FieldId &first, FieldId &second) const
{
    const FieldStanding *a = FindField(results, m_firstFieldChooser->currentData().toString().toStdString());
    const FieldStanding *b = FindField(results, m_secondFieldChooser->currentData().toString().toStdString());
    // Either code naming no field in the class gives false, leaving first and second as they were.
    if (!a || !b)
        return false;
    first = a->field();
    second = b->field();
    return true;
}

void ComparePage::showComparison(const ClassResults &results, const Predictions &predictions)
{
    const std::string separator = DecimalSeparator();
    FieldId fields[2];
    const bool compared = comparedFields(results, fields[0], fields[1]);
    // Left default-made when no pair is chosen, the headers below are still built from them.
    ComparedCondition conditions[2];
    if (compared)
        for (int c = 0; c < 2; ++c)
            conditions[c] = ConditionOf(results, predictions, fields[c]);

    // clear() also drops the header labels, which are set anew below.
    m_compareModel->clear();
    QStringList headers{QCoreApplication::translate("Compare", "Measure")};
    // Each field has three columns, its class with the run count, its best route and its
    // prediction (with the meadow count once made); then the two differences and the direction,
    // ten columns in all.
    for (int c = 0; c < 2; ++c) {
        const QString name = c == 0 ? QCoreApplication::translate("Compare", "First") : QCoreApplication::translate("Compare", "Second");
        headers << QCoreApplication::translate("Compare", "%1: class\n%2").arg(name, Counted(conditions[c].runs.count, "Compare", QT_TRANSLATE_N_NOOP("Compare", "%n run"), QT_TRANSLATE_N_NOOP("Compare", "%n runs")))
                << QCoreApplication::translate("Compare", "%1:\nbest route").arg(name)
                << (conditions[c].predicted
                        ? QCoreApplication::translate("Compare", "%1: predicted\n%2").arg(name, Counted(conditions[c].prediction.count, "Compare", QT_TRANSLATE_N_NOOP("Compare", "%n meadow"),
                                                     QT_TRANSLATE_N_NOOP("Compare", "%n meadows")))
                        : QCoreApplication::translate("Compare", "%1:\npredicted").arg(name));
    }
    headers << QCoreApplication::translate("Compare", "Second - first:\nclass (pooled SD)") << QCoreApplication::translate("Compare", "Second - first:\npredicted")
            << QCoreApplication::translate("Compare", "The class\nmoved");
    m_compareModel->setHorizontalHeaderLabels(headers);
    // A hidden cell holds no value under the sort role or FigureRole; each cell's tooltip gives
    // the measure's meaning.
    const auto figure = [&](Measure measure, const CompareCell &cell) {
        const QVariant value = cell.shown ? QVariant(cell.value) : QVariant();
        QStandardItem *item = Cell(Text(cell.text), value);
        item->setData(value, FigureRole);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(Text(std::string(MeasureMeaning(measure))));
        return item;
    };
    if (compared)
        for (const CompareRow &row : CompareRows(conditions[0], conditions[1], separator)) {
            // The name cell sorts by the measure's number, so sorting on it brings back the
            // table's order.
            QStandardItem *nameCell = Cell(Text(MeasureLabel(row.measure)), static_cast<int>(row.measure));
            nameCell->setToolTip(Text(std::string(MeasureMeaning(row.measure))));
            QList<QStandardItem *> cells{nameCell};
            // Class, best route and predicted for each field, in the headers' order.
            for (const CompareRow::Condition &condition : row.conditions)
                cells << figure(row.measure, condition.runs) << figure(row.measure, condition.best)
                      << figure(row.measure, condition.predicted);
            cells << figure(row.measure, row.classDifference) << figure(row.measure, row.predictedDifference);
            const QString moved = Text(std::string(DirectionText(row.direction)));
            cells << Cell(moved, moved);
            m_compareModel->appendRow(cells);
        }
    m_compareTable->resizeColumnsToContents();

    // The dot plots share their axis when both fields are judged the same way.
    FieldChartData data[2];
    for (int c = 0; c < 2; ++c)
        if (compared)
            data[c] = ChartDataOf(results, conditions[c].fieldCode);
    // When the two fields are judged differently, both bounds stay 0 and are passed on as such.
    std::pair<double, double> range{0, 0};
    if (compared && data[0].currency == data[1].currency) {
        const auto [lowA, highA] = DotRange(data[0]);
        const auto [lowB, highB] = DotRange(data[1]);
        range = {std::min(lowA, lowB), std::max(highA, highB)};
    }
    // Charts are replaced even without a pair, with default data and no title, so older plots do
    // not linger.
    for (int c = 0; c < 2; ++c) {
        const QString title = compared ? QCoreApplication::translate("Compare", "%1 field: %2")
                                             .arg(c == 0 ? QCoreApplication::translate("Compare", "First") : QCoreApplication::translate("Compare", "Second"),
                                                  FieldTitle(results.fields.at(fields[c])))
                                       : QString();
        ReplaceChart(c == 0 ? m_firstChartView : m_secondChartView, ConditionDotChart(data[c], title, range.first, range.second));
    }
    // Fields of patches: the class's visits per stay beside the best route's and the theorem's.
    const bool stays = compared && (data[0].patches || data[1].patches);
    m_staysChartView->setVisible(stays);
    if (stays)
        ReplaceChart(m_staysChartView,
                     StaysChart({&data[0], &data[1]},
                                {QCoreApplication::translate("Compare", "first"), QCoreApplication::translate("Compare", "second")},
                                QCoreApplication::translate("Compare", "Visits per stay: the class, the best route and the marginal value theorem")));
}

QString ComparePage::comparisonText(const ClassResults &results, const Predictions &predictions) const
{
    FieldId first;
    FieldId second;
    // No pair chosen gives an empty text.
    if (!comparedFields(results, first, second))
        return {};
    return Text(ComparisonText(ConditionOf(results, predictions, first), ConditionOf(results, predictions, second),
                               DecimalSeparator()));
}

QString ComparePage::exportName() const
{
    // Both chooser codes go into the name, which FileNameSafe then adjusts for use as a file name.
    return FileNameSafe(QStringLiteral("Comparison %1 %2.txt")
                            .arg(m_firstFieldChooser->currentData().toString(), m_secondFieldChooser->currentData().toString()));
}
