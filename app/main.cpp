// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main block "Flitta".
#include "app/startup.h"
#include "core/fieldcode.h"
#include "desktop/messageboxes.h"
#include "desktop/qtdesktop.h"
#include "desktop/settingkeys.h"
#include "desktop/settingsfile.h"
#include "desktop/uilanguage.h"
#include "ui/gamestate.h"
#include "ui/unit1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setApplicationVersion(ProgramVersion);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/flitta/flitta.png")));

    // A refused field code ends the program before anything else: no window, no settings.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Flitta, a teaching game about optimal foraging."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption fieldOption(QStringLiteral("field"),
                                         QStringLiteral("Play the meadow of this field code at the first Reset."),
                                         QStringLiteral("CODE"));
    parser.addOption(fieldOption);
    parser.process(app);
    std::optional<FieldId> field;
    if (parser.isSet(fieldOption)) {
        const QString code = parser.value(fieldOption);
        const FieldCodeReading reading = DecodeFieldCode(code.toStdString());
        if (reading.error != CodeError::Ok) {
            fprintf(stderr, "Flitta: %s (field code \"%s\")\n", reading.message.c_str(), qPrintable(code));
            return 2;
        }
        field = reading.field();
    }
    // Options windows close by hiding; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The desktop's services and the game, owned here for the program's life and handed to
    // the windows.
    QtDesktop services;
    const Desktop &desktop = services.desktop();
    // The language before the first text: the first-start notice is shown in it.
    InstallLanguage(ChooseLanguage(ReadLanguageChoice(desktop.settings.file), QLocale::system().uiLanguages()),
                    CatalogueFolder());
    GameState game;
    if (!LoadSettingsAndSpecies(game, desktop))
        return 1;

    int result;
    {
        TForm1 Form1(game, desktop, nullptr, nullptr, OwnWindows(game, desktop));
        if (field)
            Form1.setPendingField(*field);
        Form1.show();
        result = QApplication::exec();
    }
    return result;
}
