// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the main window's creation: the start-up routine, the title picture, the
// first log line, the greying the settings ask for, the opening cue, and a field that
// does nothing until the first Reset.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "ui/unit5.h"
#include "ui/unit6.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

const QString TitleLogLine = QStringLiteral("Click the Reset button to begin.");

QImage titlePicture(const MainWindowRig &rig)
{
    return QImage(rig.filePath(QStringLiteral("Flitta.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void creationShowsTheTitleTheStartLineAndPlaysTheOpeningCue();
    void openingCueFollowsPlayOpeningSound();
    void ratioOffGreysRatioAndItsZeroBeforeAnyRun();
    void dataOptionsDisabledGreysDataDisplayForGoodWhileSoundsStillOpens();
    void pressesBeforeTheFirstResetDoNothing_data();
    void pressesBeforeTheFirstResetDoNothing();
    void firstStartShowsTheNoticeAndWritesTheFile();
    void unusableSpeciesPictureStopsStartUpAfterNamingIt_data();
    void unusableSpeciesPictureStopsStartUpAfterNamingIt();
};

// Checks everything the default rig shows once start() returns: the window title, the title
// picture, a log of just the start line, the opening cue alone, zero in the three value labels,
// both ratio labels and Data Display enabled, Button1 focused and default, no timer running and no
// message or error box.
void StartupTest::creationShowsTheTitleTheStartLineAndPlaysTheOpeningCue()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    const TForm1 &form = *rig.form;

    QCOMPARE(form.windowTitle(), QStringLiteral("Flitta v1.4.2"));
    const QImage title = titlePicture(rig);
    QVERIFY(!title.isNull());
    // copy(title.rect()) takes the region of the title's size starting at (0, 0), so this holds
    // only if the title picture is drawn at the field's top-left corner.
    QCOMPARE(rig.game.fieldPicture.image().copy(title.rect()), title);
    QCOMPARE(logLines(form), QStringList{TitleLogLine});
    QCOMPARE(rig.sound.played, QStringList{QStringLiteral("Tada.wav")});
    for (const QLabel *value : {Part<QLabel>(form, "Label2"), Part<QLabel>(form, "Label4"), Part<QLabel>(form, "Label6")})
        QCOMPARE(value->text(), QStringLiteral("0"));
    QVERIFY(Part<QLabel>(form, "Label5")->isEnabled());
    QVERIFY(Part<QLabel>(form, "Label6")->isEnabled());
    QVERIFY(Part<QAction>(form, "DataDisplay1")->isEnabled());
    // Button1 has the focus and is the default button, so Enter starts the first run.
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button1"));
    QVERIFY(Part<QPushButton>(form, "Button1")->isDefault());
    QVERIFY(!rig.form->flight().timer().isActive());
    QVERIFY(!rig.host.timerOn);
    QVERIFY(rig.boxes.errors.isEmpty());
    QVERIFY(rig.boxes.messages.isEmpty());
}

// Only PlayOpeningSound is off here: no cue at all is played, while the log still holds the start
// line alone.
void StartupTest::openingCueFollowsPlayOpeningSound()
{
    GameFlags flags;
    flags.PlayOpeningSound = false;
    MainWindowRig rig(flags);
    QVERIFY(rig.start());

    QVERIFY(rig.sound.played.isEmpty());
    QCOMPARE(logLines(*rig.form), QStringList{TitleLogLine});
}

// With CostBenefitOption off, both ratio labels are greyed but Label6 still reads "0"; Label3 and
// Label4 keep their enabled state.
void StartupTest::ratioOffGreysRatioAndItsZeroBeforeAnyRun()
{
    GameFlags flags;
    flags.CostBenefitOption = false;
    MainWindowRig rig(flags);
    QVERIFY(rig.start());
    const TForm1 &form = *rig.form;

    QVERIFY(!Part<QLabel>(form, "Label5")->isEnabled());
    QVERIFY(!Part<QLabel>(form, "Label6")->isEnabled());
    QCOMPARE(Part<QLabel>(form, "Label6")->text(), QStringLiteral("0"));
    QVERIFY(Part<QLabel>(form, "Label3")->isEnabled());
    QVERIFY(Part<QLabel>(form, "Label4")->isEnabled());
}

// The two pointers are filled only when the form asks its maker for that window, so one still null
// after the menu command shows that window was never made.
void StartupTest::dataOptionsDisabledGreysDataDisplayForGoodWhileSoundsStillOpens()
{
    GameFlags flags;
    flags.DataOptionsDisabled = true;
    MainWindowRig rig(flags);
    TForm5 *soundOptions = nullptr;
    TForm6 *dataDisplayOptions = nullptr;
    rig.windows.soundOptions = MakerOf(soundOptions, rig.desktop);
    rig.windows.dataDisplayOptions = MakerOf(dataDisplayOptions, rig.desktop);
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;

    QVERIFY(!Part<QAction>(form, "DataDisplay1")->isEnabled());
    QVERIFY(Part<QAction>(form, "Sounds1")->isEnabled());
    Part<QAction>(form, "Sounds1")->trigger();
    QVERIFY(soundOptions != nullptr);
    QVERIFY(soundOptions->isVisible());
    // The greyed command never made its window.
    QVERIFY(dataDisplayOptions == nullptr);

    // Neither a Reset nor the file saying otherwise brings the item back.
    QVERIFY(writeFile(rig.settingsPath(), settingsText(GameFlags{})));
    // The settings file now has DataOptionsDisabled false, yet after a Reset the item is still
    // greyed: the flag read at start-up is the one that counts.
    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(!Part<QAction>(form, "DataDisplay1")->isEnabled());
}

// Two rows press where flowers would sit before any layout, one presses mid-field; together they
// use all three buttons.
void StartupTest::pressesBeforeTheFirstResetDoNothing_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");
    // Until the first layout every flower entry sits at (0, 0).
    QTest::newRow("where flowers would be, left") << QPoint(5, 5) << Qt::LeftButton;
    QTest::newRow("where flowers would be, right") << QPoint(30, 30) << Qt::RightButton;
    QTest::newRow("mid-field, middle") << QPoint(250, 250) << Qt::MiddleButton;
}

void StartupTest::pressesBeforeTheFirstResetDoNothing()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);
    MainWindowRig rig;
    QVERIFY(rig.start());
    // A deep copy is taken so the final comparison catches any drawing the presses might do on the
    // field picture.
    const QImage field = rig.game.fieldPicture.image().copy();

    pressField(*rig.form, point, button);
    // The second press at the same point checks that a repeated press is ignored as well.
    pressField(*rig.form, point, button);

    QCOMPARE(logLines(*rig.form), QStringList{TitleLogLine});
    QVERIFY(rig.boxes.messages.isEmpty());
    QCOMPARE(rig.host.flightsStarted, 0);
    QCOMPARE(rig.game.run().VisitCount(), 0);
    QCOMPARE(rig.game.fieldPicture.image(), field);
    QCOMPARE(rig.sound.played, QStringList{QStringLiteral("Tada.wav")});
}

// With the settings file removed, start-up takes its first-start path: a single info box with its
// caption, and a newly written file.
void StartupTest::firstStartShowsTheNoticeAndWritesTheFile()
{
    MainWindowRig rig;
    QVERIFY(QFile::remove(rig.settingsPath()));
    QVERIFY(rig.start());

    QCOMPARE(rig.boxes.messages, QStringList{QStringLiteral("Setting Basic Configuration")});
    QCOMPARE(rig.boxes.captions, QStringList{QStringLiteral("Info Box")});
    QVERIFY(QFileInfo::exists(rig.settingsPath()));
    QCOMPARE(rig.sound.played, QStringList{QStringLiteral("Tada.wav")});
    QCOMPARE(logLines(*rig.form), QStringList{TitleLogLine});
}

// "missing" carries empty content, so the picture is left absent; "not a bitmap" starts with the
// BMP signature but has no valid image after it.
void StartupTest::unusableSpeciesPictureStopsStartUpAfterNamingIt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Cannot open file f3.bmp");
    QTest::newRow("not a bitmap") << QByteArray("BM not really") << QStringLiteral("Bitmap image is not valid");
}

void StartupTest::unusableSpeciesPictureStopsStartUpAfterNamingIt()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    MainWindowRig rig;
    QVERIFY(rig.removeFile(QStringLiteral("f3.bmp")));
    if (!content.isEmpty())
        QVERIFY(writeFile(rig.filePath(QStringLiteral("f3.bmp")), content));

    // The loader is called directly instead of rig.start(); it must return false and show exactly
    // one error box, with this row's text.
    QVERIFY(!LoadSettingsAndSpecies(rig.game, rig.desktop));

    QCOMPARE(rig.boxes.errors, QStringList{error});
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
