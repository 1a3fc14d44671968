// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classresults/classresultswindow.h"

#include "core/classgamble.h"
#include "core/comparison.h"
#include "desktop/logtext.h"
#include "desktop/messageboxes.h"
#include "desktop/wholefile.h"
#include "ui/classresults/classcharts.h"
#include "ui/classresults/classtablemodel.h"
#include "ui/classresults/classwidgets.h"
#include "ui/classresults/comparepage.h"
#include "ui/formlook.h"
#include "ui/saverun.h"

#include <QCoreApplication>
#include <QAction>
#include <QBuffer>
#include <QGridLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using namespace classwidgets;

namespace {

constexpr QLatin1String Caption{QT_TRANSLATE_NOOP("ClassResults", "Flitta - Class Results")};
constexpr QLatin1String Working{"working..."};
// Reads what was queued and solves the new fields, on a worker thread; the stop flag
// stops it between files and inside the solver.
ClassResults Collate(ClassResults results, const std::vector<std::filesystem::path> &paths,
                     const std::vector<std::pair<std::string, std::string>> &codes, SolveFieldsOptions options,
                     const std::atomic<bool> *cancel)
{
    // Reads the flag afresh at every check, so a stop set by the window while a file is being read
    // is seen before the next file or code block; cancel must not be null.
    const auto cancelled = [cancel] { return cancel->load(); };
    for (const std::filesystem::path &path : paths) {
        if (cancelled())
            break;
        // Each path, a file or a whole folder from chooseFolder, is added to this local copy of
        // the results. The flag also goes to AddRunPath.
        AddRunPath(results, path, cancel);
    }
    // Pasted code blocks are added after all files, each under its own source label, such as
    // "pasted codes 2".
    for (const auto &[source, text] : codes) {
        if (cancelled())
            break;
        AddResultCodes(results, source, text);
    }
    // The solver gets the same flag, so Stop also reaches SolveFields. Setting it on the by-value
    // copy of options leaves the window's m_solveOptions untouched.
    options.solve.cancel = cancel;
    // A stop during reading skips solving, but the runs read so far are still returned, and
    // workDone shows them.
    if (!cancelled())
        SolveFields(results, options);
    return results;
}

// Solves the sample meadows of each field in turn, on a worker thread; progress counts the
// meadows solved of all fields. A field whose prediction the stop flag cut short is left out.
std::vector<std::pair<FieldId, MeasureSummary>> Predict(const std::vector<FieldId> &fields, SolveOptions options,
                                                        const std::atomic<bool> &stop,
                                                        const std::function<void(int, int)> &progress)
{
    // options is a copy, so setting cancel and visits here leaves the window's solve options as
    // they were.
    options.cancel = &stop;
    options.visits = 0;
    // Progress runs across all fields: for field i, each meadow done is reported as i *
    // PredictionMeadows + done. So the third meadow of the second field shows as PredictionMeadows
    // + 3 of 2 * PredictionMeadows.
    const int total = static_cast<int>(fields.size()) * PredictionMeadows;
    progress(0, total);
    std::vector<std::pair<FieldId, MeasureSummary>> made;
    // Checking stop here keeps fields after a stopped one from being started at all.
    for (std::size_t i = 0; i < fields.size() && !stop.load(); ++i) {
        const int before = static_cast<int>(i) * PredictionMeadows;
        const MeasureSummary summary = PredictMeasures(fields[i], PredictionMeadows, options,
                                                       [&progress, before, total](int done, int) { progress(before + done, total); });
        // Only a full summary is kept. A summary over fewer meadows than asked, as after a stop,
        // is dropped, so the field stays without a prediction and a later start predicts it again.
        if (summary.count == PredictionMeadows)
            made.emplace_back(fields[i], summary);
    }
    return made;
}

// The files of the desktop that a drag carries; empty for text and other drags.
QStringList LocalFiles(const QMimeData *data)
{
    // Only local file URLs are kept. Remote URLs and plain-text drags give an empty list, which
    // the drag handlers take as "do not accept".
    QStringList paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

// The constructor builds the widgets, wires buttons, tabs and shortcuts, then fills everything
// once from the still-empty m_results. m_lastFolder starts at the documents folder and follows the
// teacher's later choices.
ClassResultsWindow::ClassResultsWindow(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_lastFolder(DocumentsFolder())
{
    // Caption is only marked for the translation tools; it is translated here, in the same
    // "ClassResults" context, for both the title and the accessible name.
    setWindowTitle(QCoreApplication::translate("ClassResults", Caption.data()));
    setObjectName(QStringLiteral("ClassResultsForm"));
    setAccessibleName(QCoreApplication::translate("ClassResults", Caption.data()));
    // With drops accepted, files dragged anywhere onto the window are queued through dropEvent.
    setAcceptDrops(true);

    m_addFilesButton = Button(QCoreApplication::translate("ClassResults", "Add &Files..."), QCoreApplication::translate("ClassResults", "Add run files"));
    m_addFilesButton->setObjectName(QStringLiteral("AddFilesButton"));
    m_addFolderButton = Button(QCoreApplication::translate("ClassResults", "Add F&older..."), QCoreApplication::translate("ClassResults", "Add every run file of a folder"));
    m_addFolderButton->setObjectName(QStringLiteral("AddFolderButton"));
    m_codeEdit = new QPlainTextEdit;
    m_codeEdit->setObjectName(QStringLiteral("CodeEdit"));
    m_codeEdit->setAccessibleName(QCoreApplication::translate("ClassResults", "Result codes, one per line"));
    m_codeEdit->setPlaceholderText(QCoreApplication::translate("ClassResults", "Paste result codes here, one per line"));
    m_codeEdit->setTabChangesFocus(true);
    // The code box is held at three text lines plus 12 pixels, so it stays small above the pages
    // whatever the font.
    m_codeEdit->setFixedHeight(m_codeEdit->fontMetrics().lineSpacing() * 3 + 12);
    // Drag events over a text edit arrive at its viewport, so the filter sits there. eventFilter
    // turns file drops on the box into added files instead of pasted path text.
    m_codeEdit->viewport()->installEventFilter(this);
    m_addCodesButton = Button(QCoreApplication::translate("ClassResults", "Add &Codes"), QCoreApplication::translate("ClassResults", "Add the pasted result codes"));
    m_addCodesButton->setObjectName(QStringLiteral("AddCodesButton"));
    auto *codesLabel = new QLabel(QCoreApplication::translate("ClassResults", "Result co&des:"));
    // The buddy lets the label's Alt+D mnemonic move focus into the code box.
    codesLabel->setBuddy(m_codeEdit);

    m_fieldChooser = new QComboBox;
    m_fieldChooser->setObjectName(QStringLiteral("FieldChooser"));
    m_fieldChooser->setAccessibleName(QCoreApplication::translate("ClassResults", "Field"));
    // Wide enough for 22 characters, so labels like "CODE (12 runs)" fit without the box resizing
    // as fields come in.
    m_fieldChooser->setMinimumContentsLength(22);
    auto *fieldLabel = new QLabel(QCoreApplication::translate("ClassResults", "F&ield:"));
    fieldLabel->setBuddy(m_fieldChooser);
    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("StatusLabel"));
    m_statusLabel->setAccessibleName(QCoreApplication::translate("ClassResults", "Status"));
    m_stopButton = Button(QCoreApplication::translate("ClassResults", "&Stop"), QCoreApplication::translate("ClassResults", "Stop reading and solving"));
    m_stopButton->setObjectName(QStringLiteral("StopButton"));

    m_runModel = new ClassTableModel(this);
    m_runProxy = new QSortFilterProxyModel(this);
    m_runProxy->setSourceModel(m_runModel);
    // The proxy sorts by the model's SortRole values, not by the shown text.
    m_runProxy->setSortRole(ClassTableModel::SortRole);
    m_runTable = TableView(QCoreApplication::translate("ClassResults", "Runs of the field"));
    m_runTable->setObjectName(QStringLiteral("RunTable"));
    m_runTable->setModel(m_runProxy);
    m_runTable->setSortingEnabled(true);
    // The table opens sorted by rank, lowest first.
    m_runTable->sortByColumn(ClassTableModel::RankColumn, Qt::AscendingOrder);

    m_ratioChartView = ChartView(QCoreApplication::translate("ClassResults", "Dot plot of the class's ratios"));
    m_ratioChartView->setObjectName(QStringLiteral("RatioChartView"));
    m_costChartView = ChartView(QCoreApplication::translate("ClassResults", "Reward against cost"));
    m_costChartView->setObjectName(QStringLiteral("CostChartView"));
    m_speciesChartView = ChartView(QCoreApplication::translate("ClassResults", "Species chosen against their reward"));
    m_speciesChartView->setObjectName(QStringLiteral("SpeciesChartView"));
    m_staysChartView = ChartView(QCoreApplication::translate("ClassResults", "Visits per stay of the class"));
    m_staysChartView->setObjectName(QStringLiteral("StaysChartView"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->setAccessibleName(QCoreApplication::translate("ClassResults", "Views of the field"));
    m_pages->addTab(m_runTable, QCoreApplication::translate("ClassResults", "&Table"));
    m_pages->addTab(m_ratioChartView, QCoreApplication::translate("ClassResults", "&Ratios"));
    m_pages->addTab(m_costChartView, QCoreApplication::translate("ClassResults", "Re&ward and cost"));
    m_pages->addTab(m_speciesChartView, QCoreApplication::translate("ClassResults", "S&pecies"));
    m_pages->addTab(m_staysChartView, QCoreApplication::translate("ClassResults", "Stay&s"));

    m_comparePage = new ComparePage;
    m_pages->addTab(m_comparePage, QCoreApplication::translate("ClassResults", "Co&mpare"));
    // makeGamblePage sets m_gamblePage and m_gambleModel. It must run before showResults, whose
    // showGamble uses both.
    m_pages->addTab(makeGamblePage(), QCoreApplication::translate("ClassResults", "&Gamble"));

    // The list of runs not counted is rebuilt by showResults; its columns are the four labels set
    // below.
    m_problemModel = new QStandardItemModel(this);
    m_problemModel->setHorizontalHeaderLabels(
        {QCoreApplication::translate("ClassResults", "Source"), QCoreApplication::translate("ClassResults", "Player"), QCoreApplication::translate("ClassResults", "Status"), QCoreApplication::translate("ClassResults", "Reason")});
    m_problemTable = TableView(QCoreApplication::translate("ClassResults", "Runs not counted, with their reason"));
    m_problemTable->setObjectName(QStringLiteral("ProblemTable"));
    m_problemTable->setModel(m_problemModel);
    auto *problemLabel = new QLabel(QCoreApplication::translate("ClassResults", "&Not counted:"));
    problemLabel->setBuddy(m_problemTable);

    m_exportTableButton = Button(QCoreApplication::translate("ClassResults", "&Export Table..."), QCoreApplication::translate("ClassResults", "Export the class table"));
    m_exportTableButton->setObjectName(QStringLiteral("ExportTableButton"));
    m_exportChartButton = Button(QCoreApplication::translate("ClassResults", "Export C&hart..."), QCoreApplication::translate("ClassResults", "Export the chart shown as a picture"));
    m_exportChartButton->setObjectName(QStringLiteral("ExportChartButton"));
    m_exportComparisonButton = Button(QCoreApplication::translate("ClassResults", "E&xport Comparison..."), QCoreApplication::translate("ClassResults", "Export the comparison of the two fields"));
    m_exportComparisonButton->setObjectName(QStringLiteral("ExportComparisonButton"));
    m_closeButton = Button(QCoreApplication::translate("ClassResults", "Close"), QCoreApplication::translate("ClassResults", "Close"));
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));

    auto *addRow = new QHBoxLayout;
    auto *addButtons = new QVBoxLayout;
    addButtons->addWidget(m_addFilesButton);
    addButtons->addWidget(m_addFolderButton);
    addButtons->addStretch();
    addRow->addLayout(addButtons);
    addRow->addWidget(codesLabel, 0, Qt::AlignTop);
    addRow->addWidget(m_codeEdit, 1);
    addRow->addWidget(m_addCodesButton, 0, Qt::AlignTop);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->addWidget(fieldLabel);
    fieldRow->addWidget(m_fieldChooser);
    fieldRow->addSpacing(12);
    fieldRow->addWidget(m_statusLabel, 1);
    fieldRow->addWidget(m_stopButton);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(problemLabel);
    lowerLayout->addWidget(m_problemTable);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_pages);
    splitter->addWidget(lower);
    // Extra height goes three parts to the pages and one part to the not-counted list. Neither
    // side may be collapsed away, and they start at 460 and 180 pixels.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({460, 180});

    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(m_exportTableButton);
    exportRow->addWidget(m_exportChartButton);
    exportRow->addWidget(m_exportComparisonButton);
    exportRow->addStretch();
    exportRow->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(addRow);
    layout->addLayout(fieldRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(exportRow);

    connect(m_addFilesButton, &QPushButton::clicked, this, &ClassResultsWindow::chooseFiles);
    connect(m_addFolderButton, &QPushButton::clicked, this, &ClassResultsWindow::chooseFolder);
    connect(m_addCodesButton, &QPushButton::clicked, this, &ClassResultsWindow::pasteCodes);
    connect(m_stopButton, &QPushButton::clicked, this, &ClassResultsWindow::stop);
    connect(m_exportTableButton, &QPushButton::clicked, this, &ClassResultsWindow::exportTable);
    connect(m_exportChartButton, &QPushButton::clicked, this, &ClassResultsWindow::exportChart);
    connect(m_exportComparisonButton, &QPushButton::clicked, this, &ClassResultsWindow::exportComparison);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Field changes redraw the field's views. showResults blocks this signal while it refills the
    // chooser, so a rebuild calls showField only once.
    connect(m_fieldChooser, &QComboBox::currentIndexChanged, this, [this] { showField(); });
    // updateCommands runs on every tab change because the chart export depends on whether the
    // current page is a chart.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        // Coming to the Compare page starts a prediction the teacher stopped afresh.
        if (m_pages->currentWidget() == m_comparePage) {
            m_predictStopped = false;
            startPrediction();
        }
        updateCommands();
    });
    // Choosing a new pair clears an earlier stop, so startPrediction may run for the new fields.
    connect(m_comparePage, &ComparePage::fieldsChosen, this, [this] {
        m_predictStopped = false;
        showComparison();
    });

    // The commands also as keys of the window itself.
    const auto shortcut = [this](const QKeySequence &keys, void (ClassResultsWindow::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    shortcut(QKeySequence::Open, &ClassResultsWindow::chooseFiles);
    // Ctrl+Shift+O adds a folder, next to the standard Open for files.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &ClassResultsWindow::chooseFolder);
    shortcut(QKeySequence::Save, &ClassResultsWindow::exportTable);
    auto *closeAction = new QAction(this);
    // Both the platform's Close key and Escape close the window.
    closeAction->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    resize(980, 720);
    // Fills the chooser, lists and charts from the empty results and sets the first status text.
    showResults();
}

// The work under way is dropped, and waited for, by m_collating and m_predicting.
ClassResultsWindow::~ClassResultsWindow() = default;

void ClassResultsWindow::setSolveOptions(const SolveFieldsOptions &options)
{
    // Used for the next collate and prediction only; work already started keeps the copy it
    // captured.
    m_solveOptions = options;
}

bool ClassResultsWindow::isWorking() const
{
    return m_collating.busy();
}

bool ClassResultsWindow::isPredicting() const
{
    return m_predicting.busy();
}

const MeasureSummary *ClassResultsWindow::prediction(const FieldId &field) const
{
    // Null while the field has no full prediction from Predict yet.
    const auto found = m_predictions.find(field);
    return found == m_predictions.end() ? nullptr : &found->second;
}

void ClassResultsWindow::addPaths(const QStringList &paths)
{
    // Paths are queued as native-separator UTF-16 paths. If a collate is running, they wait in
    // m_pending until workDone starts the next one.
    for (const QString &path : paths)
        m_pending.paths.emplace_back(QDir::toNativeSeparators(path).toStdU16String());
    startWork();
}

void ClassResultsWindow::addCodes(const QString &text)
{
    // Blank text is ignored, so it uses no paste number.
    if (text.trimmed().isEmpty())
        return;
    // m_pastes counts from 1, so successive pastes are labelled "pasted codes 1", "pasted codes
    // 2", and so on.
    m_pending.codes.emplace_back(QCoreApplication::translate("ClassResults", "pasted codes %1").arg(++m_pastes).toStdString(), text.toStdString());
    startWork();
}

void ClassResultsWindow::startWork()
{
    // Only one collate runs at a time; adds made meanwhile gather in m_pending.
    if (isWorking() || m_pending.empty())
        return;
    m_stopped = false;
    // Reassigning after the move leaves m_pending surely empty for new adds, since a moved-from
    // object's state is not guaranteed.
    Pending work = std::move(m_pending);
    m_pending = {};
    // The worker gets copies of m_results and the options. The window keeps showing its own
    // results until workDone replaces them with the copy plus the new runs.
    m_collating.start(
        [results = m_results, work = std::move(work), options = m_solveOptions](const std::atomic<bool> &stop, const auto &) {
            return Collate(results, work.paths, work.codes, options, &stop);
        },
        [this](ClassResults results) { workDone(std::move(results)); });
    updateCommands();
}

// Replaces the results, shows them, then starts what was queued during the run. settled is emitted
// only once nothing more is being collated.
void ClassResultsWindow::workDone(ClassResults results)
{
    m_results = std::move(results);
    showResults();
    // After a stop, adds queued during that run are dropped rather than started. For example, two
    // files dropped while a folder was read, followed by Stop, are not read.
    if (m_stopped)
        m_pending = {};
    startWork();
    updateCommands();
    if (!isWorking())
        emit settled();
}

// Stops both kinds of work. m_predictStopped keeps startPrediction from restarting on its own
// until the teacher returns to Compare or chooses the fields again.
void ClassResultsWindow::stop()
{
    if (isPredicting()) {
        m_predictStopped = true;
        m_predicting.stop();
    }
    if (!isWorking())
        return;
    m_stopped = true;
    m_collating.stop();
}

void ClassResultsWindow::showResults()
{
    // The chosen field's code is remembered so the same field can be chosen again after the
    // chooser is rebuilt.
    const QString chosen = m_fieldChooser->currentData().toString();
    const bool hadChoice = m_fieldChooser->currentIndex() >= 0;
    {
        // The blocker keeps clear and addItem from firing showField for each item; showField runs
        // once at the end.
        const QSignalBlocker blocker(m_fieldChooser);
        m_fieldChooser->clear();
        for (const FieldId &fieldId : m_results.fieldOrder) {
            const FieldStanding &field = m_results.fields.at(fieldId);
            // Refused runs, the ones not read, are left out of each field's count.
            const auto runs = std::count_if(m_results.runs.begin(), m_results.runs.end(), [&fieldId](const ClassRun &run) {
                return run.reading.status != RunStatus::Refused && run.reading.field() == fieldId;
            });
            // The item shows, for example, "A1 (3 runs)", while its data holds just the code,
            // which showField and the exports use.
            m_fieldChooser->addItem(QStringLiteral("%1 (%2)").arg(Text(field.fieldCode), Counted(runs, "ClassResults", QT_TRANSLATE_N_NOOP("ClassResults", "%n run"), QT_TRANSLATE_N_NOOP("ClassResults", "%n runs"))),
                                  Text(field.fieldCode));
        }
        const int index = hadChoice ? m_fieldChooser->findData(chosen) : -1;
        // If the old field is still there it stays chosen. If it is gone, or nothing was chosen
        // before, the first field is chosen. With no fields the index is -1.
        m_fieldChooser->setCurrentIndex(index >= 0 ? index : (m_fieldChooser->count() > 0 ? 0 : -1));
    }
    m_comparePage->setFields(m_results);

    m_problemModel->removeRows(0, m_problemModel->rowCount());
    const std::vector<ClassRow> rows = ClassRows(m_results);
    // Rows pair with runs by index, and the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < m_results.runs.size() && i < rows.size(); ++i) {
        const ClassRow &row = rows[i];
        // Ok and Incomplete rows count in the class table, so only the other statuses are listed
        // as not counted.
        if (row.status == RowStatus::Ok || row.status == RowStatus::Incomplete)
            continue;
        const QString source = Text(m_results.runs[i].source);
        const bool refused = m_results.runs[i].reading.status == RunStatus::Refused;
        // A refused run shows "not read" rather than its row status text.
        const QString status = refused ? QCoreApplication::translate("ClassResults", "not read") : Text(StatusText(row));
        // A duplicate with no reason of its own gets a standard explanation.
        const QString reason = row.status == RowStatus::Duplicate && row.reason.empty()
                                   ? QCoreApplication::translate("ClassResults", "The same player, field and route as a run before it.")
                                   : Text(row.reason);
        m_problemModel->appendRow({Cell(source, source), Cell(Text(row.player), Text(row.player)),
                                   Cell(status, status), Cell(reason, reason)});
    }
    m_problemTable->resizeColumnsToContents();
    showField();
}

void ClassResultsWindow::showField()
{
    const bool chosen = m_fieldChooser->currentIndex() >= 0;
    // With no field chosen, the code is empty and the charts are drawn from an empty
    // FieldChartData.
    const std::string code = chosen ? m_fieldChooser->currentData().toString().toStdString() : std::string();
    const std::string separator = DecimalSeparator();

    m_runModel->show(m_results, code, separator);
    m_runTable->resizeColumnsToContents();

    const FieldChartData data = chosen ? ChartDataOf(m_results, code) : FieldChartData{};
    ReplaceChart(m_ratioChartView, RatioDotChart(data));
    ReplaceChart(m_costChartView, RewardCostChart(data));
    ReplaceChart(m_speciesChartView, SpeciesChart(data));
    const QString staysTitle = data.patches ? QCoreApplication::translate("ClassResults", "Visits per stay of the class, field %1").arg(data.fieldCode)
                                            : QCoreApplication::translate("ClassResults", "Field %1 has no patches: no stays").arg(data.fieldCode);
    // The stays chart gets this one field. Without patches, the title says so and the tab is
    // disabled below.
    ReplaceChart(m_staysChartView, StaysChart({&data}, {data.fieldCode}, staysTitle));
    m_pages->setTabEnabled(m_pages->indexOf(m_staysChartView), data.patches);
    // The gamble page and the comparison follow the chosen field too.
    showGamble();
    showComparison();
}

void ClassResultsWindow::showComparison()
{
    // Shows the comparison with the predictions made so far, then starts predicting any compared
    // field that lacks one.
    m_comparePage->showComparison(m_results, m_predictions);
    startPrediction();
    updateCommands();
}

void ClassResultsWindow::startPrediction()
{
    FieldId first;
    FieldId second;
    // A prediction starts only when none is running, the teacher has not stopped one, the Compare
    // page is current and it has two fields chosen.
    if (isPredicting() || m_predictStopped || m_pages->currentWidget() != m_comparePage || !m_comparePage->comparedFields(m_results, first, second))
        return;
    std::vector<FieldId> fields;
    // Fields already predicted are skipped, and comparing a field with itself predicts it once.
    for (const FieldId &field : {first, second})
        if (!prediction(field) && std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    if (fields.empty())
        return;
    // The total is set before starting, so the status reads "0 of N meadows" at once.
    m_predictProgress = {0, static_cast<int>(fields.size()) * PredictionMeadows};
    m_predicting.start(
        [fields = std::move(fields), options = m_solveOptions.solve](const std::atomic<bool> &stop, const auto &progress) {
            return Predict(fields, options, stop, progress);
        },
        [this](const Predictions &made) { predictionDone(made); },
        [this](int done, int total) {
            m_predictProgress = {done, total};
            updateCommands();
        });
    updateCommands();
}

void ClassResultsWindow::predictionDone(const Predictions &made)
{
    // New summaries are merged in; predictions of other fields are kept.
    for (const auto &[field, summary] : made)
        m_predictions[field] = summary;
    showGamble();
    showComparison();
    emit predicted();
}

QString ClassResultsWindow::readSoFar() const
{
    // Gives, for example, "12 runs read, 2 fields".
    return QCoreApplication::translate("ClassResults", "%1 read, %2")
        .arg(Counted(static_cast<qsizetype>(m_results.runs.size()), "ClassResults", QT_TRANSLATE_N_NOOP("ClassResults", "%n run"),
                     QT_TRANSLATE_N_NOOP("ClassResults", "%n runs")),
             Counted(static_cast<qsizetype>(m_results.fields.size()), "ClassResults", QT_TRANSLATE_N_NOOP("ClassResults", "%n field"),
                     QT_TRANSLATE_N_NOOP("ClassResults", "%n fields")));
}

void ClassResultsWindow::updateCommands()
{
    const bool working = isWorking();
    // The status is chosen in this order: reading, predicting, prediction stopped, reading
    // stopped, nothing added yet, then the plain count.
    m_stopButton->setEnabled(working || isPredicting());
    if (working)
        m_statusLabel->setText(Working);
    else if (isPredicting())
        m_statusLabel->setText(QCoreApplication::translate("ClassResults", "predicting: %1 of %2 meadows solved")
                                 .arg(m_predictProgress.first)
                                 .arg(m_predictProgress.second));
    else if (m_predictStopped)
        m_statusLabel->setText(QCoreApplication::translate("ClassResults", "Prediction stopped; choose the fields again to go on. ") + readSoFar());
    else if (m_stopped)
        m_statusLabel->setText(QCoreApplication::translate("ClassResults", "Stopped before the end: ") + readSoFar());
    else if (m_results.runs.empty())
        m_statusLabel->setText(QCoreApplication::translate("ClassResults", "Add run files, a folder or result codes; files may also be dropped here."));
    else
        m_statusLabel->setText(readSoFar());
    m_exportTableButton->setEnabled(!m_results.runs.empty());
    // Only the chart tabs are chart views, and a chart export also needs a chosen field.
    m_exportChartButton->setEnabled(qobject_cast<QChartView *>(m_pages->currentWidget()) && m_fieldChooser->currentIndex() >= 0);
    FieldId first;
    FieldId second;
    // The comparison export needs the Compare page to have two fields.
    m_exportComparisonButton->setEnabled(m_comparePage->comparedFields(m_results, first, second));
}

QString ClassResultsWindow::tableText() const
{
    // Numbers use the locale's decimal separator, as in the table shown.
    return Text(ClassTableText(m_results, DecimalSeparator()));
}

QString ClassResultsWindow::comparisonText() const
{
    return m_comparePage->comparisonText(m_results, m_predictions);
}

void ClassResultsWindow::chooseFiles()
{
    const QStringList files = m_desktop.fileDialogs.openFileNames(this, QCoreApplication::translate("ClassResults", "Add Run Files"), m_lastFolder,
                                                          QCoreApplication::translate("Desktop", "Run files (*.txt);;All files (*)"));
    if (files.isEmpty())
        return;
    // The folder of the first chosen file becomes the starting folder of later dialogs.
    m_lastFolder = QFileInfo(files.front()).absolutePath();
    addPaths(files);
}

void ClassResultsWindow::chooseFolder()
{
    const QString folder = m_desktop.fileDialogs.existingFolder(this, QCoreApplication::translate("ClassResults", "Add a Folder of Run Files"), m_lastFolder);
    if (folder.isEmpty())
        return;
    m_lastFolder = folder;
    // The folder path is queued as it is; Collate passes it to AddRunPath with the files.
    addPaths({folder});
}

void ClassResultsWindow::pasteCodes()
{
    addCodes(m_codeEdit->toPlainText());
    // The box is cleared after queueing, whether or not the text was blank.
    m_codeEdit->clear();
}

void ClassResultsWindow::exportTable()
{
    if (m_results.runs.empty())
        return;
    // The default name is "Class results.txt" in the last folder used.
    const QString path = m_desktop.fileDialogs.saveFileName(this, QCoreApplication::translate("ClassResults", "Export Class Table"),
                                                    QDir(m_lastFolder).filePath(QStringLiteral("Class results.txt")),
                                                    QCoreApplication::translate("Desktop", "Tab-separated text (*.txt *.tsv);;All files (*)"));
    if (path.isEmpty())
        return;
    // The write runs inside Guarded with the desktop's message boxes.
    Guarded(m_desktop.messages, [&] { WriteWholeFile(path, tableText().toUtf8()); });
}

void ClassResultsWindow::exportComparison()
{
    const QString text = comparisonText();
    // Empty text means there is no comparison to export.
    if (text.isEmpty())
        return;
    const QString name = m_comparePage->exportName();
    const QString path = m_desktop.fileDialogs.saveFileName(this, QCoreApplication::translate("ClassResults", "Export Comparison"), QDir(m_lastFolder).filePath(name),
                                                    QCoreApplication::translate("Desktop", "Tab-separated text (*.txt *.tsv);;All files (*)"));
    if (path.isEmpty())
        return;
    Guarded(m_desktop.messages, [&] { WriteWholeFile(path, text.toUtf8()); });
}

void ClassResultsWindow::exportChart()
{
    // The table, Compare and Gamble pages are not chart views, so they give null here.
    auto *view = qobject_cast<QChartView *>(m_pages->currentWidget());
    if (!view || m_fieldChooser->currentIndex() < 0)
        return;
    const QString code = m_fieldChooser->currentData().toString();
    // Field "A1" on the "&Ratios" tab gives "A1 Ratios.png": the mnemonic & is removed, then
    // FileNameSafe adjusts the name.
    const QString name = FileNameSafe(QStringLiteral("%1 %2.png").arg(code, m_pages->tabText(m_pages->currentIndex()).remove(u'&')));
    const QString path = m_desktop.fileDialogs.saveFileName(this, QCoreApplication::translate("ClassResults", "Export Chart"), QDir(m_lastFolder).filePath(name),
                                                    QCoreApplication::translate("Desktop", "PNG pictures (*.png)"));
    if (path.isEmpty())
        return;
    Guarded(m_desktop.messages, [&] {
        // The picture is encoded into memory first, so a failed encoding throws before the file is
        // touched.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!view->grab().save(&buffer, "PNG"))
            throw std::runtime_error("The chart could not be drawn as a picture");
        WriteWholeFile(path, bytes);
    });
}

void ClassResultsWindow::showEvent(QShowEvent *event)
{
    // m_placed marks that the window has been placed, so it is placed on the first show only.
    PlaceOnFirstShow(this, m_placed);
    QWidget::showEvent(event);
}

void ClassResultsWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting only drags with local files makes other drags show as refused.
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ClassResultsWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Accepting before queueing tells the source the drop was taken.
    addPaths(paths);
}

bool ClassResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_codeEdit->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast fits both event types.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!LocalFiles(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                // Returning true eats the event, so the text edit does not take the file drag as
                // text.
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!LocalFiles(drop->mimeData()).isEmpty()) {
                // A drop of files on the code box is handled as if dropped on the window.
                dropEvent(drop);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // All other events go on as usual.
    return QWidget::eventFilter(watched, event);
}

QWidget *ClassResultsWindow::makeGamblePage()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("ClassResults", text); };
    m_gamblePage = new QWidget;
    m_gamblePage->setObjectName(QStringLiteral("GamblePage"));
    auto *layout = new QVBoxLayout(m_gamblePage);
    m_gambleLine = new QLabel;
    m_gambleLine->setObjectName(QStringLiteral("GambleLine"));
    m_gambleLine->setWordWrap(true);
    m_gambleLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The gamble model is owned by the window and refilled by showGamble.
    m_gambleModel = new QStandardItemModel(this);
    m_gambleModel->setHorizontalHeaderLabels({QCoreApplication::translate("ClassResults", "Player"), QCoreApplication::translate("ClassResults", "Gamble share"), QCoreApplication::translate("ClassResults", "Total reward"), QCoreApplication::translate("ClassResults", "Need met"),
                                              QCoreApplication::translate("ClassResults", "Chance the route had")});
    QTableView *table = TableView(QCoreApplication::translate("ClassResults", "Each pupil's gamble share against the day's need"));
    table->setObjectName(QStringLiteral("GambleTable"));
    table->setModel(m_gambleModel);
    layout->addWidget(m_gambleLine);
    layout->addWidget(table, 1);
    return m_gamblePage;
}

void ClassResultsWindow::showGamble()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("ClassResults", text); };
    m_gambleModel->removeRows(0, m_gambleModel->rowCount());
    // The chosen field's standing is found by its code; with nothing chosen there is none.
    const FieldStanding *field = m_fieldChooser->currentIndex() >= 0
                                     ? FindField(m_results, m_fieldChooser->currentData().toString().toStdString())
                                     : nullptr;
    // The page is there for a field with a gamble or a day's need only.
    const bool shown = field && (field->rules.gambleSpecies() != 0 || field->rules.dayNeed() > 0);
    // The gamble tab is hidden rather than disabled when the field has no gamble or day's need.
    m_pages->setTabVisible(m_pages->indexOf(m_gamblePage), shown);
    if (!shown)
        return;
    const std::string separator = DecimalSeparator();
    const ClassGamble gamble = ClassGambleOf(m_results, field->field());
    for (const PupilGamble &pupil : gamble.pupils) {
        // Shares and chances show three decimals with the locale separator: 0.25 becomes "0,250"
        // where the separator is a comma.
        const QString share = Text(FixedDecimalText(pupil.gambleShare, 3, separator));
        const QString chance = Text(FixedDecimalText(pupil.chance, 3, separator));
        // The need column stays blank when the field sets no positive need.
        const QString met = gamble.need <= 0 ? QString() : pupil.met ? QCoreApplication::translate("ClassResults", "met") : QCoreApplication::translate("ClassResults", "not met");
        // Each cell gets its shown text and the raw value beside it.
        m_gambleModel->appendRow({Cell(Text(pupil.player), Text(pupil.player)), Cell(share, pupil.gambleShare),
                                  Cell(QString::number(pupil.reward), QVariant::fromValue(pupil.reward)), Cell(met, pupil.met),
                                  Cell(chance, pupil.chance)});
    }
    // The line also uses the field's prediction when one has been made, and gets null otherwise.
    const std::string line = ClassGambleLine(gamble, prediction(field->field()), separator);
    // An empty line means no counted run or no need, and a fixed sentence says so instead.
    m_gambleLine->setText(line.empty() ? QCoreApplication::translate("ClassResults", "No counted run on this field yet, or no day's need to meet.") : Text(line));
}
