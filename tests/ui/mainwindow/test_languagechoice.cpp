// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program speaks: the player's choice from the settings file, else the
// system's, else English; Options > Language keeps a choice, and nothing else writes one.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "desktop/settingkeys.h"
#include "desktop/uilanguage.h"

#include <QLocale>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString codeOf(const Language &language)
{
    return QString::fromUtf8(language.code.data(), static_cast<qsizetype>(language.code.size()));
}

} // namespace

class LanguageChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void cleanup() { InstallLanguage(Languages().front(), QString()); }
    void choiceThenSystemThenEnglish_data();
    void choiceThenSystemThenEnglish();
    void startingWritesNoChoiceAndADamagedOneStaysAsItIs();
    void theMenuOffersTheShippedLanguagesAndKeepsTheChosenOne();
    void arabicLaysTheWindowsOutRightToLeft();
};

void LanguageChoiceTest::choiceThenSystemThenEnglish_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("no choice: the system's") << QString() << QStringList{"fr-FR", "en-US"} << "fr";
    QTest::newRow("the choice before the system's") << "de" << QStringList{"fr-FR"} << "de";
    QTest::newRow("a region's code as stored") << "pt_BR" << QStringList{"de-DE"} << "pt_BR";
    QTest::newRow("the system's first shipped one") << QString() << QStringList{"ja-JP", "zh-Hans-CN", "de"} << "zh_CN";
    QTest::newRow("damaged: the system's") << "Deutsch" << QStringList{"es-MX"} << "es";
    QTest::newRow("a tag is no stored code") << "de-DE" << QStringList{"ar-EG"} << "ar";
    QTest::newRow("wrong case is damaged") << "DE" << QStringList{} << "en";
    QTest::newRow("a control byte is damaged") << QStringLiteral("de\x01") << QStringList{"sv-SE"} << "en";
    QTest::newRow("nothing shipped: English") << QString() << QStringList{"ja-JP", "zh-Hant-TW"} << "en";
    QTest::newRow("nothing at all: English") << QString() << QStringList{} << "en";
}

void LanguageChoiceTest::choiceThenSystemThenEnglish()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, system);
    QFETCH(QString, spoken);
    QCOMPARE(codeOf(ChooseLanguage(stored, system)), spoken);
}

void LanguageChoiceTest::startingWritesNoChoiceAndADamagedOneStaysAsItIs()
{
    // A first start writes the seven keys of old and no language.
    {
        MainWindowRig rig;
        QVERIFY(rig.removeFile(QStringLiteral("Flitta.ini")));
        QVERIFY(rig.start());
        QVERIFY(!fileBytes(rig.settingsPath()).contains("Language"));
        QCOMPARE(ReadLanguageChoice(rig.settingsPath()), QString());
    }
    // A damaged choice reads as none, silently, and is left for the player to replace.
    MainWindowRig rig;
    const QByteArray damaged = settingsText({}) + "Language=\xff\xfeKlingon\r\n";
    QVERIFY(writeFile(rig.settingsPath(), damaged));
    QVERIFY(StoredLanguage(ReadLanguageChoice(rig.settingsPath())) == nullptr);
    QVERIFY(rig.start());
    QVERIFY(rig.boxes.messages.isEmpty());
    QVERIFY(rig.boxes.errors.isEmpty());
    QVERIFY(fileBytes(rig.settingsPath()).endsWith("Language=\xff\xfeKlingon\r\n"));
}

void LanguageChoiceTest::theMenuOffersTheShippedLanguagesAndKeepsTheChosenOne()
{
    // Two catalogues beside the program, one of them empty: offered is what is there.
    QTemporaryDir catalogues;
    for (const char *name : {"flitta_fr.qm", "flitta_ar.qm"})
        QVERIFY(writeFile(QDir(catalogues.path()).filePath(QLatin1String(name)), QByteArray()));
    QStringList offered;
    for (const Language *language : ShippedLanguages(catalogues.path()))
        offered << codeOf(*language);
    QCOMPARE(offered, (QStringList{"en", "fr", "ar"}));

    MainWindowRig rig;
    QVERIFY(rig.start());
    const QByteArray before = fileBytes(rig.settingsPath());
    auto *english = Part<QAction>(*rig.form, "Language_en");
    QVERIFY(english->isChecked());
    // The spoken language chosen again: kept, with no note, and every other byte as it was.
    english->trigger();
    QCOMPARE(fileBytes(rig.settingsPath()), before + "Language=en\r\n");
    QVERIFY(rig.boxes.messages.isEmpty());
    // Another language: kept in place of the first, with the note that the next start speaks it.
    rig.form->LanguageChosen(*StoredLanguage(QStringLiteral("fr")));
    QCOMPARE(fileBytes(rig.settingsPath()), before + "Language=fr\r\n");
    QCOMPARE(rig.boxes.messages, QStringList{"Flitta speaks the chosen language from its next start."});
    QCOMPARE(codeOf(ChooseLanguage(ReadLanguageChoice(rig.settingsPath()), {"de"})), QStringLiteral("fr"));
}

void LanguageChoiceTest::arabicLaysTheWindowsOutRightToLeft()
{
    InstallLanguage(*StoredLanguage(QStringLiteral("ar")), QStringLiteral(FLITTA_TEST_CATALOGUES));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(codeOf(CurrentLanguage()), QStringLiteral("ar"));
    // The core's texts come from the same catalogue as the windows'.
    QCOMPARE(QString::fromStdString(Translate("Log", "Total reward: ")), QStringLiteral("مجموع المكافأة: "));
    // Western digits with a decimal comma, as the page writes Arabic: the seed box and the log agree.
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral(","));
    QCOMPARE(QLocale().toString(1213), QStringLiteral("1.213"));

    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QCOMPARE(Part<QPushButton>(form, "Button1")->text(), QStringLiteral("ابدأ من جديد"));
    QCOMPARE(form.menuBar()->actions().front()->text(), QStringLiteral("ملف"));
    // Placed by hand, mirrored: Reset 72 pixels from the right edge, the log left of the field
    // instead of right of it; the field keeps its picture's size and the totals their captions' row.
    const int width = form.centralWidget()->width();
    const auto *reset = Part<QPushButton>(form, "Button1");
    QCOMPARE(reset->geometry(), QRect(width - 72 - 75, 496, 75, 25));
    QCOMPARE(Part<QWidget>(form, "Panel1")->geometry(), QRect(width - 312 - 505, 16, 505, 505));
    QCOMPARE(Part<QWidget>(form, "RichEdit1")->geometry(), QRect(width - 24 - 265, 56, 265, 361));
    // A total that sizes itself to its text keeps its right edge.
    auto *reward = Part<QLabel>(form, "Label4");
    const int right = reward->geometry().right();
    reward->setText(QStringLiteral("123456789"));
    reward->adjustSize();
    QCOMPARE(reward->geometry().right(), right);
    // The field is played as it is drawn: a press on a flower's picture visits that flower.
    Part<QAction>(form, "Reset1")->trigger();
    const QPoint flower(rig.game.meadow()[7].x + 15, rig.game.meadow()[7].y + 15);
    pressField(form, flower);
    QCOMPARE(rig.game.run().VisitCount(), 1);

    InstallLanguage(*StoredLanguage(QStringLiteral("de")), QString());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral(","));
    InstallLanguage(Languages().front(), QString());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(LanguageChoiceTest)
#include "test_languagechoice.moc"
