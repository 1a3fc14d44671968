// SPDX-License-Identifier: GPL-3.0-or-later
// Field codes in the main window: every meadow shows its code, a typed code or a replay
// lays out exactly that meadow, and a refused code changes nothing.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/fieldcode.h"
#include "ui/fieldcodewindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class FieldCodesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void codeShowsOnlyWhileAMeadowIsOnTheField();
    void typedCodeAndReplayLayOutTheSameMeadow();
    void refusedCodeKeepsTheWindowOpenAndChangesNothing();
    void copyPutsThePlainCodeOnTheClipboard();
};

// Before any Reset there is no meadow, so the code label is hidden and Replay and Copy are
// disabled. Only Play Field Code is available.
void FieldCodesTest::codeShowsOnlyWhileAMeadowIsOnTheField()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(!Part<QLabel>(form, "FieldCodeLabel")->isVisible());
    QVERIFY(!Part<QAction>(form, "Replay1")->isEnabled());
    QVERIFY(!Part<QAction>(form, "CopyFieldCode1")->isEnabled());
    QVERIFY(Part<QAction>(form, "PlayFieldCode1")->isEnabled());

    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(rig.game.field().has_value());
    // The expected code is encoded from the current field's seed. The label only has to end with
    // it, so it may have text before the code.
    const QString code = QString::fromStdString(EncodeFieldCode(rig.game.field()->seed));
    QVERIFY(Part<QLabel>(form, "FieldCodeLabel")->isVisible());
    QVERIFY(Part<QLabel>(form, "FieldCodeLabel")->text().endsWith(code));
    QVERIFY(Part<QAction>(form, "Replay1")->isEnabled());
    QVERIFY(Part<QAction>(form, "CopyFieldCode1")->isEnabled());
}

void FieldCodesTest::typedCodeAndReplayLayOutTheSameMeadow()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;

    // The window is made at the command's first use, and kept.
    QVERIFY(form.fieldCodeWindow() == nullptr);
    Part<QAction>(form, "PlayFieldCode1")->trigger();
    QVERIFY(form.fieldCodeWindow()->isVisible());
    const FieldCodeWindow *window = form.fieldCodeWindow();
    Part<QAction>(form, "PlayFieldCode1")->trigger();
    // A second trigger shows the same window object and does not make a new one.
    QCOMPARE(form.fieldCodeWindow(), window);
    Part<QLineEdit>(*form.fieldCodeWindow(), "CodeEdit")->setText(QStringLiteral("2ooo-oo1t"));
    Part<QPushButton>(*form.fieldCodeWindow(), "OkButton")->click();
    // An accepted code hides the window and starts a run on that field.
    QVERIFY(!form.fieldCodeWindow()->isVisible());
    QCOMPARE(rig.game.field(), std::optional<FieldId>(FieldId{1, {}}));
    // The positions of flower 1 and of the bee are fixed by the seed, so they are the same on
    // every layout of this field.
    QCOMPARE(QPoint(rig.game.meadow()[1].x, rig.game.meadow()[1].y), QPoint(197, 469));
    QCOMPARE(QPoint(rig.game.play.bee().x, rig.game.play.bee().y), QPoint(219, 188));
    QVERIFY(rig.game.run().RunActive());
    const QImage first = rig.game.fieldPicture.image().copy();

    // A few visits, a new random meadow, then a replay of the code's meadow.
    pressField(form, QPoint(rig.game.meadow()[50].x + 15, rig.game.meadow()[50].y + 15));
    pressField(form, QPoint(rig.game.meadow()[51].x + 15, rig.game.meadow()[51].y + 15));
    // Both presses were booked as visits, so the replay below has visits to clear.
    QCOMPARE(rig.game.run().VisitCount(), 2);
    Part<QPushButton>(form, "Button1")->click();
    // A plain Reset lays out a field other than the one the code gave.
    QVERIFY(rig.game.field() != std::optional<FieldId>(FieldId{1, {}}));
    // The pending field is used by the next Reset, which must draw the same picture as the typed
    // code did.
    form.setPendingField(FieldId{1, {}});
    Part<QPushButton>(form, "Button1")->click();
    QCOMPARE(rig.game.fieldPicture.image(), first);
    // Replay lays out the current field again. It must give the same picture, clear the visit
    // count to 0 and leave only the header in the log.
    Part<QAction>(form, "Replay1")->trigger();
    QCOMPARE(rig.game.fieldPicture.image(), first);
    QCOMPARE(rig.game.field(), std::optional<FieldId>(FieldId{1, {}}));
    QCOMPARE(rig.game.run().VisitCount(), 0);
    QVERIFY(rig.game.run().RunActive());
    QCOMPARE(logLines(form), QStringList{QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio")});
}

void FieldCodesTest::refusedCodeKeepsTheWindowOpenAndChangesNothing()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    const std::optional<FieldId> field = rig.game.field();
    const QImage before = rig.game.fieldPicture.image().copy();

    const struct
    {
        // The code typed into the window, and a piece of text the message label must contain when
        // that code is refused.
        const char *typed;
        const char *reason;
    } refused[] = {
        {"2000-001V", "check symbol"},
        {"2000-01T", "8 or 14 symbols"},
        {"2000-0U1T", "\"U\""},
    };
    // The window is opened once and used again for every refused code.
    Part<QAction>(form, "PlayFieldCode1")->trigger();
    for (const auto &r : refused) {
        Part<QLineEdit>(*form.fieldCodeWindow(), "CodeEdit")->setText(QString::fromLatin1(r.typed));
        Part<QPushButton>(*form.fieldCodeWindow(), "OkButton")->click();
        QVERIFY2(form.fieldCodeWindow()->isVisible(), r.typed);
        QVERIFY2(Part<QLabel>(*form.fieldCodeWindow(), "MessageLabel")->text().contains(QLatin1String(r.reason)), r.typed);
        // A refused code leaves the field, its picture and the active run untouched.
        QCOMPARE(rig.game.field(), field);
        QCOMPARE(rig.game.fieldPicture.image(), before);
        QVERIFY(rig.game.run().RunActive());
    }
    // Cancel hides the window and keeps the field from before.
    Part<QPushButton>(*form.fieldCodeWindow(), "CancelButton")->click();
    QVERIFY(!form.fieldCodeWindow()->isVisible());
    QCOMPARE(rig.game.field(), field);
}

void FieldCodesTest::copyPutsThePlainCodeOnTheClipboard()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    form.setPendingField(FieldId{12345, {}});
    // The pending seed is laid out by the menu Reset, which makes Copy Field Code available.
    Part<QAction>(form, "Reset1")->trigger();
    Part<QAction>(form, "CopyFieldCode1")->trigger();
    // The clipboard gets only the code, without the text the label shows in front of it.
    QCOMPARE(rig.clipboard.copies, QStringList{QStringLiteral("2000-C1SG")});
}

QTEST_MAIN(FieldCodesTest)
#include "test_fieldcodes.moc"
