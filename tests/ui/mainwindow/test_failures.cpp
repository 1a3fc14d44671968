// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures that cannot be loaded: the error box names the file, the handler stops at the
// failing step, and the program goes on usable with the state reached so far.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// The bee's position handed to arrangeGrid before a flight; the flight costs in the expected log
// lines follow from it.
constexpr QPoint GridBeeStart(44, 44);
const QString Background = QStringLiteral("Backgrd.bmp");
const QString Title = QStringLiteral("Flitta.bmp");
// Reset writes this header while CostBenefitOption is on (the default flags), and the Plain one
// below when it is off.
const QString RatioHeaderLine = QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio");
const QString PlainHeaderLine = QStringLiteral("Visit #\tFlower\tReward\tCost");
const QString EndOfRunNotice = QStringLiteral("End of run.  Click Reset button to run again.");

// Everything a failed Reset must leave as it was.
struct FormState
{
    QStringList log;
    // Texts of Label2, Label4 and Label6, in that order.
    QStringList labels;
    // Enabled state of Label5, then Label6.
    QList<bool> labelsEnabled;
    int32_t visitCount;
    bool runActive;
    int32_t lastFlower;
    QPoint bee;
    QList<QPoint> flowers;
    // A deep copy, so later drawing into the field picture cannot change the snapshot.
    QImage field;

    static FormState take(const GameState &game, const TForm1 &form)
    {
        FormState s{logLines(form),
                    {Part<QLabel>(form, "Label2")->text(), Part<QLabel>(form, "Label4")->text(), Part<QLabel>(form, "Label6")->text()},
                    {Part<QLabel>(form, "Label5")->isEnabled(), Part<QLabel>(form, "Label6")->isEnabled()},
                    game.run().VisitCount(),
                    game.run().RunActive(),
                    game.run().LastFlower(),
                    QPoint(game.play.bee().x, game.play.bee().y),
                    {},
                    game.fieldPicture.image().copy()};
        // Flowers are read from index 1 through flowerCount inclusive.
        for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
            s.flowers << QPoint(game.meadow()[i].x, game.meadow()[i].y);
        return s;
    }
    // The defaulted comparison checks every member, so the field picture must match pixel for
    // pixel as well.
    bool operator==(const FormState &) const = default;
};

} // namespace

class FailuresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void resetWithoutAUsableBackgroundChangesNothing_data();
    void resetWithoutAUsableBackgroundChangesNothing();
    void failedResetDuringAFlightLetsTheFlightLand();
    void missingTitlePictureSkipsTheRestOfCreationButTheWindowWorks();
};

// Three visit counts: -1 takes no Reset, 3 leaves a run under way, and VisitsPerRun leaves the run
// over. A non-empty content is written in place of the picture, so the file exists but is not a
// valid bitmap.
void FailuresTest::resetWithoutAUsableBackgroundChangesNothing_data()
{
    QTest::addColumn<int>("visits"); // -1: before the first Reset
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    const QString missing = QStringLiteral("Cannot open file Backgrd.bmp");
    const QString damaged = QStringLiteral("Bitmap image is not valid");
    QTest::newRow("before the first Reset, missing") << -1 << QByteArray() << missing;
    QTest::newRow("before the first Reset, damaged") << -1 << QByteArray("BM\0\0") << damaged;
    QTest::newRow("run under way, missing") << 3 << QByteArray() << missing;
    QTest::newRow("run over, missing") << int(VisitsPerRun) << QByteArray() << missing;
}

void FailuresTest::resetWithoutAUsableBackgroundChangesNothing()
{
    QFETCH(int, visits);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    if (visits >= 0) {
        Part<QPushButton>(form, "Button1")->click();
        arrangeGrid(rig.game, GridBeeStart);
        // Odd visits press flower 1 and even ones flower 12, so no two visits in a row press the
        // same flower.
        for (int visit = 1; visit <= visits; ++visit)
            pressField(form, gridPress(visit % 2 == 1 ? 1 : 12));
    }
    const FormState before = FormState::take(rig.game, form);
    const QStringList playedBefore = rig.sound.played;
    // The picture is always removed first; only the damaged rows put a file back.
    QVERIFY(rig.removeFile(Background));
    if (!content.isEmpty())
        QVERIFY(writeFile(rig.filePath(Background), content));
    // The ratio goes off in the file: the failed Reset has re-read it already.
    GameFlags ratioOff;
    ratioOff.CostBenefitOption = false;
    // The settings file now has the ratio off, so the check below shows that Reset read the
    // settings before it failed on the picture.
    QVERIFY(writeFile(rig.settingsPath(), settingsText(ratioOff)));

    // Reset is tried both from the button and from the menu, which gives the two identical error
    // boxes expected below.
    Part<QPushButton>(form, "Button1")->click();
    Part<QAction>(form, "Reset1")->trigger();

    QCOMPARE(rig.boxes.errors, QStringList(2, error));
    QVERIFY(FormState::take(rig.game, form) == before);
    QCOMPARE(rig.sound.played, playedBefore);
    QVERIFY(!rig.services.settings.flags.CostBenefitOption);

    // The program goes on in the phase it was in.
    pressField(form, gridPress(50));
    // Before the first Reset, a press on the field adds nothing and shows no message. In a run
    // under way, it books visit 4 without a ratio column. After the run is over, it shows only the
    // end-of-run notice.
    if (visits < 0) {
        QCOMPARE(logLines(form), before.log);
        QVERIFY(rig.boxes.messages.isEmpty());
    } else if (visits < VisitsPerRun) {
        // A line added to a run under way follows the re-read setting: no ratio.
        QCOMPARE(logLines(form).size(), before.log.size() + 1);
        QCOMPARE(logLines(form).last(), QStringLiteral("4\tDaisy\t8\t378"));
    } else {
        QCOMPARE(rig.boxes.messages, QStringList{EndOfRunNotice});
        QCOMPARE(logLines(form), before.log);
    }

    // With the picture back, Reset works again.
    rig.removeFile(Background);
    // The removal just before clears the damaged copy, if there is one, so the restore can put the
    // picture back.
    QVERIFY(rig.restoreFile(Background));
    Part<QPushButton>(form, "Button1")->click();
    // The count stays at 2: this Reset shows no new error box.
    QCOMPARE(rig.boxes.errors.size(), 2);
    // The fresh log has the plain header, because the settings file still has the ratio off.
    QCOMPARE(logLines(form), QStringList{PlainHeaderLine});
    QVERIFY(rig.game.run().RunActive());
    QVERIFY(beeDrawnAt(rig.game, rig.game.play.bee().x, rig.game.play.bee().y, 0));
}

void FailuresTest::failedResetDuringAFlightLetsTheFlightLand()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    QVERIFY(rig.removeFile(Background));

    bool timerOnAfterReset = false;
    rig.host.duringWait = [&] {
        // The hook runs at each wait of the flight; only the 8th wait clicks Reset, so the Reset
        // fails while the bee is still in the air.
        if (rig.host.waits != 8)
            return;
        Part<QPushButton>(form, "Button1")->click();
        // Records that the failed Reset left the timer, the run's flight and the form's flight all
        // still going.
        timerOnAfterReset = rig.host.timerOn && rig.game.run().Flying() && rig.form->flight().underWay();
    };
    pressField(form, gridPress(1));

    QCOMPARE(rig.boxes.errors, QStringList{QStringLiteral("Cannot open file Backgrd.bmp")});
    QVERIFY(timerOnAfterReset);
    // The flight still lands and books visit 1 under the ratio header from before the failed
    // Reset.
    QCOMPARE(logLines(form), (QStringList{RatioHeaderLine, QStringLiteral("1\tAzalea\t1\t27\t0.037")}));
    QCOMPARE(rig.game.run().LastFlower(), 1);
    QVERIFY(!rig.host.timerOn);
    QVERIFY(beeDrawnAt(rig.game, rig.game.play.bee().x, rig.game.play.bee().y, 0));
}

void FailuresTest::missingTitlePictureSkipsTheRestOfCreationButTheWindowWorks()
{
    GameFlags flags;
    flags.CostBenefitOption = false;
    flags.DataOptionsDisabled = true;
    MainWindowRig rig(flags);
    // The title picture is removed before start, so creating the window fails at that step.
    QVERIFY(rig.removeFile(Title));
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;

    QCOMPARE(rig.boxes.errors, QStringList{QStringLiteral("Cannot open file Flitta.bmp")});
    QVERIFY(form.isVisible());
    QVERIFY(logLines(form).isEmpty());
    // Both labels and Data Display stay enabled even though the flags turn the ratio off and
    // disable data options, because the steps that apply those flags come after the failing one.
    QVERIFY(Part<QLabel>(form, "Label5")->isEnabled());
    QVERIFY(Part<QLabel>(form, "Label6")->isEnabled());
    QVERIFY(Part<QAction>(form, "DataDisplay1")->isEnabled());
    QVERIFY(rig.sound.played.isEmpty());

    // The first Reset sets the ratio labels right; Data Display stays enabled.
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    QCOMPARE(logLines(form), QStringList{PlainHeaderLine});
    // The first Reset applies the ratio-off flag to the labels, but not to Data Display.
    QVERIFY(!Part<QLabel>(form, "Label5")->isEnabled());
    QVERIFY(!Part<QLabel>(form, "Label6")->isEnabled());
    QVERIFY(Part<QAction>(form, "DataDisplay1")->isEnabled());
    pressField(form, gridPress(1));
    QCOMPARE(logLines(form), (QStringList{PlainHeaderLine, QStringLiteral("1\tAzalea\t1\t27")}));
    QCOMPARE(Part<QLabel>(form, "Label2")->text(), QStringLiteral("27"));
    QCOMPARE(Part<QLabel>(form, "Label6")->text(), QStringLiteral("0"));
    // The only error box is still the one from creating the window.
    QCOMPARE(rig.boxes.errors.size(), 1);
}

QTEST_MAIN(FailuresTest)
#include "test_failures.moc"
