// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routemeasures.h"
#include "desktop/classfiles.h"
#include "desktop/desktop.h"
#include "desktop/filedialogport.h"

#include "ui/backgroundwork.h"
#include "ui/classresults/comparepage.h"

#include <QWidget>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ClassTableModel;
class QChartView;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The Class Results window: runs added from files, folders, dropped files or pasted
// result codes, every one recomputed; for the chosen field a table and three charts; runs
// that do not count are listed with their reason; two fields (the conditions of an
// experiment) compared side by side, with what theory predicts. Reading, solving and
// predicting run on worker threads, so the window stays responsive; one copy, modeless,
// resizable.
class ClassResultsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ClassResultsWindow(const Desktop &desktop, QWidget *parent = nullptr);
    ~ClassResultsWindow() override;

    // How long each field's best route may be searched for; tests keep it short.
    void setSolveOptions(const SolveFieldsOptions &options);

    // Files or folders (each file directly inside), read and recomputed off this thread.
    void addPaths(const QStringList &paths);
    // Result codes, one per line, surrounding text ignored.
    void addCodes(const QString &text);
    // True while runs are read or fields solved.
    bool isWorking() const;
    // True while the best routes of the compared fields' sample meadows are sought.
    bool isPredicting() const;
    // The prediction of a field, once made (PredictionMeadows meadows, fewer when stopped).
    const MeasureSummary *prediction(const FieldId &field) const;
    const ClassResults &results() const { return m_results; }
    // The whole class as tab-separated text, ratios with this machine's decimal separator.
    QString tableText() const;
    // The Compare page as tab-separated text (ComparisonText), with the same separator.
    QString comparisonText() const;
    // The Compare table's cells hold their figure under this role (ComparePage::FigureRole).
    static constexpr int FigureRole = ComparePage::FigureRole;
    void chooseFiles();
    void chooseFolder();
    void pasteCodes();
    void exportTable();
    void exportChart();
    void exportComparison();
    void stop();

signals:
    // Every run queued so far has been read and every field solved (or the work stopped).
    void settled();
    // The prediction for the compared fields is made, or was stopped.
    void predicted();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Files dropped on the code box are added as files, not pasted there as their paths.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Desktop m_desktop;
    struct Pending
    {
        std::vector<std::filesystem::path> paths;
        std::vector<std::pair<std::string, std::string>> codes; // source name, text
        bool empty() const { return paths.empty() && codes.empty(); }
    };

    using Predictions = std::vector<std::pair<FieldId, MeasureSummary>>;

    void startWork();
    void workDone(ClassResults results);
    void showResults();
    void showField();
    void showComparison();
    // Sure thing or gamble: each pupil's gamble share against the need, on its own page.
    QWidget *makeGamblePage();
    void showGamble();
    // Predicts the compared fields not predicted yet, unless the teacher stopped that.
    void startPrediction();
    void predictionDone(const Predictions &made);
    void updateCommands();
    // "3 runs read, 1 field".
    QString readSoFar() const;

    QPushButton *m_addFilesButton = nullptr;
    QPushButton *m_addFolderButton = nullptr;
    QPlainTextEdit *m_codeEdit = nullptr;
    QPushButton *m_addCodesButton = nullptr;
    QComboBox *m_fieldChooser = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_stopButton = nullptr;
    QTabWidget *m_pages = nullptr;
    QTableView *m_runTable = nullptr;
    QChartView *m_ratioChartView = nullptr;
    QChartView *m_costChartView = nullptr;
    QChartView *m_speciesChartView = nullptr;
    QChartView *m_staysChartView = nullptr; // a field of patches: its visits per stay
    ComparePage *m_comparePage = nullptr;
    QTableView *m_problemTable = nullptr;
    QPushButton *m_exportTableButton = nullptr;
    QPushButton *m_exportChartButton = nullptr;
    QPushButton *m_exportComparisonButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    ClassResults m_results;
    Pending m_pending;
    SolveFieldsOptions m_solveOptions;
    bool m_stopped = false;
    std::map<FieldId, MeasureSummary> m_predictions;
    bool m_predictStopped = false;
    std::pair<int, int> m_predictProgress{0, 0}; // meadows solved, of how many
    ClassTableModel *m_runModel = nullptr;
    QSortFilterProxyModel *m_runProxy = nullptr;
    QStandardItemModel *m_problemModel = nullptr;
    QWidget *m_gamblePage = nullptr;
    QLabel *m_gambleLine = nullptr;
    QStandardItemModel *m_gambleModel = nullptr;
    int m_pastes = 0;
    QString m_lastFolder;
    bool m_placed = false;
    // Last, so that they end before anything their work reports to.
    BackgroundWork<ClassResults> m_collating{this};
    BackgroundWork<Predictions> m_predicting{this};
};
