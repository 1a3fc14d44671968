// SPDX-License-Identifier: GPL-3.0-or-later
// The Sound Options and Data Display Options windows: filled from the settings file,
// stored by OK, dropped by Cancel, and what a failed write leaves behind.
#include "desktop/liveflags.h"
#include "tests/ui/windows/windowsfixture.h"
#include "tests/shared/parts.h"
#include "ui/unit5.h"
#include "ui/unit6.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QList>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One option window as the shared rules see it: its boxes and their keys in binding order.
struct OptionWindow
{
    // The top-level form, whose visibility shows whether OK, Cancel or closing hid it.
    QWidget *window;
    // Parallel to keys: boxes[i] is stored under keys[i], and this order is the order in which OK
    // writes new keys to the file.
    QList<QCheckBox *> boxes;
    QStringList keys;
    // Calls the form's Open, which refills the boxes from the settings file and shows or raises
    // the form.
    std::function<void()> open;
    // Button1 is Cancel and Button2 is OK on both forms.
    QPushButton *cancel;
    QPushButton *ok;
};

// Returns the check states in the same order as the boxes, so the result can be compared with a
// list indexed like keys.
QList<bool> boxStates(const OptionWindow &w)
{
    QList<bool> states;
    for (const QCheckBox *box : w.boxes)
        states << box->isChecked();
    return states;
}

// The states list must have at least as many entries as the window has boxes, or states[i] reads
// past its end.
void setBoxes(const OptionWindow &w, const QList<bool> &states)
{
    for (qsizetype i = 0; i < w.boxes.size(); ++i)
        w.boxes[i]->setChecked(states[i]);
}

QList<bool> flipped(const QList<bool> &states)
{
    QList<bool> result;
    for (bool state : states)
        result << !state;
    return result;
}

// These serve both as data-row names and as the selector passed to optionWindow.
const QByteArray SoundWindow = "Sound Options";
const QByteArray DataWindow = "Data Display Options";

} // namespace

class OptionWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Builds the view from fresh part lookups on every call. Any name other than SoundWindow gives
    // the Data Display window.
    OptionWindow optionWindow(const QByteArray &which) const
    {
        if (which == SoundWindow) {
            return {m_form5.get(),
                    {Part<QCheckBox>(*m_form5, "CheckBox1"), Part<QCheckBox>(*m_form5, "CheckBox2"), Part<QCheckBox>(*m_form5, "CheckBox3")},
                    {QStringLiteral("PlayOpeningSound"), QStringLiteral("PlaySoundAfter15"),
                     QStringLiteral("PlayRandomSounds")},
                    [this] { m_form5->Open(); },
                    Part<QPushButton>(*m_form5, "Button1"),
                    Part<QPushButton>(*m_form5, "Button2")};
        }
        return {m_form6.get(),
                {Part<QCheckBox>(*m_form6, "CheckBox1"), Part<QCheckBox>(*m_form6, "CheckBox2")},
                {QStringLiteral("CostBenefitOption"), QStringLiteral("DisplaySummaryInfo")},
                [this] { m_form6->Open(); },
                Part<QPushButton>(*m_form6, "Button1"),
                Part<QPushButton>(*m_form6, "Button2")};
    }

    // Shared data function for the tests that run once for each window.
    static void bothWindows()
    {
        QTest::addColumn<QByteArray>("which");
        QTest::newRow(SoundWindow.constData()) << SoundWindow;
        QTest::newRow(DataWindow.constData()) << DataWindow;
    }

    std::unique_ptr<SettingsFolder> m_settings;
    std::unique_ptr<TestDesktop> m_services;
    std::unique_ptr<TForm5> m_form5;
    std::unique_ptr<TForm6> m_form6;

private slots:
    void init()
    {
        // The settings path points into a temporary folder, and no file exists there yet. The
        // forms take the desktop services, so the services must exist before the forms are built.
        m_settings = std::make_unique<SettingsFolder>();
        QVERIFY(m_settings->isValid());
        m_services = std::make_unique<TestDesktop>();
        m_services->settings.file = m_settings->path();
        m_form5 = std::make_unique<TForm5>(m_services->desktop);
        m_form6 = std::make_unique<TForm6>(m_services->desktop);
        // Flags are set to a known pattern after the forms are built. Later checks compare against
        // this pattern to show whether opening, Cancel or OK touched them.
        m_services->settings.flags = LiveFlags{true, true, true, true, true, false};
    }

    void cleanup()
    {
        // The forms are destroyed before the services they were built with, and the settings
        // folder goes last.
        m_form6.reset();
        m_form5.reset();
        m_services.reset();
        m_settings.reset();
    }

    void openingWithoutSettingsFileChecksEveryBoxAndCreatesNoFile_data() { bothWindows(); }
    void openingWithoutSettingsFileChecksEveryBoxAndCreatesNoFile()
    {
        QFETCH(QByteArray, which);
        const OptionWindow w = optionWindow(which);
        // Clearing every box first means the all-checked result below can only come from Open.
        setBoxes(w, QList<bool>(w.boxes.size(), false));

        w.open();

        QVERIFY(w.window->isVisible());
        QCOMPARE(boxStates(w), QList<bool>(w.boxes.size(), true));
        // Opening only reads the settings file: with no file present, none is created and no error
        // is shown.
        QVERIFY(!QFileInfo::exists(m_settings->path()));
        QVERIFY(m_services->boxes.errors.isEmpty());
    }

    // Names are found in any letter case; a value that is no whole number, or a missing
    // key, shows checked; a whole number other than zero checked, zero unchecked.
    void openingShowsTheFileNotTheLiveFlags_data()
    {
        QTest::addColumn<QByteArray>("which");
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow(SoundWindow.constData()) << SoundWindow << QList<bool>{false, true, false};
        QTest::newRow(DataWindow.constData()) << DataWindow << QList<bool>{false, true};
    }
    void openingShowsTheFileNotTheLiveFlags()
    {
        QFETCH(QByteArray, which);
        QFETCH(QList<bool>, expected);
        // Worked through: the section is found as "[main]"; "0" and "00" are zero, so those boxes
        // are unchecked; "-1" is a nonzero whole number, so that box is checked; "yes" is no whole
        // number, so it shows checked. That gives {false, true, false} for Sound and {false, true}
        // for Data.
        QVERIFY(writeFileBytes(m_settings->path(), "[main]\r\n"
                                                   "Version=1.4.2\r\n"
                                                   "playopeningsound=0\r\n"
                                                   "PlaySoundAfter15=-1\r\n"
                                                   "PLAYRANDOMSOUNDS=00\r\n"
                                                   "CostBenefitOption=0\r\n"
                                                   "DisplaySummaryInfo=yes\r\n"));
        const QByteArray before = readFileBytes(m_settings->path());

        optionWindow(which).open();

        QCOMPARE(boxStates(optionWindow(which)), expected);
        // The live flags still hold the pattern from init, and the file is unchanged byte for
        // byte.
        QCOMPARE(m_services->settings.flags, (LiveFlags{true, true, true, true, true, false}));
        QCOMPARE(readFileBytes(m_settings->path()), before);
    }

    void okWritesTheKeysInBindingOrderAsOneAndZeroThenHides_data() { bothWindows(); }
    void okWritesTheKeysInBindingOrderAsOneAndZeroThenHides()
    {
        QFETCH(QByteArray, which);
        const OptionWindow w = optionWindow(which);
        w.open();
        QList<bool> states;
        // Alternating states give {false, true, false} for Sound and {false, true} for Data, so a
        // key written from the wrong box would show up.
        for (qsizetype i = 0; i < w.boxes.size(); ++i)
            states << (i % 2 == 1);
        setBoxes(w, states);

        QTest::mouseClick(w.ok, Qt::LeftButton);

        // With no file beforehand, OK writes the "[Main]" header followed by this window's keys in
        // binding order. For Sound that is PlayOpeningSound=0, PlaySoundAfter15=1,
        // PlayRandomSounds=0.
        QStringList expected{QStringLiteral("[Main]")};
        for (qsizetype i = 0; i < w.keys.size(); ++i)
            expected << w.keys[i] + (states[i] ? QStringLiteral("=1") : QStringLiteral("=0"));
        QCOMPARE(readFileLines(m_settings->path()), expected);
        QVERIFY(!w.window->isVisible());
        QVERIFY(m_services->boxes.errors.isEmpty());
    }

    void okReplacesValuesInPlaceAndLeavesOtherLines_data() { bothWindows(); }
    void okReplacesValuesInPlaceAndLeavesOtherLines()
    {
        QFETCH(QByteArray, which);
        // The file has a comment line, CRLF endings, keys in an order other than binding order,
        // and keys that belong to the other window or to neither window.
        QVERIFY(writeFileBytes(m_settings->path(), "; kept\r\n[Main]\r\nVersion=1.4.2\r\nPlayOpeningSound=1\r\n"
                                                   "PlaySoundAfter15=1\r\nCostBenefitOption=1\r\n"
                                                   "DisplaySummaryInfo=1\r\nPlayRandomSounds=1\r\n"
                                                   "DataOptionsDisabled=0\r\n"));
        const OptionWindow w = optionWindow(which);
        w.open();
        setBoxes(w, QList<bool>(w.boxes.size(), false));

        QTest::mouseClick(w.ok, Qt::LeftButton);

        QStringList expected{QStringLiteral("; kept"),
                             QStringLiteral("[Main]"),
                             QStringLiteral("Version=1.4.2"),
                             QStringLiteral("PlayOpeningSound=1"),
                             QStringLiteral("PlaySoundAfter15=1"),
                             QStringLiteral("CostBenefitOption=1"),
                             QStringLiteral("DisplaySummaryInfo=1"),
                             QStringLiteral("PlayRandomSounds=1"),
                             QStringLiteral("DataOptionsDisabled=0")};
        // Only the keys of the window under test change from 1 to 0. Every other line keeps its
        // text and its place.
        for (const QString &key : w.keys)
            expected.replaceInStrings(key + QStringLiteral("=1"), key + QStringLiteral("=0"));
        QCOMPARE(readFileLines(m_settings->path()), expected);
    }

    void cancelDropsTheChangesAndReopeningShowsTheFile_data() { bothWindows(); }
    void cancelDropsTheChangesAndReopeningShowsTheFile()
    {
        QFETCH(QByteArray, which);
        // This file uses bare LF line endings.
        QVERIFY(writeFileBytes(m_settings->path(), "[Main]\nPlayOpeningSound=0\nPlaySoundAfter15=1\n"
                                                   "PlayRandomSounds=0\nCostBenefitOption=0\n"
                                                   "DisplaySummaryInfo=1\n"));
        const QByteArray before = readFileBytes(m_settings->path());
        const OptionWindow w = optionWindow(which);
        w.open();
        // Every box is flipped, so any state that leaked past Cancel would differ from the file.
        const QList<bool> fromFile = boxStates(w);
        setBoxes(w, flipped(fromFile));

        QTest::mouseClick(w.cancel, Qt::LeftButton);
        QVERIFY(!w.window->isVisible());
        QCOMPARE(readFileBytes(m_settings->path()), before);
        QCOMPARE(m_services->settings.flags, (LiveFlags{true, true, true, true, true, false}));

        // Reopening reads the file again, so the boxes show the file's values, not the flipped
        // ones.
        w.open();
        QCOMPARE(boxStates(w), fromFile);
    }

    void closingWithTheTitleBarOnlyHides_data() { bothWindows(); }
    void closingWithTheTitleBarOnlyHides()
    {
        QFETCH(QByteArray, which);
        const OptionWindow w = optionWindow(which);
        w.open();
        setBoxes(w, QList<bool>(w.boxes.size(), false));

        // close() returning true means the close was accepted. The form is only hidden, because it
        // is reopened below.
        QVERIFY(w.window->close());

        QVERIFY(!w.window->isVisible());
        QVERIFY(!QFileInfo::exists(m_settings->path()));
        QCOMPARE(m_services->settings.flags, (LiveFlags{true, true, true, true, true, false}));
        w.open();
        // Still no file exists, so reopening checks every box again instead of keeping the cleared
        // ones.
        QCOMPARE(boxStates(w), QList<bool>(w.boxes.size(), true));
    }

    void openingWhileOnShowRefillsTheBoxesAndRaisesTheOneWindow_data() { bothWindows(); }
    void openingWhileOnShowRefillsTheBoxesAndRaisesTheOneWindow()
    {
        QFETCH(QByteArray, which);
        const OptionWindow w = optionWindow(which);
        w.open();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        setBoxes(w, QList<bool>(w.boxes.size(), false));
        // Another window takes the focus, so the second Open has to raise and activate the form
        // again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // An unchanged count of top-level widgets proves the second Open reused the form rather
        // than creating a new one.
        const qsizetype windowCount = QApplication::topLevelWidgets().size();

        w.open();

        QCOMPARE(boxStates(w), QList<bool>(w.boxes.size(), true));
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        QCOMPARE(QApplication::topLevelWidgets().size(), windowCount);
    }

    // Tests run as root, which ignores permission bits: a settings file in a folder that
    // does not exist makes the write really fail.
    void failedWriteShowsTheErrorAndKeepsTheWindowOpen_data() { bothWindows(); }
    void failedWriteShowsTheErrorAndKeepsTheWindowOpen()
    {
        QFETCH(QByteArray, which);
        // The parent folder does not exist, so creating the file fails.
        const QString unwritable = m_settings->folder() + QStringLiteral("/missing/Flitta.ini");
        m_services->settings.file = unwritable;
        const OptionWindow w = optionWindow(which);
        w.open();
        QVERIFY(m_services->boxes.errors.isEmpty());
        setBoxes(w, QList<bool>(w.boxes.size(), false));

        QTest::mouseClick(w.ok, Qt::LeftButton);

        QCOMPARE(m_services->boxes.errors, QStringList{QStringLiteral("Unable to write to ") + unwritable});
        QVERIFY(w.window->isVisible());
        // After a failed write the boxes keep the user's choices, and no file is created.
        QCOMPARE(boxStates(w), QList<bool>(w.boxes.size(), false));
        QVERIFY(!QFileInfo::exists(unwritable));
    }

    void soundOptionsOkSetsTwoLiveFlagsAtOnceButNotTheOpeningSound_data()
    {
        QTest::addColumn<QList<bool>>("boxes");
        QTest::newRow("all cleared") << QList<bool>{false, false, false};
        QTest::newRow("only the 15th visit") << QList<bool>{false, true, false};
        QTest::newRow("only random sounds") << QList<bool>{true, false, true};
        QTest::newRow("all checked") << QList<bool>{true, true, true};
    }
    void soundOptionsOkSetsTwoLiveFlagsAtOnceButNotTheOpeningSound()
    {
        QFETCH(QList<bool>, boxes);
        // The second and third flags start opposite to the boxes, so every row must show them
        // change. The first flag starts false, and a checked first box must leave it false.
        const LiveFlags before{false, !boxes[1], !boxes[2], true, false, true};
        m_services->settings.flags = before;
        const OptionWindow w = optionWindow(SoundWindow);
        w.open();
        setBoxes(w, boxes);

        QTest::mouseClick(w.ok, Qt::LeftButton);

        LiveFlags expected = before;
        expected.PlaySoundAfter15 = boxes[1];
        expected.PlayRandomSounds = boxes[2];
        QCOMPARE(m_services->settings.flags, expected);
    }

    void soundOptionsFlagsAreSetEvenWhenTheWriteFails()
    {
        m_services->settings.file = m_settings->folder() + QStringLiteral("/missing/Flitta.ini");
        const OptionWindow w = optionWindow(SoundWindow);
        w.open();
        setBoxes(w, {false, false, false});

        QTest::mouseClick(w.ok, Qt::LeftButton);

        QCOMPARE(m_services->boxes.errors.size(), 1);
        // Worked through: flags start as {true, true, true, true, true, false} and every box is
        // cleared, so the second and third flags become false even though the write failed.
        QCOMPARE(m_services->settings.flags, (LiveFlags{true, false, false, true, true, false}));
    }

    void dataDisplayOkChangesNoLiveFlag()
    {
        // With no file, OK writes only the header and the two data keys, and leaves the flags
        // exactly as they were.
        const LiveFlags before{false, true, false, true, true, false};
        m_services->settings.flags = before;
        const OptionWindow w = optionWindow(DataWindow);
        w.open();
        setBoxes(w, {false, false});

        QTest::mouseClick(w.ok, Qt::LeftButton);

        QCOMPARE(m_services->settings.flags, before);
        QCOMPARE(readFileLines(m_settings->path()),
                 (QStringList{QStringLiteral("[Main]"), QStringLiteral("CostBenefitOption=0"),
                              QStringLiteral("DisplaySummaryInfo=0")}));
    }

    void bothWindowsOpenTogetherAndOkInOneLeavesTheOther()
    {
        const OptionWindow sound = optionWindow(SoundWindow);
        const OptionWindow data = optionWindow(DataWindow);
        // Both forms can be shown at once, and each keeps its own boxes.
        sound.open();
        data.open();
        QVERIFY(sound.window->isVisible());
        QVERIFY(data.window->isVisible());
        setBoxes(sound, {false, false, false});
        setBoxes(data, {false, true});

        QTest::mouseClick(sound.ok, Qt::LeftButton);

        QVERIFY(!sound.window->isVisible());
        QVERIFY(data.window->isVisible());
        QCOMPARE(boxStates(data), (QList<bool>{false, true}));
        // Sound's OK writes only its own three keys and leaves the Data window open with its boxes
        // untouched.
        QCOMPARE(readFileLines(m_settings->path()),
                 (QStringList{QStringLiteral("[Main]"), QStringLiteral("PlayOpeningSound=0"),
                              QStringLiteral("PlaySoundAfter15=0"), QStringLiteral("PlayRandomSounds=0")}));

        QTest::mouseClick(data.ok, Qt::LeftButton);
        QVERIFY(!data.window->isVisible());
        // After the header and the three sound keys, Data's OK appends its two keys in binding
        // order.
        QCOMPARE(readFileLines(m_settings->path()).mid(4),
                 (QStringList{QStringLiteral("CostBenefitOption=0"), QStringLiteral("DisplaySummaryInfo=1")}));
    }
};

QTEST_MAIN(OptionWindowsTest)
#include "test_optionwindows.moc"
