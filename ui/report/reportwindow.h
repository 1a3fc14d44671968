// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"
#include "ui/report/reportfigures.h"
#include "ui/report/reportsolver.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

struct GameState;
class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QTableWidget;
class ReportMap;
class ReportStays;

// The run report: the run beside the rule foragers and the best route of its meadow, as a
// map, gain curves, visit-by-visit bars and a table, with PNG and clipboard export. One
// copy, created hidden at start-up and kept for the program's life; closing only hides it.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    ReportWindow(const Desktop &desktop, const GameState &game, QWidget *parent = nullptr);
    ~ReportWindow() override;

    // Right after a run start has laid out its meadow and drawn it: takes the meadow, its
    // picture and code, and starts solving its best route.
    void RunStarted();
    // After a visit has been booked and everything its handler does is done; at the end of
    // the run the window opens by itself unless the player switched that off.
    void VisitBooked(bool runEnded);
    // The Run Report command: raises the window when it is on show, shows it otherwise.
    void ShowOrRaise();

    // Tests replace the solver.
    ReportSolver &solver() { return m_solver; }

    // What Copy puts on the clipboard.
    QString tableText() const;
    // Map, charts and table as one picture, as Save as PNG writes it.
    QImage picture();
    // The file name Save as PNG suggests, in the user's pictures folder.
    QString suggestedFilePath() const;
    QString fieldCode() const { return m_fieldCode; }
    const std::optional<ReportRoutes> &routes() const { return m_routes; }


    void SavePngClick();
    void CopyTableClick();
    void CopyResultCodeClick();
    void OpenAtRunEndClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape hides the window; the copy key copies the table, as the Copy button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void solved(int32_t run, const BestRoute &best);
    void refresh();
    void refreshTable();
    // On a gamble field: which gambles paid and the chance the route had to meet the need.
    void refreshGambleLines();
    void refreshGainChart();
    void refreshVisitChart();
    void refreshResultCode();
    void showForager(ReportForager forager, bool shown);

    Desktop m_desktop;
    const GameState &m_game;

    ReportMap *m_map = nullptr;
    ReportStays *m_stays = nullptr;
    QChartView *m_gainChart = nullptr;
    QChartView *m_visitChart = nullptr;
    QTableWidget *m_table = nullptr;
    // The proof line, "working..." while the solver runs, beside the busy bar.
    QLabel *m_gambleLabel = nullptr;
    QLabel *m_proofLabel = nullptr;
    QProgressBar *m_busyBar = nullptr;
    QLineEdit *m_resultCode = nullptr;
    QPushButton *m_copyResultCodeButton = nullptr;
    QPushButton *m_savePngButton = nullptr;
    QPushButton *m_copyTableButton = nullptr;
    QCheckBox *m_openAtRunEndBox = nullptr;

    ReportSolver m_solver;
    std::optional<ReportRoutes> m_routes;
    QImage m_field;
    QString m_fieldCode;
    int32_t m_run = 0;
    QWidget *m_picture = nullptr;
    QChart *m_gain = nullptr;
    QChart *m_visits = nullptr;
    std::array<QLineSeries *, ReportForagerCount> m_gainSeries{};
    bool m_stale = true;
    bool m_placed = false;
};
