// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/uilanguage.h"

#include "desktop/inifile.h"
#include "desktop/settingkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>


namespace {

// The installed catalogues are the application's children under these names, and the
// language spoken its property: the program keeps no variables of its own.
constexpr char FlittaCatalogueName[] = "FlittaCatalogue";
// Object names that mark the two translators InstallLanguage makes, so a later call finds and
// removes exactly those among the application's children, and the property that keeps the
// installed code.
constexpr char QtCatalogueName[] = "QtCatalogue";
constexpr char LanguageProperty[] = "flittaLanguage";

// Builds the QString from the code's bytes and length as UTF-8, so the code needs no terminating
// zero.
QString CodeOf(const Language &language)
{
    return QString::fromUtf8(language.code.data(), static_cast<qsizetype>(language.code.size()));
}

// The first entry of Languages(); callers compare against it by address, not by code.
const Language &English()
{
    return Languages().front();
}

} // namespace

// Compares codes exactly, case and all, and hands back a pointer into Languages();
// ReadLanguageChoice takes blanks off before the text gets here.
const Language *StoredLanguage(const QString &stored)
{
    for (const Language &language : Languages())
        if (CodeOf(language) == stored)
            return &language;
    return nullptr;
}

const Language &ChooseLanguage(const QString &stored, const QStringList &systemLanguages)
{
    // The stored choice wins outright; only when it names nothing are the system's tags tried, in
    // the order given, each through MatchLanguage.
    if (const Language *chosen = StoredLanguage(stored))
        return *chosen;
    for (const QString &tag : systemLanguages)
        if (const Language *matched = MatchLanguage(tag.toStdString()))
            return *matched;
    return English();
}

QString ReadLanguageChoice(const QString &settingsFile)
{
    return IniFile(settingsFile).ReadString(SettingsSection, KeyLanguage.name, QString()).trimmed();
}

void WriteLanguageChoice(const QString &settingsFile, const Language &language)
{
    IniFile(settingsFile).WriteString(SettingsSection, KeyLanguage.name, CodeOf(language));
}

QString CatalogueFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}

std::vector<const Language *> ShippedLanguages(const QString &catalogueFolder)
{
    std::vector<const Language *> shipped;
    const QDir folder(catalogueFolder);
    for (const Language &language : Languages())
        if (&language == &English() || folder.exists(QStringLiteral("flitta_") + CodeOf(language) + QStringLiteral(".qm")))
            shipped.push_back(&language);
    return shipped;
}

void InstallLanguage(const Language &language, const QString &catalogueFolder)
{
    QCoreApplication *application = QCoreApplication::instance();
    // Removes and deletes the translators an earlier call installed, found by object name among
    // direct children only, so switching languages never stacks catalogues.
    for (QTranslator *old : application->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly))
        if (old->objectName() == QLatin1String(FlittaCatalogueName) || old->objectName() == QLatin1String(QtCatalogueName)) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    const QString code = CodeOf(language);
    if (&language != &English()) {
        const auto install = [application](const char *name, const QString &file, const QString &folder) {
            // Parented to the application, which then owns a loaded catalogue; one that fails to
            // load is deleted at once, so a missing file leaves no empty translator behind.
            auto *catalogue = new QTranslator(application);
            catalogue->setObjectName(QLatin1String(name));
            if (catalogue->load(file, folder))
                QCoreApplication::installTranslator(catalogue);
            else
                delete catalogue;
        };
        install(FlittaCatalogueName, QStringLiteral("flitta_") + code, catalogueFolder);
        // Qt's own catalogue comes from Qt's installed translations folder, not the program's,
        // under the name qtbase_<code>.
        install(QtCatalogueName, QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // The core's texts come from the same catalogue as the windows'.
    if (&language == &English())
        SetTranslator({});
    else
        SetTranslator([](const char *context, const char *english, const char *disambiguation, int count) {
            // Goes through QCoreApplication::translate, so the core's texts are looked up in the
            // catalogues installed just above.
            return QCoreApplication::translate(context, english, disambiguation, count).toStdString();
        });
    QGuiApplication::setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The system's locale keeps its region's separator (de_CH writes a point); another
    // language brings its own.
    const QLocale system = QLocale::system();
    const Language *systemLanguage = MatchLanguage(system.name().toStdString());
    // The system locale is kept when MatchLanguage maps it to this very language, or when it maps
    // to no shipped language and English is chosen; otherwise the language's own code builds the
    // locale.
    const bool systemSpeaksIt = systemLanguage == &language || (systemLanguage == nullptr && &language == &English());
    QLocale chosen = systemSpeaksIt ? system : QLocale(code);
    // Arabic keeps Western digits, as the page does: a locale that writes Arabic-Indic digits
    // gives way to the Maghreb's (decimal comma), so the seed box, the log and the charts agree.
    if (language.rightToLeft && chosen.zeroDigit() != QLatin1Char('0'))
        chosen = QLocale(QLocale::Arabic, QLocale::Morocco);
    QLocale::setDefault(chosen);
    // Recorded on the application so CurrentLanguage can read it back.
    application->setProperty(LanguageProperty, code);
}

const Language &CurrentLanguage()
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application, or before any install (an absent property reads as an empty text
    // that StoredLanguage matches to nothing), this falls back to English.
    const Language *spoken = application ? StoredLanguage(application->property(LanguageProperty).toString()) : nullptr;
    return spoken ? *spoken : English();
}
