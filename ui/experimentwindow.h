// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/conditions.h"
#include "core/experiment.h"
#include "core/gamble.h"
#include "core/routemeasures.h"
#include "desktop/desktop.h"
#include "ui/backgroundwork.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct GameState;
class QButtonGroup;
class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class LessonPlanWindow;

// What a prediction found: the best routes' measures under each of the two conditions.
struct ConditionPrediction
{
    MeasureSummary first;
    MeasureSummary second;
    // Each meadow's best route measured, the seed's own meadow first.
    std::vector<Measures> firstRoutes;
    std::vector<Measures> secondRoutes;
    bool cancelled = false;
};

// Works out the prediction of two conditions on the given seed; tests put in one they
// control. progress(done, total) and the cancel flag as PredictMeasures takes them.
using ConditionPredictor = std::function<ConditionPrediction(
    const ConditionPair &conditions, uint32_t seed, const std::atomic<bool> &cancel,
    const std::function<void(int, int)> &progress)>;
// Both conditions, PredictionMeadows meadows each from the seed on.
ConditionPrediction PredictConditions(const ConditionPair &conditions, uint32_t seed,
                                      const std::atomic<bool> &cancel, const std::function<void(int, int)> &progress);

// Meadow > Experiment...: the seven settings of a meadow's rules, the ready-made experiments
// (each a question, what theory says and two conditions), the seed, and the field code they
// make, to copy, to show to the class or to play at once. Predict solves the best routes of
// two conditions on a worker thread and compares their measures: a ready-made experiment's,
// or the settings shown against the standard rules. Lesson Plan... opens the chosen
// experiment's plan, with the prediction's figures for the seed shown.
class ExperimentWindow : public QWidget
{
    Q_OBJECT

public:
    ExperimentWindow(const Desktop &desktop, const GameState &game, QWidget *parent = nullptr);
    // Stops a prediction under way and waits for its worker.
    ~ExperimentWindow() override;

    // Play: the meadow of the code, to be laid out and started at once.
    void setPlayHandler(std::function<void(const FieldId &)> handler);
    // Show Field Code to the Class: the meadow of the code.
    void setShowHandler(std::function<void(const FieldId &)> handler);
    void setPredictor(ConditionPredictor predictor);

    // Shows the window, or raises it; the seed and the settings become those of the meadow
    // on the field when there is one and the window was closed.
    void Open(const std::optional<FieldId> &current);

    // The settings and the seed as the window shows them.
    FieldId field() const;
    void setField(const FieldId &field);
    // The ready-made experiment chosen in the list; -1 for none.
    int experimentIndex() const;
    void chooseExperiment(int index);
    // Sets the settings to condition 0 or 1 of the chosen experiment.
    void chooseCondition(int condition);

    bool predicting() const { return m_prediction.busy(); }
    // The chance curve of a gamble field: solving now, and the last one shown.
    bool curving() const { return m_curve.busy(); }
    const std::optional<GambleCurve> &chanceCurve() const { return m_lastCurve; }
    // The lesson plan window, once Lesson Plan... has made it.
    LessonPlanWindow *lessonPlanWindow() const { return m_planWindow.get(); }

signals:
    // A prediction ended: finished, stopped or dropped for a new one.
    void predictionEnded();
    // The chance curve ended: shown or stopped.
    void chanceCurveEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Experiment rulesOfBoxes() const;
    void settingsChanged();
    void experimentChosen();
    // What Predict would compare now, with the reason where nothing.
    ConditionChoice conditionsToPredict() const;
    void updatePredictButton();
    void showPrediction(const ConditionPair &conditions, uint32_t seed, const ConditionPrediction &prediction);
    void startPrediction();
    void openLessonPlan();
    void showLessonPlan(int experiment, uint32_t seed, const ConditionPrediction &prediction);
    void stopPrediction();
    void predictionProgress(int done, int total);
    // Sure thing or gamble: the chance to meet the need against the gamble first visits g.
    QGroupBox *makeChancePanel();
    void updateChancePanel();
    // Resizes to what the window asks, within the screen it is on.
    void fitToScreen();
    void startChanceCurve();
    void showChanceCurve(const GambleCurve &curve);

    Desktop m_desktop;
    const GameState &m_game;

    QComboBox *m_currencyBox = nullptr;
    QComboBox *m_handlingBox = nullptr;
    QComboBox *m_costFactorBox = nullptr;
    QComboBox *m_rewardsBox = nullptr;
    QComboBox *m_countsBox = nullptr;
    QComboBox *m_layoutBox = nullptr;
    QComboBox *m_visitsBox = nullptr;
    QComboBox *m_depletionBox = nullptr; // offered on a layout of patches only
    QComboBox *m_travelBox = nullptr;
    QComboBox *m_gambleBox = nullptr;
    QComboBox *m_oddsBox = nullptr; // offered with a gamble species only
    QComboBox *m_needBox = nullptr;
    QListWidget *m_experimentList = nullptr;
    QLabel *m_questionLabel = nullptr;
    QLabel *m_theoryLabel = nullptr;
    QRadioButton *m_firstCondition = nullptr;
    QRadioButton *m_secondCondition = nullptr;
    QSpinBox *m_seedBox = nullptr;
    QPushButton *m_newSeedButton = nullptr;
    QLineEdit *m_codeEdit = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_showButton = nullptr;
    QPushButton *m_playButton = nullptr;
    QPushButton *m_predictButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QLabel *m_predictReason = nullptr;
    QPushButton *m_planButton = nullptr;
    QProgressBar *m_predictProgress = nullptr;
    QLabel *m_predictLabel = nullptr;
    QTableWidget *m_predictTable = nullptr;
    QPushButton *m_closeButton = nullptr;
    QGroupBox *m_chanceGroup = nullptr;
    QPushButton *m_chanceButton = nullptr;
    QPushButton *m_chanceStopButton = nullptr;
    QProgressBar *m_chanceProgress = nullptr;
    QChartView *m_chanceView = nullptr;
    QLabel *m_chanceLabel = nullptr;
    BackgroundWork<GambleCurve> m_curve{this};
    std::optional<GambleCurve> m_lastCurve;

    std::function<void(const FieldId &)> m_play;
    std::function<void(const FieldId &)> m_show;
    ConditionPredictor m_predictor;
    BackgroundWork<ConditionPrediction> m_prediction{this};
    // The last prediction that ended whole, for the lesson plan of its experiment and seed.
    std::optional<ConditionPrediction> m_lastPrediction;
    const ReadyExperiment *m_lastReady = nullptr;
    uint32_t m_lastSeed = 0;
    // Lesson Plan... waits for the prediction it started.
    bool m_planPending = false;
    std::unique_ptr<LessonPlanWindow> m_planWindow;
    bool m_updating = false;
    bool m_placed = false;
};
