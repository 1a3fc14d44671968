// SPDX-License-Identifier: GPL-3.0-or-later
// Robustness under interleaving: thousands of seeded random sequences of presses, commands
// and ticks of Timer1, each sequence run in the application's own event loop so that Exit
// takes effect as in the program. While the bee flies, the next event is a tick or any
// command the player might give between two ticks. After every event the game's
// invariants are checked: one flight at a time, the timer running exactly while the bee
// flies, a visit in flight exactly while the flight is under way, the bee drawn in the
// frame the next erase uses, the log matching the run, cues only once their visit landed.
//
// FLITTA_STRESS_SEED=n runs the one sequence of that seed; FLITTA_STRESS_SEQUENCES=n sets
// how many sequences run (seeds 1 to n).
#include "tests/shared/locale.h"
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit5.h"
#include "ui/unit6.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif
// Under the sanitizers every step is several times slower; memory faults show within fewer.
constexpr int DefaultSequences = Sanitized ? 500 : 2000;
constexpr int MinTopLevelEvents = 15;
constexpr int MaxTopLevelEvents = 80;
// While the bee flies, the chance that the next event is a tick rather than a command;
// the commands given during flights come on top of a sequence's count of events.
constexpr double TickChance = 0.95;
// A player mostly tries one of the flowers nearest the bee, sometimes any flower at all.
constexpr double NearFlowerChance = 0.9;
constexpr int NearFlowers = 6;
constexpr int TraceLength = 12;
// A loop still running this long after its last event has missed its end.
constexpr int WatchdogMilliseconds = 10000;

enum class Kind {
    PressFlower,
    PressLastFlower,
    PressMeadow,
    ResetButton,
    FileReset,
    ForagingData,
    Print,
    SoundOptions,
    DataDisplayOptions,
    About,
    Help,
    Exit,
};
constexpr int KindCount = 12;

const std::array<const char *, KindCount> KindNames{
    "press on a flower", "press on the flower visited last", "press on the meadow", "Reset button",
    "File > Reset",      "Foraging Data",                    "Print (cancelled)",   "Options > Sounds",
    "Options > Data Display", "Help > About",                "Help > Help",         "Exit",
};

// Between flights presses on flowers dominate, so that runs reach their end; inside a
// flight every command comes as often as the player might try it.
// Resets are rare enough that many runs reach their fifteenth visit.
constexpr std::array<double, KindCount> TopLevelWeights{50, 4, 6, 1.5, 0.75, 4, 1, 2, 2, 1, 1, 0.3};
constexpr std::array<double, KindCount> InFlightWeights{30, 4, 5, 0.4, 0.2, 4, 1, 1.5, 1.5, 1, 1, 0.2};

struct Coverage
{
    int sequences = 0;
    int events = 0;
    int eventsInFlights = 0;
    int flights = 0;
    int resetsDuringFlights = 0;
    int pressesDuringFlights = 0;
    int exitsDuringFlights = 0;
    int exitsBetweenFlights = 0;
    int completedRuns = 0;
    int notices = 0;
    int optionWindowsConfirmed = 0;
};

QString describeState(const GameState &game, const TForm1 &form)
{
    return QStringLiteral("VisitCount %1, RunActive %2, visit in flight %3, flight under way %4, LastFlower %5, bee (%6, %7) frame %8")
        .arg(game.run().VisitCount())
        .arg(int(game.run().RunActive()))
        .arg(int(game.run().Flying()))
        .arg(int(form.flight().underWay()))
        .arg(game.run().LastFlower())
        .arg(game.play.bee().x)
        .arg(game.play.bee().y)
        .arg(game.play.wingFrame());
}

} // namespace

class InterleavingStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomInterleavingsKeepTheGameConsistent();

private:
    bool runSequence(uint32_t seed);
    void nextTopLevelEvent();
    void perform(Kind kind, bool inFlight);
    Kind draw(const std::array<double, KindCount> &weights);
    std::array<int32_t, NearFlowers> nearFlowers() const;
    void tick();
    void check(const char *where);
    QString fault() const;
    void fail(const QString &message);

    std::unique_ptr<GameFolder> m_folder;
    // The main window's own windows, once it has made them.
    TForm2 *m_about = nullptr;
    TForm3 *m_help = nullptr;
    TForm5 *m_soundOptions = nullptr;
    TForm6 *m_dataDisplayOptions = nullptr;

    // One sequence's program and doubles.
    std::unique_ptr<SteppingFlightHost> m_host;
    std::unique_ptr<RecordingSound> m_sound;
    std::unique_ptr<RecordingMessageBoxes> m_boxes;
    std::unique_ptr<FakeClipboard> m_clipboard;
    std::unique_ptr<CancellingPrintPort> m_printPort;
    std::unique_ptr<Desktop> m_desktop;
    // Each sequence's own game, made anew before its windows.
    std::unique_ptr<GameState> m_game;
    std::unique_ptr<TForm1> m_form;
    // The settings and the file dialogs of every sequence.
    Settings m_settings;
    ScriptedFileDialogs m_dialogs;

    std::mt19937 m_events;
    uint32_t m_seed = 0;
    int m_eventsLeft = 0;
    int m_eventNumber = 0;
    int m_runAtCreation = 0;
    int m_lastCompletedRun = 0;
    int m_expectedEndCues = 0;
    qsizetype m_cuesBeforeEvent = 0;
    QTimer m_next;
    QStringList m_trace;
    QString m_failure;
    Coverage m_coverage;
};

void InterleavingStress::initTestCase()
{
    quietOffscreenPlatform();
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &InterleavingStress::nextTopLevelEvent);
    m_folder = std::make_unique<GameFolder>();
    // The field is laid on lime from the picture's corner, so one lime pixel makes the same
    // empty field as the full picture, and a Reset or a new window costs a fraction of
    // decoding 500 by 500 pixels. The title picture only has to differ from the field.
    QImage lime(1, 1, QImage::Format_RGB32);
    lime.fill(ColourToRgb(clLime));
    QVERIFY(lime.save(m_folder->filePath(QStringLiteral("Backgrd.bmp")), "BMP"));
    QImage title(2, 2, QImage::Format_RGB32);
    title.fill(Qt::blue);
    QVERIFY(title.save(m_folder->filePath(QStringLiteral("Flitta.bmp")), "BMP"));
    TestDesktop startup;
    startup.settings.file = m_folder->settingsPath();
    UseDecimalSeparator(".");
    GameState game;
    QVERIFY(LoadSettingsAndSpecies(game, startup.desktop));
    QVERIFY(startup.boxes.errors.isEmpty());
    m_settings.file = m_folder->settingsPath();
}

void InterleavingStress::cleanupTestCase()
{
    m_form.reset();
    m_dataDisplayOptions = nullptr;
    m_soundOptions = nullptr;
    m_help = nullptr;
    m_about = nullptr;
    UseRegionalDecimalSeparator();
    m_folder.reset();
}

void InterleavingStress::randomInterleavingsKeepTheGameConsistent()
{
    uint32_t first = 1;
    int sequences = DefaultSequences;
    if (const char *seed = std::getenv("FLITTA_STRESS_SEED")) {
        first = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
        sequences = 1;
    } else if (const char *count = std::getenv("FLITTA_STRESS_SEQUENCES")) {
        sequences = std::atoi(count);
    }

    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < sequences; ++n) {
        if (!runSequence(first + static_cast<uint32_t>(n)))
            QFAIL(qPrintable(m_failure + QStringLiteral("\nLast events:\n  ") + m_trace.join(QStringLiteral("\n  "))
                             + QStringLiteral("\nRun it alone with FLITTA_STRESS_SEED=%1").arg(m_seed)));
    }

    const Coverage &c = m_coverage;
    qInfo("%d sequences, %d events (%d inside flights), %d flights in %lld ms", c.sequences, c.events,
          c.eventsInFlights, c.flights, static_cast<long long>(clock.elapsed()));
    qInfo("during flights: %d Resets, %d presses, %d Exits; %d Exits between flights; %d runs completed, "
          "%d end-of-run notices, %d option windows confirmed",
          c.resetsDuringFlights, c.pressesDuringFlights, c.exitsDuringFlights, c.exitsBetweenFlights,
          c.completedRuns, c.notices, c.optionWindowsConfirmed);
    // The generator must keep reaching the interleavings this test is about.
    if (sequences >= DefaultSequences) {
        QVERIFY(c.resetsDuringFlights > 0);
        QVERIFY(c.pressesDuringFlights > 0);
        QVERIFY(c.exitsDuringFlights > 0);
        QVERIFY(c.exitsBetweenFlights > 0);
        QVERIFY(c.completedRuns > 0);
        QVERIFY(c.notices > 0);
    }
}

bool InterleavingStress::runSequence(uint32_t seed)
{
    m_seed = seed;
    m_events.seed(seed);
    m_trace.clear();
    m_failure.clear();
    m_eventNumber = 0;
    m_eventsLeft = std::uniform_int_distribution<int>(MinTopLevelEvents, MaxTopLevelEvents)(m_events);
    ++m_coverage.sequences;

    // A fresh program: settings drawn for this sequence, the model as at start-up.
    std::bernoulli_distribution often(0.75);
    std::bernoulli_distribution rarely(0.2);
    GameFlags flags;
    flags.PlayOpeningSound = often(m_events);
    flags.PlaySoundAfter15 = often(m_events);
    flags.PlayRandomSounds = often(m_events);
    flags.CostBenefitOption = often(m_events);
    flags.DisplaySummaryInfo = often(m_events);
    flags.DataOptionsDisabled = rarely(m_events);
    if (!writeFile(m_folder->settingsPath(), settingsText(flags))) {
        fail(QStringLiteral("cannot write the settings file"));
        return false;
    }
    // The windows of the sequence before go first: they were handed its game and doubles.
    m_form.reset();
    m_dataDisplayOptions = nullptr;
    m_soundOptions = nullptr;
    m_help = nullptr;
    m_about = nullptr;
    m_settings.flags = flags;
    m_game = std::make_unique<GameState>();
    GameState &game = *m_game;
    game.pictures = LoadSpeciesPictures(LoadBitmapPicture);
    game.play.generator().seed(seed);
    m_host = std::make_unique<SteppingFlightHost>();
    m_sound = std::make_unique<RecordingSound>();
    m_boxes = std::make_unique<RecordingMessageBoxes>();
    m_clipboard = std::make_unique<FakeClipboard>();
    m_printPort = std::make_unique<CancellingPrintPort>();
    m_desktop = std::make_unique<Desktop>(Desktop{*m_boxes, *m_clipboard, *m_printPort, m_dialogs, *m_sound, m_settings});
    m_boxes->onMessage = [this] {
        ++m_coverage.notices;
        if (m_form->flight().underWay() || m_game->run().VisitCount() != VisitsPerRun)
            fail(QStringLiteral("the end-of-run notice came with no finished run: ") + describeState(*m_game, *m_form));
    };
    // The test gives the ticks: each is an event of its own.
    m_host->automatic = false;

    // A seeded sequence lays out the same meadows each time it runs.
    game.seedSource = [&game] { return static_cast<uint32_t>(game.play.generator().random(0x7fffffff)); };
    WindowMakers windows;
    windows.about = MakerOf(m_about, *m_desktop);
    windows.help = MakerOf(m_help);
    windows.soundOptions = MakerOf(m_soundOptions, *m_desktop);
    windows.dataDisplayOptions = MakerOf(m_dataDisplayOptions, *m_desktop);
    m_form = std::make_unique<TForm1>(game, *m_desktop, nullptr, m_host.get(), std::move(windows));
    m_host->flight = &m_form->flight();
    // Not shown: a repaint of the offscreen window at every step would triple the time, and
    // what the view paints is the field picture the checks read.
    m_runAtCreation = game.runStarts;
    m_lastCompletedRun = game.runStarts;
    m_expectedEndCues = 0;
    if (m_sound->played != (flags.PlayOpeningSound ? QStringList{QStringLiteral("Tada.wav")} : QStringList{}))
        fail(QStringLiteral("the opening cue does not follow PlayOpeningSound"));
    check("after creation");

    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&] {
        watchdogFired = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(WatchdogMilliseconds);
    m_next.start(0);
    QCoreApplication::exec();
    m_next.stop();

    if (watchdogFired)
        fail(QStringLiteral("the event loop did not end"));
    else if (m_form->flight().underWay() || game.run().Flying())
        fail(QStringLiteral("the event loop ended during a flight"));
    check("after the event loop ended");
    return m_failure.isEmpty();
}

void InterleavingStress::nextTopLevelEvent()
{
    const bool flying = m_form->flight().underWay();
    // Once the events are spent, only the ticks that land the bee are left.
    if (!m_failure.isEmpty() || (m_eventsLeft <= 0 && !flying)) {
        QCoreApplication::exit(0);
        return;
    }
    m_cuesBeforeEvent = m_sound->played.size();
    if (flying && (m_eventsLeft <= 0 || std::bernoulli_distribution(TickChance)(m_events))) {
        tick();
    } else if (flying) {
        ++m_coverage.eventsInFlights;
        perform(draw(InFlightWeights), true);
    } else {
        --m_eventsLeft;
        perform(draw(TopLevelWeights), false);
    }
    check(flying ? "after an event during a flight" : "after an event between flights");
    // The loop ends once Exit was asked for and no flight is left to land.
    if (m_form->exitRequested() && !m_form->flight().underWay())
        return;
    m_next.start(0);
}

void InterleavingStress::tick()
{
    ++m_eventNumber;
    m_trace << QStringLiteral("#%1 tick of Timer1").arg(m_eventNumber);
    while (m_trace.size() > TraceLength)
        m_trace.removeFirst();
    if (!m_host->tick())
        fail(QStringLiteral("a flight under way without its timer"));
}

std::array<int32_t, NearFlowers> InterleavingStress::nearFlowers() const
{
    const GameState &game = *m_game;
    std::vector<std::pair<int64_t, int32_t>> byDistance;
    for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i) {
        const int64_t dx = game.meadow()[i].x + FlowerCentre - game.play.bee().x;
        const int64_t dy = game.meadow()[i].y + FlowerCentre - game.play.bee().y;
        byDistance.emplace_back(dx * dx + dy * dy, i);
    }
    // Before the first Reset there is no meadow: every press goes to flower 1's place.
    byDistance.resize(std::max<std::size_t>(byDistance.size(), NearFlowers), {0, 1});
    std::partial_sort(byDistance.begin(), byDistance.begin() + NearFlowers, byDistance.end());
    std::array<int32_t, NearFlowers> nearest{};
    for (int n = 0; n < NearFlowers; ++n)
        nearest[std::size_t(n)] = byDistance[std::size_t(n)].second;
    return nearest;
}

Kind InterleavingStress::draw(const std::array<double, KindCount> &weights)
{
    std::discrete_distribution<int> kinds(weights.begin(), weights.end());
    return static_cast<Kind>(kinds(m_events));
}

void InterleavingStress::perform(Kind kind, bool inFlight)
{
    GameState &game = *m_game;
    ++m_coverage.events;
    ++m_eventNumber;
    const bool duringFlight = m_form->flight().underWay();
    TForm1 &form = *m_form;
    std::uniform_int_distribution<int> anyButton(0, 2);
    const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = buttons[anyButton(m_events)];
    // Traced before it happens: events inside it come after it in the trace.
    const auto trace = [&](const QString &detail = QString()) {
        m_trace << QStringLiteral("#%1 %2%3%4")
                       .arg(m_eventNumber)
                       .arg(QLatin1String(KindNames[int(kind)]), detail.isEmpty() ? QString() : QStringLiteral(", ") + detail,
                            inFlight ? QStringLiteral(" (inside a flight)") : QString());
        while (m_trace.size() > TraceLength)
            m_trace.removeFirst();
    };
    const auto pressFlower = [&](int32_t k) {
        std::uniform_int_distribution<int> offset(0, FlowerBox);
        // Before the first Reset the flowers have no places yet: their corners count as (0, 0).
        const Meadow &meadow = game.meadow();
        const QPoint corner = k <= meadow.flowerCount() ? QPoint(meadow[k].x, meadow[k].y) : QPoint(0, 0);
        const QPoint point(corner.x() + offset(m_events), corner.y() + offset(m_events));
        trace(QStringLiteral("flower %1 at (%2, %3), button %4").arg(k).arg(point.x()).arg(point.y()).arg(int(button)));
        pressField(form, point, button);
    };

    const int flightsBefore = m_host->flightsStarted;
    switch (kind) {
    case Kind::PressFlower:
        pressFlower(std::bernoulli_distribution(NearFlowerChance)(m_events)
                        ? nearFlowers()[std::uniform_int_distribution<int>(0, NearFlowers - 1)(m_events)]
                        : std::uniform_int_distribution<int32_t>(1, std::max(1, game.meadow().flowerCount()))(m_events));
        break;
    case Kind::PressLastFlower:
        pressFlower(game.run().LastFlower() != 0 ? game.run().LastFlower() : 1);
        break;
    case Kind::PressMeadow: {
        std::uniform_int_distribution<int> coordinate(0, FieldSize - 1);
        QPoint point;
        do
            point = QPoint(coordinate(m_events), coordinate(m_events));
        while (FlowerAt(game, point.x(), point.y()) != 0);
        trace(QStringLiteral("(%1, %2), button %3").arg(point.x()).arg(point.y()).arg(int(button)));
        pressField(form, point, button);
        break;
    }
    case Kind::ResetButton:
        trace();
        Part<QPushButton>(form, "Button1")->click();
        break;
    case Kind::FileReset:
        trace();
        Part<QAction>(form, "Reset1")->trigger();
        break;
    case Kind::ForagingData:
        trace();
        Part<QPushButton>(form, "Button3")->click();
        break;
    case Kind::Print:
        trace();
        Part<QAction>(form, "Print1")->trigger();
        break;
    case Kind::SoundOptions:
    case Kind::DataDisplayOptions: {
        const bool sounds = kind == Kind::SoundOptions;
        QAction *command = sounds ? Part<QAction>(form, "Sounds1") : Part<QAction>(form, "DataDisplay1");
        std::array<bool, 3> states{};
        for (bool &state : states)
            state = std::bernoulli_distribution(0.7)(m_events);
        // OK, Cancel, or left open for a later event.
        const int choice = std::uniform_int_distribution<int>(0, 2)(m_events);
        trace(QLatin1String(std::array{"OK", "Cancel", "left open"}[choice]));
        if (command->isEnabled())
            command->trigger();
        QWidget *window = sounds ? static_cast<QWidget *>(m_soundOptions) : m_dataDisplayOptions;
        // A greyed command makes no window.
        if (window == nullptr || !window->isVisible())
            break;
        const QList<QCheckBox *> boxes = sounds ? QList<QCheckBox *>{Part<QCheckBox>(*m_soundOptions, "CheckBox1"), Part<QCheckBox>(*m_soundOptions, "CheckBox2"),
                                                                     Part<QCheckBox>(*m_soundOptions, "CheckBox3")}
                                                : QList<QCheckBox *>{Part<QCheckBox>(*m_dataDisplayOptions, "CheckBox1"),
                                                                     Part<QCheckBox>(*m_dataDisplayOptions, "CheckBox2")};
        for (qsizetype i = 0; i < boxes.size(); ++i)
            boxes[i]->setChecked(states[std::size_t(i)]);
        if (choice == 0) {
            ++m_coverage.optionWindowsConfirmed;
            sounds ? m_soundOptions->Button2Click() : m_dataDisplayOptions->Button2Click();
        } else if (choice == 1) {
            sounds ? m_soundOptions->Button1Click() : m_dataDisplayOptions->Button1Click();
        }
        break;
    }
    case Kind::About:
        trace();
        Part<QAction>(form, "About1")->trigger();
        break;
    case Kind::Help:
        trace();
        Part<QAction>(form, "Help2")->trigger();
        break;
    case Kind::Exit: {
        const int way = std::uniform_int_distribution<int>(0, 2)(m_events);
        trace(QLatin1String(std::array{"Exit button", "File > Exit", "close button"}[way]));
        if (way == 0)
            Part<QPushButton>(form, "Button2")->click();
        else if (way == 1)
            Part<QAction>(form, "Exit1")->trigger();
        else
            form.close();
        ++(duringFlight ? m_coverage.exitsDuringFlights : m_coverage.exitsBetweenFlights);
        break;
    }
    }

    if (duringFlight && (kind == Kind::ResetButton || kind == Kind::FileReset))
        ++m_coverage.resetsDuringFlights;
    if (duringFlight && (kind == Kind::PressFlower || kind == Kind::PressLastFlower || kind == Kind::PressMeadow))
        ++m_coverage.pressesDuringFlights;
    m_coverage.flights += m_host->flightsStarted - flightsBefore;
}

void InterleavingStress::check(const char *where)
{
    GameState &game = *m_game;
    if (!m_failure.isEmpty())
        return;
    // A run ends and is booked at the end of the press that made its fifteenth visit.
    if (game.run().VisitCount() == VisitsPerRun && !game.run().Flying() && !m_form->flight().underWay() && game.runStarts != m_lastCompletedRun) {
        m_lastCompletedRun = game.runStarts;
        ++m_coverage.completedRuns;
        if (m_settings.flags.PlaySoundAfter15)
            ++m_expectedEndCues;
    }
    const QString found = fault();
    if (!found.isEmpty())
        fail(QStringLiteral("%1: %2 [%3]").arg(QLatin1String(where), found, describeState(*m_game, *m_form)));
}

void InterleavingStress::fail(const QString &message)
{
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("seed %1, event %2: %3").arg(m_seed).arg(m_eventNumber).arg(message);
}

QString InterleavingStress::fault() const
{
    const GameState &game = *m_game;
    const SteppingFlightHost &host = *m_host;
    if (host.nestedFlights != 0)
        return QStringLiteral("a flight began inside another");
    if (!m_boxes->errors.isEmpty())
        return QStringLiteral("error box: ") + m_boxes->errors.join(QStringLiteral("; "));
    const bool flying = m_form->flight().underWay();
    if (host.timerOn != flying)
        return QStringLiteral("the timer is %1 while %2 flight is under way").arg(QLatin1String(host.timerOn ? "on" : "off"), QLatin1String(flying ? "a" : "no"));
    if (game.run().Flying() != flying)
        return flying ? QStringLiteral("a flight without a visit in flight") : QStringLiteral("a visit in flight without a flight");

    const QStringList lines = logLines(*m_form);
    if (game.runStarts == m_runAtCreation) {
        if (lines != QStringList{text(StartLine)})
            return QStringLiteral("before the first Reset the log reads: ") + lines.join(QLatin1Char('|'));
        return {};
    }

    if (!beeDrawnAt(game, game.play.bee().x, game.play.bee().y, game.play.wingFrame()))
        return QStringLiteral("the bee is not drawn at its anchor in the frame the next erase uses");

    // The visit in flight is counted but not yet booked.
    const int32_t booked = game.run().VisitCount() - (game.run().Flying() ? 1 : 0);
    const bool ended = game.run().VisitCount() == VisitsPerRun && !game.run().Flying();
    const int summaryLines = m_settings.flags.DisplaySummaryInfo ? (m_settings.flags.CostBenefitOption ? 3 : 2) : 0;
    const int closingLines = ended ? summaryLines + 2 : 0;
    if (lines.size() != 1 + booked + closingLines)
        return QStringLiteral("%1 log lines for %2 booked visits: %3").arg(lines.size()).arg(booked).arg(lines.join(QLatin1Char('|')));
    if (lines.first() != text(LogHeader(m_settings.flags.CostBenefitOption)))
        return QStringLiteral("the header does not match the ratio setting");
    const int fields = m_settings.flags.CostBenefitOption ? 5 : 4;
    for (int k = 1; k <= booked; ++k) {
        const QStringList parts = lines[k].split(QLatin1Char('\t'));
        if (parts.size() != fields || parts.first() != QString::number(k))
            return QStringLiteral("log line %1 reads %2").arg(k).arg(lines[k]);
    }
    if (ended && lines.last() != text(EndOfRunLine))
        return QStringLiteral("the run is over but the log does not say so");

    // Nothing of a visit reaches the run before its booking, and nothing of a replaced run at all.
    int visited = 0;
    for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
        visited += game.run().visited(i) ? 1 : 0;
    if (visited > booked || (game.run().LastFlower() == 0) != (booked == 0))
        return QStringLiteral("%1 flowers depleted, LastFlower %2, for %3 booked visits").arg(visited).arg(game.run().LastFlower()).arg(booked);
    if (!game.run().Flying()) {
        const QString cost = text(WholeText(game.run().TotalCost()));
        const QString reward = text(WholeText(game.run().TotalReward()));
        const QString ratio = booked > 0 && m_settings.flags.CostBenefitOption ? text(RegionalRatio(game.run().RewardCostRatio())) : QStringLiteral("0");
        if (Part<QLabel>(*m_form, "Label2")->text() != cost || Part<QLabel>(*m_form, "Label4")->text() != reward || Part<QLabel>(*m_form, "Label6")->text() != ratio)
            return QStringLiteral("totals shown %1, %2, %3 for %4, %5, %6")
                .arg(Part<QLabel>(*m_form, "Label4")->text(), Part<QLabel>(*m_form, "Label2")->text(), Part<QLabel>(*m_form, "Label6")->text(), reward, cost, ratio);
    }

    const QStringList &played = m_sound->played;
    if (played.count(QStringLiteral("Ding.wav")) != m_expectedEndCues)
        return QStringLiteral("%1 end-of-run cues for %2 expected").arg(played.count(QStringLiteral("Ding.wav"))).arg(m_expectedEndCues);
    if (m_form->flight().underWay() && played.size() != m_cuesBeforeEvent)
        return QStringLiteral("a cue sounded during a flight");
    return {};
}

QTEST_MAIN(InterleavingStress)
#include "test_interleaving.moc"
