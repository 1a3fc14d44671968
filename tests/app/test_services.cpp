// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop services' slots: with nothing installed each gives the real service, an
// empty replacement puts the real one back, and the windows ask the slot at the moment of
// use, so a replacement installed after a window was made is the one it uses.
#include "tests/app/filedialogfixture.h"
#include "tests/app/mainwindowfixture.h"

#include "app/filedialogs/filedialogport.h"
#include "app/qtsound.h"
#include "app/report/reportwindow.h"

#include <QLocale>
#include <QPushButton>

namespace {

// One pointer slot: its replacement is installed, then taken out again.
struct SlotCase
{
    // Passed to QVERIFY2, so a failure names the slot it happened on.
    const char *service;
    // Checks the slot's accessor by dynamic type against the default implementation.
    std::function<bool()> givesTheRealOne;
    std::function<void()> installReplacement;
    std::function<bool()> givesTheReplacement;
    // Installs null, which should put the default service back in the slot.
    std::function<void()> installNothing;
};

} // namespace

class ServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    // Both init and cleanup reset, so no replacement installed by one test reaches the next.
    void init() { ResetProgramState(); }
    void cleanup() { ResetProgramState(); }

    void everySlotGivesTheRealServiceUnlessAReplacementIsInstalled();
    void separatorAndSeedSourcesFallBackToTheRealOnes();
    void windowsUseTheReplacementInstalledAfterThem();
};

void ServicesTest::everySlotGivesTheRealServiceUnlessAReplacementIsInstalled()
{
    // These two replacements are created only inside installReplacement; the unique_ptrs below own
    // them, and the raw pointers are kept for comparison.
    RecordingMessageBoxes *boxes = nullptr;
    SteppingFlightHost host;
    FakeClipboard clipboard;
    CancellingPrintPort printPort;
    ScriptedFileDialogs *dialogs = nullptr;
    RecordingSound sound;
    std::unique_ptr<RecordingMessageBoxes> ownedBoxes;
    std::unique_ptr<ScriptedFileDialogs> ownedDialogs;

    const std::vector<SlotCase> cases{
        {"message boxes", [] { return dynamic_cast<QtMessageBoxes *>(&Messages()) != nullptr; },
         [&] {
             ownedBoxes = std::make_unique<RecordingMessageBoxes>();
             boxes = ownedBoxes.get();
         },
         [&] { return &Messages() == boxes; }, [] { SetMessageBoxes(nullptr); }},
        {"clipboard", [] { return dynamic_cast<SystemClipboard *>(&Clipboard()) != nullptr; },
         [&] { SetClipboardPort(&clipboard); }, [&] { return &Clipboard() == &clipboard; },
         [] { SetClipboardPort(nullptr); }},
        {"printer", [] { return dynamic_cast<PrintDialogPort *>(&Printer()) != nullptr; },
         [&] { SetPrintPort(&printPort); }, [&] { return &Printer() == &printPort; }, [] { SetPrintPort(nullptr); }},
        {"file dialogs", [] { return dynamic_cast<DesktopFileDialogs *>(&FileDialogs()) != nullptr; },
         [&] {
             // Constructing ScriptedFileDialogs installs it as the port. On the second install,
             // the new object installs itself before the old one is destroyed; the old destructor
             // then sees it is no longer the port and leaves the slot alone.
             ownedDialogs = std::make_unique<ScriptedFileDialogs>();
             dialogs = ownedDialogs.get();
         },
         [&] { return &FileDialogs() == dialogs; }, [] { SetFileDialogPort(nullptr); }},
        {"sound", [] { return dynamic_cast<QtSoundService *>(&Sound()) != nullptr; }, [&] { SetSoundService(&sound); },
         [&] { return &Sound() == &sound; }, [] { SetSoundService(nullptr); }},
    };
    // For each slot: the real service, then the replacement, the real one again, and finally a
    // second replacement that the reset below must remove.
    for (const SlotCase &slot : cases) {
        QVERIFY2(slot.givesTheRealOne(), slot.service);
        slot.installReplacement();
        QVERIFY2(slot.givesTheReplacement(), slot.service);
        slot.installNothing();
        QVERIFY2(slot.givesTheRealOne(), slot.service);
        // Left installed on purpose, so the ResetProgramState check has a replacement to take out
        // of every slot.
        slot.installReplacement();
    }
    // ResetProgramState takes every replacement out.
    ResetProgramState();
    // After the reset, every accessor must give the real service again.
    for (const SlotCase &slot : cases)
        QVERIFY2(slot.givesTheRealOne(), slot.service);
}

void ServicesTest::separatorAndSeedSourcesFallBackToTheRealOnes()
{
    // The replacement source returns whichever of comma and dot the system does not use, so the
    // switch can be seen.
    const std::string regional = QLocale::system().decimalPoint().toStdString();
    const std::string other = regional == "," ? "." : ",";
    QCOMPARE(DecimalSeparator(), regional);
    SetDecimalSeparatorSource([other] { return other; });
    QCOMPARE(DecimalSeparator(), other);
    // An empty function object brings back the system locale as the source.
    SetDecimalSeparatorSource({});
    QCOMPARE(DecimalSeparator(), regional);

    SetFieldSeedSource([] { return 1234u; });
    QCOMPARE(FreshFieldSeed(), 1234u);
    // The reset also removes the seed source, so later seeds come from the random device.
    ResetProgramState();
    // The random device: two fresh seeds in a row are not the installed one, at least one of them.
    QVERIFY(FreshFieldSeed() != 1234u || FreshFieldSeed() != 1234u);
}

void ServicesTest::windowsUseTheReplacementInstalledAfterThem()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    ReportWindow report;
    // The report window is attached before the clipboard is replaced, so the copy below tests that
    // the slot is asked at the moment of use.
    form.setReportWindow(&report);

    // The rig's own clipboard was the one installed at start; it must stay empty, which shows that
    // neither window kept it.
    FakeClipboard later;
    SetClipboardPort(&later);
    form.Button3->click();
    QCOMPARE(later.copies.size(), 1);
    QVERIFY(rig.clipboard.copies.isEmpty());
    // The report window's copy also goes through the slot, adding a second copy to the later
    // clipboard.
    report.CopyTable->click();
    QCOMPARE(later.copies.size(), 2);

    CancellingPrintPort laterPrinter;
    SetPrintPort(&laterPrinter);
    // The Print action must open its one dialog on the port installed last, not on the rig's port.
    form.Print1->trigger();
    QCOMPARE(laterPrinter.dialogs, 1);
    QCOMPARE(rig.printPort.dialogs, 0);
}

QTEST_MAIN(ServicesTest)
#include "test_services.moc"
