// SPDX-License-Identifier: GPL-3.0-or-later
// Meadow > Experiment... and the main window under an experiment: the settings make the
// field code, a ready-made condition sets the settings, Play lays out the meadow under its
// rules, the run ends after its visits with the experiment named in the log, and the
// prediction of both conditions runs on a worker thread and can be stopped.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/logtext.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/runfile.h"
#include "ui/experimentwindow.h"
#include "ui/fieldcodewindow.h"
#include "ui/lessonplanwindow.h"
#include "ui/projectorwindow.h"
#include "ui/report/reportwindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QScatterSeries>
#include <QLineSeries>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

#include <set>

namespace {

// The seven settings' boxes, in the order the window lists them.
std::array<QComboBox *, 7> settingBoxes(const ExperimentWindow &window)
{
    const char *names[] = {"CurrencyBox", "HandlingBox", "CostFactorBox", "RewardsBox",
                           "CountsBox", "LayoutBox", "VisitsBox"};
    std::array<QComboBox *, 7> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = Part<QComboBox>(window, names[i]);
    return boxes;
}

// Generous: a prediction solves 40 meadows on a shared machine. The wait ends at the signal.
constexpr int PredictionWaitMs = 300000;

// Index of the ready-made experiment of that name.
int readyIndex(std::string_view name)
{
    for (std::size_t i = 0; i < ReadyExperiments.size(); ++i)
        if (ReadyExperiments[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Chooses a PDF file instead of a printer.
class PdfPrinter : public PrintPort
{
public:
    explicit PdfPrinter(const QString &fileName) : m_fileName(fileName) {}
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_fileName);
        printer.setPageSize(QPageSize(m_pageSize));
        return true;
    }
    QString m_fileName;
    QPageSize::PageSizeId m_pageSize = QPageSize::A4;
};

// Output of a poppler tool; nothing when it is not installed.
std::optional<QString> popplerTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A predictor that answers at once with the given measures for every meadow of each
// condition, and records what it was asked.
struct FixedPredictor
{
    Measures first{};
    Measures second{};
    std::vector<ConditionPair> asked;
    std::vector<uint32_t> seeds;

    ConditionPredictor predictor()
    {
        return [this](const ConditionPair &conditions, uint32_t seed, const std::atomic<bool> &,
                      const std::function<void(int, int)> &) {
            asked.push_back(conditions);
            seeds.push_back(seed);
            ConditionPrediction prediction;
            prediction.firstRoutes.assign(PredictionMeadows, first);
            prediction.secondRoutes.assign(PredictionMeadows, second);
            prediction.first = Summarise(prediction.firstRoutes);
            prediction.second = Summarise(prediction.secondRoutes);
            return prediction;
        };
    }
};

// Presses one flower after another, each not visited before, until the run ends; the
// visits booked.
int playToTheEnd(GameState &game, TForm1 &form)
{
    int visits = 0;
    for (int32_t k = 1; k <= game.meadow().flowerCount() && game.run().RunActive(); ++k) {
        const flower &f = game.meadow()[k];
        pressField(form, QPoint(f.centreX(), f.centreY()));
        visits = game.run().VisitCount();
    }
    return visits;
}

} // namespace

class ExperimentWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void init()
    {
        m_game = std::make_unique<GameState>();
        m_services = std::make_unique<TestDesktop>();
    }
    void opensOnTheStandardRulesBeforeAndAfterTheFirstReset();
    void settingChoicesGiveTheirCode();
    void choicesShowTheirValues();
    void patchSettingsAreOfferedOnAClumpedLayoutOnly();
    void gambleOddsAreOfferedWithAGambleSpeciesOnly();
    void chanceCurveShowsTheCoresChancesWithTheirMarks();
    void fitsASchoolScreenWithTheChanceCurve();
    void readyConditionsSetTheSettings();
    void playStartsTheMeadowUnderItsRules();
    void typedCodesShowTheirExperiment();
    void predictionComparesBothConditions();
    void predictionCanBeStopped();
    void ownSettingsArePredictedAgainstTheStandardRules();
    void lessonPlanCarriesThePredictionAndPrintsOnOnePage();

private:
    const Desktop &desktop() const { return m_services->desktop; }

    std::unique_ptr<GameState> m_game;
    std::unique_ptr<TestDesktop> m_services;
};

void ExperimentWindowTest::opensOnTheStandardRulesBeforeAndAfterTheFirstReset()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(!rig.game.field().has_value());

    // Before any Reset: a fresh seed under the standard rules, every box on the game's own choice.
    Part<QAction>(form, "Experiment1")->trigger();
    ExperimentWindow &window = *form.experimentWindow();
    const auto onStandardRules = [&window](const char *when) {
        QVERIFY2(window.field().rules.isDefault(), when);
        const std::array<QComboBox *, 7> boxes = settingBoxes(window);
        const Experiment standard;
        const std::array<int, 7> indices = {static_cast<int>(standard.currency), standard.handling,
                                            standard.costFactor - MinCostFactor, standard.rewards, standard.counts,
                                            static_cast<int>(standard.layout), standard.visits};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes[i]->currentIndex(), indices[i]);
        QCOMPARE(Part<QLabel>(window, "NameLabel")->text(), QStringLiteral("Standard rules"));
        QCOMPARE(Part<QLineEdit>(window, "CodeEdit")->text().size(), 9); // a version-1 code, 2000-001T
        QCOMPARE(window.experimentIndex(), -1);
    };
    onStandardRules("before the first Reset");
    // Play starts that meadow: the standard game on the seed shown.
    const FieldId shown = window.field();
    Part<QPushButton>(window, "PlayButton")->click();
    QCOMPARE(rig.game.field(), std::optional<FieldId>(shown));
    QCOMPARE(rig.game.run().meadow().visitsPerRun(), VisitsPerRun);

    // After a Reset: the played meadow, which is under the standard rules too.
    window.close();
    Part<QPushButton>(form, "Button1")->click();
    Part<QAction>(form, "Experiment1")->trigger();
    onStandardRules("after a Reset");
    QCOMPARE(window.field(), *rig.game.field());

    // A window made on its own opens the same way.
    ExperimentWindow alone(desktop(), *m_game);
    QVERIFY(alone.field().rules.isDefault());
    QCOMPARE(Part<QLabel>(alone, "NameLabel")->text(), QStringLiteral("Standard rules"));
}

void ExperimentWindowTest::settingChoicesGiveTheirCode()
{
    ExperimentWindow window(desktop(), *m_game);
    const struct
    {
        uint32_t seed;
        std::array<int, 7> boxes; // the index chosen in each setting's box, in order
        const char *code;
    } cases[] = {
        {1, {0, 0, 3, 0, 0, 0, 4}, "2000-001T"}, // the standard rules: a code of version 1
        {12345, {0, 0, 3, 0, 0, 0, 4}, "2000-C1SG"},
        {12345, {1, 0, 6, 0, 2, 0, 6}, "4000-C1SG-R4C0-0F"},
        {1, {0, 4, 7, 0, 0, 0, 4}, "4000-0018-W080-05"},
        {1, {0, 0, 3, 0, 0, 2, 4}, "4000-0010-C180-0D"},
        {1, {0, 0, 3, 0, 0, 0, 6}, "4000-0010-C0C0-06"},
    };
    for (const auto &c : cases) {
        Part<QSpinBox>(window, "SeedBox")->setValue(static_cast<int>(c.seed));
        const std::array<QComboBox *, 7> boxes = settingBoxes(window);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setCurrentIndex(c.boxes[i]);
        QCOMPARE(Part<QLineEdit>(window, "CodeEdit")->text(), QString::fromLatin1(c.code));
        // The code reads back as the window's meadow.
        QCOMPARE(DecodeFieldCode(c.code).field(), window.field());
    }
    QVERIFY(Part<QLineEdit>(window, "CodeEdit")->isReadOnly());

    // Copy puts the code as shown on the clipboard.
    Part<QPushButton>(window, "CopyButton")->click();
    QCOMPARE(m_services->clipboard.copies, QStringList{QStringLiteral("4000-0010-C0C0-06")});
}

void ExperimentWindowTest::choicesShowTheirValues()
{
    ExperimentWindow window(desktop(), *m_game);
    QCOMPARE(Part<QComboBox>(window, "CurrencyBox")->count(), 2);
    QCOMPARE(Part<QComboBox>(window, "HandlingBox")->count(), static_cast<int>(HandlingCosts.size()));
    QCOMPARE(Part<QComboBox>(window, "CostFactorBox")->count(), MaxCostFactor - MinCostFactor + 1);
    QCOMPARE(Part<QComboBox>(window, "RewardsBox")->count(), static_cast<int>(RewardTables.size()));
    QCOMPARE(Part<QComboBox>(window, "CountsBox")->count(), static_cast<int>(CountsTables.size()));
    QCOMPARE(Part<QComboBox>(window, "LayoutBox")->count(), static_cast<int>(PatchCounts.size()));
    QCOMPARE(Part<QComboBox>(window, "VisitsBox")->count(), static_cast<int>(VisitChoices.size()));
    // Tables show their names and their six values.
    QCOMPARE(Part<QComboBox>(window, "RewardsBox")->itemText(0), QStringLiteral("Standard (1, 3, 8, 5, 7, 10)"));
    QCOMPARE(Part<QComboBox>(window, "RewardsBox")->itemText(2), QStringLiteral("Steep (1, 2, 16, 4, 8, 32)"));
    QCOMPARE(Part<QComboBox>(window, "CountsBox")->itemText(2), QStringLiteral("Rich scarce (30, 40, 4, 15, 8, 3)"));
    QCOMPARE(Part<QComboBox>(window, "HandlingBox")->itemText(7), QStringLiteral("48"));
    QCOMPARE(Part<QComboBox>(window, "VisitsBox")->itemText(6), QStringLiteral("20"));
    // Every box is named for a screen reader and reachable from the keyboard.
    for (QComboBox *box : settingBoxes(window)) {
        QVERIFY(!box->accessibleName().isEmpty());
        QVERIFY(!box->objectName().isEmpty());
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
    }
}

void ExperimentWindowTest::patchSettingsAreOfferedOnAClumpedLayoutOnly()
{
    ExperimentWindow window(desktop(), *m_game);
    auto *depletion = Part<QComboBox>(window, "DepletionBox");
    auto *travel = Part<QComboBox>(window, "TravelBox");
    QCOMPARE(depletion->count(), static_cast<int>(DepletionFactors.size()));
    QCOMPARE(depletion->itemText(0), QStringLiteral("none"));
    QCOMPARE(depletion->itemText(3), QStringLiteral("by 1/2 a visit"));
    QCOMPARE(travel->itemText(3), QStringLiteral("100"));
    QVERIFY(!depletion->isEnabled());
    QVERIFY(!travel->isEnabled());
    window.setField(FieldId{77, {}});

    Part<QComboBox>(window, "LayoutBox")->setCurrentIndex(static_cast<int>(Layout::Patches12));
    QVERIFY(depletion->isEnabled() && travel->isEnabled());
    depletion->setCurrentIndex(1);
    travel->setCurrentIndex(3);
    QCOMPARE(window.field(), (FieldId{77, ReadyExperiments[6].second}));
    QCOMPARE(DecodeFieldCode(Part<QLineEdit>(window, "CodeEdit")->text().toStdString()).field(), window.field());
    QVERIFY(Part<QLabel>(window, "NameLabel")->text().startsWith(QStringLiteral("Stay or go (dear travel (100))")));

    // Back on an even layout both are off again and the code is the plain one.
    Part<QComboBox>(window, "LayoutBox")->setCurrentIndex(static_cast<int>(Layout::Even));
    QVERIFY(!depletion->isEnabled() && !travel->isEnabled());
    QCOMPARE(depletion->currentIndex(), 0);
    QCOMPARE(travel->currentIndex(), 0);
    QCOMPARE(Part<QLineEdit>(window, "CodeEdit")->text(), text(EncodeFieldCode(77u)));
}

void ExperimentWindowTest::gambleOddsAreOfferedWithAGambleSpeciesOnly()
{
    ExperimentWindow window(desktop(), *m_game);
    auto *species = Part<QComboBox>(window, "GambleBox");
    auto *odds = Part<QComboBox>(window, "OddsBox");
    auto *need = Part<QComboBox>(window, "NeedBox");
    QCOMPARE(species->count(), static_cast<int>(GambleSpecies.size()));
    QCOMPARE(species->itemText(1), QStringLiteral("Camel"));
    QCOMPARE(species->itemText(3), QStringLiteral("Poppy"));
    QCOMPARE(odds->itemText(1), QStringLiteral("1 in 3 (pays 3 x r or 0)"));
    QCOMPARE(need->itemText(3), QStringLiteral("120"));
    QVERIFY(!odds->isEnabled());
    QVERIFY(need->isEnabled());
    window.setField(FieldId{77, {}});

    // A need alone is a meadow of its own: the run's closing block says whether it was reached.
    need->setCurrentIndex(2);
    QCOMPARE(window.field().rules.need, 2);
    QCOMPARE(window.field().rules.gamble, 0);
    species->setCurrentIndex(2);
    QVERIFY(odds->isEnabled());
    odds->setCurrentIndex(1);
    Experiment expected;
    expected.gamble = 2;
    expected.odds = 1;
    expected.need = 2;
    QCOMPARE(window.field(), (FieldId{77, expected}));
    QCOMPARE(DecodeFieldCode(Part<QLineEdit>(window, "CodeEdit")->text().toStdString()).field(), window.field());
    QCOMPARE(Part<QLabel>(window, "NameLabel")->text(), QStringLiteral("Own experiment: gamble Orchid 1 in 3; need 100"));

    // Without a gamble species the odds are off again, back at 1 in 2, and the need stays.
    species->setCurrentIndex(0);
    QVERIFY(!odds->isEnabled());
    QCOMPARE(odds->currentIndex(), 0);
    expected.gamble = 0;
    expected.odds = 0;
    QCOMPARE(window.field(), (FieldId{77, expected}));
}

void ExperimentWindowTest::fitsASchoolScreenWithTheChanceCurve()
{
    // A 1280x720 screen less a title bar: the whole window, the chance curve shown, on every
    // ready-made experiment and on the largest own settings; what does not fit scrolls, and
    // the settings stay in sight without it.
    const QSize screen(1280, 720 - 40);
    ExperimentWindow window(desktop(), *m_game);
    window.show();
    Experiment own;
    own.layout = Layout::Patches12;
    own.depletion = 1;
    own.travel = 1;
    own.gamble = 1;
    own.odds = 1;
    own.need = 3;
    std::vector<Experiment> shown = {own};
    for (const ReadyExperiment &ready : ReadyExperiments)
        shown.insert(shown.end(), {ready.first, ready.second});
    for (const Experiment &rules : shown) {
        window.setField(FieldId{77, rules});
        const QString code = QString::fromStdString(EncodeFieldCode(FieldId{77, rules}));
        QCOMPARE(Part<QGroupBox>(window, "ChanceGroup")->isVisible(), rules.gamble != 0);
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1: at least %2x%3").arg(code).arg(least.width()).arg(least.height())));
    }
    window.resize(screen);
    QVERIFY(Part<QWidget>(window, "SettingsBox")->visibleRegion().boundingRect().size()
            == Part<QWidget>(window, "SettingsBox")->size());
    // Each ready-made experiment chosen, its question and theory shown.
    auto *list = Part<QListWidget>(window, "ExperimentList");
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1: at least %2x%3").arg(list->item(row)->text()).arg(least.width()).arg(least.height())));
    }
}

void ExperimentWindowTest::chanceCurveShowsTheCoresChancesWithTheirMarks()
{
    ExperimentWindow window(desktop(), *m_game);
    window.show();
    QVERIFY(!Part<QGroupBox>(window, "ChanceGroup")->isVisible());
    // Five visits with Camel 1 in 2 and a need of 80: solved whole in well under the time limit.
    Experiment rules;
    rules.visits = 0;
    rules.gamble = 1;
    rules.need = 1;
    window.setField(FieldId{77, rules});
    QVERIFY(Part<QGroupBox>(window, "ChanceGroup")->isVisible());
    QVERIFY(Part<QChartView>(window, "ChanceChart")->chart()->series().isEmpty());
    QSignalSpy ended(&window, &ExperimentWindow::chanceCurveEnded);
    Part<QPushButton>(window, "ChanceButton")->click();
    QVERIFY(window.curving());
    QVERIFY(!Part<QPushButton>(window, "ChanceButton")->isEnabled());
    QVERIFY(ended.wait(PredictionWaitMs));
    QVERIFY(!window.curving());
    QVERIFY(Part<QPushButton>(window, "ChanceButton")->isEnabled());

    SolveOptions options;
    options.timeLimitSeconds = 30;
    const GambleCurve expected = PredictGambleCurve(MeadowOf(FieldId{77, rules}), options, ".");
    QVERIFY(window.chanceCurve().has_value());
    const GambleCurve &shown = *window.chanceCurve();
    QCOMPARE(shown.counts.size(), std::size_t{6});
    QCOMPARE(shown.mostLikely, expected.mostLikely);
    QCOMPARE(shown.bestExpected, expected.bestExpected);
    const QString label = Part<QLabel>(window, "ChanceLabel")->text();
    QCOMPARE(label, text(expected.summary) + QLatin1Char('\n') + text(expected.energyBudget));
    QVERIFY(label.contains(QStringLiteral("so gamble.")));

    // The curve is every g's chance in per cent; each mark sits on its g.
    QChart *chart = Part<QChartView>(window, "ChanceChart")->chart();
    const QList<QAbstractSeries *> series = chart->series();
    QCOMPARE(series.size(), 3);
    const auto *line = qobject_cast<QLineSeries *>(series[0]);
    QVERIFY(line);
    QCOMPARE(line->count(), 6);
    for (int g = 0; g < 6; ++g) {
        QCOMPARE(line->at(g).x(), static_cast<qreal>(g));
        QCOMPARE(line->at(g).y(), 100.0 * expected.counts[static_cast<std::size_t>(g)].chance.value());
    }
    const auto *mostLikely = qobject_cast<QScatterSeries *>(series[1]);
    const auto *bestExpected = qobject_cast<QScatterSeries *>(series[2]);
    QVERIFY(mostLikely && bestExpected);
    QCOMPARE(mostLikely->count(), 1);
    QCOMPARE(mostLikely->at(0).x(), static_cast<qreal>(expected.mostLikely));
    QCOMPARE(bestExpected->at(0).x(), static_cast<qreal>(expected.bestExpected));

    // A field without a gamble has no chance curve to offer.
    window.setField(FieldId{77, {}});
    QVERIFY(!Part<QGroupBox>(window, "ChanceGroup")->isVisible());
}

void ExperimentWindowTest::readyConditionsSetTheSettings()
{
    ExperimentWindow window(desktop(), *m_game);
    Part<QSpinBox>(window, "SeedBox")->setValue(4242);
    QVERIFY(!Part<QRadioButton>(window, "FirstCondition")->isVisibleTo(&window));
    QVERIFY(!Part<QPushButton>(window, "PredictButton")->isEnabled());
    for (int i = 0; i < static_cast<int>(ReadyExperiments.size()); ++i) {
        const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(i)];
        const QString name = QString::fromUtf8(experiment.name.data(), static_cast<qsizetype>(experiment.name.size()));
        window.chooseExperiment(i);
        QVERIFY2(Part<QRadioButton>(window, "FirstCondition")->isVisibleTo(&window), qPrintable(name));
        QVERIFY(Part<QPushButton>(window, "PredictButton")->isEnabled());
        QVERIFY(Part<QLabel>(window, "QuestionLabel")->text().contains(text(experiment.question)));
        QVERIFY(Part<QLabel>(window, "TheoryLabel")->text().contains(text(experiment.theory)));
        QVERIFY(Part<QRadioButton>(window, "SecondCondition")->text().contains(text(experiment.secondName)));

        Part<QRadioButton>(window, "SecondCondition")->click();
        QCOMPARE(window.field(), (FieldId{4242, experiment.second}));
        QVERIFY(Part<QRadioButton>(window, "SecondCondition")->isChecked());
        QVERIFY(!Part<QRadioButton>(window, "FirstCondition")->isChecked());
        QCOMPARE(Part<QLineEdit>(window, "CodeEdit")->text(), text(EncodeFieldCode(FieldId{4242, experiment.second})));
        QCOMPARE(Part<QLabel>(window, "NameLabel")->text(), text(ExperimentName(experiment.second) + ": "
                                                + ExperimentSummary(experiment.second)));

        Part<QRadioButton>(window, "FirstCondition")->click();
        QCOMPARE(window.field(), (FieldId{4242, experiment.first}));
        QVERIFY(Part<QRadioButton>(window, "FirstCondition")->isChecked());
        QVERIFY(!Part<QRadioButton>(window, "SecondCondition")->isChecked());
    }

    // A setting of neither condition leaves both buttons unchecked.
    window.chooseExperiment(readyIndex("Does flying cost matter?"));
    Part<QRadioButton>(window, "FirstCondition")->click();
    Part<QComboBox>(window, "CostFactorBox")->setCurrentIndex(15);
    QVERIFY(!Part<QRadioButton>(window, "FirstCondition")->isChecked());
    QVERIFY(!Part<QRadioButton>(window, "SecondCondition")->isChecked());
    QCOMPARE(Part<QLabel>(window, "NameLabel")->text(), QStringLiteral("Own experiment: flight cost 16/5"));
}

void ExperimentWindowTest::playStartsTheMeadowUnderItsRules()
{
    MainWindowRig rig;
    ReportWindow *shownReport = nullptr;
    rig.windows.report = MakerOf(shownReport, rig.desktop, rig.game);
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(shownReport != nullptr);
    ReportWindow &report = *shownReport;
    QVERIFY(!Part<QLabel>(form, "ExperimentLabel")->isVisible());
    const int standardHeight = form.height();
    const std::optional<FieldId> standard = rig.game.field();
    QVERIFY(standard.has_value());

    // The window opens on the meadow being played: its seed, its rules.
    Part<QAction>(form, "Experiment1")->trigger();
    ExperimentWindow &window = *form.experimentWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(window.field(), *standard);

    // Net gain on a run of 5 visits.
    Part<QComboBox>(window, "CurrencyBox")->setCurrentIndex(1);
    Part<QComboBox>(window, "VisitsBox")->setCurrentIndex(0);
    const FieldId field = window.field();
    Part<QPushButton>(window, "PlayButton")->click();
    QCOMPARE(rig.game.field(), std::optional<FieldId>(field));
    QCOMPARE(rig.game.meadow().rules, field.rules);
    QVERIFY(rig.game.run().RunActive());
    QVERIFY(Part<QLabel>(form, "ExperimentLabel")->isVisible());
    QCOMPARE(Part<QLabel>(form, "ExperimentLabel")->text(), QStringLiteral("Own experiment: net gain; 5 visits"));
    // The window has grown by the label's line, which lies inside it.
    QVERIFY(form.height() > standardHeight);
    QVERIFY(form.centralWidget()->rect().contains(Part<QLabel>(form, "ExperimentLabel")->geometry()));
    // The run report knows the meadow's rules: the rule foragers make its 5 visits.
    QCOMPARE(report.routes()->meadow.rules, field.rules);
    for (const Route &rule : report.routes()->rules)
        QCOMPARE(rule.flowers.size(), std::size_t{5});
    QVERIFY(Part<QLabel>(form, "FieldCodeLabel")->text().endsWith(Part<QLineEdit>(window, "CodeEdit")->text()));
    // The same seed under other rules, laid out from the same draws: the flowers stand where
    // they stood under the standard rules (the counts and the layout are the standard ones).
    const Meadow before = MeadowOf(*standard);
    QCOMPARE(rig.game.meadow().flowerCount(), before.flowerCount());
    for (int32_t k = 1; k <= before.flowerCount(); ++k) {
        const flower &now = rig.game.meadow()[k];
        QCOMPARE(QPoint(now.x, now.y), QPoint(before[k].x, before[k].y));
        QCOMPARE(now.species, before[k].species);
    }

    QCOMPARE(playToTheEnd(rig.game, form), 5);
    QVERIFY(!rig.game.run().RunActive());
    const Run &run = rig.game.run();
    // The run report's result code names the meadow and its rules.
    const ResultCodeReading result = DecodeResultCode(Part<QLineEdit>(report, "ResultCode")->text().toStdString());
    QVERIFY2(result.ok, result.message.c_str());
    QCOMPARE(result.field(), field);
    QVERIFY(result.flowers == run.route());
    const QStringList lines = logLines(form);
    const std::vector<std::string> experimentLines =
        ExperimentLines(field.rules, run.TotalReward(), run.TotalCost(), true);
    QCOMPARE(experimentLines.size(), std::size_t{2});
    QVERIFY(lines.size() > 3);
    // The closing block, then the experiment's lines.
    QCOMPARE(lines[lines.size() - 3], text(EndOfRunLine));
    QCOMPARE(lines[lines.size() - 2], QStringLiteral("Experiment:\tOwn experiment: net gain; 5 visits"));
    QCOMPARE(lines[lines.size() - 1],
             text(NetGainPrefix) + QString::number(qRound(run.TotalReward() - run.TotalCost())));
    QCOMPARE(lines[lines.size() - 1], text(experimentLines[1]));
    // Five visit lines after the header.
    QCOMPARE(lines.indexOf(text(LogHeader(true))), 0);
    QVERIFY(lines[5].startsWith(QStringLiteral("5\t")));

    // Save Run writes the rules: the file reads back as this meadow's run, the log as it is.
    ScriptedFileDialogs &dialogs = rig.dialogs;
    dialogs.playerName = QStringLiteral("Ann");
    dialogs.savePath = rig.filePath(QStringLiteral("run.txt"));
    Part<QAction>(form, "SaveRun1")->trigger();
    QCOMPARE(rig.boxes.errors, QStringList());
    QVERIFY(QFileInfo(dialogs.suggestedPaths.value(0)).fileName().startsWith(QStringLiteral("Ann ") + Part<QLineEdit>(window, "CodeEdit")->text()));
    QFile saved(dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const RunReading reading = ReadRunFile(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    QCOMPARE(reading.status, RunStatus::Ok);
    QCOMPARE(reading.field(), field);
    QVERIFY(reading.flowers == run.route());
    QVERIFY(bytes.endsWith("\r\n\r\n" + LogText(Part<QPlainTextEdit>(form, "RichEdit1")).toUtf8()));

    // Show Field Code to the Class, from the window, shows the code of version 2.
    Part<QPushButton>(window, "ShowButton")->click();
    QVERIFY(form.projectorWindow() != nullptr);
    QVERIFY(form.projectorWindow()->isVisible());
    QCOMPARE(Part<QLabel>(*form.projectorWindow(), "ProjectorCode")->text(), Part<QLineEdit>(window, "CodeEdit")->text());
    QVERIFY(!Part<MeadowView>(*form.projectorWindow(), "ProjectorMeadow")->picture().isNull());
    // A meadow not on the field is drawn as its run will start: the same picture as after Play.
    Part<QSpinBox>(window, "SeedBox")->setValue(555);
    Part<QComboBox>(window, "LayoutBox")->setCurrentIndex(3);
    Part<QPushButton>(window, "ShowButton")->click();
    QCOMPARE(Part<QLabel>(*form.projectorWindow(), "ProjectorCode")->text(), Part<QLineEdit>(window, "CodeEdit")->text());
    const QImage shown = Part<MeadowView>(*form.projectorWindow(), "ProjectorMeadow")->picture();
    QVERIFY(shown != rig.game.fieldPicture.image());
    Part<QPushButton>(window, "PlayButton")->click();
    QCOMPARE(rig.game.field(), std::optional<FieldId>(window.field()));
    QCOMPARE(shown, rig.game.fieldPicture.image());
    form.projectorWindow()->close();

    // Reopened on a meadow of a ready-made condition, the window has its experiment chosen.
    const int flying = readyIndex("Flying cost with handling");
    form.setPendingField(FieldId{99, ReadyExperiments[static_cast<std::size_t>(flying)].second});
    Part<QPushButton>(form, "Button1")->click();
    window.close();
    Part<QAction>(form, "Experiment1")->trigger();
    QCOMPARE(window.experimentIndex(), flying);
    QVERIFY(Part<QRadioButton>(window, "SecondCondition")->isChecked());
    QCOMPARE(window.field(), *rig.game.field());
    window.setField(field);
    Part<QPushButton>(window, "PlayButton")->click();
    QCOMPARE(rig.game.field(), std::optional<FieldId>(field));

    // Replay and Copy Field Code keep the rules.
    Part<QAction>(form, "CopyFieldCode1")->trigger();
    QCOMPARE(rig.clipboard.copies.constLast(), Part<QLineEdit>(window, "CodeEdit")->text());
    Part<QAction>(form, "Replay1")->trigger();
    QCOMPARE(rig.game.field(), std::optional<FieldId>(field));
    QVERIFY(Part<QLabel>(form, "ExperimentLabel")->isVisible());

    // A new random meadow is of the standard rules again: the label goes.
    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(rig.game.field()->rules.isDefault());
    QVERIFY(!Part<QLabel>(form, "ExperimentLabel")->isVisible());
    QVERIFY(Part<QLabel>(form, "ExperimentLabel")->text().isEmpty());
    QCOMPARE(form.height(), standardHeight);
    report.solver().waitForIdle();
}

void ExperimentWindowTest::typedCodesShowTheirExperiment()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    const struct
    {
        const char *typed;
        const char *label; // nullptr: hidden
    } cases[] = {
        {"2000-001T", nullptr},
        {"4000-0018-w080-05", "Flying cost with handling (dear flights (8/5)): handling cost 16; flight cost 8/5"},
        {"2000-C1SG", nullptr},
        {"4000 C1SG R4C0 0F", "Own experiment: net gain; flight cost 7/5; counts Rich scarce; 20 visits"},
    };
    for (const auto &c : cases) {
        Part<QAction>(form, "PlayFieldCode1")->trigger();
        Part<QLineEdit>(*form.fieldCodeWindow(), "CodeEdit")->setText(QString::fromLatin1(c.typed));
        Part<QPushButton>(*form.fieldCodeWindow(), "OkButton")->click();
        QVERIFY2(!form.fieldCodeWindow()->isVisible(), c.typed);
        const FieldCodeReading reading = DecodeFieldCode(c.typed);
        QCOMPARE(rig.game.field(), std::optional<FieldId>(reading.field()));
        QCOMPARE(Part<QLabel>(form, "ExperimentLabel")->isVisible(), c.label != nullptr);
        QCOMPARE(Part<QLabel>(form, "ExperimentLabel")->text(), c.label ? QString::fromLatin1(c.label) : QString());
        QCOMPARE(rig.game.run().meadow().visitsPerRun(), reading.rules.visitsPerRun());
    }
}

void ExperimentWindowTest::predictionComparesBothConditions()
{
    ExperimentWindow window(desktop(), *m_game);
    const int index = readyIndex("Does flying cost matter?");
    QVERIFY(index >= 0);
    const ReadyExperiment &experiment = ReadyExperiments[static_cast<std::size_t>(index)];
    Part<QSpinBox>(window, "SeedBox")->setValue(7);
    window.chooseExperiment(index);
    QSignalSpy ended(&window, &ExperimentWindow::predictionEnded);
    Part<QPushButton>(window, "PredictButton")->click();
    QVERIFY(window.predicting());
    QVERIFY(!Part<QPushButton>(window, "PredictButton")->isEnabled());
    QVERIFY(Part<QPushButton>(window, "StopButton")->isEnabled());
    QVERIFY(ended.wait(PredictionWaitMs));
    QVERIFY(!window.predicting());
    QVERIFY(Part<QPushButton>(window, "PredictButton")->isEnabled());
    QVERIFY(!Part<QPushButton>(window, "StopButton")->isEnabled());
    QCOMPARE(Part<QProgressBar>(window, "PredictProgress")->value(), Part<QProgressBar>(window, "PredictProgress")->maximum());

    // The table holds what the core predicts for each condition on the same seed.
    SolveOptions options;
    const MeasureSummary first = PredictMeasures(FieldId{7, experiment.first}, PredictionMeadows, options);
    const MeasureSummary second = PredictMeasures(FieldId{7, experiment.second}, PredictionMeadows, options);
    QCOMPARE(Part<QTableWidget>(window, "PredictTable")->rowCount(), MeasureCount);
    QCOMPARE(Part<QTableWidget>(window, "PredictTable")->columnCount(), 3);
    const QLocale locale;
    int marked = 0;
    for (int m = 0; m < MeasureCount; ++m) {
        const auto measure = static_cast<Measure>(m);
        const std::size_t i = static_cast<std::size_t>(m);
        QCOMPARE(Part<QTableWidget>(window, "PredictTable")->item(m, 0)->text(), locale.toString(first.mean[i], 'f', 2));
        QCOMPARE(Part<QTableWidget>(window, "PredictTable")->item(m, 1)->text(), locale.toString(second.mean[i], 'f', 2));
        QCOMPARE(Part<QTableWidget>(window, "PredictTable")->item(m, 2)->text(), locale.toString(second.mean[i] - first.mean[i], 'f', 2));
        const QString header = Part<QTableWidget>(window, "PredictTable")->verticalHeaderItem(m)->text();
        QVERIFY(header.endsWith(text(MeasureName(measure))));
        const bool headline = MeasureName(measure) == experiment.measure;
        QCOMPARE(header.startsWith(QStringLiteral("\u25B6")), headline);
        QCOMPARE(Part<QTableWidget>(window, "PredictTable")->item(m, 0)->font().bold(), headline);
        marked += headline ? 1 : 0;
    }
    QCOMPARE(marked, 1);
    QVERIFY(Part<QTableWidget>(window, "PredictTable")->horizontalHeaderItem(0)->text().contains(text(experiment.firstName)));
    QVERIFY(Part<QTableWidget>(window, "PredictTable")->horizontalHeaderItem(1)->text().contains(text(experiment.secondName)));
}

void ExperimentWindowTest::predictionCanBeStopped()
{
    // A predictor that works until it is told to stop, reporting its first meadow.
    ExperimentWindow window(desktop(), *m_game);
    std::atomic<int> calls{0};
    window.setPredictor([&calls](const ConditionPair &, uint32_t, const std::atomic<bool> &cancel,
                                 const std::function<void(int, int)> &progress) {
        ++calls;
        progress(1, 2 * PredictionMeadows);
        while (!cancel.load())
            QThread::yieldCurrentThread();
        ConditionPrediction stopped;
        stopped.cancelled = true;
        return stopped;
    });
    window.chooseExperiment(0);
    QSignalSpy ended(&window, &ExperimentWindow::predictionEnded);
    Part<QPushButton>(window, "PredictButton")->click();
    QVERIFY(window.predicting());
    QTRY_COMPARE(Part<QProgressBar>(window, "PredictProgress")->value(), 1);
    QVERIFY(ended.isEmpty());
    Part<QPushButton>(window, "StopButton")->click();
    QVERIFY(!Part<QPushButton>(window, "StopButton")->isEnabled());
    QVERIFY(ended.wait(PredictionWaitMs));
    QCOMPARE(calls.load(), 1);
    QVERIFY(!window.predicting());
    QVERIFY(Part<QPushButton>(window, "PredictButton")->isEnabled());
    QCOMPARE(Part<QLabel>(window, "PredictLabel")->text(), QStringLiteral("Prediction stopped."));
    QVERIFY(Part<QTableWidget>(window, "PredictTable")->item(0, 0) == nullptr);

    // The real prediction stops too, and a window closed while predicting waits for its worker.
    window.setPredictor({});
    Part<QPushButton>(window, "PredictButton")->click();
    Part<QPushButton>(window, "StopButton")->click();
    QVERIFY(ended.wait(PredictionWaitMs));
    QCOMPARE(Part<QLabel>(window, "PredictLabel")->text(), QStringLiteral("Prediction stopped."));
    {
        ExperimentWindow closing(desktop(), *m_game);
        closing.chooseExperiment(readyIndex("Short day, long day"));
        Part<QPushButton>(closing, "PredictButton")->click();
        QVERIFY(closing.predicting());
    }
}

void ExperimentWindowTest::ownSettingsArePredictedAgainstTheStandardRules()
{
    ExperimentWindow window(desktop(), *m_game);
    window.show();
    FixedPredictor fixed;
    window.setPredictor(fixed.predictor());
    Part<QSpinBox>(window, "SeedBox")->setValue(321);
    QPushButton *predict = Part<QPushButton>(window, "PredictButton");
    QLabel *reason = Part<QLabel>(window, "PredictReason");

    // The standard rules have nothing to be compared with: the reason stands beside the button.
    QVERIFY(!predict->isEnabled());
    QVERIFY(reason->isVisible());
    QVERIFY(reason->text().contains(QStringLiteral("standard rules")));
    QVERIFY(reason->text().contains(QStringLiteral("change a setting")));

    // A setting of one's own: predicted against the standard rules on the same seed.
    Part<QComboBox>(window, "CostFactorBox")->setCurrentIndex(15);
    QVERIFY(predict->isEnabled());
    QVERIFY(!reason->isVisible());
    QVERIFY(!Part<QPushButton>(window, "LessonPlanButton")->isEnabled());
    QSignalSpy ended(&window, &ExperimentWindow::predictionEnded);
    predict->click();
    QVERIFY(ended.wait(PredictionWaitMs));
    QCOMPARE(fixed.asked.size(), std::size_t{1});
    QCOMPARE(fixed.seeds.front(), 321u);
    QCOMPARE(fixed.asked.front().first, Experiment{});
    QCOMPARE(fixed.asked.front().second, window.field().rules);
    QTableWidget *table = Part<QTableWidget>(window, "PredictTable");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("A: standard rules"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("B: your settings"));
    QVERIFY(table->item(0, 0) != nullptr);
    // The note names both codes, for the class to play and Class Results to compare.
    const QString note = Part<QLabel>(window, "PredictLabel")->text();
    QVERIFY2(note.contains(text(EncodeFieldCode(FieldId{321, Experiment{}}))), qPrintable(note));
    QVERIFY2(note.contains(Part<QLineEdit>(window, "CodeEdit")->text()), qPrintable(note));
    // Dear flights are about the mean flight: that row carries the mark.
    QVERIFY(table->verticalHeaderItem(static_cast<int>(Measure::MeanFlight))->text().startsWith(QStringLiteral("\u25B6")));

    // Back to the standard rules: greyed out again, with the reason.
    Part<QComboBox>(window, "CostFactorBox")->setCurrentIndex(3);
    QVERIFY(!predict->isEnabled());
    QVERIFY(reason->isVisible());

    // A chosen experiment starts on its first condition and predicts its own two; settings
    // changed away from both are one's own again.
    window.chooseExperiment(readyIndex("Picky bee"));
    QCOMPARE(window.field().rules, ReadyExperiments[static_cast<std::size_t>(readyIndex("Picky bee"))].first);
    QVERIFY(predict->isEnabled());
    predict->click();
    QVERIFY(ended.wait(PredictionWaitMs));
    QCOMPARE(fixed.asked.back().second, ReadyExperiments[static_cast<std::size_t>(readyIndex("Picky bee"))].second);
    Part<QComboBox>(window, "VisitsBox")->setCurrentIndex(6);
    predict->click();
    QVERIFY(ended.wait(PredictionWaitMs));
    QCOMPARE(fixed.asked.back().first, Experiment{});
    QCOMPARE(fixed.asked.back().second, window.field().rules);
}

void ExperimentWindowTest::lessonPlanCarriesThePredictionAndPrintsOnOnePage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PdfPrinter pdf(folder.filePath(QStringLiteral("plan.pdf")));
    const Desktop printing{m_services->boxes, m_services->clipboard, pdf, m_services->dialogs, m_services->sound,
                           m_services->settings};
    ExperimentWindow window(printing, *m_game);
    FixedPredictor fixed;
    fixed.first[static_cast<std::size_t>(Measure::PoorShare)] = 0.2; // 3 of 15 visits
    fixed.second[static_cast<std::size_t>(Measure::PoorShare)] = 0.6; // 9 of 15
    fixed.first[static_cast<std::size_t>(Measure::Ratio)] = 0.25;
    fixed.second[static_cast<std::size_t>(Measure::Ratio)] = 0.125;
    window.setPredictor(fixed.predictor());
    Part<QSpinBox>(window, "SeedBox")->setValue(4242);
    QVERIFY(!Part<QPushButton>(window, "LessonPlanButton")->isEnabled());
    const int picky = readyIndex("Picky bee");
    window.chooseExperiment(picky);
    QVERIFY(Part<QPushButton>(window, "LessonPlanButton")->isEnabled());

    // The first Lesson Plan... solves the prediction, then opens the plan.
    QSignalSpy ended(&window, &ExperimentWindow::predictionEnded);
    Part<QPushButton>(window, "LessonPlanButton")->click();
    QVERIFY(ended.wait(PredictionWaitMs));
    LessonPlanWindow *planWindow = window.lessonPlanWindow();
    QVERIFY(planWindow != nullptr);
    QVERIFY(planWindow->isVisible());
    const std::string expected = LessonPlanText(LessonPlanOf(picky, 4242, std::vector<Measures>(PredictionMeadows, fixed.first),
                                                             std::vector<Measures>(PredictionMeadows, fixed.second),
                                                             QLocale().decimalPoint().toStdString()));
    QCOMPARE(LessonPlanText(planWindow->plan()), expected);
    const QString shown = Part<QTextBrowser>(*planWindow, "LessonPlanView")->toPlainText();
    QVERIFY(shown.contains(text(ReadyExperiments[static_cast<std::size_t>(picky)].question)));
    QVERIFY(shown.contains(QStringLiteral("4000-44J0-C280-0X")));

    // Again for the same experiment and seed: no second prediction.
    planWindow->close();
    Part<QPushButton>(window, "LessonPlanButton")->click();
    QVERIFY(planWindow->isVisible());
    QCOMPARE(fixed.asked.size(), std::size_t{1});

    // Printed: one page, the codes, the question, the table's heads and the prediction's figures.
    Part<QPushButton>(*planWindow, "PrintPlanButton")->click();
    QCOMPARE(m_services->boxes.errors, QStringList());
    const auto info = popplerTool(QStringLiteral("pdfinfo"), {pdf.m_fileName});
    const auto printed = popplerTool(QStringLiteral("pdftotext"), {pdf.m_fileName, QStringLiteral("-")});
    if (!info || !printed)
        QSKIP("poppler-utils are not installed");
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(*info));
    QVERIFY(info->contains(QStringLiteral("Flitta lesson plan - Picky bee")));
    const QString flat = QString(*printed).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    for (const QString &part : {QStringLiteral("Picky bee"), QStringLiteral("4000-44J0-C280-0X"), QStringLiteral("4000-44J0-C480-0V"),
                                QStringLiteral("Do you skip poor flowers"), QStringLiteral("Visits to Azalea or Poppy"),
                                QStringLiteral("What the best bee does"), QStringLiteral("Talk about it")})
        QVERIFY2(flat.contains(part), qPrintable(part));
    // 3 and 9 visits to poor flowers on the seed's own meadows, as the figures' table gives them.
    for (const LessonFigure &figure : planWindow->plan().figures)
        for (const std::string &value : figure.values)
            QVERIFY2(flat.contains(text(value)), value.c_str());

    // Every experiment's plan, with its figures, fits on one page of A4 and of Letter.
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        pdf.m_pageSize = size;
        for (int i = 0; i < static_cast<int>(ReadyExperiments.size()); ++i) {
            const std::vector<Measures> routes(PredictionMeadows, fixed.first);
            PrintLessonPlan(LessonPlanOf(i, 0x7fffffff, routes, routes, "."), &window, pdf);
            const auto pages = popplerTool(QStringLiteral("pdfinfo"), {pdf.m_fileName});
            QVERIFY2(pages->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                     qPrintable(QPageSize::name(size) + QLatin1Char(' ') + text(ReadyExperiments[static_cast<std::size_t>(i)].name)));
        }
    }
}

QTEST_MAIN(ExperimentWindowTest)
#include "test_experimentwindow.moc"
