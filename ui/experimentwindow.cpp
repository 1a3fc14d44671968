// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/experimentwindow.h"

#include "core/fieldcode.h"
#include "core/lessonplan.h"
#include "desktop/clipboardport.h"
#include "ui/formlook.h"
#include "ui/gamestate.h"
#include "ui/lessonplanwindow.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QScatterSeries>
#include <QValueAxis>
#include <QLineSeries>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// As large as what it holds asks, so that it scrolls only where the screen is smaller.
class ContentScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // Asks for the room the content wants plus the frame on both sides and the vertical scroll
    // bar's width, so the content keeps its full width even when the bar shows. For example, a 600
    // by 900 content with a 1-pixel frame and a 15-pixel bar asks for 617 by 902.
    QSize sizeHint() const override
    {
        // Before setWidget there is no content to measure, so the plain scroll area's hint stands.
        if (!widget())
            return QScrollArea::sizeHint();
        // frameWidth is one side's frame; the hint needs both sides, hence twice it.
        const int frame = 2 * frameWidth();
        QSize content = widget()->sizeHint();
        // Wrapped labels are as tall as the width they get: ask at the width the hint gives.
        if (widget()->hasHeightForWidth())
            content.setHeight(std::max(content.height(), widget()->heightForWidth(content.width())));
        // Only the width gets the scroll bar's room: the height is what the content asks, and
        // where the screen is lower the window is bounded by fitToScreen and the bar takes over.
        return content + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
    // What it holds changed its layout: its own hints follow.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A LayoutRequest from the content means its hints may have changed; updateGeometry makes
        // the enclosing layout ask sizeHint and minimumSizeHint again. Events of other watched
        // objects pass straight to the base.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    // Never narrower than what it holds: it scrolls up and down only.
    QSize minimumSizeHint() const override
    {
        // The base's minimum height is kept, so the window can still be made lower than the
        // content and scroll.
        const QSize least = QScrollArea::minimumSizeHint();
        // With no content the base's minimum stands on its own.
        if (!widget())
            return least;
        // The width is the content's least width plus both frame sides and the scroll bar, so no
        // horizontal bar is ever needed; the horizontal bar is also switched off where the area is
        // made.
        return {widget()->minimumSizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(), least.height()};
    }
};

// QT_TRANSLATE_NOOP only marks the text for translation under the "Experiment" context; the text
// is looked up when the title is set, with that same context.
constexpr QLatin1String Caption{QT_TRANSLATE_NOOP("Experiment", "Flitta - Experiment")};
// Marks the measure a ready-made experiment's question is about.
constexpr QStringView HeadlineMark{u"\u25B6 "};

// Takes the view's length explicitly, so the text needs no terminating null and may be a slice of
// a longer string.
QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Two decimals in the user's locale, for the prediction table; 0.5 shows as 0.50, with a decimal
// comma where the locale uses one.
QString NumberText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace

// Runs the two conditions one after the other on the same seed, each on PredictionMeadows meadows,
// and reports progress over both as one count. With N meadows per condition, the fifth meadow of
// the second condition reports N + 5 of 2N.
ConditionPrediction PredictConditions(const ConditionPair &conditions, uint32_t seed,
                                      const std::atomic<bool> &cancel, const std::function<void(int, int)> &progress)
{
    // The solver gets the shared stop flag, so Stop reaches into a solve under way.
    SolveOptions options;
    options.cancel = &cancel;
    const int total = 2 * PredictionMeadows;
    ConditionPrediction prediction;
    // The solved routes go into firstRoutes as well as the summary; the lesson plan is later made
    // from those routes.
    prediction.first = PredictMeasures(FieldId{seed, conditions.first}, PredictionMeadows, options,
                                       [&](int done, int) { progress(done, total); }, &prediction.firstRoutes);
    // A stop during the first condition skips the second entirely, which keeps its default value.
    if (!cancel.load())
        prediction.second = PredictMeasures(FieldId{seed, conditions.second}, PredictionMeadows, options,
                                            [&](int done, int) { progress(PredictionMeadows + done, total); },
                                            &prediction.secondRoutes);
    // Read once more after the second run, so a stop that came during it also marks the prediction
    // as cancelled.
    prediction.cancelled = cancel.load();
    return prediction;
}

// m_predictor starts on PredictConditions; setPredictor can swap in another before a prediction is
// started.
ExperimentWindow::ExperimentWindow(const Desktop &desktop, const GameState &game, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_game(game)
    , m_predictor(PredictConditions)
{
    setObjectName(QStringLiteral("ExperimentForm"));
    setWindowTitle(QCoreApplication::translate("Experiment", Caption.data()));
    setFont(FormFont());
    // The outer layout holds only the scroll area and the Close row, so Close stays in sight
    // however the content scrolls.
    auto *outer = new QVBoxLayout(this);
    // All but the Close button in a scroll area: on a screen lower than the window it scrolls.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ExperimentContent"));
    // Two columns, so that the window is wide rather than tall: the settings, the code and the
    // prediction's table on the left; the ready-made experiments and the chance curve on the right.
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    auto *side = new QVBoxLayout;
    // Stretch factors 3 and 2 share out extra width between the left and right columns in that
    // ratio.
    columns->addLayout(inner, 3);
    columns->addLayout(side, 2);

    // The twelve settings, each a list of its choices, labelled as the core labels them; patches
    // that run dry and travel only mean something on a layout of patches, the gamble's odds only
    // with a gamble species.
    auto *settingsBox = new QGroupBox(QCoreApplication::translate("Experiment", "Settings"), this);
    settingsBox->setObjectName(QStringLiteral("SettingsBox"));
    // Two columns of six, so that the window with the chance curve fits a 720-pixel screen.
    auto *form = new QGridLayout(settingsBox);
    // Columns 1 and 3 hold the lists and take the extra width; columns 0 and 2 hold the captions
    // and keep their own width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    // The order of the core's settings must match the object names below and the boxes array: box
    // i is named names[i], and rulesOfBoxes and setField read and write each box by the member it
    // is assigned to. settings.at(i) throws std::out_of_range if the core gives fewer than twelve.
    const std::vector<SettingChoices> settings = AllSettingChoices();
    const QStringList names = {QStringLiteral("CurrencyBox"), QStringLiteral("HandlingBox"),
                               QStringLiteral("CostFactorBox"), QStringLiteral("RewardsBox"),
                               QStringLiteral("CountsBox"), QStringLiteral("LayoutBox"),
                               QStringLiteral("VisitsBox"), QStringLiteral("DepletionBox"),
                               QStringLiteral("TravelBox"), QStringLiteral("GambleBox"),
                               QStringLiteral("OddsBox"), QStringLiteral("NeedBox")};
    std::array<QComboBox *, 12> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto *box = new QComboBox(settingsBox);
        // Each list's index is the setting's value as the core numbers its choices; rulesOfBoxes
        // turns indexes back into rules, with the cost factor offset by MinCostFactor.
        box->setObjectName(names[static_cast<qsizetype>(i)]);
        for (const SettingChoice &choice : settings.at(i).choices)
            box->addItem(fromStd(choice.text));
        const QString label = fromStd(settings.at(i).label);
        box->setAccessibleName(label);
        auto *caption = new QLabel(label + QLatin1Char(':'), settingsBox);
        caption->setBuddy(box);
        // Fills the left pair of columns first: i = 7 gives row 1 and column 2, so the caption
        // sits in column 2 and the list in column 3; i from 0 to 5 is on the left, 6 to 11 on the
        // right.
        const int row = static_cast<int>(i % 6);
        const int column = static_cast<int>(i / 6) * 2;
        form->addWidget(caption, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        form->addWidget(box, row, column + 1);
        // Connected only after the items are added, so filling a list does not already run
        // settingsChanged; later changes made by the code itself are held back by m_updating.
        connect(box, &QComboBox::currentIndexChanged, this, &ExperimentWindow::settingsChanged);
        boxes[i] = box;
    }
    // The fixed indexes tie each member to its setting in AllSettingChoices' order.
    m_currencyBox = boxes[0];
    m_handlingBox = boxes[1];
    m_costFactorBox = boxes[2];
    m_rewardsBox = boxes[3];
    m_countsBox = boxes[4];
    m_layoutBox = boxes[5];
    m_visitsBox = boxes[6];
    m_depletionBox = boxes[7];
    m_travelBox = boxes[8];
    m_gambleBox = boxes[9];
    m_oddsBox = boxes[10];
    m_needBox = boxes[11];
    m_gambleBox->setToolTip(QCoreApplication::translate("Experiment", "A first visit to a flower of this species pays by chance, with the same mean as its reward"));
    m_oddsBox->setToolTip(QCoreApplication::translate("Experiment", "How often a gamble pays, and how much it pays then (with a gamble species only)"));
    m_needBox->setToolTip(QCoreApplication::translate("Experiment", "The total reward the bee must reach in the run"));
    // The odds, depletion and travel lists start greyed out; settingsChanged enables them on a
    // gamble species or a clumped layout.
    m_oddsBox->setEnabled(false);
    m_depletionBox->setToolTip(QCoreApplication::translate("Experiment", "Each first visit in a patch pays this share of the one before (a clumped layout only)"));
    m_travelBox->setToolTip(QCoreApplication::translate("Experiment", "Added to the cost of a flight into another patch (a clumped layout only)"));
    m_depletionBox->setEnabled(false);
    m_travelBox->setEnabled(false);
    m_rewardsBox->setToolTip(QCoreApplication::translate("Experiment", "Reward of Azalea, Poppy, Daisy, Orchid, Rose and Camel"));
    m_countsBox->setToolTip(QCoreApplication::translate("Experiment", "Flowers of Azalea, Poppy, Daisy, Orchid, Rose and Camel (100 in all)"));
    inner->addWidget(settingsBox);

    // The ready-made experiments: a question, what theory says, and two conditions.
    auto *readyBox = new QGroupBox(QCoreApplication::translate("Experiment", "Ready-made experiments"), this);
    readyBox->setObjectName(QStringLiteral("ReadyBox"));
    auto *ready = new QVBoxLayout(readyBox);
    m_experimentList = new QListWidget(readyBox);
    m_experimentList->setObjectName(QStringLiteral("ExperimentList"));
    m_experimentList->setAccessibleName(QCoreApplication::translate("Experiment", "Ready-made experiments"));
    // Names are translated under the "Experiment" context, the same context their questions and
    // theories use in experimentChosen.
    for (const ReadyExperiment &experiment : ReadyExperiments)
        m_experimentList->addItem(fromStd(Translate("Experiment", experiment.name.data())));
    // Every experiment in sight, none to scroll to.
    m_experimentList->setFixedHeight(m_experimentList->sizeHintForRow(0) * static_cast<int>(ReadyExperiments.size())
                                   + 2 * m_experimentList->frameWidth() + 4);
    ready->addWidget(m_experimentList);
    m_questionLabel = new QLabel(readyBox);
    m_questionLabel->setObjectName(QStringLiteral("QuestionLabel"));
    m_questionLabel->setWordWrap(true);
    m_questionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_questionLabel->setAccessibleName(QCoreApplication::translate("Experiment", "Question"));
    // Room for the longest question and theory, wrapped: a window never shrinks them away.
    m_questionLabel->setMinimumHeight(2 * m_questionLabel->fontMetrics().lineSpacing());
    ready->addWidget(m_questionLabel);
    m_theoryLabel = new QLabel(readyBox);
    m_theoryLabel->setObjectName(QStringLiteral("TheoryLabel"));
    m_theoryLabel->setWordWrap(true);
    m_theoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_theoryLabel->setAccessibleName(QCoreApplication::translate("Experiment", "Theory"));
    m_theoryLabel->setMinimumHeight(4 * m_theoryLabel->fontMetrics().lineSpacing());
    ready->addWidget(m_theoryLabel);
    m_firstCondition = new QRadioButton(readyBox);
    m_firstCondition->setObjectName(QStringLiteral("FirstCondition"));
    m_secondCondition = new QRadioButton(readyBox);
    m_secondCondition->setObjectName(QStringLiteral("SecondCondition"));
    // The ids 0 and 1 reach chooseCondition through idClicked: 0 lays out the first condition, 1
    // the second.
    auto *conditions = new QButtonGroup(this);
    conditions->addButton(m_firstCondition, 0);
    conditions->addButton(m_secondCondition, 1);
    ready->addWidget(m_firstCondition);
    ready->addWidget(m_secondCondition);
    ready->addStretch(1);
    // idClicked fires on the user's click only, not on setChecked, so settingsChanged checking a
    // button does not lay out a condition again.
    connect(conditions, &QButtonGroup::idClicked, this, &ExperimentWindow::chooseCondition);
    connect(m_experimentList, &QListWidget::currentRowChanged, this, &ExperimentWindow::experimentChosen);
    // The question and the theory wrap; the room for them grows with the window.
    side->addWidget(readyBox, 1);

    // The seed, the code the settings and the seed make, and what can be done with it.
    auto *codeGrid = new QGridLayout;
    inner->addLayout(codeGrid);
    m_seedBox = new QSpinBox(this);
    m_seedBox->setObjectName(QStringLiteral("SeedBox"));
    // Seeds run from 0 to FieldSeedLimit - 1, each one a different meadow under the same rules.
    m_seedBox->setRange(0, static_cast<int>(FieldSeedLimit - 1));
    m_seedBox->setAccessibleName(QCoreApplication::translate("Experiment", "Seed"));
    auto *seedCaption = new QLabel(QCoreApplication::translate("Experiment", "Seed:"), this);
    seedCaption->setBuddy(m_seedBox);
    m_newSeedButton = new QPushButton(QCoreApplication::translate("Experiment", "New Seed"), this);
    m_newSeedButton->setObjectName(QStringLiteral("NewSeedButton"));
    m_newSeedButton->setAccessibleDescription(QCoreApplication::translate("Experiment", "Choose a new random meadow for the same settings"));
    codeGrid->addWidget(seedCaption, 0, 0);
    codeGrid->addWidget(m_seedBox, 0, 1);
    codeGrid->addWidget(m_newSeedButton, 0, 2);
    connect(m_seedBox, &QSpinBox::valueChanged, this, &ExperimentWindow::settingsChanged);
    // setValue emits valueChanged only when the seed differs, which runs settingsChanged and so
    // refreshes the code; if the fresh seed equals the current one nothing changes.
    connect(m_newSeedButton, &QPushButton::clicked, this, [this] { m_seedBox->setValue(static_cast<int>(m_game.FreshFieldSeed())); });

    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName(QStringLiteral("CodeEdit"));
    // Read-only: its text is written only by settingsChanged, always the encoding of field().
    m_codeEdit->setReadOnly(true);
    m_codeEdit->setAccessibleName(QCoreApplication::translate("Experiment", "Field code"));
    auto *codeCaption = new QLabel(QCoreApplication::translate("Experiment", "Field code:"), this);
    codeCaption->setBuddy(m_codeEdit);
    m_copyButton = new QPushButton(QCoreApplication::translate("Experiment", "Copy"), this);
    m_copyButton->setObjectName(QStringLiteral("CopyButton"));
    m_copyButton->setAccessibleDescription(QCoreApplication::translate("Experiment", "Copy the field code to the clipboard"));
    codeGrid->addWidget(codeCaption, 1, 0);
    codeGrid->addWidget(m_codeEdit, 1, 1);
    codeGrid->addWidget(m_copyButton, 1, 2);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("NameLabel"));
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setAccessibleName(QCoreApplication::translate("Experiment", "Experiment"));
    codeGrid->addWidget(m_nameLabel, 2, 1, 1, 2);
    codeGrid->setColumnStretch(1, 1);

    auto *actions = new QHBoxLayout;
    inner->addLayout(actions);
    m_showButton = new QPushButton(QCoreApplication::translate("Experiment", "Show Field Code to the Class"), this);
    m_showButton->setObjectName(QStringLiteral("ShowButton"));
    m_playButton = new QPushButton(QCoreApplication::translate("Experiment", "Play"), this);
    m_playButton->setObjectName(QStringLiteral("PlayButton"));
    m_playButton->setAccessibleDescription(QCoreApplication::translate("Experiment", "Lay out this meadow and begin a run on it"));
    m_predictButton = new QPushButton(QCoreApplication::translate("Experiment", "Predict"), this);
    m_predictButton->setObjectName(QStringLiteral("PredictButton"));
    m_predictButton->setAccessibleDescription(
        QCoreApplication::translate("Experiment", "Solve the best routes of both conditions on 20 meadows each and compare their measures"));
    // Why Predict is greyed out, where it is.
    m_predictReason = new QLabel(this);
    m_predictReason->setObjectName(QStringLiteral("PredictReason"));
    m_predictReason->setWordWrap(true);
    m_predictReason->setAccessibleName(QCoreApplication::translate("Experiment", "Why there is nothing to predict"));
    m_planButton = new QPushButton(QCoreApplication::translate("Experiment", "Lesson Plan..."), this);
    m_planButton->setObjectName(QStringLiteral("LessonPlanButton"));
    m_planButton->setAccessibleDescription(
        QCoreApplication::translate("Experiment", "A one-page lesson plan for the chosen experiment, with the prediction for this seed"));
    m_stopButton = new QPushButton(QCoreApplication::translate("Experiment", "Stop"), this);
    m_stopButton->setObjectName(QStringLiteral("StopButton"));
    m_stopButton->setAccessibleDescription(QCoreApplication::translate("Experiment", "Stop the prediction"));
    m_stopButton->setEnabled(false);
    actions->addWidget(m_showButton);
    actions->addWidget(m_playButton);
    actions->addWidget(m_planButton);
    // The prediction's progress between the buttons, where a row of its own would make the window taller.
    m_predictProgress = new QProgressBar(this);
    actions->addWidget(m_predictProgress, 1);
    actions->addWidget(m_predictButton);
    actions->addWidget(m_stopButton);
    // Right under the buttons and as wide as the window, so the reason wraps in few lines.
    m_predictReason->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(m_predictReason);
    // Copies the text as shown, which settingsChanged keeps equal to the current field's code.
    connect(m_copyButton, &QPushButton::clicked, this, [this] { m_desktop.clipboard.setText(m_codeEdit->text()); });
    // Both handlers are optional; with none set the button does nothing. field() is read at the
    // click, so the meadow handed on is the one set at that moment.
    connect(m_showButton, &QPushButton::clicked, this, [this] {
        if (m_show)
            m_show(field());
    });
    connect(m_playButton, &QPushButton::clicked, this, [this] {
        if (m_play)
            m_play(field());
    });
    connect(m_predictButton, &QPushButton::clicked, this, &ExperimentWindow::startPrediction);
    connect(m_planButton, &QPushButton::clicked, this, &ExperimentWindow::openLessonPlan);
    connect(m_stopButton, &QPushButton::clicked, this, &ExperimentWindow::stopPrediction);

    // The prediction: the best routes' measures under each condition, side by side.
    m_predictProgress->setObjectName(QStringLiteral("PredictProgress"));
    m_predictProgress->setAccessibleName(QCoreApplication::translate("Experiment", "Prediction progress"));
    // Matches the count PredictConditions reports for both conditions; predictionProgress still
    // sets the maximum from each report, so another predictor with another total also fills the
    // bar.
    m_predictProgress->setRange(0, 2 * PredictionMeadows);
    m_predictProgress->setValue(0);
    m_predictLabel = new QLabel(this);
    m_predictLabel->setObjectName(QStringLiteral("PredictLabel"));
    m_predictLabel->setWordWrap(true);
    inner->addWidget(m_predictLabel);
    // One row per measure and three columns: A's mean, B's mean and their difference;
    // showPrediction fills the cells.
    m_predictTable = new QTableWidget(MeasureCount, 3, this);
    m_predictTable->setObjectName(QStringLiteral("PredictTable"));
    m_predictTable->setAccessibleName(QCoreApplication::translate("Experiment", "Prediction"));
    m_predictTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_predictTable->setTabKeyNavigation(false);
    m_predictTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Fixed row heights keep each row as tall as the fixed table height below reckons.
    m_predictTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_predictTable->verticalHeader()->setDefaultSectionSize(m_predictTable->fontMetrics().height() + 4);
    for (int m = 0; m < MeasureCount; ++m) {
        auto *name = new QTableWidgetItem(fromStd(MeasureLabel(static_cast<Measure>(m))));
        name->setToolTip(fromStd(MeasureMeaning(static_cast<Measure>(m))));
        m_predictTable->setVerticalHeaderItem(m, name);
    }
    // Placeholder headers; showPrediction replaces them with the names of the two conditions
    // solved.
    m_predictTable->setHorizontalHeaderLabels(
        {QCoreApplication::translate("Experiment", "A mean"), QCoreApplication::translate("Experiment", "B mean"), QStringLiteral("B - A")});
    // Room for every measure's row without scrolling.
    m_predictTable->setFixedHeight(m_predictTable->horizontalHeader()->sizeHint().height()
                                 + MeasureCount * m_predictTable->verticalHeader()->defaultSectionSize()
                                 + 2 * m_predictTable->frameWidth() + 6);
    inner->addWidget(m_predictTable);
    inner->addStretch(1);
    // A gamble field's chance curve under the ready-made experiments, beside the table.
    side->addWidget(makeChancePanel());

    auto *scroll = new ContentScrollArea(this);
    scroll->setObjectName(QStringLiteral("ExperimentScroll"));
    // widgetResizable lets the content stretch to the viewport's width; with the horizontal bar
    // off, its minimumSizeHint keeps the window wide enough.
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    m_closeButton = new QPushButton(QCoreApplication::translate("Experiment", "Close"), this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    // close() hides the window; whether the window is also deleted rests on attributes set by
    // whoever made it.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    closeRow->addWidget(m_closeButton);
    outer->addLayout(closeRow);

    // Before any meadow is played: a new meadow under the standard rules, as Reset would lay out.
    setField(FieldId{m_game.FreshFieldSeed(), Experiment{}});
    chooseExperiment(-1);
    fitToScreen();
}

// Sizes the window to what its content asks, bounded by the screen's free area, but never below
// its least size.
void ExperimentWindow::fitToScreen()
{
    // The content's texts may have changed since its layout last measured them.
    if (auto *content = findChild<QWidget *>(QStringLiteral("ExperimentContent")); content && content->layout())
        content->layout()->activate();
    // With the content's layout activated, sizeHint goes through ContentScrollArea's hint and so
    // reflects the current texts.
    QSize wanted = sizeHint();
    if (const QScreen *shown = screen()) {
        // Room for the title bar and the frame; the scroll area takes what does not fit.
        const QSize room = shown->availableGeometry().size() - QSize(16, 48);
        // For example, a 1280 by 720 free area gives room of 1264 by 672; a wanted 900 by 850
        // becomes 900 by 672 and the scroll area scrolls the rest.
        wanted = wanted.boundedTo(room);
    }
    // expandedTo wins over the screen bound: on a screen narrower than the least width the window
    // still takes the least width.
    resize(wanted.expandedTo(minimumSizeHint()));
}

// The prediction under way is dropped, and waited for, by m_prediction.
ExperimentWindow::~ExperimentWindow() = default;

void ExperimentWindow::setPlayHandler(std::function<void(const FieldId &)> handler)
{
    // An empty function is allowed and leaves Play doing nothing.
    m_play = std::move(handler);
}

void ExperimentWindow::setShowHandler(std::function<void(const FieldId &)> handler)
{
    m_show = std::move(handler);
}

void ExperimentWindow::setPredictor(ConditionPredictor predictor)
{
    // An empty predictor falls back to PredictConditions, so m_predictor is never empty when a
    // prediction starts.
    m_predictor = predictor ? std::move(predictor) : ConditionPredictor(PredictConditions);
}

// Only a hidden window takes the meadow it is given: an open window keeps what the teacher has set
// and is just raised.
void ExperimentWindow::Open(const std::optional<FieldId> &current)
{
    if (!isVisible() && current) {
        // A meadow of a ready-made condition opens with its experiment chosen.
        int condition = 0;
        // Standard rules belong to no ready-made experiment, so the lookup is skipped for them;
        // otherwise the experiment whose condition matches the rules is found, or none.
        const ReadyExperiment *ready = current->rules.isDefault() ? nullptr : ReadyExperimentOf(current->rules, &condition);
        if (ready)
            chooseExperiment(static_cast<int>(ready - ReadyExperiments.data()));
        // Runs after chooseExperiment, so the meadow given, seed included, overrides any first
        // condition chooseExperiment may have laid out.
        setField(*current);
    }
    ShowOrRaiseWindow(this);
}

// Rebuilds the rules from the lists' current indexes; greyed-out settings are not read and keep
// Experiment's defaults.
Experiment ExperimentWindow::rulesOfBoxes() const
{
    Experiment rules;
    rules.currency = static_cast<Currency>(m_currencyBox->currentIndex());
    rules.handling = m_handlingBox->currentIndex();
    // The cost factor list starts at MinCostFactor: index 2 means MinCostFactor + 2, and setField
    // subtracts the same offset.
    rules.costFactor = MinCostFactor + m_costFactorBox->currentIndex();
    rules.rewards = m_rewardsBox->currentIndex();
    rules.counts = m_countsBox->currentIndex();
    rules.layout = static_cast<Layout>(m_layoutBox->currentIndex());
    rules.visits = m_visitsBox->currentIndex();
    // On an even layout depletion and travel stay at their defaults, so two windows differing only
    // in those greyed lists give equal rules and the same code.
    if (rules.layout != Layout::Even) {
        rules.depletion = m_depletionBox->currentIndex();
        rules.travel = m_travelBox->currentIndex();
    }
    rules.gamble = m_gambleBox->currentIndex();
    // Without a gamble species the odds stay at their default whatever the greyed list shows.
    if (rules.gamble != 0)
        rules.odds = m_oddsBox->currentIndex();
    rules.need = m_needBox->currentIndex();
    return rules;
}

FieldId ExperimentWindow::field() const
{
    // The seed box's range keeps the value non-negative, so the cast to an unsigned seed keeps the
    // number.
    return FieldId{static_cast<uint32_t>(m_seedBox->value()), rulesOfBoxes()};
}

// Writes a meadow into the seed and all twelve lists, then runs settingsChanged once, instead of
// once per list.
void ExperimentWindow::setField(const FieldId &field)
{
    {
        // The seed's own signal is blocked, and m_updating makes settingsChanged return at once
        // for each list's currentIndexChanged during the writes.
        const QSignalBlocker seedBlocker(m_seedBox);
        m_updating = true;
        m_seedBox->setValue(static_cast<int>(field.seed));
        m_currencyBox->setCurrentIndex(static_cast<int>(field.rules.currency));
        m_handlingBox->setCurrentIndex(field.rules.handling);
        m_costFactorBox->setCurrentIndex(field.rules.costFactor - MinCostFactor);
        m_rewardsBox->setCurrentIndex(field.rules.rewards);
        m_countsBox->setCurrentIndex(field.rules.counts);
        m_layoutBox->setCurrentIndex(static_cast<int>(field.rules.layout));
        m_visitsBox->setCurrentIndex(field.rules.visits);
        // Depletion, travel and odds are written even when greyed; the settingsChanged below puts
        // them back to 0 where the layout or gamble leaves them off.
        m_depletionBox->setCurrentIndex(field.rules.depletion);
        m_travelBox->setCurrentIndex(field.rules.travel);
        m_gambleBox->setCurrentIndex(field.rules.gamble);
        m_oddsBox->setCurrentIndex(field.rules.odds);
        m_needBox->setCurrentIndex(field.rules.need);
        // Cleared before settingsChanged runs, or that call would return without refreshing
        // anything.
        m_updating = false;
    }
    settingsChanged();
}

int ExperimentWindow::experimentIndex() const
{
    // currentRow is -1 while no experiment is chosen, which every caller treats as none.
    return m_experimentList->currentRow();
}

void ExperimentWindow::chooseExperiment(int index)
{
    // setCurrentRow signals only a change of row, so experimentChosen is called here too, to
    // refresh the texts even when the row stays the same; -1 clears the choice.
    m_experimentList->setCurrentRow(index);
    experimentChosen();
}

void ExperimentWindow::experimentChosen()
{
    const int index = experimentIndex();
    // Any index outside ReadyExperiments, -1 included, counts as no experiment.
    const bool chosen = index >= 0 && index < static_cast<int>(ReadyExperiments.size());
    if (chosen) {
        const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
        // The "Question: " and "Theory: " prefixes are translated on their own and joined to the
        // translated texts.
        m_questionLabel->setText(QCoreApplication::translate("Experiment", "Question: ") + fromStd(Translate("Experiment", experiment.question.data())));
        m_theoryLabel->setText(QCoreApplication::translate("Experiment", "Theory: ") + fromStd(Translate("Experiment", experiment.theory.data())));
        m_firstCondition->setText(QStringLiteral("A: ") + fromStd(Translate("Experiment", experiment.firstName.data())));
        m_secondCondition->setText(QStringLiteral("B: ") + fromStd(Translate("Experiment", experiment.secondName.data())));
        // A chosen experiment starts on its first condition, unless the settings are already one.
        const Experiment shown = rulesOfBoxes();
        // Settings that already match either condition are left alone, as when Open chose the
        // experiment of the meadow it shows; otherwise the first condition is laid out on the
        // current seed. While m_updating is set the boxes are mid-change and are not replaced.
        if (!m_updating && shown != experiment.first && shown != experiment.second)
            setField(FieldId{field().seed, experiment.first});
    } else {
        m_questionLabel->setText(QCoreApplication::translate("Experiment", "Choose a ready-made experiment, or set the settings of your own."));
        m_theoryLabel->clear();
    }
    // The condition buttons show only with an experiment chosen; their checks are set by
    // settingsChanged.
    m_firstCondition->setVisible(chosen);
    m_secondCondition->setVisible(chosen);
    // Runs even when setField above already has, so the buttons and Predict follow the new choice
    // when the settings stayed as they were.
    settingsChanged();
}

void ExperimentWindow::chooseCondition(int condition)
{
    const int index = experimentIndex();
    // With no experiment chosen there is no condition to lay out and the click does nothing.
    if (index < 0 || index >= static_cast<int>(ReadyExperiments.size()))
        return;
    const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
    // The seed stays, so both conditions are played on the same meadow's seed; only the rules
    // change.
    setField(FieldId{field().seed, condition == 0 ? experiment.first : experiment.second});
}

// Keeps everything that follows from the settings in step with them: which lists are enabled, the
// field code and its name, the checked condition, the Predict and Lesson Plan buttons and the
// chance panel.
void ExperimentWindow::settingsChanged()
{
    // Guards against the changes setField and this method make to the lists themselves, each of
    // which emits currentIndexChanged back here.
    if (m_updating)
        return;
    // Patches that run dry and travel need patches: on an even layout they are off.
    const bool clumped = static_cast<Layout>(m_layoutBox->currentIndex()) != Layout::Even;
    m_depletionBox->setEnabled(clumped);
    m_travelBox->setEnabled(clumped);
    // Switching the layout to Even puts depletion and travel back to their first choice, so
    // rulesOfBoxes and the shown lists agree.
    if (!clumped) {
        m_updating = true;
        m_depletionBox->setCurrentIndex(0);
        m_travelBox->setCurrentIndex(0);
        m_updating = false;
    }
    // The odds need a gamble species: without one they are off, at "1 in 2".
    const bool gambling = m_gambleBox->currentIndex() != 0;
    m_oddsBox->setEnabled(gambling);
    // Without a gamble species the odds go back to their first choice for the same reason.
    if (!gambling) {
        m_updating = true;
        m_oddsBox->setCurrentIndex(0);
        m_updating = false;
    }
    const FieldId fieldId = field();
    // The code is made from field(), the same value Play and Show pass on, so the code shown is
    // the meadow played.
    m_codeEdit->setText(fromStd(EncodeFieldCode(fieldId)));
    const std::string name = ExperimentName(fieldId.rules);
    // An empty name from the core marks the standard rules; other rules show their name and their
    // summary.
    m_nameLabel->setText(name.empty() ? QCoreApplication::translate("Experiment", "Standard rules")
                                    : fromStd(name) + QStringLiteral(": ") + fromStd(ExperimentSummary(fieldId.rules)));
    // The condition buttons follow the settings: checked while the settings are that condition's.
    const int index = experimentIndex();
    int condition = -1;
    if (index >= 0 && index < static_cast<int>(ReadyExperiments.size())) {
        const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
        // Compared with the settings as rulesOfBoxes reads them, so a greyed list left at any
        // value cannot stop a match.
        condition = fieldId.rules == experiment.first ? 0 : fieldId.rules == experiment.second ? 1 : -1;
    }
    QButtonGroup *group = m_firstCondition->group();
    // An exclusive group does not let its checked button be unchecked; turning exclusivity off for
    // the moment lets condition -1 clear both buttons.
    group->setExclusive(false);
    m_firstCondition->setChecked(condition == 0);
    m_secondCondition->setChecked(condition == 1);
    group->setExclusive(true);
    updatePredictButton();
    updateChancePanel();
}

// With no experiment chosen a null pointer goes to the core, which decides from the rules alone
// what pair there is to predict, if any, and why not.
ConditionChoice ExperimentWindow::conditionsToPredict() const
{
    const int index = experimentIndex();
    const ReadyExperiment *chosen = index >= 0 && index < static_cast<int>(ReadyExperiments.size())
                                        ? &ReadyExperiments[static_cast<std::size_t>(index)]
                                        : nullptr;
    return ConditionsToPredict(chosen, rulesOfBoxes());
}

void ExperimentWindow::updatePredictButton()
{
    const ConditionChoice choice = conditionsToPredict();
    // Greyed while there is no pair to predict or a prediction is running; the core's reason is
    // shown beside it and as its tooltip.
    m_predictButton->setEnabled(choice.pair.has_value() && !predicting());
    m_predictReason->setText(fromStd(choice.reason));
    // An empty reason hides the label, so it takes no room while Predict can be used.
    m_predictReason->setVisible(!choice.reason.empty());
    m_predictButton->setToolTip(fromStd(choice.reason));
    // A plan is made for a ready-made experiment's own two conditions.
    const bool ready = choice.pair && choice.pair->ready;
    m_planButton->setEnabled(ready && !predicting());
    m_planButton->setToolTip(ready ? QString()
                                   : QCoreApplication::translate("Experiment", "Choose a ready-made experiment and one of its conditions: each has its lesson plan."));
}

void ExperimentWindow::startPrediction()
{
    const ConditionChoice choice = conditionsToPredict();
    // One prediction at a time; a click with nothing to predict is ignored.
    if (predicting() || !choice.pair)
        return;
    // The conditions and the seed are copied now, so changing the settings during the run alters
    // neither what is solved nor how the result is labelled.
    const ConditionPair conditions = *choice.pair;
    const uint32_t seed = field().seed;
    // The old figures are cleared at the start, so a stopped run leaves the table empty rather
    // than showing figures of other conditions.
    m_predictTable->clearContents();
    m_predictProgress->setValue(0);
    m_predictLabel->setText(QCoreApplication::translate("Experiment", "Solving the best routes of %1 meadows per condition from seed %2 ...")
                              .arg(PredictionMeadows)
                              .arg(seed));
    m_predictButton->setEnabled(false);
    m_planButton->setEnabled(false);
    m_stopButton->setEnabled(true);
    m_stopButton->setFocus();

    m_prediction.start(
        [predictor = m_predictor, conditions, seed](const std::atomic<bool> &stop, const auto &progress) {
            return predictor(conditions, seed, stop, progress);
        },
        [this, conditions, seed](const ConditionPrediction &prediction) {
            m_stopButton->setEnabled(false);
            updatePredictButton();
            // Reads and clears the pending plan in one step, so a plan asked for by openLessonPlan
            // is shown only after this run, and a stopped run drops it.
            const bool plan = std::exchange(m_planPending, false);
            // A stopped run keeps the last finished prediction and its key; only a finished one
            // replaces them.
            if (prediction.cancelled) {
                m_predictLabel->setText(QCoreApplication::translate("Experiment", "Prediction stopped."));
            } else {
                showPrediction(conditions, seed, prediction);
                // The prediction and its experiment and seed are kept, so openLessonPlan can reuse
                // them without solving again.
                m_lastPrediction = prediction;
                m_lastReady = conditions.ready;
                m_lastSeed = seed;
                if (plan && conditions.ready)
                    showLessonPlan(static_cast<int>(conditions.ready - ReadyExperiments.data()), seed, prediction);
            }
            // Focus returns to Predict only when it can be used and no lesson plan window is
            // showing.
            if (m_predictButton->isEnabled() && !(m_planWindow && m_planWindow->isVisible()))
                m_predictButton->setFocus();
            emit predictionEnded();
        },
        [this](int done, int total) { predictionProgress(done, total); });
}

void ExperimentWindow::stopPrediction()
{
    if (!predicting())
        return;
    // Only asks the run to stop; the result, marked cancelled, still arrives through the done
    // callback, which re-enables the buttons.
    m_prediction.stop();
    m_stopButton->setEnabled(false);
    m_predictLabel->setText(QCoreApplication::translate("Experiment", "Stopping ..."));
}

// Reports that arrive when no prediction is running are dropped.
void ExperimentWindow::predictionProgress(int done, int total)
{
    if (!predicting())
        return;
    // The maximum is taken from each report, so the bar fills whatever total the predictor counts.
    m_predictProgress->setMaximum(total);
    m_predictProgress->setValue(done);
}

void ExperimentWindow::showPrediction(const ConditionPair &conditions, uint32_t seed, const ConditionPrediction &prediction)
{
    // The bar is filled at the end whatever the last report said.
    m_predictProgress->setValue(m_predictProgress->maximum());
    m_predictTable->setHorizontalHeaderLabels({QStringLiteral("A: ") + fromStd(conditions.firstName),
                                             QStringLiteral("B: ") + fromStd(conditions.secondName),
                                             QStringLiteral("B - A")});
    for (int m = 0; m < MeasureCount; ++m) {
        const auto measure = static_cast<Measure>(m);
        // A condition pair with no measure marks none; otherwise the row whose measure name equals
        // the pair's gets the mark and a bold font.
        const bool headline = !conditions.measure.empty() && MeasureName(measure) == conditions.measure;
        const double a = prediction.first.mean[static_cast<std::size_t>(m)];
        const double b = prediction.second.mean[static_cast<std::size_t>(m)];
        QTableWidgetItem *name = m_predictTable->verticalHeaderItem(m);
        name->setText((headline ? HeadlineMark.toString() : QString()) + fromStd(MeasureLabel(measure)));
        QFont font = m_predictTable->font();
        font.setBold(headline);
        name->setFont(font);
        // The third column is B minus A: a mean of 12.5 under A and 10 under B shows -2.50.
        const std::array<double, 3> values = {a, b, b - a};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(NumberText(values[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFont(font);
            // The table takes ownership of each new item and drops the one the cell held before,
            // so the cells are made anew on each prediction.
            m_predictTable->setItem(m, c, item);
        }
    }
    // The codes of both conditions, so the class can play them and Class Results compare them.
    QString text = QCoreApplication::translate("Experiment", "Best routes on %1 + %2 meadows. A: %3, field code %4; B: %5, field code %6.")
                       .arg(prediction.first.count)
                       .arg(prediction.second.count)
                       .arg(fromStd(conditions.firstName), fromStd(EncodeFieldCode(FieldId{seed, conditions.first})),
                            fromStd(conditions.secondName), fromStd(EncodeFieldCode(FieldId{seed, conditions.second})));
    // The mark's trailing space is trimmed for the sentence that names it.
    if (!conditions.measure.empty())
        text += QCoreApplication::translate("Experiment", " %1 marks the measure the question is about: %2.")
                    .arg(HeadlineMark.trimmed(), fromStd(conditions.measure));
    m_predictLabel->setText(text);
}

void ExperimentWindow::openLessonPlan()
{
    const ConditionChoice choice = conditionsToPredict();
    // Only a ready-made experiment's own pair has a plan, and none is made while a prediction is
    // running.
    if (!choice.pair || !choice.pair->ready || predicting())
        return;
    const ReadyExperiment *ready = choice.pair->ready;
    const uint32_t seed = field().seed;
    // The plan carries the prediction's figures: solved once per experiment and seed.
    if (m_lastPrediction && m_lastReady == ready && m_lastSeed == seed) {
        showLessonPlan(static_cast<int>(ready - ReadyExperiments.data()), seed, *m_lastPrediction);
        return;
    }
    // The plan is shown by startPrediction's done callback once the run finishes, unless it is
    // stopped.
    m_planPending = true;
    startPrediction();
}

void ExperimentWindow::showLessonPlan(int experiment, uint32_t seed, const ConditionPrediction &prediction)
{
    // The plan window is made on first use and kept; without a parent it is a window of its own.
    if (!m_planWindow) {
        m_planWindow = std::make_unique<LessonPlanWindow>(m_desktop, nullptr);
        // Closing this window never counts as closing the application's last window, so the
        // application is not quit by it.
        m_planWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // The locale's decimal separator goes to the core, so the plan's figures match the table's.
    m_planWindow->showPlan(LessonPlanOf(experiment, seed, prediction.firstRoutes, prediction.secondRoutes,
                                        QLocale().decimalPoint().toStdString()));
}

void ExperimentWindow::showEvent(QShowEvent *event)
{
    // Placement runs before the base class's show handling.
    PlaceOnFirstShow(this, m_placed);
    QWidget::showEvent(event);
}

void ExperimentWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as Close does; other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QGroupBox *ExperimentWindow::makeChancePanel()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Experiment", text); };
    // Built hidden: updateChancePanel shows it only on a field with a gamble species.
    m_chanceGroup = new QGroupBox(QCoreApplication::translate("Experiment", "Sure thing or gamble: the chance to meet the day's need"), this);
    m_chanceGroup->setObjectName(QStringLiteral("ChanceGroup"));
    auto *layout = new QVBoxLayout(m_chanceGroup);
    auto *buttons = new QHBoxLayout;
    m_chanceButton = new QPushButton(QCoreApplication::translate("Experiment", "Chance Curve"), m_chanceGroup);
    m_chanceButton->setObjectName(QStringLiteral("ChanceButton"));
    m_chanceButton->setAccessibleDescription(
        QCoreApplication::translate("Experiment", "Solve the best route of this meadow for every number of gamble first visits, and its chance to meet the need"));
    m_chanceStopButton = new QPushButton(QCoreApplication::translate("Experiment", "Stop"), m_chanceGroup);
    m_chanceStopButton->setObjectName(QStringLiteral("ChanceStopButton"));
    m_chanceStopButton->setEnabled(false);
    m_chanceProgress = new QProgressBar(m_chanceGroup);
    m_chanceProgress->setObjectName(QStringLiteral("ChanceProgress"));
    m_chanceProgress->setAccessibleName(QCoreApplication::translate("Experiment", "Chance curve progress"));
    m_chanceProgress->setValue(0);
    buttons->addWidget(m_chanceButton);
    buttons->addWidget(m_chanceStopButton);
    buttons->addWidget(m_chanceProgress, 1);
    layout->addLayout(buttons);
    m_chanceView = new QChartView(new QChart, m_chanceGroup);
    m_chanceView->setObjectName(QStringLiteral("ChanceChart"));
    m_chanceView->setAccessibleName(QCoreApplication::translate("Experiment", "Chance to meet the need against the gamble first visits"));
    m_chanceView->setRenderHint(QPainter::Antialiasing);
    // A least size keeps the chart's plot legible when the window is bounded by a small screen.
    m_chanceView->setMinimumSize(380, 200);
    // The marks are named in the lines under the chart: the plot gets the room.
    m_chanceView->chart()->legend()->hide();
    m_chanceView->chart()->setMargins(QMargins(2, 2, 2, 2));
    layout->addWidget(m_chanceView);
    m_chanceLabel = new QLabel(m_chanceGroup);
    m_chanceLabel->setObjectName(QStringLiteral("ChanceLabel"));
    m_chanceLabel->setWordWrap(true);
    m_chanceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Room for the two lines, wrapped.
    m_chanceLabel->setMinimumHeight(4 * m_chanceLabel->fontMetrics().lineSpacing());
    m_chanceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_chanceLabel);
    connect(m_chanceButton, &QPushButton::clicked, this, &ExperimentWindow::startChanceCurve);
    // Only asks the curve's run to stop; the done callback then shows the stopped text and
    // re-enables the Chance Curve button.
    connect(m_chanceStopButton, &QPushButton::clicked, this, [this] {
        m_curve.stop();
        m_chanceStopButton->setEnabled(false);
    });
    m_chanceGroup->hide();
    return m_chanceGroup;
}

void ExperimentWindow::updateChancePanel()
{
    // settingsChanged may run before the panel is made; until then there is nothing to update.
    if (!m_chanceGroup)
        return;
    // Offered on a gamble field; the curve shown is of the meadow it was solved for.
    const FieldId shown = field();
    const bool gamble = shown.rules.gambleSpecies() != 0;
    // Refits the window only when the panel appears or disappears while the window is shown, since
    // the panel changes how much room the window wants.
    if (gamble != m_chanceGroup->isVisible() && isVisible()) {
        m_chanceGroup->setVisible(gamble);
        fitToScreen();
    } else {
        m_chanceGroup->setVisible(gamble);
    }
    // Greyed on fields with no gamble species and while a curve is being solved.
    m_chanceButton->setEnabled(gamble && !curving());
}

void ExperimentWindow::startChanceCurve()
{
    // One curve at a time, and only on a gamble field; the button is greyed in both cases, but the
    // checks hold for other callers too.
    if (curving())
        return;
    const FieldId shown = field();
    if (shown.rules.gambleSpecies() == 0)
        return;
    m_chanceButton->setEnabled(false);
    m_chanceStopButton->setEnabled(true);
    // g runs from 0 to visitsPerRun inclusive, one solve for each: 30 visits per run make 31
    // steps. The progress callback may later reset the range to the total it reports.
    m_chanceProgress->setRange(0, shown.rules.visitsPerRun() + 1);
    m_chanceProgress->setValue(0);
    m_chanceLabel->setText(QCoreApplication::translate("Experiment", "Solving the best route for every g from 0 to %1 on seed %2 ...")
                               .arg(shown.rules.visitsPerRun())
                               .arg(shown.seed));
    // The decimal separator is read here and copied into the work, so the core writes the curve's
    // texts in the user's locale.
    const std::string separator = QLocale().decimalPoint().toStdString();
    m_curve.start(
        [shown, separator](const std::atomic<bool> &stop, const auto &progress) {
            SolveOptions options;
            // Each best route is solved for at most about a second, which bounds how long a whole
            // curve takes.
            options.timeLimitSeconds = 1.0;
            options.cancel = &stop;
            return PredictGambleCurve(MeadowOf(shown), options, separator, progress);
        },
        [this](const GambleCurve &curve) {
            m_chanceStopButton->setEnabled(false);
            showChanceCurve(curve);
            // Re-enables the Chance Curve button once curving() no longer reports a run, and
            // follows any change of settings made during the run.
            updateChancePanel();
            emit chanceCurveEnded();
        },
        [this](int done, int total) {
            m_chanceProgress->setRange(0, total);
            m_chanceProgress->setValue(done);
        });
}

void ExperimentWindow::showChanceCurve(const GambleCurve &curve)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Experiment", text); };
    // A stopped curve leaves the last curve's chart and m_lastCurve in place; only the text says
    // it was stopped.
    if (curve.cancelled) {
        m_chanceLabel->setText(QCoreApplication::translate("Experiment", "Chance curve stopped."));
        return;
    }
    m_lastCurve = curve;
    m_chanceProgress->setValue(m_chanceProgress->maximum());
    QChart *chart = m_chanceView->chart();
    // Series and axes are removed and made anew, so the chart holds only this curve.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *line = new QLineSeries;
    line->setName(QCoreApplication::translate("Experiment", "chance to meet the need (%)"));
    auto *mostLikely = new QScatterSeries;
    auto *bestExpected = new QScatterSeries;
    mostLikely->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    // The circle is larger than the square and drawn first, so where both marks fall on the same g
    // the circle still shows around the square.
    mostLikely->setMarkerSize(13);
    mostLikely->setColor(QColor(0xd5, 0x5e, 0x00));
    bestExpected->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    bestExpected->setMarkerSize(10);
    bestExpected->setColor(QColor(0x00, 0x72, 0xb2));
    mostLikely->setName(QCoreApplication::translate("Experiment", "highest chance: g = %1").arg(curve.mostLikely));
    bestExpected->setName(QCoreApplication::translate("Experiment", "best by expected value: g = %1").arg(curve.bestExpected));
    for (const GambleCountPrediction &p : curve.counts) {
        // Impossible gamble counts are left out; the line joins the possible points on either side
        // with one straight segment.
        if (!p.possible())
            continue;
        // The chance is scaled to percent: 0.37 is plotted as 37.
        const QPointF point(p.gambles, 100.0 * p.chance.value());
        line->append(point);
        if (p.gambles == curve.mostLikely)
            mostLikely->append(point);
        if (p.gambles == curve.bestExpected)
            bestExpected->append(point);
    }
    chart->addSeries(line);
    chart->addSeries(mostLikely);
    chart->addSeries(bestExpected);
    auto *x = new QValueAxis;
    // The axis runs from 0 to the largest g; at least 1, so a curve of a single count still gets a
    // range of width 1.
    x->setRange(0, std::max<qsizetype>(1, static_cast<qsizetype>(curve.counts.size()) - 1));
    // At most 11 ticks: a curve of 31 counts has ticks every 3 from 0 to 30; fewer counts give a
    // tick on each g.
    x->setTickCount(static_cast<int>(std::min<std::size_t>(curve.counts.size(), 11)));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(QCoreApplication::translate("Experiment", "g: gamble first visits"));
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(5);
    y->setTitleText(QCoreApplication::translate("Experiment", "chance (%)"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Every series is attached to both axes, so the marks sit on the line's scale.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    QString text = fromStd(curve.summary);
    // The energy budget line is added only when the core gives one.
    if (!curve.energyBudget.empty())
        text += QLatin1Char('\n') + fromStd(curve.energyBudget);
    m_chanceLabel->setText(text);
}
