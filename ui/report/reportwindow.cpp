// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportwindow.h"

#include "core/classtable.h"
#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/meadow.h"
#include "core/resultcode.h"
#include "desktop/clipboardport.h"
#include "desktop/logtext.h"
#include "desktop/filedialogport.h"
#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "ui/field.h"
#include "ui/formlook.h"
#include "ui/gamestate.h"
#include "ui/report/reportmap.h"
#include "ui/report/reportstays.h"
#include "ui/report/reportstyle.h"

#include <QCoreApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation in the "Report" context; the constructor
// translates it at run time with that same context.
constexpr QLatin1String Caption{QT_TRANSLATE_NOOP("Report", "Flitta - Run Report")};
// The share of the screen's free area the window takes when first shown.
constexpr qreal ScreenShare = 0.9;
// Pen width and marker size of each forager's curve in the gain chart.
constexpr qreal CurveWidth = 2;
constexpr qreal CurveMarkerSize = 4;
// Charts share the window with the map: small print keeps their plots large.
constexpr int ChartTitlePixels = 12;
// Used for axis titles, axis labels and the legend; chart titles get ChartTitlePixels in bold.
constexpr int ChartTextPixels = 10;
// Room above the highest point of a chart, so its marker is not cut off.
constexpr qreal ChartHeadroom = 1.1;

// Passes the byte count along with the data, so the whole string is read as UTF-8 and a null byte
// inside it does not end it early.
QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A 24 by 12 transparent swatch with one horizontal stroke in the forager's own pen, so each Show
// box carries the same colour and dash as the map and the charts.
QIcon foragerIcon(ReportForager forager)
{
    QPixmap swatch(24, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ForagerPen(forager, 2.5));
    painter.drawLine(QPointF(2, 6), QPointF(22, 6));
    return QIcon(swatch);
}

// A default font sized in pixels rather than points, bold when asked.
QFont chartFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Gives both charts the same title and legend fonts, a legend below the plot and thin margins.
void styleChart(QChart *chart)
{
    chart->setTitleFont(chartFont(ChartTitlePixels, true));
    chart->legend()->setFont(chartFont(ChartTextPixels));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The axes' decimals with the language's separator, as the log writes them.
    chart->setLocalizeNumbers(QLocale().decimalPoint() != QStringLiteral("."));
}

// Every axis of both charts gets the same bold title and plain label fonts.
void styleAxis(QAbstractAxis *axis, const QString &title)
{
    axis->setTitleText(title);
    axis->setTitleFont(chartFont(ChartTextPixels, true));
    axis->setLabelsFont(chartFont(ChartTextPixels));
}

// Lets each refresh rebuild a chart from nothing: removeAllSeries deletes the series, and
// removeAxis only hands an axis back, so each axis is deleted here. axes() returns a copy of the
// list, so removing inside the loop is fine.
void clearChart(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// Where to save the picture, given the suggested path; empty when the player cancels. A
// name typed without an extension gets ".png".
QString choosePictureFile(FileDialogPort &dialogs, QWidget *parent, const QString &suggestedPath)
{
    QString path = dialogs.saveFileName(parent, QCoreApplication::translate("Report", "Save Run Report"), suggestedPath,
                                              QCoreApplication::translate("Desktop", "PNG pictures (*.png)"));
    // Only a missing suffix gets ".png": "run" becomes "run.png", while "run.jpg" is kept as
    // typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    return path;
}

// Tries the locations in the order given and returns the first that is known and exists on disk;
// the home folder when none does.
QString firstExistingFolder(std::initializer_list<QStandardPaths::StandardLocation> locations)
{
    for (const QStandardPaths::StandardLocation location : locations) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

} // namespace

// createControls must come first: the settings read below set a box it creates, and the solved
// connection needs m_solver.
ReportWindow::ReportWindow(const Desktop &desktop, const GameState &game, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_game(game)
{
    setWindowTitle(QCoreApplication::translate("Report", Caption.data()));
    createControls();
    connect(&m_solver, &ReportSolver::solved, this, &ReportWindow::solved);
    const IniFile ini(m_desktop.settings.file);
    // setChecked emits toggled but not clicked, so loading the stored value does not write it back
    // through OpenAtRunEndClick.
    m_openAtRunEndBox->setChecked(ReadSetting(ini, KeyOpenReportAtRunEnd));
}

ReportWindow::~ReportWindow() = default;

// Everything inside m_picture (map, charts, table, proof row, stays, gamble lines) is what
// picture() grabs; the Show row and the export row hang off the window's outer layout, so the PNG
// leaves them out.
void ReportWindow::createControls()
{
    auto *outer = new QVBoxLayout(this);

    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("ReportPicture"));
    m_picture->setAutoFillBackground(true);
    auto *grid = new QGridLayout(m_picture);
    m_map = new ReportMap(m_picture);
    m_map->setObjectName(QStringLiteral("Map"));
    grid->addWidget(m_map, 0, 0);

    m_gain = new QChart;
    m_gain->setTitle(QCoreApplication::translate("Report", "Gain: reward against cost, visit by visit"));
    styleChart(m_gain);
    m_gainChart = new QChartView(m_gain, m_picture);
    m_gainChart->setObjectName(QStringLiteral("GainChart"));
    m_gainChart->setRenderHint(QPainter::Antialiasing);
    m_visits = new QChart;
    m_visits->setTitle(QCoreApplication::translate("Report", "Your visits: each visit's ratio (bars), the run's ratio (dashed)"));
    styleChart(m_visits);
    // The title names both series: the room goes to the bars.
    m_visits->legend()->hide();
    m_visitChart = new QChartView(m_visits, m_picture);
    m_visitChart->setObjectName(QStringLiteral("VisitChart"));
    m_visitChart->setRenderHint(QPainter::Antialiasing);
    auto *charts = new QVBoxLayout;
    charts->addWidget(m_gainChart, 1);
    charts->addWidget(m_visitChart, 1);
    grid->addLayout(charts, 0, 1);
    // Stretch 2 against 3: the map takes two fifths of the width and the two charts three fifths.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    const QStringList header = ReportTableCaptions();
    // One row per forager, in the order of ReportForagers, which refreshTable relies on.
    m_table = new QTableWidget(ReportForagerCount, static_cast<int>(header.size()), m_picture);
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->setHorizontalHeaderLabels(header);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    // Columns share the width and there are no scroll bars; refreshTable sets a fixed height that
    // fits every row.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(m_table, 1, 0, 1, 2);

    auto *proofRow = new QHBoxLayout;
    // The proof line starts out with WorkingText; refreshTable replaces it once a run has begun.
    m_proofLabel = new QLabel(QString::fromUtf8(WorkingText.data(), static_cast<qsizetype>(WorkingText.size())), m_picture);
    m_proofLabel->setObjectName(QStringLiteral("ProofLabel"));
    m_busyBar = new QProgressBar(m_picture);
    m_busyBar->setObjectName(QStringLiteral("BusyBar"));
    m_busyBar->setRange(0, 0); // no end known: Qt shows a busy bar
    m_busyBar->setTextVisible(false);
    m_busyBar->setMaximumWidth(160);
    proofRow->addWidget(m_proofLabel);
    proofRow->addWidget(m_busyBar);
    proofRow->addStretch(1);
    grid->addLayout(proofRow, 2, 0, 1, 2);
    // Only a meadow of patches shows its stays.
    m_stays = new ReportStays(m_picture);
    grid->addWidget(m_stays, 3, 0, 1, 2);
    m_gambleLabel = new QLabel(m_picture);
    m_gambleLabel->setObjectName(QStringLiteral("GambleLabel"));
    m_gambleLabel->setWordWrap(true);
    // Stays hidden until refreshGambleLines has lines to show.
    m_gambleLabel->hide();
    grid->addWidget(m_gambleLabel, 4, 0, 1, 2);
    outer->addWidget(m_picture, 1);

    auto *showRow = new QHBoxLayout;
    showRow->addWidget(new QLabel(QCoreApplication::translate("Report", "Show:"), this));
    // One box per forager, all ticked at start; each box's lambda captures its own forager, so one
    // slot serves them all.
    for (const ReportForager forager : ReportForagers) {
        auto *box = new QCheckBox(ForagerName(forager), this);
        box->setObjectName(QStringLiteral("Show_") + ForagerName(forager));
        box->setIcon(foragerIcon(forager));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, forager](bool on) { showForager(forager, on); });
        showRow->addWidget(box);
    }
    showRow->addStretch(1);
    m_openAtRunEndBox = new QCheckBox(QCoreApplication::translate("Report", "Open at the end of each run"), this);
    m_openAtRunEndBox->setObjectName(QStringLiteral("OpenAtRunEnd"));
    // clicked, not toggled: only the player's own change is written to the settings file.
    connect(m_openAtRunEndBox, &QCheckBox::clicked, this, &ReportWindow::OpenAtRunEndClick);
    showRow->addWidget(m_openAtRunEndBox);
    outer->addLayout(showRow);

    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(new QLabel(QCoreApplication::translate("Report", "Result code:"), this));
    m_resultCode = new QLineEdit(this);
    m_resultCode->setObjectName(QStringLiteral("ResultCode"));
    m_resultCode->setReadOnly(true);
    // At least half the width of forty 'W's, room for about twenty wide characters before the
    // field stretches.
    m_resultCode->setMinimumWidth(m_resultCode->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))) / 2);
    exportRow->addWidget(m_resultCode, 1);
    m_copyResultCodeButton = new QPushButton(QCoreApplication::translate("Report", "Copy Code"), this);
    m_copyResultCodeButton->setObjectName(QStringLiteral("CopyResultCode"));
    connect(m_copyResultCodeButton, &QPushButton::clicked, this, &ReportWindow::CopyResultCodeClick);
    exportRow->addWidget(m_copyResultCodeButton);
    exportRow->addStretch(1);
    m_savePngButton = new QPushButton(QCoreApplication::translate("Report", "Save as PNG..."), this);
    m_savePngButton->setObjectName(QStringLiteral("SavePng"));
    connect(m_savePngButton, &QPushButton::clicked, this, &ReportWindow::SavePngClick);
    exportRow->addWidget(m_savePngButton);
    m_copyTableButton = new QPushButton(QCoreApplication::translate("Report", "Copy"), this);
    m_copyTableButton->setObjectName(QStringLiteral("CopyTable"));
    connect(m_copyTableButton, &QPushButton::clicked, this, &ReportWindow::CopyTableClick);
    exportRow->addWidget(m_copyTableButton);
    outer->addLayout(exportRow);

    // Before any run the map has no routes to draw.
    m_map->setRoutes(nullptr);
}

void ReportWindow::RunStarted()
{
    // Each run start is a run of its own: what the solver finds for an earlier one is dropped.
    ++m_run;
    const GameState &game = m_game;
    ReportRoutes routes;
    // Without a field the seed is 0, and m_fieldCode below stays empty.
    routes.seed = game.field() ? game.field()->seed : 0;
    routes.meadow = game.meadow();
    // The rule foragers' routes are worked out at once from the meadow; the student's route starts
    // empty and best stays unset until the solver reports.
    routes.rules = RuleRoutes(routes.meadow);
    m_routes = std::move(routes);
    m_fieldCode = game.field() ? fromStd(EncodeFieldCode(*game.field())) : QString();
    // A copy of the run's starting picture: the bee and the used-up flowers change the field later.
    m_field = game.fieldPicture.image().copy();
    // The run number goes with the job, so solved() can tell a result for this run from one for a
    // run that has already been replaced.
    m_solver.start(m_routes->meadow, m_run);
    refresh();
}

void ReportWindow::VisitBooked(bool runEnded)
{
    // A visit before any run start has no routes to add to.
    if (!m_routes)
        return;
    m_routes->student = m_game.run().route();
    refresh();
    // Opens by itself only at run end with the box ticked. Already on show, it is only raised.
    if (runEnded && m_openAtRunEndBox->isChecked() && !isVisible()) {
        // The main window keeps the focus, so Enter still starts the next run from Reset.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        // Cleared again at once, so a later ShowOrRaise shows and activates the window as usual.
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else if (runEnded && m_openAtRunEndBox->isChecked()) {
        raise();
    }
}

void ReportWindow::ShowOrRaise()
{
    ShowOrRaiseWindow(this);
}

void ReportWindow::solved(int32_t run, const BestRoute &best)
{
    // Drops stale answers: if run 3 has started while run 2 was still being solved, solved(2, …)
    // is ignored.
    if (!m_routes || run != m_run)
        return;
    m_routes->best = best;
    refresh();
}

// Hidden, the window only notes that it is out of date: a visit's handler stays short.
void ReportWindow::refresh()
{
    // Marked stale first and cleared only when the work is actually done; showEvent and picture()
    // redo the refresh whenever the flag is still set.
    m_stale = true;
    if (!isVisible())
        return;
    m_stale = false;
    m_map->setField(m_field);
    // &*m_routes points into the optional; null while no run has started.
    m_map->setRoutes(m_routes ? &*m_routes : nullptr);
    refreshTable();
    refreshGambleLines();
    refreshGainChart();
    refreshVisitChart();
    refreshResultCode();
    m_stays->setRoutes(m_routes ? &*m_routes : nullptr);
}

void ReportWindow::refreshTable()
{
    // The busy bar shows only between a run start and the solver's answer.
    const bool working = m_routes && !m_routes->best;
    m_busyBar->setVisible(working);
    m_proofLabel->setText(m_routes ? ReportProofLine(*m_routes) : QString());
    // clearContents keeps the rows and header and only drops the items.
    m_table->clearContents();
    if (!m_routes)
        return;
    const std::vector<QStringList> rows = ReportTableRows(*m_routes);
    // Row r belongs to ReportForagers[r]: its first cell is left-aligned in that forager's colour,
    // the numbers are right-aligned, and the student's row is bold throughout.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setForeground(ForagerColour(ReportForagers[r]));
            if (ReportForagers[r] == ReportForager::Student) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    m_table->resizeRowsToContents();
    // The height fits the table exactly: a 24-pixel header, a 1-pixel frame and three rows of 20
    // give 24 + 2 + 60 = 86, so no scrolling is ever needed.
    int height = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth();
    for (int r = 0; r < m_table->rowCount(); ++r)
        height += m_table->rowHeight(r);
    m_table->setFixedHeight(height);
}

void ReportWindow::refreshGainChart()
{
    clearChart(m_gain);
    // clearChart has just deleted the old curves, so their pointers are dropped at once;
    // showForager reads this array.
    m_gainSeries.fill(nullptr);
    if (!m_routes)
        return;
    auto *costAxis = new QValueAxis;
    styleAxis(costAxis, QCoreApplication::translate("Report", "total cost"));
    costAxis->setLabelFormat(QStringLiteral("%d"));
    auto *rewardAxis = new QValueAxis;
    styleAxis(rewardAxis, QCoreApplication::translate("Report", "total reward"));
    rewardAxis->setLabelFormat(QStringLiteral("%d"));
    m_gain->addAxis(costAxis, Qt::AlignBottom);
    m_gain->addAxis(rewardAxis, Qt::AlignLeft);

    // Starting the maxima at 1 keeps the axes from a zero range when no forager has a step yet.
    qreal maxCost = 1;
    qreal maxReward = 1;
    for (const ReportForager forager : ReportForagers) {
        // Until the solver answers, the best route has no curve and its slot stays null.
        if (forager == ReportForager::Best && !m_routes->best)
            continue;
        auto *series = new QLineSeries;
        series->setName(ForagerName(forager));
        series->setPen(ForagerPen(forager, CurveWidth));
        series->setPointsVisible(true);
        series->setMarkerSize(CurveMarkerSize);
        // Each curve starts at the origin, then runs through the running totals of cost and reward
        // after each visit.
        series->append(0, 0);
        for (const RouteStep &step : RouteSteps(m_routes->meadow, ForagerFlowers(*m_routes, forager))) {
            series->append(static_cast<qreal>(step.totalCost), static_cast<qreal>(step.totalReward));
            maxCost = std::max(maxCost, static_cast<qreal>(step.totalCost));
            maxReward = std::max(maxReward, static_cast<qreal>(step.totalReward));
        }
        m_gain->addSeries(series);
        series->attachAxis(costAxis);
        series->attachAxis(rewardAxis);
        // Takes visibility from the map, so boxes unticked earlier stay unticked across rebuilds.
        series->setVisible(m_map->foragerShown(forager));
        m_gainSeries[static_cast<size_t>(forager)] = series;
    }
    // Headroom first, then nice numbers: a largest cost of 40 asks for 0 to 44, which
    // applyNiceNumbers may widen to round ticks.
    costAxis->setRange(0, maxCost * ChartHeadroom);
    rewardAxis->setRange(0, maxReward * ChartHeadroom);
    costAxis->applyNiceNumbers();
    rewardAxis->applyNiceNumbers();

    // Drawn only for a best route with positive cost, so the ratio never divides by zero.
    if (m_routes->best && m_routes->best->route.cost > 0) {
        // The ray of the best ratio: a route's height below it shows what it lost so far.
        const qreal ratio =
            static_cast<qreal>(m_routes->best->route.reward) / static_cast<qreal>(m_routes->best->route.cost);
        // The ray stops at the first edge it meets. With a largest cost of 40, a largest reward of
        // 30 and a ratio of 1.5, the candidates are 44 and 33 / 1.5 = 22, so it ends at (22, 33),
        // on the top edge.
        const qreal end = std::min(maxCost * ChartHeadroom, maxReward * ChartHeadroom / ratio);
        auto *bestRay = new QLineSeries;
        bestRay->setName(QCoreApplication::translate("Report", "best ratio"));
        QPen pen(Qt::darkGray, 1.5, Qt::DashLine);
        bestRay->setPen(pen);
        bestRay->append(0, 0);
        bestRay->append(end, end * ratio);
        m_gain->addSeries(bestRay);
        bestRay->attachAxis(costAxis);
        bestRay->attachAxis(rewardAxis);
    }
}

void ReportWindow::refreshVisitChart()
{
    clearChart(m_visits);
    if (!m_routes)
        return;
    // Only the student's visits: each bar is one visit's own reward over its cost.
    const std::vector<RouteStep> steps = RouteSteps(m_routes->meadow, m_routes->student);
    auto *visitAxis = new QBarCategoryAxis;
    styleAxis(visitAxis, QCoreApplication::translate("Report", "visit"));
    auto *ratioAxis = new QValueAxis;
    styleAxis(ratioAxis, QCoreApplication::translate("Report", "ratio"));
    ratioAxis->setLabelFormat(QStringLiteral("%.3f"));
    m_visits->addAxis(visitAxis, Qt::AlignBottom);
    m_visits->addAxis(ratioAxis, Qt::AlignLeft);

    auto *set = new QBarSet(QCoreApplication::translate("Report", "visit ratio"));
    set->setColor(ForagerColour(ReportForager::Student));
    qreal highest = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        const qreal ratio = static_cast<qreal>(steps[k].reward) / static_cast<qreal>(steps[k].cost);
        set->append(ratio);
        // Visits are numbered from 1 on the axis; the categories themselves sit at 0 to n - 1.
        visitAxis->append(QString::number(k + 1));
        highest = std::max(highest, ratio);
    }
    auto *visitBars = new QBarSeries;
    visitBars->append(set);
    m_visits->addSeries(visitBars);
    visitBars->attachAxis(visitAxis);
    visitBars->attachAxis(ratioAxis);

    if (!steps.empty()) {
        // The run's ratio comes from the last step's totals: reward 30 over cost 20 gives 1.5,
        // drawn as a dashed line over every bar.
        const qreal overall =
            static_cast<qreal>(steps.back().totalReward) / static_cast<qreal>(steps.back().totalCost);
        // Taken into the maximum so the dashed line is never above the top of the axis.
        highest = std::max(highest, overall);
        // Across the whole width of the bars: categories lie at 0 to n - 1, half a step each side.
        auto *runRatioLine = new QLineSeries;
        runRatioLine->setName(QCoreApplication::translate("Report", "run ratio"));
        runRatioLine->setPen(QPen(Qt::black, 2, Qt::DashLine));
        runRatioLine->append(-0.5, overall);
        runRatioLine->append(static_cast<qreal>(steps.size()) - 0.5, overall);
        m_visits->addSeries(runRatioLine);
        runRatioLine->attachAxis(visitAxis);
        runRatioLine->attachAxis(ratioAxis);
    }
    // Without a visit, or with no ratio above 0, the axis falls back to 0 to 1.
    ratioAxis->setRange(0, highest > 0 ? highest * ChartHeadroom : 1);
    ratioAxis->applyNiceNumbers();
}

void ReportWindow::refreshResultCode()
{
    // A code needs a run with a field and at least one booked visit; otherwise the field is
    // emptied and Copy Code is disabled.
    const bool haveCode = m_routes && m_game.field() && !m_routes->student.empty();
    m_resultCode->setText(haveCode ? fromStd(EncodeResultCode(FieldId{m_routes->seed, m_routes->meadow.rules}, m_routes->student)) : QString());
    m_copyResultCodeButton->setEnabled(haveCode);
}

void ReportWindow::showForager(ReportForager forager, bool shown)
{
    // The map keeps the shown state that refreshGainChart reads; the curve, if one exists yet,
    // follows at once. Before the solver answers, the best route's slot is null and only the map
    // changes.
    m_map->setForagerShown(forager, shown);
    if (QLineSeries *series = m_gainSeries[static_cast<size_t>(forager)])
        series->setVisible(shown);
}

QString ReportWindow::tableText() const
{
    // Empty before the first run start.
    return m_routes ? ReportClipboardText(m_fieldCode, *m_routes) : QString();
}

QImage ReportWindow::picture()
{
    // A window that stayed hidden may have skipped refreshes; catching up first makes the grab
    // show the current run.
    if (m_stale)
        refresh();
    return m_picture->grab().toImage();
}

QString ReportWindow::suggestedFilePath() const
{
    // The Pictures folder, else Documents, else home; the name carries the field code when there
    // is one.
    const QString folder = firstExistingFolder({QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation});
    const QString name = m_fieldCode.isEmpty() ? QStringLiteral("flitta-report.png")
                                               : QStringLiteral("flitta-report-%1.png").arg(m_fieldCode);
    return QDir(folder).filePath(name);
}

void ReportWindow::SavePngClick()
{
    // Cancelling the dialog saves nothing. QSaveFile writes beside the target and commit swaps it
    // in, so a failed open, PNG encoding or commit throws with the native path, and no
    // half-written file replaces the old one.
    Guarded(m_desktop.messages, [&] {
        const QString path = choosePictureFile(m_desktop.fileDialogs, this, suggestedFilePath());
        if (path.isEmpty())
            return;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !picture().save(&file, "PNG") || !file.commit())
            throw std::runtime_error("Unable to write to " + QDir::toNativeSeparators(path).toStdString());
    });
}

void ReportWindow::CopyTableClick()
{
    // Before any run the clipboard receives an empty text.
    Guarded(m_desktop.messages, [&] { m_desktop.clipboard.setText(tableText()); });
}

void ReportWindow::CopyResultCodeClick()
{
    Guarded(m_desktop.messages, [&] {
        // With no code, the clipboard keeps what it held.
        if (!m_resultCode->text().isEmpty())
            m_desktop.clipboard.setText(m_resultCode->text());
    });
}

void ReportWindow::OpenAtRunEndClick()
{
    // Stores the box's state as it is after the player's click.
    Guarded(m_desktop.messages, [&] {
        IniFile ini(m_desktop.settings.file);
        WriteSetting(ini, KeyOpenReportAtRunEnd, m_openAtRunEndBox->isChecked());
    });
}

void ReportWindow::showEvent(QShowEvent *event)
{
    // First show only: 90% of the free area of the window's screen, or of the primary screen if it
    // has none, so 1920 by 1040 free gives 1728 by 936 before ClientSizeFor.
    if (!m_placed) {
        if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            resize(ClientSizeFor((screen->availableGeometry().size() * ScreenShare)));
        PlaceOnFirstShow(this, m_placed);
    }
    QWidget::showEvent(event);
    // Catches up on any refresh that was skipped while the window was hidden.
    if (m_stale)
        refresh();
}

void ReportWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape hides rather than closes, so the window and its state are kept.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyTableClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportWindow::refreshGambleLines()
{
    // Lines come from the core with the locale's decimal separator; none without a run.
    const std::vector<std::string> lines
        = m_routes ? GambleReportLines(m_routes->meadow, m_routes->student, DecimalSeparator()) : std::vector<std::string>{};
    QStringList texts;
    for (const std::string &line : lines)
        texts << QString::fromStdString(line);
    m_gambleLabel->setText(texts.join(QLatin1Char('\n')));
    // The label is hidden when there is no line to show.
    m_gambleLabel->setVisible(!texts.isEmpty());
}
