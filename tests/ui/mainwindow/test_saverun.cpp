// SPDX-License-Identifier: GPL-3.0-or-later
// Save Run: the current run written as a run file that reads back as the same run, a
// failed write that loses nothing, and the player's name kept only once given.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/fieldcode.h"
#include "core/runfile.h"
#include "ui/saverun.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

class SaveRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void savedRunReadsBackAsTheRunPlayed();
    void failedSaveShowsTheErrorAndKeepsTheRun();
    void playerNameIsWrittenOnlyOnceGiven();
    void defaultFileNameIsSafeOnEveryDesktop();
};

namespace {

// Presses the first flowers whose centre point no later flower covers.
void playVisits(GameState &game, TForm1 &form, int visits)
{
    // Presses flowers in index order and stops after the requested number of presses or at the
    // meadow's end. It may press fewer, so callers check VisitCount.
    int pressed = 0;
    for (int32_t k = 1; k <= game.meadow().flowerCount() && pressed < visits; ++k) {
        // Skips a flower whose centre FlowerAt gives to another flower, since a press there would
        // visit that other flower.
        if (FlowerAt(game, game.meadow()[k].x + FlowerCentre, game.meadow()[k].y + FlowerCentre) != k)
            continue;
        pressField(form, QPoint(game.meadow()[k].x + FlowerCentre, game.meadow()[k].y + FlowerCentre));
        ++pressed;
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void SaveRunTest::savedRunReadsBackAsTheRunPlayed()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    ScriptedFileDialogs &dialogs = rig.dialogs;
    // Save Run is disabled until Button1 has started a run.
    QVERIFY(!Part<QAction>(form, "SaveRun1")->isEnabled());
    QCOMPARE(Part<QAction>(form, "SaveRun1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(Part<QAction>(form, "SaveRun1")->isEnabled());
    playVisits(rig.game, form, 4);
    QCOMPARE(rig.game.run().VisitCount(), 4);

    // Holds a tab, double quotes, single quotes and non-Latin letters. The tab is stored as a
    // space, and the double quotes become '_' in the suggested file name.
    const QString player = QStringLiteral("Ann\t\"Ölund\" 李 'x'");
    dialogs.playerName = player;
    dialogs.savePath = rig.filePath(QStringLiteral("run.txt"));
    Part<QAction>(form, "SaveRun1")->trigger();
    QCOMPARE(rig.boxes.errors, QStringList());
    // One save, offering no remembered name yet.
    QCOMPARE(dialogs.offeredNames, QStringList{QString()});

    const QString code = QString::fromStdString(EncodeFieldCode(rig.game.field()->seed));
    QCOMPARE(dialogs.suggestedPaths.size(), 1);
    const QFileInfo suggested(dialogs.suggestedPaths.front());
    QCOMPARE(suggested.absolutePath(), QFileInfo(DocumentsFolder()).absoluteFilePath());
    QVERIFY2(suggested.fileName().startsWith(QStringLiteral("Ann _Ölund_ 李 'x' ") + code),
             qPrintable(suggested.fileName()));

    const QByteArray bytes = readFile(dialogs.savePath);
    // Read back through ReadRunFile, so seed, route and totals are compared with the live run
    // rather than with fixed bytes.
    const RunReading reading = ReadRunFile(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    QCOMPARE(reading.status, RunStatus::Ok);
    QCOMPARE(QString::fromStdString(reading.player), QStringLiteral("Ann \"Ölund\" 李 'x'"));
    QCOMPARE(reading.seed, rig.game.field()->seed);
    QVERIFY(reading.flowers == rig.game.run().route());
    QCOMPARE(reading.reward, static_cast<int64_t>(rig.game.run().TotalReward()));
    QCOMPARE(reading.cost, static_cast<int64_t>(rig.game.run().TotalCost()));
    QCOMPARE(QString::fromStdString(reading.version), QStringLiteral("1.4.2"));
    // CRLF line ends throughout, with the field code on the second line.
    QVERIFY(bytes.startsWith("Flitta run\r\nField\t" + code.toUtf8() + "\r\n"));
    // The file ends with a blank line followed by the log's text.
    QVERIFY(bytes.endsWith("\r\n\r\n" + LogText(Part<QPlainTextEdit>(form, "RichEdit1")).toUtf8()));

    // The name comes back at the next save.
    dialogs.playerName.reset();
    Part<QAction>(form, "SaveRun1")->trigger();
    QCOMPARE(dialogs.offeredNames.last(), QStringLiteral("Ann \"Ölund\" 李 'x'"));
}

void SaveRunTest::failedSaveShowsTheErrorAndKeepsTheRun()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    ScriptedFileDialogs &dialogs = rig.dialogs;
    Part<QPushButton>(form, "Button1")->click();
    playVisits(rig.game, form, 2);
    const QStringList log = logLines(form);
    // Taken before the failing save, to show the failure writes nothing to the settings.
    const QByteArray settings = readFile(rig.settingsPath());

    // No folder can be made under a regular file, whoever runs the test.
    QVERIFY(writeFile(rig.filePath(QStringLiteral("plain")), "x"));
    dialogs.playerName = QStringLiteral("Ben");
    dialogs.savePath = rig.filePath(QStringLiteral("plain/run.txt"));
    Part<QAction>(form, "SaveRun1")->trigger();

    // Exactly one error box, naming the path that could not be written.
    QCOMPARE(rig.boxes.errors.size(), 1);
    QVERIFY2(rig.boxes.errors.front().contains(dialogs.savePath), qPrintable(rig.boxes.errors.front()));
    QCOMPARE(logLines(form), log);
    QCOMPARE(rig.game.run().VisitCount(), 2);
    QVERIFY(rig.game.run().RunActive());
    QCOMPARE(readFile(rig.settingsPath()), settings);

    // The same run saves once the place is good.
    dialogs.savePath = rig.filePath(QStringLiteral("run.txt"));
    Part<QAction>(form, "SaveRun1")->trigger();
    // Still one error box: the second save succeeds.
    QCOMPARE(rig.boxes.errors.size(), 1);
    QVERIFY(QFileInfo::exists(dialogs.savePath));
}

void SaveRunTest::playerNameIsWrittenOnlyOnceGiven()
{
    MainWindowRig rig;
    // The settings file is removed so that the start writes a fresh one with default flags.
    QVERIFY(QFile::remove(rig.settingsPath()));
    QVERIFY(rig.start());
    const QByteArray firstStart = readFile(rig.settingsPath());
    QCOMPARE(firstStart, settingsText(GameFlags{}));

    TForm1 &form = *rig.form;
    ScriptedFileDialogs &dialogs = rig.dialogs;
    Part<QPushButton>(form, "Button1")->click();
    dialogs.savePath = rig.filePath(QStringLiteral("run.txt"));

    Part<QAction>(form, "SaveRun1")->trigger(); // the name box cancelled
    dialogs.playerName = QString();
    Part<QAction>(form, "SaveRun1")->trigger(); // saved without a name
    QVERIFY(QFileInfo::exists(dialogs.savePath));
    dialogs.playerName = QStringLiteral("Cleo");
    dialogs.savePath.clear();
    Part<QAction>(form, "SaveRun1")->trigger(); // the save dialog cancelled
    // None of the three saves stored a name: a cancelled name box, an empty name, and a name whose
    // save dialog was cancelled.
    QCOMPARE(readFile(rig.settingsPath()), firstStart);

    dialogs.savePath = rig.filePath(QStringLiteral("run2.txt"));
    Part<QAction>(form, "SaveRun1")->trigger();
    // The name is kept only once a save with it is written, as one appended CRLF line.
    QCOMPARE(readFile(rig.settingsPath()), firstStart + "PlayerName=Cleo\r\n");
    QCOMPARE(RememberedPlayerName(rig.services.settings), QStringLiteral("Cleo"));
}

void SaveRunTest::defaultFileNameIsSafeOnEveryDesktop()
{
    // A fixed moment makes the file names fixed. Seconds are dropped, so 9:31:42 appears as 0931.
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 31, 42));
    const struct
    {
        QString player;
        QString name;
    } cases[] = {
        {QStringLiteral("Ann"), QStringLiteral("Ann 2000-001T 2026-12-15 0931.txt")},
        {QStringLiteral(" a/b\\c:d*e?f\"g<h>i|j\tk "), QStringLiteral("a_b_c_d_e_f_g_h_i_j k 2000-001T 2026-12-15 0931.txt")},
        {QString(), QStringLiteral("Run 2000-001T 2026-12-15 0931.txt")},
        {QStringLiteral(".."), QStringLiteral("Run 2000-001T 2026-12-15 0931.txt")},
        {QStringLiteral("Zoë 李"), QStringLiteral("Zoë 李 2000-001T 2026-12-15 0931.txt")},
    };
    for (const auto &c : cases)
        QCOMPARE(RunFileName(c.player, FieldId{1, {}}, when), c.name);
}

QTEST_MAIN(SaveRunTest)
#include "test_saverun.moc"
