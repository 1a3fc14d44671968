// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program speaks: the player's choice from the settings file, else the
// system's, else English; Options > Language keeps a choice, and nothing else writes one.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "desktop/settingkeys.h"
#include "desktop/uilanguage.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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
    InstallLanguage(*StoredLanguage(QStringLiteral("ar")), QString());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(codeOf(CurrentLanguage()), QStringLiteral("ar"));
    // Western digits with Arabic's own decimal separator.
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral("\u066b"));
    InstallLanguage(*StoredLanguage(QStringLiteral("de")), QString());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral(","));
    InstallLanguage(Languages().front(), QString());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(LanguageChoiceTest)
#include "test_languagechoice.moc"
