// SPDX-License-Identifier: GPL-3.0-or-later
// Enter and the space bar click the focused button: Reset after start-up and after the
// fifteenth visit, Foraging Data after a Reset.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QApplication>
#include <QPushButton>

namespace {

constexpr QPoint GridBeeStart(44, 44);
const QString HeaderLine = QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio");

bool activate(TForm1 &form)
{
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void keyClicksTheFocusedButtonInEveryPhase_data();
    void keyClicksTheFocusedButtonInEveryPhase();
};

void KeyboardTest::keyClicksTheFocusedButtonInEveryPhase_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("space") << Qt::Key_Space;
}

void KeyboardTest::keyClicksTheFocusedButtonInEveryPhase()
{
    QFETCH(Qt::Key, key);
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(activate(form));

    // After start-up: Reset.
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button1"));
    pressKey(key);
    QCOMPARE(logLines(form), QStringList{HeaderLine});
    QVERIFY(rig.game.run().RunActive());

    // After a Reset: Foraging Data copies the log and leaves it as it was.
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button3"));
    pressKey(key);
    QCOMPARE(rig.clipboard.copies, QStringList{HeaderLine + QStringLiteral("\r\n")});
    QCOMPARE(logLines(form), QStringList{HeaderLine});

    // After the fifteenth visit: Reset again, a new run.
    arrangeGrid(rig.game, GridBeeStart);
    for (int visit = 1; visit <= VisitsPerRun; ++visit)
        pressField(form, gridPress(visit % 2 == 1 ? 1 : 2));
    QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(form, "Button1"));
    pressKey(key);
    QCOMPARE(logLines(form), QStringList{HeaderLine});
    QCOMPARE(rig.game.run().VisitCount(), 0);
    QVERIFY(rig.game.run().RunActive());
    QCOMPARE(rig.clipboard.copies.size(), 1);
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
