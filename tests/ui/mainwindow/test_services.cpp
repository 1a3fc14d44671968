// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's services as main makes them, and the windows using exactly the services
// they are handed.
#include "tests/ui/mainwindow/mainwindowfixture.h"

#include "app/startup.h"
#include "desktop/filedialogport.h"
#include "desktop/qtdesktop.h"
#include "desktop/sound.h"
#include "tests/shared/locale.h"
#include "tests/shared/parts.h"
#include "ui/report/reportwindow.h"

#include <QLocale>
#include <QPushButton>

class ServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }

    void theProgramsDesktopIsQtsRealServices();
    void separatorFollowsTheRegionalSettingsAndSeedsTheirSource();
    void windowsUseTheServicesTheyAreHanded();
};

// The windows write the live flags through the bundle: a const QtDesktop must not hand one out.
template <typename Services>
concept HandsOutADesktop = requires(Services &services) { services.desktop(); };
static_assert(HandsOutADesktop<QtDesktop>);
static_assert(!HandsOutADesktop<const QtDesktop>);

void ServicesTest::theProgramsDesktopIsQtsRealServices()
{
    QtDesktop services;
    const Desktop &desktop = services.desktop();
    QVERIFY(dynamic_cast<QtMessageBoxes *>(&desktop.messages) != nullptr);
    QVERIFY(dynamic_cast<SystemClipboard *>(&desktop.clipboard) != nullptr);
    QVERIFY(dynamic_cast<PrintDialogPort *>(&desktop.printer) != nullptr);
    QVERIFY(dynamic_cast<DesktopFileDialogs *>(&desktop.fileDialogs) != nullptr);
    QVERIFY(dynamic_cast<QtSoundService *>(&desktop.sound) != nullptr);
    QCOMPARE(desktop.settings.file, SettingsFilePath());
    QCOMPARE(desktop.settings.flags, LiveFlags{});
}

void ServicesTest::separatorFollowsTheRegionalSettingsAndSeedsTheirSource()
{
    const std::string regional = QLocale::system().decimalPoint().toStdString();
    const std::string other = regional == "," ? "." : ",";
    QCOMPARE(DecimalSeparator(), regional);
    UseDecimalSeparator(other);
    QCOMPARE(DecimalSeparator(), other);
    UseRegionalDecimalSeparator();
    QCOMPARE(DecimalSeparator(), regional);

    GameState game;
    game.seedSource = [] { return 1234u; };
    QCOMPARE(game.FreshFieldSeed(), 1234u);
    game.seedSource = nullptr;
    // The random device: two fresh seeds in a row are not the other source's, at least one of them.
    QVERIFY(game.FreshFieldSeed() != 1234u || game.FreshFieldSeed() != 1234u);
}

void ServicesTest::windowsUseTheServicesTheyAreHanded()
{
    MainWindowRig rig;
    FakeClipboard other;
    Desktop reportDesktop{rig.boxes, other, rig.printPort, rig.dialogs, rig.sound, rig.services.settings};
    ReportWindow *report = nullptr;
    rig.windows.report = MakerOf(report, reportDesktop, rig.game);
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    // The run start makes the report.
    Part<QPushButton>(form, "Button1")->click();
    QVERIFY(report != nullptr);

    Part<QPushButton>(form, "Button3")->click();
    QCOMPARE(rig.clipboard.copies.size(), 1);
    Part<QPushButton>(*report, "CopyTable")->click();
    QCOMPARE(other.copies.size(), 1);
    QCOMPARE(rig.clipboard.copies.size(), 1);

    Part<QAction>(form, "Print1")->trigger();
    QCOMPARE(rig.printPort.dialogs, 1);
}

QTEST_MAIN(ServicesTest)
#include "test_services.moc"
