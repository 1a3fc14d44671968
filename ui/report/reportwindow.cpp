// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportwindow.h"

#include "core/fieldcode.h"
#include "core/meadow.h"
#include "core/resultcode.h"
#include "desktop/clipboardport.h"
#include "desktop/filedialogport.h"
#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "ui/field.h"
#include "ui/formlook.h"
#include "ui/gamestate.h"
#include "ui/report/reportmap.h"
#include "ui/report/reportstyle.h"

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

constexpr QLatin1String Caption{"Flitta - Run Report"};
// The share of the screen's free area the window takes when first shown.
constexpr qreal ScreenShare = 0.9;
constexpr qreal CurveWidth = 2;
constexpr qreal CurveMarkerSize = 4;
// Charts share the window with the map: small print keeps their plots large.
constexpr int ChartTitlePixels = 12;
constexpr int ChartTextPixels = 10;
// Room above the highest point of a chart, so its marker is not cut off.
constexpr qreal ChartHeadroom = 1.1;

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

QFont chartFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void styleChart(QChart *chart)
{
    chart->setTitleFont(chartFont(ChartTitlePixels, true));
    chart->legend()->setFont(chartFont(ChartTextPixels));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
}

void styleAxis(QAbstractAxis *axis, const QString &title)
{
    axis->setTitleText(title);
    axis->setTitleFont(chartFont(ChartTextPixels, true));
    axis->setLabelsFont(chartFont(ChartTextPixels));
}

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
    QString path = dialogs.saveFileName(parent, QStringLiteral("Save Run Report"), suggestedPath,
                                              QStringLiteral("PNG pictures (*.png)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    return path;
}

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

ReportWindow::ReportWindow(const Desktop &desktop, const GameState &game, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_game(game)
{
    setWindowTitle(Caption);
    createControls();
    connect(&m_solver, &ReportSolver::solved, this, &ReportWindow::solved);
    const IniFile ini(m_desktop.settings.file);
    OpenAtRunEnd->setChecked(ReadSetting(ini, KeyOpenReportAtRunEnd));
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::createControls()
{
    auto *outer = new QVBoxLayout(this);

    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("ReportPicture"));
    m_picture->setAutoFillBackground(true);
    auto *grid = new QGridLayout(m_picture);
    Map = new ReportMap(m_picture);
    grid->addWidget(Map, 0, 0);

    m_gain = new QChart;
    m_gain->setTitle(QStringLiteral("Gain: reward against cost, visit by visit"));
    styleChart(m_gain);
    GainChart = new QChartView(m_gain, m_picture);
    GainChart->setRenderHint(QPainter::Antialiasing);
    m_visits = new QChart;
    m_visits->setTitle(QStringLiteral("Your visits: each visit's ratio (bars), the run's ratio (dashed)"));
    styleChart(m_visits);
    // The title names both series: the room goes to the bars.
    m_visits->legend()->hide();
    VisitChart = new QChartView(m_visits, m_picture);
    VisitChart->setRenderHint(QPainter::Antialiasing);
    auto *charts = new QVBoxLayout;
    charts->addWidget(GainChart, 1);
    charts->addWidget(VisitChart, 1);
    grid->addLayout(charts, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    const QStringList header = ReportTableHeader();
    Table = new QTableWidget(ReportForagerCount, static_cast<int>(header.size()), m_picture);
    Table->setHorizontalHeaderLabels(header);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setFocusPolicy(Qt::NoFocus);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(Table, 1, 0, 1, 2);

    auto *proofRow = new QHBoxLayout;
    ProofLabel = new QLabel(WorkingText, m_picture);
    BusyBar = new QProgressBar(m_picture);
    BusyBar->setRange(0, 0); // no end known: Qt shows a busy bar
    BusyBar->setTextVisible(false);
    BusyBar->setMaximumWidth(160);
    proofRow->addWidget(ProofLabel);
    proofRow->addWidget(BusyBar);
    proofRow->addStretch(1);
    grid->addLayout(proofRow, 2, 0, 1, 2);
    outer->addWidget(m_picture, 1);

    auto *showRow = new QHBoxLayout;
    showRow->addWidget(new QLabel(QStringLiteral("Show:"), this));
    for (const ReportForager forager : ReportForagers) {
        auto *box = new QCheckBox(ForagerName(forager), this);
        box->setObjectName(QStringLiteral("Show_") + ForagerName(forager));
        box->setIcon(foragerIcon(forager));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, forager](bool on) { showForager(forager, on); });
        ForagerBoxes[static_cast<size_t>(forager)] = box;
        showRow->addWidget(box);
    }
    showRow->addStretch(1);
    OpenAtRunEnd = new QCheckBox(QStringLiteral("Open at the end of each run"), this);
    OpenAtRunEnd->setObjectName(QStringLiteral("OpenAtRunEnd"));
    // clicked, not toggled: only the player's own change is written to the settings file.
    connect(OpenAtRunEnd, &QCheckBox::clicked, this, &ReportWindow::OpenAtRunEndClick);
    showRow->addWidget(OpenAtRunEnd);
    outer->addLayout(showRow);

    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(new QLabel(QStringLiteral("Result code:"), this));
    ResultCode = new QLineEdit(this);
    ResultCode->setObjectName(QStringLiteral("ResultCode"));
    ResultCode->setReadOnly(true);
    ResultCode->setMinimumWidth(ResultCode->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))) / 2);
    exportRow->addWidget(ResultCode, 1);
    CopyResultCode = new QPushButton(QStringLiteral("Copy Code"), this);
    CopyResultCode->setObjectName(QStringLiteral("CopyResultCode"));
    connect(CopyResultCode, &QPushButton::clicked, this, &ReportWindow::CopyResultCodeClick);
    exportRow->addWidget(CopyResultCode);
    exportRow->addStretch(1);
    SavePng = new QPushButton(QStringLiteral("Save as PNG..."), this);
    SavePng->setObjectName(QStringLiteral("SavePng"));
    connect(SavePng, &QPushButton::clicked, this, &ReportWindow::SavePngClick);
    exportRow->addWidget(SavePng);
    CopyTable = new QPushButton(QStringLiteral("Copy"), this);
    CopyTable->setObjectName(QStringLiteral("CopyTable"));
    connect(CopyTable, &QPushButton::clicked, this, &ReportWindow::CopyTableClick);
    exportRow->addWidget(CopyTable);
    outer->addLayout(exportRow);

    Map->setRoutes(nullptr);
}

void ReportWindow::RunStarted()
{
    // Each run start is a run of its own: what the solver finds for an earlier one is dropped.
    ++m_run;
    const GameState &game = m_game;
    ReportRoutes routes;
    routes.seed = game.fieldSeed.value_or(0);
    routes.meadow = game.meadow();
    routes.rules = RuleRoutes(routes.meadow);
    m_routes = std::move(routes);
    m_fieldCode = game.field() ? fromStd(EncodeFieldCode(*game.field())) : QString();
    // A copy of the run's starting picture: the bee and the used-up flowers change the field later.
    m_field = game.fieldPicture.image().copy();
    m_solver.start(m_routes->meadow, m_run);
    refresh();
}

void ReportWindow::VisitBooked(bool runEnded)
{
    if (!m_routes)
        return;
    m_routes->student = m_game.run.route();
    refresh();
    if (runEnded && OpenAtRunEnd->isChecked() && !isVisible()) {
        // The main window keeps the focus, so Enter still starts the next run from Reset.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else if (runEnded && OpenAtRunEnd->isChecked()) {
        raise();
    }
}

void ReportWindow::ShowOrRaise()
{
    ShowOrRaiseWindow(this);
}

void ReportWindow::solved(int32_t run, const BestRoute &best)
{
    if (!m_routes || run != m_run)
        return;
    m_routes->best = best;
    refresh();
}

// Hidden, the window only notes that it is out of date: a visit's handler stays short.
void ReportWindow::refresh()
{
    m_stale = true;
    if (!isVisible())
        return;
    m_stale = false;
    Map->setField(m_field);
    Map->setRoutes(m_routes ? &*m_routes : nullptr);
    refreshTable();
    refreshGainChart();
    refreshVisitChart();
    refreshResultCode();
}

void ReportWindow::refreshTable()
{
    const bool working = m_routes && !m_routes->best;
    BusyBar->setVisible(working);
    ProofLabel->setText(m_routes ? ProofLine(*m_routes) : QString());
    Table->clearContents();
    if (!m_routes)
        return;
    const std::vector<QStringList> rows = ReportTableRows(*m_routes);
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
            Table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    Table->resizeRowsToContents();
    int height = Table->horizontalHeader()->height() + 2 * Table->frameWidth();
    for (int r = 0; r < Table->rowCount(); ++r)
        height += Table->rowHeight(r);
    Table->setFixedHeight(height);
}

void ReportWindow::refreshGainChart()
{
    clearChart(m_gain);
    m_gainSeries.fill(nullptr);
    m_bestRay = nullptr;
    if (!m_routes)
        return;
    auto *costAxis = new QValueAxis;
    styleAxis(costAxis, QStringLiteral("total cost"));
    costAxis->setLabelFormat(QStringLiteral("%d"));
    auto *rewardAxis = new QValueAxis;
    styleAxis(rewardAxis, QStringLiteral("total reward"));
    rewardAxis->setLabelFormat(QStringLiteral("%d"));
    m_gain->addAxis(costAxis, Qt::AlignBottom);
    m_gain->addAxis(rewardAxis, Qt::AlignLeft);

    qreal maxCost = 1;
    qreal maxReward = 1;
    for (const ReportForager forager : ReportForagers) {
        if (forager == ReportForager::Best && !m_routes->best)
            continue;
        auto *series = new QLineSeries;
        series->setName(ForagerName(forager));
        series->setPen(ForagerPen(forager, CurveWidth));
        series->setPointsVisible(true);
        series->setMarkerSize(CurveMarkerSize);
        series->append(0, 0);
        for (const RouteStep &step : RouteSteps(m_routes->meadow, ForagerFlowers(*m_routes, forager))) {
            series->append(static_cast<qreal>(step.totalCost), static_cast<qreal>(step.totalReward));
            maxCost = std::max(maxCost, static_cast<qreal>(step.totalCost));
            maxReward = std::max(maxReward, static_cast<qreal>(step.totalReward));
        }
        m_gain->addSeries(series);
        series->attachAxis(costAxis);
        series->attachAxis(rewardAxis);
        series->setVisible(Map->foragerShown(forager));
        m_gainSeries[static_cast<size_t>(forager)] = series;
    }
    costAxis->setRange(0, maxCost * ChartHeadroom);
    rewardAxis->setRange(0, maxReward * ChartHeadroom);
    costAxis->applyNiceNumbers();
    rewardAxis->applyNiceNumbers();

    if (m_routes->best && m_routes->best->route.cost > 0) {
        // The ray of the best ratio: a route's height below it shows what it lost so far.
        const qreal ratio =
            static_cast<qreal>(m_routes->best->route.reward) / static_cast<qreal>(m_routes->best->route.cost);
        const qreal end = std::min(maxCost * ChartHeadroom, maxReward * ChartHeadroom / ratio);
        m_bestRay = new QLineSeries;
        m_bestRay->setName(QStringLiteral("best ratio"));
        QPen pen(Qt::darkGray, 1.5, Qt::DashLine);
        m_bestRay->setPen(pen);
        m_bestRay->append(0, 0);
        m_bestRay->append(end, end * ratio);
        m_gain->addSeries(m_bestRay);
        m_bestRay->attachAxis(costAxis);
        m_bestRay->attachAxis(rewardAxis);
    }
}

void ReportWindow::refreshVisitChart()
{
    clearChart(m_visits);
    m_visitBars = nullptr;
    m_runRatioLine = nullptr;
    if (!m_routes)
        return;
    const std::vector<RouteStep> steps = RouteSteps(m_routes->meadow, m_routes->student);
    auto *visitAxis = new QBarCategoryAxis;
    styleAxis(visitAxis, QStringLiteral("visit"));
    auto *ratioAxis = new QValueAxis;
    styleAxis(ratioAxis, QStringLiteral("ratio"));
    ratioAxis->setLabelFormat(QStringLiteral("%.3f"));
    m_visits->addAxis(visitAxis, Qt::AlignBottom);
    m_visits->addAxis(ratioAxis, Qt::AlignLeft);

    auto *set = new QBarSet(QStringLiteral("visit ratio"));
    set->setColor(ForagerColour(ReportForager::Student));
    qreal highest = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        const qreal ratio = static_cast<qreal>(steps[k].reward) / static_cast<qreal>(steps[k].cost);
        set->append(ratio);
        visitAxis->append(QString::number(k + 1));
        highest = std::max(highest, ratio);
    }
    m_visitBars = new QBarSeries;
    m_visitBars->append(set);
    m_visits->addSeries(m_visitBars);
    m_visitBars->attachAxis(visitAxis);
    m_visitBars->attachAxis(ratioAxis);

    if (!steps.empty()) {
        const qreal overall =
            static_cast<qreal>(steps.back().totalReward) / static_cast<qreal>(steps.back().totalCost);
        highest = std::max(highest, overall);
        // Across the whole width of the bars: categories lie at 0 to n - 1, half a step each side.
        m_runRatioLine = new QLineSeries;
        m_runRatioLine->setName(QStringLiteral("run ratio"));
        m_runRatioLine->setPen(QPen(Qt::black, 2, Qt::DashLine));
        m_runRatioLine->append(-0.5, overall);
        m_runRatioLine->append(static_cast<qreal>(steps.size()) - 0.5, overall);
        m_visits->addSeries(m_runRatioLine);
        m_runRatioLine->attachAxis(visitAxis);
        m_runRatioLine->attachAxis(ratioAxis);
    }
    ratioAxis->setRange(0, highest > 0 ? highest * ChartHeadroom : 1);
    ratioAxis->applyNiceNumbers();
}

void ReportWindow::refreshResultCode()
{
    const bool haveCode = m_routes && m_game.fieldSeed && !m_routes->student.empty();
    ResultCode->setText(haveCode ? fromStd(EncodeResultCode(FieldId{m_routes->seed, m_routes->meadow.rules}, m_routes->student)) : QString());
    CopyResultCode->setEnabled(haveCode);
}

void ReportWindow::showForager(ReportForager forager, bool shown)
{
    Map->setForagerShown(forager, shown);
    if (QLineSeries *series = m_gainSeries[static_cast<size_t>(forager)])
        series->setVisible(shown);
}

QLineSeries *ReportWindow::gainSeries(ReportForager forager) const
{
    return m_gainSeries[static_cast<size_t>(forager)];
}

QString ReportWindow::tableText() const
{
    return m_routes ? ReportTableText(m_fieldCode, *m_routes) : QString();
}

QImage ReportWindow::picture()
{
    if (m_stale)
        refresh();
    return m_picture->grab().toImage();
}

QString ReportWindow::suggestedFilePath() const
{
    const QString folder = firstExistingFolder({QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation});
    const QString name = m_fieldCode.isEmpty() ? QStringLiteral("flitta-report.png")
                                               : QStringLiteral("flitta-report-%1.png").arg(m_fieldCode);
    return QDir(folder).filePath(name);
}

void ReportWindow::SavePngClick()
{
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
    Guarded(m_desktop.messages, [&] { m_desktop.clipboard.setText(tableText()); });
}

void ReportWindow::CopyResultCodeClick()
{
    Guarded(m_desktop.messages, [&] {
        if (!ResultCode->text().isEmpty())
            m_desktop.clipboard.setText(ResultCode->text());
    });
}

void ReportWindow::OpenAtRunEndClick()
{
    Guarded(m_desktop.messages, [&] {
        IniFile ini(m_desktop.settings.file);
        WriteSetting(ini, KeyOpenReportAtRunEnd, OpenAtRunEnd->isChecked());
    });
}

void ReportWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            resize(ClientSizeFor((screen->availableGeometry().size() * ScreenShare)));
        PlaceOnFirstShow(this, m_placed);
    }
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void ReportWindow::keyPressEvent(QKeyEvent *event)
{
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
