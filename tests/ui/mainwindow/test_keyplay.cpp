// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard: the field in the tab order, the cursor moved by arrow keys
// and Home, and Enter or Space making exactly the visit a press on the cursor flower's
// centre point makes, refusals included; a screen reader told the flower and the visit.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <vector>

namespace {

// The bee starts between flowers 1, 2, 11 and 12 of the grid, at the same distance from
// each: Home picks flower 1, the lowest number.
constexpr QPoint GridBeeStart(44, 44);
// Two visits to flower 1, one of them a revisit paying nothing.
constexpr int GridRoute[VisitsPerRun] = {1, 2, 12, 1, 23, 34, 45, 56, 67, 78, 89, 100, 99, 88, 77};
const QString EndOfRunNotice = QStringLiteral("End of run.  Click Reset button to run again.");

bool activate(TForm1 &form)
{
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// A run on the grid, the bee at its start, the field focused in the active main window.
bool startOnTheGrid(MainWindowRig &rig)
{
    if (!rig.start() || !activate(*rig.form))
        return false;
    Part<QPushButton>(*rig.form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    Part<FieldView>(*rig.form, "Image1")->setFocus();
    return true;
}

void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

QPoint centreOf(int flower)
{
    return gridCorner(flower) + QPoint(FlowerCentre, FlowerCentre);
}

// Arrow keys from one grid flower to another: columns first, then rows.
void walkCursor(int from, int to)
{
    const int dx = (to - 1) % GridColumns - (from - 1) % GridColumns;
    const int dy = (to - 1) / GridColumns - (from - 1) / GridColumns;
    for (int i = 0; i < std::abs(dx); ++i)
        key(dx > 0 ? Qt::Key_Right : Qt::Key_Left);
    for (int i = 0; i < std::abs(dy); ++i)
        key(dy > 0 ? Qt::Key_Down : Qt::Key_Up);
}

struct RunResult
{
    QStringList log;
    QStringList totals;
    QStringList messages;
    QStringList played;
};

RunResult resultOf(const MainWindowRig &rig)
{
    return {logLines(*rig.form),
            {Part<QLabel>(*rig.form, "Label4")->text(), Part<QLabel>(*rig.form, "Label2")->text(), Part<QLabel>(*rig.form, "Label6")->text()},
            rig.boxes.messages,
            rig.sound.played};
}

// What a screen reader reads: the text of the object's accessible interface.
QString accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(widget);
    return object ? object->text(kind) : QStringLiteral("(no accessible interface)");
}

} // namespace

class KeyPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void fifteenVisitsByKeysBookWhatThePressesBook();
    void refusalsByKeyAreTheRefusalsOfAPress();
    void keysDuringAFlightAreRefusedLikePresses();
    void fieldNamesTheCursorFlowerAndAnnouncesEachVisit();
    void landingsCuesSoundAfterTheLogTheAnnouncementAndTheFocus();
    void f10OpensTheMenuBarWhoseCaptionsKeepNoAccessKeys();
};

void KeyPlayTest::fifteenVisitsByKeysBookWhatThePressesBook()
{
    RunResult byPresses;
    {
        MainWindowRig rig;
        QVERIFY(rig.start());
        Part<QPushButton>(*rig.form, "Button1")->click();
        arrangeGrid(rig.game, GridBeeStart);
        for (int flower : GridRoute)
            pressField(*rig.form, centreOf(flower));
        byPresses = resultOf(rig);
    }
    QCOMPARE(byPresses.log.size(), 1 + VisitsPerRun + 5);

    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(activate(form));
    // Enter on Reset, then Tab from Foraging Data to the field.
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button1"));
    key(Qt::Key_Return);
    arrangeGrid(rig.game, GridBeeStart);
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button3"));
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Part<FieldView>(form, "Image1"));
    key(Qt::Key_Home);
    QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), 1);

    int at = 1;
    for (int visit = 1; visit <= VisitsPerRun; ++visit) {
        const int target = GridRoute[visit - 1];
        walkCursor(at, target);
        QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), target);
        key(visit % 2 == 1 ? Qt::Key_Return : Qt::Key_Space);
        QCOMPARE(rig.game.run().VisitCount(), visit);
        QCOMPARE(rig.game.run().LastFlower(), target);
        at = target;
        if (visit < VisitsPerRun)
            QCOMPARE(QApplication::focusWidget(), Part<FieldView>(form, "Image1"));
    }
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button1"));
    // The focus lands on Reset, which tells the last visit and the run's summary.
    const QString resetTells = Part<QPushButton>(form, "Button1")->accessibleDescription();
    QVERIFY2(resetTells.startsWith(QStringLiteral("Visit # 15, Flower Rose, Reward 7, Cost 54")), qPrintable(resetTells));
    QVERIFY2(resetTells.contains(QStringLiteral("End of run. Click Reset to run again.")), qPrintable(resetTells));
    const RunResult byKeys = resultOf(rig);
    QCOMPARE(byKeys.log, byPresses.log);
    QCOMPARE(byKeys.totals, byPresses.totals);
    QCOMPARE(byKeys.messages, QStringList());
    QCOMPARE(rig.host.nestedFlights, 0);
}

// Each refusal in turn, first by a press on the cursor flower's centre point, then by a key:
// both leave the run as it was and show the same boxes.
void KeyPlayTest::refusalsByKeyAreTheRefusalsOfAPress()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(activate(form));

    struct State
    {
        QStringList log;
        int32_t visits;
        int32_t last;
        QImage field;
        int flights;
        QStringList messages;
        bool operator==(const State &) const = default;
    };
    const auto state = [&] {
        return State{logLines(form), rig.game.run().VisitCount(), rig.game.run().LastFlower(), rig.game.fieldPicture.image().copy(), rig.host.flightsStarted,
                     rig.boxes.messages};
    };
    const auto pressAndKey = [&](const char *what, int flower, const QStringList &messagesEach) {
        const State before = state();
        pressField(form, centreOf(flower));
        State afterPress = state();
        QCOMPARE(afterPress.messages, before.messages + messagesEach);
        afterPress.messages = before.messages;
        QVERIFY2(afterPress == before, what);
        Part<FieldView>(form, "Image1")->setFocus();
        key(Qt::Key_Return);
        State afterKey = state();
        QCOMPARE(afterKey.messages, before.messages + messagesEach + messagesEach);
        afterKey.messages = before.messages;
        QVERIFY2(afterKey == before, what);
    };

    // Before the first Reset: no flower, arrows and Home choose none, Enter does nothing.
    Part<FieldView>(form, "Image1")->setFocus();
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Home})
        key(k);
    QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), 0);
    const State untouched = state();
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    QVERIFY(state() == untouched);
    QVERIFY(!rig.game.run().RunActive());

    // The flower visited last.
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    pressField(form, centreOf(5));
    Part<FieldView>(form, "Image1")->setFocus();
    key(Qt::Key_Home);
    QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), 5);
    pressAndKey("the flower visited last", 5, {});

    // After the run: the notice every time, on the cursor's flower as on any.
    for (int visit = 2; visit <= VisitsPerRun; ++visit)
        pressField(form, centreOf(visit % 2 == 0 ? 6 : 5));
    Part<FieldView>(form, "Image1")->setFocus();
    key(Qt::Key_Home);
    QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), 5);
    key(Qt::Key_Left);
    QCOMPARE(Part<FieldView>(form, "Image1")->cursorFlower(), 4);
    pressAndKey("after the run", 4, {EndOfRunNotice});
}

void KeyPlayTest::keysDuringAFlightAreRefusedLikePresses()
{
    MainWindowRig rig;
    QVERIFY(startOnTheGrid(rig));
    TForm1 &form = *rig.form;
    key(Qt::Key_Home);

    int keysDuringFlight = 0;
    rig.host.duringWait = [&] {
        if (rig.host.waits % 4 != 0)
            return;
        // Cursor moves stay live; Enter, Space and a press on the target do nothing.
        key(keysDuringFlight % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        key(keysDuringFlight % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        pressField(form, centreOf(Part<FieldView>(form, "Image1")->cursorFlower()));
        ++keysDuringFlight;
        QCOMPARE(rig.game.run().VisitCount(), 1);
    };
    walkCursor(1, 100);
    key(Qt::Key_Return);
    rig.host.duringWait = nullptr;

    QVERIFY(keysDuringFlight >= 4);
    QCOMPARE(rig.game.run().VisitCount(), 1);
    QCOMPARE(rig.game.run().LastFlower(), 100);
    QCOMPARE(rig.host.flightsStarted, 1);
    QCOMPARE(rig.host.nestedFlights, 0);
    QCOMPARE(logLines(form).size(), 2);
}

void KeyPlayTest::fieldNamesTheCursorFlowerAndAnnouncesEachVisit()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(activate(form));

    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    // Flower 45, a Daisy, lies on the bee's diagonal: from (44, 44) to its centre
    // (212, 212) the bee flies 238 pixels, which costs 190.
    Part<FieldView>(form, "Image1")->setFocus();
    key(Qt::Key_Home);
    walkCursor(1, 45);
    QCOMPARE(Part<FieldView>(form, "Image1")->accessibleName(), QStringLiteral("Daisy, reward 8, cost 190 from here"));
    QCOMPARE(accessibleText(Part<FieldView>(form, "Image1"), QAccessible::Name), Part<FieldView>(form, "Image1")->accessibleName());

    key(Qt::Key_Return);
    QCOMPARE(Part<FieldView>(form, "Image1")->accessibleName(), QStringLiteral("Daisy, reward 0, cost 0 from here, visited last"));
    QCOMPARE(Part<FieldView>(form, "Image1")->accessibleDescription(),
             QStringLiteral("Visit # 1, Flower Daisy, Reward 8, Cost 190, Ratio 0.042. "
                            "Total Reward: 8, Total Cost: 190, Ratio: 0.042"));
    QCOMPARE(accessibleText(Part<FieldView>(form, "Image1"), QAccessible::Description), Part<FieldView>(form, "Image1")->accessibleDescription());
    key(Qt::Key_Left);
    QCOMPARE(Part<FieldView>(form, "Image1")->accessibleName(), QStringLiteral("Daisy, reward 8, cost 38 from here"));

    // A new run: the field tells how to play again.
    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(Part<FieldView>(form, "Image1")->accessibleDescription().startsWith(QStringLiteral("Arrow keys choose a flower")));
}

// The run's last landing sounds its end-of-run cue only after the texts are where they go:
// the log's closing block, the field's announcement of the visit and the focus on Reset.
void KeyPlayTest::landingsCuesSoundAfterTheLogTheAnnouncementAndTheFocus()
{
    MainWindowRig rig;
    QVERIFY(startOnTheGrid(rig));
    TForm1 &form = *rig.form;

    struct AtCue
    {
        int visits;
        QString announced;
        QString lastLogLine;
        QWidget *focus;
    };
    std::vector<AtCue> cues;
    rig.sound.onPlay = [&] {
        const QStringList log = logLines(form);
        cues.push_back({rig.game.run().VisitCount(), Part<FieldView>(form, "Image1")->accessibleDescription(),
                        log.isEmpty() ? QString() : log.last(), QApplication::focusWidget()});
    };
    for (int flower : GridRoute)
        pressField(form, centreOf(flower));
    rig.sound.onPlay = nullptr;

    QVERIFY(!cues.empty());
    const AtCue &end = cues.back();
    QCOMPARE(end.visits, VisitsPerRun);
    QVERIFY2(end.announced.startsWith(QStringLiteral("Visit # 15, Flower Rose")), qPrintable(end.announced));
    QCOMPARE(end.lastLogLine, logLines(form).last());
    QCOMPARE(end.focus, static_cast<QWidget *>(Part<QPushButton>(form, "Button1")));
    // Every cue of a landing sounds after the field announced that landing's visit.
    for (const AtCue &cue : cues)
        QVERIFY2(cue.announced.startsWith(QStringLiteral("Visit # %1,").arg(cue.visits)), qPrintable(cue.announced));
}

void KeyPlayTest::f10OpensTheMenuBarWhoseCaptionsKeepNoAccessKeys()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(activate(form));
    QStringList captions;
    for (QAction *menu : form.menuBar()->actions()) {
        captions << menu->text();
        for (QAction *item : menu->menu()->actions())
            captions << item->text();
    }
    QCOMPARE(captions, (QStringList{"File", "Reset", "", "Save Run...", "Print", "", "Exit", "Options", "Sounds",
                                    "Data Display", "Language", "Meadow", "Play Field Code...", "Replay This Meadow",
                                    "Copy Field Code", "Show Field Code to the Class", "Class Results...", "",
                                    "Run Report", "", "Experiment...", "Help", "Help", "Flitta in the Browser", "", "About"}));

    key(Qt::Key_F10);
    QVERIFY(form.menuBar()->activeAction());
    QCOMPARE(form.menuBar()->activeAction()->text(), QStringLiteral("File"));
}

QTEST_MAIN(KeyPlayTest)
#include "test_keyplay.moc"
