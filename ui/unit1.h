// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/experiment.h"
#include "core/run.h"
#include "desktop/desktop.h"
#include "desktop/settingsfile.h"
#include "ui/gamestate.h"

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class FieldView;
class Flight;
class FlightPacer;
class FieldCodeWindow;
class ClassResultsWindow;
class ProjectorWindow;
class ExperimentWindow;
class TForm2;
class TForm3;
class TForm5;
class TForm6;
class ReportWindow;
struct LogControls;

// Who makes the windows the main window opens for the Help and Options menus and the run
// report. main hands in the program's own (OwnWindows); a test hands in the ones it
// watches, or none: a window without a maker is never made, and its command does nothing.
struct WindowMakers
{
    std::function<std::unique_ptr<TForm2>()> about;
    std::function<std::unique_ptr<TForm3>()> help;
    std::function<std::unique_ptr<TForm5>()> soundOptions;
    std::function<std::unique_ptr<TForm6>()> dataDisplayOptions;
    std::function<std::unique_ptr<ReportWindow>()> report;
};

// The program's own windows, handed the game and the desktop's services.
WindowMakers OwnWindows(GameState &game, const Desktop &desktop);

// The main window: the field, the log, the totals and the commands of the game.
//
// Every window it opens is its own, held by a std::unique_ptr member and gone with it,
// before the game and the desktop they were handed: the About window made at start-up (a
// title picture that cannot be loaded is reported then), the Help and option windows when
// their command first opens them, the run report at the first run start, each by its maker;
// the Play Field Code, Class Results, projector and Experiment windows at their command's
// first use. The widgets inside a window belong to it by Qt parent.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Plays the game given, with the desktop's services given; the flight is paced by its
    // own Timer1 unless a pacer is given.
    TForm1(GameState &game, const Desktop &desktop, QWidget *parent = nullptr, FlightPacer *pacer = nullptr,
           WindowMakers windows = {});
    ~TForm1() override;
    // The next Reset plays this meadow instead of a new random one.
    void setPendingField(const FieldId &field);

    void FormCreate();
    void StartRun();
    void FormMouseDown(int x, int y);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Reset1Click();
    void Print1Click();
    void Exit1Click();
    void Sounds1Click();
    void DataDisplay1Click();
    // Options > Language: keeps the choice for the next start, which speaks it.
    void LanguageChosen(const Language &language);
    void Help2Click();
    void BrowserEdition1Click();
    void About1Click();
    void RunReport1Click();
    void PlayFieldCode1Click();
    void Replay1Click();
    void CopyFieldCode1Click();
    void ShowFieldCode1Click();
    void SaveRun1Click();
    void ClassResults1Click();
    void Experiment1Click();

    bool exitRequested() const { return m_exitRequested; }
    // The bee's flight as shown; under way from an accepted press until its visit is booked.
    Flight &flight() const { return *m_flight; }
    // The windows this one makes at their command's first use (none before it); each is
    // then shown or raised.
    FieldCodeWindow *fieldCodeWindow() const { return m_fieldCodeWindow.get(); }
    ClassResultsWindow *classResultsWindow() const { return m_classResultsWindow.get(); }
    ProjectorWindow *projectorWindow() const { return m_projectorWindow.get(); }
    ExperimentWindow *experimentWindow() const { return m_experimentWindow.get(); }

signals:
    // A landing booked its visit: the log, the Reset button, the field, the cues and the
    // report take it, in that order.
    void visitBooked(const Booking &booking);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const LiveFlags &flags() const { return m_desktop.settings.flags; }
    void createControls();
    void createMenu();
    void connectBookingParts();
    void nameControls();
    LogControls logControls() const;
    void requestExit();
    void reportRunStarted();
    void reportVisitBooked(bool runEnded);
    void showFieldCode();
    // Opens the projector window on a code and the meadow's picture.
    void showCodeToTheClass(const QString &code, const QImage &meadow);
    // The bee has arrived: the visit in flight is logged, shown and booked.
    void FlightLanded();
    void FlightFailed(const QString &message);
    TForm3 *help();
    TForm5 *soundOptions();
    TForm6 *dataDisplayOptions();

    GameState &m_game;
    Desktop m_desktop;

    // The controls, each under its own object name (in brackets) for tests and screen
    // readers: Reset (Button1), Exit (Button2), Foraging Data (Button3), the log
    // (RichEdit1), the field's frame (Panel1) and the field (Image1), the totals (Panel2)
    // with the values of cost (Label2) and reward (Label4) and the ratio's caption and value
    // (Label5, Label6), the field code and, under it, the experiment. The captions of cost
    // (Label1) and reward (Label3) never change.
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_dataButton = nullptr;
    QPlainTextEdit *m_logBox = nullptr;
    QFrame *m_fieldFrame = nullptr;
    FieldView *m_fieldView = nullptr;
    QFrame *m_totalsPanel = nullptr;
    QLabel *m_costValue = nullptr;
    QLabel *m_rewardValue = nullptr;
    QLabel *m_ratioCaption = nullptr;
    QLabel *m_ratioValue = nullptr;
    QLabel *m_fieldCodeLabel = nullptr;
    // Hidden under the standard rules.
    QLabel *m_experimentLabel = nullptr;
    // The menu commands that are greyed at times (SaveRun1, DataDisplay1, Replay1,
    // CopyFieldCode1, ShowFieldCode1, RunReport1); the others are named in the menu alone.
    QAction *m_saveRunAction = nullptr;
    QAction *m_dataDisplayAction = nullptr;
    QAction *m_replayAction = nullptr;
    QAction *m_copyFieldCodeAction = nullptr;
    QAction *m_showFieldCodeAction = nullptr;
    QAction *m_runReportAction = nullptr;

    WindowMakers m_makers;
    std::unique_ptr<TForm2> m_about;
    std::unique_ptr<TForm3> m_help;
    std::unique_ptr<TForm5> m_soundOptions;
    std::unique_ptr<TForm6> m_dataDisplayOptions;
    std::unique_ptr<ReportWindow> m_report;
    // A dialog over this window, so also its Qt child for placement; the member owns it.
    std::unique_ptr<FieldCodeWindow> m_fieldCodeWindow;
    std::unique_ptr<ClassResultsWindow> m_classResultsWindow;
    std::unique_ptr<ProjectorWindow> m_projectorWindow;
    std::unique_ptr<ExperimentWindow> m_experimentWindow;

    std::optional<FieldId> m_pendingField;
    // Shows the play's flights on Timer1.
    Flight *m_flight = nullptr;
    bool m_exitRequested = false;
    bool m_placed = false;
    // The height the window has grown by for the experiment label.
    int m_experimentRoom = 0;
    // The field as the run started, before the bee and used-up flowers changed it.
    QImage m_meadowPicture;
};
