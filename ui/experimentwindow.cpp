// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/experimentwindow.h"

#include "core/fieldcode.h"
#include "desktop/clipboardport.h"
#include "ui/formlook.h"
#include "ui/gamestate.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>
#include <utility>

namespace {

constexpr QLatin1String Caption{"Flitta - Experiment"};
// Marks the measure a ready-made experiment's question is about.
constexpr QStringView HeadlineMark{u"\u25B6 "};

QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value texts of one setting's choices, as ExperimentSettings writes them: each choice
// set on the standard rules in turn.
template <typename Set>
QStringList ChoiceTexts(int setting, int count, Set set)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        Experiment rules;
        set(rules, i);
        texts << fromStd(ExperimentSettings(rules)[static_cast<std::size_t>(setting)].value);
    }
    return texts;
}

QString NumberText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace

ConditionPrediction PredictConditions(const ReadyExperiment &experiment, uint32_t seed,
                                      const std::atomic<bool> &cancel, const std::function<void(int, int)> &progress)
{
    SolveOptions options;
    options.cancel = &cancel;
    const int total = 2 * PredictionMeadows;
    ConditionPrediction prediction;
    prediction.first = PredictMeasures(FieldId{seed, experiment.first}, PredictionMeadows, options,
                                       [&](int done, int) { progress(done, total); });
    if (!cancel.load())
        prediction.second = PredictMeasures(FieldId{seed, experiment.second}, PredictionMeadows, options,
                                            [&](int done, int) { progress(PredictionMeadows + done, total); });
    prediction.cancelled = cancel.load();
    return prediction;
}

ExperimentWindow::ExperimentWindow(const Desktop &desktop, const GameState &game, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_game(game)
    , m_predictor(PredictConditions)
{
    setObjectName(QStringLiteral("ExperimentForm"));
    setWindowTitle(Caption);
    setFont(FormFont());
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    // The seven settings, each a list of its choices, labelled as ExperimentSettings labels them.
    auto *settingsBox = new QGroupBox(QStringLiteral("Settings"), this);
    settingsBox->setObjectName(QStringLiteral("SettingsBox"));
    auto *form = new QFormLayout(settingsBox);
    const std::vector<SettingText> labels = ExperimentSettings(Experiment{});
    const QStringList names = {QStringLiteral("CurrencyBox"), QStringLiteral("HandlingBox"),
                               QStringLiteral("CostFactorBox"), QStringLiteral("RewardsBox"),
                               QStringLiteral("CountsBox"), QStringLiteral("LayoutBox"),
                               QStringLiteral("VisitsBox")};
    const std::array<QStringList, 7> choices = {
        ChoiceTexts(0, 2, [](Experiment &e, int i) { e.currency = static_cast<Currency>(i); }),
        ChoiceTexts(1, static_cast<int>(HandlingCosts.size()), [](Experiment &e, int i) { e.handling = i; }),
        ChoiceTexts(2, MaxCostFactor - MinCostFactor + 1,
                    [](Experiment &e, int i) { e.costFactor = MinCostFactor + i; }),
        ChoiceTexts(3, static_cast<int>(RewardTables.size()), [](Experiment &e, int i) { e.rewards = i; }),
        ChoiceTexts(4, static_cast<int>(CountsTables.size()), [](Experiment &e, int i) { e.counts = i; }),
        ChoiceTexts(5, static_cast<int>(PatchCounts.size()), [](Experiment &e, int i) { e.layout = static_cast<Layout>(i); }),
        ChoiceTexts(6, static_cast<int>(VisitChoices.size()), [](Experiment &e, int i) { e.visits = i; }),
    };
    for (std::size_t i = 0; i < SettingBoxes.size(); ++i) {
        auto *box = new QComboBox(settingsBox);
        box->setObjectName(names[static_cast<qsizetype>(i)]);
        box->addItems(choices[i]);
        const QString label = fromStd(labels[i].label);
        box->setAccessibleName(label);
        auto *caption = new QLabel(label + QLatin1Char(':'), settingsBox);
        caption->setBuddy(box);
        form->addRow(caption, box);
        connect(box, &QComboBox::currentIndexChanged, this, &ExperimentWindow::settingsChanged);
        SettingBoxes[i] = box;
    }
    CurrencyBox = SettingBoxes[0];
    HandlingBox = SettingBoxes[1];
    CostFactorBox = SettingBoxes[2];
    RewardsBox = SettingBoxes[3];
    CountsBox = SettingBoxes[4];
    LayoutBox = SettingBoxes[5];
    VisitsBox = SettingBoxes[6];
    RewardsBox->setToolTip(QStringLiteral("Reward of Azalea, Poppy, Daisy, Orchid, Rose and Camel"));
    CountsBox->setToolTip(QStringLiteral("Flowers of Azalea, Poppy, Daisy, Orchid, Rose and Camel (100 in all)"));
    top->addWidget(settingsBox, 3);

    // The ready-made experiments: a question, what theory says, and two conditions.
    auto *readyBox = new QGroupBox(QStringLiteral("Ready-made experiments"), this);
    readyBox->setObjectName(QStringLiteral("ReadyBox"));
    auto *ready = new QVBoxLayout(readyBox);
    ExperimentList = new QListWidget(readyBox);
    ExperimentList->setObjectName(QStringLiteral("ExperimentList"));
    ExperimentList->setAccessibleName(QStringLiteral("Ready-made experiments"));
    for (const ReadyExperiment &experiment : ReadyExperiments)
        ExperimentList->addItem(fromStd(experiment.name));
    // Every experiment in sight, none to scroll to.
    ExperimentList->setFixedHeight(ExperimentList->sizeHintForRow(0) * static_cast<int>(ReadyExperiments.size())
                                   + 2 * ExperimentList->frameWidth() + 4);
    ready->addWidget(ExperimentList);
    QuestionLabel = new QLabel(readyBox);
    QuestionLabel->setObjectName(QStringLiteral("QuestionLabel"));
    QuestionLabel->setWordWrap(true);
    QuestionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QuestionLabel->setAccessibleName(QStringLiteral("Question"));
    // Room for the longest question and theory, wrapped: a window never shrinks them away.
    QuestionLabel->setMinimumHeight(2 * QuestionLabel->fontMetrics().lineSpacing());
    ready->addWidget(QuestionLabel);
    TheoryLabel = new QLabel(readyBox);
    TheoryLabel->setObjectName(QStringLiteral("TheoryLabel"));
    TheoryLabel->setWordWrap(true);
    TheoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TheoryLabel->setAccessibleName(QStringLiteral("Theory"));
    TheoryLabel->setMinimumHeight(4 * TheoryLabel->fontMetrics().lineSpacing());
    ready->addWidget(TheoryLabel);
    FirstCondition = new QRadioButton(readyBox);
    FirstCondition->setObjectName(QStringLiteral("FirstCondition"));
    SecondCondition = new QRadioButton(readyBox);
    SecondCondition->setObjectName(QStringLiteral("SecondCondition"));
    auto *conditions = new QButtonGroup(this);
    conditions->addButton(FirstCondition, 0);
    conditions->addButton(SecondCondition, 1);
    ready->addWidget(FirstCondition);
    ready->addWidget(SecondCondition);
    ready->addStretch(1);
    connect(conditions, &QButtonGroup::idClicked, this, &ExperimentWindow::chooseCondition);
    connect(ExperimentList, &QListWidget::currentRowChanged, this, &ExperimentWindow::experimentChosen);
    top->addWidget(readyBox, 4);
    // The question and the theory wrap; the room for them grows with the window.
    outer->setStretch(0, 1);

    // The seed, the code the settings and the seed make, and what can be done with it.
    auto *codeGrid = new QGridLayout;
    outer->addLayout(codeGrid);
    SeedBox = new QSpinBox(this);
    SeedBox->setObjectName(QStringLiteral("SeedBox"));
    SeedBox->setRange(0, static_cast<int>(FieldSeedLimit - 1));
    SeedBox->setAccessibleName(QStringLiteral("Seed"));
    auto *seedCaption = new QLabel(QStringLiteral("Seed:"), this);
    seedCaption->setBuddy(SeedBox);
    NewSeedButton = new QPushButton(QStringLiteral("New Seed"), this);
    NewSeedButton->setObjectName(QStringLiteral("NewSeedButton"));
    NewSeedButton->setAccessibleDescription(QStringLiteral("Choose a new random meadow for the same settings"));
    codeGrid->addWidget(seedCaption, 0, 0);
    codeGrid->addWidget(SeedBox, 0, 1);
    codeGrid->addWidget(NewSeedButton, 0, 2);
    connect(SeedBox, &QSpinBox::valueChanged, this, &ExperimentWindow::settingsChanged);
    connect(NewSeedButton, &QPushButton::clicked, this, [this] { SeedBox->setValue(static_cast<int>(m_game.FreshFieldSeed())); });

    CodeEdit = new QLineEdit(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setReadOnly(true);
    CodeEdit->setAccessibleName(QStringLiteral("Field code"));
    auto *codeCaption = new QLabel(QStringLiteral("Field code:"), this);
    codeCaption->setBuddy(CodeEdit);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CopyButton->setAccessibleDescription(QStringLiteral("Copy the field code to the clipboard"));
    codeGrid->addWidget(codeCaption, 1, 0);
    codeGrid->addWidget(CodeEdit, 1, 1);
    codeGrid->addWidget(CopyButton, 1, 2);
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setWordWrap(true);
    NameLabel->setAccessibleName(QStringLiteral("Experiment"));
    codeGrid->addWidget(NameLabel, 2, 1, 1, 2);
    codeGrid->setColumnStretch(1, 1);

    auto *actions = new QHBoxLayout;
    outer->addLayout(actions);
    ShowButton = new QPushButton(QStringLiteral("Show Field Code to the Class"), this);
    ShowButton->setObjectName(QStringLiteral("ShowButton"));
    PlayButton = new QPushButton(QStringLiteral("Play"), this);
    PlayButton->setObjectName(QStringLiteral("PlayButton"));
    PlayButton->setAccessibleDescription(QStringLiteral("Lay out this meadow and begin a run on it"));
    PredictButton = new QPushButton(QStringLiteral("Predict"), this);
    PredictButton->setObjectName(QStringLiteral("PredictButton"));
    PredictButton->setAccessibleDescription(
        QStringLiteral("Solve the best routes of both conditions on 20 meadows each and compare their measures"));
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setAccessibleDescription(QStringLiteral("Stop the prediction"));
    StopButton->setEnabled(false);
    actions->addWidget(ShowButton);
    actions->addWidget(PlayButton);
    actions->addStretch(1);
    actions->addWidget(PredictButton);
    actions->addWidget(StopButton);
    connect(CopyButton, &QPushButton::clicked, this, [this] { m_desktop.clipboard.setText(CodeEdit->text()); });
    connect(ShowButton, &QPushButton::clicked, this, [this] {
        if (m_show)
            m_show(field());
    });
    connect(PlayButton, &QPushButton::clicked, this, [this] {
        if (m_play)
            m_play(field());
    });
    connect(PredictButton, &QPushButton::clicked, this, &ExperimentWindow::startPrediction);
    connect(StopButton, &QPushButton::clicked, this, &ExperimentWindow::stopPrediction);

    // The prediction: the best routes' measures under each condition, side by side.
    PredictProgress = new QProgressBar(this);
    PredictProgress->setObjectName(QStringLiteral("PredictProgress"));
    PredictProgress->setAccessibleName(QStringLiteral("Prediction progress"));
    PredictProgress->setRange(0, 2 * PredictionMeadows);
    PredictProgress->setValue(0);
    outer->addWidget(PredictProgress);
    PredictLabel = new QLabel(this);
    PredictLabel->setObjectName(QStringLiteral("PredictLabel"));
    PredictLabel->setWordWrap(true);
    outer->addWidget(PredictLabel);
    PredictTable = new QTableWidget(MeasureCount, 3, this);
    PredictTable->setObjectName(QStringLiteral("PredictTable"));
    PredictTable->setAccessibleName(QStringLiteral("Prediction"));
    PredictTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PredictTable->setTabKeyNavigation(false);
    PredictTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    PredictTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PredictTable->verticalHeader()->setDefaultSectionSize(PredictTable->fontMetrics().height() + 6);
    for (int m = 0; m < MeasureCount; ++m) {
        auto *name = new QTableWidgetItem(fromStd(MeasureName(static_cast<Measure>(m))));
        name->setToolTip(fromStd(MeasureMeaning(static_cast<Measure>(m))));
        PredictTable->setVerticalHeaderItem(m, name);
    }
    PredictTable->setHorizontalHeaderLabels(
        {QStringLiteral("A mean"), QStringLiteral("B mean"), QStringLiteral("B - A")});
    // Room for every measure's row without scrolling.
    PredictTable->setFixedHeight(PredictTable->horizontalHeader()->sizeHint().height()
                                 + MeasureCount * PredictTable->verticalHeader()->defaultSectionSize()
                                 + 2 * PredictTable->frameWidth() + 6);
    outer->addWidget(PredictTable);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    closeRow->addWidget(CloseButton);
    outer->addLayout(closeRow);

    SeedBox->setValue(static_cast<int>(m_game.FreshFieldSeed()));
    chooseExperiment(-1);
    settingsChanged();
    resize(780, sizeHint().height());
}

ExperimentWindow::~ExperimentWindow()
{
    if (m_watcher) {
        m_cancel->store(true);
        m_watcher->waitForFinished();
    }
}

void ExperimentWindow::setPlayHandler(std::function<void(const FieldId &)> handler)
{
    m_play = std::move(handler);
}

void ExperimentWindow::setShowHandler(std::function<void(const FieldId &)> handler)
{
    m_show = std::move(handler);
}

void ExperimentWindow::setPredictor(ConditionPredictor predictor)
{
    m_predictor = predictor ? std::move(predictor) : ConditionPredictor(PredictConditions);
}

void ExperimentWindow::Open(const std::optional<FieldId> &current)
{
    if (!isVisible() && current) {
        // A meadow of a ready-made condition opens with its experiment chosen.
        int condition = 0;
        const ReadyExperiment *ready = current->rules.isDefault() ? nullptr : ReadyExperimentOf(current->rules, &condition);
        if (ready)
            chooseExperiment(static_cast<int>(ready - ReadyExperiments.data()));
        setField(*current);
    }
    ShowOrRaiseWindow(this);
}

Experiment ExperimentWindow::rulesOfBoxes() const
{
    Experiment rules;
    rules.currency = static_cast<Currency>(CurrencyBox->currentIndex());
    rules.handling = HandlingBox->currentIndex();
    rules.costFactor = MinCostFactor + CostFactorBox->currentIndex();
    rules.rewards = RewardsBox->currentIndex();
    rules.counts = CountsBox->currentIndex();
    rules.layout = static_cast<Layout>(LayoutBox->currentIndex());
    rules.visits = VisitsBox->currentIndex();
    return rules;
}

FieldId ExperimentWindow::field() const
{
    return FieldId{static_cast<uint32_t>(SeedBox->value()), rulesOfBoxes()};
}

void ExperimentWindow::setField(const FieldId &field)
{
    {
        const QSignalBlocker seedBlocker(SeedBox);
        m_updating = true;
        SeedBox->setValue(static_cast<int>(field.seed));
        CurrencyBox->setCurrentIndex(static_cast<int>(field.rules.currency));
        HandlingBox->setCurrentIndex(field.rules.handling);
        CostFactorBox->setCurrentIndex(field.rules.costFactor - MinCostFactor);
        RewardsBox->setCurrentIndex(field.rules.rewards);
        CountsBox->setCurrentIndex(field.rules.counts);
        LayoutBox->setCurrentIndex(static_cast<int>(field.rules.layout));
        VisitsBox->setCurrentIndex(field.rules.visits);
        m_updating = false;
    }
    settingsChanged();
}

int ExperimentWindow::experimentIndex() const
{
    return ExperimentList->currentRow();
}

void ExperimentWindow::chooseExperiment(int index)
{
    ExperimentList->setCurrentRow(index);
    experimentChosen();
}

void ExperimentWindow::experimentChosen()
{
    const int index = experimentIndex();
    const bool chosen = index >= 0 && index < static_cast<int>(ReadyExperiments.size());
    if (chosen) {
        const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
        QuestionLabel->setText(QStringLiteral("Question: ") + fromStd(experiment.question));
        TheoryLabel->setText(QStringLiteral("Theory: ") + fromStd(experiment.theory));
        FirstCondition->setText(QStringLiteral("A: ") + fromStd(experiment.firstName));
        SecondCondition->setText(QStringLiteral("B: ") + fromStd(experiment.secondName));
    } else {
        QuestionLabel->setText(QStringLiteral("Choose a ready-made experiment, or set the settings of your own."));
        TheoryLabel->clear();
    }
    FirstCondition->setVisible(chosen);
    SecondCondition->setVisible(chosen);
    PredictButton->setEnabled(chosen && !predicting());
    settingsChanged();
}

void ExperimentWindow::chooseCondition(int condition)
{
    const int index = experimentIndex();
    if (index < 0 || index >= static_cast<int>(ReadyExperiments.size()))
        return;
    const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
    setField(FieldId{field().seed, condition == 0 ? experiment.first : experiment.second});
}

void ExperimentWindow::settingsChanged()
{
    if (m_updating)
        return;
    const FieldId fieldId = field();
    CodeEdit->setText(fromStd(EncodeFieldCode(fieldId)));
    const std::string name = ExperimentName(fieldId.rules);
    NameLabel->setText(name.empty() ? QStringLiteral("Standard rules")
                                    : fromStd(name) + QStringLiteral(": ") + fromStd(ExperimentSummary(fieldId.rules)));
    // The condition buttons follow the settings: checked while the settings are that condition's.
    const int index = experimentIndex();
    int condition = -1;
    if (index >= 0 && index < static_cast<int>(ReadyExperiments.size())) {
        const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
        condition = fieldId.rules == experiment.first ? 0 : fieldId.rules == experiment.second ? 1 : -1;
    }
    QButtonGroup *group = FirstCondition->group();
    group->setExclusive(false);
    FirstCondition->setChecked(condition == 0);
    SecondCondition->setChecked(condition == 1);
    group->setExclusive(true);
}

void ExperimentWindow::startPrediction()
{
    const int index = experimentIndex();
    if (predicting() || index < 0 || index >= static_cast<int>(ReadyExperiments.size()))
        return;
    const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
    const uint32_t seed = field().seed;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    PredictTable->clearContents();
    PredictProgress->setValue(0);
    PredictLabel->setText(QStringLiteral("Solving the best routes of %1 meadows per condition from seed %2 ...")
                              .arg(PredictionMeadows)
                              .arg(seed));
    PredictButton->setEnabled(false);
    StopButton->setEnabled(true);
    StopButton->setFocus();

    m_watcher = new QFutureWatcher<ConditionPrediction>(this);
    connect(m_watcher, &QFutureWatcher<ConditionPrediction>::finished, this, [this, index] {
        QFutureWatcher<ConditionPrediction> *watcher = std::exchange(m_watcher, nullptr);
        watcher->deleteLater();
        const ConditionPrediction prediction = watcher->result();
        StopButton->setEnabled(false);
        PredictButton->setEnabled(experimentIndex() >= 0);
        if (prediction.cancelled) {
            PredictLabel->setText(QStringLiteral("Prediction stopped."));
        } else {
            showPrediction(ReadyExperiments[static_cast<std::size_t>(index)], prediction);
        }
        if (PredictButton->isEnabled())
            PredictButton->setFocus();
        emit predictionEnded();
    });
    // The worker's progress comes back to this window's thread; it is dropped once the window is gone.
    auto progress = [this](int done, int total) {
        QMetaObject::invokeMethod(this, [this, done, total] { predictionProgress(done, total); }, Qt::QueuedConnection);
    };
    m_watcher->setFuture(QtConcurrent::run([predictor = m_predictor, &experiment, seed, cancel, progress] {
        return predictor(experiment, seed, *cancel, progress);
    }));
}

void ExperimentWindow::stopPrediction()
{
    if (!m_watcher)
        return;
    m_cancel->store(true);
    StopButton->setEnabled(false);
    PredictLabel->setText(QStringLiteral("Stopping ..."));
}

void ExperimentWindow::predictionProgress(int done, int total)
{
    if (!m_watcher)
        return;
    PredictProgress->setMaximum(total);
    PredictProgress->setValue(done);
}

void ExperimentWindow::showPrediction(const ReadyExperiment &experiment, const ConditionPrediction &prediction)
{
    PredictProgress->setValue(PredictProgress->maximum());
    PredictTable->setHorizontalHeaderLabels({QStringLiteral("A: ") + fromStd(experiment.firstName),
                                             QStringLiteral("B: ") + fromStd(experiment.secondName),
                                             QStringLiteral("B - A")});
    for (int m = 0; m < MeasureCount; ++m) {
        const auto measure = static_cast<Measure>(m);
        const bool headline = MeasureName(measure) == experiment.measure;
        const double a = prediction.first.mean[static_cast<std::size_t>(m)];
        const double b = prediction.second.mean[static_cast<std::size_t>(m)];
        QTableWidgetItem *name = PredictTable->verticalHeaderItem(m);
        name->setText((headline ? HeadlineMark.toString() : QString()) + fromStd(MeasureName(measure)));
        QFont font = PredictTable->font();
        font.setBold(headline);
        name->setFont(font);
        const std::array<double, 3> values = {a, b, b - a};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(NumberText(values[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFont(font);
            PredictTable->setItem(m, c, item);
        }
    }
    PredictLabel->setText(
        QStringLiteral("Best routes on %1 + %2 meadows. %3 marks the measure the question is about: %4.")
            .arg(prediction.first.count)
            .arg(prediction.second.count)
            .arg(HeadlineMark.trimmed(), fromStd(experiment.measure)));
}

void ExperimentWindow::showEvent(QShowEvent *event)
{
    PlaceOnFirstShow(this, m_placed);
    QWidget::showEvent(event);
}

void ExperimentWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
