// SPDX-License-Identifier: GPL-3.0-or-later
// Show Field Code to the Class: the window's QR code, read back by an independent decoder
// (zbarimg) from a grab of the window, holds the bare code or the link to the class's page;
// the code's letters are big enough for the back of a classroom; the address is kept in the
// settings file only once the teacher sets it.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "ui/projectorwindow.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

class ProjectorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void greyedUntilAMeadowIsOnTheFieldThenShowsItsCode();
    void qrCodeHoldsTheBareCodeOrTheLink();
    void codeLettersAreAtLeastAnEighthOfTheWindowsHeight();
    void longCodesAndAddressesShrinkTheLettersNotGrowTheWindow();
    void aNewRunUpdatesTheOpenWindow();
};

namespace {

constexpr uint32_t Seed = 12345;
const QString Code = QStringLiteral("2000-C1SG");

// The text zbarimg reads from a grab of the window; empty when it finds no code.
QString decodedQr(QWidget &window)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        qFatal("zbarimg is not installed (Debian package zbar-tools)");
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("projector.png"));
    if (!window.grab().save(png))
        qFatal("Cannot save the window's grab");
    QProcess zbar;
    zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QByteArray settingsBytes(const MainWindowRig &rig)
{
    QFile file(rig.settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void typeAddress(ProjectorWindow &window, const QString &address)
{
    Part<QLineEdit>(window, "ProjectorAddress")->setText(address);
    Part<QPushButton>(window, "ProjectorSaveAddress")->click();
}

} // namespace

void ProjectorTest::greyedUntilAMeadowIsOnTheFieldThenShowsItsCode()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(!Part<QAction>(form, "ShowFieldCode1")->isEnabled());
    Part<QAction>(form, "ShowFieldCode1")->trigger();
    QVERIFY(form.projectorWindow() == nullptr);

    form.setPendingField(FieldId{Seed, {}});
    Part<QAction>(form, "Reset1")->trigger();
    QVERIFY(Part<QAction>(form, "ShowFieldCode1")->isEnabled());
    Part<QAction>(form, "ShowFieldCode1")->trigger();
    QVERIFY(form.projectorWindow() && form.projectorWindow()->isVisible());
    QCOMPARE(Part<QLabel>(*form.projectorWindow(), "ProjectorCode")->text(), Code);
    QCOMPARE(decodedQr(*form.projectorWindow()), Code);
}

void ProjectorTest::qrCodeHoldsTheBareCodeOrTheLink()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    form.setPendingField(FieldId{Seed, {}});
    Part<QAction>(form, "Reset1")->trigger();
    const QByteArray firstStart = settingsBytes(rig);
    QVERIFY(!firstStart.isEmpty());

    Part<QAction>(form, "ShowFieldCode1")->trigger();
    ProjectorWindow &window = *form.projectorWindow();
    // Leaving the empty entry as it is writes nothing.
    typeAddress(window, QStringLiteral("  "));
    QCOMPARE(settingsBytes(rig), firstStart);

    const struct
    {
        const char *typed;
        const char *link; // what the QR code holds
    } cases[] = {
        {"", "2000-C1SG"},
        {"https://school.example/class7/flitta.html", "https://school.example/class7/flitta.html#field=2000-C1SG"},
        // A fragment already in the address gives way to the field's.
        {"  http://10.0.0.5:8080/flitta.html#field=2000-0001  ",
         "http://10.0.0.5:8080/flitta.html#field=2000-C1SG"},
        {"file:///home/teacher/Flitta/flitta.html", "file:///home/teacher/Flitta/flitta.html#field=2000-C1SG"},
        {"", "2000-C1SG"},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        typeAddress(window, typed);
        QCOMPARE(decodedQr(window), QString::fromLatin1(c.link));
        QCOMPARE(window.qrText(), QString::fromLatin1(c.link));
        if (typed.trimmed().isEmpty()) {
            QVERIFY2(Part<QLabel>(window, "ProjectorLink")->text().contains(QLatin1String("type the address")), c.typed);
        } else {
            QCOMPARE(Part<QLabel>(window, "ProjectorLink")->text(), QString::fromLatin1(c.link));
            QVERIFY2(settingsBytes(rig).contains("ClassPageAddress=" + typed.trimmed().toLatin1() + "\r\n"), c.typed);
        }
    }

    // The address is the settings file's: a new window opens with it.
    typeAddress(window, QStringLiteral("https://school.example/flitta.html"));
    ProjectorWindow another(rig.desktop);
    another.Open(Code, rig.game.fieldPicture.image());
    QCOMPARE(Part<QLineEdit>(another, "ProjectorAddress")->text(), QStringLiteral("https://school.example/flitta.html"));
    QCOMPARE(decodedQr(another), QStringLiteral("https://school.example/flitta.html#field=2000-C1SG"));
}

void ProjectorTest::codeLettersAreAtLeastAnEighthOfTheWindowsHeight()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    ProjectorWindow window(rig.desktop);
    window.Open(Code, rig.game.fieldPicture.image());
    const QFontInfo face(Part<QLabel>(window, "ProjectorCode")->font());
    QCOMPARE(face.family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(face.fixedPitch());
    for (const QSize size : {QSize(1024, 720), QSize(1920, 1080), QSize(800, 600), QSize(1280, 1024)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), size);
        const QFontMetrics metrics(Part<QLabel>(window, "ProjectorCode")->font());
        // The ink of the letters, not the font's line height.
        const QRect ink = metrics.tightBoundingRect(Code);
        QVERIFY2(ink.height() * 8 >= size.height(),
                 qPrintable(QStringLiteral("%1 px letters in %2 px").arg(ink.height()).arg(size.height())));
        QVERIFY(Part<QLabel>(window, "ProjectorCode")->width() >= metrics.horizontalAdvance(Code));
        QVERIFY(Part<QLabel>(window, "ProjectorCode")->height() >= ink.height());
    }
}

void ProjectorTest::longCodesAndAddressesShrinkTheLettersNotGrowTheWindow()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    ProjectorWindow window(rig.desktop);
    // A code of version 2 (14 symbols) and an address with no place to break it.
    const QString code = QStringLiteral("4000-0010-C0C0-06");
    typeAddress(window, QStringLiteral("https://school.example/") + QString(300, u'x') + QStringLiteral("/flitta.html"));
    window.Open(code, rig.game.fieldPicture.image());
    for (const QSize size : {QSize(1024, 720), QSize(800, 600), QSize(720, 480), QSize(1920, 1080)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), size);
        QLabel *letters = Part<QLabel>(window, "ProjectorCode");
        const QFontMetrics metrics(letters->font());
        QVERIFY2(letters->width() >= metrics.horizontalAdvance(code),
                 qPrintable(QStringLiteral("%1 px of code in a %2 px label").arg(metrics.horizontalAdvance(code)).arg(letters->width())));
        // Still large: the code fills most of the width where the height does not limit it.
        QVERIFY(metrics.horizontalAdvance(code) * 10 >= letters->width() * 8
                || metrics.tightBoundingRect(code).height() * 8 >= size.height());
    }
    QCOMPARE(decodedQr(window), window.qrText());
}

void ProjectorTest::aNewRunUpdatesTheOpenWindow()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    form.setPendingField(FieldId{Seed, {}});
    Part<QAction>(form, "Reset1")->trigger();
    Part<QAction>(form, "ShowFieldCode1")->trigger();
    form.setPendingField(FieldId{1, {}});
    Part<QAction>(form, "Reset1")->trigger();
    QCOMPARE(Part<QLabel>(*form.projectorWindow(), "ProjectorCode")->text(), QStringLiteral("2000-001T"));
    QCOMPARE(decodedQr(*form.projectorWindow()), QStringLiteral("2000-001T"));
}

QTEST_MAIN(ProjectorTest)
#include "test_projector.moc"
